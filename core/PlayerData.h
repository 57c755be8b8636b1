#pragma once
// The one saved record of the player; live in PlayerData::current once Model::Load published it.
#include <filesystem>
#include <memory>
#include <string>

#include "core/GameData.h"
#include "core/LevelType.h"
#include "core/SettingData.h"
#include "core/TempData.h"

class PlayerData {
public:
    static constexpr const char* playerDataFileName = "playerdata.txt";
    // The live record, set by Model::Load (null before).
    static inline std::shared_ptr<PlayerData> current;

    // The app's persistent data folder (the engine's data folder, so --data-dir moves it).
    static std::filesystem::path directory();
    static std::filesystem::path GetFilePath();

    // Fields in file order.
    std::string localFirstActiveTime;
    std::string localLastActiveTime;
    int enterGameTimeCount = 0;
    int coinCount = 0;
    int gemCount = 0;
    bool noAds = false;
    int level = 0;  // global index of the level last started
    int languageType = -1;  // LanguageType; -1 follows the system language
    int levelIndex = 1;
    int levelType = 1;
    int hint = 1;
    int daysPlayed = 1;
    int energyData = 3;
    int currentDailyBonusDay = 0;
    std::string lastReceiveDailyBonusTime;
    std::string localUnlimitedEnergyTime;
    bool isShowProgressTu = false;
    bool isShowTryToolTu = false;
    bool isShowFistLvTu = false;
    bool isShowPlayAgainTu = false;
    bool isShowEnterLvTu = false;
    bool isShowEnterRoomTu = false;
    bool showUnlockRoomAnim = false;
    bool showUnlockHomeRoomAnim = false;
    bool showPopupRate = false;
    LevelType unlockRoomType = LevelType::None;
    LevelType unlockNextRoomType = LevelType::None;
    SettingData settingData;
    TempData tempData;
    GameData gameData;

    // Counters add with saturation: never below 0, never past the largest 32-bit value.
    void AddCoin(int n);
    void AddHint(int n);
    void AddEnergyPlay(int n);
    void AddGem(int n);  // a positive n also counts into tempData.earnedGemCount
    void EnableUnlimitedEnergy();
    bool IsNoAds() const { return noAds; }
    void ChangeLanguage(int type) { languageType = type; }
};
