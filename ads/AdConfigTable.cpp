/*
 * Loads the fallback configuration once and shares it read-only. Load hands the asset to a common
 * loader, Parse unwraps the outer object and leaves the inner document to AdConfig::FromJson, and
 * Instance keeps the first table that loads.
 */
#include "ads/AdConfigTable.h"

#include "ads/detail/AdAsset.h"
#include "engine/log/Log.h"
#include "engine/storage/BoundedJson.h"

// A failed load leaves instance_ null, so the next call loads again; after a success the same
// table is returned.
std::shared_ptr<const AdConfigTable> AdConfigTable::Instance() {
    if (!instance_) instance_ = Load();
    return instance_;
}

std::shared_ptr<const AdConfigTable> AdConfigTable::Parse(std::string_view text, std::string_view sourceName,
                                                          std::string& error) {
    engine::JsonLimits limits;
    limits.maxBytes = AdConfig::kMaxBytes;
    engine::JsonReadResult read = engine::ParseBoundedJson(text, sourceName, limits);
    if (!read) {
        error = read.error;
        return nullptr;
    }
    if (!read.value.is_object() || !read.value.contains("adConfig")) {
        error = std::string(sourceName) + ": must be {\"adConfig\": {...}}";
        return nullptr;
    }
    // The longer source name puts the nesting into messages: "t.json" becomes "t.json.adConfig".
    std::optional<AdConfig> config = AdConfig::FromJson(read.value["adConfig"], std::string(sourceName) + ".adConfig", error);
    if (!config) return nullptr;
    auto table = std::make_shared<AdConfigTable>();
    table->adConfig = std::move(*config);
    return table;
}

std::shared_ptr<const AdConfigTable> AdConfigTable::Load(std::string_view assetPath) {
    return ads::detail::LoadAsset<AdConfigTable>(assetPath, "Ad configuration table");
}

// Items are copied, so the map does not depend on the table. A format whose items are all disabled
// has no key, and an absent array gives an empty map.
std::map<AdFormat, std::vector<AdNetworkItem>> AdConfigTable::GetDictionary() const {
    std::map<AdFormat, std::vector<AdNetworkItem>> byFormat;
    if (adConfig.adConfig)
        for (const AdNetworkItem& item : *adConfig.adConfig)
            if (item.enable) byFormat[item.adFormat].push_back(item);
    return byFormat;
}

std::string AdConfigTable::GenerateJson() const {
    std::string text = adConfig.ToJson().dump();
    engine::log::Info(text);
    return text;
}
