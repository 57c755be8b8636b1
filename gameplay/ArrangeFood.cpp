/*
 * Handles one draggable food piece from press to drop. A press raises the piece, swaps its picture
 * and starts the tilt; a release undoes that look after the base class has handled the drop.
 * IsCorrect is more than a question: when the piece is close enough it also snaps and locks it.
 */
#include "gameplay/ArrangeFood.h"

#include <cmath>

#include "core/AudioManager.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/tween/Tween.h"
#include "gameplay/BaseCustomLv.h"
#include "gameplay/PlayHost.h"

void ArrangeFood::OnStart() {
    // Must be read before the first press, which overwrites the order with 100; OnPointerUp
    // restores this value.
    if (engine::SpriteRenderer* look = Look()) _sortOd = look->sortingOrder;
}

void ArrangeFood::OnPointerDown(const engine::PointerEvent& e) {
    if (isCorrect || !PlayHost::IsPlaying()) return;
    AudioManager::Instance()->PlaySFX(AudioClipId::ClickTrash, 1);
    _isDragging = true;
    ReportPressed();
    if (engine::SpriteRenderer* look = Look()) {
        look->sortingOrder = 100;
        if (spMouseDown.Shared()) look->SetSprite(spMouseDown.Shared());
    }
    // Keeps the distance from the piece's centre to the pointer, so a piece grabbed by its edge
    // need not jump to the pointer.
    if (const auto point = PointerPoint(e)) _offsetDistance = *point - sceneObject()->position().xy();
    engine::Tween::LocalRotateZ(sceneObject(), rotationZ, 0.5f).SetEase(engine::Ease::InOutQuad);
}

void ArrangeFood::OnPointerUp(const engine::PointerEvent& e) {
    ItemArrange::OnPointerUp(e);
    engine::Tween::LocalRotateZ(sceneObject(), 0, 0.5f).SetEase(engine::Ease::InOutQuad);
    if (engine::SpriteRenderer* look = Look()) {
        look->sortingOrder = _sortOd;
        if (spMouseUp.Shared()) look->SetSprite(spMouseUp.Shared());
    }
}

bool ArrangeFood::IsCorrect() {
    if (!correctPos) return false;
    const engine::Vec3 at = sceneObject()->position(), slot = correctPos->position();
    // The axes are tested apart, so the zone is a square and its border counts as inside: with a
    // limit of 1, offsets of 0.9 and 0.9 pass although the distance is about 1.27.
    if (std::fabs(at.x - slot.x) > kSnapDistance || std::fabs(at.y - slot.y) > kSnapDistance) return false;
    sceneObject()->SetPosition({slot.x, slot.y, rotationZ});
    if (engine::SpriteRenderer* look = Look()) look->sortingOrder = 0;
    if (auto* collider = sceneObject()->GetComponent<engine::Collider2D>()) collider->SetEnabled(false);
    AudioManager::Instance()->PlaySFX(AudioClipId::ArrangeItem, 1);
    _isDragging = false;
    return true;
}

void ArrangeFood::Fields(engine::FieldVisitor& v) {
    ItemArrange::Fields(v);
    v.Field("rotationZ", rotationZ);
    v.Field("spMouseDown", spMouseDown);
    v.Field("spMouseUp", spMouseUp);
}

void ArrangeFood::FieldProblems(std::vector<FieldProblem>& out) const { Require(out, "correctPos", correctPos); }
