// The trackers through the analytics and attribution stand-ins: the gate, the level events and their
// parameter order, the per-loss records, the revenue reports, and a service that throws.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/DateTimeUtility.h"
#include "core/LevelType.h"
#include "core/PlayerData.h"
#include "platform/AnalyticsService.h"
#include "services/MMPTracker.h"
#include "services/QDTracker.h"
#include "services/Tracker.h"
#include "services/TrackerController.h"
#include "tests/support/VantorTestSupport.h"

namespace {

using platform::AnalyticsService;
using platform::AttributionSdk;

// The analytics and attribution services are process-wide singletons, so each test puts them into
// scripted mode and starts from an empty list of sent items. The player data is swapped for a
// fresh object and restored at the end.
class TrackerTest : public VantorTest {
protected:
    void SetUp() override {
        VantorTest::SetUp();
        StartHost();
        AnalyticsService::Instance().Reset();
        AnalyticsService::Instance().SetMode(AnalyticsService::Mode::Scripted);
        AttributionSdk::Instance().SetMode(AttributionSdk::Mode::Scripted);
        Tracker::ClearCalls();
        saved_ = PlayerData::current;
        PlayerData::current = std::make_shared<PlayerData>();
        // The room and level_index parameters come from these two values. The level parameter is
        // read from PlayerData::level instead, which stays 0 unless a test sets it.
        PlayerData::current->gameData.currentRoom = LevelType::BathRoom;
        PlayerData::current->gameData.currentLevel = 3;
    }
    void TearDown() override {
        PlayerData::current = saved_;
        AnalyticsService::Instance().Reset();
        VantorTest::TearDown();
    }
    // The controller made and its dependency check answered.
    void OpenGate() {
        // The first Instance() call makes the controller and begins the dependency check, whose
        // answer arrives only with later frames; hence the three frames before the gate is looked
        // at.
        TrackerController::Instance();
        Frame(3);
        ASSERT_TRUE(TrackerController::Instance()->analyticsIsReady);
    }
    static AnalyticsService& analytics() { return AnalyticsService::Instance(); }
    // Renders each parameter as name=value in the order it was sent, so a single comparison covers
    // names, values and order. Numbers go through std::to_string: the integer 3 becomes "3", but
    // the double 0.25 would become "0.250000".
    static std::vector<std::string> Params(const AnalyticsService::Sent& sent) {
        std::vector<std::string> out;
        for (const auto& p : sent.parameters)
            out.push_back(p.name + "=" + std::visit([](const auto& v) {
                              // The branch is chosen at compile time because std::to_string has no
                              // overload for a string.
                              if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::string>) return v;
                              else return std::to_string(v);
                          }, p.value));
        return out;
    }
    static size_t AttributionCount(const std::string& name) {
        size_t n = 0;
        // Adds 1 for each sendEvent call whose first argument is the name. The check for empty
        // arguments has to come before args[0] is read.
        for (const auto& call : AttributionSdk::Instance().Calls())
            n += call.name == "sendEvent" && !call.args.empty() && call.args[0] == name;
        return n;
    }
    std::shared_ptr<PlayerData> saved_;
};

TEST_F(TrackerTest, EventsBeforeTheGateOpensOrWithDebugOnAreDroppedAndLaterOnesSent) {
    Tracker::TrackLevelStart();  // makes the controller; its check has not answered yet
    Tracker::LogEvent("rate_45stars");
    Tracker::SetUserProperties("level", "2");
    // Covers all three calls above: the gate holds back user properties as well as events.
    EXPECT_TRUE(analytics().SentItems().empty());
    EXPECT_EQ(AttributionCount("af_level_start"), 1u);  // attribution does not wait

    Frame(3);
    ASSERT_TRUE(TrackerController::Instance()->analyticsIsReady);
    EXPECT_TRUE(analytics().reportsUncaughtExceptionsAsFatal());
    EXPECT_EQ(analytics().UserId(), Vantor::VDeviceInfoRepo::DeviceId());
    EXPECT_TRUE(analytics().SentItems().empty());  // nothing was queued

    // Debug closes the gate by itself, although the dependency check has passed and
    // analyticsIsReady is already true.
    TrackerController::Instance()->debug = true;
    Tracker::LogEvent("rate_45stars");
    Tracker::TrackLevelStart();
    EXPECT_TRUE(analytics().SentItems().empty());

    TrackerController::Instance()->debug = false;
    Tracker::LogEvent("rate_45stars");
    Tracker::TrackLevelStart();
    // Exactly one, although the event was logged three times: the ones from before the gate opened
    // and from debug mode do not turn up later.
    EXPECT_EQ(analytics().SentCount("event", "rate_45stars"), 1u);
    const auto* start = analytics().LastSent("event", "level_start");
    ASSERT_TRUE(start);
    EXPECT_EQ(Params(*start), (std::vector<std::string>{"room=BathRoom", "level_index=3", "level=0"}));
}

