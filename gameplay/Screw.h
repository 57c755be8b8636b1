#pragma once
// A screw of the washing-machine repair: the level spins it out of its hole and sets it aside
// (Disassemble), lets the player drag it (ActiveScrew), and puts it back when dropped near its hole
// (Plug), counting each screw done on the level. A dragged screw keeps its own depth, so it stays
// drawn and pressable in front of the camera.
#include <random>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "gameplay/BaseCustomLv.h"
#include "gameplay/TemplateFieldCheck.h"

class ScrewRepairLevel;

class Screw : public engine::Behaviour, public TemplateFieldCheck {
    TH_COMPONENT(Screw)
public:
    static constexpr float kAsideMin = 1.0f, kAsideMax = 1.25f;  // set-aside distance along local x
    static constexpr float kDoneDistance = 0.1f;

    bool isActive = false;  // the player may drag it
    bool isPlug = false;    // put back
    engine::Ref<engine::SceneObject> startPos;  // its hole
    engine::Ref<BaseCustomLv> _curLevel;         // the level that unscrewed it

    void OnStart() override;
    void OnPointerDown(const engine::PointerEvent& e) override;
    void OnPointerUp(const engine::PointerEvent& e) override;
    void OnPointerDrag(const engine::PointerEvent& e) override;

    void Disassemble(BaseCustomLv* level);
    void ActiveScrew() { isActive = true; }
    void Plug();
    void Assemble();
    bool IsDone() const;

    void Fields(engine::FieldVisitor& v) override;
    void FieldProblems(std::vector<FieldProblem>& out) const override;

private:
    ScrewRepairLevel* Level10() const;
    bool TakesPointer() const;
    void FollowPointer(const engine::PointerEvent& e);

    std::mt19937 random_{std::random_device{}()};
};
