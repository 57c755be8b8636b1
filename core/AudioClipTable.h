#pragma once
// The authored sound table: which clip each AudioClipId plays. Rows come from a JSON asset,
//   {"data": [{"key": "ClickBtn", "clip": "click"}, ...]}
// where "clip" names sounds/<clip>.wav among the resources (rendered from assets/sounds/sounds.json).
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/AudioClipId.h"

namespace engine {
class AudioClip;
}

struct AudioClipWithKey {
    AudioClipId key = AudioClipId::None;
    std::shared_ptr<engine::AudioClip> clip;
};

class AudioClipTable {
public:
    static constexpr std::string_view kAssetPath = "tables/sound_table.json";
    using ClipLoader = std::function<std::shared_ptr<engine::AudioClip>(const std::string& clipName)>;

    std::vector<AudioClipWithKey> data;

    // The table asset, loaded on first use; a missing or broken asset gives an empty table (logged).
    static std::shared_ptr<AudioClipTable> Instance();
    // Forgets the loaded table so the next Instance() reads the asset again (tests).
    static void ResetInstance();

    // Reads the JSON asset at `assetPath`; clips are loaded with `loader` (default: sounds/<name>.wav).
    static std::shared_ptr<AudioClipTable> Load(std::string_view assetPath = kAssetPath, ClipLoader loader = {});
    // Rows that cannot be used (unknown id, duplicate id, missing clip) are logged and dropped;
    // `source` names the text in the log lines. Each clip name is loaded once.
    static std::shared_ptr<AudioClipTable> FromJson(std::string_view text, std::string_view source,
                                                    ClipLoader loader = {});
    // sounds/<clipName>.wav among the resources, checked now and read when it first plays; nullptr
    // (logged) when missing or unreadable.
    static std::shared_ptr<engine::AudioClip> LoadClipAsset(const std::string& clipName);

    // A new map from the rows.
    std::map<AudioClipId, std::shared_ptr<engine::AudioClip>> GetDictionary() const;

private:
    static inline std::shared_ptr<AudioClipTable> instance;
};
