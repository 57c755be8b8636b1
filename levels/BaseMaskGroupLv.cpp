/*
 * Plays a level as a list of steps: StartStep finds the builder for the current step's kind and
 * installs its enter, execute and exit actions, OnUpdate runs the execute action, and CheckWin
 * moves on or ends the level. Clean and spray steps measure progress by the erased share of one
 * common mask, part and collect steps by what is left in their lists. Group arrivals and delayed
 * step changes carry the entrySerial_ they were made under, so one that belongs to a step already
 * left does nothing. The rules object switches the behaviour in which levels differ.
 */
#include "levels/BaseMaskGroupLv.h"

#include <algorithm>

#include "core/AudioManager.h"
#include "core/GameManager.h"
#include "core/GameRemoteConfigHandler.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/World.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/tween/Tween.h"
#include "engine/physics/Rigidbody2D.h"
#include "gameplay/AssembleOb.h"
#include "gameplay/DisAssembleOb.h"
#include "gameplay/HeadOfTweer.h"
#include "gameplay/SpawnObject.h"
#include "gameplay/VotRac.h"

using engine::Vec2;
using engine::Vec3;

// Null for an index outside the list, for example 4 with four steps. The pointer leads into the
// steps vector, so it must not be kept across a change of that vector.
const StepType1* BaseMaskGroupLv::CurrentStep() const {
    if (curStepIndex < 0 || curStepIndex >= static_cast<int>(steps.size())) return nullptr;
    return &steps[static_cast<size_t>(curStepIndex)];
}

StepType BaseMaskGroupLv::StepKind() const {
    const StepType1* step = CurrentStep();
    return step ? step->stepType : StepType::None;
}

// The rule chooses which of the group's two lists holds its surfaces. SurfaceOf makes the same
// choice, and the two must stay in agreement because the bounds test there relies on this count.
size_t BaseMaskGroupLv::SurfaceCount(const MasksOb* group) const {
    if (!group) return 0;
    return rules.surfacesFromMasks ? group->masks.size() : group->newMasks.size();
}

// Null covers several cases alike: no group, an index out of range, an empty entry, and in the
// masks list an object without a MaskOb.
MaskOb* BaseMaskGroupLv::SurfaceOf(const MasksOb* group, int index) const {
    if (!group || index < 0 || static_cast<size_t>(index) >= SurfaceCount(group)) return nullptr;
    if (rules.surfacesFromMasks) {
        engine::SceneObject* o = group->masks[static_cast<size_t>(index)].get();
        return o ? o->GetComponent<MaskOb>() : nullptr;
    }
    return group->newMasks[static_cast<size_t>(index)].get();
}

engine::SceneObject* BaseMaskGroupLv::SurfaceObject(int index) const {
    MaskOb* surface = SurfaceOf(curMasksOb.get(), index);
    return surface ? surface->sceneObject() : nullptr;
}

// ---- start ---------------------------------------------------------------------------------------

void BaseMaskGroupLv::OnCreate() {
    if (rules.rerunInitOnFirstFrame) inputHold_.emplace();  // a press now would be reset by the second Init
}

void BaseMaskGroupLv::OnDestroy() { inputHold_.reset(); }

// Can run a second time through RerunInit, so it sets the indices and win flags back and builds
// the action table anew. The mask and the tools are initialised before StartStep because the first
// step's enter action already works with them.
void BaseMaskGroupLv::Init() {
    BaseCustomLv::Init();
    winShowing_ = false;
    winReported_ = false;
    InitDicStepAction();
    curStepIndex = 0;
    curMaskObIndex = 0;
    if (spriteMask)
        spriteMask->Init(this);
    else
        TH_LOG_ERROR(sceneObject()->name(), ": spriteMask is not set; mask steps cannot be played");
    for (const auto& tool : liTools) {
        if (!tool) continue;
        if (rules.toolsUsableAtStart)
            tool->Init(this, true);
        else
            tool->Init(this);
    }
    StartStep();
}

void BaseMaskGroupLv::InitDicStepAction() {
    _stepActions.clear();
    AddStepActions(_stepActions);
}

// Each entry is a builder that fills the three actions of a step; a kind without an entry makes
// StartStep log an error and start nothing. FieldProblems calls this with a table of its own, so
// it must do no more than fill the table it is given.
void BaseMaskGroupLv::AddStepActions(std::map<StepType, MainStep::StepAction>& table) {
    table[StepType::Clean] = [this](auto& enter, auto& execute, auto& exit) { CleanStep(enter, execute, exit); };
    table[StepType::Spawn] = [this](auto& enter, auto& execute, auto& exit) { SprayStep(enter, execute, exit); };
    if (rules.hasChangeBgStep)
        table[StepType::ChangeBg] = [this](auto& enter, auto& execute, auto& exit) { ChangeBgStep(enter, execute, exit); };
    if (rules.hasCollectStep)
        table[StepType::Throw] = [this](auto& enter, auto& execute, auto& exit) { CollectStep(enter, execute, exit); };
    if (rules.hasPartSteps) {
        table[StepType::DisAssemble] = [this](auto& enter, auto& execute, auto& exit) {
            DisAssembleStep(enter, execute, exit);
        };
        table[StepType::Assemble] = [this](auto& enter, auto& execute, auto& exit) { AssembleStep(enter, execute, exit); };
    }
}

void BaseMaskGroupLv::OnUpdate() {
    if (firstFrame_) {
        firstFrame_ = false;
        if (rules.rerunInitOnFirstFrame) {
            // With no delay the second Init runs inside this first update and drops the hold, so
            // the step below is executed in the same frame. With a delay, no step action is
            // executed from here until RerunInit has run.
            if (rules.rerunInitDelay > 0)
                Invoke("Init", rules.rerunInitDelay, [this] { RerunInit(); });
            else
                RerunInit();
        }
    }
    if (inputHold_) return;  // the second Init is still to come
    if (!isFinish && GameManager::GameState() == GameState::Playing) _mainStep.Execute();
}

