#pragma once
// The gameplay engine's component types for templates, read from the component registry: every type
// whose class is declared in a header of this folder. Calling Names() links them all (the module's
// every header is included where it is defined), so the app and the checks call it.
#include <string_view>
#include <vector>

class GameplayComponents {
public:
    // Every registered type name of the tools, pieces, trash, masks and level objects, sorted.
    static const std::vector<std::string_view>& Names();
    // True when `origin` (a registering file as the registry keeps it) is a header of this folder.
    static bool IsGameplayOrigin(std::string_view origin);
};
