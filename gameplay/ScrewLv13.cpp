/*
 * A touch by the screwdriver's tip starts the turn that isAssemble calls for, and the last
 * callback of that turn flips the flag, so the next accepted touch goes the other way. The handler
 * needs canUse set from outside, and both turns clear it before their tween begins. Both
 * directions count the same two level counters down, one at the start and one at the end.
 */
#include "gameplay/ScrewLv13.h"

#include "core/AudioManager.h"
#include "engine/log/Log.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/tween/Tween.h"
#include "gameplay/BaseCustomLv.h"
#include "gameplay/LevelCounters.h"

// A level that is no ScrewCountLevel gives null and a logged error; the callers then skip the
// count, but the turn still plays and flips isAssemble.
ScrewCountLevel* ScrewLv13::Counters() const {
    auto* counters = dynamic_cast<ScrewCountLevel*>(level());
    if (!counters) TH_LOG_ERROR("ScrewLv13 ", sceneObject()->name(), ": its level keeps no screw counters; not counted");
    return counters;
}

void ScrewLv13::OnTriggerEnter(engine::Collider2D* other) {
    if (!canUse || !other || !other->gameObject()->CompareTag(kTipTag)) return;
    if (isAssemble)
        UnScrew();
    else
        Screw();
    AudioManager::Instance()->PlaySFX(AudioClipId::UnScrewing, 1);
}

void ScrewLv13::UnScrew() {
    canUse = false;
    if (ScrewCountLevel* c = Counters()) --c->NumOfScrewed();
    engine::SceneObject* self = sceneObject();
    // Taken before any tween runs, so the slide ends 0.5 from the resting place: a local x of 2
    // goes to 2.5.
    const float outX = self->localPosition().x + 0.5f;
    engine::Tween::Sequence()
        .Append(engine::Tween::Scale(self, engine::Vec3{1.2f, 1.2f, 1}, 1))
        .Join(engine::Tween::LocalRotateZ(self, kTurnDegrees, 1, engine::RotateMode::FastBeyond360))
        .Append(engine::Tween::LocalMoveX(self, outX, 1))
        .AppendCallback([this] {
            // Flipped only here, after growing with the spin (1 s) and sliding (1 s), so
            // isAssemble stays true for the whole turn.
            isAssemble = false;
            if (ScrewCountLevel* c = Counters()) --c->NumOfScrew();
        })
        .SetTarget(self);
}

void ScrewLv13::Screw() {
    canUse = false;
    if (ScrewCountLevel* c = Counters()) --c->NumOfScrewed();
    engine::SceneObject* self = sceneObject();
    self->SetLocalScale({1.2f, 1.2f, 1});
    // The target is read once at the touch; without posCorrect the screw turns back in where it
    // lies.
    const engine::Vec3 hole = posCorrect ? posCorrect->position() : self->position();
    engine::Tween::Sequence()
        .Append(engine::Tween::Move(self, hole, 1))
        .AppendCallback([] { AudioManager::Instance()->PlaySFX(AudioClipId::UnScrewing, 1); })
        .Append(engine::Tween::Scale(self, engine::Vec3{1, 1, 1}, 1))
        .Join(engine::Tween::LocalRotateZ(self, kTurnDegrees, 0.9f, engine::RotateMode::FastBeyond360))
        .AppendCallback([this] {
            isAssemble = true;
            if (ScrewCountLevel* c = Counters()) --c->NumOfScrew();
        })
        .SetTarget(self);
}

void ScrewLv13::Fields(engine::FieldVisitor& v) {
    BaseObDeran::Fields(v);
    v.Field("isAssemble", isAssemble);
    v.Field("canUse", canUse);
    v.Field("posCorrect", posCorrect);
    v.Field("posOut", posOut);
}

void ScrewLv13::FieldProblems(std::vector<FieldProblem>& out) const {
    Require(out, "posCorrect", posCorrect);
}
