// Sequences: placement of nested tweens, intervals and callbacks; loops; ownership.
#include <algorithm>

#include "TweenFixture.h"
#include "engine/scene/SceneObject.h"

namespace engine::testing {
namespace {

using Log = std::vector<std::string>;

// Adds tweens that write time-stamped entries to events. "a>50" means that a started at 0.5 s, and
// "a|150" that it completed at 1.5 s.
class SequenceTest : public TweenTest {
protected:
    // A linear tween of *x that logs its start and completion.
    TweenHandle Part(const std::string& name, float* x, float end, float duration) {
        // The callbacks keep the raw pointer x, so the float must outlive the tween.
        return Tween::To<float>([x] { return *x; }, [x](float v) { *x = v; }, end, duration)
            .SetEase(Ease::Linear)
            .OnStart([this, name] { events.push_back(Stamp(name + ">")); })
            .OnComplete([this, name] { events.push_back(Stamp(name + "|")); });
    }
    // World time in hundredths of a second. Adding 0.5 before the cast rounds to the nearest whole
    // number, so a clock slightly under 0.75 still gives 75.
    std::string Stamp(const std::string& what) const {
        return what + std::to_string(static_cast<int>(world.time().time * 100 + 0.5));
    }
};

TEST_F(SequenceTest, PlacementOfAppendJoinInsertIntervalAndCallbacks) {
    float a = 0, b = 0, c = 0, d = 0;
    auto seq = Tween::Sequence();
    // Before the last call, a runs 0 to 1, b 0 to 0.5, the interval ends at 1.5 with the callback,
    // c runs 1.5 to 2.5 and d starts at 0.25. PrependInterval then shifts everything by 0.5,
    // including the callback inserted at 0, for a length of 3.0.
    seq.Append(Part("a", &a, 1, 1))
        .Join(Part("b", &b, 1, 0.5f))
        .AppendInterval(0.5f)
        .AppendCallback([this] { events.push_back(Stamp("cb")); })
        .Append(Part("c", &c, 1, 1))
        .Insert(0.25f, Part("d", &d, 1, 0.25f))
        .InsertCallback(0, [this] { events.push_back(Stamp("zero")); })
        .PrependInterval(0.5f);
    seq.OnComplete([this] { events.push_back(Stamp("seq|")); });
    EXPECT_FLOAT_EQ(seq.Duration(), 3.0f);
    // a, b at 0.5; d at 0.75; the callback at 2.0; c from 2.0 to 3.0.
    Run(1.0, 0.25);
    EXPECT_NEAR(a, 0.5f, 1e-4f);
    EXPECT_NEAR(b, 1.0f, 1e-4f);
    EXPECT_EQ(d, 1.0f);
    EXPECT_EQ(c, 0.0f);
    Run(2.0, 0.25);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(c, 1);
    // Entries with the same stamp follow the order in which the parts were added: b before d at
    // 1.0, and the callback before c at 2.0.
    EXPECT_EQ(events, (Log{"a>50", "b>50", "zero50", "d>75", "b|100", "d|100", "a|150", "cb200", "c>200", "c|300",
                           "seq|300"}));
    EXPECT_FALSE(seq.IsActive());
    EXPECT_EQ(tweens.ActiveTweenCount(), 0);
}

TEST_F(SequenceTest, NestedTweensCaptureTheirStartWhenReached) {
    auto* o = SceneObject::Create("tool");
    auto seq = Tween::Sequence();
    seq.Append(Tween::MoveX(o, 2, 1).SetEase(Ease::Linear)).Append(Tween::MoveX(o, 4, 1).SetEase(Ease::Linear));
    Run(1.5);
    // The second move starts from 2, where the first one ended, so halfway it is at 3. Had it read
    // its start when it was created, it would be at 1 + 1 = 2 here.
    EXPECT_NEAR(o->position().x, 3, 1e-4f);
    Run(0.5);
    EXPECT_EQ(o->position().x, 4);
}

TEST_F(SequenceTest, RestartLoopsRewindAndReplay) {
    float a = 0, b = 0;
    int callbacks = 0, steps = 0;
    auto seq = Tween::Sequence();
    // The callback sits exactly where a ends and b begins. It must fire once per loop, not twice
    // at the boundary.
    seq.Append(Part("a", &a, 1, 0.5f)).Append(Part("b", &b, 1, 0.5f)).InsertCallback(0.5f, [&] { ++callbacks; });
    seq.SetLoops(2).OnStepComplete([&] { ++steps; });
    Run(0.75);
    EXPECT_EQ(a, 1);
    EXPECT_NEAR(b, 0.5f, 1e-4f);
    Run(0.5);  // 0.25 into the second loop: both rewound, a playing again
    EXPECT_NEAR(a, 0.5f, 1e-4f);
    EXPECT_EQ(b, 0);
    EXPECT_EQ(steps, 1);
    Run(1.0);
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(callbacks, 2);
    EXPECT_EQ(std::count(events.begin(), events.end(), "a>25"), 1);  // OnStart once
    // The second loop begins at 1.0, so a ends again at 1.5. The rewind at 1.0 must not be
    // reported as a completion.
    EXPECT_EQ(std::count(events.begin(), events.end(), "a|100"), 0);
    EXPECT_EQ(std::count(events.begin(), events.end(), "a|150"), 1);
    EXPECT_EQ(b, 1);
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(SequenceTest, YoyoPlaysTheTimelineBack) {
    float a = 0, b = 0;
    auto seq = Tween::Sequence();
    seq.Append(Part("a", &a, 1, 1)).Append(Part("b", &b, 1, 1));
    // The second loop runs backwards, so the whole takes 4 s. At time 2.5 the position is 4 - 2.5
    // = 1.5, and at 3.5 it is 0.5.
    seq.SetLoops(2, LoopType::Yoyo);
    Run(1.5);
    EXPECT_NEAR(b, 0.5f, 1e-4f);
    Run(1.0);  // 0.5 back from the end: at 1.5
    EXPECT_EQ(a, 1);
    EXPECT_NEAR(b, 0.5f, 1e-4f);
    Run(1.0);  // at 0.5
    EXPECT_NEAR(a, 0.5f, 1e-4f);
    EXPECT_EQ(b, 0);
    Run(1.0);
    EXPECT_EQ(a, 0);
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(SequenceTest, NestedSequencesAndDelaysInsideTheTimeline) {
    float a = 0, b = 0;
    auto inner = Tween::Sequence();
    inner.AppendInterval(0.5f).Append(Part("b", &b, 1, 0.5f));
    auto outer = Tween::Sequence();
    // The delay counts as part of a's length: 0.5 + 0.5, plus 1.0 for the inner sequence, gives
    // 2.0.
    outer.Append(Part("a", &a, 1, 0.5f).SetDelay(0.5f)).Append(inner);
    EXPECT_FLOAT_EQ(outer.Duration(), 2.0f);
    Run(0.75);
    EXPECT_NEAR(a, 0.5f, 1e-4f);
    // At 1.75 the inner sequence is 0.75 in. Its interval took 0.5, so b is 0.25 into its 0.5 s.
    Run(1.0);
    EXPECT_NEAR(b, 0.5f, 1e-4f);
    world.Tick(0.25);
    EXPECT_EQ(b, 1);
    EXPECT_FALSE(inner.IsActive());
}

TEST_F(SequenceTest, KillingASequenceKillsItsTweensAndNestedControlsAreIgnored) {
    float a = 0;
    int kills = 0;
    auto part = Part("a", &a, 1, 1);
    part.OnKill([&] { ++kills; });
    auto seq = Tween::Sequence();
    seq.Append(part);
    EXPECT_EQ(tweens.PlayingCount(), 1);  // only the sequence is top-level
    world.Tick(0.25);
    // Once appended, the tween is driven by the sequence alone. Both calls have no effect, and two
    // ticks of 0.25 bring a to 0.5.
    part.Pause();
    part.Complete();
    world.Tick(0.25);
    EXPECT_NEAR(a, 0.5f, 1e-4f);
    // A plain kill leaves a where it was and passes on to the nested tween, whose OnKill fires
    // once.
    seq.Kill();
    EXPECT_FALSE(part.IsActive());
    EXPECT_EQ(kills, 1);
    world.Tick(0.25);
    EXPECT_NEAR(a, 0.5f, 1e-4f);
}

TEST_F(SequenceTest, CompleteJumpsThroughEveryCallback) {
    float a = 0, b = 0;
    auto seq = Tween::Sequence();
    seq.Append(Part("a", &a, 1, 1)).AppendCallback([this] { events.push_back("cb"); }).Append(Part("b", &b, 1, 1));
    Run(0.5);
    // The jump visits the rest of the timeline in order. The stamps all read 50 because world time
    // does not move during the call.
    seq.Complete();
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
    EXPECT_EQ(events, (Log{"a>25", "a|50", "cb", "b>50", "b|50"}));
}

TEST_F(SequenceTest, DeadTargetInsideASequenceDropsOnlyThatTween) {
    auto* gone = SceneObject::Create("gone");
    auto* kept = SceneObject::Create("kept");
    int goneCompletes = 0;
    auto seq = Tween::Sequence();
    seq.Append(Tween::MoveX(gone, 1, 1).OnComplete([&] { ++goneCompletes; })).Join(Tween::MoveX(kept, 1, 1));
    Run(0.5);
    SceneObject::Destroy(gone);
    // Together with the runs around it this makes 1.25 s, past the end. The surviving tween must
    // arrive and the sequence finish despite the lost one.
    world.Tick(0.25);
    Run(0.5);
    EXPECT_EQ(goneCompletes, 0);
    EXPECT_EQ(kept->position().x, 1);
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(SequenceTest, CallbackOnlySequence) {
    auto seq = Tween::Sequence();
    // Both callbacks sit at time 0 in a sequence without length, so one tick fires them in order
    // and ends it.
    seq.InsertCallback(0, [this] { events.push_back("now"); }).AppendCallback([this] { events.push_back("same"); });
    world.Tick(0.1);
    EXPECT_EQ(events, (Log{"now", "same"}));
    EXPECT_FALSE(seq.IsActive());
}

}  // namespace
}  // namespace engine::testing
