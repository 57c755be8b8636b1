#pragma once
// The built-in win-game ad rules, used when neither fetched nor cached rules exist.
// Asset form (tables/win_game_ad_config_table.json): {"config": <win-game rules document>}.
#include <memory>
#include <string>
#include <string_view>

#include "ads/WinGameAdConfigs.h"

class WinGameAdConfigTable {
public:
    static constexpr const char* kAssetPath = "tables/win_game_ad_config_table.json";

    WinGameAdConfigs config;

    // The shipped table, loaded on first use; null (logged) when it is missing or bad, and tried
    // again on the next call.
    static const WinGameAdConfigTable* Instance();
    static std::shared_ptr<const WinGameAdConfigTable> Load(std::string_view assetPath = kAssetPath);
    static std::shared_ptr<const WinGameAdConfigTable> Parse(std::string_view text, std::string_view sourceName,
                                                             std::string& error);
    // Logs the rules as JSON text and returns it.
    std::string GenerateJson() const;

private:
    static inline std::shared_ptr<const WinGameAdConfigTable> instance_;
};