void BaseMaskGroupLv::RerunInit() {
    // Dropped before the test below, so that a level which ended during the delay does not keep
    // its hold.
    inputHold_.reset();
    if (isFinish) {
        engine::log::Info(engine::Str(sceneObject()->name(), ": the level is over; it is not started again"));
        return;
    }
    // Only while the game still plays: a pause or a popup opened meanwhile keeps its state.
    if (rules.rerunInitSetsPlaying && GameManager::GameState() == GameState::Playing)
        GameManager::SwitchGameState(GameState::Playing);
    Init();
}

// Clears what belongs to a single step and then installs the actions for curStepIndex. Callers set
// the index first. The flags behind a rule keep their value from the step before when that rule is
// off.
void BaseMaskGroupLv::StartStep() {
    if (rules.checkWinGuard) _isCheckWin = false;
    isWinStep = false;
    percentStep = 0;
    if (rules.resetFinishStep) isFinishStep = false;
    if (rules.enterGate) isFinishEnterStep = false;
    const StepType1* step = CurrentStep();
    if (!step) {
        TH_LOG_ERROR(sceneObject()->name(), ": step ", curStepIndex, " is outside the ", steps.size(),
                     " steps; nothing starts");
        return;
    }
    const auto found = _stepActions.find(step->stepType);
    if (found == _stepActions.end()) {
        // A template error: the previous step's actions stay installed and no exit runs.
        TH_LOG_ERROR(sceneObject()->name(), ": step ", curStepIndex, " has the kind ",
                     static_cast<int>(step->stepType), ", which this level has no builder for");
        return;
    }
    // Raised only once a builder is found, and before ChangeStep, so that the enter action
    // captures the new number. Calls captured under the old number stop counting from here on.
    ++entrySerial_;
    _mainStep.ChangeStep(found->second);
}

// Does not look for the end of the list itself; an index past the last step is caught by
// StartStep, which logs it and starts nothing.
void BaseMaskGroupLv::NextStep() {
    engine::log::Info("Next Step");
    curStepIndex += 1;
    StartStep();
}

// The single way out of a finished step: to the win, to the end effect or straight to the next
// step. With checkWinGuard only the first call after a StartStep counts, so repeated releases
// cannot skip a step.
void BaseMaskGroupLv::CheckWin() {
    if (rules.checkWinGuard) {
        if (_isCheckWin) return;
        _isCheckWin = true;
    }
    if (rules.checkWinLogsIndex)
        engine::log::Info(engine::Str("checkWin step ", curStepIndex));
    else
        engine::log::Info("checkWin");
    // With three steps, index 2 wins and index 1 goes on. The size is cast before the subtraction
    // because an unsigned zero minus one would wrap round to a huge number.
    if (curStepIndex >= static_cast<int>(steps.size()) - 1) {
        Win();
        return;
    }
    const StepType1* step = CurrentStep();
    if (step && step->vfxEnd)
        NextStepVfx();
    else
        NextStep();
}

// ---- groups and surfaces -------------------------------------------------------------------------

void BaseMaskGroupLv::ChangeMasksOb(const StepType1& nextStep, std::function<void()> callBack) {
    // The callback belongs to this entry: it does nothing once the entry was left.
    const unsigned serial = entrySerial_;
    // Both ways of bringing a group in, the slide and the direct show, end in this one wrapper, so
    // the entry test holds for a late arrival and for an immediate call alike.
    auto guarded = [this, serial, callBack = std::move(callBack)] {
        if (!IsEntryLive(serial)) {
            engine::log::Info(engine::Str(sceneObject()->name(), ": a group arrived for a step that was left; ignored"));
            return;
        }
        if (callBack) callBack();
    };
    MasksOb* next = nextStep.stepMasksOb.get();
    // A step that names no group, or names the one in view, keeps that group and its
    // curMaskObIndex. Two clean steps in a row on one group therefore work on surface 0 and then
    // on surface 1.
    if (next && next != curMasksOb.get()) {
        if (curMasksOb && !nextStep.notMoveOutMaskOb) {
            if (posOutTargetMasksOb)
                curMasksOb->Move(posOutTargetMasksOb->position().xy(), kGroupOutSeconds, 0, engine::Ease::Linear, false);
            else
                TH_LOG_ERROR(sceneObject()->name(), ": posOutTargetMasksOb is not set; the old group stays");
        }
        // The group and the index change at once, while curMaskOb and the tool change only when
        // the callback runs on arrival. During the slide those two still belong to the step
        // before.
        curMaskObIndex = 0;
        curMasksOb = nextStep.stepMasksOb;
        if (!nextStep.notMoveInMasksOb && posInTargetMasksOb) {
            // The wait depends on the step's flag alone, so a group also waits when there is no
            // earlier one to slide out.
            const float delay = nextStep.notMoveOutMaskOb ? 0.0f : kGroupInDelay;
            curMasksOb->Move(posInTargetMasksOb->position().xy(), kGroupInSeconds, delay, engine::Ease::OutCubic, true,
                             std::move(guarded));
        } else {
            if (!nextStep.notMoveInMasksOb)
                TH_LOG_ERROR(sceneObject()->name(), ": posInTargetMasksOb is not set; the group shows in place");
            curMasksOb->sceneObject()->SetActive(true);
            guarded();
        }
        return;
    }
    // The group stays where it is, so the callback runs immediately, within the enter action of
    // the step.
    if (rules.keptGroupChangesBg) ChangeBg();
    guarded();
}

// Takes the surface at curMaskObIndex and shows it. A missing surface leaves curMaskOb null, which
// callers have to test. The surface before it is not hidden here; the clean step's exit and
// NextStepVfx do that.
void BaseMaskGroupLv::ChangeMaskOb() {
    if (!curMasksOb) return;
    curMaskOb = SurfaceOf(curMasksOb.get(), curMaskObIndex);
    if (!curMaskOb) {
        TH_LOG_ERROR(sceneObject()->name(), ": group ", curMasksOb->sceneObject()->name(), " has no surface ",
                     curMaskObIndex);
        return;
    }
    curMaskOb->sceneObject()->SetActive(true);
    if (rules.surfaceOnMaskLayer)
        if (auto* look = curMaskOb->sceneObject()->GetComponent<engine::SpriteRenderer>()) look->SetSortingLayerName("Mask");
}

