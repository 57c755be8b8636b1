// The update prompt over the shipped template and text table: which form shows for the A/B versions,
// its texts, what its buttons do, and the whole start-up of the game pulling the A/B configuration
// from a loopback gateway.
#include <gtest/gtest.h>

#include <atomic>
#include <fstream>

#include "app/App.h"
#include "app/GameSetup.h"
#include "engine/device/Device.h"
#include "engine/storage/AtomicWrite.h"
#include "engine/storage/DataFolder.h"
#include "services/CorePopupForceUpdate.h"
#include "services/VantorPopupForceUpdate.h"
#include "services/vantor/VConfigRepo.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/VantorTestSupport.h"

namespace {

using namespace Vantor;

class ForceUpdatePopupTest : public VantorTest {
protected:
    void SetUp() override {
        VantorTest::SetUp();
        CorePopupForceUpdate::Reset();
        engine::Device::Reset();
        engine::Device::SetHeadless(true);
    }
    void TearDown() override {
        CorePopupForceUpdate::Reset();
        engine::Device::Reset();
        VantorTest::TearDown();
    }
    // The check as the init's end starts it, with these A/B values cached.
    VantorPopupForceUpdate* RunCheck(const nlohmann::json& configs) {
        ConfigResponse response;
        response.configs = configs;
        VConfigRepo::Store(response);
        StartHost();
        CorePopupForceUpdate::Init();
        VantorMain::OnInitComplete.Raise();
        Frame(3);
        return CorePopupForceUpdate::Shown();
    }
};

TEST_F(ForceUpdatePopupTest, FormFollowsTheMinimumAndTargetVersions) {
    const std::string app = VDeviceInfoRepo::AppVersion();  // 0.1.0
    struct Case {
        const char* name;
        nlohmann::json configs;
        bool shown;
        bool okOnly;
    };
    const Case cases[] = {
        {"below the minimum", {{"v_core_popupUpdate_minVersion_android", "9.0"}}, true, true},
        {"below the target", {{"v_core_popupUpdate_targetVersion_android", "0.2"}}, true, false},
        {"up to date", {{"v_core_popupUpdate_minVersion_android", app}, {"v_core_popupUpdate_targetVersion_android", app}}, false, false},
        {"nothing configured", nlohmann::json::object(), false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (VGameObj* host = VGameObj::Instance()) engine::SceneObject::Destroy(host->gameObject());
        world().FlushDestroys();
        CorePopupForceUpdate::Reset();
        ResetSdk();
        VantorPopupForceUpdate* popup = RunCheck(c.configs);
        ASSERT_EQ(popup != nullptr, c.shown);
        if (!popup) continue;
        EXPECT_EQ(popup->groupOk->activeSelf(), c.okOnly);
        EXPECT_EQ(popup->groupOkCancel->activeSelf(), !c.okOnly);
        EXPECT_EQ(popup->gameObject()->scene(), world().keptScene());
        EXPECT_EQ(popup->textTitle->text, VantorPopupForceUpdateLanguage::Load().Find("English")->Title);
        engine::SceneObject::Destroy(popup->gameObject());
    }
}

TEST_F(ForceUpdatePopupTest, UpdateOpensTheStoreAndCancelHides) {
    VantorPopupForceUpdate* popup = RunCheck({{"v_core_popupUpdate_targetVersion_android", "9.0"}});
    ASSERT_TRUE(popup);
    popup->btnUpdate->onClick.Invoke();
    EXPECT_EQ(engine::Device::OpenedUrls(), std::vector<std::string>{"market://details?id=" + engine::Device::AppId()});
    popup->btnCancel->onClick.Invoke();
    EXPECT_FALSE(popup->gameObject()->activeSelf());
}

TEST_F(ForceUpdatePopupTest, ShippedTextTableHasARowPerLanguageWithEveryText) {
    const VantorPopupForceUpdateLanguage table = VantorPopupForceUpdateLanguage::Load();
    ASSERT_NE(table.Find("English"), nullptr);
    for (const LocalizeInfo& row : table.localizeInfos) {
        EXPECT_FALSE(row.Title.empty() || row.Update.empty() || row.Cancel.empty()) << row.Language;
        EXPECT_EQ(table.Find(row.Language), &row) << "two rows for " << row.Language;
    }
}

// The game's own start-up: the SDK starts from its load hooks, pulls from the gateway the settings
// name, shows the prompt over the start-up and game scenes, and writes its pool at quit.
TEST_F(ForceUpdatePopupTest, GameStartUpPullsTheConfigurationAndShowsThePrompt) {
    LoopbackHttpServer gateway;
    std::atomic<int> pulls{0};
    gateway.server().Post(VantorConfig::kRequestPath, [&](const httplib::Request&, httplib::Response& res) {
        ++pulls;
        res.set_content(R"({"runningAbTesting":"t9","configs":{"v_core_popupUpdate_minVersion_android":"9.0"}})",
                        "application/json");
    });
    gateway.Start();
    const std::filesystem::path settings = engine::DataFolder::Path() / "settings.json";
    std::ofstream(settings) << R"({"vantor": {"abTestingHost": ")" << gateway.Url() << R"("}})";

    DropWorld();
    app::AppOptions options;
    options.headless = true;
    options.dataDir = engine::DataFolder::Path();
    options.settings = settings;
    options.seconds = 6;  // past the loading bar and the game scene's load
    {
        app::App game(options);
        std::string error;
        ASSERT_TRUE(app::InstallGame(game, error)) << error;
        EXPECT_EQ(game.Run(), 0);
        EXPECT_TRUE(VantorMain::InitComplete());
        EXPECT_EQ(pulls, 1);
        VantorPopupForceUpdate* popup = CorePopupForceUpdate::Shown();
        ASSERT_TRUE(popup);
        EXPECT_TRUE(popup->groupOk->activeSelf());
        EXPECT_TRUE(game.world().FindScene("GameScene"));
    }
    const auto file = nlohmann::json::parse(engine::ReadFile(*VDataPool::Instance().file().Path()).value_or("{}"));
    EXPECT_NE(file.value(VConfigRepo::kPoolKey, "").find("t9"), std::string::npos);
    EXPECT_EQ(file.value("Session_Count", ""), "1");  // the quit's session record counted this run
    // No collector is set: the run's records stay saved for a later run.
    const std::string queue = file.value("Request_Queue", "");
    EXPECT_NE(queue.find("v_sdk_session_data"), std::string::npos) << queue.substr(0, 200);
    EXPECT_NE(queue.find("v_sdk_retention_data"), std::string::npos) << queue.substr(0, 200);
    gateway.Stop();
}

}  // namespace
