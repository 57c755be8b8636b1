#pragma once
// The sink level, a choose-tool level over a list of sink pictures: the dishes' scraps go into a can
// first, then the whole tool tray shows and answers at once; the player picks each step's tool, every
// wrong pick costs a try, and the level is lost on the release that uses up the last one. While the
// water tap rinses, the water in the basin rises; the try-tool tutorial opens once per player; the win
// show slides the tray off both sides and lets the water run.
//
// Template: the throw step first; the tray, the tutorial and the water's fade hook on step index 1;
// the mask takes its shape from the second sink picture; the tap tool's object is named "WaterTap";
// `maxNumOfFailTool` above 0 and `isChooseToolLv` true.
#include <memory>
#include <stdexcept>
#include <vector>

#include "engine/scene/SceneObject.h"
#include "levels/BasePictureListLv.h"

class Level3 : public BasePictureListLv {
    TH_COMPONENT(Level3)
public:
    static constexpr int kTrayStepIndex = 1;          // the tray shows, the tutorial is due, the water fades after it
    static constexpr float kTryToolTuDelay = 1.5f;    // wipe at index 1 to the try-tool tutorial
    static constexpr float kCanDelay = 0.5f;
    static constexpr float kCanSlideSeconds = 0.3f;
    static constexpr float kCanFadeSeconds = 1.0f;
    static constexpr float kWaterFadeSeconds = 1.5f;
    static constexpr float kToolHomeSeconds = 0.5f;   // win show: each tool to its tray slot
    static constexpr float kToolOffSeconds = 1.5f;    // then off the side
    static constexpr float kToolOffDistance = 10.0f;
    static constexpr const char* kTapToolName = "WaterTap";

    // Template fields beyond the family's (declaration order).
    engine::Ref<engine::SceneObject> tools;  // holds the tray; hidden until step 1
    engine::Ref<engine::SceneObject> trashCan;
    engine::Ref<engine::SceneObject> defaultTrashCan;
    engine::Ref<engine::SceneObject> animWin;
    engine::Ref<engine::SceneObject> objMaskWater;  // the basin's water while the tap rinses

    // The family's fields under this level's names.
    std::vector<engine::Ref<engine::SceneObject>>& sinks = pictures;
    engine::Ref<engine::SceneObject>& curSinkOb = curPictureOb;
    int& _curStepIndex = curStepIndex;
    int& _curObIndex = curPictureIndex;

    Level3();

    void OnUpdate() override;
    void StartStep() override;
    // The win show: the tray slides off both sides, the water runs, the win is reported 4 s later.
    void Win() override;
    void Lose() override;
    // The win show's timed part: the win animation and running water, then OnBaseWin 4 s later.
    void OnWin() override;
    // Each step advances itself; nothing else does.
    void CheckWin() override {}
    KindRule RuleFor(StepType kind) const override;

    void ThrowTrashStep(MainStep::Action& onEnter, MainStep::Action& onExecute, MainStep::Action& onExit) override;
    void SprayStep(MainStep::Action& onEnter, MainStep::Action& onExecute, MainStep::Action& onExit) override;
    void CleanStep(MainStep::Action& onEnter, MainStep::Action& onExecute, MainStep::Action& onExit) override;

    // The water's scale while the tap rinses: full at (goal - 10) percent erased; a goal of 10 or less
    // has no such range and gives full scale.
    static float WaterScale(float erased, int goal);

    void Fields(engine::FieldVisitor& v) override;
    void FieldProblems(std::vector<FieldProblem>& out) const override;

protected:
    // The level-base win report, once the win show has run.
    virtual void OnBaseWin();

private:
    // The win show if the step in play is the last, else the next step.
    void Advance();
    void ShowTryToolTu();
    bool StepToolIsTap() const;
    static void FadeOut(engine::SceneObject* object, float seconds);
};
