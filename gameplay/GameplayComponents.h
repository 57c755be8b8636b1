#pragma once
// The gameplay engine's component types for templates. A type registers itself when a file that
// includes its header is linked in; calling Names() links them all (the app and the checks call it).
#include <string_view>
#include <vector>

class GameplayComponents {
public:
    // Every registered type name of the tools, pieces, trash and masks.
    static const std::vector<std::string_view>& Names();
};
