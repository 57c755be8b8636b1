#pragma once
// The trigger on a vacuum tool's nozzle: every piece tagged "TrashVacuum" it touches is hidden and
// counted off on the yard level. A hidden piece cannot touch it again, so each counts once.
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Component.h"
#include "gameplay/BaseCustomLv.h"
#include "gameplay/TemplateFieldCheck.h"

class VacuumCleanTool : public engine::Behaviour, public TemplateFieldCheck {
    TH_COMPONENT(VacuumCleanTool)
public:
    static constexpr const char* kPieceTag = "TrashVacuum";

    engine::Ref<BaseCustomLv> level;  // the yard level

    void OnTriggerEnter(engine::Collider2D* other) override;

    void Fields(engine::FieldVisitor& v) override;
    void FieldProblems(std::vector<FieldProblem>& out) const override;
};
