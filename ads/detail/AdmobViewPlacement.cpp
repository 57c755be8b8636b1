/*
 * Works out where an AdMob view goes and what its request carries, both from the loosely typed
 * extras map. PlacementOf yields an anchor, a coordinate or neither, and ShowAtPlacement applies
 * that to the view. BannerRequest reads the same "adPosition" entry on its own to choose the
 * collapsible side.
 */
#include "ads/detail/AdmobViewPlacement.h"

#include <any>
#include <cmath>
#include <limits>

#include "ads/AdPosition.h"
#include "ads/AdvertisementRemoteConfigHandler.h"
#include "core/Logger.h"
#include "engine/scene/Math.h"

namespace ads_detail {

namespace {

int ToDp(float value) {
    if (!std::isfinite(value)) return 0;
    // Half the int maximum becomes 2^30 as a float, which still fits an int; the full maximum
    // would round up to 2^31, which does not.
    const float limit = static_cast<float>(std::numeric_limits<int>::max() / 2);
    return static_cast<int>(std::trunc(std::fmax(-limit, std::fmin(limit, value))));
}

}  // namespace

ViewPlacement PlacementOf(const AdExtraParameters& extra) {
    ViewPlacement place;
    if (auto it = extra.find("adPosition"); it != extra.end()) {
        // The pointer form of any_cast gives null on a type mismatch instead of throwing. The type
        // must match exactly: a plain int is not taken as an AdPosition.
        const AdPosition* position = std::any_cast<AdPosition>(&it->second);
        if (!position) {
            place.anchor = platform::admob::AdPosition::Top;
        } else {
            const int value = static_cast<int>(*position);
            place.anchor = value >= 0 && value <= 6 ? static_cast<platform::admob::AdPosition>(value)
                                                    : platform::admob::AdPosition::Bottom;
        }
        // Returns here so that anchor and coordinate are never both set.
        return place;
    }
    if (auto it = extra.find("coordinatePosition"); it != extra.end())
        if (const engine::Vec2* at = std::any_cast<engine::Vec2>(&it->second))
            place.coordinate = Coordinate{ToDp(at->x), ToDp(at->y)};
    return place;
}

platform::admob::AdRequest BannerRequest(const AdExtraParameters& extra) {
    platform::admob::AdRequest request;
    // With the switch off the request carries no "collapsible" entry at all.
    if (!AdvertisementRemoteConfigHandler::collapsibleBannerAd) return request;
    std::string side = "top";
    if (auto it = extra.find("adPosition"); it != extra.end()) {
        const AdPosition* position = std::any_cast<AdPosition>(&it->second);
        const int value = position ? static_cast<int>(*position) : -1;
        switch (value) {
            case 0: case 2: case 3: case 6: side = "top"; break;
            default: side = "bottom"; break;
        }
    }
    request.extras["collapsible"] = side;
    return request;
}

void ShowAtPlacement(platform::admob::BannerView& view, const AdExtraParameters& extra, std::string_view className,
                     std::string_view what) {
    const ViewPlacement place = PlacementOf(extra);
    // With neither set, the view is shown without being moved.
    if (place.anchor) {
        view.SetPosition(*place.anchor);
    } else if (place.coordinate) {
        Logger::ErrorFormat(std::string(className) + " Show " + std::string(what) + " pos x={0} y={1} ",
                            place.coordinate->x, place.coordinate->y);
        view.SetPosition(place.coordinate->x, place.coordinate->y);
    }
    view.Show();
}

}  // namespace ads_detail
