/*
 * Sends the player's state to the A/B gateway and swaps the answer in as the current
 * configuration. UpdateFromWeb builds the request from the stored configuration and the player and
 * device data, checks the answer, stores it, empties the cache of typed instances and raises
 * OnUpdateFromNet through a main-thread action. On a failure before the swap, the stored
 * configuration and the cache stay as they were. The init step schedules one such pull and waits
 * for it to end, whatever its outcome.
 */
#include "services/vantor/VantorConfig.h"

#include <atomic>
#include <functional>

#include "services/vantor/HttpRequest.h"
#include "services/vantor/VAction.h"
#include "services/vantor/VDeviceInfoRepo.h"
#include "services/vantor/VGenerics.h"
#include "services/vantor/VPlayerInfoRepo.h"
#include "services/vantor/VSdkException.h"
#include "services/vantor/VTime.h"
#include "services/vantor/VantorSettings.h"

namespace Vantor {

namespace {
std::atomic<ExecState> g_updateFromNet{ExecState::NotStarted};
std::mutex g_locker;  // one answer swapped in at a time

constexpr const char* kAnswerSource = "A/B configuration answer";

const bool g_registered = VGenerics::Register<IVInit>("VantorConfig.VConfigInit", 30, [] {
    return std::make_shared<VantorConfig::VConfigInit>();
});
}  // namespace

std::map<std::type_index, VantorConfig::Cached>& VantorConfig::Cache() {
    static auto* const cache = new std::map<std::type_index, Cached>();
    return *cache;
}

std::mutex& VantorConfig::CacheMutex() {
    static auto* const mutex = new std::mutex();
    return *mutex;
}

void VantorConfig::ClearInstances() {
    std::lock_guard lock(CacheMutex());
    Cache().clear();
}

std::string VantorConfig::RunningAbTesting() { return VConfigRepo::RunningAbTesting().value_or(""); }

std::string VantorConfig::AbTestingString() { return VConfigRepo::Current()->abTestingString; }

ExecState VantorConfig::UpdateFromNet() { return g_updateFromNet.load(std::memory_order_acquire); }

nlohmann::ordered_json VantorConfig::BuildRequest() {
    // The running test, the testing configurations and the campaign flags are read through this
    // one snapshot, so they belong together even if another answer is stored meanwhile.
    const auto snapshot = VConfigRepo::Current();
    nlohmann::ordered_json request;
    const auto& running = snapshot->response.runningAbTesting;
    request["runningAbTesting"] = running ? nlohmann::ordered_json(*running) : nlohmann::ordered_json(nullptr);
    request["packageName"] = VDeviceInfoRepo::PackageName();
    // Made an object explicitly, because an untouched JSON value would be sent as null instead of
    // {} when there are no entries.
    nlohmann::ordered_json testing = nlohmann::ordered_json::object();
    for (const auto& [name, value] : snapshot->testingConfigs) testing[name] = value;
    request["abTestingConfigs"] = testing;
    nlohmann::ordered_json campaign = nlohmann::ordered_json::object();
    for (const auto& [name, flag] : snapshot->response.campaignMeta) campaign[name] = flag;
    request["campaignMeta"] = campaign;

    const int64_t firstLogin = VPlayerInfoRepo::FirstLogInMillis();
    const auto adLtv = VPlayerInfoRepo::Ad::AdLtv();
    nlohmann::ordered_json properties;
    properties["platform"] = VDeviceInfoRepo::Platform();
    properties["appversion"] = VDeviceInfoRepo::AppVersion();
    properties["deviceId"] = VDeviceInfoRepo::DeviceId();
    properties["deviceName"] = VDeviceInfoRepo::DeviceName();
    properties["deviceOs"] = VDeviceInfoRepo::DeviceOs();
    properties["firstLogin"] = firstLogin;
    properties["installVersion"] = VPlayerInfoRepo::InstallVersion();
    properties["accountId"] = VPlayerInfoRepo::AccountID();
    properties["level"] = VPlayerInfoRepo::MaxPassedLevel();
    properties["adLtv"] = adLtv ? nlohmann::ordered_json(*adLtv) : nlohmann::ordered_json(nullptr);
    properties["interAdCount"] = VPlayerInfoRepo::Ad::AdCountOf(AdType::Interstitial);
    properties["rewardAdCount"] = VPlayerInfoRepo::Ad::AdCountOf(AdType::Reward);
    // Counts UTC day changes, not full 24-hour spans: a first login at 86,399,000 ms (day 0) and a
    // request at 86,401,000 ms (day 1) give 1 after two seconds.
    properties["retentionDay"] =
        VTime::DateSinceEpoch(VTime::CurrentTimeMillis()) - VTime::DateSinceEpoch(firstLogin);
    const nlohmann::json own = VPlayerInfoRepo::SelfDefine::Properties();
    // Added last, so a player property with the same name as one above, such as "level",
    // overwrites the built-in value.
    for (const auto& [name, value] : own.items()) properties[name] = value;
    request["properties"] = properties;
    return request;
}

std::string VantorConfig::RequestUrl() {
    const std::string host = VantorSettings::AbTestingHost();
    // An empty result tells UpdateFromWeb that no gateway is set; the bare path would hide that.
    return host.empty() ? std::string() : host + kRequestPath;
}

// Blocks until the request ends. Each failed check throws to the single handler below, which
// records Failed and returns false, so callers need no handling of their own for a bad answer.
bool VantorConfig::UpdateFromWeb() {
    try {
        g_updateFromNet.store(ExecState::Processing, std::memory_order_release);
        const std::string url = RequestUrl();
        if (url.empty()) throw VSdkException("no A/B gateway is set (setting vantor.abTestingHost)");
        HttpRequest request;
        request.RequestType = "POST";
        request.URL = url;
        request.JsonBody = BuildRequest().dump();
        request.Timeout = VantorSettings::AbTestingTimeoutSeconds();
        const std::string answer = request.InvokeAndGet();
        if (!request.Done()) std::rethrow_exception(request.Exception());
        if (answer.empty()) throw VSdkException(std::string(kAnswerSource) + ": empty");
        const engine::JsonReadResult read = engine::ParseBoundedJson(answer, kAnswerSource);
        if (!read) throw VSdkException(read.error);
        // Parsing and conversion finish before the lock and the swap, so a malformed answer throws
        // while the old configuration is still untouched.
        ConfigResponse response = ConfigResponse::FromJson(read.value, kAnswerSource);

        std::lock_guard lock(g_locker);
        VConfigRepo::Store(std::move(response));
        // Must follow Store: if the cache were emptied first, a reader could fill it again from
        // the old configuration. Succeed is set last, so whoever sees it finds the new
        // configuration in place.
        ClearInstances();
        g_updateFromNet.store(ExecState::Succeed, std::memory_order_release);
    } catch (...) {
        g_updateFromNet.store(ExecState::Failed, std::memory_order_release);
        TH_LOG_INFO("Vantor: A/B configuration not updated (", ExceptionMessage(std::current_exception()),
                    "); the cached one stays in force");
        return false;
    }
    // g_locker was released at the end of the try block, so a handler may start another update
    // without blocking on it.
    std::make_shared<MainThreadAction>([] { OnUpdateFromNet.Raise(); })->Invoke();
    return true;
}

engine::Routine VantorConfig::VConfigInit::Init() {
    auto pull = std::make_shared<UnitAction>([] { UpdateFromWeb(); });
    // UpdateFromWeb waits for the network, so it is scheduled as an action and the routine only
    // polls for its end. The predicate holds its own shared pointer to the action, which keeps it
    // alive while the routine is suspended.
    pull->Schedule();
    // A named predicate: GCC 12 mishandles a capturing lambda temporary inside co_await.
    std::function<bool()> ran = [pull] { return pull->Done() || pull->Exception() != nullptr; };
    co_await engine::Until(std::move(ran));
}

// Clears the event's subscribers too, so they must subscribe again after a reset.
void VantorConfig::Reset() {
    VConfigRepo::Reset();
    ClearInstances();
    g_updateFromNet.store(ExecState::NotStarted, std::memory_order_release);
    OnUpdateFromNet.Clear();
}

}  // namespace Vantor
