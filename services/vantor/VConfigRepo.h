#pragma once
// The last A/B answer, kept in the SDK pool under "VANTOR_CONFIG_VER_2_" so it is in force until a
// new one arrives, with its views computed once per answer. Any thread may read.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace Vantor {

struct ConfigResponse {
    std::optional<std::string> runningAbTesting;
    std::vector<std::string> abTestingFields;  // configuration names under test
    std::map<std::string, bool> campaignMeta;
    nlohmann::json configs = nlohmann::json::object();  // name -> value

    // Reads an answer; VSdkException naming `source` when it is not one.
    static ConfigResponse FromJson(const nlohmann::json& json, const std::string& source);
    nlohmann::json ToJson() const;
};

class VConfigRepo {
public:
    static constexpr const char* kPoolKey = "VANTOR_CONFIG_VER_2_";

    // One answer and its views.
    struct Snapshot {
        ConfigResponse response;
        nlohmann::json configs;                                         // Configs
        std::vector<std::pair<std::string, nlohmann::json>> testingConfigs;  // in abTestingFields order
        nlohmann::json nonTestConfigs;
        std::string abTestingString;  // name:value pairs joined by "_"
    };

    // The answer in force: read from the pool at first use (an empty one is stored when there is none).
    static std::shared_ptr<const Snapshot> Current();
    // Puts an answer in force and into the pool.
    static void Store(ConfigResponse response);

    static nlohmann::json Configs() { return Current()->configs; }
    static std::vector<std::pair<std::string, nlohmann::json>> TestingConfigs() { return Current()->testingConfigs; }
    static nlohmann::json NonTestConfigs() { return Current()->nonTestConfigs; }
    static std::map<std::string, bool> CampaignMeta() { return Current()->response.campaignMeta; }
    static std::optional<std::string> RunningAbTesting() { return Current()->response.runningAbTesting; }

    // Tests: read from the pool again at next use.
    static void Reset();
};

}  // namespace Vantor
