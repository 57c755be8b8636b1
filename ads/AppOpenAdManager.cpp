/*
 * Backs app-open ads with the shared AdMob adapter; other networks get null.
 */
#include "ads/AppOpenAdManager.h"

#include "ads/AdmobAppOpenAdAdapter.h"

AdAdapterInterface* AppOpenAdManager::InitAdapters(AdNetwork network) {
    return network == AdNetwork::ADMOB ? &AdmobAppOpenAdAdapter::Instance() : nullptr;
}
