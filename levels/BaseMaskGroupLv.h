#pragma once
// Base of the mask-group levels: the dirty surfaces of the scene come in groups (MasksOb) that slide
// into view when a step needs them and away when a later step needs another group; the surface in
// play (a MaskOb) is loaded into the level's one erasable mask. The template's step list is run
// through a step table: each step kind maps to a builder that fills the enter, execute and exit
// actions of the step machine.
//
// Members differ in a few rules (which flags a step start resets, the clean goal test, whether a
// surface callback sends the previous tool out, what a clean or spray exit does, how foam tiles are
// placed, the end effect's sound, whether a kept group applies the step's background): they set
// `rules` in their constructor, add step kinds in AddStepActions, and override builders for their
// own hooks on step indexes.
//
// MainStep.ChangeStep runs the old step's exit after NextStep moved the index: an exit hook testing
// for index n fires when step n - 1 ends. Win runs the exit of the step in play, so a hook on the
// last index fires at the win too.
//
// Take-apart and put-back steps (by rule): a take-apart step flings each part dragged at least 1.0
// from where it sat out up or down; a put-back step snaps each part of the set, in the order of its
// number, into the nearest free place closer than 0.5. Both end 0.5 s after the last part.
//
// Collect step (by rule): a catching tool head (a net's, the tweezers') takes the items off the
// member's list itself; the step only counts them and ends at the first release with none left.
//
// A group slide's callback belongs to the step entry that started it: when that entry was left (a
// newer step started, the level finished) before the group arrived, the callback does nothing, so it
// cannot reload the mask and undo what the player already wiped.
//
// A member that starts a second time on its first frame (or a delay after it) takes no input until
// then, is not started again once it is over, and sets the game playing then only while it still is:
// a press before the second start would be reset by it, and a pause is not overridden.
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "core/AudioClipId.h"
#include "engine/render/Sprite.h"
#include "engine/render/Tilemap.h"
#include "engine/scene/AssetRef.h"
#include "engine/scene/SceneObject.h"
#include "gameplay/AnimSpriteMask.h"
#include "gameplay/BaseCustomLv.h"
#include "gameplay/BaseTool.h"
#include "gameplay/MainStep.h"
#include "gameplay/MaskOb.h"
#include "gameplay/MasksOb.h"
#include "gameplay/PlayHost.h"
#include "gameplay/StepLevelView.h"
#include "gameplay/StepType1.h"
#include "gameplay/TemplateFieldCheck.h"

class SpawnObject;
class AssembleOb;
class DisAssembleOb;

// The rules in which the mask-group members differ; the defaults are the bathroom level's.
struct MaskGroupRules {
    enum class Tiles {
        PopTurnPlain,  // 0 pops at a fixed angle on tileMap, 1 pops turning on tileMap1, 2 plain on tileMap1
        PopTurnPop,    // 0 pops at a fixed angle on tileMap, 1 pops turning on tileMap1, 2 pops on tileMap
        PopPlain,      // 0 pops at a fixed angle on tileMap, 1 and 2 plain on tileMap1
    };

