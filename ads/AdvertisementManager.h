#pragma once
// Thin stand-in for the ad facade: it takes the game's requests and records them, in order, so
// callers can be checked before the ad mediation exists.
#include <string>
#include <string_view>
#include <vector>

#include "core/SceneSingleton.h"

class AdvertisementManager : public popup::SceneSingleton<AdvertisementManager> {
public:
    std::string_view TypeName() const override { return "AdvertisementManager"; }

    // The banner at the bottom of the screen; asked for whenever play starts or resumes.
    void ShowBannerAd();

    // Names of the operations called so far ("ShowBannerAd"), oldest first.
    std::vector<std::string> calls;
    size_t CallCount(std::string_view name) const;
};
