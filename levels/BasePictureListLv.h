#pragma once
// Base of the picture-list levels: one picture of an object at a time, taken in order from the
// template's list (pans, sinks, carpets, ...), and the template's Step list run one after the other.
// Wipe steps erase the dirt mask over the current picture and show the next picture when they end;
// spray steps stamp foam and only measure the mask (it is refilled when they end); throw steps send
// trash away. The last step goes to the win show: a sound, the clean picture, particles, the step
// tool leaving, and the win report ("OnWin") four seconds later (members may change the sound, the
// tools and the delay through `rules`).
//
// Members differ in a few rules (which flags a step start resets, how tools change hands, where foam
// lands, how foam tiles are placed, the large-mask goal): they set `rules` in their constructor, add
// step kinds through KindRule / BuildStep, and override the step builders for their own hooks.
//
// Steps act on the pointer's release. MainStep.ChangeStep runs the old step's exit inside StartStep,
// after the index moved: an exit hook at index n fires when step n is entered. The last step's exit
// does not run; the win show shows the next picture itself.
//
// The level is finished (isFinish) from the start of its win show, so the gameplay screen stops the
// countdown, the skip and the hint then; the win is reported once, and a loss or a hint during the
// show is ignored.
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/render/Tilemap.h"
#include "engine/scene/AssetRef.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"
#include "gameplay/AnimSpriteMask.h"
#include "gameplay/BaseCustomLv.h"
#include "gameplay/BaseLvType1.h"
#include "gameplay/BaseTool.h"
#include "gameplay/MainStep.h"
#include "gameplay/StepLevelView.h"
#include "gameplay/TemplateFieldCheck.h"
#include "gameplay/TrashOb.h"

class SpawnObject;

// The rules in which the picture-list members differ; the defaults are the guiding-hand level's.
struct PictureListRules {
    enum class ToolOut { Stays, ToStartPos, MoveBack };
    enum class ToolIn { NotMoved, StartToDefault, WithDuration };
    enum class MaskStart { FirstPicture, SecondPicture, MaskOwnSprite };
    enum class SprayPoint { Pointer, StepTool, LastPickedTool };
    enum class MoveGate { None, MoreThan, AtLeast };
    // Large-mask goal before rounding: CalPercentWinLargeMask(x scale / 100) * 0.85, of the x scale
    // undivided * 0.85, or of (x scale / 100) * the step's goal / 100.
    enum class LargeMask { Ignored, ScaledTimes085, UnscaledTimes085, ScaledTimesGoal };
    enum class Tiles {
        Plain,         // index 0 on tileMap, 1 and 2 on tileMap1, no animation
        Pop,           // index 0 pops on tileMap, 1 and 2 pop spinning on tileMap1
        Pop3,          // as Pop, with index 3 on tileMap1 too
        PopThenPlain,  // index 0 pops on tileMap, 1 and 2 plain on tileMap1
        Custom,        // the member's SpawnTileMap
    };

    const char* pictureField = "pictures";  // the picture list's template field name
    bool hasTrash = true;                    // the template lists liTrashObs
    bool resetFinishStep = false;            // StartStep clears isFinishStep
    bool resetWinAndProgress = true;         // StartStep clears isWinStep and percentStep
    ToolOut toolOut = ToolOut::ToStartPos;
    ToolIn toolIn = ToolIn::StartToDefault;
    float toolInSeconds = 0.5f;  // ToolIn::WithDuration
    MaskStart maskStart = MaskStart::FirstPicture;
    bool toolsUsableAtStart = false;
    SprayPoint sprayPoint = SprayPoint::StepTool;
    MoveGate moveGate = MoveGate::None;
    float moveGateDistance = 0.01f;
    LargeMask largeMask = LargeMask::Ignored;
    bool largeMaskLog = true;            // log "RealPercentWinStep= " with the wipe's large-mask goal too
    bool wipeGoalStrict = false;         // a wipe's goal is reached above it (else at it)
    bool rebindMaskAfterWipe = false;    // a wipe's exit loads the new picture into the mask
    Tiles tiles = Tiles::Pop;
    bool throwInside = true;  // trash is thrown strictly inside the throw rectangle (else outside it)
    // The win show: its sound, what happens to the tools, and the seconds until "OnWin" reports.
    bool winSound = true;
    bool winHidesTools = false;  // every tool hides (else the step tool slides to startPosTool)
    float winReportDelay = 4.0f;
};

class BasePictureListLv : public BaseCustomLv, public StepLevelView, public TemplateFieldCheck {
public:
    static constexpr float kToolSpeed = 15.0f;      // step tools slide in and out
    static constexpr float kWinReportDelay = 4.0f;  // win show before "OnWin", unless the rules say otherwise

    enum class KindRule { Handled, Ignored, Rejected };

