#pragma once
// The head of the trash net: floating trash it touches is caught into the pocket (tam), stacked above
// the catches before it, and leaves the yard level's list of trash in the pool.
#include "engine/physics/Collider2D.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Component.h"
#include "gameplay/TemplateFieldCheck.h"

class BaseCustomLv;

class VotRac : public engine::Behaviour, public TemplateFieldCheck {
    TH_COMPONENT(VotRac)
public:
    engine::Ref<engine::SceneObject> tam;  // the net's pocket
    engine::Ref<BaseCustomLv> lv;          // the yard level (a TrashPoolLevel); the level binds it when left empty
    int sortIndex = 0;                     // sorting order of the next catch

    void OnTriggerEnter(engine::Collider2D* other) override;

    void Fields(engine::FieldVisitor& v) override;
    void FieldProblems(std::vector<FieldProblem>& out) const override;
};
