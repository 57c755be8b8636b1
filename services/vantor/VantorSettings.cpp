/*
 * Keeps the hosts and time-outs in one process-wide State and takes its mutex for each read or
 * write. Apply walks the members of the section, checks each value and hands it to the matching
 * setter, so the lock covers one field at a time and not the whole section. The package name goes
 * to VDeviceInfoRepo instead. The setters normalise what they store: hosts lose their trailing
 * slashes, and unusable time-outs become the default.
 */
#include "services/vantor/VantorSettings.h"

#include <mutex>

#include <nlohmann/json.hpp>

#include "engine/log/Log.h"
#include "engine/net/detail/UrlPolicy.h"
#include "services/vantor/VDeviceInfoRepo.h"
#include "engine/storage/BoundedJson.h"

namespace Vantor {

namespace {
constexpr double kDefaultTimeoutSeconds = 100.0;
constexpr double kDefaultCollectorTimeoutSeconds = 60.0;

// Lets a path that begins with a slash be appended without doubling it: "host//" becomes "host". A
// text of slashes alone ends up empty, which counts as no host.
std::string WithoutTrailingSlashes(std::string host) {
    while (!host.empty() && host.back() == '/') host.pop_back();
    return host;
}

struct State {
    std::mutex mutex;
    std::string abTestingHost;
    double abTestingTimeout = kDefaultTimeoutSeconds;
    std::string collectorHost;
    double collectorTimeout = kDefaultCollectorTimeoutSeconds;
};
State& GetState() {
    // Created on first use and never deleted, so a thread that still reads a setting while the
    // program exits finds a live mutex.
    static State* const state = new State();
    return *state;
}
}  // namespace

std::string VantorSettings::AbTestingHost() {
    std::lock_guard lock(GetState().mutex);
    // The copy is made while the lock is held; a returned reference would be read after its
    // release.
    return GetState().abTestingHost;
}

double VantorSettings::AbTestingTimeoutSeconds() {
    std::lock_guard lock(GetState().mutex);
    return GetState().abTestingTimeout;
}

void VantorSettings::SetAbTestingHost(std::string host) {
    while (!host.empty() && host.back() == '/') host.pop_back();
    std::lock_guard lock(GetState().mutex);
    GetState().abTestingHost = std::move(host);
}

void VantorSettings::SetAbTestingTimeoutSeconds(double seconds) {
    std::lock_guard lock(GetState().mutex);
    // The comparison is also false for NaN, so zero, negative values and NaN all give the default.
    GetState().abTestingTimeout = seconds > 0 ? seconds : kDefaultTimeoutSeconds;
}

std::string VantorSettings::CollectorHost() {
    std::lock_guard lock(GetState().mutex);
    return GetState().collectorHost;
}

double VantorSettings::CollectorTimeoutSeconds() {
    std::lock_guard lock(GetState().mutex);
    return GetState().collectorTimeout;
}

void VantorSettings::SetCollectorHost(std::string host) {
    host = WithoutTrailingSlashes(std::move(host));
    std::lock_guard lock(GetState().mutex);
    GetState().collectorHost = std::move(host);
}

void VantorSettings::SetCollectorTimeoutSeconds(double seconds) {
    std::lock_guard lock(GetState().mutex);
    GetState().collectorTimeout = seconds > 0 ? seconds : kDefaultCollectorTimeoutSeconds;
}

// Stops at the first bad value; members handled before it have already been stored. An empty
// object changes nothing and returns true.
bool VantorSettings::Apply(const nlohmann::json& section, std::string& error) {
    if (!section.is_object()) {
        error = "expected an object";
        return false;
    }
    for (const auto& [key, value] : section.items()) {
        if (key == "abTestingHost" || key == "packageName") {
            if (!value.is_string()) {
                error = "\"" + key + "\" must be a string";
                return false;
            }
            if (key == "abTestingHost")
                SetAbTestingHost(value.get<std::string>());
            else
                VDeviceInfoRepo::SetPackageName(value.get<std::string>());
        } else if (key == "collectorHost") {
            if (!value.is_string()) {
                error = "\"collectorHost\" must be a string";
                return false;
            }
            const std::string host = value.get<std::string>();
            std::string why;
            // An empty host skips the URL check because it is a valid setting: records then stay
            // queued.
            if (!host.empty() && engine::net::detail::CheckUrl(host, &why) != engine::net::detail::UrlVerdict::Allowed) {
                error = "\"collectorHost\" must be an https address (http only to a loopback host): " + why;
                return false;
            }
            SetCollectorHost(host);
        } else if (key == "collectorTimeout") {
            // The type test must come first, since get<double> throws on a string.
            if (!value.is_number() || value.get<double>() <= 0) {
                error = "\"collectorTimeout\" must be a positive number of seconds";
                return false;
            }
            SetCollectorTimeoutSeconds(value.get<double>());
        } else if (key == "abTestingTimeout") {
            if (!value.is_number() || value.get<double>() <= 0) {
                error = "\"abTestingTimeout\" must be a positive number of seconds";
                return false;
            }
            SetAbTestingTimeoutSeconds(value.get<double>());
        } else {
            TH_LOG_WARNING("Settings \"vantor\": unknown key \"", engine::TextExcerpt(key, 40), "\" ignored");
        }
    }
    return true;
}

void VantorSettings::Reset() {
    std::lock_guard lock(GetState().mutex);
    GetState().abTestingHost.clear();
    GetState().abTestingTimeout = kDefaultTimeoutSeconds;
    GetState().collectorHost.clear();
    GetState().collectorTimeout = kDefaultCollectorTimeoutSeconds;
}

}  // namespace Vantor
