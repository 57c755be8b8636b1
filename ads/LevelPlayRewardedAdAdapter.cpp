/*
 * Runs LevelPlay rewarded videos through the SDK: load and show are plain requests, and the
 * handlers subscribed in InitInternal carry the results back. Closing and rewarding are separate
 * events, so the end of a video does not by itself grant anything.
 */
#include "ads/LevelPlayRewardedAdAdapter.h"

using platform::levelplay::LevelPlaySdk;
using platform::levelplay::Placement;

bool LevelPlayRewardedAdAdapter::Available() {
    return !adUnitId.empty() && LevelPlaySdk::Get().IsRewardedVideoAvailable();
}

void LevelPlayRewardedAdAdapter::InitInternal() {
    auto& events = LevelPlaySdk::Get().rewardedEvents;
    On(events.ready, [this](const AdInfo& info) { OnAdLoadedEvent(info); });
    On(events.available, [this](const AdInfo& info) { OnAdLoadedEvent(info); });
    On(events.loadFailed, [this](const Error& error) { OnAdLoadFailedEvent(error); });
    // Only logged: a waiting load is not failed by this event, that is left to loadFailed.
    On(events.unavailable, [this] { Log(" rewarded ad unavailable"); });
    On(events.opened, [this](const AdInfo& info) { OnAdDisplayedEvent(info); });
    On(events.clicked, [this](const Placement& placement, const AdInfo& info) {
        // The click comes with a placement as well, so this handler calls the callback itself
        // instead of going through OnAdClickedEvent.
        if (onAdClicked) onAdClicked();
        Logger::ErrorFormat(std::string(ClassName()) + " Recorded ad clicked, placement = {0} with response {1}",
                            placement.name, info.ToString());
    });
    On(events.closed, [this](const AdInfo& info) { OnAdHiddenEvent(info); });
    On(events.showFailed, [this](const Error& error, const AdInfo& info) { OnAdFailedToDisplayEvent(error, info); });
    On(events.rewarded, [this](const Placement& placement, const AdInfo& info) {
        // The one place in this adapter that grants the reward; an unset callback is skipped.
        if (rewardToUser) rewardToUser();
        Logger::ErrorFormat(std::string(ClassName()) + " Recorded rewarded received, placement = {0} with response {1}",
                            placement.name, info.ToString());
    });
}

void LevelPlayRewardedAdAdapter::LoadAdInternal(const std::string&) { LevelPlaySdk::Get().LoadRewardedVideo(); }

void LevelPlayRewardedAdAdapter::ShowInternal() { LevelPlaySdk::Get().ShowRewardedVideo(); }
