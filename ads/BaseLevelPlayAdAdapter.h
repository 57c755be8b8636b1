#pragma once
// Base of the LevelPlay adapters: the ad is the SDK's ad-info record, and the SDK's per-format event
// streams (subscribed once by each concrete adapter) become the adapter callbacks. Whichever ready
// event comes first completes the waiting load step; later ones only log.
#include <memory>
#include <string>

#include "ads/BaseAdAdapter.h"
#include "core/Logger.h"
#include "engine/log/Log.h"
#include "platform/ads/LevelPlaySdk.h"

template <class TSelf>
class BaseLevelPlayAdAdapter : public BaseAdAdapter<std::shared_ptr<const platform::levelplay::AdInfo>, TSelf> {
public:
    using AdInfo = platform::levelplay::AdInfo;
    using Error = platform::levelplay::Error;

    virtual void OnAdLoadedEvent(const AdInfo& adInfo) {
        LogInfo(" ad loaded, id = {0} with response {1}", adInfo);
        if (!this->IsLoadStepWaiting()) return;
        try {
            this->CompleteLoadStep(0, AdResponse<std::shared_ptr<const AdInfo>>(adInfo.adUnit, std::make_shared<AdInfo>(adInfo)));
        } catch (const std::exception& e) {
            engine::log::Error(std::string(this->ClassName()) + " " + e.what());
        }
    }
    void OnAdLoadFailedEvent(const Error& error) {
        Logger::ErrorFormat(std::string(this->ClassName()) + " ad failed to load, code = {0}, response {1}", error.code,
                            error.description);
        if (this->IsLoadStepWaiting()) this->CompleteLoadStep(0, std::nullopt);
    }
    void OnAdDisplayedEvent(const AdInfo& adInfo) {
        LogInfo(" ad displayed, id = {0} with response {1}", adInfo);
        this->isShowingAd = true;
        if (this->onAdShowed) this->onAdShowed();
    }
    void OnAdClickedEvent(const AdInfo& adInfo) {
        LogInfo(" Recorded ad clicked, id = {0} with response {1}", adInfo);
        if (this->onAdClicked) this->onAdClicked();
    }
    void OnAdHiddenEvent(const AdInfo& adInfo) {
        LogInfo(" ad close, id = {0} with response {1}", adInfo);
        this->Hide();
        if (this->onAdClose) this->onAdClose();
    }
    void OnAdFailedToDisplayEvent(const Error& error, const AdInfo& adInfo) {
        Logger::ErrorFormat(std::string(this->ClassName()) + " failed to present the ad id = {0} (reason: {1}) with response {2}",
                            adInfo.adUnit, error.description, adInfo.ToString());
        this->Hide();
        if (this->onAdClose) this->onAdClose();
        if (this->onAdFailToDisplay) this->onAdFailToDisplay();
    }
    void OnAdLeftApplicationEvent(const AdInfo& adInfo) { LogInfo(" ad close, id = {0} with response {1}", adInfo); }

protected:
    void HideInternal() override {}
    void DestroyInternal() override {}
    // Subscribes a handler to an SDK event stream; it stays quiet once this adapter is gone.
    template <class Event, class F>
    void On(Event& event, F handler) {
        event += this->Guarded(std::move(handler));
    }

private:
    void LogInfo(const char* text, const AdInfo& adInfo) const {
        Logger::ErrorFormat(std::string(this->ClassName()) + text, adInfo.adUnit, adInfo.ToString());
    }
};