    bool rerunInitOnFirstFrame = false;  // Init runs again on the level's first frame ...
    float rerunInitDelay = 0;            // ... or this many seconds after it
    bool rerunInitSetsPlaying = false;   // the second Init also sets the game state to Playing
    bool toolsUsableAtStart = false;     // Init(level, true) for every tool
    bool resetFinishStep = false;        // StartStep clears isFinishStep
    bool enterGate = false;              // steps wait for isFinishEnterStep (set when the surface is ready)
    bool checkWinGuard = true;           // CheckWin ends a step once
    bool cleanGoalStrict = false;        // a clean goal is reached above it (else at it)
    bool sprayMoveTest = false;          // a spray stamps only when the tool moved more than 0.01
    bool keptGroupChangesBg = true;      // a step that keeps its group first applies its BgChange
    bool bgFade = false;                 // a new background fades in over 1 s
    bool callbackToolOut = true;         // the surface callback slides the previous step tool out
    bool callbackScalesMask = false;     // the surface callback gives the mask the group's local scale first
    bool surfacesFromMasks = true;       // surfaces are the objects of `masks` (else `newMasks`)
    bool surfaceOnMaskLayer = true;      // a surface taken into play goes to sorting layer "Mask"
    bool releaseSetsFinishStep = true;   // the winning release sets isFinishStep before CheckWin
    bool hasChangeBgStep = true;         // the table maps ChangeBg to ChangeBgStep
    // Clean exit: refill the mask first, clear the foam, send the tool out.
    bool cleanExitRefills = true;
    bool cleanExitClearsFoam = true;
    bool cleanExitToolOut = false;
    bool sprayExitRefills = true;        // spray exit refills the mask (else sends the tool out)
    bool vfxEndBlink = true;             // the end effect plays Blink1
    bool vfxEndStopsEffectSound = true;  // the end effect stops the effect sound when it ends
    bool hasPartSteps = false;           // the table maps DisAssemble and Assemble (parts taken away, put back)
    bool disAssembleInOrder = false;     // only the parts of the due number take presses (colliders on)
    bool assembleFinishGuard = false;    // a put-back step waits on isFinishStep and sets it when done
    bool hasCollectStep = false;         // the table maps Throw to the collect step (items caught by a tool head)
    bool collectReleaseSetsFinishStep = false;  // the release that ends a collect step sets isFinishStep first
    bool checkWinLogsIndex = false;  // CheckWin logs "checkWin step " and the index (else "checkWin")
    bool toolsInTray = false;  // tools rest in a tray: a surface shows its step tool where it lies, the end effect leaves it
    Tiles tiles = Tiles::PopTurnPlain;
};

class BaseMaskGroupLv : public BaseCustomLv, public StepLevelView, public TemplateFieldCheck {
public:
    static constexpr float kToolSpeed = 15.0f;         // step tools slide in and out
    static constexpr float kGroupOutSeconds = 1.0f;    // a leaving group's slide
    static constexpr float kGroupInSeconds = 1.25f;    // an entering group's slide
    static constexpr float kGroupInDelay = 1.0f;       // an entering group waits for the leaving one
    static constexpr float kVfxEndSeconds = 3.5f;      // end effect before the next step
    static constexpr float kChangeBgSeconds = 3.5f;    // change-background step before the next step
    static constexpr float kBgFadeSeconds = 1.0f;
    static constexpr float kWinShowSeconds = 4.0f;     // win show before the win is reported
    static constexpr float kSprayMoveMin = 0.01f;
    static constexpr float kMoveOutDistance = 1.0f;   // a part taken away was dragged this far
    static constexpr float kMoveOutForce = 8.0f;      // speed it flies out at
    static constexpr float kPartsCheckWinDelay = 0.5f;  // after the last part, before the step ends

    // Template fields, then run-time state.
    std::vector<StepType1> steps;
    std::vector<engine::Ref<BaseTool>> liTools;
    engine::Ref<AnimSpriteMask> spriteMask;
    engine::Ref<engine::Tilemap> tileMap;   // foam tile 0 (and 2 where it pops)
    engine::Ref<engine::Tilemap> tileMap1;  // the other foam tiles
    std::vector<engine::AssetRef<engine::Sprite>> tiles;
    engine::Ref<engine::SceneObject> vfxWin;
    engine::Ref<engine::SceneObject> startPosTool;    // off-screen point step tools enter from and leave to
    engine::Ref<engine::SceneObject> defaultPosTool;  // on-screen rest point of the step tool
    engine::Ref<engine::SceneObject> posOutTargetMasksOb;  // where a leaving group slides to
    engine::Ref<engine::SceneObject> posInTargetMasksOb;   // where an entering group slides to
    engine::Ref<engine::SceneObject> playOb;               // the playing scene, hidden by the win show
    engine::Ref<engine::SceneObject> animWin;              // the win picture or animation
    engine::Ref<MasksOb> mainMasksOb;                      // hidden by the change-background step
    engine::Ref<MasksOb> curMasksOb;                       // the group in view
    engine::Ref<MaskOb> curMaskOb;                         // the surface in play
    engine::Ref<engine::SceneObject> curBg;                // background of the last change
    std::vector<engine::Ref<DisAssembleOb>> liDisAssembleObs;  // parts to take away; a part taken leaves it
    engine::Ref<engine::SceneObject> _assembles;               // container of the parts to put back
    std::vector<engine::Ref<AssembleOb>> liAssembleObs;        // the parts to put back
    int curAssembleIndex = 1;                           // the order number due in a part step
    std::vector<engine::Ref<AssembleOb>> assembleLeft;  // parts of the set in play not yet put back
    int curStepIndex = 0;
    int curMaskObIndex = 0;
    MainStep _mainStep;
    std::map<StepType, MainStep::StepAction> _stepActions;
    bool _isCheckWin = false;
    bool isFinishEnterStep = false;
    engine::Vec2 lastPosMouse;
    int indexSpawnSprite = 0;

