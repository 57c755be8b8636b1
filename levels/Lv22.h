#pragma once
// The wrapped-food level: a choose-tool step-list level. Rubbish goes into a bin that slides in, the
// surfaces are cleaned with tools chosen from a tray that comes in at step 1 and leaves at step 10, and
// at the end two wrapper halves slide in and the food pieces are put together on them (step kind
// Assemble). Half a second after it is created the level starts itself a second time; until then its
// tools and pieces take no input, and a level won, lost or skipped by then, or a paused game, is left
// as it is (the pause is not switched back to play).
//
// Template: step 1 brings the tray in and step 10 sends it out (liTools 0 to 2 leave upward, the
// others downward); maxNumOfFailTool must be positive (the wrong-pick limit) and isChooseToolLv set.
#include <memory>
#include <optional>
#include <vector>

#include "engine/tween/TweenHandle.h"
#include "gameplay/AssembleOb.h"
#include "gameplay/BaseLvType1.h"
#include "gameplay/PlayHost.h"

class Lv22 : public BaseLvType1 {
    TH_COMPONENT(Lv22)
public:
    static constexpr float kSecondInitDelay = 0.5f;
    static constexpr int kTrayInStep = 1;
    static constexpr int kTrayOutStep = 10;
    static constexpr int kTrayUpTools = 3;          // liTools below this index leave upward
    static constexpr float kTraySeconds = 1.2f;
    static constexpr float kTrayOutDistance = 10.0f;  // from the level object's own y
    static constexpr float kBinDelay = 0.5f;        // in and out
    static constexpr float kBinSeconds = 0.3f;
    static constexpr float kBinDrop = 5.0f;
    static constexpr float kWrapSeconds = 1.0f;
    static constexpr float kAssembleDistance = 0.7f;
    static constexpr float kAssembledDelay = 1.0f;  // last piece to the next step

    // What the assemble step keeps while it is in play.
    struct AssembleStepState {
        float total = 0;  // pieces at entry
        bool piecesReady = false;  // the wrapper is in place and the pieces initialised
        bool advanceScheduled = false;
    };

    engine::Ref<engine::SceneObject> trashCan;
    engine::Ref<engine::SceneObject> defaultTrashCan;  // the bin's place during throw steps
    engine::Ref<engine::SceneObject> wrapFood1, wrapFood2;
    engine::Ref<engine::SceneObject> posWrapFood1, posWrapFood2;
    std::vector<engine::Ref<AssembleOb>> liAssembleObs;  // pieces still to put together

    void OnCreate() override;
    void Init() override;
    void OnUpdate() override;
    void StartStep() override;
    void ThrowTrashStep(MainStep::Action& onEnter, MainStep::Action& onExecute, MainStep::Action& onExit) override;
    // Thrown only strictly inside the bin's opening.
    bool ShouldThrowTrash(float x, float y) override;
    virtual void AssembleStep(MainStep::Action& onEnter, MainStep::Action& onExecute, MainStep::Action& onExit);

    std::vector<StepLevelView::PartGoal> PartsToMove() const override;

    void Fields(engine::FieldVisitor& v) override;
    void FieldProblems(std::vector<FieldProblem>& out) const override;

private:
    void SecondInit();
    void MoveTray(bool in);

    std::optional<PlayHost::InputHold> inputHold_;  // from creation to the second initialisation
    std::shared_ptr<AssembleStepState> assembleState_;
    engine::TweenHandle binMove_;  // the bin's slide in or drop out, one at a time
};
