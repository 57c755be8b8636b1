#pragma once
// Base of the pieces the player drags by finger (parts, stones, items, decorations). A press reports
// the piece to the level as curBaseOb, grows it and lifts it to sorting order 100; a drag follows the
// finger with the grab offset; a release puts its look back and records where the finger let go, so
// the level's step can decide on it. A piece that touches an "Edge" trigger (the off-screen border)
// is hidden. Pointer points are screen points through the main camera; without one a press records
// nothing and a drag does nothing.
#include <optional>

#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Ease.h"

class BaseCustomLv;

class BaseOb : public engine::Behaviour {
    TH_COMPONENT(BaseOb)
public:
    engine::Ref<BaseCustomLv> _baseCustomLv;
    bool _isDragging = false;
    engine::Vec2 _lastPos;  // pointer at the press
    engine::Vec2 _curPos;   // pointer at the release
    engine::Ref<engine::SpriteRenderer> _spriteRend;
    int _orderInLayer = 0;  // sorting order at Init
    engine::Vec2 _offsetDistance;

    virtual void Init(BaseCustomLv* level);
    void OnPointerDown(const engine::PointerEvent& e) override;
    void OnPointerUp(const engine::PointerEvent& e) override;
    void OnPointerDrag(const engine::PointerEvent& e) override;
    void OnTriggerEnter(engine::Collider2D* other) override;

    // Flings the piece along the drag (press to release) at `force` units per second; needs a rigid body.
    void Throw(float force);

    BaseCustomLv* level() const;

    void Fields(engine::FieldVisitor& v) override;

protected:
    // The pointer's screen point in world space through the main camera; none without a camera.
    static std::optional<engine::Vec2> PointerPoint(const engine::PointerEvent& e);
    // The renderer the piece's look is: _spriteRend, else the object's sprite renderer.
    engine::SpriteRenderer* Look() const;
    // In front of every piece brought forward so far (smaller depth is nearer); needs the level.
    void BringToFront(bool logDepth = false);
    // Direction of the last drag, zero for a drag shorter than 1e-5.
    engine::Vec2 DragDirection() const;
    // Follows the finger (the drag of every piece).
    void FollowPointer(const engine::PointerEvent& e);
    void ReportPressed();
};
