#pragma once
// What the device reports about its network, read from the network interfaces (/sys/class/net): no
// interface up besides loopback is no network; an interface up whose name marks a mobile modem
// ("ww...", "rmnet...") is carrier data; any other is the local network. Tests may set the answer.
#include <filesystem>
#include <optional>

namespace platform {

enum class NetworkReachability { NotReachable, ViaCarrierData, ViaLocalArea };

class NetworkInterfaces {
public:
    static NetworkReachability Reachability();
    // Reads the interfaces under `root` (the layout of /sys/class/net).
    static NetworkReachability ReadFrom(const std::filesystem::path& root);
    // Tests: a fixed answer instead of the interfaces (nullopt: read them again).
    static void SetOverride(std::optional<NetworkReachability> reachability);
};

}  // namespace platform
