#pragma once
// A house cleaned outside, then inside. Outside: the walls are sprayed and wiped, the trash goes into
// the can that slides up, and two decorations are carried to their places. A background-change step
// then shows the finished outside, switches to the inside background and passes on by itself after
// 3.5 s; the inside steps follow. The win show fades in the final background and the last house
// picture.
//
// Template: the houses are one per wipe whose exit runs, one per background change and one for the
// win show; exactly two decorations, each with its correctPos; the can and its points are optional
// together; the background-change step is never the last.
#include <vector>

#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Routine.h"
#include "engine/scene/SceneObject.h"
#include "gameplay/ItemDecor.h"
#include "levels/BasePictureListLv.h"

class Level20 : public BasePictureListLv {
    TH_COMPONENT(Level20)
public:
    static constexpr float kToolInSeconds = 0.6f;
    static constexpr float kSprayMoveGate = 0.005f;  // the step tool moved at least this since the last foam
    static constexpr float kCanSeconds = 0.5f;       // the can slides in and out in this, after as long a delay
    static constexpr float kCanDownBy = 3.0f;        // the can leaves to this far below its start point
    static constexpr float kThrowSoundDelay = 0.5f;
    static constexpr float kCheckWinDelay = 0.6f;    // a throw or decoration step ended to the next step
    static constexpr float kPlaceScaleSeconds = 0.25f;
    static constexpr float kOutsideFadeSeconds = 1.0f;
    static constexpr float kOutsideShowSeconds = 3.0f;  // the finished outside before the inside shows
    static constexpr float kInsideSettleSeconds = 0.5f;
    static constexpr float kFinalFadeSeconds = 0.2f;

    // Template fields beyond the family's (declaration order).
    std::vector<engine::Ref<ItemDecor>> listItems;  // the two decorations
    engine::Ref<engine::SceneObject> trashCan;      // may be absent: the can's moves are skipped
    engine::Ref<engine::SceneObject> posCanBegin;
    engine::Ref<engine::SceneObject> posCanEnd;
    engine::Ref<engine::SceneObject> bgDone;  // shown when the decoration step ends
    engine::Ref<engine::SceneObject> bgWin1;  // the finished outside
    engine::Ref<engine::SceneObject> bg2;     // the inside background
    engine::Ref<engine::SceneObject> bgWin2;  // holds the final background's sprite
    engine::Ref<engine::SceneObject> posItem1;
    engine::Ref<engine::SceneObject> posItem2;

    // The family's fields under this level's names.
    std::vector<engine::Ref<engine::SceneObject>>& houses = pictures;
    engine::Ref<engine::SceneObject>& _curMaskOb = curPictureOb;
    int& _curStepIndex = curStepIndex;
    int& _curObIndex = curPictureIndex;
    int& _indexSpawnSprite = indexSpawnSprite;
    engine::Vec2& _lastPosMouse = lastPosMouse;

    Level20();

    void Init() override;
    KindRule RuleFor(StepType kind) const override;
    void BuildStep(StepType kind, MainStep::Action& onEnter, MainStep::Action& onExecute,
                   MainStep::Action& onExit) override;

    // The probes' view: the throw step's working list, the decorations still to place.
    std::vector<engine::Ref<TrashOb>> TrashToThrow() const override;
    std::vector<PartGoal> PartsToMove() const override;

    void Fields(engine::FieldVisitor& v) override;
    // The family's checks, a house for each background change, two decorations with places.
    void FieldProblems(std::vector<FieldProblem>& out) const override;

protected:
    void Win() override;
    // True when (x, y) lies strictly inside the throw rectangle.
    bool ShouldThrowTrash(float x, float y) const override;
    void ThrowTrashStep(MainStep::Action& onEnter, MainStep::Action& onExecute, MainStep::Action& onExit) override;
    void SprayStep(MainStep::Action& onEnter, MainStep::Action& onExecute, MainStep::Action& onExit) override;
    void CleanStep(MainStep::Action& onEnter, MainStep::Action& onExecute, MainStep::Action& onExit) override;

private:
    void ArrangeStep(MainStep::Action& onEnter, MainStep::Action& onExecute, MainStep::Action& onExit);
    void ChangeToInHouse(MainStep::Action& onEnter, MainStep::Action& onExecute, MainStep::Action& onExit);
    engine::Routine EndHouse1();
    engine::Routine ShowBgWin();
    void CheckWinLater();
    void NextStep();
    static void FadeIn(engine::SpriteRenderer* look, float seconds);

    std::vector<engine::Ref<TrashOb>> workingTrash_;  // the throw step's items not yet thrown
    int trashCount_ = 0;
};
