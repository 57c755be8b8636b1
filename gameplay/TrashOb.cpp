/*
 * Records the pointer at the press and at the release, and a throw derives its direction from
 * those two points, so it has to come after the release. Throwing or reaching the edge clears
 * _canUse, which makes later presses do nothing.
 */
#include "gameplay/TrashOb.h"

#include "core/AudioManager.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tween.h"
#include "gameplay/BaseCustomLv.h"
#include "gameplay/PlayHost.h"

using engine::Vec2;

BaseCustomLv* TrashOb::level() const { return _baseCustomLv.get(); }

// Empty without a main camera; the callers then keep their earlier points and position.
std::optional<Vec2> TrashOb::PointerPoint(const engine::PointerEvent& e) {
    engine::Camera* cam = engine::Camera::Main();
    if (!cam) return std::nullopt;
    return cam->ScreenToWorld(e.screenPosition);
}

// Normalised, so the length of the drag does not change the speed: from (1, 1) to (4, 5) the
// difference (3, 4) has length 5 and gives (0.6, 0.8), flung at (3, 4). A press and release at one
// point gives zero instead of a division by zero.
Vec2 TrashOb::ThrowDirection() const {
    const Vec2 d = _curPos - _lastPos;
    const float length = d.Length();
    return length > 1e-5f ? d / length : Vec2{};
}

// Call it while the trash has its resting look, since each release restores the order and scale
// stored here.
void TrashOb::Init(BaseCustomLv* lv) {
    _baseCustomLv = lv;
    if (engine::SpriteRenderer* look = Look()) OrderInLayer = look->sortingOrder;
    defaultScale = sceneObject()->localScale();
}

void TrashOb::OnPointerDown(const engine::PointerEvent& e) {
    if (!PlayHost::IsPlaying() || !_canUse) return;
    AudioManager::Instance()->PlaySFX(AudioClipId::ClickTrash, 1);
    isDragging = true;
    if (BaseCustomLv* lv = level()) {
        lv->curTrashOb = this;
        engine::log::Info("444 baseCustolLv none");
    }
    if (engine::SpriteRenderer* look = Look()) look->sortingOrder = 100;
    sceneObject()->SetLocalScale(pressScale);
    if (const auto point = PointerPoint(e)) {
        _lastPos = *point;
        // Keeps the grabbed spot under the finger: trash at (2, 2) pressed at (2.5, 2) stores
        // (0.5, 0), so a pointer at (4, 3) puts it at (3.5, 3).
        _offsetDistance = *point - sceneObject()->position().xy();
    }
}

void TrashOb::OnPointerUp(const engine::PointerEvent& e) {
    if (!PlayHost::IsPlaying()) return;
    isDragging = false;
    if (engine::SpriteRenderer* look = Look()) look->sortingOrder = OrderInLayer;
    sceneObject()->SetLocalScale(defaultScale);
    if (const auto point = PointerPoint(e)) _curPos = *point;
}

void TrashOb::OnPointerDrag(const engine::PointerEvent& e) {
    if (!PlayHost::IsPlaying() || !isDragging) return;
    const auto point = PointerPoint(e);
    if (!point) return;
    sceneObject()->SetPosition({*point - _offsetDistance, sceneObject()->position().z});
}

void TrashOb::Throw() {
    const Vec2 d = ThrowDirection();
    if (sceneObject()->activeInHierarchy()) {
        AudioManager::Instance()->PlaySFX(AudioClipId::ThrowTrash, 1);
        engine::SceneObject* self = sceneObject();
        // Hidden only once the shrinking is over, so the fling stays visible until then.
        engine::Tween::Scale(self, 0.0f, kShrinkSeconds).OnComplete([self] { self->SetActive(false); });
        if (body) body->SetVelocity(d * kThrowSpeed);
    }
    // Cleared for inactive trash too; it also keeps a later edge contact from setting leftByEdge.
    _canUse = false;
}

void TrashOb::Throw1() {
    if (sceneObject()->activeInHierarchy()) {
        AudioManager::Instance()->PlaySFX(AudioClipId::ThrowTrash, 1);
        if (body) body->SetVelocity(ThrowDirection() * kThrowSpeed);
    }
    _canUse = false;
}

void TrashOb::OnTriggerEnter(engine::Collider2D* other) {
    if (!other || !other->gameObject()->CompareTag("Edge")) return;
    engine::log::Info("Trigger DeActive Trash");
    if (_throwRoutine) {
        StopRoutine(_throwRoutine);
        _throwRoutine = {};
    }
    // Still usable here means no throw came first; thrown trash skips this and so makes no second
    // sound.
    if (_canUse) {  // slid off unthrown: gone all the same
        AudioManager::Instance()->PlaySFX(AudioClipId::ThrowTrash, 1);
        leftByEdge = true;
        _canUse = false;
    }
    sceneObject()->SetActive(false);
    // Stops the body, so the fling's speed is not left on the hidden trash.
    if (body) body->SetVelocity({0, 0});
}

void TrashOb::Fields(engine::FieldVisitor& v) {
    v.Field("_canUse", _canUse);
    v.Field("pressScale", pressScale);
    v.Field("body", body);
}
