#pragma once
// Base of the pieces that keep their look when pressed (parts taken off or put back, stones): the press
// and release report and record as BaseOb's do, only while _canTouch, without scale or sorting changes.
#include "engine/scene/SceneObject.h"
#include "gameplay/BaseOb.h"

class BaseObDeran : public BaseOb {
    TH_COMPONENT(BaseObDeran)
public:
    bool _canTouch = true;
    engine::Ref<engine::Collider2D> col;

    void Init(BaseCustomLv* level) override;
    void OnPointerDown(const engine::PointerEvent& e) override;
    void OnPointerUp(const engine::PointerEvent& e) override;

    // A taken-off part flies out up (the drag went up) or down at `force`; needs a rigid body.
    void MoveOutUpOrDown(float force);
    void MoveOutFollowDir(float force);
    // Tweens to PosE (x, y; own depth kept) in |posS - PosE| / speed seconds (the markers' distance,
    // not the current one), after `delay`; untouchable meanwhile, then shown or hidden by isActiveEnd.
    virtual void Move(engine::SceneObject* posS, engine::SceneObject* PosE, float speed, float delay, engine::Ease ease,
                      bool isActiveEnd);

    void Fields(engine::FieldVisitor& v) override;
};
