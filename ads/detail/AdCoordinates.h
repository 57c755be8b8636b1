#pragma once
// Pixel-to-dp conversion and the anchor-and-margin coordinate of banners and medium rectangles,
// apart from the managers so they are tested alone. A screen density of 0 or below (or not a
// number) counts as 160 dpi, and every result is clamped to the 32-bit range, so no infinity or
// NaN ever reaches an integer.
#include "ads/AdPosition.h"
#include "engine/scene/Math.h"

namespace ads::detail {

inline constexpr float kBaseDpi = 160.0f;

// pixels / (dpi / 160), with a usable dpi.
double PixelsToDp(double pixels, double dpi);
// Towards zero, clamped to the int range (NaN counts as 0).
int TruncToInt(double value);
// x and y in dp from the top-left corner for an ad of `size` dp on a screen of `screen` dp; a
// position outside the enumeration gives (0, 0).
engine::Vec2 CoordinateFromAnchor(AdPosition position, engine::Vec2 margin, engine::Vec2 size, double screenWidthDp,
                                  double screenHeightDp);

}  // namespace ads::detail
