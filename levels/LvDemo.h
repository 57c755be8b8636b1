#pragma once
// The demo pan level: a list of pans on a hob. Throw the trash off the hob, spray the pan, wipe it;
// every wipe shows the next pan. Its goals are fixed and tested only when the pointer is released
// (a spray at 70 percent of the mask, a wipe at 90), it shows no step progress, moves no tool when a
// step changes, and stamps foam plainly at the finger, on a timer of its own.
//
// The tools come in when a throw step ends (its exit); the level's first frame runs Init once more,
// so a throw step first also brings them in at the start. Trash counts as thrown when it is released
// outside the throw rectangle (its edge counts as inside).
//
// The win show shows the clean pan with its particles and hides the tools; the level is finished for
// the gameplay screen at once (timer, skip and hint stop) and reports the win 5 s later.
#include "engine/scene/ComponentRegistry.h"
#include "levels/BasePictureListLv.h"

class LvDemo : public BasePictureListLv {
    TH_COMPONENT(LvDemo)
public:
    static constexpr float kSprayGoal = 70.0f;      // percentDelete at a release that ends a spray
    static constexpr float kWipeGoal = 90.0f;       // percentDelete at a release that ends a wipe
    static constexpr float kFoamSeconds = 0.15f;    // moving spray time between two foam tiles
    static constexpr float kFoamMove = 0.01f;       // the finger must move more than this since the last tile
    static constexpr float kWinDelay = 5.0f;        // win show before the win report

    float _timerSpawn = 0;   // moving spray time since the last foam tile, counts up
    bool _isFinish = false;  // the win show started: the steps stop

    LvDemo();

    void Init() override;
    void OnStart() override;
    void OnUpdate() override;
    void Win() override;

    void ThrowTrashStep(MainStep::Action& onEnter, MainStep::Action& onExecute, MainStep::Action& onExit) override;
    void SprayStep(MainStep::Action& onEnter, MainStep::Action& onExecute, MainStep::Action& onExit) override;
    void CleanStep(MainStep::Action& onEnter, MainStep::Action& onExecute, MainStep::Action& onExit) override;

    // A spray or wipe whose mask has reached its goal ends on the next release.
    bool ReleaseEndsStep() const override;

private:
    // Every tool slides in from its own start point to its rest position.
    void ToolsAppear();
};
