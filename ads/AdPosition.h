#pragma once
// Where a banner or medium rectangle sits on the screen.
#include <string_view>

enum class AdPosition { Top = 0, Bottom = 1, TopLeft = 2, TopRight = 3, BottomLeft = 4, BottomRight = 5, Center = 6 };

// "Top", ...; "UNKNOWN" for a value outside the enumeration.
std::string_view ToString(AdPosition position);
