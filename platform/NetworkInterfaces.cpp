/*
 * Works out which kind of network is up from the operstate file of each interface folder, unless
 * an override is set. Reachability checks the atomic override first and reads the folders afresh
 * on each call without one, so nothing is cached between calls.
 */
#include "platform/NetworkInterfaces.h"

#include <atomic>
#include <fstream>
#include <string>
#include <system_error>

namespace platform {

namespace {
// -1: none; else the NetworkReachability value.
std::atomic<int> overrideValue{-1};

bool StartsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }
}  // namespace

NetworkReachability NetworkInterfaces::ReadFrom(const std::filesystem::path& root) {
    NetworkReachability found = NetworkReachability::NotReachable;
    std::error_code ec;
    // The error-code forms do not throw: a root that is missing or unreadable ends the loop and
    // leaves what was found so far, NotReachable if nothing was.
    for (std::filesystem::directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name == "lo") continue;
        std::ifstream in(it->path() / "operstate");
        std::string state;
        if (!(in >> state) || state != "up") continue;
        if (StartsWith(name, "ww") || StartsWith(name, "rmnet")) {
            // Carrier data fills only an empty result, so folder order does not matter: rmnet0 and
            // wlan0 both up give ViaLocalArea whichever comes first.
            if (found == NetworkReachability::NotReachable) found = NetworkReachability::ViaCarrierData;
        } else {
            found = NetworkReachability::ViaLocalArea;  // the local network wins over a modem
        }
    }
    return found;
}

NetworkReachability NetworkInterfaces::Reachability() {
    const int fixed = overrideValue.load();
    if (fixed >= 0) return static_cast<NetworkReachability>(fixed);
    return ReadFrom("/sys/class/net");
}

void NetworkInterfaces::SetOverride(std::optional<NetworkReachability> reachability) {
    overrideValue.store(reachability ? static_cast<int>(*reachability) : -1);
}

}  // namespace platform
