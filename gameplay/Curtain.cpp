/*
 * Runs the curtain's two phases with one flag, canDisAssemble. While it is false, presses are
 * recorded but drags do nothing; a release starts a scale tween on the x axis, whose completion
 * calls ChangeStateDisAs. That sets the flag and replaces the collider, after which drags follow
 * the pointer.
 */
#include "gameplay/Curtain.h"

#include "core/AudioManager.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tween.h"
#include "gameplay/BaseCustomLv.h"
#include "gameplay/PlayHost.h"

void Curtain::OnPointerDown(const engine::PointerEvent& e) {
    if (const auto point = PointerPoint(e)) _startP = *point;
    if (!PlayHost::IsPlaying() || !_canTouch) return;
    AudioManager::Instance()->PlaySFX(canDisAssemble ? AudioClipId::ClickTrash : AudioClipId::ThrowTrash, 1);
    _isDragging = true;
    ReportPressed();
    if (const auto point = PointerPoint(e)) {
        _lastPos = *point;
        // Keeps where on the curtain it was gripped: pointer (3, 2) on an object at (1, 2) gives
        // (2, 0).
        _offsetDistance = *point - sceneObject()->position().xy();
    }
    BringToFront(/*logDepth=*/true);
}

void Curtain::OnPointerDrag(const engine::PointerEvent& e) {
    if (canDisAssemble) FollowPointer(e);
}

void Curtain::OnPointerUp(const engine::PointerEvent& e) {
    BaseObDeran::OnPointerUp(e);
    if (const auto point = PointerPoint(e)) _endP = *point;
    engine::SceneObject* self = sceneObject();
    // Tweens from the current width, so with the default minScale a width of 1 shrinks to 0.2; y
    // and z are kept.
    engine::Tween::To<float>(
        self, [self] { return self->localScale().x; },
        [self](float x) {
            engine::Vec3 s = self->localScale();
            s.x = x;
            self->SetLocalScale(s);
        },
        minScale, kGatherSeconds)
        .OnComplete([this] { ChangeStateDisAs(); });
}

void Curtain::ChangeStateDisAs() {
    canDisAssemble = true;
    if (engine::Collider2D* old = sceneObject()->GetComponent<engine::Collider2D>()) engine::SceneObject::Destroy(old);
    auto* box = sceneObject()->AddComponent<engine::BoxCollider2D>();
    if (!box->FitToBounds()) {
        // No bounds provider installed: fit the sprite's local rectangle directly.
        if (engine::SpriteRenderer* look = Look(); look && look->sprite) {
            const engine::Rect r = look->sprite->localBounds();
            box->SetSize({r.width, r.height});
            box->SetOffset(r.Center());
        }
    }
    // DisAssembleOb::Init enables the part through col, so col must name the new collider, not the
    // destroyed one.
    col = box;
}

void Curtain::Fields(engine::FieldVisitor& v) {
    DisAssembleOb::Fields(v);
    v.Field("_isLeft", _isLeft);
    v.Field("minScale", minScale);
    v.Field("maxScale", maxScale);
    v.Field("canDisAssemble", canDisAssemble);
}
