#include "meta/ColliderButton.h"

#include "engine/physics/Collider2D.h"
#include "engine/scene/SceneObject.h"

engine::Button* ColliderButton::Target() const {
    if (engine::Button* set = button.get()) return set;
    return gameObject()->GetComponent<engine::Button>();
}

void ColliderButton::OnPointerDown(const engine::PointerEvent&) { pressed_ = true; }

void ColliderButton::OnPointerUp(const engine::PointerEvent& e) {
    if (!pressed_) return;
    pressed_ = false;
    bool over = false;
    for (engine::Collider2D* collider : gameObject()->GetComponents<engine::Collider2D>())
        if (collider->IsLive() && collider->OverlapPoint(e.worldPosition)) over = true;
    if (!over) return;
    engine::Button* target = Target();
    // The target may sit on a hidden object (a marker swapped for its badge); only its flag counts.
    if (target && target->enabled() && target->IsInteractable()) target->onClick.Invoke();
}
