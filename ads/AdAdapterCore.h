#pragma once
// The network-independent part of every adapter (BaseAdAdapter adds the ad itself): the waterfall
// over the configured ad unit ids, the retry passes, the busy flag and the show state.
//
// Loading: each non-empty ad unit id is one load step. A step asks the network (LoadAdInternal) and
// waits for its answer, which the concrete adapter reports with CompleteLoadStep; the waiter resumes
// on a later main-thread frame, never inside the network's callback. A step that gets no answer in
// kLoadStepTimeoutSeconds of real time yields nothing, and an answer carrying the token of an earlier
// step is ignored, so a late answer never completes the next step. A pass that yields nothing is
// retried after AdvertisementRemoteConfigHandler::retryDelay seconds of real time (a routine on the
// owning manager) until retryMax passes have run; then onAdFailToLoad is called once.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ads/AdAdapterInterface.h"
#include "ads/AdNetworkItem.h"
#include "core/DateTime.h"
#include "engine/runtime/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

class AdAdapterCore : public AdAdapterInterface {
public:
    static constexpr double kLoadStepTimeoutSeconds = 30.0;

    // Identifies one load step; answers are reported with it.
    using LoadToken = uint64_t;

    AdAdapterCore();
    ~AdAdapterCore() override;

    bool Available() override { return HasAd(); }
    void Init(engine::Behaviour* adManager, const AdNetworkItem& adConfig,
              std::optional<AdExtraParameters> extraParameters) override;
    std::shared_ptr<const AdLoadTask> LoadAd() final;
    bool IsLoading() const final { return isLoading; }
    void SetOnAdLoaded(LoadedCallback callback) final { onAdLoaded = std::move(callback); }
    void SetOnAdFailToLoad(Callback callback) final { onAdFailToLoad = std::move(callback); }
    void SetOnAdShowed(Callback callback) final { onAdShowed = std::move(callback); }
    void SetOnAdFailToDisplay(Callback callback) final { onAdFailToDisplay = std::move(callback); }
    void SetOnAdClicked(Callback callback) final { onAdClicked = std::move(callback); }
    void SetOnAdClose(Callback callback) final { onAdClose = std::move(callback); }
    void SetOnRewardToUser(Callback callback) final { rewardToUser = std::move(callback); }
    const AdNetworkItem& GetAdConfig() const final { return adConfig; }
    bool IsShowing() override { return isShowingAd; }
    void Destroy() final;
    void Hide() final;
    void Show() final;

    // The adapter's class name, the start of each of its log lines ("AdmobInterstitialAdAdapter").
    virtual std::string_view ClassName() const = 0;

    // State read by managers' tests and the networks' handlers.
    const std::string& AdUnitId() const { return adUnitId; }
    bool IsShowingAdFlag() const { return isShowingAd; }
    int RetryCount() const { return retryCount; }
    DateTime LoadTime() const { return loadTime; }
    // Ad unit ids of the current load steps, in order (as configured, blanks kept).
    const std::vector<std::string>& LoadSteps() const { return adProviders; }

protected:
    virtual void LoadAdInternal(const std::string& adId) = 0;
    virtual void InitInternal() = 0;
    virtual void ShowInternal() = 0;
    virtual void HideInternal() = 0;
    virtual void DestroyInternal() = 0;
    // The loaded ad is present / was dropped.
    virtual bool HasAd() const = 0;
    // Takes the answer of the step that completed with an ad into `ad` and `adUnitId`.
    virtual void AdoptAnswer() = 0;
    virtual void DropAnswer() = 0;

    // A load step is waiting for the network's answer.
    bool IsLoadStepWaiting() const { return waiting_.has_value(); }
    // The token of the waiting step (taken by LoadAdInternal before it calls the network), or 0.
    LoadToken CurrentLoadToken() const { return waiting_.value_or(0); }
    // Ends the waiting step when `token` is its token (0: whichever step waits); false when it was
    // no longer waiting (completed, timed out or replaced). `hasAd`: the answer was stored for AdoptAnswer.
    bool EndLoadStep(LoadToken token, bool hasAd);

    // `call` wrapped so that it does nothing once this adapter is gone (network events outlive it).
    template <class F>
    auto Guarded(F call) const {
        return [life = std::weak_ptr<int>(life_), call = std::move(call)](auto&&... args) {
            if (life.lock()) call(std::forward<decltype(args)>(args)...);
        };
    }

    void Log(std::string_view text) const;
    void Breadcrumb(std::string_view text) const;
    // Runs `call` on a later main-thread frame while this adapter lives.
    void Later(std::function<void()> call, double delaySeconds = 0) const;
    // Runs `call` after `seconds` of game time, as a timed sequence of the owning manager (without
    // one, after that much real time), while this adapter lives.
    void AfterOnManager(double seconds, std::function<void()> call);

    std::string adUnitId;
    AdNetworkItem adConfig;
    AdExtraParameters extraParameters;
    engine::Ref<engine::Behaviour> adManager;
    LoadedCallback onAdLoaded;
    Callback onAdShowed, onAdClose, onAdFailToLoad, onAdFailToDisplay, onAdClicked, rewardToUser;
    bool initialized = false;
    bool isShowingAd = false;
    DateTime loadTime;
    int retryCount = 0;
    std::optional<engine::RoutineHandle> adTimer;
    std::vector<std::string> adProviders;
    bool isLoading = false;

private:
    void RunStep(size_t index);
    void StepDone(LoadToken token, size_t index, bool hasAd);
    void PassDone(bool loaded);
    engine::Routine RetryLoadAd();

    std::shared_ptr<int> life_;  // posted calls run only while this lives
    std::shared_ptr<AdLoadTask> task_;
    std::optional<LoadToken> waiting_;
    size_t waitingIndex_ = 0;
    LoadToken lastToken_ = 0;
};
