#pragma once
// The bathroom stones level: spray and wipe the bathroom's surfaces, lay stones into their box, change
// the background, and end with the skeletal win animation "lv8".
//
// Template: step 0 is a clean step on a large surface: the mask is scaled up while it plays (its dirt
// picture must be drawn at the same scale); the stone step (Assemble) lays `liAssembleObs` into the
// places of `stoneBox`, which slides in first; `box`, where the stones wait, leaves when the last one
// is laid. `animWin`'s object carries the win animation.
#include <memory>
#include <vector>

#include "engine/render/SkeletonAnimation.h"
#include "gameplay/Stone.h"
#include "levels/BaseMaskGroupLv.h"

class Lv3BathRoom : public BaseMaskGroupLv {
    TH_COMPONENT(Lv3BathRoom)
public:
    // The mask's scale while step 0 plays, and its own scale: 170 and 100 at 100 pixels per unit.
    static constexpr float kLargeMaskScale = 1.7f;
    static constexpr float kMaskScale = 1.0f;
    static constexpr float kStoneBoxSeconds = 1.0f;  // the box of places slides in
    static constexpr float kBoxOutSeconds = 1.0f;    // the emptied box leaves, then the step ends
    static constexpr const char* kWinAnimation = "lv8";

    // Stones still to lay (in place of the family's part list of the same name, which this level has
    // no use for); the family's `_assembles` holds them and is shown by the stone step.
    std::vector<engine::Ref<Stone>> liAssembleObs;
    engine::Ref<engine::SceneObject> stoneBox;         // the box the stones go into
    engine::Ref<engine::SceneObject> posInStoneBox;    // where stoneBox slides to
    engine::Ref<engine::SceneObject> box;              // where the stones wait; leaves after the last

    Lv3BathRoom();

    void Init() override;
    void CleanStep(MainStep::Action& onEnter, MainStep::Action& onExecute, MainStep::Action& onExit) override;
    // The stone step.
    void AssembleStep(MainStep::Action& onEnter, MainStep::Action& onExecute, MainStep::Action& onExit) override;
    void OnWin() override;

    // Stones of the stone step in play not yet laid, each with a place no laid stone holds.
    std::vector<PartGoal> PartsToMove() const override;

    void FieldProblems(std::vector<FieldProblem>& out) const override;

protected:
    void AddStepActions(std::map<StepType, MainStep::StepAction>& table) override;
    void MemberFields(engine::FieldVisitor& v) override;

private:
    struct StoneStepState {
        size_t stonesAtEntry = 0;
        bool ready = false;   // the box arrived and the stones take presses
        bool ending = false;  // the last stone is laid; the box is leaving
    };
    void ScaleMask(float scale);
    void OnStoneReleased(StoneStepState& state);

    std::vector<engine::Ref<Stone>> allStones_;  // the stones as the template lists them
    std::shared_ptr<StoneStepState> stoneStep_;  // the stone step in play, or null
};
