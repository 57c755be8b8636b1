/*
 * Shows and destroys app-open ads, and counts an ad as available only while it is fresh.
 */
#include "ads/AdmobAppOpenAdAdapter.h"

#include <stdexcept>

#include "core/DateTimeUtility.h"

bool AdmobAppOpenAdAdapter::Available() {
    // Served app-open ads are good for four hours.
    const bool fresh = DateTimeUtility::GetUtcNow().Ticks() - loadTime.Ticks() < kExpiryTicks;
    return !adUnitId.empty() && ad && ad->CanShowAd() && fresh;
}

void AdmobAppOpenAdAdapter::ShowInternal() {
    // Show catches this and reports close and fail-to-display.
    if (!ad) throw std::runtime_error("no ad is loaded");
    ad->Show();
}

void AdmobAppOpenAdAdapter::DestroyInternal() {
    if (ad) ad->Destroy();
    ad = nullptr;
}
