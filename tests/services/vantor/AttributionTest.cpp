/*
 * Checks how the advertising id and the attribution data travel from scripted platform clients
 * into new records, the player properties, the data pool and the log. A test scripts what the
 * platform will answer, runs the SDK init frame by frame, then builds a VAdLog or reads the
 * current values. A restart of the game is played by NextRun followed by a Reset, so whatever is
 * still known afterwards was stored.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/log/Log.h"
#include "engine/storage/DataFolder.h"
#include "tests/support/AnalyticsTestSupport.h"
#include "tests/support/VantorTestSupport.h"

namespace {

using namespace Vantor;
using platform::AdvertisingIdClient;
using platform::AttributionSdk;

class AttributionTest : public VantorTest {
protected:
    // Scripted mode is set on both clients before a test runs the init, so the init meets the
    // scripted answers. The demo test switches the attribution SDK over itself.
    void SetUp() override {
        VantorTest::SetUp();
        StartHost();
        AdvertisingIdClient::Instance().SetMode(AdvertisingIdClient::Mode::Scripted);
        AttributionSdk::Instance().SetMode(AttributionSdk::Mode::Scripted);
    }
    // The SDK's init steps run to their end, as at a start of the game.
    void RunInit() {
        VantorMain::Init();
        // Gives the init at most 60 frames. The ASSERT leaves this helper alone, not the calling
        // test, which goes on after a failure.
        for (int i = 0; i < 60 && !VantorMain::InitComplete(); ++i) Frame();
        ASSERT_TRUE(VantorMain::InitComplete());
    }
};

// Three runs: no id known, an id delivered, the service gone again. The third must still show the
// id of the second.
TEST_F(AttributionTest, TheAdvertisingIdIsKeptFromTheLastRunThatKnewIt) {
    AdvertisingIdClient::Instance().ScriptUnavailable();
    RunInit();
    // A record takes its advertising id when it is built, so a new one is made after each init.
    EXPECT_EQ(VAdLog(AdType::Banner, "x", 0).advertisingId, "");  // first run, no service

    NextRun();
    VantorMain::Reset();
    AdvertisingIdClient::Instance().ScriptId("38400000-8cf0-11bd-b23e-10b96e40000d");
    RunInit();
    EXPECT_EQ(VAdLog(AdType::Banner, "x", 0).advertisingId, "38400000-8cf0-11bd-b23e-10b96e40000d");
    EXPECT_EQ(VPlayerInfoRepo::SelfDefine::Properties()["advertisingId"], "38400000-8cf0-11bd-b23e-10b96e40000d");

    NextRun();
    VantorMain::Reset();
    AdvertisingIdClient::Instance().ScriptUnavailable();  // the service went away: the stored id stays
    RunInit();
    EXPECT_EQ(VAdLog(AdType::Banner, "x", 0).advertisingId, "38400000-8cf0-11bd-b23e-10b96e40000d");
}

TEST_F(AttributionTest, ConversionDataUpdatesOnlyTheValuesItHolds) {
    // The starting values for the cases below. Text such as "TRUE" counts as true whatever its
    // case, as the first case shows by leaving the key out and still expecting retargeting.
    VantorAppsFlyerAndAdjust::onConversionDataSuccess(
        R"({"af_status":"Organic","campaign_id":"c-1","media_source":"first","is_retargeting":"TRUE"})");
    struct Case {
        const char* data;
        const char* mediaSource;
        const char* campaign;
        bool firstLaunch, retargeting;
    };
    // The cases build on each other, so their order matters. The campaign "c-1" comes from the
    // data above and holds until the third case sets it to null, while "demo" from the first case
    // holds to the end.
    const Case cases[] = {
        {R"({"media_source":"demo","is_first_launch":true})", "demo", "c-1", true, true},
        {R"({"is_retargeting":"perhaps"})", "demo", "c-1", true, false},  // not a boolean text: false
        {R"({"campaign_id":null})", "demo", "", true, false},             // null: the empty text
        {R"(["not", "an", "object"])", "demo", "", true, false},           // changes nothing
        {R"({"media_source":)", "demo", "", true, false},                   // not JSON: changes nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.data);
        VantorAppsFlyerAndAdjust::onConversionDataSuccess(c.data);
        const auto values = VantorAppsFlyerAndAdjust::Current();
        EXPECT_EQ(values.mediaSource.value_or("<none>"), c.mediaSource);
        EXPECT_EQ(values.campaignId.value_or("<none>"), c.campaign);
        EXPECT_EQ(values.afStatus.value_or("<none>"), "Organic");
        EXPECT_EQ(values.isFirstLaunch, c.firstLaunch);
        EXPECT_EQ(values.isRetargeting, c.retargeting);
        EXPECT_EQ(VPlayerInfoRepo::SelfDefine::Properties()["appsflyerMediaSource"], c.mediaSource);
        EXPECT_FALSE(VPlayerInfoRepo::SelfDefine::Properties().contains("appsflyerIsFirstLaunch"));
    }
    // The last data that read as an object is kept in the pool: its values hold from the start of the
    // next run (the two that did not read as one did not replace it).
    NextRun();
    VantorAppsFlyerAndAdjust::Reset();
    RunInit();
    // Only the last object was stored, not the merged values. That was the one with the null
    // campaign, so the campaign is present and the media source, which came with an earlier
    // delivery, is absent.
    EXPECT_EQ(VantorAppsFlyerAndAdjust::Current().campaignId.value_or("<none>"), "");
    EXPECT_EQ(VantorAppsFlyerAndAdjust::Current().mediaSource.value_or("<none>"), "<none>");
}

TEST_F(AttributionTest, TheSdkStartsAfterConsentAndItsConversionReachesTheRecords) {
    engine::log::ScopedCapture log;
    // Saved before the init, which hands this id to the attribution SDK as the customer user id.
    VDataPool::Instance().Save<std::string>(VDeviceInfoRepo::kDeviceIdKey, "device-1234");
    AttributionSdk& sdk = AttributionSdk::Instance();
    std::string error;
    ASSERT_TRUE(sdk.ApplySettings(nlohmann::json{{"devKey", "dev-key-from-settings"}, {"appId", "id123"}}, error));
    // The advertising id is put into the conversion data so that the check on the log further down
    // has something to find if it leaks.
    sdk.ScriptConversionData(R"({"af_status":"Organic","advertising_id":"38400000-8cf0-11bd-b23e-10b96e40000d"})");

    VantorAppsFlyerAndAdjust::StartSDK();  // consent came first: it waits for the init
    EXPECT_FALSE(sdk.started());
    RunInit();
    ASSERT_TRUE(sdk.started());
    const auto& calls = sdk.Calls();
    // The order counts: the user id is set before initSDK, and startSDK follows both. Further
    // calls may come after these three.
    ASSERT_GE(calls.size(), 3u);
    EXPECT_EQ(calls[0].name, "setCustomerUserId");
    EXPECT_EQ(calls[0].args, std::vector<std::string>{"device-1234"});
    EXPECT_EQ(calls[1].name, "initSDK");
    // The recorded call shows "(set)" in place of the key.
    EXPECT_EQ(calls[1].args, (std::vector<std::string>{"(set)", "id123"}));
    EXPECT_EQ(calls[2].name, "startSDK");
    Frame(2);  // the conversion callback comes on a later frame

    const VAdLog record(AdType::Banner, "x", 0);
    // An ASSERT, because the next line dereferences the optional.
    ASSERT_TRUE(record.attribution.appsflyerId);
    EXPECT_EQ(*record.attribution.appsflyerId, sdk.getAppsFlyerId());
    EXPECT_EQ(record.attribution.afStatus.value_or(""), "Organic");
    // The log names neither the whole attribution id nor the advertising id.
    EXPECT_TRUE(log.Contains("------ appsflyerID : "));
    EXPECT_FALSE(log.Contains(sdk.getAppsFlyerId()));
    EXPECT_TRUE(log.Contains("------conversionData : "));
    EXPECT_FALSE(log.Contains("38400000-8cf0-11bd-b23e-10b96e40000d"));
    EXPECT_FALSE(log.Contains("dev-key-from-settings"));
}

TEST_F(AttributionTest, AThrowingAttributionSdkLeavesTheInitGoing) {
    AttributionSdk::Instance().ScriptThrow("sdk broken");
    engine::log::ScopedCapture log;
    // RunInit itself asserts that the init completes, so an exception that stopped the steps would
    // fail here. The SDK can still be started afterwards.
    RunInit();
    EXPECT_TRUE(log.Contains("attribution init failed: sdk broken"));
    VantorAppsFlyerAndAdjust::StartSDK();
    EXPECT_TRUE(AttributionSdk::Instance().started());
}

TEST_F(AttributionTest, DemoModeDeliversAnOrganicConversionAndWritesItsEvents) {
    AttributionSdk& sdk = AttributionSdk::Instance();
    sdk.SetMode(AttributionSdk::Mode::Demo);
    std::string error;
    // With a delay of 0 the demo conversion arrives within the two frames below.
    ASSERT_TRUE(sdk.ApplySettings(nlohmann::json{{"conversionDelaySeconds", 0}}, error));
    RunInit();
    VantorAppsFlyerAndAdjust::StartSDK();
    Frame(2);
    EXPECT_EQ(VantorAppsFlyerAndAdjust::Current().afStatus.value_or(""), "Organic");
    EXPECT_TRUE(VantorAppsFlyerAndAdjust::Current().isFirstLaunch);
    sdk.sendEvent("af_level_achieved", {{"level", "3"}});
    const auto file = engine::DataFolder::Resolve("attribution.log");
    ASSERT_TRUE(file);
    std::ifstream in(*file);
    std::string line, last;
    int lines = 0;
    // Each line has to be a JSON document of its own. There are two in the file, and the event
    // sent above is the last.
    while (std::getline(in, line)) {
        ++lines;
        last = line;
        EXPECT_TRUE(nlohmann::json::accept(line)) << line;
    }
    EXPECT_EQ(lines, 2);
    EXPECT_EQ(nlohmann::json::parse(last)["event"], "af_level_achieved");
}

}  // namespace
