/*
 * Holds the A/B answer in force as a read-only snapshot that readers share. Current builds it from
 * the pool on first use and then hands out the same pointer, while Store saves a new answer and
 * swaps in a new snapshot. A reader still holding the old one keeps it unchanged.
 */
#include "services/vantor/VConfigRepo.h"

#include <mutex>
#include <set>

#include "engine/log/Log.h"
#include "services/vantor/VDataPool.h"
#include "services/vantor/VSdkException.h"

namespace Vantor {

namespace {

std::mutex g_mutex;
std::shared_ptr<const VConfigRepo::Snapshot> g_current;  // under g_mutex

// Strings go in without the quotes that dump would add: the JSON string "red" gives red, the
// number 3 gives 3.
std::string ValueText(const nlohmann::json& value) {
    return value.is_string() ? value.get<std::string>() : value.dump();
}

std::shared_ptr<const VConfigRepo::Snapshot> MakeSnapshot(ConfigResponse response) {
    auto snapshot = std::make_shared<VConfigRepo::Snapshot>();
    snapshot->configs = response.configs.is_object() ? response.configs : nlohmann::json::object();
    const std::set<std::string> testing(response.abTestingFields.begin(), response.abTestingFields.end());
    // Walks the list rather than the set to keep the answer's order. A name without a
    // configuration is skipped.
    for (const auto& name : response.abTestingFields)
        if (auto it = snapshot->configs.find(name); it != snapshot->configs.end())
            snapshot->testingConfigs.emplace_back(name, *it);
    snapshot->nonTestConfigs = nlohmann::json::object();
    for (const auto& [name, value] : snapshot->configs.items())
        if (!testing.count(name)) snapshot->nonTestConfigs[name] = value;
    // With fields color and size and configs color "red", size 3 and music true, the string is
    // color:red_size:3 and nonTestConfigs holds only music.
    for (const auto& [name, value] : snapshot->testingConfigs) {
        if (!snapshot->abTestingString.empty()) snapshot->abTestingString += "_";
        snapshot->abTestingString += name + ":" + ValueText(value);
    }
    // Moved last, since the steps above still read from it.
    snapshot->response = std::move(response);
    return snapshot;
}

}  // namespace

ConfigResponse ConfigResponse::FromJson(const nlohmann::json& json, const std::string& source) {
    if (!json.is_object()) throw VSdkException(source + ": not a JSON object");
    ConfigResponse response;
    try {
        // For each of the four keys, absent and null both leave the member's default.
        if (auto it = json.find("runningAbTesting"); it != json.end() && !it->is_null())
            response.runningAbTesting = it->get<std::string>();
        if (auto it = json.find("abTestingFields"); it != json.end() && !it->is_null())
            response.abTestingFields = it->get<std::vector<std::string>>();
        if (auto it = json.find("campaignMeta"); it != json.end() && !it->is_null())
            response.campaignMeta = it->get<std::map<std::string, bool>>();
        if (auto it = json.find("configs"); it != json.end() && !it->is_null()) {
            if (!it->is_object()) throw VSdkException(source + ": \"configs\" is not an object");
            response.configs = *it;
        }
    } catch (const nlohmann::json::exception& e) {
        throw VSdkException(source + ": " + e.what());
    }
    return response;
}

nlohmann::json ConfigResponse::ToJson() const {
    nlohmann::json json;
    // Written as null when unset, which FromJson reads back as unset.
    json["runningAbTesting"] = runningAbTesting ? nlohmann::json(*runningAbTesting) : nlohmann::json(nullptr);
    json["abTestingFields"] = abTestingFields;
    json["campaignMeta"] = campaignMeta;
    json["configs"] = configs;
    return json;
}

std::shared_ptr<const VConfigRepo::Snapshot> VConfigRepo::Current() {
    // Held across the whole first load, so threads arriving together read the pool once and get
    // the same snapshot.
    std::lock_guard lock(g_mutex);
    if (g_current) return g_current;
    ConfigResponse response;
    bool stored = false;
    if (auto text = VDataPool::Instance().GetText(kPoolKey)) {
        // Text that does not parse becomes null here, which FromJson rejects, so it ends in the
        // same handler as a wrong shape.
        auto json = VDataPool::Instance().GetOrDefault<nlohmann::json>(kPoolKey, nullptr);
        try {
            response = ConfigResponse::FromJson(json, "data/Sdk/Data.txt \"" + std::string(kPoolKey) + "\"");
            stored = true;
        } catch (const std::exception& e) {
            TH_LOG_ERROR("Vantor: ", e.what(), "; the cached A/B configuration is dropped");
        }
    }
    // Reached when the key is absent or its answer was refused. The response is still the default
    // one then, because it is assigned only after FromJson succeeds.
    if (!stored) VDataPool::Instance().Save(kPoolKey, response.ToJson());
    g_current = MakeSnapshot(std::move(response));
    return g_current;
}

void VConfigRepo::Store(ConfigResponse response) {
    VDataPool::Instance().Save(kPoolKey, response.ToJson());
    auto snapshot = MakeSnapshot(std::move(response));
    std::lock_guard lock(g_mutex);
    g_current = std::move(snapshot);
}

void VConfigRepo::Reset() {
    // Clears only the memory copy; the pool entry stays and feeds the next Current.
    std::lock_guard lock(g_mutex);
    g_current.reset();
}

}  // namespace Vantor
