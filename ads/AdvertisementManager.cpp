#include "ads/AdvertisementManager.h"

#include <algorithm>

#include "engine/log/Log.h"

void AdvertisementManager::ShowBannerAd() {
    calls.emplace_back("ShowBannerAd");
    engine::log::Info("AdvertisementManager ShowBannerAd");
}

size_t AdvertisementManager::CallCount(std::string_view name) const {
    return static_cast<size_t>(std::count(calls.begin(), calls.end(), name));
}