// Finishes the entry of a clean or spray step once its group is there. The flag is true for clean
// steps, whose dirt is then drawn only inside the mask; spray steps pass false and leave the
// dirt's mask setting as it is.
void BaseMaskGroupLv::CallBackStep(bool IsVisibleInsideMask) {
    if (rules.callbackScalesMask && spriteMask && curMasksOb)
        spriteMask->sceneObject()->SetLocalScale(curMasksOb->sceneObject()->localScale());
    // Has to come before the mask is reset, because the new mask shape is read from the surface
    // chosen here.
    ChangeMaskOb();
    if (curMaskOb) {
        if (spriteMask) spriteMask->ResetSprite(curMaskOb->maskSprite.Shared());
        if (IsVisibleInsideMask)
            if (engine::SpriteRenderer* dirt = curMaskOb->disPlaySprRend.get())
                dirt->maskInteraction = engine::MaskInteraction::VisibleInsideMask;
    }
    // Must stay above the assignment below: curStepToolOb still names the previous step's tool
    // here, and that is the one to send away.
    if (rules.callbackToolOut) SlideToolOut(curStepToolOb.get());
    const StepType1* step = CurrentStep();
    curStepToolOb = step ? step->stepTool : engine::Ref<BaseTool>();
    if (!rules.toolsInTray)
        SlideToolIn(curStepToolOb.get());
    else if (curStepToolOb)
        curStepToolOb->sceneObject()->SetActive(true);  // where it lies in the tray or was left
    // Opened last, so with the gate in use the execute action does not run before the surface and
    // the tool have been set.
    if (rules.enterGate) isFinishEnterStep = true;
}

// Works from the current step, so curStepIndex must still point at the step that names the
// background. A step without BgChange leaves the present one showing.
void BaseMaskGroupLv::ChangeBg() {
    engine::log::Info("changeBg");
    const StepType1* step = CurrentStep();
    if (!step || !step->BgChange) return;
    // The comparison spares a background that two steps share from being switched off and on
    // again.
    if (curBg && curBg.get() != step->BgChange.get()) curBg->SetActive(false);
    curBg = step->BgChange;
    curBg->SetActive(true);
    if (!rules.bgFade) return;
    engine::Ref<engine::SpriteRenderer> look = curBg->GetComponent<engine::SpriteRenderer>();
    if (!look) return;
    look->SetAlpha(0);
    // The tween holds a Ref and tests it at every value, since the background may be gone before
    // the fade ends.
    engine::Tween::Value(0, 1, kBgFadeSeconds, [look](float a) {
        if (look) look->SetAlpha(a);
    });
}

// Starts from wherever the tool is now and leaves it inactive at the end. A null tool is accepted,
// since a step need not have one.
void BaseMaskGroupLv::SlideToolOut(BaseTool* tool) {
    if (!tool) return;
    if (!startPosTool) {
        TH_LOG_ERROR(sceneObject()->name(), ": startPosTool is not set; ", tool->sceneObject()->name(), " stays");
        return;
    }
    tool->Move(tool->sceneObject(), startPosTool.get(), /*isActiveEnd=*/false);
}

// Always enters from startPosTool, wherever the tool was left before, and so needs both markers;
// with either one missing the tool is not moved.
void BaseMaskGroupLv::SlideToolIn(BaseTool* tool) {
    if (!tool) return;
    if (!startPosTool || !defaultPosTool) {
        TH_LOG_ERROR(sceneObject()->name(), ": startPosTool and defaultPosTool must be set for ",
                     tool->sceneObject()->name(), " to enter");
        return;
    }
    tool->Move(startPosTool.get(), defaultPosTool.get(), kToolSpeed);
}

// ---- steps ---------------------------------------------------------------------------------------

void BaseMaskGroupLv::CleanStep(MainStep::Action& onEnter, MainStep::Action& onExecute, MainStep::Action& onExit) {
    onEnter = [this] {
        isFinishStep = false;
        canCheckPercent = true;
        if (spriteMask) spriteMask->isUpdateTexture = true;  // erased pixels show at once
        const StepType1* step = CurrentStep();
        if (!step) return;
        // The callback may run inside this call, when the group is kept or shown in place, or only
        // after the slide. Code after it must not count on the surface or the tool being ready.
        ChangeMasksOb(*step, [this] { CallBackStep(true); });
        curPercentWinStep = step->percentStepWin;
    };
    onExecute = [this] {
        if (isFinishStep || (rules.enterGate && !isFinishEnterStep)) return;
        const engine::Input& input = engine::Input::Get();
        // The goal is reached while the pointer is held, but the step ends on the release. This
        // test comes first because the release frame must not be treated as further cleaning.
        if (input.pointerUp() && isWinStep) {
            if (rules.releaseSetsFinishStep) isFinishStep = true;
            CheckWin();
            return;
        }
        UpdateCleanHeld();
    };
    // When the next step is entered, curStepIndex has already moved on and CurrentStep() would
    // give the new step. The exit therefore works with curMaskOb and curStepToolOb, which still
    // name the old surface and tool.
    onExit = [this] {
        isFinishStep = false;
        if (rules.cleanExitRefills && spriteMask) spriteMask->RefillTextureMask();
        if (curMaskOb) curMaskOb->sceneObject()->SetActive(false);
        // Points at the next surface for a following clean step on the same group. A new group
        // sets the index back to 0 on entry. The spray exit does not raise it, so a clean step
        // after a spray step works on the same surface.
        curMaskObIndex += 1;
        if (rules.cleanExitClearsFoam) ClearTileMap();
        if (rules.cleanExitToolOut) SlideToolOut(curStepToolOb.get());
    };
}

