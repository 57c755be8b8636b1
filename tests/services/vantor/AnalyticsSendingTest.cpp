/*
 * Drives the analytics queue against a collector on the loopback interface and checks which
 * records arrive, stay or are dropped. Records are built as VAdLog, queued by Send and taken by a
 * timed flush that posts them as one batch; an envelope or a session record can also be posted
 * singly, on another path. A stop of the host saves the queue into the data pool, and a later run
 * or continue sends what was saved. The uuid ties a queued record to a saved or received one. Time
 * is faked, so tests move the clock and then run frames.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <thread>
#include <set>

#include "engine/log/Log.h"
#include "services/vantor/RetentionCheckService.h"
#include "services/vantor/VLogText.h"
#include "services/vantor/VSdkException.h"
#include "tests/support/AnalyticsTestSupport.h"
#include "tests/support/LoopbackCollector.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/VantorTestSupport.h"

namespace {

using namespace Vantor;
using tidyhome_test::LoopbackCollector;
using tidyhome_test::QueuedRecords;
using tidyhome_test::QueuedUuids;

constexpr const char* kBatchPath = "/batch/event-log-v2";
constexpr const char* kSinglePath = "/event-log-v2";

// Each test gets its own host and collector. Being a member, the collector lives until the fixture
// is destroyed, which is after TearDown, so a post still under way there has a listener.
class AnalyticsSendingTest : public VantorTest {
protected:
    void SetUp() override {
        VantorTest::SetUp();
        host_ = StartHost();
        VTime::SetFakeNowMillis(1'773'144'000'000);
        VantorSettings::SetCollectorTimeoutSeconds(30);  // generous: a loaded machine under a sanitizer
    }
    void TearDown() override {
        // A single post made at a stop can outlast the test body, so it is waited for before the
        // base fixture is taken down.
        LogSendService::Instance().WaitDirectPosts(10);
        VantorTest::TearDown();
    }
    // `count` records queued, their uuids in order.
    std::vector<std::string> QueueRecords(int count) {
        // The uuid exists from construction and is read before Send, so it is known even for a
        // record that the queue drops later. Names run from Test_0 to Test_(count - 1).
        std::vector<std::string> uuids;
        for (int i = 0; i < count; ++i) {
            VAdLog record(AdType::Banner, "Test_" + std::to_string(i), 1);
            uuids.push_back(record.uuid);
            record.Send();
        }
        return uuids;
    }
    // The 15 s of the flush pass, then frames for the scheduler to start it and the worker to end it.
    void NextFlush() {
        VTime::AdvanceFakeMillis(LogSendService::kFlushMillis);
        Frame(4);
    }
    static std::vector<std::string> UuidsOf(const LoopbackCollector::Request& request) {
        std::vector<std::string> uuids;
        // One uuid per envelope in the order of the batch, so comparing the vectors checks the
        // order too.
        for (const auto& envelope : request.envelopes) uuids.push_back(LoopbackCollector::UuidOfEnvelope(envelope));
        return uuids;
    }
    // The uuids in the saved copy of the queue.
    static std::set<std::string> SavedUuids() {
        // Nothing saved, or saved JSON that is not an array, gives an empty set; text that is not
        // JSON makes parse throw and fails the test. A set forgets order and repeats, so those are
        // checked on the received batches instead.
        std::set<std::string> uuids;
        const auto text = VDataPool::Instance().GetText(LogSendService::kPoolKey);
        if (!text) return uuids;
        const auto saved = nlohmann::json::parse(*text);
        if (saved.is_array())
            for (const auto& item : saved) uuids.insert(DataWrapper::FromJson(item)->uuid);
        return uuids;
    }

    // Not deleted here. A test that calls ResetSdk takes a new pointer from StartHost afterwards.
    VGameObj* host_ = nullptr;
    LoopbackCollector collector_;
};

TEST_F(AnalyticsSendingTest, OfflineRecordsStayQueuedUpToTheLimitAndLeaveInOneBatch) {
    engine::log::ScopedCapture log;
    // Of the 150 records the 49 oldest go and 101 stay, which are Test_49 to Test_149.
    const auto uuids = QueueRecords(150);
    Frame(4);
    NextFlush();  // no collector set: kept, said once
    EXPECT_EQ(log.sink().Count("no analytics collector is set"), 1u);
    EXPECT_TRUE(log.Contains("49 of the oldest were dropped"));
    EXPECT_EQ(LogSendService::Instance().DroppedCount(), 49u);

    // A failed post leaves the batch in the queue, so the count is still 101 and the next flush
    // can offer the same records again.
    VantorSettings::SetCollectorHost("http://127.0.0.1:" + std::to_string(tidyhome_test::ClosedPort()));
    NextFlush();  // nobody listens
    EXPECT_EQ(LogSendService::Instance().QueuedCount(), 101u);

    VantorSettings::SetCollectorHost(collector_.Host());
    NextFlush();
    const auto batches = collector_.Requests(kBatchPath);
    ASSERT_EQ(batches.size(), 1u);
    // Skipping the first 49 uuids leaves 101, and they must arrive in the order they were queued.
    EXPECT_EQ(UuidsOf(batches[0]), std::vector<std::string>(uuids.begin() + 49, uuids.end()));
    EXPECT_EQ(LogSendService::Instance().QueuedCount(), 0u);
    NextFlush();  // nothing left: no request
    EXPECT_EQ(collector_.Requests().size(), 1u);
}

TEST_F(AnalyticsSendingTest, BatchAnswersDecideWhatLeavesTheQueue) {
    // `rejected` is how many of the ten uuids the collector refuses inside a successful answer;
    // `leaves` tells whether the batch is gone from the queue afterwards.
    struct Case {
        const char* name;
        LoopbackCollector::Answer answer;
        int rejected;
        bool leaves;
    };
    // The answer as a whole decides, not the single record: with two of ten rejected the queue
    // still ends at 0, while a failed or unreadable answer keeps all 10.
    const Case cases[] = {
        {"success", LoopbackCollector::Answer::Success, 0, true},
        {"two rejected", LoopbackCollector::Answer::Success, 2, true},
        {"line break after the answer", LoopbackCollector::Answer::SuccessWithLineBreak, 0, true},
        {"500", LoopbackCollector::Answer::Status500, 0, false},
        {"empty body", LoopbackCollector::Answer::EmptyBody, 0, false},
        {"not JSON", LoopbackCollector::Answer::NotJson, 0, false},
        {"silent past the time-out", LoopbackCollector::Answer::Silent, 0, false},
    };
    VantorSettings::SetCollectorHost(collector_.Host());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::log::ScopedCapture log;
        // Each case starts with an empty queue, because the one before it ended on an accepted
        // batch.
        const auto uuids = QueueRecords(10);
        collector_.SetAnswer(c.answer);
        collector_.RejectUuids({uuids.begin(), uuids.begin() + c.rejected});
        // The silent collector holds its answer 3 s: the client gives up first.
        VantorSettings::SetCollectorTimeoutSeconds(c.answer == LoopbackCollector::Answer::Silent ? 1 : 30);
        // The collector keeps its requests from case to case, so the new one is counted from here.
        // A batch that is left unanswered counts as well.
        const size_t before = collector_.Requests(kBatchPath).size();
        NextFlush();
        ASSERT_EQ(collector_.Requests(kBatchPath).size(), before + 1);
        // One such line is logged per rejected record, so a failure of the whole batch gives none
        // of them.
        EXPECT_EQ(log.sink().Count("has been sent failed with the response of: schema mismatch"),
                  static_cast<size_t>(c.rejected));
        EXPECT_EQ(LogSendService::Instance().QueuedCount(), c.leaves ? 0u : 10u);
        for (const auto& line : log.sink().Lines()) EXPECT_LE(line.text.size(), VLogText::kMaxLine) << line.text;
        // Back to a willing collector. Where the batch stayed, the second flush must empty the
        // queue, or the next case would send more than its own ten.
        collector_.SetAnswer(LoopbackCollector::Answer::Success);
        collector_.RejectUuids({});
        if (!c.leaves) NextFlush();  // the next batch takes them
        EXPECT_EQ(LogSendService::Instance().QueuedCount(), 0u);
    }
}

TEST_F(AnalyticsSendingTest, SingleRecordAnswers) {
    VantorSettings::SetCollectorHost(collector_.Host());
    const VAdLog record(AdType::Reward, "GamePlay_Hint", 1);
    // Send on the envelope posts it directly on the single path and returns whether the collector
    // accepted it; the batch queue is not involved.
    const DataWrapper envelope(record);
    struct Case {
        LoopbackCollector::Answer answer;
        bool accepted;
    };
    for (const Case& c : {Case{LoopbackCollector::Answer::Success, true}, Case{LoopbackCollector::Answer::SuccessWithLineBreak, true},
                          Case{LoopbackCollector::Answer::NotJson, false}}) {
        engine::log::ScopedCapture log;
        collector_.SetAnswer(c.answer);
        EXPECT_EQ(envelope.Send(), c.accepted);
        EXPECT_EQ(log.Contains("v_sdk_ads_data has been sent failed with the response of: <html>gateway</html>"), !c.accepted);
    }
    collector_.SetAnswer(LoopbackCollector::Answer::EmptyBody);
    // An empty body is told apart from an unreadable one: the latter returned false above, this
    // one throws.
    EXPECT_THROW(envelope.Send(), VSdkException);
    const auto singles = collector_.Requests(kSinglePath);
    // Three answers in the loop and the empty one make four, as the post that threw had still
    // reached the collector.
    ASSERT_EQ(singles.size(), 4u);
    EXPECT_EQ(singles[0].body, envelope.ToJson());

    // The do-not-send switch skips single posts only.
    VConfigRepo::Store(ConfigResponse::FromJson(
        nlohmann::json::parse(R"({"configs":{"vCoreAnalyticShouldNotSendLogToServer":true}})"), "test"));
    AnalyticConfigs::Reset();
    collector_.SetAnswer(LoopbackCollector::Answer::Success);
    // With the switch on, Send returns false without a request, so the count stays at four.
    EXPECT_FALSE(envelope.Send());
    EXPECT_EQ(collector_.Requests(kSinglePath).size(), 4u);
    QueueRecords(2);
    NextFlush();
    EXPECT_EQ(collector_.Requests(kBatchPath).size(), 1u);
}

TEST_F(AnalyticsSendingTest, RecordsQueuedAtAStopGoFirstInTheNextRun) {
    const auto saved = QueueRecords(5);
    Frame();
    host_->StopCheck();  // saved into the pool and its file
    EXPECT_EQ(LogSendService::Instance().QueuedCount(), 0u);
    EXPECT_EQ(SavedUuids(), std::set<std::string>(saved.begin(), saved.end()));

    // A run that queues nothing before its stop (the session record starts the service there) keeps
    // them saved.
    NextRun();
    ResetSdk();
    host_ = StartHost();
    if (host_->gameStop) host_->ContinueCheck();
    PlayTimeCheckService::Init();
    host_->StopCheck();
    ASSERT_TRUE(LogSendService::Instance().WaitDirectPosts(10));  // no collector set: no post
    // Five saved records and the session record of this stop make six. A save that replaced the
    // older copy would leave one.
    EXPECT_EQ(SavedUuids().size(), saved.size() + 1);
    for (const auto& uuid : saved) EXPECT_EQ(SavedUuids().count(uuid), 1u) << uuid;

    NextRun();
    ResetSdk();  // a new process
    host_ = StartHost();
    VTime::SetFakeNowMillis(1'773'150'000'000);
    VantorSettings::SetCollectorHost(collector_.Host());
    VantorSettings::SetCollectorTimeoutSeconds(30);
    const auto fresh = QueueRecords(1);
    Frame(4);
    const auto batches = collector_.Requests(kBatchPath);
    ASSERT_EQ(batches.size(), 1u);
    std::vector<std::string> firstFive = UuidsOf(batches[0]);
    // The vector holds all seven uuids. Its first five are compared in order with the records of
    // the first run, and its last must be the one queued in this run.
    ASSERT_EQ(firstFive.size(), saved.size() + 2);  // the five, the middle run's session record, the new one
    EXPECT_EQ(std::vector<std::string>(firstFive.begin(), firstFive.begin() + 5), saved);
    EXPECT_EQ(firstFive.back(), fresh[0]);
}

TEST_F(AnalyticsSendingTest, AFlushInFlightWhileRecordsArriveAndTheGameStopsLosesAndRepeatsNothing) {
    VantorSettings::SetCollectorHost(collector_.Host());
    const auto first = QueueRecords(10);
    // While held, the collector has the request but gives no answer, so the batch is neither
    // confirmed nor failed when the stop comes.
    collector_.Hold();
    for (int i = 0; i < 10 && collector_.Requests(kBatchPath).empty(); ++i) world().Tick(kFrame);  // not waiting for the worker
    ASSERT_TRUE(collector_.WaitHeld(1));
    const auto later = QueueRecords(5);
    host_->StopCheck();  // all 15 saved while the batch of 10 is in flight
    collector_.Release();
    VThreadPool::Instance().WaitIdle();
    // Fifteen were saved and ten of them answered afterwards, so five remain. If the answer did
    // not reach the saved copy, the ten would go out a second time.
    EXPECT_EQ(SavedUuids(), std::set<std::string>(later.begin(), later.end()));  // the answered ones left the saved copy
    host_->ContinueCheck();
    NextFlush();

    std::map<std::string, int> expected;
    for (const auto& uuid : first) expected[uuid] = 1;
    for (const auto& uuid : later) expected[uuid] = 1;
    // Comparing whole maps catches a lost uuid, an unknown one and one that came twice.
    EXPECT_EQ(collector_.UuidCounts(), expected);
    EXPECT_EQ(LogSendService::Instance().QueuedCount(), 0u);
}

TEST_F(AnalyticsSendingTest, TheStopTimeSessionRecordIsSavedBeforeItIsPosted) {
    struct Case {
        const char* name;
        bool collectorUp;
    };
    // The same stop with and without a listener: an accepted post takes the record out of the
    // saved copy, a failed one leaves it there.
    for (const Case& c : {Case{"collector up", true}, Case{"collector down", false}}) {
        SCOPED_TRACE(c.name);
        // The first case ends with the host stopped, so it has to continue before it can be
        // stopped again.
        if (host_->gameStop) host_->ContinueCheck();
        PlayTimeCheckService::Reset();
        VTime::SetFakeNowMillis(1'773'144'000'000);
        VantorSettings::SetCollectorHost(c.collectorUp ? collector_.Host()
                                                       : "http://127.0.0.1:" + std::to_string(tidyhome_test::ClosedPort()));
        const size_t before = collector_.Requests(kSinglePath).size();
        PlayTimeCheckService::Init();
        // The clock goes back by 44,000 s and then forward by 75 s. The session must count 75, so
        // the step back neither adds nor takes off time.
        VTime::SetFakeNowMillis(1'773'100'000'000);  // the clock set back by hand: no negative time
        VTime::AdvanceFakeMillis(75'000);
        host_->StopCheck();
        ASSERT_TRUE(LogSendService::Instance().WaitDirectPosts(10));
        if (c.collectorUp) {
            const auto singles = collector_.Requests(kSinglePath);
            ASSERT_EQ(singles.size(), before + 1);
            const auto envelope = nlohmann::json::parse(singles.back().body);
            // `data` is JSON kept as text inside the envelope, so it needs a parse of its own.
            const auto record = nlohmann::json::parse(envelope["data"].get<std::string>());
            EXPECT_EQ(record["sessionTime"], 75);
            EXPECT_EQ(record["gameMode$"], "USER_TOTAL_TIME");
            EXPECT_TRUE(SavedUuids().empty());  // accepted: not sent again
        } else {
            ASSERT_EQ(SavedUuids().size(), 1u);  // kept for the next batch
            host_->ContinueCheck();
            VantorSettings::SetCollectorHost(collector_.Host());
            NextFlush();
            // The first case used the single path alone, so this is the first batch the collector
            // sees.
            EXPECT_EQ(collector_.Requests(kBatchPath).size(), 1u);
            EXPECT_EQ(LogSendService::Instance().QueuedCount(), 0u);
        }
    }
}

// Records queued from several threads while batches go out and the game stops and continues: each
// arrives once.
TEST_F(AnalyticsSendingTest, RecordsFromManyThreadsThroughFlushesStopsAndContinuesArriveOnce) {
    VantorSettings::SetCollectorHost(collector_.Host());
    LogSendService::Init();
    constexpr int kThreads = 4, kEach = 20;  // 80: under the queue's limit, so nothing is dropped
    std::mutex mutex;
    std::set<std::string> queued;
    std::atomic<int> running{kThreads};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < kEach; ++i) {
                VAdLog record(AdType::Reward, "Thread_" + std::to_string(t), i);
                {
                    // The lock guards the test's own set, not the queue. The uuid goes in before
                    // Send, so no record can arrive that the set does not know.
                    std::lock_guard lock(mutex);
                    queued.insert(record.uuid);
                }
                record.Send();
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            --running;
        });
    for (int frame = 0; running > 0 && frame < 5000; ++frame) {
        // Advancing by the whole interval makes a flush due on each tick. The host stops after
        // frame 3 of every seven and continues after frame 5, so ticks 4 and 5 run against a
        // stopped host while the threads keep sending.
        VTime::AdvanceFakeMillis(LogSendService::kFlushMillis);
        world().Tick(kFrame);
        if (frame % 7 == 3) host_->StopCheck();
        if (frame % 7 == 5) host_->ContinueCheck();
    }
    for (auto& thread : threads) thread.join();
    // The loop can end between a stop and its continue, for instance right after frame 4. The host
    // must run again for the flushes below to drain what is left.
    if (host_->gameStop) host_->ContinueCheck();
    for (int i = 0; i < 10 && LogSendService::Instance().QueuedCount() > 0; ++i) NextFlush();

    std::map<std::string, int> expected;
    for (const auto& uuid : queued) expected[uuid] = 1;
    EXPECT_EQ(collector_.UuidCounts(), expected);
    EXPECT_EQ(LogSendService::Instance().DroppedCount(), 0u);
}

}  // namespace

namespace {

TEST(AnalyticsCollectorSetting, HttpsOnlyOutsideLoopback) {
    struct Case {
        nlohmann::json value;
        bool accepted;
        const char* host;  // in force afterwards
    };
    // Plain http is taken for the loopback address and refused for another host. A trailing slash
    // is cut off, and a value that is not text is refused.
    const Case cases[] = {
        {"https://collector.example.com/", true, "https://collector.example.com"},
        {"http://127.0.0.1:8080", true, "http://127.0.0.1:8080"},
        {"http://collector.example.com", false, ""},
        {"ftp://collector.example.com", false, ""},
        {5, false, ""},
        {"", true, ""},  // none: records stay queued
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value.dump());
        // Reset before each case, so a refused value is compared with the default and not with the
        // host the previous case set.
        Vantor::VantorSettings::Reset();
        std::string error;
        EXPECT_EQ(Vantor::VantorSettings::Apply({{"collectorHost", c.value}}, error), c.accepted) << error;
        EXPECT_EQ(Vantor::VantorSettings::CollectorHost(), c.host);
    }
    Vantor::VantorSettings::Reset();
}

}  // namespace
