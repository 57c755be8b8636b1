#pragma once
// Rubbish the player drags off the scene. Pressed it reports itself as the level's curTrashOb, grows to
// pressScale and comes to the top of its sorting order; dragged it follows the finger; released it gets
// its look back and records where the finger let go. The throw step then calls Throw, which flings it
// along the drag at 5 units per second while it shrinks away in 0.3 s. Trash that reaches an "Edge"
// trigger disappears; if it was not thrown it is done all the same (leftByEdge), and the throw step
// counts it as thrown. A thrown trash cannot be picked again.
#include <optional>

#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

class BaseCustomLv;

class TrashOb : public engine::Behaviour {
    TH_COMPONENT(TrashOb)
public:
    static constexpr float kThrowSpeed = 5.0f;
    static constexpr float kShrinkSeconds = 0.3f;

    bool isDragging = false;
    engine::Ref<BaseCustomLv> _baseCustomLv;
    engine::Vec2 _lastPos;  // pointer at the press
    engine::Vec2 _curPos;   // pointer at the release
    engine::RoutineHandle _throwRoutine;  // a timed sequence stopped when the trash leaves
    int OrderInLayer = 0;  // sorting order at Init
    bool _canUse = true;
    engine::Vec2 _offsetDistance;
    engine::Vec3 defaultScale{1, 1, 1};
    engine::Vec3 pressScale{1.2f, 1.2f, 1};
    engine::Ref<engine::Rigidbody2D> body;  // optional
    bool leftByEdge = false;  // hidden by the "Edge" border before any throw

    virtual void Init(BaseCustomLv* level);
    void OnPointerDown(const engine::PointerEvent& e) override;
    void OnPointerUp(const engine::PointerEvent& e) override;
    void OnPointerDrag(const engine::PointerEvent& e) override;
    virtual void Throw();
    // The sound and the fling of Throw, without shrinking and hiding.
    virtual void Throw1();
    void OnTriggerEnter(engine::Collider2D* other) override;

    BaseCustomLv* level() const;

    void Fields(engine::FieldVisitor& v) override;

protected:
    static std::optional<engine::Vec2> PointerPoint(const engine::PointerEvent& e);
    engine::SpriteRenderer* Look() const { return sceneObject()->GetComponent<engine::SpriteRenderer>(); }
    engine::Vec2 ThrowDirection() const;
};