TEST_F(TrackerTest, AFailedDependencyCheckKeepsTheGateShutButStraightCallsStillGo) {
    // Scripted before the controller exists, because making it starts the check that reads this
    // result.
    analytics().ScriptDependencies(platform::DependencyStatus::UnavailableMissing);
    TrackerController::Instance();
    Frame(3);
    EXPECT_FALSE(TrackerController::Instance()->analyticsIsReady);
    Tracker::LogEvent("rate_13stars");
    EXPECT_EQ(analytics().SentCount("event", "rate_13stars"), 0u);
    // QDTracker does not look at the controller's gate, so both calls arrive with the gate shut,
    // whereas the Tracker call above was dropped.
    QDTracker::LogEvent("UMP_consent_error");
    QDTracker::CrashReportLog("Low End Device");
    EXPECT_EQ(analytics().SentCount("event", "UMP_consent_error"), 1u);
    EXPECT_EQ(analytics().SentCount("breadcrumb", "Low End Device"), 1u);
}

TEST_F(TrackerTest, AWinSendsCheckpointCompleteAttributionRecordAndUserProperty) {
    OpenGate();
    struct Case {
        int level;
        // The level as the event names carry it, padded to two digits: 7 becomes "07", and 12
        // stays as it is.
        const char* nn;
    };
    // 75 s in the past is 1 min 15 s of play, so the seconds part expected below is 15.
    const DateTime start = DateTime(DateTimeUtility::GetNow().Ticks() - 75 * DateTime::TicksPerSecond);
    for (const Case c : {Case{0, "00"}, Case{7, "07"}, Case{12, "12"}}) {
        SCOPED_TRACE(c.level);
        PlayerData::current->level = c.level;
        // Cleared in every round so that positions 0 to 2 belong to this win. The attribution
        // calls are not cleared, which is why af_level_achieved adds up to 3 after the loop.
        analytics().ClearSent();
        const size_t queued = Vantor::LogSendService::Instance().QueuedCount();
        Tracker::TrackLevelWin(start);
        const auto& sent = analytics().SentItems();
        // Fatal, because the three positions are indexed directly below.
        ASSERT_EQ(sent.size(), 3u);
        EXPECT_EQ(sent[0].name, std::string("checkpoint_") + c.nn);
        EXPECT_TRUE(sent[0].parameters.empty());
        EXPECT_EQ(sent[1].name, "level_complete");
        // 75 s of play: only the seconds part is sent.
        EXPECT_EQ(Params(sent[1]), (std::vector<std::string>{"room=BathRoom", "level_index=3",
                                                             "level=" + std::to_string(c.level), "timeplayed=15"}));
        EXPECT_EQ(sent[2].kind, "user_property");
        // The property carries the level after the one just won: winning level 7 sends 8.
        EXPECT_EQ(Params(sent[2]), std::vector<std::string>{"value=" + std::to_string(c.level + 1)});
        EXPECT_EQ(AttributionCount(std::string("af_lv_win_") + c.nn), 1u);
        EXPECT_EQ(Vantor::LogSendService::Instance().QueuedCount(), queued + 1);
    }
    EXPECT_EQ(AttributionCount("af_level_achieved"), 3u);
}

TEST_F(TrackerTest, EachLossSendsItsEventAndOnlyTheFirstARecord) {
    OpenGate();
    const DateTime start = DateTimeUtility::GetNow();
    const size_t queued = Vantor::LogSendService::Instance().QueuedCount();
    for (int count = 1; count <= 3; ++count) Tracker::TrackLevelFail(count, start);
    std::vector<std::string> counts;
    for (const auto& s : analytics().SentItems()) {
        ASSERT_EQ(s.name, "level_fail");
        // The loss count is expected as the last parameter, so back() picks it out and also pins
        // its place.
        counts.push_back(Params(s).back());
    }
    EXPECT_EQ(counts, (std::vector<std::string>{"failcount=1", "failcount=2", "failcount=3"}));
    EXPECT_EQ(AttributionCount("af_level_fail"), 3u);
    // Three losses raise the queue by one, while the analytics and attribution events went out
    // three times.
    EXPECT_EQ(Vantor::LogSendService::Instance().QueuedCount(), queued + 1);
}