// Measures the cleaning while the pointer is held. Once isWinStep is set it returns early, so
// OnStepEnd is called once for the step.
void BaseMaskGroupLv::UpdateCleanHeld() {
    if (!engine::Input::Get().pointerHeld() || isWinStep) return;
    const float erased = spriteMask ? spriteMask->percentDelete : 0.0f;
    const float goal = static_cast<float>(curPercentWinStep);
    // With 45 erased and a goal of 90 the progress is 0.5. A goal of zero or less counts as full
    // progress, which also avoids the division by zero. The value is not capped, so 99 of 90 gives
    // 1.1.
    percentStep = goal > 0 ? erased / goal : 1.0f;
    // The rule decides the case of equality: with 90 erased and a goal of 90 the strict form waits
    // for more, the other form is done.
    if (rules.cleanGoalStrict ? erased > goal : erased >= goal) {
        OnStepEnd();
        isWinStep = true;
    }
}

// Measures the progress and then lays foam at the tool. Unlike the cleaning, it goes on after the
// goal is reached, so foam keeps landing until the pointer is released.
void BaseMaskGroupLv::UpdateSprayHeld() {
    if (!isWinStep) {
        const float erased = spriteMask ? spriteMask->percentDelete : 0.0f;
        const float goal = static_cast<float>(curPercentWinStep);
        percentStep = goal > 0 ? erased / goal : 1.0f;
        if (erased > goal) {
            OnStepEnd();
            isWinStep = true;
        }
    }
    auto* spray = dynamic_cast<SpawnObject*>(curStepToolOb.get());
    if (!spray) return;  // no spray tool: nothing is stamped
    const Vec2 at = spray->sceneObject()->position().xy();
    // Measured from the place of the last stamp. It stands before the timer, so a tool held still
    // lays nothing and uses up none of the waiting time.
    if (rules.sprayMoveTest && Vec2::Distance(at, lastPosMouse) <= kSprayMoveMin) return;
    // Erasing is off between stamps, so the mask's erased share can only follow the foam and not
    // the bare movement of the tool.
    canCheckPercent = false;
    if (spriteMask) spriteMask->drawing = false;
    // With timeSpawn 0.05 and frames of 0.02 the timer goes 0.03, 0.01, -0.01, so the third frame
    // stamps. The overshoot is dropped when the timer is set again.
    timerSpawn -= engine::time::Delta();
    if (timerSpawn > 0) return;
    canCheckPercent = true;  // the mask may erase once this frame, where the foam lands
    const Vec2 stamp = at + spray->offsetSpawn;
    SpawnTileMap(indexSpawnSprite, {stamp.x, stamp.y, 0});
    // Keeps the tool's own position without offsetSpawn, because that is what the move test
    // compares with.
    lastPosMouse = at;
    timerSpawn = spray->timeSpawn;
}

void BaseMaskGroupLv::SprayStep(MainStep::Action& onEnter, MainStep::Action& onExecute, MainStep::Action& onExit) {
    onEnter = [this] {
        isFinishStep = false;
        if (spriteMask) spriteMask->isUpdateTexture = false;  // counted; the foam shows the progress
        const StepType1* step = CurrentStep();
        if (!step) return;
        indexSpawnSprite = step->indexSpawnSprite;
        ChangeMasksOb(*step, [this] { CallBackStep(false); });
        curPercentWinStep = step->percentStepWin;
    };
    onExecute = [this] {
        if (isFinishStep || (rules.enterGate && !isFinishEnterStep)) return;
        const engine::Input& input = engine::Input::Get();
        if (input.pointerUp() && isWinStep) {
            if (rules.releaseSetsFinishStep) isFinishStep = true;
            CheckWin();
            return;
        }
        if (!input.pointerHeld() || !isUsingCorrectTool) return;
        // A new press starts with no wait left, so the first frame that passes the move test
        // stamps at once.
        if (input.pointerDown()) timerSpawn = 0;
        UpdateSprayHeld();
    };
    // One or the other: with sprayExitRefills the mask is filled again and the tool is left alone,
    // otherwise the tool slides out and the mask keeps what was erased.
    onExit = [this] {
        if (rules.sprayExitRefills) {
            if (spriteMask) spriteMask->RefillTextureMask();
        } else {
            SlideToolOut(curStepToolOb.get());
        }
    };
}

// The step takes no input: its enter action starts a timer, and the timer itself moves the level
// on.
void BaseMaskGroupLv::ChangeBgStep(MainStep::Action& onEnter, MainStep::Action& onExecute, MainStep::Action& onExit) {
    onEnter = [this] { OnChangeBg(); };
    onExecute.Clear();
    onExit.Clear();
}

// After the wait it hides the main group and the previous step's end effect, shows the new
// background and starts the next step. It does not ask whether a next step exists, which is why
// FieldProblems reports such a step at the end of the list.
void BaseMaskGroupLv::OnChangeBg() {
    const unsigned serial = entrySerial_;
    Invoke("OnChangeBg", kChangeBgSeconds, [this, serial] {
        if (!IsEntryLive(serial)) return;
        if (mainMasksOb) mainMasksOb->sceneObject()->SetActive(false);
        if (curStepIndex > 0) {
            const StepType1& previous = steps[static_cast<size_t>(curStepIndex) - 1];
            if (previous.vfxEnd) previous.vfxEnd->sceneObject()->SetActive(false);
        }
        // Must come before NextStep, which raises curStepIndex; the background is named by the
        // step that is still current here.
        ChangeBg();
        NextStep();
    });
}

