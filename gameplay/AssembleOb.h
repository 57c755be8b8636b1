#pragma once
// A part put in place: pressed it grows to pressScale and turns to pressRo; the level's step then asks
// CanAssemble (one place) or CanAssembleMultiplePlaces (the nearest free one of several, closer than
// 0.5) on the release, and snaps it in with MoveIn / MoveInMultiplePlaces or sends it back with
// MoveBack. A snapped part is locked for good. The "Edge" border does not hide it.
#include <vector>

#include "gameplay/BaseObDeran.h"
#include "gameplay/TemplateFieldCheck.h"

class AssembleOb : public BaseObDeran, public TemplateFieldCheck {
    TH_COMPONENT(AssembleOb)
public:
    static constexpr float kSnapDistance = 0.5f;  // CanAssembleMultiplePlaces
    static constexpr float kBackSpeed = 10.0f;

    engine::Vec3 defaultScale{0.8f, 0.8f, 1};
    engine::Vec3 pressScale{1, 1, 1};
    engine::Vec3 pressRo{0, 0, 0};  // Euler degrees; only z turns a 2D piece
    engine::Ref<engine::SceneObject> posDefault;  // home of the piece
    engine::Ref<engine::SceneObject> posCorrect;  // its place
    std::vector<engine::Ref<engine::SceneObject>> posCorrects;  // the places it may take; hidden = taken
    int _orderAssemble = 0;
    bool _canDrag = true;
    float defaultRo = 0;  // local rotation at Init

    void Init(BaseCustomLv* level) override;
    void OnPointerDown(const engine::PointerEvent& e) override;
    void OnPointerUp(const engine::PointerEvent& e) override;
    void OnTriggerEnter(engine::Collider2D*) override {}

    bool CanAssemble(float maxDistance) const;
    bool CanAssembleMultiplePlaces();
    void MoveIn();
    void MoveInMultiplePlaces();
    virtual void MoveBack(bool isMoving);
    void Move(engine::SceneObject* pos, float speed, float delay, engine::Ease ease, bool isActiveEnd);
    void BackDefaultState();

    void Fields(engine::FieldVisitor& v) override;
    void FieldProblems(std::vector<FieldProblem>& out) const override;

private:
    void LockAtPlace(engine::Vec3 at);
};
