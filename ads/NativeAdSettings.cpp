/*
 * Reads which view template belongs to each native layout and answers lookups by layout. Instance
 * loads on first use and keeps the result, while Parse validates the JSON and reports the first
 * problem as a null result with an error text. One bad item rejects the whole asset, including the
 * valid items before it.
 */
#include "ads/NativeAdSettings.h"

#include "ads/detail/AdAsset.h"
#include "ads/detail/AdJsonReader.h"
#include "engine/log/Log.h"
#include "engine/storage/BoundedJson.h"

using nlohmann::json;
using namespace ads::detail;

namespace {
constexpr std::size_t kMaxBytes = 64u << 10;
}

const engine::TemplateRef* NativeAdSettings::GetTemplate(NativeAdUIType type) const {
    // The first match wins, and Parse accepts duplicates: of two Home items the second is never
    // returned. The pointer leads into this object's list, so it must not outlive the settings.
    for (const NativeAdItem& item : nativeAdItems)
        if (item.type == type) return &item.templateRef;
    return nullptr;
}

std::shared_ptr<const NativeAdSettings> NativeAdSettings::Instance() {
    // A failed load is not remembered; the next call tries again.
    if (!instance_) instance_ = Load();
    return instance_;
}

std::shared_ptr<const NativeAdSettings> NativeAdSettings::Load(std::string_view assetPath) {
    return ads::detail::LoadAsset<NativeAdSettings>(assetPath, "Native ad settings");
}

std::shared_ptr<const NativeAdSettings> NativeAdSettings::Parse(std::string_view text, std::string_view sourceName,
                                                                std::string& error) {
    engine::JsonLimits limits;
    limits.maxBytes = kMaxBytes;
    engine::JsonReadResult read = engine::ParseBoundedJson(text, sourceName, limits);
    if (!read) {
        error = read.error;
        return nullptr;
    }
    const std::string where(sourceName);
    try {
        RequireObject(read.value, where);
        auto settings = std::make_shared<NativeAdSettings>();
        std::string placeholder;
        ReadString(read.value, "placeholderUI", where, placeholder);
        settings->placeholderUI = engine::TemplateRef(placeholder);
        // Without the list the settings are still valid but hold no layouts, and NativeAdManager
        // then refuses each Show.
        if (const json* items = Field(read.value, "nativeAdItems")) {
            if (!items->is_array()) Fail(where, "\"nativeAdItems\" must be an array");
            for (size_t i = 0; i < items->size(); ++i) {
                // Carries the index, so an error names the item at fault.
                const std::string at = At(where, "nativeAdItems", i);
                RequireObject((*items)[i], at);
                NativeAdItem item;
                // The list of names is plain text; a new layout must be added here as well as to
                // ParseNativeAdUIType.
                ReadEnum((*items)[i], "type", at, "a layout (Big, Small, Home, Room)", ParseNativeAdUIType, item.type);
                std::string path;
                ReadString((*items)[i], "template", at, path);
                // Only the presence of a path is checked here; a template that cannot be made or
                // lacks its NativeAdUI comes to light in NativeAdManager::ShowInternal.
                if (path.empty()) Fail(at, "missing \"template\"");
                item.templateRef = engine::TemplateRef(path);
                settings->nativeAdItems.push_back(std::move(item));
            }
        }
        return settings;
    } catch (const AdJsonError& e) {
        error = e.text;
        return nullptr;
    }
}
