// The ad settings through the real remote-configuration chain: the built-in, cached and fetched
// ad configuration in their order of precedence, and the checks on fetched numbers.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "ads/AdConfigTable.h"
#include "ads/AdvertisementRemoteConfigHandler.h"
#include "core/QDEventDispatcher.h"
#include "core/RemoteConfig.h"
#include "engine/runtime/World.h"
#include "engine/scene/SceneObject.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/Resources.h"
#include "engine/storage/ScopedDataFolder.h"
#include "platform/AnalyticsService.h"
#include "platform/MainThreadDispatcher.h"
#include "platform/RemoteConfigService.h"

using H = AdvertisementRemoteConfigHandler;
using platform::RemoteConfigService;
using Fetch = RemoteConfigService::ScriptedFetch;

namespace {

constexpr const char* kRemoteConfig =
    R"({"adPriority": ["LEVELPLAY"], "adConfig": [{"adNetwork": "LEVELPLAY", "adFormat": "REWARDED", "adUnitIds": ["r1"]}]})";

class AdSettingsTest : public ::testing::Test {
protected:
    AdSettingsTest() {
        engine::Resources::SetRoot(std::filesystem::path(TIDYHOME_SOURCE_DIR) / "assets");
        Reset();
    }
    ~AdSettingsTest() override {
        Reset();
        engine::Resources::ResetRoot();
    }
    static void Reset() {
        RemoteConfigService::Instance().Reset();
        platform::AnalyticsService::Instance().Reset();
        platform::MainThreadDispatcher::Clear();
        QDEventDispatcher::Clears();
        H::ResetStatics();
        RemoteConfigService::Instance().SetMode(RemoteConfigService::Mode::Scripted);
        platform::AnalyticsService::Instance().SetMode(platform::AnalyticsService::Mode::Scripted);
    }
    // One chain of the real component, answered by `fetch` (none: the device is offline).
    void RunChain(const std::map<std::string, std::string>* fetch) {
        if (fetch) RemoteConfigService::Instance().QueueFetch(Fetch::Succeed(*fetch));
        if (!config_) {
            config_ = engine::SceneObject::Create("RemoteConfig")->AddComponent<RemoteConfig>();
        } else {
            config_->Init();
        }
        for (int i = 0; i < 200 && (i == 0 || config_->isLoading); ++i) world_.Tick(1.0 / 60.0);
        ASSERT_FALSE(config_->isLoading);
    }
    // A new app run: the statics back to their built-in values, the preferences kept.
    void Restart() {
        H::ResetStatics();
        RemoteConfigService::Instance().Reset();
        RemoteConfigService::Instance().SetMode(RemoteConfigService::Mode::Scripted);
    }
    static std::string Cached() { return engine::Prefs::Instance().GetString(H::kAdConfigKey); }
    static const AdConfig& BuiltIn() { return AdConfigTable::Instance()->adConfig; }

