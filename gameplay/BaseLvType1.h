#pragma once
// Base of the step-list levels: plays the ordered Step list of its template (wipe a mask to a goal,
// spray foam over it, throw every trash item out of the keep area, put every item on its slot), slides
// each step's tool in and the previous one out, walks the mask stages from dirtiest to clean, and shows
// the win: a sound, particles, the tool leaving, and four seconds later the win report.
//
// Steps end on the pointer's release: a goal reached while the pointer is held ends the step at the
// next release. NextStepOrWin moves the index first, so an exit action sees the index of the step
// being entered. A step kind without a table entry leaves the previous step's actions installed.
//
// Member levels add kinds to stepActions, override the virtual builders (calling the base first and
// appending to the slots), and hook step indexes in their enter and exit actions.
#include <map>
#include <memory>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/render/Tilemap.h"
#include "engine/scene/AssetRef.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "gameplay/AnimSpriteMask.h"
#include "gameplay/BaseCustomLv.h"
#include "gameplay/BaseTool.h"
#include "gameplay/ItemArrange.h"
#include "gameplay/MainStep.h"
#include "gameplay/Step.h"
#include "gameplay/StepLevelView.h"
#include "gameplay/TemplateFieldCheck.h"
#include "gameplay/TrashOb.h"

// A Step as the template lists it (the record type itself carries no field list).
struct StepEntry : Step {
    void Fields(engine::FieldVisitor& v);
};

class BaseLvType1 : public BaseCustomLv, public TemplateFieldCheck {
    TH_COMPONENT(BaseLvType1)
public:
    static constexpr float kToolSpeed = 15.0f;          // step tools slide in and out
    static constexpr float kToolEnterDelay = 0.5f;      // the new step tool enters after this
    static constexpr float kAdvanceDelay = 0.5f;        // real seconds from the last piece to the next step
    static constexpr float kWinReportDelay = 4.0f;      // win show before OnWin reports
    static constexpr float kLargeMaskGoalFactor = 0.85f;

    // What a throw step keeps while it is in play (a fresh record per entry).
    struct ThrowStepState {
        std::vector<engine::Ref<TrashOb>> trash;  // still to throw
        float sumOfTrash = 0;                     // number at entry
        bool advanceScheduled = false;            // the end test fired; never twice
    };
    // What an arrange step keeps while it is in play.
    struct ArrangeStepState {
        float sumOfItem = 0;  // items placed so far
        bool advanceScheduled = false;
    };

    // Template fields, then run-time state, in declaration order.
    std::vector<StepEntry> steps;
    std::vector<engine::Ref<engine::SceneObject>> maskObs;  // mask stages, dirtiest first
    std::vector<engine::Ref<TrashOb>> liTrashObs;
    std::vector<engine::Ref<BaseTool>> liTools;
    std::vector<engine::Ref<ItemArrange>> listItem;
    engine::Ref<engine::Tilemap> tileMap;   // foam tile 0
    engine::Ref<engine::Tilemap> tileMap1;  // foam tiles 1 to 3
    std::vector<engine::AssetRef<engine::Sprite>> tiles;
    engine::Ref<engine::Text> counterText;  // not used
    engine::Ref<engine::SceneObject> posThrowMin;  // lower-left corner of the keep area
    engine::Ref<engine::SceneObject> posThrowMax;  // upper-right corner of the keep area
    engine::Ref<engine::SceneObject> startPosTool;    // off-screen: step tools leave to and enter from here
    engine::Ref<engine::SceneObject> defaultPosTool;  // on-screen rest point of the step tool
    engine::Ref<AnimSpriteMask> spriteMask;
    engine::Ref<engine::SceneObject> vfxWin;  // shown at the win, hidden at every step start
    engine::Ref<engine::SceneObject> curMaskOb;
    int curMaskIndex = 0;
    float timeCountSpawn = 0.15f;  // not used
    MainStep _mainStep;
    int curStepIndex = 0;
    int numOfActiveTrash = 0;  // entries of liTrashObs at Init
    int indexSpawnSprite = 0;  // foam tile of the spray step in play
    engine::Vec2 lastPosMouse;  // tool position at the last foam stamp
    engine::Vec2 posMouse;      // not used
    std::map<StepType, std::function<void()>> stepActions;