// Plays the end effect between two steps. The index stays on the finished step for the whole wait,
// so its entry remains live and the delayed call is accepted. It moves on only when the effect has
// been hidden.
void BaseMaskGroupLv::NextStepVfx() {
    const StepType1* step = CurrentStep();
    if (!step) return;
    const unsigned serial = entrySerial_;
    engine::Ref<engine::ParticleEmitter> vfx = step->vfxEnd;
    if (curStepToolOb && !rules.toolsInTray) SlideToolOut(curStepToolOb.get());
    if (curMaskOb) curMaskOb->sceneObject()->SetActive(false);
    if (vfx) {
        vfx->sceneObject()->SetActive(true);
        vfx->Play();
    }
    if (rules.vfxEndBlink) AudioManager::Instance()->PlaySFX(AudioClipId::Blink1, 1);
    Invoke("NextStepVfx", kVfxEndSeconds, [this, serial, vfx] {
        if (!IsEntryLive(serial)) return;
        if (vfx) vfx->sceneObject()->SetActive(false);
        if (rules.vfxEndStopsEffectSound) AudioManager::Instance()->StopEffect();
        curStepIndex += 1;
        StartStep();
    });
}

// ---- parts taken away and put back --------------------------------------------------------------

std::function<void()> BaseMaskGroupLv::ForThisEntry(std::function<void()> call) {
    // The serial is taken when the call is wrapped and not when it runs, so the wrapping has to
    // happen while the step concerned is the current one.
    return [this, serial = entrySerial_, call = std::move(call)] {
        if (IsEntryLive(serial) && call) call();
    };
}

// The step's end is signalled at once, but CheckWin waits for kPartsCheckWinDelay. If another step
// is entered meanwhile, the waiting call does nothing.
void BaseMaskGroupLv::PartsDone() {
    OnStepEnd();
    Invoke("CheckWin", kPartsCheckWinDelay, ForThisEntry([this] { CheckWin(); }));
}

// Only parts with the number now due can be touched. With numbers 1, 1, 2 and index 1, the first
// two colliders are on and the third is off. Entries are used without a null test, so empty ones
// must have been removed.
void BaseMaskGroupLv::EnableDueParts() {
    for (const auto& part : liDisAssembleObs)
        if (part->col) part->col->SetEnabled(part->orderDisAssemble == curAssembleIndex);
}

void BaseMaskGroupLv::DisAssembleStep(MainStep::Action& onEnter, MainStep::Action& onExecute, MainStep::Action& onExit) {
    onEnter = [this] {
        engine::log::Info(" OnEnter disAssemble Step");
        isFinishStep = false;
        // Empty entries go first, because the loops below and the execute action use the parts
        // without testing them, and because they would spoil the count that progress is measured
        // by.
        std::erase_if(liDisAssembleObs, [](const auto& part) { return !part; });
        for (const auto& part : liDisAssembleObs) part->Init(this);
        partsAtEntry_ = static_cast<int>(liDisAssembleObs.size());
        curAssembleIndex = 1;
        if (rules.disAssembleInOrder) EnableDueParts();
    };
    onExecute = [this] {
        // A part is judged on release only, through curBaseOb. Releasing with no object chosen
        // changes nothing.
        if (isFinishStep || !engine::Input::Get().pointerUp() || !curBaseOb) return;
        auto* part = dynamic_cast<DisAssembleOb*>(curBaseOb.get());
        const auto found = std::find_if(liDisAssembleObs.begin(), liDisAssembleObs.end(),
                                        [part](const auto& p) { return p.get() == part; });
        if (part && found != liDisAssembleObs.end() && part->canMoveOut(kMoveOutDistance)) {
            part->MoveOutUpOrDown(kMoveOutForce);
            // The template's own list is used up here, unlike the put-back step, which works on a
            // copy. An empty list means the step is done.
            liDisAssembleObs.erase(found);
            curBaseOb = {};
            const int left = static_cast<int>(liDisAssembleObs.size());
            // With four parts at entry and three left the progress is 0.25.
            percentStep = partsAtEntry_ > 0 ? static_cast<float>(partsAtEntry_ - left) / partsAtEntry_ : 1.0f;
            // The next number comes due only when no part with the present one is left: with 1, 1,
            // 2 the index rises after the second removal. It rises by one, so a gap in the numbers
            // would keep the later parts locked; CheckOrderNumbers reports such gaps.
            if (rules.disAssembleInOrder &&
                std::none_of(liDisAssembleObs.begin(), liDisAssembleObs.end(),
                             [this](const auto& p) { return p->orderDisAssemble == curAssembleIndex; })) {
                curAssembleIndex += 1;
                EnableDueParts();
            }
        }
        if (liDisAssembleObs.empty()) {
            isFinishStep = true;
            PartsDone();
        }
    };
    onExit.Clear();
}

// Returns a copy of the list, so the parts can be struck off as they are placed while
// liAssembleObs stays whole. The copy may still hold empty entries, which the caller removes.
std::vector<engine::Ref<AssembleOb>> BaseMaskGroupLv::EnterAssembleSet() {
    if (_assembles) _assembles->SetActive(true);
    for (const auto& part : liAssembleObs)
        if (part) part->Init(this);
    return liAssembleObs;
}

