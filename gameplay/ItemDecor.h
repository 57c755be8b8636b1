#pragma once
// A decoration put on its place by the house level: IsCorrect snaps it there when dropped within 0.8
// units and locks it.
#include "gameplay/BaseOb.h"
#include "gameplay/TemplateFieldCheck.h"

class ItemDecor : public BaseOb, public TemplateFieldCheck {
    TH_COMPONENT(ItemDecor)
public:
    static constexpr float kSnapDistance = 0.8f;

    bool _isActive = false;
    engine::Ref<engine::SceneObject> correctPos;
    bool isCorrect = false;  // set and tested by the level's decoration step

    void Init(BaseCustomLv* level) override;
    void OnPointerDown(const engine::PointerEvent& e) override;
    void OnPointerUp(const engine::PointerEvent& e) override;
    void OnPointerDrag(const engine::PointerEvent& e) override;
    bool IsCorrect();

    void Fields(engine::FieldVisitor& v) override;
    void FieldProblems(std::vector<FieldProblem>& out) const override;
};
