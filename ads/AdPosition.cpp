/*
 * Names screen positions from a table in enum order.
 */
#include "ads/AdPosition.h"

#include <array>

std::string_view ToString(AdPosition position) {
    static constexpr std::array<std::string_view, 7> kNames{"Top",        "Bottom",      "TopLeft", "TopRight",
                                                            "BottomLeft", "BottomRight", "Center"};
    // A negative value becomes a huge index here, so the bounds check catches it too.
    const auto index = static_cast<size_t>(position);
    return index < kNames.size() ? kNames[index] : std::string_view("UNKNOWN");
}