void BaseMaskGroupLv::AssembleStep(MainStep::Action& onEnter, MainStep::Action& onExecute, MainStep::Action& onExit) {
    onEnter = [this] {
        engine::log::Info("Assemble step");
        curAssembleIndex = 1;
        assembleLeft = EnterAssembleSet();
        std::erase_if(assembleLeft, [](const auto& part) { return !part; });
        partsAtEntry_ = static_cast<int>(assembleLeft.size());
    };
    onExecute = [this] {
        if (rules.assembleFinishGuard && isFinishStep) return;
        if (!engine::Input::Get().pointerUp()) return;
        auto* part = dynamic_cast<AssembleOb*>(curBaseOb.get());
        if (!part) return;
        const auto found = std::find_if(assembleLeft.begin(), assembleLeft.end(),
                                        [part](const auto& p) { return p.get() == part; });
        // Cleared before the outcome is known, so one release judges a part once, whether it is
        // placed, sent back or not part of this step. The search above has already used the
        // pointer.
        curBaseOb = {};
        if (found == assembleLeft.end()) return;  // placed already, or of another set
        // Both conditions are needed: a part dropped at a fitting place before its number is due
        // is refused like one dropped elsewhere.
        if (part->_orderAssemble == curAssembleIndex && part->CanAssembleMultiplePlaces()) {
            AudioManager::Instance()->PlaySFX(AssemblePlaceSound(), 1);
            part->MoveInMultiplePlaces();
            // A placed part belongs to its place: a container still sliding in must not carry it off.
            if (part->posCorrect) part->sceneObject()->SetParent(part->posCorrect->parent(), /*worldPositionStays=*/true);
            assembleLeft.erase(found);
            const int left = static_cast<int>(assembleLeft.size());
            percentStep = partsAtEntry_ > 0 ? static_cast<float>(partsAtEntry_ - left) / partsAtEntry_ : 1.0f;
            // Parts sharing a number may be placed in any order among themselves; the index rises
            // when the last of them is in.
            if (std::none_of(assembleLeft.begin(), assembleLeft.end(),
                             [this](const auto& p) { return p->_orderAssemble == curAssembleIndex; }))
                curAssembleIndex += 1;
        } else {
            part->BackDefaultState();  // stays where it was dropped
        }
        if (assembleLeft.empty()) {
            if (rules.assembleFinishGuard) isFinishStep = true;
            PartsDone();
        }
    };
    onExit.Clear();
}

// Lists the parts of the running step with a goal for each and a flag that tells whether the part
// can be moved at present. It gives an empty list after the finish and for steps of other kinds.
std::vector<StepLevelView::PartGoal> BaseMaskGroupLv::PartsToMove() const {
    std::vector<PartGoal> out;
    if (isFinish) return out;
    const StepType kind = StepKind();
    if (kind == StepType::DisAssemble && !isFinishStep) {
        for (const auto& part : liDisAssembleObs) {
            if (!part || !part->sceneObject()->activeInHierarchy()) continue;
            const bool live = part->col && part->col->enabled();
            // The goal lies half as far again as the distance handed to canMoveOut, so a move to
            // it goes beyond the limit: a distance of 2 puts the goal 3 units above the start.
            // Parts that are not yet due are listed too, with the flag false.
            out.push_back({part->sceneObject(), part->_startPos + Vec2{0, 1.5f * kMoveOutDistance},
                           live && part->_canTouch && part->level()});
        }
    } else if (kind == StepType::Assemble) {
        for (const auto& part : assembleLeft) {
            if (!part || part->_orderAssemble != curAssembleIndex || !part->sceneObject()->activeInHierarchy()) continue;
            const Vec2 here = part->sceneObject()->position().xy();
            const engine::SceneObject* nearest = nullptr;
            // Of the part's possible places the nearest active one becomes the goal, measured in
            // 2D from where the part is now. The answer can change as the part is moved.
            for (const auto& place : part->posCorrects)
                if (place && place->activeInHierarchy() &&
                    (!nearest || Vec2::Distance(here, place->position().xy()) <
                                     Vec2::Distance(here, nearest->position().xy())))
                    nearest = place.get();
            // A part with no active place has no goal to report and is left out.
            if (!nearest) continue;
            out.push_back({part->sceneObject(), nearest->position().xy(),
                           part->_canDrag && part->_canTouch && part->level()});
        }
    }
    return out;
}

// ---- collect -------------------------------------------------------------------------------------

void BaseMaskGroupLv::CollectStep(MainStep::Action& onEnter, MainStep::Action& onExecute, MainStep::Action& onExit) {
    onEnter = [this] {
        const StepType1* step = CurrentStep();
        curStepToolOb = step ? step->stepTool : engine::Ref<BaseTool>();
        EnterCollectItems();
        // Counted after EnterCollectItems has run, so the number is that of the prepared list;
        // progress is measured against it.
        itemsAtEntry_ = static_cast<int>(CollectItems().size());
    };
    onExecute = [this] {
        if (isFinishStep) return;
        const engine::Input& input = engine::Input::Get();
        const int left = static_cast<int>(CollectItems().size());
        if (input.pointerUp()) {
            // A release with items left ends nothing; the step waits for a release that finds the
            // list empty.
            if (left > 0) return;
            OnStepEnd();
            if (rules.collectReleaseSetsFinishStep) isFinishStep = true;
            CheckWin();  // its once-per-step guard makes later releases harmless
            return;
        }
        // With ten items at entry and four left the progress is 0.6. It is refreshed only while
        // the pointer is held, so catches are counted as they happen and the release frame leaves
        // the value alone.
        if (input.pointerHeld())
            percentStep = itemsAtEntry_ > 0 ? static_cast<float>(itemsAtEntry_ - left) / itemsAtEntry_ : 1.0f;
    };
    onExit.Clear();
}

std::vector<engine::Ref<engine::SceneObject>> BaseMaskGroupLv::ItemsToCollect() const {
    if (isFinish || !rules.hasCollectStep || StepKind() != StepType::Throw) return {};
    return CollectItems();
}

// The part of the current tool that does the catching, or null outside a running collect step. A
// net's head is preferred to a tweezer's tip, and the first one found below the tool is taken.
engine::SceneObject* BaseMaskGroupLv::CatchingHead() const {
    if (isFinish || !rules.hasCollectStep || StepKind() != StepType::Throw || !curStepToolOb) return nullptr;
    engine::SceneObject* tool = curStepToolOb->sceneObject();
    if (const auto nets = tool->GetComponentsInChildren<VotRac>(); !nets.empty()) return nets.front()->sceneObject();
    if (const auto tips = tool->GetComponentsInChildren<HeadOfTweer>(); !tips.empty()) return tips.front()->sceneObject();
    return nullptr;
}

// ---- foam ----------------------------------------------------------------------------------------

