#pragma once
// The in-house native ad's content. Asset form (tables/mock_up_native_ad_settings.json):
//   {"mockUpNativeAd": {"icon": "art/...png", "adChoicesLogo": "art/...png", "images": ["art/...png"],
//    "headline": "...", "cta": "...", "advertiser": "...", "body": "...", "url": "https://..."}}
// Pictures are asset paths of textures.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct MockUpNativeAd {
    std::string icon;
    std::string adChoicesLogo;
    std::vector<std::string> images;
    std::string headline;
    std::string cta;
    std::string advertiser;
    std::string body;
    std::string url;
};

class MockUpNativeAdSettings {
public:
    static constexpr const char* kAssetPath = "tables/mock_up_native_ad_settings.json";

    MockUpNativeAd mockUpNativeAd;

    // The shipped settings, loaded on first use; null (logged) when missing or bad.
    static std::shared_ptr<const MockUpNativeAdSettings> Instance();
    static std::shared_ptr<const MockUpNativeAdSettings> Load(std::string_view assetPath = kAssetPath);
    static std::shared_ptr<const MockUpNativeAdSettings> Parse(std::string_view text, std::string_view sourceName,
                                                               std::string& error);

private:
    static inline std::shared_ptr<const MockUpNativeAdSettings> instance_;
};
