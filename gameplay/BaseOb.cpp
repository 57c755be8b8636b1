/*
 * Lets the player pick up, drag and fling a piece of a level. A press records the pointer's world
 * point and its offset from the piece and tells the level which piece is held; drags keep that
 * offset, and the release stores the end point. Throw turns the line between both points into a
 * velocity, so it belongs after the release. Press, drag and release do nothing unless PlayHost
 * reports play.
 */
#include "gameplay/BaseOb.h"

#include "core/AudioManager.h"
#include "engine/log/Log.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "gameplay/BaseCustomLv.h"
#include "gameplay/PlayHost.h"

using engine::Vec2;

BaseCustomLv* BaseOb::level() const { return _baseCustomLv.get(); }

std::optional<Vec2> BaseOb::PointerPoint(const engine::PointerEvent& e) {
    engine::Camera* cam = engine::Camera::Main();
    if (!cam) return std::nullopt;
    return cam->ScreenToWorld(e.screenPosition);
}

engine::SpriteRenderer* BaseOb::Look() const {
    if (engine::SpriteRenderer* r = _spriteRend.get()) return r;
    return sceneObject()->GetComponent<engine::SpriteRenderer>();
}

// Lower z means nearer the front. With minZOb at -10, a piece at z 0 moves to -10.01, which
// becomes the new minimum, and the next one goes to -10.02.
void BaseOb::BringToFront(bool logDepth) {
    BaseCustomLv* lv = level();
    if (!lv) return;
    engine::Vec3 p = sceneObject()->localPosition();
    if (logDepth) engine::log::Info(engine::Str("transform.position.z= ", sceneObject()->position().z));
    if (lv->minZOb <= p.z) {
        p.z = lv->minZOb - 0.01f;
        sceneObject()->SetLocalPosition(p);
        lv->minZOb = p.z;
    }
}

Vec2 BaseOb::DragDirection() const {
    const Vec2 d = _curPos - _lastPos;
    const float length = d.Length();
    // A press released on the spot gives a zero vector instead of a division by zero.
    return length > 1e-5f ? d / length : Vec2{};
}

void BaseOb::FollowPointer(const engine::PointerEvent& e) {
    if (!PlayHost::IsPlaying() || !_isDragging) return;
    const auto point = PointerPoint(e);
    if (!point) return;
    // Grabbed at (3, 2), a piece at (2, 2) has offset (1, 0); a pointer at (5, 4) then puts it at
    // (4, 4), so it never jumps to the pointer.
    const Vec2 p = *point - _offsetDistance;
    sceneObject()->SetPosition({p, sceneObject()->position().z});
}

void BaseOb::ReportPressed() {
    if (BaseCustomLv* lv = level()) lv->curBaseOb = this;
}

void BaseOb::Init(BaseCustomLv* lv) {
    _baseCustomLv = lv;
    // Remembered because a press raises the order to 100 and the release must restore it.
    if (engine::SpriteRenderer* look = Look()) _orderInLayer = look->sortingOrder;
}

void BaseOb::OnPointerDown(const engine::PointerEvent& e) {
    if (!PlayHost::IsPlaying()) return;
    AudioManager::Instance()->PlaySFX(AudioClipId::ClickTrash, 1);
    engine::log::Info("Click 2");
    _isDragging = true;
    ReportPressed();
    if (engine::SpriteRenderer* look = Look()) look->sortingOrder = 100;
    sceneObject()->SetLocalScale({1.2f, 1.2f, 1.2f});
    if (const auto point = PointerPoint(e)) {
        _lastPos = *point;
        _offsetDistance = *point - sceneObject()->position().xy();
    }
}

void BaseOb::OnPointerUp(const engine::PointerEvent& e) {
    if (!PlayHost::IsPlaying()) return;
    engine::log::Info("Done 2");
    _isDragging = false;
    if (engine::SpriteRenderer* look = Look()) look->sortingOrder = _orderInLayer;
    sceneObject()->SetLocalScale({1, 1, 1});
    if (const auto point = PointerPoint(e)) _curPos = *point;
}

void BaseOb::OnPointerDrag(const engine::PointerEvent& e) { FollowPointer(e); }

void BaseOb::OnTriggerEnter(engine::Collider2D* other) {
    if (!other || !other->gameObject()->CompareTag("Edge")) return;
    engine::log::Info("Trigger DeActive baseOb");
    sceneObject()->SetActive(false);
}

// The direction has length 1, so force alone sets the speed, however long the drag was.
void BaseOb::Throw(float force) {
    if (!sceneObject()->activeInHierarchy()) return;
    // A piece without a body has nothing to fling.
    if (auto* body = sceneObject()->GetComponent<engine::Rigidbody2D>()) body->SetVelocity(DragDirection() * force);
}

void BaseOb::Fields(engine::FieldVisitor& v) { v.Field("_spriteRend", _spriteRend); }