void BaseMaskGroupLv::SpawnTileMap(int index, Vec3 pos) {
    // The three placing helpers below differ only in the last two flags. With the effect switch
    // off they all pass the same false values, so the tile kinds then differ just in the map they
    // go to.
    const bool fx = GameRemoteConfigHandler::tool_effect;
    auto plain = [this, index, pos](engine::Tilemap* map) {
        if (!map || index < 0 || index >= static_cast<int>(tiles.size())) {
            TH_LOG_ERROR(sceneObject()->name(), ": no tile map or tile for foam tile ", index);
            return;
        }
        map->SetTile(map->WorldToCell(pos), tiles[static_cast<size_t>(index)].Shared());
    };
    auto popFixed = [&](engine::Tilemap* map) { PlaceTileWithScalingAndRotation(map, tiles, pos, index, fx, fx, false); };
    auto popTurn = [&](engine::Tilemap* map) { PlaceTileWithScalingAndRotation(map, tiles, pos, index, fx, false, fx); };
    auto pop = [&](engine::Tilemap* map) { PlaceTileWithScalingAndRotation(map, tiles, pos, index, fx, false, false); };
    if (index == 0) {
        popFixed(tileMap.get());
        return;
    }
    // Tiles 1 and 2 depend on the level's rule, while tile 0 was handled alike for all. Under
    // PopTurnPop tile 2 goes to tileMap, under the other two rules to tileMap1. An index outside 0
    // to 2 places nothing.
    switch (rules.tiles) {
        case MaskGroupRules::Tiles::PopTurnPlain:
            if (index == 1) popTurn(tileMap1.get());
            if (index == 2) plain(tileMap1.get());
            return;
        case MaskGroupRules::Tiles::PopTurnPop:
            if (index == 1) popTurn(tileMap1.get());
            if (index == 2) pop(tileMap.get());
            return;
        case MaskGroupRules::Tiles::PopPlain:
            if (index == 1 || index == 2) plain(tileMap1.get());
            return;
    }
}

void BaseMaskGroupLv::ClearTileMap() {
    if (tileMap) tileMap->ClearAllTiles();
    if (tileMap1) tileMap1->ClearAllTiles();
}

// ---- end -----------------------------------------------------------------------------------------

void BaseMaskGroupLv::Win() {
    if (winShowing_) {
        TH_LOG_WARNING(sceneObject()->name(), ": Win called again during the win show; ignored");
        return;
    }
    winShowing_ = true;
    winReported_ = false;
    engine::log::Info("win");
    AudioManager::Instance()->PlaySFX(AudioClipId::Blink2, 1);
    // No next step follows, so nothing else would run the last step's exit. It runs before the
    // refill and the clearing below, which leave the mask whole and the foam gone whatever the
    // exit rules did.
    _mainStep.onExit();
    if (spriteMask) spriteMask->RefillTextureMask();
    ClearTileMap();
    if (vfxWin) vfxWin->SetActive(true);
    for (const auto& tool : liTools)
        if (tool) tool->sceneObject()->SetActive(false);
    OnWin();
    // Set as soon as the win show starts and not when it is reported, so OnUpdate stops executing
    // steps and Lose is refused during the show.
    isFinish = true;
}

// Puts the win animation in the place of the play objects and leaves the report to a delayed call,
// which lets the show run for kWinShowSeconds first.
void BaseMaskGroupLv::OnWin() {
    if (playOb) playOb->SetActive(false);
    if (animWin) animWin->SetActive(true);
    Invoke("OnBaseWin", kWinShowSeconds, [this] { OnBaseWin(); });
}

// Reports the win to the base class once per show. Init clears winShowing_, so if the level was
// started again during the show, the call left over from the old one is dropped.
void BaseMaskGroupLv::OnBaseWin() {
    if (!winShowing_ || winReported_ || IsDestroyed()) return;
    winReported_ = true;
    BaseCustomLv::Win();
    isFinish = true;
}

void BaseMaskGroupLv::Lose() {
    if (isFinish) {
        engine::log::Info(engine::Str(sceneObject()->name(), ": a loss after the level finished is ignored"));
        return;
    }
    BaseCustomLv::Lose();
    isFinish = true;
}

bool BaseMaskGroupLv::Hint() {
    if (isFinish) return false;
    return BaseCustomLv::Hint();
}

// ---- template ------------------------------------------------------------------------------------

void BaseMaskGroupLv::Fields(engine::FieldVisitor& v) {
    // The base class fields come first. Some fields are visited only when a rule asks for them, so
    // the rules must be in place before this runs.
    BaseCustomLv::Fields(v);
    v.Field("steps", steps);
    v.Field("liTools", liTools);
    v.Field("spriteMask", spriteMask);
    v.Field("tileMap", tileMap);
    v.Field("tileMap1", tileMap1);
    v.Field("tiles", tiles);
    v.Field("vfxWin", vfxWin);
    v.Field("startPosTool", startPosTool);
    v.Field("defaultPosTool", defaultPosTool);
    v.Field("posOutTargetMasksOb", posOutTargetMasksOb);
    v.Field("posInTargetMasksOb", posInTargetMasksOb);
    v.Field("playOb", playOb);
    v.Field("animWin", animWin);
    if (rules.hasChangeBgStep) v.Field("mainMasksOb", mainMasksOb);
    if (rules.hasPartSteps) {
        v.Field("liDisAssembleObs", liDisAssembleObs);
        v.Field("_assembles", _assembles);
        v.Field("liAssembleObs", liAssembleObs);
    }
    MemberFields(v);
}

// Works on a sorted copy and stops at the first problem. Repeated numbers are allowed: 1, 1, 2, 4
// moves due from 1 to 2, leaves it there for the second 1, moves it to 3, and then 4 is above it,
// so 3 is reported missing.
void BaseMaskGroupLv::CheckOrderNumbers(const char* field, std::vector<int> numbers, std::vector<FieldProblem>& out) {
    std::sort(numbers.begin(), numbers.end());
    int due = 1;
    for (int n : numbers) {
        if (n < 1) {
            out.push_back({field, engine::Str("order number ", n, " is never due; numbers start at 1")});
            return;
        }
        if (n == due) ++due;
        if (n > due) {
            out.push_back({field, engine::Str("order number ", due, " is missing; the parts from ", n, " on stay locked")});
            return;
        }
    }
}

