/*
 * Checks how queued work gets run: the plain queues, the actions that a scheduler takes from one
 * shared queue, and the blocking HTTP request. The scheduler tests start a host, mostly set a fake
 * clock, and step frames by hand, so what happens in a given frame can be asserted. The request
 * tests talk to a loopback server whose handlers answer, fail or hold the reply back.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "services/vantor/HttpRequest.h"
#include "services/vantor/VAction.h"
#include "services/vantor/VQueue.h"
#include "services/vantor/VSdkException.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/VantorTestSupport.h"

namespace {

using namespace Vantor;

TEST(VQueueTest, LimitQueueKeepsTheNewestMaxSizePlusOne) {
    VLimitQueue<int> queue(100);
    // Of 0 to 149 the oldest 49 (0 to 48) are dropped, which leaves 49 to 149: 101 items for a
    // limit of 100.
    for (int i = 0; i < 150; ++i) queue.Enqueue(i);
    // Clear returns the items oldest first and empties the queue in the same call.
    const std::vector<int> kept = queue.Clear();
    ASSERT_EQ(kept.size(), 101u);
    EXPECT_EQ(kept.front(), 49);
    EXPECT_EQ(kept.back(), 149);
    EXPECT_TRUE(queue.IsEmpty());
}

TEST(VQueueTest, RemoveTakesTheFirstEqualItemAndKeepsTheOrder) {
    VQueue<int> queue;
    // 2 is in the list twice, so the result tells the first match (1, 3, 2) from the last match
    // (1, 2, 3) and from removing both (1, 3).
    queue.EnqueueAll({1, 2, 3, 2});
    EXPECT_TRUE(queue.Remove(2));
    EXPECT_FALSE(queue.Remove(7));
    EXPECT_EQ(queue.ToList(), (std::vector<int>{1, 3, 2}));
}

class VActionTest : public VantorTest {};

TEST_F(VActionTest, SchedulerStartsOneReadyActionPerFrameAndRequeuesTheOthers) {
    StartHost();
    // The delay is measured on this clock, which stays put while frames pass. Stepping frames
    // alone can therefore never make the late action due.
    VTime::SetFakeNowMillis(1'000'000);
    std::vector<int> order;
    std::mutex mutex;
    auto record = [&](int n) {
        // n must be copied, because the parameter is gone by the time the callback runs. order and
        // mutex live in the test body, so references to them are enough.
        return [&, n] {
            std::lock_guard lock(mutex);
            order.push_back(n);
        };
    };
    // Scheduled first and due at 1,005,000 on the fake clock, so it heads the queue without being
    // ready.
    auto late = std::make_shared<DelayAction>(record(0), 5'000);
    late->Schedule();
    std::make_shared<UnitAction>(record(1))->Schedule();
    std::make_shared<UnitAction>(record(2))->Schedule();

    Frame();  // the delayed one is looked at and goes to the tail
    EXPECT_TRUE(order.empty());
    Frame();
    EXPECT_EQ(order, (std::vector<int>{1}));
    Frame();
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    Frame(3);  // only the waiting one is left, looked at every frame
    // An action that is not ready is put back once per look: after three more frames there is
    // still one entry, not several.
    EXPECT_EQ(VAction::ActionQueue().Count(), 1u);
    VTime::AdvanceFakeMillis(5'000);
    Frame();
    EXPECT_EQ(order, (std::vector<int>{1, 2, 0}));
    EXPECT_TRUE(late->Done());
    EXPECT_TRUE(VAction::ActionQueue().IsEmpty());
}

TEST_F(VActionTest, RepeatActionsRunAtOnceThenNotBeforeTheirSpanAfterTheLastRun) {
    StartHost();
    VTime::SetFakeNowMillis(2'000'000);
    std::atomic<int> runs[3] = {0, 0, 0};
    std::vector<std::shared_ptr<RepeatAction>> actions;
    for (auto& counter : runs) {
        // Each callback holds a reference to its own counter, which is why the loop variable is a
        // reference too. A copy would count into a variable that is gone after the loop step.
        actions.push_back(std::make_shared<RepeatAction>([&counter] { ++counter; }, 15'000));
        actions.back()->Schedule();
    }
    auto counts = [&] { return std::vector<int>{runs[0], runs[1], runs[2]}; };
    // One action is taken per frame, so three that are due at once need three frames for their
    // first runs.
    Frame();
    EXPECT_EQ(counts(), (std::vector<int>{1, 0, 0}));
    Frame(2);
    EXPECT_EQ(counts(), (std::vector<int>{1, 1, 1}));
    // One millisecond short of the 15,000 span. Six frames look at each of the three actions
    // twice, so an early run would show up.
    VTime::AdvanceFakeMillis(14'999);
    Frame(6);
    EXPECT_EQ(counts(), (std::vector<int>{1, 1, 1}));
    VTime::AdvanceFakeMillis(1);
    Frame(3);
    EXPECT_EQ(counts(), (std::vector<int>{2, 2, 2}));

    actions[1]->Cancel();
    VTime::AdvanceFakeMillis(15'000);
    // The cancelled action stays at 2 although its span has passed, while its neighbours reach 3.
    // Cancelling one does not disturb the others in the queue.
    Frame(6);
    EXPECT_EQ(counts(), (std::vector<int>{3, 2, 3}));
}

TEST_F(VActionTest, MainThreadActionsFromWorkersRunOnePerFrameOnTheMainThread) {
    StartHost();
    const std::thread::id mainThread = std::this_thread::get_id();
    // Needs no lock: the worker just queues the actions and is joined before the first frame, and
    // the callbacks append on the main thread.
    std::vector<std::pair<uint64_t, bool>> runs;  // frame, on the main thread
    auto onMain = [&] { runs.emplace_back(engine::time::Frame(), std::this_thread::get_id() == mainThread); };
    auto first = std::make_shared<MainThreadAction>(onMain);
    auto second = std::make_shared<MainThreadAction>(onMain);
    std::thread worker([&] {
        first->Invoke();  // off the main thread: queued
        second->Invoke();
    });
    worker.join();
    EXPECT_TRUE(runs.empty());
    Frame();
    Frame();
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_TRUE(runs[0].second && runs[1].second);
    // Both were queued before the first frame, yet they ran in two consecutive frames, not
    // together in one.
    EXPECT_EQ(runs[1].first, runs[0].first + 1);

    std::make_shared<MainThreadAction>(onMain)->Invoke();  // on the main thread: at once
    EXPECT_EQ(runs.size(), 3u);
}

TEST_F(VActionTest, UnitActionKeepsTheExceptionOfItsCallback) {
    auto action = std::make_shared<UnitAction>([] { throw VSdkException("boom"); });
    // Invoke catches what the callback throws. The caller learns of the failure from Done, which
    // stays false, and from the kept exception.
    action->Invoke();
    EXPECT_FALSE(action->Done());
    EXPECT_EQ(ExceptionMessage(action->Exception()), "boom");
}

TEST_F(VActionTest, WaitInitStaysQueuedWhileTheInitHasNotSucceeded) {
    StartHost();
    std::atomic<bool> ran{false};
    std::make_shared<WaitInit>([&] { ran = true; })->Schedule();
    // The test never asks for an init, so each look finds the condition unmet and puts the action
    // back.
    Frame(5);
    EXPECT_FALSE(ran);
    EXPECT_EQ(VAction::ActionQueue().Count(), 1u);
}

// The blocking request against a loopback server: every outcome ends in Done or Exception, never a throw.
class HttpRequestTest : public VantorTest {
protected:
    void SetUp() override {
        VantorTest::SetUp();
        // Handlers are added before Start, so the server has its whole table when the first
        // request comes in.
        http_.server().Post("/ok", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content("got " + req.get_header_value("Content-Type") + " " + req.body, "text/plain");
        });
        http_.server().Post("/fail", [](const httplib::Request&, httplib::Response& res) {
            res.status = 500;
            res.set_content("broken", "text/plain");
        });
        http_.server().Post("/stall", [this](const httplib::Request&, httplib::Response& res) {
            std::unique_lock lock(mutex_);
            // Waits on the flag as well as the signal, so a release that came before the wait
            // still counts. The five seconds cap the hold if no release comes, and are far longer
            // than the 0.3 second time-out under test.
            released_.wait_for(lock, std::chrono::seconds(5), [this] { return release_; });
            res.set_content("late", "text/plain");
        });
        http_.Start();
    }
    void TearDown() override {
        {
            // The flag is set under the lock, so a handler that has just tested it cannot miss the
            // signal. This has to come before Stop: a stalled handler can then return without
            // sitting out its five seconds.
            std::lock_guard lock(mutex_);
            release_ = true;
        }
        released_.notify_all();
        http_.Stop();
        VantorTest::TearDown();
    }
    LoopbackHttpServer http_;
    std::mutex mutex_;
    std::condition_variable released_;
    // Guarded by mutex_: written by the test thread, read by the handler.
    bool release_ = false;
};

TEST_F(HttpRequestTest, OutcomesOfTheBlockingRequest) {
    struct Case {
        const char* name;
        std::string url;
        double timeout;
        bool done;
        std::string result;
        std::string errorStart;
    };
    const std::string refused = [] {
        LoopbackHttpServer closed;  // a port that was free a moment ago and is closed again
        closed.Start();
        std::string url = closed.Url("/ok");
        closed.Stop();
        return url;
    }();
    // The 500 row pins the error text as the status name with the body right behind it, without a
    // separator. The rows that fail also expect an empty result.
    const Case cases[] = {
        {"200", http_.Url("/ok"), 10, true, "got application/json; charset=utf-8 {\"a\":1}", ""},
        {"500", http_.Url("/fail"), 10, false, "", "InternalServerErrorbroken"},
        {"time-out", http_.Url("/stall"), 0.3, false, "", "Timeout"},
        {"refused", refused, 10, false, "", "ConnectionFailed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto request = std::make_shared<HttpRequest>();
        request->RequestType = "POST";
        request->URL = c.url;
        request->JsonBody = "{\"a\":1}";
        request->Timeout = c.timeout;
        std::string result;
        // Failures are stored in the request, not thrown, so one path covers success, server
        // error, time-out and refusal.
        EXPECT_NO_THROW(result = request->InvokeAndGet());
        EXPECT_EQ(request->Done(), c.done);
        EXPECT_EQ(result, c.result);
        const std::string error = ExceptionMessage(request->Exception());
        // rfind from position 0 is a prefix test, which leaves the rest of the message free. An
        // empty prefix matches any text, so the success row relies on the check below, which
        // demands an empty error exactly when Done is expected.
        EXPECT_EQ(error.rfind(c.errorStart, 0), 0u) << error;
        EXPECT_EQ(c.done, error.empty());
    }
}

}  // namespace