    engine::ScopedDataFolder folder_;
    engine::World world_;
    RemoteConfig* config_ = nullptr;
};

TEST_F(AdSettingsTest, ConfigurationComesFromRemoteThenCacheThenBuiltIn) {
    ASSERT_TRUE(AdConfigTable::Instance());
    // First start, offline: the built-in table.
    RunChain(nullptr);
    ASSERT_TRUE(H::adConfig);
    EXPECT_EQ(*H::adConfig, BuiltIn());
    EXPECT_EQ(Cached(), "");

    // A valid fetched document is used and cached.
    const std::map<std::string, std::string> valid{{"adConfig", kRemoteConfig}};
    RunChain(&valid);
    ASSERT_TRUE(H::adConfig);
    EXPECT_EQ(*H::adConfig->adPriority, std::vector<AdNetwork>{AdNetwork::LEVELPLAY});
    EXPECT_EQ(Cached(), kRemoteConfig);

    // Invalid fetched documents keep what is in force and the cache, on this run and the next.
    struct Case {
        const char* name;
        std::string text;
    } invalid[] = {
        {"not json", "{nope"},
        {"no items", R"({"adConfig": []})"},
        {"items absent", R"({"adPriority": ["ADMOB"]})"},
        {"unknown network", R"({"adConfig": [{"adNetwork": "NOPE"}]})"},
        {"too deep", std::string(300, '[') + std::string(300, ']')},
    };
    for (const Case& c : invalid) {
        SCOPED_TRACE(c.name);
        const std::map<std::string, std::string> fetch{{"adConfig", c.text}};
        RunChain(&fetch);
        ASSERT_TRUE(H::adConfig);
        EXPECT_EQ(*H::adConfig->adPriority, std::vector<AdNetwork>{AdNetwork::LEVELPLAY});
        EXPECT_EQ(Cached(), kRemoteConfig);
    }

    // The next start uses the cache before any fetch; a fetch without the key changes nothing.
    Restart();
    RunChain(nullptr);
    ASSERT_TRUE(H::adConfig);
    EXPECT_EQ(*H::adConfig->adPriority, std::vector<AdNetwork>{AdNetwork::LEVELPLAY});
    const std::map<std::string, std::string> other{{"fullAd", "false"}};
    RunChain(&other);
    EXPECT_EQ(*H::adConfig->adPriority, std::vector<AdNetwork>{AdNetwork::LEVELPLAY});
    EXPECT_EQ(Cached(), kRemoteConfig);
    EXPECT_FALSE(H::fullAd);

    // A damaged cache falls back to the built-in table.
    engine::Prefs::Instance().SetString(H::kAdConfigKey, "{\"adConfig\": 5}");
    Restart();
    RunChain(nullptr);
    ASSERT_TRUE(H::adConfig);
    EXPECT_EQ(*H::adConfig, BuiltIn());
}

TEST_F(AdSettingsTest, WinGameRulesAreReplacedOnlyByAValidDocument) {
    RunChain(nullptr);
    ASSERT_TRUE(H::winGameAdConfigs);
    const std::map<std::string, std::string> valid{{"winGameAdConfigs", R"({"configs": []})"}};
    RunChain(&valid);
    EXPECT_TRUE(H::winGameAdConfigs->configs->empty());  // an empty rule list is valid
    const std::map<std::string, std::string> invalid{{"winGameAdConfigs", R"({"configs": 3})"}};
    RunChain(&invalid);
    ASSERT_TRUE(H::winGameAdConfigs->configs);
    EXPECT_TRUE(H::winGameAdConfigs->configs->empty());
    EXPECT_EQ(engine::Prefs::Instance().GetString(H::kWinGameAdConfigsKey), R"({"configs": []})");
}

TEST_F(AdSettingsTest, FetchedNumbersAreNarrowedAndChecked) {
    struct Case {
        const char* key;
        const char* value;
        int* field;
        int expected;
    } cases[] = {
        {"adRetryMax", "4294967298", &H::retryMax, 2},  // the low 32 bits
        {"adRetryMax", "0", &H::retryMax, 1},
        {"adRetryMax", "50", &H::retryMax, 10},
        {"adRetryMax", "4", &H::retryMax, 4},
        {"adRetryDelay", "0", &H::retryDelay, 15},
        {"adRetryDelay", "-3", &H::retryDelay, 15},
        {"adRetryDelay", "5", &H::retryDelay, 5},
        {"interad_cooldown_home", "0", &H::interad_cooldown_home, 90},
        {"interad_cooldown_home", "30", &H::interad_cooldown_home, 30},
        {"interad_cooldown_gameplay", "-1", &H::interad_cooldown_gameplay, 90},
        {"interad_cooldown_gameplay", "4294967296", &H::interad_cooldown_gameplay, 90},  // low bits 0
        {"levelStartAds", "-2", &H::levelStartAds, -2},
        {"levelStartAds", "many", &H::levelStartAds, 0},  // not a number: the field keeps its value
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + "=" + c.value);
        Restart();
        const std::map<std::string, std::string> fetch{{c.key, c.value}};
        RunChain(&fetch);
        EXPECT_EQ(*c.field, c.expected);
    }
}

TEST_F(AdSettingsTest, DefaultsOfferEveryKeyOnceWithTheCurrentValues) {
    H handler;
    H::bannerAd = false;
    H::levelStartAds = 7;
    const RemoteConfigDefaults defaults = handler.GetDefaults();
    EXPECT_EQ(defaults.size(), 29u);  // 27 settings and the two documents
    for (const char* key : H::ReadKeys()) EXPECT_TRUE(defaults.contains(key)) << key;
    EXPECT_EQ(std::get<bool>(defaults.at("bannerAd")), false);
    EXPECT_EQ(std::get<int64_t>(defaults.at("levelStartAds")), 7);
    EXPECT_EQ(std::get<nlohmann::json>(defaults.at("adConfig")), BuiltIn().ToJson());
}

}  // namespace
