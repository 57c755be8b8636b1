/*
 * Keeps the record's counters within range as they change and builds the save path from the
 * engine's data folder. The changes stay in memory until Model::Save writes the record.
 */
#include "core/PlayerData.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "core/DateTimeUtility.h"
#include "engine/storage/DataFolder.h"

namespace {
int AddClamped(int value, int n) {
    // Added in 64 bits so the sum cannot overflow before the clamp: 5 plus -8 gives -3, stored as
    // 0.
    int64_t sum = static_cast<int64_t>(value) + n;
    return static_cast<int>(std::clamp<int64_t>(sum, 0, std::numeric_limits<int32_t>::max()));
}
}  // namespace

std::filesystem::path PlayerData::directory() { return engine::DataFolder::Path(); }

std::filesystem::path PlayerData::GetFilePath() { return directory() / playerDataFileName; }

void PlayerData::AddCoin(int n) { coinCount = AddClamped(coinCount, n); }
void PlayerData::AddHint(int n) { hint = AddClamped(hint, n); }
void PlayerData::AddEnergyPlay(int n) { energyData = AddClamped(energyData, n); }

void PlayerData::AddGem(int n) {
    gemCount = AddClamped(gemCount, n);
    // Spending gems leaves the earned total unchanged.
    if (n > 0) tempData.earnedGemCount = AddClamped(tempData.earnedGemCount, n);
}

void PlayerData::EnableUnlimitedEnergy() { localUnlimitedEnergyTime = DateTimeUtility::GetNow().ToString(); }
