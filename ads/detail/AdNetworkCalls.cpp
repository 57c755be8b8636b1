/*
 * Forwards start-up, sound, user id, impression and pause calls to the AdMob and LevelPlay SDKs.
 * It keeps no state of its own; the SDK objects hold the settings and the subscribed handlers.
 * Events are translated on the way back, so handlers see a bool or a LevelPlayImpression instead
 * of SDK types.
 */
#include "ads/detail/AdNetworkCalls.h"

#include <utility>

#include "ads/AdvertisementManager.h"
#include "platform/ads/AdmobSdk.h"
#include "platform/ads/LevelPlaySdk.h"

namespace ads::detail {

void StartAdmob(std::function<void()> onInitialized) {
    // Both settings are made before Initialize, so they already apply when the start begins.
    platform::admob::MobileAds::RaiseAdEventsOnMainThread(true);
    platform::admob::MobileAds::SetRequestConfiguration(platform::admob::RequestConfiguration{});
    platform::admob::MobileAds::Initialize(std::move(onInitialized));
}

void UnmuteAdmob() {
    platform::admob::MobileAds::SetApplicationMuted(false);
    platform::admob::MobileAds::SetApplicationVolume(1.0f);
}

void SubscribeAdmobAppState(std::function<void(bool foreground)> handler) {
    // Each call adds one more handler and nothing here removes it, so whatever the handler
    // captures must stay alive as long as events can arrive.
    platform::admob::MobileAds::OnAppStateChanged() += [handler = std::move(handler)](platform::admob::AppState state) {
        // Every state other than Foreground is passed on as false.
        handler(state == platform::admob::AppState::Foreground);
    };
}

void SetLevelPlayUserId(const std::string& userId) { platform::levelplay::LevelPlaySdk::Get().SetUserId(userId); }

// Ad quality is a separate SDK object with its own start; StartLevelPlay does not start it.
void StartAdQuality(const std::string& appKey) { platform::levelplay::AdQualitySdk::Get().Initialize(appKey); }

void StartLevelPlay(const std::string& appKey) {
    using platform::levelplay::AdUnit;
    auto& sdk = platform::levelplay::LevelPlaySdk::Get();
    sdk.ShouldTrackNetworkState(true);
    sdk.Init(appKey, {AdUnit::RewardedVideo, AdUnit::Interstitial, AdUnit::Banner});
}

void SubscribeLevelPlayImpressions(std::function<void(const LevelPlayImpression&)> handler) {
    platform::levelplay::LevelPlaySdk::Get().ImpressionDataReadyEvent +=
        [handler = std::move(handler)](const platform::levelplay::ImpressionData& data) {
            // Carries the whole impression as text beside the three picked fields.
            handler(LevelPlayImpression{data.auctionId, data.adUnit, data.revenue, data.ToString()});
        };
}

std::string LevelPlayAdvertiserId() { return platform::levelplay::LevelPlaySdk::Get().GetAdvertiserId(); }

void LevelPlayApplicationPause(bool paused) { platform::levelplay::LevelPlaySdk::Get().OnApplicationPause(paused); }

}  // namespace ads::detail
