/*
 * Puts an arrange item at its start place, turns it while it is held, and tests on request whether
 * it landed on its slot. The test is also the action: on success it moves the item, updates the
 * slot's sprite and plays a sound. It leaves isCorrect for its caller to set, and that flag is
 * what makes later presses and releases return early.
 */
#include "gameplay/ItemArrange.h"

#include "core/AudioManager.h"
#include "engine/log/Log.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "gameplay/BaseCustomLv.h"

void ItemArrange::OnStart() {
    if (startPos)
        sceneObject()->SetLocalPosition(startPos->localPosition());
    else
        TH_LOG_ERROR("ItemArrange ", sceneObject()->name(), ": startPos is not set; the item stays where it is");
}

void ItemArrange::OnPointerDown(const engine::PointerEvent& e) {
    if (isCorrect) return;
    if (isRotate) sceneObject()->SetRotation(90);
    BaseOb::OnPointerDown(e);
}

void ItemArrange::OnPointerUp(const engine::PointerEvent& e) {
    if (isCorrect) return;
    if (isRotate) sceneObject()->SetRotation(0);
    BaseOb::OnPointerUp(e);
}

bool ItemArrange::IsCorrect() {
    if (!correctPos) return false;
    // Only x and y are compared, and a distance of exactly 1 still snaps.
    if (engine::Vec2::Distance(sceneObject()->position().xy(), correctPos->position().xy()) > kSnapDistance)
        return false;
    // OnPointerUp sets the angle to 0, so a rotating item has to be turned again to lie right on
    // its slot.
    if (isRotate) sceneObject()->SetRotation(90);
    sceneObject()->SetPosition(correctPos->position());
    HandleSpriteItem(activeSprite);
    AudioManager::Instance()->PlaySFX(AudioClipId::ArrangeItem, 1);
    _isDragging = false;
    return true;
}

void ItemArrange::HandleSpriteItem(bool show) {
    if (!correctPos) return;
    if (auto* slot = correctPos->GetComponent<engine::SpriteRenderer>()) slot->SetEnabled(show);
}

void ItemArrange::Fields(engine::FieldVisitor& v) {
    BaseOb::Fields(v);
    v.Field("startPos", startPos);
    v.Field("correctPos", correctPos);
    v.Field("isCorrect", isCorrect);
    v.Field("isRotate", isRotate);
    v.Field("activeSprite", activeSprite);
}

void ItemArrange::FieldProblems(std::vector<FieldProblem>& out) const {
    Require(out, "startPos", startPos);
    Require(out, "correctPos", correctPos);
}
