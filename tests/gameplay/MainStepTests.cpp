/*
 * Drives the step machine with builders that write each call to a log, then compares the log to
 * pin the order of calls. A change of step runs the old exit, has the builder fill the three
 * slots, and runs the new enter; execute runs when asked. The actions hold a pointer to Builders,
 * which in turn refers to the test's log, so both must outlive the calls into the machine.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "gameplay/MainStep.h"

namespace {

// A level family's builder and a member's override that calls it first and then appends.
struct Builders {
    std::vector<std::string>& log;

    void Base(const std::string& name, MainStep::Action& enter, MainStep::Action& execute, MainStep::Action& exit) {
        log.push_back("build " + name);
        enter = [this, name] { log.push_back("enter " + name); };
        execute = [this, name] { log.push_back("execute " + name); };
        exit = [this, name] { log.push_back("exit " + name); };
    }
    void Override(const std::string& name, MainStep::Action& enter, MainStep::Action& execute, MainStep::Action& exit) {
        Base(name, enter, execute, exit);
        // Adding to the slot keeps what Base put there and runs after it. A plain assignment, or
        // calling Base last, would lose one of the two actions.
        enter += [this, name] { log.push_back("enter+ " + name); };
        exit += [this, name] { log.push_back("exit+ " + name); };
    }
    MainStep::StepAction Step(const std::string& name, bool appending = false) {
        return [this, name, appending](MainStep::Action& a, MainStep::Action& b, MainStep::Action& c) {
            if (appending)
                Override(name, a, b, c);
            else
                Base(name, a, b, c);
        };
    }
};

TEST(MainStepTest, ChangeStepRunsOldExitThenBuilderThenNewEnter) {
    std::vector<std::string> log;
    Builders builders{log};
    MainStep machine;
    engine::log::ScopedCapture capture;

    machine.Execute();  // empty slots: nothing
    machine.ChangeStep(builders.Step("wipe"));
    EXPECT_EQ(log, (std::vector<std::string>{"build wipe", "enter wipe"}));  // no exit on the first step
    EXPECT_TRUE(capture.Contains("111change"));

    log.clear();
    machine.Execute();
    machine.ChangeStep(builders.Step("throw"));
    EXPECT_EQ(log, (std::vector<std::string>{"execute wipe", "exit wipe", "build throw", "enter throw"}));

    // An empty builder leaves every slot empty: later calls skip them.
    log.clear();
    // The builder clears the slots itself, so the test does not depend on what they hold when it
    // is called.
    machine.ChangeStep([](MainStep::Action& a, MainStep::Action& b, MainStep::Action& c) {
        a = nullptr;
        b = nullptr;
        c = nullptr;
    });
    machine.Execute();
    machine.ChangeStep(builders.Step("arrange"));
    EXPECT_EQ(log, (std::vector<std::string>{"exit throw", "build arrange", "enter arrange"}));
}

TEST(MainStepTest, AppendingBuilderRunsTheBaseActionsFirst) {
    std::vector<std::string> log;
    Builders builders{log};
    MainStep machine;
    machine.ChangeStep(builders.Step("spray", true));
    machine.ChangeStep(builders.Step("clean"));
    EXPECT_EQ(log, (std::vector<std::string>{"build spray", "enter spray", "enter+ spray", "exit spray", "exit+ spray",
                                             "build clean", "enter clean"}));
}

TEST(MainStepTest, AnExecuteActionMayChangeTheStepWhileItRuns) {
    std::vector<std::string> log;
    Builders builders{log};
    MainStep machine;
    machine.ChangeStep([&](MainStep::Action& enter, MainStep::Action& execute, MainStep::Action& exit) {
        enter = nullptr;
        exit = [&] { log.push_back("exit first"); };
        execute = [&] {
            // This overwrites the slot that holds the running lambda, and the lambda still uses
            // its captures on the next line. Execute therefore has to keep the action alive until
            // it returns. The second Execute then runs the new slot.
            machine.ChangeStep(builders.Step("second"));  // replaces the running slot
            log.push_back("after change");
        };
    });
    machine.Execute();
    machine.Execute();
    EXPECT_EQ(log, (std::vector<std::string>{"exit first", "build second", "enter second", "after change",
                                             "execute second"}));
}

}  // namespace
