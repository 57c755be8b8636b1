/*
 * Decides whether a click may lead to an interstitial and remembers when one was shown. ShowAds
 * asks ReadyToShowAd, then hands the ad manager a callback that stamps the time and tracks the
 * show; the next check measures its waiting period from that stamp. Current time is read through
 * Now, so a replaced clock governs play time, hour and period alike.
 */
#include "services/AdButtonUtility.h"

#include <optional>

#include "ads/AdvertisementManager.h"
#include "core/DateTimeUtility.h"
#include "core/PlayerData.h"
#include "services/AdButtonRemoteConfigHandler.h"
#include "services/Tracker.h"

namespace {
std::optional<int64_t>& Start() {
    static std::optional<int64_t> start;
    return start;
}
}  // namespace

DateTime AdButtonUtility::Now() { return clock ? clock() : DateTimeUtility::GetNow(); }

int64_t AdButtonUtility::startPlayTime() {
    if (!Start()) Start() = Now().Ticks();
    return *Start();
}

void AdButtonUtility::ResetForTests() { Start().reset(); }

bool AdButtonUtility::ReadyToShowAd(bool forceShowAd) {
    using H = AdButtonRemoteConfigHandler;
    // Read before the early returns, so even a refused first check starts the play-time count.
    const int64_t start = startPlayTime();
    const PlayerData* data = PlayerData::current.get();
    if (!data || data->noAds || !H::qdbutton_show_ad) return false;
    if (!AdvertisementManager::Instance()->IsInterstitialAvailable()) return false;
    if (forceShowAd) return true;
    if (data->level < H::qdbutton_level) return false;
    if (data->tempData.rewardedVideoCount > H::qdbutton_rewarded) return false;
    // Whole seconds only: 89.9 s counts as 89 and fails a setting of 90. A clock set back gives a
    // negative number, treated as 0 below.
    const int64_t played = (Now().Ticks() - start) / DateTime::TicksPerSecond;
    float elapsed = static_cast<float>(played);
    if (elapsed < 0) elapsed = 0;
    if (elapsed < static_cast<float>(H::qdbutton_playtime)) return false;
    if (Now().Hour() < H::qdbutton_hour_start) return false;
    // With an end of 22, 22:59 still passes and 23:00 does not.
    if (Now().Hour() > H::qdbutton_hour_end) return false;
    const int64_t last = data->tempData.lastTimeQDButonShowAd;
    // Zero or less means no ad has been stamped yet, so there is no period to wait for.
    if (last <= 0) return true;
    // Strictly greater, in whole seconds: with a period of 90, 90.5 s counts as 90 and is refused,
    // 91 s passes.
    return (Now().Ticks() - last) / DateTime::TicksPerSecond > H::qdbutton_ad_period;
}

void AdButtonUtility::ShowAds(bool forceShowAd) {
    if (!ReadyToShowAd(forceShowAd)) return;
    AdvertisementManager::Instance()->ShowInterstitialAd(kPlacement, {}, [] {
        SaveShowAdTime();
        Tracker::TrackAdInterstitial(kPlacement);
    });
}

void AdButtonUtility::SaveShowAdTime() {
    if (PlayerData::current) PlayerData::current->tempData.lastTimeQDButonShowAd = Now().Ticks();
}
