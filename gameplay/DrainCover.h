#pragma once
// The pool's drain cover: pressed it grows; released it moves away from the drain (posMOve) or back
// onto it (posDefault) at 10 units per second, then waits until the level lets it move again
// (canUse). liMask holds the drain surfaces, read by the level.
#include <vector>

#include "gameplay/BaseObDeran.h"
#include "gameplay/TemplateFieldCheck.h"

class DrainCover : public BaseObDeran, public TemplateFieldCheck {
    TH_COMPONENT(DrainCover)
public:
    static constexpr float kMoveSpeed = 10.0f;

    bool canUse = true;
    bool isAssemble = false;  // the cover is on
    engine::Ref<engine::SceneObject> posDefault, posMOve;  // on, and moved away
    std::vector<engine::Ref<engine::SceneObject>> liMask;

    void OnPointerDown(const engine::PointerEvent& e) override;
    void OnPointerDrag(const engine::PointerEvent&) override {}
    void OnPointerUp(const engine::PointerEvent& e) override;

    void Fields(engine::FieldVisitor& v) override;
    void FieldProblems(std::vector<FieldProblem>& out) const override;
};
