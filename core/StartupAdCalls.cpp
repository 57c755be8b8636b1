/*
 * Routes each ad operation to its installed replacement, or to the ad facade when that slot is
 * empty.
 */
#include "core/StartupAdCalls.h"

#include <exception>
#include <memory>
#include <utility>

#include "ads/AdvertisementManager.h"
#include "ads/AdvertisementRemoteConfigHandler.h"
#include "engine/log/Log.h"

bool StartupAdCalls::ShowOpenAdAtStart() {
    return showOpenAdAtStart ? showOpenAdAtStart() : AdvertisementRemoteConfigHandler::showOpenAdAtStart;
}

void StartupAdCalls::ShowAppOpenAd(Action onAdCloseEvent, Action onAdFailEvent) {
    // Whichever action the facade runs first is the only one that counts.
    auto fired = std::make_shared<bool>(false);
    auto once = [fired](Action action) {
        return [fired, action = std::move(action)] {
            if (*fired) return;
            *fired = true;
            // The flag is set before this call, so a reentrant call is ignored; an empty action
            // uses the flag up too.
            if (action) action();
        };
    };
    // Wrapped first and kept, because both the call and the catch block need it. It shares the
    // flag with the close action, so a facade that runs one of them and then throws does not
    // trigger a second.
    Action fail = once(std::move(onAdFailEvent));
    try {
        if (showAppOpenAd)
            showAppOpenAd(once(std::move(onAdCloseEvent)), fail);
        else
            AdvertisementManager::Instance()->ShowAppOpenAd(once(std::move(onAdCloseEvent)), fail);
    } catch (const std::exception& e) {
        engine::log::Error(engine::Str("ShowAppOpenAd failed: ", e.what()));
        fail();
    }
}

void StartupAdCalls::HideBannerAd() {
    if (hideBannerAd)
        hideBannerAd();
    else
        AdvertisementManager::Instance()->HideBannerAd();
}

void StartupAdCalls::ShowBannerAd() {
    if (showBannerAd)
        showBannerAd();
    else
        AdvertisementManager::Instance()->ShowBannerAd();
}

void StartupAdCalls::Reset() {
    showOpenAdAtStart = nullptr;
    showAppOpenAd = nullptr;
    hideBannerAd = nullptr;
    showBannerAd = nullptr;
}
