#pragma once
// The backing film of a new screen protector: the first release as the step's tool tears it off (it
// slides out to posMoveOut and hides) and frees the new protector to be dragged into place. The film
// does not follow the finger.
#include "gameplay/BaseTool.h"
#include "gameplay/TemplateFieldCheck.h"

class AssembleOb;

class PhoneScrProtector : public BaseTool, public TemplateFieldCheck {
    TH_COMPONENT(PhoneScrProtector)
public:
    static constexpr float kTearSpeed = 20.0f;

    bool isTeared = false;
    engine::Ref<engine::SceneObject> posMoveOut;
    engine::Ref<AssembleOb> screenProtector;

    void OnPointerDown(const engine::PointerEvent& e) override;
    void OnPointerDrag(const engine::PointerEvent&) override {}
    void OnPointerUp(const engine::PointerEvent& e) override;

    void Fields(engine::FieldVisitor& v) override;
    void FieldProblems(std::vector<FieldProblem>& out) const override;
};