    BaseMaskGroupLv() = default;

    void OnCreate() override;
    void OnDestroy() override;
    void Init() override;
    void OnUpdate() override;
    // The win: the step's exit, mask refilled, foam cleared, tools hidden, then the win show. Once.
    void Win() override;
    // Ignored once the level is finished.
    void Lose() override;
    bool Hint() override;
    // Ends the step in play: the win after the last step, else the end effect or the next step.
    void CheckWin() override;
    void NextStep() override;

    void InitDicStepAction();
    virtual void StartStep();
    // Brings nextStep's group into view (or keeps the one in view), then calls callBack.
    virtual void ChangeMasksOb(const StepType1& nextStep, std::function<void()> callBack);
    virtual void ChangeMaskOb();
    void CallBackStep(bool IsVisibleInsideMask);
    void ChangeBg();
    virtual void SpawnTileMap(int index, engine::Vec3 pos);
    virtual void ClearTileMap();
    virtual void CleanStep(MainStep::Action& onEnter, MainStep::Action& onExecute, MainStep::Action& onExit);
    virtual void SprayStep(MainStep::Action& onEnter, MainStep::Action& onExecute, MainStep::Action& onExit);
    virtual void ChangeBgStep(MainStep::Action& onEnter, MainStep::Action& onExecute, MainStep::Action& onExit);
    // Take-apart: every part of liDisAssembleObs initialised; a release of one dragged kMoveOutDistance
    // or more flings it out. The exit does nothing (members add theirs).
    virtual void DisAssembleStep(MainStep::Action& onEnter, MainStep::Action& onExecute, MainStep::Action& onExit);
    // Put-back: the set from EnterAssembleSet, placed by order number. The exit does nothing.
    virtual void AssembleStep(MainStep::Action& onEnter, MainStep::Action& onExecute, MainStep::Action& onExit);
    // Collect: the step tool comes into play, EnterCollectItems runs, and the items of CollectItems are
    // counted; the first release with none left ends the step. The exit does nothing (members add theirs).
    void CollectStep(MainStep::Action& onEnter, MainStep::Action& onExecute, MainStep::Action& onExit);
    // The win show; the default hides playOb, shows animWin and reports after kWinShowSeconds.
    virtual void OnWin();
    // Reports the win through the level base (once) and sets isFinish.
    virtual void OnBaseWin();
    void NextStepVfx();
    void OnChangeBg();

    // The step in play, or null past the end of the list.
    const StepType1* CurrentStep() const;
    // The surface object of the group in view at `index`, or null.
    engine::SceneObject* SurfaceObject(int index) const;

