/*
 * Answers ad requests without an ad network. Each show is added to the history, gets its outcome
 * from Next, and Deliver turns that outcome into callbacks posted to the main thread. Demo mode
 * takes every show as filled and plays a test ad when there is a current world. Scripted mode
 * draws on one queue per ad kind, so a test has to queue its outcomes before it asks for the show.
 */
#include "platform/AdStandIn.h"

#include <memory>
#include <utility>

#include "engine/log/Log.h"
#include "engine/runtime/World.h"
#include "platform/DemoAdView.h"
#include "platform/MainThreadDispatcher.h"

namespace platform {

AdStandIn& AdStandIn::Get() {
    static AdStandIn instance;
    return instance;
}

AdShowOutcome AdStandIn::Next(std::deque<AdShowOutcome>& queue) {
    // Demo mode leaves the queues untouched, so outcomes queued now are still there after a switch
    // to scripted mode.
    if (mode == Mode::Demo) return AdShowOutcome::Reward;
    if (queue.empty()) return AdShowOutcome::Fail;
    AdShowOutcome outcome = queue.front();
    queue.pop_front();
    return outcome;
}

void AdStandIn::ShowRewarded(const std::string& placement, Callbacks callbacks) {
    shows_.push_back("rewarded:" + placement);
    const AdShowOutcome outcome = Next(rewardedQueue_);
    engine::log::Info(engine::Str("ad stand-in: rewarded ", placement, " -> ",
                                  outcome == AdShowOutcome::Reward     ? "reward"
                                  : outcome == AdShowOutcome::NoReward ? "no reward"
                                                                       : "fail"));
    Deliver(outcome, true, placement, std::move(callbacks));
}

void AdStandIn::ShowInterstitial(const std::string& placement, Callbacks callbacks) {
    shows_.push_back("interstitial:" + placement);
    const AdShowOutcome outcome = Next(interstitialQueue_);
    engine::log::Info(engine::Str("ad stand-in: interstitial ", placement, " -> ",
                                  outcome == AdShowOutcome::Fail ? "fail" : "shown"));
    Deliver(outcome, false, placement, std::move(callbacks));
}

void AdStandIn::Deliver(AdShowOutcome outcome, bool rewarded, const std::string& placement, Callbacks callbacks) {
    // The view's closure and the posted ones share this one object, which lives until the last of
    // them is gone.
    auto shared = std::make_shared<Callbacks>(std::move(callbacks));
    if (mode == Mode::Demo && outcome != AdShowOutcome::Fail && engine::World::TryCurrent()) {
        // The player sees the ad; its answers follow on the frame after it goes away.
        DemoAdView::Open(rewarded, placement, rewarded ? rewardedSeconds : interstitialSeconds,
                         [shared, rewarded](bool finished) {
                             // Both conditions are needed: a rewarded ad closed early and an
                             // interstitial that ran to its end each get only onClosed.
                             MainThreadDispatcher::Post([shared, reward = rewarded && finished] {
                                 if (reward && shared->onRewarded) shared->onRewarded();
                                 if (shared->onClosed) shared->onClosed();
                             });
                         });
        return;
    }
    // Demo mode gets here only without a current world; a plain timer of the ad's length then
    // replaces the view.
    const float seconds = mode == Mode::Demo ? (rewarded ? rewardedSeconds : interstitialSeconds) : scriptedDelaySeconds;
    if (outcome == AdShowOutcome::Fail) {
        // A failed fill answers on the next frame: there is nothing to play.
        MainThreadDispatcher::Post([shared] {
            if (shared->onFailed) shared->onFailed();
        });
        return;
    }
    // Reward on an interstitial gives false here, so only onClosed runs.
    const bool reward = rewarded && outcome == AdShowOutcome::Reward;
    MainThreadDispatcher::Post(
        [shared, reward] {
            if (reward && shared->onRewarded) shared->onRewarded();
            if (shared->onClosed) shared->onClosed();
        },
        seconds);
}

// Answers already posted hold their own callbacks and still arrive after a reset.
void AdStandIn::Reset() {
    mode = Mode::Demo;
    rewardedSeconds = 2.0f;
    interstitialSeconds = 2.0f;
    scriptedDelaySeconds = 0.0f;
    rewardedQueue_.clear();
    interstitialQueue_.clear();
    shows_.clear();
}

bool AdStandIn::InterstitialAvailable() const {
    if (mode == Mode::Demo) return true;
    // Only looks at the front outcome and leaves it for the show itself. With NoReward in front
    // this is true, since such an ad is still shown.
    return !interstitialQueue_.empty() && interstitialQueue_.front() != AdShowOutcome::Fail;
}

bool AdStandIn::RewardedAvailable() const {
    if (mode == Mode::Demo) return true;
    return !rewardedQueue_.empty() && rewardedQueue_.front() != AdShowOutcome::Fail;
}

}  // namespace platform
