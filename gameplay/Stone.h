#pragma once
// A stone put into the nearest spot of a box. Spots are not marked as taken: a stone that touches
// another stone (a placed one included) is refused, which keeps two stones out of one spot.
#include <vector>

#include "gameplay/BaseObDeran.h"
#include "gameplay/TemplateFieldCheck.h"

class Stone : public BaseObDeran, public TemplateFieldCheck {
    TH_COMPONENT(Stone)
public:
    static constexpr float kSnapDistance = 0.5f;
    static constexpr float kBackSpeed = 10.0f;

    bool _canDrag = true;
    bool _isColWithOther = false;  // touching another stone (any of those it touches)
    float defaultRo = 0;           // rotation at Init
    engine::Ref<engine::SceneObject> posDefault;
    engine::Ref<engine::SceneObject> posCorrect;
    std::vector<engine::Ref<engine::SceneObject>> posCorrects;

    void Init(BaseCustomLv* level) override;
    void OnPointerDown(const engine::PointerEvent& e) override;
    void OnPointerUp(const engine::PointerEvent& e) override;
    void OnTriggerEnter(engine::Collider2D* other) override;
    void OnTriggerExit(engine::Collider2D* other) override;

    bool CanAssemble();
    void MoveIn();
    virtual void MoveBack();
    void Move(engine::SceneObject* pos, float speed, float delay, engine::Ease ease, bool isActiveEnd);

    void Fields(engine::FieldVisitor& v) override;
    void FieldProblems(std::vector<FieldProblem>& out) const override;

private:
    int touching_ = 0;  // stones touching it now: leaving one of two still touches the other
};
