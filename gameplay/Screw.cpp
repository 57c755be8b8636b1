/*
 * Takes a screw from its hole and back: Disassemble turns it out and slides it aside, the pointer
 * carries it while isActive, and Plug returns it to startPos. Disassemble also stores the level
 * that Level10 casts for the press, Plug and Assemble; if the cast fails, they log an error and
 * skip the level's part. IsDone only reports that the screw is near its hole and plugs nothing
 * itself.
 */
#include "gameplay/Screw.h"

#include <cmath>

#include "core/AudioManager.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/tween/Tween.h"
#include "gameplay/LevelCounters.h"
#include "gameplay/PlayHost.h"

ScrewRepairLevel* Screw::Level10() const {
    auto* lv = dynamic_cast<ScrewRepairLevel*>(_curLevel.get());
    if (!lv) TH_LOG_ERROR("Screw ", sceneObject()->name(), ": no screw-repair level to count on");
    return lv;
}

void Screw::OnStart() {
    if (startPos) sceneObject()->SetPosition(startPos->position());
}

// The camera test covers FollowPointer, which uses Main() unchecked, so call this before it.
bool Screw::TakesPointer() const { return PlayHost::IsPlaying() && engine::Camera::Main() && isActive; }

void Screw::FollowPointer(const engine::PointerEvent& e) {
    const engine::Vec2 p = engine::Camera::Main()->ScreenToWorld(e.screenPosition);
    sceneObject()->SetPosition({p, sceneObject()->position().z});
}

void Screw::OnPointerDown(const engine::PointerEvent& e) {
    if (!TakesPointer()) return;
    AudioManager::Instance()->PlaySFX(AudioClipId::ClickTrash, 1);
    if (ScrewRepairLevel* lv = Level10()) lv->CurScrew() = this;
    sceneObject()->SetLocalScale({1.2f, 1.2f, 1.2f});
    FollowPointer(e);
}

void Screw::OnPointerDrag(const engine::PointerEvent& e) {
    if (TakesPointer()) FollowPointer(e);
}

void Screw::OnPointerUp(const engine::PointerEvent&) {
    // A screw plugged during the drag is inactive by now; Plug has already reset its scale and
    // played the sound, so nothing is repeated here.
    if (!PlayHost::IsPlaying() || !isActive) return;
    sceneObject()->SetLocalScale({1, 1, 1});
    AudioManager::Instance()->PlaySFX(AudioClipId::ArrangeItem, 1);
}

void Screw::Disassemble(BaseCustomLv* level) {
    _curLevel = level;
    engine::SceneObject* self = sceneObject();
    std::uniform_real_distribution<float> aside(kAsideMin, kAsideMax);
    const float targetX = self->localPosition().x + aside(random_);
    AudioManager::Instance()->PlaySFX(AudioClipId::UnScrewing, 1);
    // Appended tweens run one after the other: 0.25 s of turning, then 0.5 s of sliding, 0.75 s in
    // all.
    engine::Tween::Sequence()
        .Append(engine::Tween::LocalRotateZ(self, 180, 0.25f))
        .Append(engine::Tween::LocalMoveX(self, targetX, 0.5f))
        .SetTarget(self);
}

void Screw::Plug() {
    if (!isActive || isPlug) return;
    // Cleared before the tween starts, so further drags cannot pull the screw off its way into the
    // hole.
    isActive = false;
    sceneObject()->SetLocalScale({1, 1, 1});
    if (ScrewRepairLevel* lv = Level10()) lv->SubScrew();
    AudioManager::Instance()->PlaySFX(AudioClipId::ArrangeItem, 1);
    if (startPos) engine::Tween::Move(sceneObject(), startPos->position(), 0.1f);
    isPlug = true;
}

void Screw::Assemble() {
    // No flag guards this call, so each Assemble calls SubScrew again; call it once per screw.
    if (ScrewRepairLevel* lv = Level10()) lv->SubScrew();
    AudioManager::Instance()->PlaySFX(AudioClipId::ArrangeItem, 1);
    engine::Tween::LocalRotateZ(sceneObject(), 180, 0.25f);
}

bool Screw::IsDone() const {
    // Plug clears isActive, so a plugged screw gives false here, not true.
    if (!isActive || !startPos) return false;
    const engine::Vec3 p = sceneObject()->position(), hole = startPos->position();
    // Testing x and y apart accepts a square around the hole, with sides of twice kDoneDistance;
    // depth is ignored.
    return std::fabs(p.x - hole.x) <= kDoneDistance && std::fabs(p.y - hole.y) <= kDoneDistance;
}

void Screw::Fields(engine::FieldVisitor& v) {
    v.Field("isActive", isActive);
    v.Field("isPlug", isPlug);
    v.Field("startPos", startPos);
}

void Screw::FieldProblems(std::vector<FieldProblem>& out) const {
    Require(out, "startPos", startPos);
}
