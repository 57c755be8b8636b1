#pragma once
// Random identifiers in the 8-4-4-4-12 lower-case hexadecimal form (version 4). Any thread.
#include <string>

namespace Vantor {

class VGuid {
public:
    static std::string NewGuid();
    // 36 characters of hexadecimal digits and dashes at the places of that form.
    static bool IsGuid(const std::string& text);
};

}  // namespace Vantor
