/*
 * Records where a press and a release happen and turns the two points into motion. A press stores
 * the pointer and the grab offset, a release stores the end point, and the fling methods take
 * their direction from that pair. Move needs no drag and shuts out presses through _canTouch until
 * its tween ends.
 */
#include "gameplay/BaseObDeran.h"

#include "core/AudioManager.h"
#include "engine/log/Log.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/tween/Tween.h"
#include "gameplay/BaseCustomLv.h"
#include "gameplay/PlayHost.h"

using engine::Vec2;

// BaseOb::Init is not called, so what it would record, such as _orderInLayer, keeps its value.
void BaseObDeran::Init(BaseCustomLv* lv) {
    _baseCustomLv = lv;
    col = sceneObject()->GetComponent<engine::Collider2D>();
}

void BaseObDeran::OnPointerDown(const engine::PointerEvent& e) {
    if (!PlayHost::IsPlaying() || !_canTouch) return;
    AudioManager::Instance()->PlaySFX(AudioClipId::ClickTrash, 1);
    _isDragging = true;
    ReportPressed();
    if (const auto point = PointerPoint(e)) {
        _lastPos = *point;
        _offsetDistance = *point - sceneObject()->position().xy();
    }
}

void BaseObDeran::OnPointerUp(const engine::PointerEvent& e) {
    if (!PlayHost::IsPlaying() || !_canTouch) return;
    _isDragging = false;
    if (const auto point = PointerPoint(e)) _curPos = *point;
}

void BaseObDeran::MoveOutUpOrDown(float force) {
    if (!sceneObject()->activeInHierarchy()) return;
    auto* body = sceneObject()->GetComponent<engine::Rigidbody2D>();
    if (!body) return;  // nothing to fling
    // Sideways speed is dropped. A press at y 1 and a release at y 3 with force 8 give (0, 8);
    // equal heights count as down.
    body->SetVelocity({0, _curPos.y > _lastPos.y ? force : -force});
}

void BaseObDeran::MoveOutFollowDir(float force) { Throw(force); }

void BaseObDeran::Move(engine::SceneObject* posS, engine::SceneObject* PosE, float speed, float delay,
                       engine::Ease ease, bool isActiveEnd) {
    if (!posS || !PosE) {
        TH_LOG_ERROR(sceneObject()->name(), ": Move needs both position markers; not moved");
        return;
    }
    _canTouch = false;
    sceneObject()->SetActive(true);
    // Markers 6 units apart at speed 12 take 0.5 seconds wherever the piece stands now; speed must
    // be above 0.
    const float seconds = Vec2::Distance(posS->position().xy(), PosE->position().xy()) / speed;
    const engine::Vec3 to{PosE->position().xy(), sceneObject()->position().z};
    engine::Tween::Move(sceneObject(), to, seconds).SetEase(ease).SetDelay(delay).OnComplete([this, isActiveEnd] {
        sceneObject()->SetActive(isActiveEnd);
        _canTouch = true;
    });
}

void BaseObDeran::Fields(engine::FieldVisitor& v) {
    BaseOb::Fields(v);
    v.Field("_canTouch", _canTouch);
    v.Field("col", col);
}
