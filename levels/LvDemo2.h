#pragma once
// The level that teaches the game, over a list of pans: three trash items go into a can that slides
// in, then the pan is wiped, sprayed with foam and wiped again. On the player's first run (first-level
// tutorial not done) the tutorial hand shows where to throw and how to use the tool, and the first
// throw opens the progress-bar tutorial, which pauses play until tapped. Winning marks the first-level
// tutorial done.
//
// Template: the hand's wipe hooks fire when a wipe is step index 1; the throw step counts on three
// trash items (its progress divides by 3); the can's throw rectangle markers should move with the can.
#include <vector>

#include "engine/scene/SceneObject.h"
#include "levels/BasePictureListLv.h"

class LvDemo2 : public BasePictureListLv {
    TH_COMPONENT(LvDemo2)
public:
    static constexpr float kCanDelay = 0.5f;        // before the can slides, in and out
    static constexpr float kCanSlideSeconds = 0.3f;
    static constexpr float kHandPassSeconds = 2.0f;  // one pass of a hand path
    static constexpr float kUseToolTuDelay = 1.0f;   // wipe at index 1 to the use-tool hand
    static constexpr int kHandWipeIndex = 1;         // the wipe step the hand teaches
    static constexpr float kTrashDivisor = 3.0f;     // the throw step's progress counts three items

    // Template fields beyond the family's (declaration order).
    engine::Ref<engine::SceneObject> trashCan;
    engine::Ref<engine::SceneObject> defaultTrashCan;  // where the can slides when the throw step starts
    engine::Ref<engine::SceneObject> defaultPos3;      // where it slides once every item is thrown
    std::vector<engine::Ref<engine::SceneObject>> tuThrowPos;    // the hand's path for throwing
    std::vector<engine::Ref<engine::SceneObject>> tuUseToolPos;  // the hand's path for using the tool

    // The family's fields under this level's names.
    std::vector<engine::Ref<engine::SceneObject>>& pans = pictures;
    engine::Ref<engine::SceneObject>& curPanOb = curPictureOb;
    int& curPanIdex = curPictureIndex;
    MainStep& mainStep = _mainStep;

    LvDemo2();

    void Win() override;

    void ThrowTrashStep(MainStep::Action& onEnter, MainStep::Action& onExecute, MainStep::Action& onExit) override;
    void SprayStep(MainStep::Action& onEnter, MainStep::Action& onExecute, MainStep::Action& onExit) override;
    void CleanStep(MainStep::Action& onEnter, MainStep::Action& onExecute, MainStep::Action& onExit) override;

    void Fields(engine::FieldVisitor& v) override;
    void FieldProblems(std::vector<FieldProblem>& out) const override;

private:
    // Starts the use-tool hand on a first run while the wipe it teaches still plays.
    void ShowTuUseTool();
    static bool FirstLevelTuDone();
    static void HandFollow(const std::vector<engine::Ref<engine::SceneObject>>& path);
    static void HideHand(bool isResetTFParent);
    // Slides the can to `to` after the delay; `arrived` runs when it gets there (not after the level is gone).
    void SlideCan(const engine::Ref<engine::SceneObject>& to, std::function<void()> arrived);
};
