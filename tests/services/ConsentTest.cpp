// The consent manager's outcomes through the consent stand-in: each raises UMPAgree once and calls
// exactly one callback; a request under way ignores a second Init; a silent SDK times out into a
// consent error; the demo form answers through a tap in the frame loop.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "core/QDEventDispatcher.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "engine/storage/Prefs.h"
#include "platform/AnalyticsService.h"
#include "platform/ConsentSdk.h"
#include "platform/DemoConsentView.h"
#include "services/UMPManager.h"
#include "tests/support/VantorTestSupport.h"

namespace {

using platform::AnalyticsService;
using platform::ConsentSdk;

class ConsentTest : public VantorTest {
protected:
    void SetUp() override {
        VantorTest::SetUp();
        StartHost();
        QDEventDispatcher::Clears();
        AnalyticsService::Instance().Reset();
        AnalyticsService::Instance().SetMode(AnalyticsService::Mode::Scripted);
        platform::AttributionSdk::Instance().SetMode(platform::AttributionSdk::Mode::Scripted);
        sdk().Reset();
        sdk().SetMode(ConsentSdk::Mode::Scripted);
        agreeListener_ = QDEventDispatcher::Register(QDEventId::UMPAgree, [this](const std::any&) {
            order_ += "agree;";
            ++agrees_;
        });
    }
    void TearDown() override {
        QDEventDispatcher::Clears();
        sdk().Reset();
        AnalyticsService::Instance().Reset();
        VantorTest::TearDown();
    }
    static ConsentSdk& sdk() { return ConsentSdk::Instance(); }
    void Init() {
        UMPManager::Instance()->Init([this](bool ok) { order_ += ok ? "consent(true);" : "consent(false);"; },
                                     [this] { order_ += "denied;"; });
    }
    // Frames of game time.
    void Seconds(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5); ++i) Frame();
    }
    std::string Events() const {
        std::string out;
        for (const auto& s : AnalyticsService::Instance().SentItems()) out += s.name + ";";
        return out;
    }
    std::string order_;
    int agrees_ = 0;
    QDEventDispatcher::Callback agreeListener_;
};

TEST_F(ConsentTest, EveryOutcomeRaisesAgreeOnceAndCallsOneCallback) {
    struct Case {
        const char* name;
        std::function<void(ConsentSdk&)> script;
        const char* order;   // what ran, in order, once the request ended
        const char* events;  // analytics events sent
        int updates;
    };
    const Case cases[] = {
        {"already allowed", [](ConsentSdk& s) { s.ScriptCanRequestAds(true); }, "agree;consent(true);", "", 0},
        {"granted on the form", [](ConsentSdk& s) { s.ScriptForm(true); }, "agree;consent(true);",
         "UMP_consent_accepted;", 1},
        {"denied on the form", [](ConsentSdk& s) { s.ScriptForm(false); }, "agree;denied;", "UMP_consent_denied;", 1},
        {"info error", [](ConsentSdk& s) { s.ScriptUpdateError(2, "network"); }, "agree;consent(false);",
         "UMP_consent_error;", 1},
        {"form error", [](ConsentSdk& s) { s.ScriptFormError(3, "no form"); }, "agree;consent(false);",
         "UMP_consent_show_error;", 1},
        {"silent info update", [](ConsentSdk& s) { s.ScriptUpdateSilence(); }, "agree;consent(false);",
         "UMP_consent_error;", 1},
        {"silent form", [](ConsentSdk& s) { s.ScriptFormSilence(); }, "agree;consent(false);", "UMP_consent_error;", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sdk().Reset();
        sdk().SetMode(ConsentSdk::Mode::Scripted);
        AnalyticsService::Instance().ClearSent();
        order_.clear();
        agrees_ = 0;
        c.script(sdk());
        Init();
        if (UMPManager::Instance()->isLoading) Init();  // under way: changes nothing
        Seconds(UMPManager::kTimeoutSeconds - 0.5);
        const bool silent = std::string(c.name).rfind("silent", 0) == 0;
        EXPECT_EQ(order_.empty(), silent) << order_;
        Seconds(1);
        EXPECT_EQ(order_, c.order);
        EXPECT_EQ(agrees_, 1);
        EXPECT_EQ(Events(), c.events);
        EXPECT_EQ(sdk().updateCount(), c.updates);
        EXPECT_FALSE(UMPManager::Instance()->isLoading);
        if (c.updates) {
            EXPECT_TRUE(sdk().lastParameters().debugGeographyEea);
            EXPECT_FALSE(sdk().lastParameters().tagForUnderAgeOfConsent);
        }
        // Nothing more follows later.
        Seconds(UMPManager::kTimeoutSeconds + 1);
        EXPECT_EQ(agrees_, 1);
    }
}

TEST_F(ConsentTest, ASecondInitWhileARequestRunsKeepsTheFirstCallbacks) {
    sdk().ScriptForm(false);
    Init();
    std::string second;
    UMPManager::Instance()->Init([&](bool) { second += "consent;"; }, [&] { second += "denied;"; });
    EXPECT_EQ(UMPManager::Instance()->requestCount(), 1);
    Frame(3);
    EXPECT_EQ(order_, "agree;denied;");
    EXPECT_EQ(second, "");
    // Once ended, a new request runs (the ad facade asks again on every verified connection).
    UMPManager::Instance()->Init([&](bool ok) { second += ok ? "consent;" : "error;"; });
    EXPECT_EQ(UMPManager::Instance()->requestCount(), 2);
    Frame(3);
    EXPECT_EQ(second, "consent;");  // a new form defaults to a grant
}

TEST_F(ConsentTest, TheDemoFormAnswersByATapAndKeepsTheChoice) {
    engine::UiSystem::Install(world());
    sdk().Reset();  // demo
    sdk().SetDefaultDemoAnswer(ConsentSdk::DemoAnswer::Ask);
    Init();
    Frame(3);
    platform::DemoConsentView* form = platform::DemoConsentView::Current();
    ASSERT_TRUE(form);
    // A player reading the form is not a silent SDK.
    Seconds(UMPManager::kTimeoutSeconds * 2);
    EXPECT_EQ(order_, "");
    engine::SceneObject* refuse = form->gameObject()->Find("Card/DoNotConsent");
    ASSERT_TRUE(refuse);
    const engine::Vec2 at = refuse->GetComponent<engine::RectTransform>()->ScreenPosition();
    world().input().InjectPointerDown(at);
    Frame();
    world().input().InjectPointerUp(at);
    Frame(3);
    EXPECT_EQ(order_, "agree;denied;");
    EXPECT_FALSE(platform::DemoConsentView::Current());
    EXPECT_EQ(engine::Prefs::Instance().GetInt(ConsentSdk::kChoicePref), 2);
    EXPECT_EQ(engine::Prefs::Instance().GetString(ConsentSdk::kAddtlConsentPref).find("2878"), std::string::npos);

    // The stored refusal still needs the form next time; a grant is remembered and answers at once.
    sdk().Answer(true);
    order_.clear();
    Init();
    EXPECT_EQ(order_, "agree;consent(true);");
}

}  // namespace
