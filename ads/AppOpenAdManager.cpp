#include "ads/AppOpenAdManager.h"

AdAdapterInterface* AppOpenAdManager::InitAdapters(AdNetwork) { return nullptr; }
