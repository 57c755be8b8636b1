#pragma once
// Whether the device can reach the network, and whether the current level needs it.
class ConnectionUtility {
public:
    // The device reports any reachability.
    static bool InternetAvailable();
    // Not available while the record's level is at or past GameRemoteConfigHandler::level_check_internet.
    static bool RequiredInternet();
};
