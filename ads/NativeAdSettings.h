#pragma once
// Which view template each native layout uses, and the placeholder shown where no native ad is.
// Asset form (tables/native_ad_settings.json):
//   {"placeholderUI": "tpl:ads/NativeAdPlaceholder",
//    "nativeAdItems": [{"type": "Home", "template": "tpl:ads/NativeAdHome"}]}
// Every template must exist and carry a NativeAdUI on its root (the placeholder need not).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ads/NativeAdUIType.h"
#include "engine/scene/TemplateRef.h"

struct NativeAdItem {
    NativeAdUIType type = NativeAdUIType::Big;
    engine::TemplateRef templateRef;  // "template" in the asset
};

class NativeAdSettings {
public:
    static constexpr const char* kAssetPath = "tables/native_ad_settings.json";

    engine::TemplateRef placeholderUI;  // may be empty: then nothing stands in
    std::vector<NativeAdItem> nativeAdItems;

    // The template of the first item of that type, or null.
    const engine::TemplateRef* GetTemplate(NativeAdUIType type) const;

    // The shipped settings, loaded on first use; null (logged) when missing or bad.
    static std::shared_ptr<const NativeAdSettings> Instance();
    static std::shared_ptr<const NativeAdSettings> Load(std::string_view assetPath = kAssetPath);
    static std::shared_ptr<const NativeAdSettings> Parse(std::string_view text, std::string_view sourceName,
                                                         std::string& error);

private:
    static inline std::shared_ptr<const NativeAdSettings> instance_;
};
