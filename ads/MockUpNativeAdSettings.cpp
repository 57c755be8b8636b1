/*
 * Turns the in-house native ad's JSON into a settings object and caches it for the run. Instance
 * calls Load on first use, and Parse does the checking: a problem found by the reading helpers
 * arrives as an AdJsonError, which Parse converts into a null result and an error text.
 */
#include "ads/MockUpNativeAdSettings.h"

#include "ads/detail/AdAsset.h"
#include "ads/detail/AdJsonReader.h"
#include "engine/log/Log.h"
#include "engine/storage/BoundedJson.h"

using nlohmann::json;
using namespace ads::detail;

namespace {
// 64 << 10 is 65,536 bytes, the size limit Parse gives the JSON reader.
constexpr std::size_t kMaxBytes = 64u << 10;
}

std::shared_ptr<const MockUpNativeAdSettings> MockUpNativeAdSettings::Instance() {
    // Only a success is kept: after a null result the next call loads again.
    if (!instance_) instance_ = Load();
    return instance_;
}

std::shared_ptr<const MockUpNativeAdSettings> MockUpNativeAdSettings::Load(std::string_view assetPath) {
    return ads::detail::LoadAsset<MockUpNativeAdSettings>(assetPath, "Mock-up native ad");
}

std::shared_ptr<const MockUpNativeAdSettings> MockUpNativeAdSettings::Parse(std::string_view text,
                                                                            std::string_view sourceName,
                                                                            std::string& error) {
    engine::JsonLimits limits;
    limits.maxBytes = kMaxBytes;
    engine::JsonReadResult read = engine::ParseBoundedJson(text, sourceName, limits);
    if (!read) {
        error = read.error;
        return nullptr;
    }
    const std::string where = std::string(sourceName) + ".mockUpNativeAd";
    try {
        RequireObject(read.value, std::string(sourceName));
        const json* ad = Field(read.value, "mockUpNativeAd");
        // Relies on Fail throwing, since the next statement dereferences the pointer.
        if (!ad) Fail(std::string(sourceName), "missing \"mockUpNativeAd\"");
        RequireObject(*ad, where);
        auto settings = std::make_shared<MockUpNativeAdSettings>();
        MockUpNativeAd& content = settings->mockUpNativeAd;
        ReadString(*ad, "icon", where, content.icon);
        ReadString(*ad, "adChoicesLogo", where, content.adChoicesLogo);
        // The list may be absent, which leaves it empty, but one entry that is not a text rejects
        // the whole asset.
        if (const json* images = Field(*ad, "images")) {
            if (!images->is_array()) Fail(where, "\"images\" must be an array");
            for (size_t i = 0; i < images->size(); ++i) {
                // Checked before get, whose own type error is not an AdJsonError and would escape
                // the catch below.
                if (!(*images)[i].is_string()) Fail(At(where, "images", i), "must be a text");
                content.images.push_back((*images)[i].get<std::string>());
            }
        }
        ReadString(*ad, "headline", where, content.headline);
        ReadString(*ad, "cta", where, content.cta);
        ReadString(*ad, "advertiser", where, content.advertiser);
        ReadString(*ad, "body", where, content.body);
        ReadString(*ad, "url", where, content.url);
        return settings;
    } catch (const AdJsonError& e) {
        error = e.text;
        return nullptr;
    }
}
