#pragma once
// The facade's calls into the network SDKs (start-up, app state, impressions, pause), in one place.
#include <functional>
#include <string>

struct LevelPlayImpression;

namespace ads::detail {

// AdMob: events on the main thread, a fresh request configuration, then the start.
void StartAdmob(std::function<void()> onInitialized);
// After the AdMob start: sound on at full volume.
void UnmuteAdmob();
void SubscribeAdmobAppState(std::function<void(bool foreground)> handler);
void SetLevelPlayUserId(const std::string& userId);
void StartAdQuality(const std::string& appKey);
// Network-state tracking on, then the start with the rewarded, interstitial and banner units.
void StartLevelPlay(const std::string& appKey);
void SubscribeLevelPlayImpressions(std::function<void(const LevelPlayImpression&)> handler);
std::string LevelPlayAdvertiserId();
void LevelPlayApplicationPause(bool paused);

}  // namespace ads::detail
