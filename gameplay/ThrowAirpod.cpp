/*
 * Limits the drag to a band around the press point and replaces the fling with a tweened flight.
 */
#include "gameplay/ThrowAirpod.h"

#include <cmath>

#include "engine/tween/Tween.h"
#include "gameplay/PlayHost.h"

void ThrowAirpod::OnPointerDown(const engine::PointerEvent& e) {
    TrashOb::OnPointerDown(e);
    if (const auto point = PointerPoint(e)) startMousePos = *point;
}

void ThrowAirpod::OnPointerDrag(const engine::PointerEvent& e) {
    if (!PlayHost::IsPlaying() || !isDragging) return;
    const auto p = PointerPoint(e);
    if (!p) return;
    // With a press at (2, 1), a pointer at (2.3, 1.5) moves it; (2.5, 1.5) is too far sideways and
    // (2.3, 1) is not above the press, so it stays.
    if (p->y <= startMousePos.y || std::fabs(p->x - startMousePos.x) > kSideBand) return;
    sceneObject()->SetPosition({*p - _offsetDistance, sceneObject()->position().z});
}

void ThrowAirpod::Throw1() {
    // With its collider off, the flying earphone takes no more presses or trigger contacts.
    if (auto* collider = sceneObject()->GetComponent<engine::Collider2D>()) collider->SetEnabled(false);
    if (engine::SpriteRenderer* look = Look()) {
        look->SetSortingLayerName("TrashOb");
        look->sortingOrder = 100;
        engine::Tween::MoveY(sceneObject(), sceneObject()->position().y + kFlyUp, 1).SetEase(engine::Ease::InOutQuad);
    }
    _canUse = false;
}
