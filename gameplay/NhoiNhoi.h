#pragma once
// A bit of stuffing of the stove level: from its first frame it is on the level's list of bits to
// sweep; touched by an object named "Clean" (the sweeper) it hides and leaves the list.
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Component.h"
#include "gameplay/BaseCustomLv.h"
#include "gameplay/TemplateFieldCheck.h"

class NhoiNhoi : public engine::Behaviour, public TemplateFieldCheck {
    TH_COMPONENT(NhoiNhoi)
public:
    static constexpr const char* kSweeperName = "Clean";

    engine::Ref<BaseCustomLv> _lvDemo3;  // the stove level

    void OnStart() override;
    void OnTriggerEnter(engine::Collider2D* other) override;

    void Fields(engine::FieldVisitor& v) override;
    void FieldProblems(std::vector<FieldProblem>& out) const override;
};
