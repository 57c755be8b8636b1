/*
 * Loads the built-in win-game ad rules and keeps them for the run. Instance calls Load, which
 * reads the asset and passes its text to Parse; Parse unwraps "config" and leaves the rules
 * themselves to WinGameAdConfigs::FromJson.
 */
#include "ads/WinGameAdConfigTable.h"

#include "ads/detail/AdAsset.h"
#include "engine/log/Log.h"
#include "engine/storage/BoundedJson.h"

const WinGameAdConfigTable* WinGameAdConfigTable::Instance() {
    // Only a successful load is kept, and the pointer returned belongs to instance_.
    if (!instance_) instance_ = Load();
    return instance_.get();
}

std::shared_ptr<const WinGameAdConfigTable> WinGameAdConfigTable::Parse(std::string_view text,
                                                                        std::string_view sourceName,
                                                                        std::string& error) {
    engine::JsonLimits limits;
    limits.maxBytes = WinGameAdConfigs::kMaxBytes;
    engine::JsonReadResult read = engine::ParseBoundedJson(text, sourceName, limits);
    if (!read) {
        error = read.error;
        return nullptr;
    }
    // The object test comes first, since indexing below needs an object that has the key.
    if (!read.value.is_object() || !read.value.contains("config")) {
        error = std::string(sourceName) + ": must be {\"config\": {...}}";
        return nullptr;
    }
    // The longer source name makes errors point inside "config"; FromJson fills error itself on
    // failure.
    auto rules = WinGameAdConfigs::FromJson(read.value["config"], std::string(sourceName) + ".config", error);
    if (!rules) return nullptr;
    auto table = std::make_shared<WinGameAdConfigTable>();
    table->config = std::move(*rules);
    return table;
}

std::shared_ptr<const WinGameAdConfigTable> WinGameAdConfigTable::Load(std::string_view assetPath) {
    return ads::detail::LoadAsset<WinGameAdConfigTable>(assetPath, "Win-game ad rules");
}

std::string WinGameAdConfigTable::GenerateJson() const {
    std::string text = config.ToJson().dump();
    engine::log::Info(text);
    return text;
}
