/*
 * Checks how the ad configuration and the win-game rules are read from JSON text, and that the
 * tables under assets can serve every format. Both parsers take the text and a source name, return
 * an empty result on refusal and describe the problem in an error string the caller passes in. The
 * inline documents pin down defaults, absent against empty arrays, error paths and rule order. The
 * last test swaps the global resource root and has to put it back before an assertion can end it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "ads/AdConfig.h"
#include "ads/AdConfigTable.h"
#include "ads/WinGameAdConfigTable.h"
#include "ads/WinGameAdConfigs.h"
#include "engine/storage/Resources.h"

namespace {

// The document mixes given and missing keys on purpose: the first item leaves out enable and
// platform, LEVELPLAY has two key records, and futureKey is an extra that must not make the parse
// fail.
TEST(AdConfigTest, DocumentReadsEveryFieldWithDefaultsForMissingKeys) {
    std::string error;
    auto config = AdConfig::Parse(R"({"adPriority": ["LEVELPLAY", "ADMOB"],
        "adNetworkConfig": [{"adNetwork": "LEVELPLAY", "key": "k1"}, {"adNetwork": "LEVELPLAY", "key": "k2"}],
        "adConfig": [{"adNetwork": "LEVELPLAY", "adFormat": "REWARDED", "adUnitIds": [" a ", ""]},
                     {"enable": false, "adNetwork": "MOCKUP", "adFormat": "NATIVEAD", "platform": "IOS"}],
        "futureKey": {"x": 1}})",
                                  "remote adConfig", error);
    ASSERT_TRUE(config) << error;
    EXPECT_EQ(*config->adPriority, (std::vector<AdNetwork>{AdNetwork::LEVELPLAY, AdNetwork::ADMOB}));
    ASSERT_EQ(config->adConfig->size(), 2u);
    const AdNetworkItem& first = (*config->adConfig)[0];
    EXPECT_TRUE(first.enable);  // absent means enabled
    EXPECT_EQ(first.adFormat, AdFormat::REWARDED);
    EXPECT_EQ(first.platform, Platform::ANDROID);
    EXPECT_EQ(first.adUnitIds, (std::vector<std::string>{" a ", ""}));  // trimming is the adapter's
    EXPECT_FALSE((*config->adConfig)[1].enable);
    ASSERT_NE(config->GetConfig(AdNetwork::LEVELPLAY), nullptr);
    EXPECT_EQ(config->GetConfig(AdNetwork::LEVELPLAY)->key, "k1");  // the first record wins
    EXPECT_EQ(config->GetConfig(AdNetwork::ADMOB), nullptr);

    // Round trip through the document form keeps everything.
    auto again = AdConfig::FromJson(config->ToJson(), "dump", error);
    ASSERT_TRUE(again) << error;
    EXPECT_EQ(*again, *config);

    // Absent arrays stay absent, which differs from empty ones.
    auto empty = AdConfig::Parse(R"({"adConfig": []})", "remote adConfig", error);
    ASSERT_TRUE(empty);
    EXPECT_FALSE(empty->adPriority);
    // With no adNetworkConfig at all the lookup still answers null, as it does for a network
    // without a record.
    EXPECT_FALSE(empty->GetConfig(AdNetwork::LEVELPLAY));
    ASSERT_TRUE(empty->adConfig);
    EXPECT_TRUE(empty->adConfig->empty());
}

TEST(AdConfigTest, BadDocumentsAreRefusedWithAnErrorNamingTheSourceAndTheField) {
    // Balanced brackets make this well-formed JSON, so the nesting or the array root has to cause
    // the refusal; the case accepts either and asks just for the source name.
    const std::string deep = std::string(200, '[') + std::string(200, ']');
    struct Case {
        std::string text;
        std::string mentions;
    } cases[] = {
        {"not json", "cached adConfig"},
        {"[1, 2]", "must be an object"},
        {deep, "cached adConfig"},
        {R"({"adPriority": ["ADMOB", "NOPE"]})", "adPriority[1]"},
        {R"({"adPriority": "ADMOB"})", "\"adPriority\" must be an array"},
        {R"({"adConfig": [{"adFormat": "BANNERS"}]})", "adConfig[0]"},
        {R"({"adConfig": [{"adNetwork": 0}]})", "must name a network"},
        {R"({"adConfig": [{"adUnitIds": ["a", 3]}]})", "adUnitIds[1]"},
        {R"({"adConfig": [{"enable": "yes"}]})", "\"enable\" must be true or false"},
        {R"({"adNetworkConfig": [{"adNetwork": "LEVELPLAY", "key": 7}]})", "adNetworkConfig[0]"},
        {std::string(AdConfig::kMaxBytes + 1, ' '), "cached adConfig"},
    };
    // Each case starts with an empty error, so a message left by the one before cannot satisfy the
    // searches. The last text is a single byte over kMaxBytes.
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(AdConfig::Parse(c.text, "cached adConfig", error)) << c.mentions;
        EXPECT_NE(error.find("cached adConfig"), std::string::npos) << error;
        EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
        EXPECT_LT(error.size(), 400u);  // an error never quotes a whole outside value
    }
}

TEST(AdConfigTest, WinGameRulesPickTheFirstRuleThatHolds) {
    std::string error;
    // Order decides, because the first rule that holds wins. For level 6 at 30.5 the first rule
    // needs level 10, the second ends at 5, and the third holds with its threshold met exactly,
    // giving 7; at 30.4 the search goes on to the fourth.
    auto rules = WinGameAdConfigs::Parse(R"({"configs": [
        {"condition": {"type": 0, "levelStart": 10}, "winGameAdCount": 5},
        {"condition": {"type": 0, "levelStart": 1, "levelEnd": 5}, "winGameAdCount": 6},
        {"condition": {"type": 1, "timePlayed": 30.5}, "winGameAdCount": 7},
        {"winGameAdCount": 8}]})",
                                         "remote winGameAdConfigs", error);
    ASSERT_TRUE(rules) << error;
    struct Case {
        int level;
        double timePlay;
        int count;
    } cases[] = {
        {5, 0, 6},      // the first rule needs level 10; the second ends at 5 inclusive
        {12, 0, 5},     // the first rule has no upper end
        {6, 30.5, 7},   // time rule at its threshold
        {6, 30.4, 8},   // a rule without condition gets a default one: level 0 onwards
        {-1, 0, 2},     // nothing holds: the default rule, count 2
    };
    for (const Case& c : cases)
        EXPECT_EQ(rules->GetCurrent(c.level, c.timePlay).winGameAdCount, c.count) << c.level << " " << c.timePlay;

    // The one rule starts at level 10, so it cannot hold at level 5 and the built-in default has
    // to answer. That default carries a filled-in condition, which is why it can be dereferenced
    // below.
    auto onlyFirst = WinGameAdConfigs::Parse(R"({"configs": [{"condition": {"levelStart": 10}}]})", "r", error);
    ASSERT_TRUE(onlyFirst);
    const WinGameAdConfig fallback = onlyFirst->GetCurrent(5, 0);
    EXPECT_EQ(fallback.winGameAdCount, 2);
    EXPECT_EQ(fallback.winGameAdPeriod, 40);
    EXPECT_EQ(fallback.condition->levelEnd, -1);
    EXPECT_EQ(WinGameAdConfigs{}.GetCurrent(1, 0).winGameAdType, 1);

    // A condition of type 2 refuses the whole document; the error path joins the source name, the
    // array index and the field.
    EXPECT_FALSE(WinGameAdConfigs::Parse(R"({"configs": [{"condition": {"type": 2}}]})", "remote rules", error));
    EXPECT_NE(error.find("remote rules.configs[0].condition"), std::string::npos) << error;
}

TEST(AdConfigTest, ShippedTablesServeEveryFormatFromPrioritisedNetworks) {
    engine::Resources::SetRoot(std::filesystem::path(TIDYHOME_SOURCE_DIR) / "assets");
    auto table = AdConfigTable::Load();
    auto rules = WinGameAdConfigTable::Instance();
    // Reset before the assertions, since a failed ASSERT returns at once and would leave the
    // changed root to later tests.
    engine::Resources::ResetRoot();
    ASSERT_TRUE(table);
    ASSERT_TRUE(rules);
    ASSERT_TRUE(rules->config.configs);
    EXPECT_FALSE(rules->config.configs->empty());

    const auto byFormat = table->GetDictionary();
    // A network missing from the priority list is not enabled by the facade, so each shipped item
    // is checked against this set.
    const std::set<AdNetwork> priority(table->adConfig.adPriority->begin(), table->adConfig.adPriority->end());
    for (AdFormat format : {AdFormat::OPENAD, AdFormat::BANNER, AdFormat::INTERSTITIAL, AdFormat::REWARDED,
                            AdFormat::NATIVEAD, AdFormat::REWARDED_INTERSTITIAL, AdFormat::MREC}) {
        ASSERT_TRUE(byFormat.contains(format)) << ToString(format);
        for (const AdNetworkItem& item : byFormat.at(format)) {
            EXPECT_TRUE(priority.contains(item.adNetwork)) << ToString(format);
            EXPECT_FALSE(item.adUnitIds.empty()) << ToString(format);
        }
    }
    ASSERT_NE(table->adConfig.GetConfig(AdNetwork::LEVELPLAY), nullptr);
    EXPECT_FALSE(table->adConfig.GetConfig(AdNetwork::LEVELPLAY)->key.empty());
}

}  // namespace