    // Template fields, then run-time state, in declaration order.
    std::vector<StepEntry> steps;
    std::vector<engine::Ref<engine::SceneObject>> pictures;  // listed under rules.pictureField
    std::vector<engine::Ref<TrashOb>> liTrashObs;
    std::vector<engine::Ref<BaseTool>> liTools;
    engine::Ref<AnimSpriteMask> spriteMask;
    engine::Ref<engine::Tilemap> tileMap;   // foam tile 0
    engine::Ref<engine::Tilemap> tileMap1;  // the other foam tiles
    std::vector<engine::AssetRef<engine::Sprite>> tiles;
    engine::Ref<engine::SceneObject> vfxWin;
    engine::Ref<engine::SceneObject> startPosTool;    // off-screen: a finished step's tool leaves to it
    engine::Ref<engine::SceneObject> defaultPosTool;  // on-screen rest point of a step's tool
    engine::Ref<engine::SceneObject> posThrowMin;     // lower-left corner of the throw rectangle
    engine::Ref<engine::SceneObject> posThrowMax;     // upper-right corner
    engine::Ref<engine::SceneObject> curPictureOb;    // the picture shown
    int curStepIndex = 0;
    int curPictureIndex = 0;
    MainStep _mainStep;
    int indexSpawnSprite = 0;   // foam tile of the spray step in play
    engine::Vec2 lastPosMouse;  // working point of the last foam tile
    int numOfActiveTrash = 0;   // trash items not yet thrown

    BasePictureListLv();

    void Init() override;
    void OnUpdate() override;
    // The win show; a second call while it runs is ignored.
    void Win() override;
    // Ignored once the level is finished (a won level is not lost during its show).
    void Lose() override;
    // Ignored once the level is finished.
    bool Hint() override;
    // The advance rule: the win show after the last step, else the next step.
    void CheckWin() override;

    // Calls the level-base Win once, while the win show of a level still in play runs.
    virtual void OnWin();
    virtual void StartStep();
    virtual void ChangeMaskOb();
    virtual void SpawnTileMap(int index, engine::Vec3 pos);
    virtual void ClearTileMap();
    virtual void ThrowTrashStep(MainStep::Action& onEnter, MainStep::Action& onExecute, MainStep::Action& onExit);
    virtual void SprayStep(MainStep::Action& onEnter, MainStep::Action& onExecute, MainStep::Action& onExit);
    virtual void CleanStep(MainStep::Action& onEnter, MainStep::Action& onExecute, MainStep::Action& onExit);
    // How StartStep treats a step kind; Clean, Spawn and Throw are handled, the rest ignored.
    virtual KindRule RuleFor(StepType kind) const;
    // Fills the step machine's slots for a handled kind.
    virtual void BuildStep(StepType kind, MainStep::Action& onEnter, MainStep::Action& onExecute,
                           MainStep::Action& onExit);
    // True when a trash item released at (x, y) is thrown (rules.throwInside picks the side).
    virtual bool ShouldThrowTrash(float x, float y) const;

    // The step in play, or null past the end of the list.
    const StepEntry* CurrentStep() const;
    // The goal of a mask step: the large-mask goal when the step sets isSetLargeMask and the rules
    // use one, else its percentStepWin.
    int MaskGoal(const Step& step, bool logIt);
    // The number of pictures the steps reach: the first, one per wipe whose exit runs, one for the win show.
    size_t PicturesNeeded() const;
    // A wet overlay's scale while its wipe is played: from 0.5 up to 1 at (goal - 10) percent erased. A goal
    // of 10 or less has no such range and gives full scale.
    static float OverlayScale(float erased, int goal);
    // The sprite the mask is loaded with at start (MaskOwnSprite: the one its sprite mask holds).
    virtual std::shared_ptr<engine::Sprite> MaskStartSprite() const;

    // StepLevelView
    int StepIndex() const override { return curStepIndex; }
    int StepCount() const override { return static_cast<int>(steps.size()); }
    StepType StepKind() const override;
    bool IsWinShowing() const override { return winShowing_ && !winReported_; }
    std::vector<engine::Ref<BaseTool>> LevelTools() const override { return liTools; }
    std::vector<engine::Ref<TrashOb>> TrashToThrow() const override;
    bool ThrowsAt(float x, float y) const override { return ShouldThrowTrash(x, y); }
    std::optional<engine::Rect> ThrowRect() const override;

    void Fields(engine::FieldVisitor& v) override;
    // A mask, steps of a kind the level plays, a picture for every index reached, the tool markers
    // when a step has a tool, the throw rectangle and trash for throw steps.
    void FieldProblems(std::vector<FieldProblem>& out) const override;

protected:
    PictureListRules rules;

    // The sprite of a picture's renderer, or null.
    static std::shared_ptr<engine::Sprite> SpriteOf(const engine::SceneObject* picture);
    // The working point of a spray step and the tool whose offsetSpawn is added to it.
    virtual engine::Vec2 SprayPoint() const;
    // The spray tool of the step in play, or null when its tool is none or no spray tool.
    SpawnObject* StepSpray() const;
    // The spray step's per-frame work while the correct tool is held: progress, then foam.
    void UpdateSprayHeld(SpawnObject* spray);
    // One frame of a spray step: a release with the goal reached runs `advance` (marking the step
    // finished first when `finishOnRelease`); held with the correct tool, the spray works.
    void SprayFrame(SpawnObject* spray, bool finishOnRelease, const std::function<void()>& advance);
    // The wipe step's held-frame progress: the goal sets isWinStep (rules.wipeGoalStrict: above it).
    void UpdateWipeHeld();
    void SlideOut(BaseTool* tool);
    void BringIn(BaseTool* tool);
    // Marks the win show as running; false (and a warning) when it already runs. Members with a win
    // show of their own start it with this, so that it runs once and OnWin reports it once.
    bool BeginWinShow();

private:
    // StartStep, with a rejected kind logged instead of raised (the step machine's frame must go on).
    void StartStepLogged();

    bool winShowing_ = false;
    bool winReported_ = false;
};
