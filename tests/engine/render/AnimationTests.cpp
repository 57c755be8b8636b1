/*
 * Tests animation at two levels: tracks and clips evaluated or parsed on their own, and the two
 * components that play clips in a ticking World, Animator with states and triggers and
 * SkeletonAnimation with numbered tracks and queues. The component tests add the component to the
 * root "Hero", advance whole frames with Run, and read the result from the child "Arm", the
 * current state or entry, callbacks or captured log lines. Clip lengths and delays are multiples
 * of the frame time, so expected values follow from counting frames.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/render/Animator.h"
#include "engine/render/SkeletonAnimation.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/World.h"

using namespace engine;

namespace {
constexpr double kStep = 0.0625;  // 1/16 s frames: exact in binary, so clip ends fall on frames

// A clip moving the child "Arm" along x from `from` to `to` over `length` seconds.
std::shared_ptr<AnimationClip> MoveClip(const std::string& name, float from, float to, float length, bool loop = false) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = name;
    clip->loop = loop;
    AnimationTrack t;
    t.path = "Arm";
    t.property = AnimProperty::PositionX;
    // Equal from and to values give a constant pose, so one read of the arm's x tells which clip
    // is in control: 5 means idle in the queue test.
    t.keys = {{0, from}, {length, to}};
    clip->tracks.push_back(t);
    return clip;
}

// Members are initialised in declaration order, so world must stay above the two objects for it to
// exist when they are created.
struct AnimFixture : ::testing::Test {
    World world;
    SceneObject* root = SceneObject::Create("Hero");
    SceneObject* arm = SceneObject::Create("Arm", root);
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) world.Tick(kStep);
    }
};
}  // namespace

TEST(AnimationTrack, InterpolatesClampsAndSteps) {
    AnimationTrack t;
    // The keys are unevenly spaced to show that interpolation uses the gap between neighbours: at
    // 2 the value is 10 + (2 - 1) / (3 - 1) * 20 = 20. Times before the first key or after the
    // last take that key's value.
    t.keys = {{0, 0}, {1, 10}, {3, 30}};
    struct Case {
        float time, value;
    } cases[] = {{-1, 0}, {0, 0}, {0.5f, 5}, {1, 10}, {2, 20}, {3, 30}, {9, 30}};
    for (auto& c : cases) EXPECT_FLOAT_EQ(t.Evaluate(c.time), c.value) << c.time;
    // A stepped track holds the last key passed, so 2.9 still gives the 10 set at time 1.
    t.stepped = true;
    EXPECT_FLOAT_EQ(t.Evaluate(2.9f), 10);
}

TEST(AnimationClip, JsonErrorsNameTheProblem) {
    std::string error;
    auto ok = AnimationClip::FromJson(nlohmann::json::parse(R"({"name":"wave","tracks":[{"path":"Arm",
        "property":"rotation","keys":[[0,0],[0.5,30]]}],"events":[{"time":0.25,"name":"Hit"}]})"), error);
    ASSERT_TRUE(ok) << error;
    // The length comes from the last key, at 0.5, not from the event at 0.25.
    EXPECT_FLOAT_EQ(ok->duration(), 0.5f);
    EXPECT_FALSE(AnimationClip::FromJson(nlohmann::json::parse(R"({"tracks":[{"property":"colour","keys":[]}]})"), error));
    EXPECT_NE(error.find("unknown property 'colour'"), std::string::npos) << error;
    EXPECT_FALSE(AnimationClip::FromJson(nlohmann::json::parse(R"({"tracks":[{"property":"alpha","keys":[[1]]}]})"), error));
    EXPECT_NE(error.find("[time, value]"), std::string::npos) << error;
}

TEST_F(AnimFixture, AnimatorTriggersMoveBetweenStates) {
    auto controller = std::make_shared<AnimatorController>();
    // No call names a start state; Idle, added first, is the one the animator enters.
    controller->AddState("Idle", MoveClip("idle", 0, 0, 1), true);
    // The last argument names the state to go to when the non-looping clip ends. Hurt has none, so
    // it stays current.
    controller->AddState("Wave", MoveClip("wave", 0, 4, 0.5f), false, "Idle");
    controller->AddState("Hurt", MoveClip("hurt", -1, -1, 0.25f), false);
    controller->AddTransition("Idle", "wave", "Wave");
    controller->AddTransition("", "hurt", "Hurt");  // from any state
    auto* animator = root->AddComponent<Animator>();
    std::vector<std::string> entered;
    // Hooked up before the controller is set, so the first entry into Idle is recorded whenever it
    // happens.
    animator->onStateEnter = [&](const std::string& s) { entered.push_back(s); };
    animator->SetController(controller);
    Run(1);
    EXPECT_EQ(animator->currentState(), "Idle");

    animator->SetTrigger("wave");
    Run(1);  // the trigger is taken in the same frame's animation phase
    EXPECT_EQ(animator->currentState(), "Wave");
    EXPECT_FALSE(animator->IsTriggerSet("wave"));
    // The frame that entered Wave left it at time 0, so four more frames give x = 4 * 0.25 / 0.5 =
    // 2.
    Run(4);  // 0.25 s into the 0.5 s wave
    EXPECT_NEAR(arm->localPosition().x, 2.0f, 1e-4f);
    Run(4);  // the wave ends and hands back to Idle
    EXPECT_EQ(animator->currentState(), "Idle");

    animator->SetTrigger("wave");
    animator->SetTrigger("hurt");  // the state's own transition is tried first
    Run(1);
    EXPECT_EQ(animator->currentState(), "Wave");
    EXPECT_TRUE(animator->IsTriggerSet("hurt")) << "an unused trigger stays set";
    // Only one transition was taken in the last frame. The waiting "hurt" now fires from Wave
    // through the any-state transition, well before Wave's own end.
    Run(1);
    EXPECT_EQ(animator->currentState(), "Hurt");
    EXPECT_FLOAT_EQ(arm->localPosition().x, -1);
    EXPECT_EQ(entered, (std::vector<std::string>{"Idle", "Wave", "Idle", "Wave", "Hurt"}));

    animator->SetTrigger("wave");  // Hurt has no wave transition: it waits
    Run(3);
    EXPECT_EQ(animator->currentState(), "Hurt");

    // The second argument is a fraction of the clip, not seconds: half of 0.5 s is 0.25 s, where x
    // is 2, while 0.5 s would give 4. Play also poses the arm at once, with no frame run in
    // between.
    animator->Play("Wave", 0.5f);
    EXPECT_EQ(animator->currentState(), "Wave");
    EXPECT_NEAR(arm->localPosition().x, 2.0f, 1e-4f);
}

TEST_F(AnimFixture, AnimatorBadNamesLogAndChangeNothing) {
    auto controller = std::make_shared<AnimatorController>();
    // A state may have no clip; these tests need only its name.
    controller->AddState("Idle", nullptr, true);
    auto* animator = root->AddComponent<Animator>();
    animator->SetController(controller);
    Run(1);
    // Capturing starts after the first frame, so the messages checked below come from the bad
    // calls or the frame after them.
    log::ScopedCapture capture;
    animator->SetTrigger("jump");
    animator->Play("Fly");
    Run(1);
    EXPECT_EQ(animator->currentState(), "Idle");
    EXPECT_TRUE(capture.Contains("no trigger 'jump'"));
    EXPECT_TRUE(capture.Contains("no state 'Fly'"));
}

TEST_F(AnimFixture, AnimatorRestartsDefaultStateOnReactivation) {
    auto controller = std::make_shared<AnimatorController>();
    controller->AddState("Idle", nullptr, true);
    controller->AddState("Open", nullptr, true);
    controller->AddTransition("", "open", "Open");
    auto* animator = root->AddComponent<Animator>();
    animator->SetController(controller);
    Run(1);
    animator->SetTrigger("open");
    // Taking the transition uses up the trigger. Were it still set after reactivation, the
    // any-state transition would lead straight back to Open and hide the restart.
    Run(1);
    EXPECT_EQ(animator->currentState(), "Open");
    root->SetActive(false);
    Run(1);
    root->SetActive(true);
    Run(1);
    EXPECT_EQ(animator->currentState(), "Idle");
}

TEST_F(AnimFixture, ClipPlayerQueuesAfterTheCurrentCycleAndReportsCompletion) {
    auto* player = root->AddComponent<SkeletonAnimation>();
    player->AddClip(MoveClip("walk", 0, 1, 0.5f));
    player->AddClip(MoveClip("idle", 5, 5, 0.25f));
    std::vector<std::string> completed;
    player->onComplete = [&](TrackEntry& e) { completed.push_back(e.animation); };

    ASSERT_TRUE(player->SetAnimation(0, "walk", true));
    Run(2);  // 0.125 s into the first walk cycle
    auto queued = player->AddAnimation(0, "idle", true, 0.125f);
    ASSERT_TRUE(queued);
    EXPECT_EQ(player->QueuedCount(0), 1u);
    Run(2);  // 0.25 s: still walking (the cycle ends at 0.5, then 0.125 s of delay)
    EXPECT_EQ(player->GetCurrent(0)->animation, "walk");
    Run(5);  // 0.5625 s
    EXPECT_EQ(player->GetCurrent(0)->animation, "walk");
    EXPECT_EQ(completed, (std::vector<std::string>{"walk"}));
    Run(1);  // 0.625 s: the idle takes over
    // The entry returned when queueing is the same one that becomes current, so callers can keep
    // it to recognise their animation.
    EXPECT_EQ(player->GetCurrent(0), queued);
    EXPECT_FLOAT_EQ(arm->localPosition().x, 5);
    Run(4);  // 0.25 s of a looping 0.25 s idle: one completion
    EXPECT_EQ(completed, (std::vector<std::string>{"walk", "idle"}));
}

TEST_F(AnimFixture, ClipPlayerRunsQueuedNonLoopingChainAndHigherTrackWins) {
    auto* player = root->AddComponent<SkeletonAnimation>();
    player->AddClip(MoveClip("a", 0, 1, 0.25f));
    player->AddClip(MoveClip("b", 10, 10, 0.25f));
    player->AddClip(MoveClip("over", 7, 7, 1));
    int entryCompletions = 0;
    auto first = player->SetAnimation(0, "a", false);
    // This callback belongs to the one entry, unlike the player-wide onComplete, so the end of "b"
    // does not raise the count.
    first->onComplete = [&](TrackEntry&) { ++entryCompletions; };
    player->AddAnimation(0, "b", false, 0);
    Run(4);  // 0.25 s: a completes, b starts at once
    EXPECT_EQ(entryCompletions, 1);
    EXPECT_EQ(player->GetCurrent(0)->animation, "b");
    // 0.625 s is well past the end of the 0.25 s clip; with nothing queued, the finished entry
    // stays current.
    Run(10);
    EXPECT_TRUE(player->GetCurrent(0)->completed);
    EXPECT_FLOAT_EQ(arm->localPosition().x, 10) << "a finished clip holds its last pose";
    // Both tracks write the arm's x, and track 1 is applied over track 0, so 7 replaces the held
    // 10.
    player->SetAnimation(1, "over", true);
    Run(1);
    EXPECT_FLOAT_EQ(arm->localPosition().x, 7);
    player->ClearTrack(1);
    EXPECT_EQ(player->GetCurrent(1), nullptr);
}

TEST_F(AnimFixture, ClipPlayerMissingAnimationLogsAndKeepsTrack) {
    auto* player = root->AddComponent<SkeletonAnimation>();
    player->AddClip(MoveClip("walk", 0, 1, 0.5f));
    player->SetAnimation(0, "walk", true);
    log::ScopedCapture capture;
    // A failed lookup returns null and must neither replace the playing entry nor leave anything
    // in the queue.
    EXPECT_EQ(player->SetAnimation(0, "fly", true), nullptr);
    EXPECT_EQ(player->AddAnimation(0, "fly", true, 0), nullptr);
    EXPECT_TRUE(capture.Contains("'fly'"));
    EXPECT_EQ(player->GetCurrent(0)->animation, "walk");
    EXPECT_EQ(player->QueuedCount(0), 0u);
}

TEST_F(AnimFixture, ClipAlphaAndEventsReachTheirTargets) {
    auto* sr = arm->AddComponent<SpriteRenderer>();
    auto clip = std::make_shared<AnimationClip>();
    clip->name = "fade";
    AnimationTrack t;
    t.path = "Arm";
    t.property = AnimProperty::Alpha;
    t.keys = {{0, 1}, {0.5f, 0}};
    clip->tracks.push_back(t);
    clip->events.push_back({0.125f, "Half"});
    auto* player = root->AddComponent<SkeletonAnimation>();
    player->AddClip(clip);
    std::vector<std::string> events;
    player->onEvent = [&](TrackEntry&, const std::string& n) { events.push_back(n); };
    // The clip's own loop flag is untouched; the argument here makes it repeat. Alpha at 0.25 s is
    // 1 - 0.25 / 0.5 = 0.5.
    player->SetAnimation(0, "fade", true);
    Run(4);  // 0.25 s
    EXPECT_NEAR(sr->color.a, 0.5f, 1e-4f);
    // The event is due at 0.125 s and again at 0.625 s. Both fall exactly on a frame, and each
    // must be reported once, not twice or never.
    Run(8);  // 0.75 s: the second cycle passed the event again
    EXPECT_EQ(events, (std::vector<std::string>{"Half", "Half"}));
}
