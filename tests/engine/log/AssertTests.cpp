// The engine's assertion: a handler that aborts in debug builds (these tests run one) and that a
// release build, or a test of the release path, replaces with one that only logs.
#include <gtest/gtest.h>

#include "engine/log/Assert.h"
#include "engine/log/Log.h"

namespace {

// Goes up whenever a Costly is streamed, which reveals whether an assertion built its message.
// Tests that read it set it to 0 first.
int g_messagesBuilt = 0;
struct Costly {};
std::ostream& operator<<(std::ostream& out, const Costly&) {
    ++g_messagesBuilt;
    return out << "costly";
}

TEST(Assert, TheDefaultHandlerAbortsADebugBuildWithTheMessage) {
    // This style runs the test binary again for the child process instead of continuing from a
    // bare fork, which matters once other threads exist.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
#ifdef NDEBUG
    GTEST_SKIP() << "a release build only logs";
#else
    // The block runs in the child process, so the sink added there does not stay in this one. It
    // is needed because EXPECT_DEATH matches its pattern against the child's stderr.
    EXPECT_DEATH(
        {
            engine::log::AddSink(std::make_shared<engine::log::StderrSink>());
            TH_ASSERT(1 + 1 == 3, "arithmetic is off by ", 1);
        },
        "Assertion failed: arithmetic is off by 1 \\(1 \\+ 1 == 3 at .*AssertTests.cpp");
#endif
}

TEST(Assert, TheLogHandlerLogsAndTheCallerTakesItsWayOut) {
    engine::log::ScopedCapture capture;
    engine::assertion::ScopedHandler handler(engine::assertion::LogHandler);
    g_messagesBuilt = 0;
    auto read = [](int i) -> int {
        // TH_ASSERT yields the result of its condition, so with a handler that returns, the caller
        // can leave early: index 7 gives -1, while index 2 goes on to 20.
        if (!TH_ASSERT(i >= 0 && i < 4, "index ", i, " outside ", Costly{})) return -1;
        return i * 10;
    };
    EXPECT_EQ(read(2), 20);
    EXPECT_EQ(g_messagesBuilt, 0) << "the message is built only when the check fails";
    EXPECT_EQ(read(7), -1);
    EXPECT_EQ(g_messagesBuilt, 1);
    EXPECT_TRUE(capture.Contains("Assertion failed: index 7 outside costly (i >= 0 && i < 4 at "));
}

int g_handled = 0;
void Counting(const engine::assertion::Failure& f) {
    ++g_handled;
    EXPECT_STREQ(f.condition, "false");
    EXPECT_GT(f.line, 0);
}

TEST(Assert, AReplacedHandlerIsRestoredByTheGuard) {
    g_handled = 0;
    {
        engine::assertion::ScopedHandler outer(engine::assertion::LogHandler);
        {
            engine::assertion::ScopedHandler inner(Counting);
            EXPECT_FALSE(TH_ASSERT(false, "counted"));
        }
        // The inner guard is gone by now, so this failure has to reach the log handler again. That
        // g_handled stays at 1 confirms that Counting was not called a second time.
        engine::log::ScopedCapture capture;
        EXPECT_FALSE(TH_ASSERT(false, "logged"));
        EXPECT_TRUE(capture.Contains("logged"));
    }
    EXPECT_EQ(g_handled, 1);
}

}  // namespace
