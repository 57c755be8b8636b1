#pragma once
// Where the AdMob banner and medium-rectangle adapters put their views, and what their requests carry.
#include <optional>
#include <string_view>

#include "ads/AdAdapterInterface.h"
#include "platform/ads/AdmobSdk.h"

namespace ads_detail {

struct Coordinate {
    int x = 0, y = 0;  // dp from the top-left corner
};

struct ViewPlacement {
    std::optional<platform::admob::AdPosition> anchor;  // from "adPosition"
    std::optional<Coordinate> coordinate;               // from "coordinatePosition", when no "adPosition"
};

// "adPosition" wins: a value of 0..6 is the SDK's anchor of the same number, any other value Bottom,
// and an entry that holds no position Top. "coordinatePosition" (a vector) is truncated to whole dp;
// a value that does not fit an int is clamped.
ViewPlacement PlacementOf(const AdExtraParameters& extra);

// The request of a banner or medium-rectangle load: while collapsible banners are on, "collapsible" is
// "top" or "bottom" by the "adPosition" entry ("top" without one, "bottom" for a value outside the anchors).
platform::admob::AdRequest BannerRequest(const AdExtraParameters& extra);

// Moves a loaded view to the place its extras name (a coordinate is logged as `className` + " Show " +
// `what` + " pos ...") and shows it.
void ShowAtPlacement(platform::admob::BannerView& view, const AdExtraParameters& extra, std::string_view className,
                     std::string_view what);

}  // namespace ads_detail