TEST_F(TrackerTest, RevenueReportsListTheirParametersInOrderInDoublePrecision) {
    // Not gated: no controller is needed.
    const AdValue paid{1500, "EUR", AdValuePrecision::Precise};
    MMPTracker::LogAdmobRevenue(&paid, "unit-7", "Banner");
    // A null report is ignored: four calls in this test lead to two analytics events and two
    // attribution entries.
    MMPTracker::LogAdmobRevenue(nullptr, "unit-7", "Banner");
    ImpressionData impression;
    impression.adUnit = "interstitial";
    impression.revenue = 0.25;
    impression.placement = "GamePlay_Back";
    impression.conversionValue = 4;
    MMPTracker::LogLevelPlayRevenue(&impression);
    MMPTracker::LogLevelPlayRevenue(nullptr);

    const auto& sent = analytics().SentItems();
    ASSERT_EQ(sent.size(), 2u);
    std::vector<std::string> names;
    for (const auto& p : sent[0].parameters) names.push_back(p.name);
    EXPECT_EQ(names, (std::vector<std::string>{"ad_platform", "ad_format", "currency", "value", "ad_unit_name",
                                                "ad_unit_id", "ad_source", "placement", "revenue_precision"}));
    // 1500 comes out as 0.0015, so the amount is given in millionths. The exact comparison is
    // deliberate: a detour through float would change the digits, and std::get<double> throws if
    // the parameter has another type.
    EXPECT_EQ(std::get<double>(sent[0].parameters[3].value), 0.0015);
    EXPECT_EQ(std::get<std::string>(sent[0].parameters[8].value), "Precise");
    names.clear();
    for (const auto& p : sent[1].parameters) names.push_back(p.name);
    EXPECT_EQ(names, (std::vector<std::string>{"ad_platform", "ad_format", "currency", "value", "ad_unit_name",
                                                "ad_unit_id", "country", "ad_source", "revenue_precision", "ab",
                                                "all_data", "auction_id", "instance_id", "segment_name",
                                                "encrypted_cpm", "conversion_value", "lifetime_revenue"}));
    // Position 15 is conversion_value, set as the number 4 above but sent as text.
    EXPECT_EQ(std::get<std::string>(sent[1].parameters[15].value), "4");
    // Position 16 is lifetime_revenue, which this test leaves unset; it is still sent, as 0.
    EXPECT_EQ(std::get<double>(sent[1].parameters[16].value), 0.0);

    std::vector<std::string> revenues;
    for (const auto& call : AttributionSdk::Instance().Calls())
        if (call.name == "logAdRevenue") revenues.push_back(call.args[0] + "/" + call.args[1]);
    // The first currency is the one in the ad value. The impression is given none here and is
    // reported in USD.
    EXPECT_EQ(revenues, (std::vector<std::string>{std::string(MMPTracker::kAdMobMediation) + "/EUR",
                                                  std::string(MMPTracker::kLevelPlayMediation) + "/USD"}));
}

TEST_F(TrackerTest, AServiceThatThrowsNeverStopsTheCaller) {
    OpenGate();
    analytics().ScriptSendThrow("analytics down", 100);
    AttributionSdk::Instance().ScriptThrow("attribution down");
    const size_t queued = Vantor::LogSendService::Instance().QueuedCount();
    EXPECT_NO_THROW(Tracker::TrackLevelWin(DateTimeUtility::GetNow()));
    EXPECT_NO_THROW(QDTracker::CrashReportLog("x"));
    const AdValue paid{10, "USD", AdValuePrecision::Unknown};
    // Scripted again so that the revenue report meets a failing attribution service too, whatever
    // the win above has used up.
    AttributionSdk::Instance().ScriptThrow("attribution down");
    EXPECT_NO_THROW(MMPTracker::LogAdmobRevenue(&paid, "u", "Banner"));
    // Only the win adds a record, and it does so although both other services throw on the way: a
    // failure in one service must not keep the next from being called.
    EXPECT_EQ(Vantor::LogSendService::Instance().QueuedCount(), queued + 1);  // the record still went
}

}  // namespace