    BaseLvType1();

    void Init() override;
    void OnUpdate() override;
    void Win() override;
    void Lose() override;
    // Clears the loss; an advance that came due while the level was lost is armed again.
    void Revive() override;

    virtual void OnWin();
    virtual void ChangeMaskOb();
    virtual void SpawnTileMap(int index, engine::Vec3 pos);
    virtual void ClearTileMap();
    virtual void ThrowTrashStep(MainStep::Action& onEnter, MainStep::Action& onExecute, MainStep::Action& onExit);
    virtual void SprayStep(MainStep::Action& onEnter, MainStep::Action& onExecute, MainStep::Action& onExit);
    virtual void CleanStep(MainStep::Action& onEnter, MainStep::Action& onExecute, MainStep::Action& onExit);
    virtual void ArrangeStep(MainStep::Action& onEnter, MainStep::Action& onExecute, MainStep::Action& onExit);
    virtual void StartStep();
    virtual void NextStepOrWin();
    // True outside the keep area; its edges count as inside.
    virtual bool ShouldThrowTrash(float x, float y);

    // The step in play, or null past the end of the list.
    const StepEntry* CurrentStep() const;
    // The goal of a mask step: from the mask's on-screen share when the step sets isSetLargeMask,
    // else its percentStepWin; logs the large-mask goal.
    int MaskGoal(const Step& step);
    // The table entry for a kind: changes the step machine to `builder` of this level.
    std::function<void()> StepEntryFor(
        void (BaseLvType1::*builder)(MainStep::Action&, MainStep::Action&, MainStep::Action&));

    // Parts the step in play wants moved and where, for probes; none in the base (members that add a
    // step of pieces list theirs).
    virtual std::vector<StepLevelView::PartGoal> PartsToMove() const { return {}; }
    // The throw and arrange steps in play (null while another kind plays); read by probes.
    const ThrowStepState* CurrentThrowState() const { return throwState_.get(); }
    const ArrangeStepState* CurrentArrangeState() const { return arrangeState_.get(); }
    // True between Win and OnWin's report.
    bool IsWinShowing() const { return outcome_ == Outcome::Won && !winReported_; }

    void Fields(engine::FieldVisitor& v) override;
    // What the step list needs of the template: a mask with its stages, the tool markers when a step
    // has a tool, the keep area and trash for throw steps, items for arrange steps.
    void FieldProblems(std::vector<FieldProblem>& out) const override;

protected:
    // The throw step's record built by ThrowTrashStep, for members that replace its actions and keep
    // their own list in it (the probes read it).
    std::shared_ptr<ThrowStepState> ThrowStateInPlay() const { return throwState_; }
    // Calls NextStepOrWin (after OnStepEnd when asked) `seconds` of real time from now, unless the
    // step has changed, the level was lost, or it was left (inactive or destroyed) by then.
    void ScheduleAdvance(float seconds, bool stepEndFirst);
    bool IsPlayingStep(int index) const;
    // A clean step's frame: the mask's erased share against the step's goal; the release after the
    // goal moves on.
    void UpdateCleanStep();

private:
    enum class Outcome { Playing, Won, Lost };

    void SlideOut(BaseTool* tool);
    void ArmAdvance(int index, float seconds, bool stepEndFirst);

    std::shared_ptr<ThrowStepState> throwState_;
    std::shared_ptr<ArrangeStepState> arrangeState_;
    Outcome outcome_ = Outcome::Playing;
    bool winReported_ = false;
    // An advance dropped because the level was lost at its due time: its step, and whether OnStepEnd was due.
    int droppedAdvanceIndex_ = -1;
    bool droppedAdvanceStepEnd_ = false;
};
