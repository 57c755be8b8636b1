/*
 * Runs LevelPlay interstitials by handing load and show to the SDK and turning its events into the
 * base adapter's event calls. Load and show return no result here, so their outcome comes back
 * through the handlers that InitInternal subscribes, which must therefore be in place before the
 * first load.
 */
#include "ads/LevelPlayInterstitialAdAdapter.h"

using platform::levelplay::LevelPlaySdk;

bool LevelPlayInterstitialAdAdapter::Available() {
    // The id is only a precondition; the SDK is asked anew on each call.
    return !adUnitId.empty() && LevelPlaySdk::Get().IsInterstitialReady();
}

void LevelPlayInterstitialAdAdapter::InitInternal() {
    auto& events = LevelPlaySdk::Get().interstitialEvents;
    On(events.ready, [this](const AdInfo& info) { OnAdLoadedEvent(info); });
    On(events.loadFailed, [this](const Error& error) { OnAdLoadFailedEvent(error); });
    On(events.opened, [this](const AdInfo& info) { OnAdDisplayedEvent(info); });
    On(events.clicked, [this](const AdInfo& info) { OnAdClickedEvent(info); });
    On(events.closed, [this](const AdInfo& info) { OnAdHiddenEvent(info); });
    On(events.showFailed, [this](const Error& error, const AdInfo& info) { OnAdFailedToDisplayEvent(error, info); });
}

// The SDK runs its own waterfall: every step asks for the format, whatever its ad unit id.
void LevelPlayInterstitialAdAdapter::LoadAdInternal(const std::string&) { LevelPlaySdk::Get().LoadInterstitial(); }

void LevelPlayInterstitialAdAdapter::ShowInternal() { LevelPlaySdk::Get().ShowInterstitial(); }
