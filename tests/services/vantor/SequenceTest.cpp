/*
 * Runs routines on a host frame by frame to check how chained and parallel sequences end, and how
 * an exception reaches the drop-out handler of SeqWrap. HTTP requests are then run both as
 * sequences and through Invoke, against a small local server.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "services/vantor/HttpRequest.h"
#include "services/vantor/Sequence.h"
#include "services/vantor/VSdkException.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/VantorTestSupport.h"

namespace {

using namespace Vantor;

// Logs `n` after `frames` frames, so the log shows the order in which routines ended. The vector
// must outlive the routine, which keeps just the pointer.
engine::Routine Mark(std::vector<int>* log, int n, int frames = 0) {
    co_await RunToEnd(WaitForFrame(frames));
    log->push_back(n);
}
engine::Routine Fail(const char* message) {
    // Waits a frame first, so the exception comes from a resumed routine and not from its start.
    co_await engine::NextFrame();
    throw std::runtime_error(message);
}

class SequenceTest : public VantorTest {
protected:
    void SetUp() override {
        VantorTest::SetUp();
        http_.server().Get("/ok", [](const httplib::Request&, httplib::Response& res) { res.set_content("fresh", "text/plain"); });
        http_.server().Get("/gone", [](const httplib::Request&, httplib::Response& res) { res.status = 404; });
        http_.Start();
        host_ = StartHost();
    }
    void TearDown() override {
        http_.Stop();
        VantorTest::TearDown();
    }
    // Runs `routine` on the host under SeqWrap; the drop-out's message, or empty.
    std::string RunWrapped(engine::Routine routine, int frames) {
        std::string dropped;
        // The handler writes to a local variable, so `frames` must be enough for the routine to
        // end before this returns.
        host_->StartRoutine(SeqWrap(std::move(routine), [&](std::exception_ptr e) { dropped = ExceptionMessage(e); }));
        Frame(frames);
        return dropped;
    }
    LoopbackHttpServer http_;
    VGameObj* host_ = nullptr;
};

TEST_F(SequenceTest, ChainStopsAtTheFirstExceptionAndHandsItToTheDropOut) {
    std::vector<int> log;
    std::vector<engine::Routine> chain;
    chain.push_back(Mark(&log, 1, 1));
    chain.push_back(Fail("chain broke"));
    chain.push_back(Mark(&log, 3));
    EXPECT_EQ(RunWrapped(ChainSequence(std::move(chain)), 5), "chain broke");
    // The first routine logs 1, the second throws, and the third never gets to log 3.
    EXPECT_EQ(log, (std::vector<int>{1}));
}

TEST_F(SequenceTest, MultiRunsTogetherAndEndsWithTheLongest) {
    std::vector<int> log;
    std::vector<engine::Routine> together;
    together.push_back(Mark(&log, 3, 3));
    together.push_back(Mark(&log, 1, 1));
    bool ended = false;
    // The captures live in the lambda object and not in the routine, so `run` is a named variable
    // that lasts until the routine has ended.
    auto run = [&]() -> engine::Routine {
        co_await RunToEnd(MultiSequence(std::move(together)));
        ended = true;
    };
    host_->StartRoutine(run());
    // After two frames the one-frame routine has logged, though it was added second. The
    // three-frame one is still waiting, and so is the whole.
    Frame(2);
    EXPECT_EQ(log, (std::vector<int>{1}));
    EXPECT_FALSE(ended);
    Frame(2);
    EXPECT_EQ(log, (std::vector<int>{1, 3}));
    EXPECT_TRUE(ended);
}

TEST_F(SequenceTest, WebRequestsAsSequencesAndActions) {
    auto fetch = std::make_shared<HttpRequest>();
    fetch->URL = http_.Url("/ok");
    EXPECT_EQ(RunWrapped(HttpSequence(fetch), 3), "");
    EXPECT_EQ(fetch->Result(), "fresh");
    auto missing = std::make_shared<HttpRequest>();
    missing->URL = http_.Url("/gone");
    // rfind from position 0 yields 0 only if the message starts with "NotFound".
    EXPECT_EQ(RunWrapped(HttpSequence(missing), 3).rfind("NotFound", 0), 0u);

    auto download = std::make_shared<FileGetRequest>();
    download->URL = http_.Url("/ok");
    download->FileName = "Sdk/Download";
    // No frames are run here: Invoke has done the download by the time it returns.
    download->Invoke();
    EXPECT_TRUE(download->Done());
    EXPECT_EQ(VFile("Sdk/Download").Load(), "fresh");

    struct Case {
        std::string url;
        bool done;
    };
    // A 404 counts as a failed check although the server did answer: not done, and an exception is
    // kept.
    for (const Case& c : {Case{http_.Url("/ok"), true}, Case{http_.Url("/gone"), false}}) {
        auto check = std::make_shared<NetCheckRequest>();
        check->URL = c.url;
        check->TimeoutMillis = 2000;
        check->Invoke();
        EXPECT_EQ(check->Done(), c.done) << c.url;
        EXPECT_EQ(check->Exception() == nullptr, c.done) << c.url;
    }
}

}  // namespace
