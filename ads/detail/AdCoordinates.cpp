/*
 * Turns pixels into dp and an anchor with margins into a top-left coordinate. Inputs are cut to
 * whole dp first, the sums are done in double so they cannot overflow an int, and the result is
 * clamped again.
 */
#include "ads/detail/AdCoordinates.h"

#include <cmath>
#include <limits>

namespace ads::detail {

double PixelsToDp(double pixels, double dpi) {
    // Written as a negated comparison so that NaN is caught too. At 320 dpi, 100 pixels give 50
    // dp.
    if (!(dpi > 0) || !std::isfinite(dpi)) dpi = kBaseDpi;
    return pixels / (dpi / kBaseDpi);
}

int TruncToInt(double value) {
    if (std::isnan(value)) return 0;
    constexpr double kMin = std::numeric_limits<int>::min();
    constexpr double kMax = std::numeric_limits<int>::max();
    // The bounds are tested before the cast, because casting a double outside the int range is
    // undefined.
    if (value <= kMin) return std::numeric_limits<int>::min();
    if (value >= kMax) return std::numeric_limits<int>::max();
    return static_cast<int>(value);
}

namespace {

// Sums and differences of clamped ints can leave the range again: clamp once more.
int Clamped(double value) { return TruncToInt(value); }

}  // namespace

engine::Vec2 CoordinateFromAnchor(AdPosition position, engine::Vec2 margin, engine::Vec2 size, double screenWidthDp,
                                  double screenHeightDp) {
    const double spareWidth = TruncToInt(screenWidthDp - size.x);
    const double height = TruncToInt(screenHeightDp);
    // A spare width of 41 gives 20, and -5 gives -2.
    const double centredX = TruncToInt(spareWidth) / 2;  // integer halving towards zero
    const double mx = TruncToInt(margin.x);
    const double my = TruncToInt(margin.y);
    const double h = TruncToInt(size.y);
    double x = 0, y = 0;
    switch (position) {
        case AdPosition::Top: x = centredX - mx; y = my; break;
        // A 320 x 50 ad on a 360 x 640 screen with margin (0, 10) lands at x = 40 / 2 = 20, y =
        // 640 - 50 - 10 = 580.
        case AdPosition::Bottom: x = centredX - mx; y = height - h - my; break;
        case AdPosition::TopLeft: x = mx; y = my; break;
        case AdPosition::TopRight: x = spareWidth - mx; y = my; break;
        case AdPosition::BottomLeft: x = mx; y = height - h - my; break;
        case AdPosition::BottomRight: x = spareWidth - mx; y = height - h - my; break;
        case AdPosition::Center:
            x = centredX - mx;
            y = TruncToInt(TruncToInt(screenHeightDp - size.y) / 2) - my;
            break;
        default: return {0, 0};
    }
    return {static_cast<float>(Clamped(x)), static_cast<float>(Clamped(y))};
}

}  // namespace ads::detail
