/*
 * Both answers are worked out afresh on each call, from the device's reachability and the live
 * record.
 */
#include "core/ConnectionUtility.h"

#include "core/GameRemoteConfigHandler.h"
#include "core/PlayerData.h"
#include "engine/device/Device.h"

bool ConnectionUtility::InternetAvailable() {
    return engine::Device::InternetReachability() != engine::Reachability::NotReachable;
}

bool ConnectionUtility::RequiredInternet() {
    // Without a live record the level counts as 0.
    const int level = PlayerData::current ? PlayerData::current->level : 0;
    return !InternetAvailable() && level >= GameRemoteConfigHandler::level_check_internet;
}
