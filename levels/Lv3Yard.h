#pragma once
// The yard pool: spray and wipe the pool, fish the floating trash out with the net, tap the drain cover
// away so the dirty water drains, wipe the pool floor and the drain grate, put the cover back, spray and
// wipe the steps, and open the water valve. The win plays the pool filling ("Swimming_pool", then
// "loop").
//
// Its mask-group rules: tools usable after their first slide-in, every step waits until its surface
// and tool are in place (isFinishEnterStep), a clean goal is met only above it, a spray stamps only
// while it moves, the surface callback sends the previous tool out, a kept group leaves the
// background alone, surfaces come from `newMasks`, and the end effect is silent.
//
// Template: the clean steps at kDrainStep1 and kDrainStep2 also wipe the cover's drain surfaces
// (`_drainCover.liMask` entries 0 and 1) and end by draining `maskDirty2` / `maskDirty3`; the valve
// step hides entry 2 of the group in view, which then holds at least three surfaces.
#include <memory>
#include <vector>

#include "engine/render/SkeletonAnimation.h"
#include "gameplay/DrainCover.h"
#include "gameplay/TrashOb.h"
#include "gameplay/TrashPoolLevel.h"
#include "gameplay/Valve.h"
#include "levels/BaseMaskGroupLv.h"

class Lv3Yard : public BaseMaskGroupLv, public TrashPoolLevel {
    TH_COMPONENT(Lv3Yard)
public:
    static constexpr int kDrainStep1 = 4;  // clean step wiping drain surface 0, drained by animDirty2
    static constexpr int kDrainStep2 = 7;  // clean step wiping drain surface 1, drained by animDirty3
    static constexpr int kValveHidesSurface = 2;  // entry of the group in view the valve step hides
    static constexpr float kDrainSeconds = 3.5f;          // a drain animation before the step ends
    static constexpr float kCoverCheckWinDelay = 0.6f;    // cover back on
    static constexpr float kValveCheckWinDelay = 1.2f;    // valve opened
    static constexpr float kNetOutSeconds = 2.0f;         // the net leaves after its step
    static constexpr const char* kWinAnimation = "Swimming_pool";
    static constexpr const char* kWinLoop = "loop";

    // Template fields.
    engine::Ref<DrainCover> _drainCover;
    engine::Ref<Valve> _valve;
    engine::Ref<engine::SceneObject> drainHold;   // hidden when the cover-off step ends
    engine::Ref<engine::SceneObject> maskDirty;   // dirty water hidden when the cover comes off
    engine::Ref<engine::SceneObject> maskDirty2;  // dirty water of kDrainStep1
    engine::Ref<engine::SceneObject> maskDirty3;  // dirty water of kDrainStep2
    engine::Ref<engine::SceneObject> animDirty1, animDirty2, animDirty3;  // drain animations
    engine::Ref<engine::SkeletonAnimation> animWinSkeleton;
    std::vector<engine::Ref<TrashOb>> liTrashObs;  // trash floating in the pool; the net takes each catch off

    Lv3Yard();

    // TrashPoolLevel
    std::vector<engine::Ref<TrashOb>>& FloatingTrash() override { return liTrashObs; }

    // Binds every net head of the level to it, then the family's start.
    void Init() override;
    // Logs "changeMasksOb", then the family's group change.
    void ChangeMasksOb(const StepType1& nextStep, std::function<void()> callBack) override;
    // The family's clean; the winning release hides the surface, clears the foam, sends the tool out and
    // ends the step (at the drain steps through their drain animation, once).
    void CleanStep(MainStep::Action& onEnter, MainStep::Action& onExecute, MainStep::Action& onExit) override;
    // The family's spray, logging "SprayStep"; its exit clears isFinishEnterStep and sends the tool out.
    void SprayStep(MainStep::Action& onEnter, MainStep::Action& onExecute, MainStep::Action& onExit) override;
    // The cover tapped away: the dirty water drains (animDirty1), then the step ends.
    void DisAssembleStep(MainStep::Action& onEnter, MainStep::Action& onExecute, MainStep::Action& onExit) override;
    // The valve tapped open: the step ends kValveCheckWinDelay later.
    virtual void UnlockStep(MainStep::Action& onEnter, MainStep::Action& onExecute, MainStep::Action& onExit);
    // The cover tapped back on: the step ends kCoverCheckWinDelay later.
    void AssembleStep(MainStep::Action& onEnter, MainStep::Action& onExecute, MainStep::Action& onExit) override;
    // The net: the family's collect step on liTrashObs; the net leaves in kNetOutSeconds and the mask is
    // refilled at its exit.
    void ThrowTrashStep(MainStep::Action& onEnter, MainStep::Action& onExecute, MainStep::Action& onExit);
    // Shows `anim` with the WaterRemove sound; kDrainSeconds later the sound stops, it hides, CheckWin.
    void PlayAnimDrainWater(engine::SceneObject* anim);
    // The play scene hidden, the pool animation and NuocChay; the win is reported 4 s later.
    void OnWin() override;

    // Objects the player taps: the cover in its steps, the valve in its step, while they take a tap.
    std::vector<engine::Ref<engine::SceneObject>> ObjectsToTap() const override;

    void FieldProblems(std::vector<FieldProblem>& out) const override;

protected:
    void AddStepActions(std::map<StepType, MainStep::StepAction>& table) override;
    void MemberFields(engine::FieldVisitor& v) override;
    std::vector<engine::Ref<engine::SceneObject>> CollectItems() const override;
    // Every trash initialised, then the net slides in.
    void EnterCollectItems() override;

private:
    // The cover shown, initialised, usable, on (or off), taking taps.
    void ReadyCover(bool on);
    void CheckWinAfter(float seconds);
};
