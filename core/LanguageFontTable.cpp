/*
 * Parses the font asset into two containers filled from the same rows: a map for look-up by
 * language and a list that keeps the file order for the fallback. Instance keeps the parsed table
 * for later calls until ResetInstance. A failed load is not remembered, so the next call reads the
 * asset again.
 */
#include "core/LanguageFontTable.h"

#include <nlohmann/json.hpp>

#include <optional>

#include "engine/log/Log.h"
#include "engine/storage/BoundedJson.h"
#include "engine/storage/Resources.h"

std::shared_ptr<LanguageFontTable> LanguageFontTable::Instance() {
    if (!instance) {
        if (engine::Resources::Exists(kAssetPath)) {
            if (const std::optional<std::string> text = engine::Resources::ReadText(kAssetPath)) {
                instance = FromJson(*text, kAssetPath);
            }
        }
        if (!instance) engine::log::Error("No LanguageFontTable found in the specified path.");
    }
    return instance;
}

// Gives up only the shared hold; a caller that still has the pointer keeps its table.
void LanguageFontTable::ResetInstance() { instance.reset(); }

std::shared_ptr<LanguageFontTable> LanguageFontTable::FromJson(std::string_view text, std::string_view source) {
    const engine::JsonReadResult read = engine::ParseBoundedJson(text, source);
    if (!read) {
        TH_LOG_ERROR("Font table ", read.error);
        return nullptr;
    }
    const nlohmann::json& root = read.value;
    // The order of the tests matters: reading a missing key from a const json object is not
    // allowed, so contains comes first.
    if (!root.is_object() || !root.contains("data") || !root["data"].is_array()) {
        TH_LOG_ERROR("Font table ", source, ": expected an object with a \"data\" array");
        return nullptr;
    }
    auto table = std::make_shared<LanguageFontTable>();
    const nlohmann::json& rows = root["data"];
    for (size_t i = 0; i < rows.size(); ++i) {
        const nlohmann::json& row = rows[i];
        std::optional<LanguageType> key;
        if (row.is_object() && row.contains("key")) {
            // A text key may be a name or digits. A number takes the same path as text, so 2 and
            // "2" both give FRENCH and an unlisted number leaves the key empty.
            if (row["key"].is_string()) key = LanguageTypeFromName(row["key"].get<std::string>());
            if (row["key"].is_number_integer()) key = LanguageTypeFromName(std::to_string(row["key"].get<int>()));
        }
        // The type is tested before the value is read, since get<std::string>() throws on another
        // type.
        const bool hasFont = row.is_object() && row.contains("font") && row["font"].is_string() &&
                             !row["font"].get<std::string>().empty();
        if (!key || !hasFont) {
            TH_LOG_ERROR("Font table ", source, ": row ", i, " needs a language \"key\" and a \"font\"; dropped");
            continue;
        }
        const std::string font = row["font"].get<std::string>();
        // emplace does not overwrite, so the first row wins; skipping the push below keeps the
        // list and the map at one entry per language.
        if (!table->dict.emplace(*key, font).second) {
            TH_LOG_ERROR("Font table ", source, ": row ", i, " repeats ", LanguageTypeName(*key),
                         "; the first row is kept");
            continue;
        }
        table->data.push_back(LanguageWithFont{*key, font});
    }
    return table;
}

std::string LanguageFontTable::GetFont(LanguageType type) const {
    // With rows ENGLISH "A" and FRENCH "B", GERMAN has no entry and gets "A".
    if (const auto found = dict.find(type); found != dict.end()) return found->second;
    return data.empty() ? std::string() : data.front().font;
}
