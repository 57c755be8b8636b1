#pragma once
// The generic adapter base: AdAdapterCore's waterfall, show and hide rules over one kind of network
// ad (TAd, a shared pointer to the network's ad object), and the one shared instance of each
// adapter class (TSelf::Instance()). A concrete adapter starts the network's load in
// LoadAdInternal and reports the answer with CompleteLoadStep.
#include <memory>
#include <optional>
#include <utility>

#include "ads/AdAdapterCore.h"
#include "ads/AdResponse.h"
#include "ads/SharedAdAdapters.h"

template <class TAd, class TSelf>
class BaseAdAdapter : public AdAdapterCore {
public:
    // The one shared instance, made on first use (banner, interstitial, rewarded, rewarded
    // interstitial, app-open and medium-rectangle managers use these).
    static TSelf& Instance() {
        if (!lazy) {
            lazy.reset(new TSelf());
            SharedAdAdapters::Register([] { lazy.reset(); });
        }
        return *lazy;
    }

    const TAd& Ad() const { return ad; }

protected:
    bool HasAd() const override { return static_cast<bool>(ad); }

    // Reports the network's answer to the step that asked with `token` (0: whichever step waits);
    // an answer to a step that no longer waits changes nothing.
    bool CompleteLoadStep(LoadToken token, std::optional<AdResponse<TAd>> response) {
        const bool hasAd = response && response->ad;
        if (!IsLoadStepWaiting() || (token != 0 && token != CurrentLoadToken())) return false;
        if (hasAd) answer_ = std::move(response);
        return EndLoadStep(token, hasAd);
    }

    void AdoptAnswer() override {
        if (!answer_) return;
        ad = std::move(answer_->ad);
        adUnitId = std::move(answer_->id);
        answer_.reset();
    }
    void DropAnswer() override { answer_.reset(); }

    TAd ad{};

private:
    std::optional<AdResponse<TAd>> answer_;
    static inline std::unique_ptr<TSelf> lazy;
};
