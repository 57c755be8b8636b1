#pragma once
// The simulated ad networks behind the ad facade. Answers arrive on a later main-thread frame
// (MainThreadDispatcher), never inside the call that asked.
//
// Demo mode (what a player sees in this build): every show fills and shows a full-screen test ad
// (DemoAdView) with its countdown and close button; a rewarded ad that plays its rewardedSeconds
// rewards, an interstitial closes after interstitialSeconds; closed early, neither rewards.
// Scripted mode (tests): each show takes the next queued outcome; with none queued it fails.
#include <cstddef>
#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace platform {

enum class AdShowOutcome {
    Reward,    // the ad played to its end: rewarded ads reward, then close; interstitials close shown
    NoReward,  // the player closed it early: rewarded ads only close; interstitials close shown
    Fail,      // nothing to show
};

class AdStandIn {
public:
    enum class Mode { Demo, Scripted };

    // What a show hands back; any callback may be empty.
    struct Callbacks {
        std::function<void()> onRewarded;  // rewarded ads: the reward was earned (before onClosed)
        std::function<void()> onClosed;    // the ad was shown and went away
        std::function<void()> onFailed;    // nothing was shown
    };

    // The process-wide stand-in.
    static AdStandIn& Get();

    Mode mode = Mode::Demo;
    float rewardedSeconds = 2.0f;
    float interstitialSeconds = 2.0f;
    // Scripted answers come after this much real time (0: the next frame).
    float scriptedDelaySeconds = 0.0f;

    void ShowRewarded(const std::string& placement, Callbacks callbacks);
    void ShowInterstitial(const std::string& placement, Callbacks callbacks);

    // Scripted mode: the outcomes of the next shows of each kind, in order.
    void QueueRewarded(AdShowOutcome outcome) { rewardedQueue_.push_back(outcome); }
    void QueueInterstitial(AdShowOutcome outcome) { interstitialQueue_.push_back(outcome); }
    size_t QueuedRewarded() const { return rewardedQueue_.size(); }
    size_t QueuedInterstitial() const { return interstitialQueue_.size(); }
    // Whether the next interstitial show would fill: always in demo mode; scripted, when the next
    // queued outcome is not a failure.
    bool InterstitialAvailable() const;
    // The same for the next rewarded show.
    bool RewardedAvailable() const;

    // Placements of every show asked for, oldest first ("rewarded:GamePlay_Hint", "interstitial:...").
    const std::vector<std::string>& shows() const { return shows_; }

    // Back to demo mode with empty queues and history (tests).
    void Reset();

private:
    void Deliver(AdShowOutcome outcome, bool rewarded, const std::string& placement, Callbacks callbacks);
    AdShowOutcome Next(std::deque<AdShowOutcome>& queue);

    std::deque<AdShowOutcome> rewardedQueue_;
    std::deque<AdShowOutcome> interstitialQueue_;
    std::vector<std::string> shows_;
};

}  // namespace platform
