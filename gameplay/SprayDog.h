#pragma once
// A spray tool that measures its time over an area through the cone on its child (SprayArea) instead
// of its own collider: while it is dragged and the cone overlaps an area, timeSpentInArea grows by the
// frame time; whenever the cone overlaps nothing it is 0. Once the required time is reached the
// renderer of currentSprite, when a template supplies one, is switched on.
#include "gameplay/HoldObject.h"
#include "gameplay/SprayArea.h"
#include "gameplay/TemplateFieldCheck.h"

class SprayDog : public HoldObject, public TemplateFieldCheck {
    TH_COMPONENT(SprayDog)
public:
    engine::Ref<SprayArea> _sprayArea;

    void OnPointerUp(const engine::PointerEvent& e) override;
    void OnUpdate() override;
    // The tool's own collider does not measure.
    void OnTriggerStay(engine::Collider2D*) override {}
    void OnTriggerExit(engine::Collider2D*) override {}

    void Fields(engine::FieldVisitor& v) override;
    void FieldProblems(std::vector<FieldProblem>& out) const override;
};