    // StepLevelView
    int StepIndex() const override { return curStepIndex; }
    int StepCount() const override { return static_cast<int>(steps.size()); }
    StepType StepKind() const override;
    bool IsWinShowing() const override { return winShowing_ && !winReported_; }
    std::vector<engine::Ref<BaseTool>> LevelTools() const override { return liTools; }
    std::vector<engine::Ref<TrashOb>> TrashToThrow() const override { return {}; }
    bool ThrowsAt(float, float) const override { return false; }
    std::optional<engine::Rect> ThrowRect() const override { return std::nullopt; }
    // Take-apart: each part left, aimed 1.5 x kMoveOutDistance above where it sat; put-back: the due
    // parts, each aimed at its nearest free place.
    std::vector<PartGoal> PartsToMove() const override;
    // Collect step: the items left and the step tool's catching head (a VotRac or HeadOfTweer child).
    std::vector<engine::Ref<engine::SceneObject>> ItemsToCollect() const override;
    engine::SceneObject* CatchingHead() const override;

    void Fields(engine::FieldVisitor& v) override;
    // A mask, at least one step, every kind in the step table, ChangeBg not last, enough surfaces in
    // each group for the clean steps on it, spray tools that are spray tools, the tool and group markers.
    void FieldProblems(std::vector<FieldProblem>& out) const override;

protected:
    MaskGroupRules rules;

    // Adds the member's step kinds to the table; the base maps Clean, Spawn and (by rule) ChangeBg.
    virtual void AddStepActions(std::map<StepType, MainStep::StepAction>& table);
    // Member template fields, after the family's.
    virtual void MemberFields(engine::FieldVisitor&) {}
    // Put-back entry: shows (and moves) the set's container, initialises its parts (at once, or later
    // through ForThisEntry) and returns the set. The default: _assembles shown, liAssembleObs at once.
    virtual std::vector<engine::Ref<AssembleOb>> EnterAssembleSet();
    // Collect step: the items the catching head has still to take (the member's list), and the member's
    // own entry work, run before they are counted.
    virtual std::vector<engine::Ref<engine::SceneObject>> CollectItems() const { return {}; }
    virtual void EnterCollectItems() {}
    // The sound of a part put in place.
    virtual AudioClipId AssemblePlaceSound() const { return AudioClipId::PutInSound; }
    // `call` wrapped to run only while the step entry in play now is still in play (delayed calls,
    // tween ends).
    std::function<void()> ForThisEntry(std::function<void()> call);
    // Order numbers of a part list run 1, 2, 3 ... without gaps (else the step never ends).
    static void CheckOrderNumbers(const char* field, std::vector<int> numbers, std::vector<FieldProblem>& out);
    // Put-back parts need places to take.
    static void CheckAssembleSet(const char* field, const std::vector<engine::Ref<AssembleOb>>& set,
                                 std::vector<FieldProblem>& out);
    // The surface entry `index` of `group`, by rules.surfacesFromMasks.
    MaskOb* SurfaceOf(const MasksOb* group, int index) const;
    size_t SurfaceCount(const MasksOb* group) const;
    // A clean step's held frame: the progress, and the goal by rules.cleanGoalStrict (OnStepEnd, isWinStep).
    void UpdateCleanHeld();
    void SlideToolOut(BaseTool* tool);
    void SlideToolIn(BaseTool* tool);
    // True while the step entry `serial` is the one in play and the level goes on.
    bool IsEntryLive(unsigned serial) const { return serial == entrySerial_ && !isFinish && !IsDestroyed(); }
    unsigned EntrySerial() const { return entrySerial_; }
    // A spray step's held frame with the step tool: the progress, the strict goal, and one foam stamp
    // (with one erasure) for every timeSpawn seconds (of movement, by rules.sprayMoveTest).
    void UpdateSprayHeld();
    // True from creation to the second Init of a member that starts again.
    bool HoldingInput() const { return inputHold_.has_value(); }

private:
    // The parts still to take away carrying the due number take presses, the others do not.
    void EnableDueParts();
    void PartsDone();

    void RerunInit();

    int partsAtEntry_ = 0;  // size of the part list or set when the step began
    int itemsAtEntry_ = 0;  // items of a collect step when it began
    std::optional<PlayHost::InputHold> inputHold_;  // from creation to the second Init

    unsigned entrySerial_ = 0;  // one more for every step entry
    bool winShowing_ = false;
    bool winReported_ = false;
    bool firstFrame_ = true;
};
