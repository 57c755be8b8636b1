/*
 * Passes presses, drags and releases on to BaseOb only while _isActive is set, and snaps the
 * decoration to its place when it is dropped close enough. Init opens that gate and enables the
 * collider; a successful IsCorrect closes it, so the placed piece no longer reacts.
 */
#include "gameplay/ItemDecor.h"

#include "core/AudioManager.h"
#include "engine/log/Log.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "gameplay/BaseCustomLv.h"

void ItemDecor::Init(BaseCustomLv* lv) {
    BaseOb::Init(lv);
    _isActive = true;
    if (auto* c = sceneObject()->GetComponent<engine::Collider2D>()) c->SetEnabled(true);
    engine::log::Info("Active done " + sceneObject()->name());
}

void ItemDecor::OnPointerDown(const engine::PointerEvent& e) {
    engine::log::Info("Click");
    if (!_isActive) return;
    engine::log::Info("Click 1");
    BaseOb::OnPointerDown(e);
}

void ItemDecor::OnPointerUp(const engine::PointerEvent& e) {
    engine::log::Info("Done");
    if (!_isActive) return;
    engine::log::Info("Done 1");
    BaseOb::OnPointerUp(e);
}

void ItemDecor::OnPointerDrag(const engine::PointerEvent& e) {
    if (_isActive) BaseOb::OnPointerDrag(e);
}

bool ItemDecor::IsCorrect() {
    if (!correctPos) return false;
    // Depth is ignored: an offset of 0.6 by 0.5 is about 0.78 and snaps, while 0.6 by 0.6 is about
    // 0.85 and does not.
    if (engine::Vec2::Distance(sceneObject()->position().xy(), correctPos->position().xy()) > kSnapDistance)
        return false;
    sceneObject()->SetPosition(correctPos->position());
    AudioManager::Instance()->PlaySFX(AudioClipId::ArrangeItem, 1);
    _isActive = false;
    return true;
}

void ItemDecor::Fields(engine::FieldVisitor& v) {
    BaseOb::Fields(v);
    v.Field("_isActive", _isActive);
    v.Field("correctPos", correctPos);
    v.Field("isCorrect", isCorrect);
}

void ItemDecor::FieldProblems(std::vector<FieldProblem>& out) const { Require(out, "correctPos", correctPos); }
