/*
 * Builds the sound table from its JSON asset and keeps one shared copy. Instance calls Load on
 * first use, Load reads the text, and FromJson checks it row by row, turning keys into ids and
 * clip names into clips through the loader. A text without the expected shape gives nullptr, while
 * a bad row costs only itself. GetDictionary then gives AudioManager its map from id to clip.
 */
#include "core/AudioClipTable.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <optional>
#include <set>

#include "engine/audio/AudioClip.h"
#include "engine/log/Log.h"
#include "engine/storage/BoundedJson.h"
#include "engine/storage/Resources.h"

std::shared_ptr<AudioClipTable> AudioClipTable::Instance() {
    if (!instance) {
        instance = Load();
        // The empty table is kept like a loaded one, so callers get no nullptr and the asset is
        // not tried again until ResetInstance.
        if (!instance) instance = std::make_shared<AudioClipTable>();
    }
    return instance;
}

void AudioClipTable::ResetInstance() { instance.reset(); }

std::shared_ptr<AudioClipTable> AudioClipTable::Load(std::string_view assetPath, ClipLoader loader) {
    const std::optional<std::string> text = engine::Resources::ReadText(assetPath);
    if (!text) return nullptr;  // ReadText logged which asset is missing
    return FromJson(*text, assetPath, std::move(loader));
}

std::shared_ptr<engine::AudioClip> AudioClipTable::LoadClipAsset(const std::string& clipName) {
    const std::optional<std::filesystem::path> path = engine::Resources::FullPath("sounds/" + clipName + ".wav");
    if (!path) return nullptr;
    return engine::AudioClip::LoadDeferred(path->string());  // its samples are read when it first plays
}

std::shared_ptr<AudioClipTable> AudioClipTable::FromJson(std::string_view text, std::string_view source,
                                                         ClipLoader loader) {
    if (!loader) loader = &LoadClipAsset;
    const engine::JsonReadResult read = engine::ParseBoundedJson(text, source);
    if (!read) {
        TH_LOG_ERROR("Sound table ", read.error, "; no sounds loaded");
        return nullptr;
    }
    const nlohmann::json& root = read.value;
    if (!root.is_object() || !root.contains("data") || !root["data"].is_array()) {
        TH_LOG_ERROR("Sound table ", source, ": expected an object with a \"data\" array; no sounds loaded");
        return nullptr;
    }
    auto table = std::make_shared<AudioClipTable>();
    std::map<std::string, std::shared_ptr<engine::AudioClip>> loaded;  // clips shared by several ids
    std::set<AudioClipId> seen;
    const nlohmann::json& rows = root["data"];
    for (size_t i = 0; i < rows.size(); ++i) {
        const nlohmann::json& row = rows[i];
        const bool shaped = row.is_object() && row.contains("key") && row.contains("clip") && row["clip"].is_string() &&
                            (row["key"].is_string() || row["key"].is_number_integer());
        if (!shaped) {
            TH_LOG_ERROR("Sound table ", source, ": row ", i, " needs a \"key\" and a \"clip\" name; dropped");
            continue;
        }
        // Both forms of key become text, so "ClickBtn", "14" and 14 give the same id and count as
        // repeats of each other.
        const std::string keyText = row["key"].is_string() ? row["key"].get<std::string>()
                                                           : std::to_string(row["key"].get<long long>());
        const std::optional<AudioClipId> key = AudioClipIdFromName(keyText);
        if (!key) {
            TH_LOG_ERROR("Sound table ", source, ": row ", i, " has unknown sound id '", keyText, "'; dropped");
            continue;
        }
        // The id is claimed before its clip is loaded, so a later row with the same id does not
        // step in when that clip fails.
        if (!seen.insert(*key).second) {
            TH_LOG_ERROR("Sound table ", source, ": row ", i, " repeats sound id ", AudioClipIdName(*key),
                         "; the first row is kept");
            continue;
        }
        const std::string clipName = row["clip"].get<std::string>();
        auto found = loaded.find(clipName);
        // A nullptr from the loader is stored as well: a clip that fails is tried once however
        // many rows name it, and each of those rows is dropped below.
        if (found == loaded.end()) found = loaded.emplace(clipName, loader(clipName)).first;
        if (!found->second) {
            TH_LOG_ERROR("Sound table ", source, ": clip '", clipName, "' of ", AudioClipIdName(*key),
                         " could not be loaded; dropped");
            continue;
        }
        table->data.push_back(AudioClipWithKey{*key, found->second});
    }
    return table;
}

std::map<AudioClipId, std::shared_ptr<engine::AudioClip>> AudioClipTable::GetDictionary() const {
    std::map<AudioClipId, std::shared_ptr<engine::AudioClip>> dictionary;
    // emplace keeps the first entry for a key; FromJson lets no id through twice, but data is
    // public and can be filled by hand.
    for (const AudioClipWithKey& row : data) dictionary.emplace(row.key, row.clip);
    return dictionary;
}
