#pragma once
// The living-room wall socket: spray and wipe its surfaces, pull the plug, turn four screws out, take
// the broken parts out in their order and put new ones back in order, turn the screws back in and
// push the plug home. The win shows the fan it powers spinning.
//
// Its mask-group rules: tools usable at once, every step waits until its surface and tool are in
// place (isFinishEnterStep), a clean goal is met at the goal, a spray stamps only while it moves,
// the mask takes the scale of the group in view before a surface loads, a kept group applies the
// step's background with a fade, and the end effect is silent.
//
// Template: the unscrew step sits at index 2 (its enter brings step 2's tool and no other), liScrew
// holds the four screws the screw steps count in quarters, and each part list carries its order
// numbers 1, 2, 3 ... without gaps.
#include <memory>
#include <vector>

#include "gameplay/AssembleOb.h"
#include "gameplay/LevelCounters.h"
#include "gameplay/ScrewLv13.h"
#include "gameplay/WirePlug.h"
#include "levels/BaseMaskGroupLv.h"

class Lv3LivingRoom : public BaseMaskGroupLv, public ScrewCountLevel {
    TH_COMPONENT(Lv3LivingRoom)
public:
    static constexpr int kUnScrewToolStep = 2;        // the only unscrew entry that brings a tool
    static constexpr int kScrewCount = 4;             // the screw steps' progress counts quarters
    static constexpr float kPlugDistance = 10.0f;     // a plug released this near its socket goes in
    static constexpr float kPlugCheckWinDelay = 0.7f;
    static constexpr float kScrewCheckWinDelay = 0.6f;
    static constexpr float kWinPictureDelay = 2.0f;   // the win picture shows this long after the win
    static constexpr float kWinReportDelay = 2.0f;    // and the win is reported this long after that

    static constexpr float kAssembleMoveSeconds = 1.0f;  // the new parts' container slides in

    // Template fields (the part lists and _assembles are the family's).
    engine::Ref<engine::SceneObject> _disAssemble;  // container of the parts to take out
    engine::Ref<WirePlug> wirePlug;
    engine::Ref<engine::SceneObject> wire;          // the wire with its plug
    engine::Ref<engine::SceneObject> Screws;        // container of the screws
    std::vector<engine::Ref<ScrewLv13>> liScrew;

    // Run time.
    int& curOrderIndexAssemble = curAssembleIndex;  // the order number due in a part step
    int numOfScrew = 0;    // screws whose turn has not ended
    int numOfScrewed = 0;  // screws not yet touched by the screwdriver

    Lv3LivingRoom();

    // ScrewCountLevel
    int& NumOfScrewed() override { return numOfScrewed; }
    int& NumOfScrew() override { return numOfScrew; }

    // Logs "changeMasksOb", then the family's group change.
    void ChangeMasksOb(const StepType1& nextStep, std::function<void()> callBack) override;
    // The family's clean, and its exit also clears isFinishEnterStep.
    void CleanStep(MainStep::Action& onEnter, MainStep::Action& onExecute, MainStep::Action& onExit) override;
    // The family's spray, logging "SprayStep" on entry; its exit also clears isFinishEnterStep.
    void SprayStep(MainStep::Action& onEnter, MainStep::Action& onExecute, MainStep::Action& onExit) override;
    // The family's take-apart in order; its exit hides the old parts' container and the wire.
    void DisAssembleStep(MainStep::Action& onEnter, MainStep::Action& onExecute, MainStep::Action& onExit) override;
    // The family's put-back, logging each release ("Assemble step excute").
    void AssembleStep(MainStep::Action& onEnter, MainStep::Action& onExecute, MainStep::Action& onExit) override;
    // The plug comes out at the first release on it, however little it moved.
    virtual void UnPlugStep(MainStep::Action& onEnter, MainStep::Action& onExecute, MainStep::Action& onExit);
    // The plug goes in when released within kPlugDistance of its socket; elsewhere it stays.
    virtual void PlugStep(MainStep::Action& onEnter, MainStep::Action& onExecute, MainStep::Action& onExit);
    // Every screw turns out (unscrew) or in (screw) at the screwdriver's touch; the step ends once the
    // last turn is over, and the tool leaves at the first release after the last touch.
    virtual void UnScrewStep(MainStep::Action& onEnter, MainStep::Action& onExecute, MainStep::Action& onExit);
    virtual void ScrewStep(MainStep::Action& onEnter, MainStep::Action& onExecute, MainStep::Action& onExit);
    // After kWinPictureDelay: the play scene hidden, the win picture shown, the fan's sound; the win is
    // reported kWinReportDelay later.
    void OnWin() override;

    // The unscrew step at kUnScrewToolStep, four screws, the plug and containers its steps use, and
    // order numbers without gaps.
    void FieldProblems(std::vector<FieldProblem>& out) const override;

protected:
    void AddStepActions(std::map<StepType, MainStep::StepAction>& table) override;
    void MemberFields(engine::FieldVisitor& v) override;
    // The wire shown, _assembles shown and slid to the world origin; its parts are initialised when it
    // arrives.
    std::vector<engine::Ref<AssembleOb>> EnterAssembleSet() override;

private:
    void ScrewSteps(bool out, MainStep::Action& onEnter, MainStep::Action& onExecute, MainStep::Action& onExit);
    bool PlugReleased() const;  // this frame's release ends a press on the plug
    // CheckWin after `seconds`, unless the step entry was left meanwhile.
    void CheckWinAfter(float seconds);
};