void BaseMaskGroupLv::CheckAssembleSet(const char* field, const std::vector<engine::Ref<AssembleOb>>& set,
                                       std::vector<FieldProblem>& out) {
    if (set.empty()) out.push_back({field, "a put-back step has no parts"});
    std::vector<int> numbers;
    for (size_t i = 0; i < set.size(); ++i) {
        if (!set[i]) {
            out.push_back({engine::Str(field, "[", i, "]"), "required reference is empty"});
            continue;
        }
        // Only parts that exist give a number, so an empty entry can show up twice: as itself and
        // as a gap in the order.
        numbers.push_back(set[i]->_orderAssemble);
        if (set[i]->posCorrects.empty()) out.push_back({engine::Str(field, "[", i, "]"), "posCorrects names no place"});
    }
    CheckOrderNumbers(field, numbers, out);
}

// Checks a template before play by walking the steps in order, as the level would, and gathers all
// problems it finds instead of stopping at the first.
void BaseMaskGroupLv::FieldProblems(std::vector<FieldProblem>& out) const {
    Require(out, "spriteMask", spriteMask);
    if (steps.empty()) out.push_back({"steps", "the level has no steps"});
    // The table as Init fills it; this is a const check, so it is built on a copy.
    std::map<StepType, MainStep::StepAction> table;
    const_cast<BaseMaskGroupLv*>(this)->AddStepActions(table);
    std::map<const MasksOb*, size_t> surfacesNeeded;  // most clean steps of one visit of the group
    size_t visitCleans = 0;
    bool anyTool = false, anyGroupSlide = false;
    const MasksOb* inView = nullptr;
    for (size_t i = 0; i < steps.size(); ++i) {
        const StepType1& step = steps[i];
        if (!table.count(step.stepType))
            out.push_back({"steps", engine::Str("step ", i, " has a kind this level does not play")});
        if (step.stepType == StepType::ChangeBg && i + 1 == steps.size())
            out.push_back({"steps", "the change-background step cannot be the last step"});
        if (step.stepType == StepType::Spawn && step.stepTool && !dynamic_cast<SpawnObject*>(step.stepTool.get()))
            out.push_back({"steps", engine::Str("spray step ", i, " has a tool that is no spray tool")});
        if (step.stepTool) anyTool = true;
        // A step without a group keeps the one in view, as ChangeMasksOb does. For clean steps on
        // groups A, A, B, A the visits need 2, 1 and 1 surfaces, so A must have 2 and B 1.
        if (step.stepMasksOb && step.stepMasksOb.get() != inView) {
            inView = step.stepMasksOb.get();
            visitCleans = 0;  // the surface index starts again when a group comes into view
            if (!step.notMoveInMasksOb) anyGroupSlide = true;
        }
        if (step.stepType == StepType::Clean || step.stepType == StepType::TapeClean) {
            if (!inView)
                out.push_back({"steps", engine::Str("clean step ", i, " has no group in view")});
            else
                surfacesNeeded[inView] = std::max(surfacesNeeded[inView], ++visitCleans);
        }
    }
    // Looks only at groups that a clean step uses. Each of their surfaces is tested for a usable
    // mask shape, including surfaces beyond the number the steps take.
    for (const auto& [group, needed] : surfacesNeeded) {
        for (size_t i = 0; i < SurfaceCount(group); ++i) {
            const MaskOb* surface = SurfaceOf(group, static_cast<int>(i));
            const auto shape = surface ? surface->maskSprite.Shared() : nullptr;
            const std::string problem = shape ? AnimSpriteMask::ShapeProblem(*shape) : "no MaskOb or no maskSprite";
            if (!problem.empty())
                out.push_back({"steps", engine::Str("surface ", i, " of group ", group->sceneObject()->name(), ": ",
                                                    problem)});
        }
        if (SurfaceCount(group) < needed)
            out.push_back({"steps", engine::Str("group ", group->sceneObject()->name(), " has ", SurfaceCount(group),
                                                " surfaces; its clean steps take ", needed)});
    }
    const auto uses = [this](StepType kind) {
        return std::any_of(steps.begin(), steps.end(), [kind](const StepType1& s) { return s.stepType == kind; });
    };
    // The part lists are checked only when a step really uses them, so a level that allows part
    // steps but has none may leave them empty.
    if (rules.hasPartSteps && uses(StepType::DisAssemble)) {
        if (liDisAssembleObs.empty()) out.push_back({"liDisAssembleObs", "a take-apart step has no parts"});
        std::vector<int> numbers;
        for (size_t i = 0; i < liDisAssembleObs.size(); ++i) {
            const auto& part = liDisAssembleObs[i];
            if (!part) {
                out.push_back({engine::Str("liDisAssembleObs[", i, "]"), "required reference is empty"});
                continue;
            }
            numbers.push_back(part->orderDisAssemble);
            if (!part->sceneObject()->GetComponent<engine::Rigidbody2D>())
                out.push_back({engine::Str("liDisAssembleObs[", i, "]"), "a part without a Rigidbody2D cannot fly out"});
        }
        // Numbers matter here only when the parts have to leave in order; without that rule the
        // colliders are not switched by number and gaps do no harm.
        if (rules.disAssembleInOrder) CheckOrderNumbers("liDisAssembleObs", numbers, out);
    }
    if (rules.hasPartSteps && uses(StepType::Assemble)) CheckAssembleSet("liAssembleObs", liAssembleObs, out);
    // Tools lying in a tray are just switched on in place, so the two markers are required only
    // where tools slide in and out.
    if (anyTool && !rules.toolsInTray) {
        Require(out, "startPosTool", startPosTool);
        Require(out, "defaultPosTool", defaultPosTool);
    }
    if (anyGroupSlide) {
        Require(out, "posOutTargetMasksOb", posOutTargetMasksOb);
        Require(out, "posInTargetMasksOb", posInTargetMasksOb);
    }
}
