#pragma once
// The stove and hood level: trash off the stove, spray and wipe the hood, pull the plug, then with the
// whole tray of tools on screen pick the right tool for each surface of the stove top and the oven
// door (the crumbs on a surface must be swept with the brush before its wipe ends), lift the grates
// off, put them back in order and push the plug home.
//
// Tool phases by step index: up to kTrayFirst - 1 one step tool at a time slides in and out; at
// kTrayFirst the tray (liTools1) comes in and stays, usable while a surface is in play and unusable
// while a group moves; a wipe at kTrayHalfOut sends tray tools 0 and 2 away; when the step index
// reaches kTrayGone the rest of the tray leaves. A wrong pick is counted but never ends the level.
//
// Its own rules beside the family's step table: CheckWin has no once-per-step guard and no end
// effect; a leaving group waits 1.5 s (the end effect plays meanwhile) and an entering one 2.5 s;
// trash and grates go out when dropped outside the throw rectangle; grates go back in list order.
#include <memory>
#include <vector>

#include "gameplay/AssembleOb.h"
#include "gameplay/DisAssembleOb.h"
#include "gameplay/LevelCounters.h"
#include "gameplay/NhoiNhoi.h"
#include "gameplay/TrashOb.h"
#include "gameplay/WirePlug.h"
#include "levels/BaseMaskGroupLv.h"

namespace engine {
class ParticleEmitter;
}

class LvDemo3 : public BaseMaskGroupLv, public StuffingLevel {
    TH_COMPONENT(LvDemo3)
public:
    static constexpr int kToolOutStep = 6;    // a wipe ending into this step sends its tool out
    static constexpr int kTrayFirst = 7;      // the tray comes in
    static constexpr int kTrayLast = 22;      // the last step of the tray
    static constexpr int kTrayHalfOut = 22;   // a wipe here sends tray tools 0 and 2 away first
    static constexpr int kTrayGone = 23;      // reaching this step sends the tray away
    static constexpr float kGroupOutDelay = 1.5f;
    static constexpr float kGroupSlideSeconds = 1.0f;
    static constexpr float kGroupInDelay = 2.5f;
    static constexpr float kAssembleGroupOutSeconds = 1.5f;
    static constexpr float kAssembleGroupOutDelay = 1.5f;
    static constexpr float kVfxEndStepSeconds = 1.5f;
    static constexpr float kPartThrowForce = 5.0f;
    static constexpr float kAssembleDistance = 1.0f;
    static constexpr float kUnPlugDistance = 0.5f;  // released farther than this from the outlet: out
    static constexpr float kPlugDistance = 0.2f;    // released nearer than this: in
    static constexpr float kPlugCheckWinDelay = 0.25f;

    // Template fields (the family's part lists, _assembles and the markers as well).
    std::vector<engine::Ref<TrashOb>> liTrashObs;
    std::vector<engine::Ref<BaseTool>> liTools1;  // the tray, also in liTools
    engine::Ref<engine::ParticleEmitter> vfxEnd;  // the end effect of a group that leaves
    engine::Ref<engine::SceneObject> posThrowMin, posThrowMax;  // lower-left and upper-right
    engine::Ref<engine::SceneObject> wire;
    engine::Ref<WirePlug> wirePlug;
    engine::Ref<MasksOb>& stoveOb = mainMasksOb;  // hidden by the change-background step
    engine::Ref<engine::SpriteRenderer> bg1, bg2;  // swapped (bg2 out, bg1 in) at the put-back step

    // Run time.
    int sumOfItem = 0;         // items of the part step in play at its entry
    int numOfActiveTrash = 0;  // trash left; set once at the start
    std::vector<engine::Ref<NhoiNhoi>> liNhoi;  // stuffing bits shown and not yet swept

    LvDemo3();

    std::vector<engine::Ref<NhoiNhoi>>& StuffingBits() override { return liNhoi; }

    void Init() override;
    // The win after the last step, else the next step; runs every time it is called.
    void CheckWin() override;
    void Win() override;
    void ChangeMasksOb(const StepType1& nextStep, std::function<void()> callBack) override;
    void SprayStep(MainStep::Action& onEnter, MainStep::Action& onExecute, MainStep::Action& onExit) override;
    void CleanStep(MainStep::Action& onEnter, MainStep::Action& onExecute, MainStep::Action& onExit) override;
    virtual void ThrowTrashStep(MainStep::Action& onEnter, MainStep::Action& onExecute, MainStep::Action& onExit);
    void DisAssembleStep(MainStep::Action& onEnter, MainStep::Action& onExecute, MainStep::Action& onExit) override;
    void AssembleStep(MainStep::Action& onEnter, MainStep::Action& onExecute, MainStep::Action& onExit) override;
    virtual void UnPlugStep(MainStep::Action& onEnter, MainStep::Action& onExecute, MainStep::Action& onExit);
    virtual void PlugStep(MainStep::Action& onEnter, MainStep::Action& onExecute, MainStep::Action& onExit);

    // True when (x, y) lies outside the throw rectangle (its edge counts as inside).
    bool OutsideThrowRect(engine::Vec2 at) const;
    bool InTray(int index) const { return index >= kTrayFirst && index <= kTrayLast; }

    // StepLevelView
    std::vector<engine::Ref<TrashOb>> TrashToThrow() const override;
    bool ThrowsAt(float x, float y) const override;
    std::optional<engine::Rect> ThrowRect() const override;
    // Take-off: the parts left, each aimed just below the throw rectangle; put-back: the first part
    // left, aimed at its place.
    std::vector<PartGoal> PartsToMove() const override;
    // A wipe with the sweeper: the stuffing bits still to sweep.
    std::vector<engine::Ref<engine::SceneObject>> TouchTargets() const override;

    void FieldProblems(std::vector<FieldProblem>& out) const override;

protected:
    void AddStepActions(std::map<StepType, MainStep::StepAction>& table) override;
    void MemberFields(engine::FieldVisitor& v) override;

private:
    void CallBackStep(bool IsVisibleInsideMask);
    void MoveBackTool();
    void SetTrayUsable(bool usable);
    void PlayVfxEndStep();
    void CheckWinAfter(float seconds);
    bool PlugReleased() const;

    std::vector<engine::Ref<TrashOb>> trashLeft_;  // the throw step's items not yet thrown
    bool plugDone_ = false;                        // the plug step in play placed the plug
};
