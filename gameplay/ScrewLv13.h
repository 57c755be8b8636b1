#pragma once
// A screw of the socket level, worked only by the screwdriver: when the screwdriver's tip (a collider
// tagged "Screw") touches it while usable, it turns out (grows, spins three turns, slides 0.5 right)
// or back in (to posCorrect, then spins and shrinks back), counting on the level's two counters:
// numOfScrewed at the touch, numOfScrew when the turn is over. A touch during the turn does nothing;
// the level makes the screw usable again for the next step.
#include "gameplay/BaseObDeran.h"
#include "gameplay/TemplateFieldCheck.h"

class ScrewCountLevel;

class ScrewLv13 : public BaseObDeran, public TemplateFieldCheck {
    TH_COMPONENT(ScrewLv13)
public:
    static constexpr const char* kTipTag = "Screw";
    static constexpr float kTurnDegrees = 1080;

    bool isAssemble = true;  // screwed in
    bool canUse = false;
    engine::Ref<engine::SceneObject> posCorrect;  // the hole
    engine::Ref<engine::SceneObject> posOut;      // not used

    void OnPointerDown(const engine::PointerEvent&) override {}
    void OnPointerDrag(const engine::PointerEvent&) override {}
    void OnPointerUp(const engine::PointerEvent&) override {}
    void OnTriggerEnter(engine::Collider2D* other) override;

    void UnScrew();
    void Screw();

    void Fields(engine::FieldVisitor& v) override;
    void FieldProblems(std::vector<FieldProblem>& out) const override;

private:
    ScrewCountLevel* Counters() const;
};
