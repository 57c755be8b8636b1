#pragma once
// A pack of wipes torn open by a tap during the step of its cleaning tool; a tap during another step
// counts a wrong tool and leaves it closed.
#include "engine/physics/Collider2D.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Component.h"
#include "gameplay/TemplateFieldCheck.h"

class BaseCustomLv;
class CleanObject;

class WipeBag : public engine::Behaviour, public TemplateFieldCheck {
    TH_COMPONENT(WipeBag)
public:
    engine::Ref<engine::SceneObject> intactWipe, rippedWipe;  // the closed and the torn pack
    bool isTeared = false;
    engine::Ref<engine::Collider2D> col;
    engine::Ref<CleanObject> cleanTool;  // the tool the pack belongs to
    engine::Ref<BaseCustomLv> lv;

    void OnPointerDown(const engine::PointerEvent& e) override;

    void Fields(engine::FieldVisitor& v) override;
    void FieldProblems(std::vector<FieldProblem>& out) const override;
};
