/*
 * Registers callbacks for event ids, notifies those ids and checks which callbacks ran and in what
 * order. Most tests use Recorder, whose callbacks append a name to calls_, so a single vector
 * shows both order and count. The callback that registering returns is also the handle for
 * removing it. The cases move from plain delivery through removal and changes made during a
 * notification to throwing and empty callbacks.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "CoreTestSupport.h"
#include "core/QDEventDispatcher.h"
#include "engine/log/Assert.h"
#include "engine/log/Log.h"

namespace {

class QDEventDispatcherTest : public CoreTest {
protected:
    QDEventDispatcher::Callback Recorder(std::string name) {
        return QDEventDispatcher::Register(QDEventId::OnWinCustomLv,
                                           [this, name](const std::any&) { calls_.push_back(name); });
    }
    std::vector<std::string> calls_;
};

TEST_F(QDEventDispatcherTest, CallbacksRunInRegistrationOrderAndEarlierEventsAreNotReplayed) {
    QDEventDispatcher::Notify(QDEventId::RemoteConfig);  // nobody listens yet: lost
    int heard = 0;
    QDEventDispatcher::Register(QDEventId::RemoteConfig, [&](const std::any& param) {
        // Notify was called without a parameter, so the callback receives an empty std::any; a
        // listener has to test it before casting.
        EXPECT_FALSE(param.has_value());
        ++heard;
    });
    EXPECT_EQ(heard, 0);
    QDEventDispatcher::Notify(QDEventId::RemoteConfig);
    EXPECT_EQ(heard, 1);

    Recorder("screen");
    Recorder("tracker");
    QDEventDispatcher::Notify(QDEventId::OnWinCustomLv);
    EXPECT_EQ(calls_, (std::vector<std::string>{"screen", "tracker"}));
    QDEventDispatcher::Notify(QDEventId::OnLoseCustomLv);  // unknown id: nothing
    EXPECT_EQ(calls_.size(), 2u);
}

TEST_F(QDEventDispatcherTest, RemoveTakesOneRegistrationAndAnEmptyListDoesNothing) {
    auto twice = Recorder("a");
    // The same callback is now listed twice, once by Recorder and once here. Remove takes out one
    // entry, so the next Notify adds one name, not zero or two.
    QDEventDispatcher::Register(QDEventId::OnWinCustomLv, twice);
    QDEventDispatcher::Remove(QDEventId::OnWinCustomLv, twice);
    QDEventDispatcher::Notify(QDEventId::OnWinCustomLv);
    EXPECT_EQ(calls_.size(), 1u);

    QDEventDispatcher::Remove(QDEventId::OnWinCustomLv, twice);
    QDEventDispatcher::Remove(QDEventId::OnWinCustomLv, twice);  // not there any more: nothing
    QDEventDispatcher::Remove(QDEventId::StartGame, twice);      // id never registered: nothing
    EXPECT_EQ(QDEventDispatcher::CallbackCount(QDEventId::OnWinCustomLv), 0u);
    QDEventDispatcher::Notify(QDEventId::OnWinCustomLv);
    EXPECT_EQ(calls_.size(), 1u);
}

TEST_F(QDEventDispatcherTest, NotifyRunsTheCallbacksRegisteredWhenItStarted) {
    QDEventDispatcher::Callback second;
    // Captures second by reference because it is assigned only after this registration. The
    // callback changes the list while it is being notified: the removed callback still runs in
    // this round, and the added one waits for the next.
    QDEventDispatcher::Register(QDEventId::OnWinCustomLv, [&](const std::any&) {
        calls_.push_back("first");
        QDEventDispatcher::Remove(QDEventId::OnWinCustomLv, second);
        Recorder("late");
    });
    second = Recorder("second");
    QDEventDispatcher::Notify(QDEventId::OnWinCustomLv);
    EXPECT_EQ(calls_, (std::vector<std::string>{"first", "second"}));

    calls_.clear();
    QDEventDispatcher::Notify(QDEventId::OnWinCustomLv);
    // The second round registers another "late" as well, but it does not run in the round that
    // added it, so the name appears once.
    EXPECT_EQ(calls_, (std::vector<std::string>{"first", "late"}));
}

TEST_F(QDEventDispatcherTest, AThrowingCallbackEndsTheNotification) {
    QDEventDispatcher::Register(QDEventId::UMPAgree, [](const std::any&) { throw std::runtime_error("boom"); });
    int after = 0;
    QDEventDispatcher::Register(QDEventId::UMPAgree, [&](const std::any&) { ++after; });
    // The exception reaches the caller of Notify, and callbacks registered after the throwing one
    // are skipped.
    EXPECT_THROW(QDEventDispatcher::Notify(QDEventId::UMPAgree), std::runtime_error);
    EXPECT_EQ(after, 0);
}

// A callback without a function is a caller's mistake: a release build logs it and keeps it out, so
// Notify never reaches an empty function.
TEST_F(QDEventDispatcherTest, ACallbackWithoutAFunctionIsRefusedInARelease) {
    // Failed assertions go to the log while this handler is in place, so the test can go on past
    // each refused registration and inspect the result.
    engine::assertion::ScopedHandler handler(engine::assertion::LogHandler);
    engine::log::ScopedCapture capture;
    QDEventDispatcher::Register(QDEventId::OnWinCustomLv, QDEventDispatcher::Callback{});
    QDEventDispatcher::Register(QDEventId::OnWinCustomLv, std::function<void(const std::any&)>{});
    EXPECT_EQ(QDEventDispatcher::CallbackCount(QDEventId::OnWinCustomLv), 0u);
    Recorder("kept");
    QDEventDispatcher::Notify(QDEventId::OnWinCustomLv);
    EXPECT_EQ(calls_, (std::vector<std::string>{"kept"}));
    EXPECT_TRUE(capture.Contains("pass a callback that holds a function"));
}

}  // namespace
