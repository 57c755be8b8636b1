#include "meta/detail/MetaAds.h"

#include <memory>
#include <utility>

#include "core/CustomLocalization.h"
#include "core/PopupUtility.h"
#include "engine/log/Log.h"
#include "platform/AdStandIn.h"

namespace meta::detail {

void ShowRewardedWithStandIn(const std::string& placement, std::function<void()> onAdSuccessEvent,
                             std::function<void()> onAdFailEvent) {
    platform::AdStandIn::Callbacks callbacks;
    callbacks.onRewarded = std::move(onAdSuccessEvent);
    callbacks.onFailed = [placement, fail = std::move(onAdFailEvent)] {
        if (fail) {
            fail();
            return;
        }
        engine::log::Info("load_ads_fail: no rewarded ad for " + placement);
        PopupUtility::OpenPopupLiteMessage(CustomLocalization::Get("load_ads_fail"));
    };
    platform::AdStandIn::Get().ShowRewarded(placement, std::move(callbacks));
}

void ShowInterstitialWithStandIn(const std::string& placement, std::function<void()> onAdCloseEvent,
                                 std::function<void()> onAdSuccessEvent, std::function<void()> onAdFailEvent) {
    auto close = std::make_shared<std::function<void()>>(std::move(onAdCloseEvent));
    platform::AdStandIn::Callbacks callbacks;
    callbacks.onClosed = [close, success = std::move(onAdSuccessEvent)] {
        if (*close) (*close)();
        if (success) success();
    };
    callbacks.onFailed = [close, fail = std::move(onAdFailEvent)] {
        if (*close) (*close)();
        if (fail) fail();
    };
    platform::AdStandIn::Get().ShowInterstitial(placement, std::move(callbacks));
}

void InitNativeAd(engine::SceneObject*) {}
void ShowNativeAd(engine::SceneObject*, float) {}
void HideNativeAd(engine::SceneObject*) {}

}  // namespace meta::detail
