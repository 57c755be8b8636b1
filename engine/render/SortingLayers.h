#pragma once
// The sorting layers, back to front. A layer's value is its sort key; "Default" is 0.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SortingLayers {
public:
    // Sort key of a named layer; an unknown name logs an error naming it and gives "Default".
    static int ValueOf(std::string_view name);
    static bool Exists(std::string_view name);
    // Name of a sort key; "Default" for a value no layer has.
    static const std::string& NameOf(int value);
    // Names, back to front.
    static const std::vector<std::string>& Names();
    static constexpr int kDefault = 0;
};

}  // namespace engine
