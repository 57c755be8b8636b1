#pragma once
// An item the arrange steps put on its slot: it starts at startPos, may turn upright while held
// (isRotate), and IsCorrect snaps it onto correctPos when dropped within 1 unit. Once the step marks it
// isCorrect it ignores presses.
#include "gameplay/BaseOb.h"
#include "gameplay/TemplateFieldCheck.h"

class ItemArrange : public BaseOb, public TemplateFieldCheck {
    TH_COMPONENT(ItemArrange)
public:
    static constexpr float kSnapDistance = 1.0f;

    engine::Ref<engine::SceneObject> startPos;
    engine::Ref<engine::SceneObject> correctPos;  // its slot
    bool isCorrect = false;
    bool isRotate = false;
    bool activeSprite = false;  // the slot's picture shows once the item lands

    void OnStart() override;
    void OnPointerDown(const engine::PointerEvent& e) override;
    void OnPointerUp(const engine::PointerEvent& e) override;
    void OnTriggerEnter(engine::Collider2D*) override {}

    virtual bool IsCorrect();
    virtual void HandleSpriteItem(bool activeSprite);

    void Fields(engine::FieldVisitor& v) override;
    void FieldProblems(std::vector<FieldProblem>& out) const override;
};
