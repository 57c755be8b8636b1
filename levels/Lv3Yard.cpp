/*
 * Runs the yard level on top of the mask-group base: surfaces are sprayed and cleaned, a drain
 * cover is taken off and put back, a valve is opened and trash is caught with a net. Step builders
 * wrap or replace the base's enter, execute and exit actions. The cover and valve steps do not
 * handle input themselves; they set a starting state on the object and wait each frame for that
 * state to flip. Taking the cover off and finishing either of two fixed clean steps starts a water
 * animation, and CheckWin then waits until it is over. Other delayed checks are tied to the step
 * entry that started them.
 */
#include "levels/Lv3Yard.h"

#include "core/AudioManager.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/tween/Tween.h"
#include "gameplay/VotRac.h"

Lv3Yard::Lv3Yard() {
    rules.toolsUsableAtStart = false;
    rules.resetFinishStep = true;
    rules.enterGate = true;
    rules.checkWinGuard = true;
    rules.cleanGoalStrict = true;
    rules.sprayMoveTest = true;
    rules.keptGroupChangesBg = false;
    rules.bgFade = false;
    rules.callbackToolOut = true;
    rules.callbackScalesMask = false;
    rules.surfacesFromMasks = false;
    rules.surfaceOnMaskLayer = false;
    rules.releaseSetsFinishStep = true;
    rules.hasChangeBgStep = false;
    rules.cleanExitRefills = false;
    // The clearing is done by ClearTileMap in this class's own clean execute, so this switch and
    // that call have to be changed together.
    rules.cleanExitClearsFoam = false;  // the winning release clears it
    rules.cleanExitToolOut = true;
    rules.sprayExitRefills = false;     // the spray's exit sends its tool out
    rules.vfxEndBlink = false;
    rules.vfxEndStopsEffectSound = false;
    rules.hasCollectStep = true;
    rules.collectReleaseSetsFinishStep = false;
    rules.tiles = MaskGroupRules::Tiles::PopPlain;
}

void Lv3Yard::AddStepActions(std::map<StepType, MainStep::StepAction>& table) {
    BaseMaskGroupLv::AddStepActions(table);
    // Written after the base call, so these cover steps take the place of any part steps the base
    // may have put under the same types.
    table[StepType::Assemble] = [this](auto& enter, auto& execute, auto& exit) { AssembleStep(enter, execute, exit); };
    table[StepType::DisAssemble] = [this](auto& enter, auto& execute, auto& exit) { DisAssembleStep(enter, execute, exit); };
    table[StepType::Throw] = [this](auto& enter, auto& execute, auto& exit) { ThrowTrashStep(enter, execute, exit); };
    table[StepType::unLock] = [this](auto& enter, auto& execute, auto& exit) { UnlockStep(enter, execute, exit); };
}

void Lv3Yard::Init() {
    // Heads are given their level before the base Init, so they have it for anything that Init
    // starts. A head whose lv is already set keeps it.
    for (VotRac* head : sceneObject()->GetComponentsInChildren<VotRac>(true))
        if (!head->lv) head->lv = this;
    BaseMaskGroupLv::Init();
}

void Lv3Yard::ChangeMasksOb(const StepType1& nextStep, std::function<void()> callBack) {
    engine::log::Info("changeMasksOb");
    BaseMaskGroupLv::ChangeMasksOb(nextStep, std::move(callBack));
}

void Lv3Yard::CheckWinAfter(float seconds) {
    // Remembers which step entry asked for the check; a timer that fires after that entry was left
    // is ignored.
    const unsigned serial = EntrySerial();
    Invoke("CheckWin", seconds, [this, serial] {
        if (IsEntryLive(serial)) CheckWin();
    });
}

namespace {

void ToMaskLayer(engine::SceneObject* o, engine::MaskInteraction interaction) {
    // Changes how the sprite reacts to masks and leaves its sorting layer alone; SetLayer does
    // that part. A null object or one without a SpriteRenderer is passed over, so callers may hand
    // in a failed lookup.
    if (auto* look = o ? o->GetComponent<engine::SpriteRenderer>() : nullptr) look->maskInteraction = interaction;
}

void SetLayer(engine::SceneObject* o, const char* layer) {
    if (auto* look = o ? o->GetComponent<engine::SpriteRenderer>() : nullptr) look->SetSortingLayerName(layer);
}

}  // namespace

// ---- drain ---------------------------------------------------------------------------------------

void Lv3Yard::PlayAnimDrainWater(engine::SceneObject* anim) {
    // Shows the water and plays its sound for kDrainSeconds, then cleans up and calls CheckWin.
    // Callers must not check the win themselves. A null anim skips the picture but still runs the
    // timer, so the step can end.
    if (anim) anim->SetActive(true);
    AudioManager::Instance()->PlaySFX(AudioClipId::WaterRemove, 1);
    // Kept as a Ref and tested again when the timer fires, instead of holding the raw pointer
    // across the wait.
    engine::Ref<engine::SceneObject> shown = anim;
    Invoke("PlayAnimDrainWater", kDrainSeconds, ForThisEntry([this, shown] {
               AudioManager::Instance()->StopEffect();
               if (shown) shown->SetActive(false);
               CheckWin();
           }));
}

// ---- mask steps ----------------------------------------------------------------------------------

void Lv3Yard::CleanStep(MainStep::Action& onEnter, MainStep::Action& onExecute, MainStep::Action& onExit) {
    // The base fills all three actions first; then enter is wrapped, execute is replaced as a
    // whole and exit is extended.
    BaseMaskGroupLv::CleanStep(onEnter, onExecute, onExit);
    struct Entry {
        // The step index is stored on entry, because curStepIndex may have moved on by the time
        // exit runs. Until then -1 matches neither drain step.
        int index = -1;
        bool drainStarted = false;
    };
    auto entry = std::make_shared<Entry>();  // this entry's own
    const MainStep::Action enter = onEnter;
    onEnter = [this, enter, entry] {
        enter();
        entry->index = curStepIndex;
        const auto drainSurface = [this](size_t i) {
            // Gives null when the cover is unset or its list is too short, which ToMaskLayer
            // accepts.
            return _drainCover && i < _drainCover->liMask.size() ? _drainCover->liMask[i].get() : nullptr;
        };
        // The numbers are shifted by one: kDrainStep1 works with surface 0, maskDirty2 and
        // animDirty2, kDrainStep2 with surface 1, maskDirty3 and animDirty3. maskDirty and
        // animDirty1 belong to the step that takes the cover off.
        if (curStepIndex == kDrainStep1) {
            ToMaskLayer(drainSurface(0), engine::MaskInteraction::VisibleInsideMask);
            SetLayer(maskDirty2.get(), "Mask2");
        } else if (curStepIndex == kDrainStep2) {
            ToMaskLayer(drainSurface(1), engine::MaskInteraction::VisibleInsideMask);
            SetLayer(maskDirty3.get(), "Mask2");
        }
    };
    onExecute = [this, entry] {
        // The base's execute is not called, so the wait for the surface and tool has to be tested
        // here.
        if (isFinishStep || !isFinishEnterStep) return;
        // Reaching the goal is not enough; the step ends at a release while isWinStep is up. Until
        // then UpdateCleanHeld below keeps running, even if the player goes on wiping after the
        // goal.
        if (engine::Input::Get().pointerUp() && isWinStep) {
            if (curMaskOb) curMaskOb->sceneObject()->SetActive(false);
            ClearTileMap();
            SlideToolOut(curStepToolOb.get());
            isFinishStep = true;
            // A second guard beside isFinishStep: should that flag be cleared again within the
            // same entry, the drain and its win check still start just once.
            if (entry->drainStarted) return;
            entry->drainStarted = true;
            if (entry->index == kDrainStep1) {
                if (maskDirty2) maskDirty2->SetActive(false);
                PlayAnimDrainWater(animDirty2.get());
            } else if (entry->index == kDrainStep2) {
                if (maskDirty3) maskDirty3->SetActive(false);
                PlayAnimDrainWater(animDirty3.get());
            } else {
                // Without a drain there is no animation to wait for, so the win is checked at
                // once.
                CheckWin();
            }
            return;
        }
        UpdateCleanHeld();
    };
    onExit += [this, entry] {
        isFinishEnterStep = false;
        // 0 and 1 are indexes into liMask and 2 means no drain surface: an entry at kDrainStep2
        // gives 1 and hides liMask[1], while an ordinary clean step gives 2 and hides nothing.
        const size_t drain = entry->index == kDrainStep1 ? 0 : entry->index == kDrainStep2 ? 1 : 2;
        if (drain < 2 && _drainCover && drain < _drainCover->liMask.size() && _drainCover->liMask[drain])
            _drainCover->liMask[drain]->SetActive(false);
    };
}

void Lv3Yard::SprayStep(MainStep::Action& onEnter, MainStep::Action& onExecute, MainStep::Action& onExit) {
    BaseMaskGroupLv::SprayStep(onEnter, onExecute, onExit);
    const MainStep::Action enter = onEnter;
    onEnter = [enter] {
        engine::log::Info("SprayStep");
        enter();
    };
    // Runs after the base's exit and closes the gate again, so the next step has to wait for its
    // own surface and tool.
    onExit += [this] { isFinishEnterStep = false; };
}

// ---- cover and valve -----------------------------------------------------------------------------

void Lv3Yard::ReadyCover(bool on) {
    // Shared by both cover steps. The argument is the state the cover starts in: true when it is
    // to come off, false when it is to go on. Without a cover the execute actions return early
    // every frame, hence the error.
    if (!_drainCover) {
        TH_LOG_ERROR(sceneObject()->name(), ": _drainCover is not set; the cover step cannot end");
        return;
    }
    _drainCover->sceneObject()->SetActive(true);
    _drainCover->Init(this);
    _drainCover->canUse = true;
    // Set after Init, so the starting state the execute actions compare against holds whatever
    // Init does.
    _drainCover->isAssemble = on;
    if (_drainCover->col) _drainCover->col->SetEnabled(true);
}

void Lv3Yard::DisAssembleStep(MainStep::Action& onEnter, MainStep::Action& onExecute, MainStep::Action& onExit) {
    auto drainStarted = std::make_shared<bool>(false);  // this entry's own
    onEnter = [this] {
        engine::log::Info("disassbleStep");
        ReadyCover(true);
    };
    onExecute = [this, drainStarted] {
        // ReadyCover set isAssemble to true, so false here means the cover has come off.
        if (isFinishStep || *drainStarted || !_drainCover || _drainCover->isAssemble) return;
        *drainStarted = true;
        // Input for the step is over, but the win check comes later, from the end of the water
        // animation.
        isFinishStep = true;
        percentStep = 1;
        if (maskDirty) maskDirty->SetActive(false);
        PlayAnimDrainWater(animDirty1.get());
    };
    onExit = [this] {
        if (drainHold) drainHold->SetActive(false);
    };
}

void Lv3Yard::AssembleStep(MainStep::Action& onEnter, MainStep::Action& onExecute, MainStep::Action& onExit) {
    onEnter = [this] {
        engine::log::Info("Assemble step");
        ReadyCover(false);
    };
    onExecute = [this] {
        // The mirror of the take-off: the cover started with isAssemble false, and true means it
        // is back on.
        if (isFinishStep || !_drainCover || !_drainCover->isAssemble) return;
        percentStep = 1;
        isFinishStep = true;
        OnStepEnd();
        CheckWinAfter(kCoverCheckWinDelay);
    };
    // Nothing has to be undone on leaving; clearing also drops whatever the action held before.
    onExit.Clear();
}

void Lv3Yard::UnlockStep(MainStep::Action& onEnter, MainStep::Action& onExecute, MainStep::Action& onExit) {
    onEnter = [this] {
        // The surface is looked up just while a mask group is current.
        if (curMasksOb)
            if (engine::SceneObject* surface = SurfaceObject(kValveHidesSurface)) surface->SetActive(false);
        engine::log::Info("unlockValve");
        if (!_valve) {
            TH_LOG_ERROR(sceneObject()->name(), ": _valve is not set; the valve step cannot end");
            return;
        }
        _valve->sceneObject()->SetActive(true);
        _valve->Init(this);
        _valve->canUse = true;
        // Execute waits for this flag to turn true, so it must start false, even if Init or an
        // earlier use left it set.
        _valve->isUnlock = false;
        if (_valve->col) _valve->col->SetEnabled(true);
    };
    onExecute = [this] {
        if (isFinishStep || !_valve || !_valve->isUnlock) return;
        percentStep = 1;
        isFinishStep = true;
        OnStepEnd();
        CheckWinAfter(kValveCheckWinDelay);
    };
    onExit.Clear();
}

std::vector<engine::Ref<engine::SceneObject>> Lv3Yard::ObjectsToTap() const {
    if (isFinish || isFinishStep) return {};
    const StepType kind = StepKind();
    // The cover is listed as long as it is still in its starting state. In the take-off step
    // isAssemble is true and equals the right side; once it flips to false the list is empty. In
    // the put-back step both sides are false until the cover is on.
    if ((kind == StepType::DisAssemble || kind == StepType::Assemble) && _drainCover && _drainCover->canUse &&
        _drainCover->isAssemble == (kind == StepType::DisAssemble))
        return {_drainCover->sceneObject()};
    if (kind == StepType::unLock && _valve && _valve->canUse && !_valve->isUnlock) return {_valve->sceneObject()};
    return {};
}

// ---- net -----------------------------------------------------------------------------------------

std::vector<engine::Ref<engine::SceneObject>> Lv3Yard::CollectItems() const {
    std::vector<engine::Ref<engine::SceneObject>> out;
    // Empty entries are left out, so the result can be shorter than liTrashObs and its indexes
    // need not match.
    for (const auto& trash : liTrashObs)
        if (trash) out.push_back(trash->sceneObject());
    return out;
}

void Lv3Yard::EnterCollectItems() {
    // The trash is initialised before the net starts to slide in.
    for (const auto& trash : liTrashObs)
        if (trash) trash->Init(this);
    SlideToolIn(curStepToolOb.get());
}

void Lv3Yard::ThrowTrashStep(MainStep::Action& onEnter, MainStep::Action& onExecute, MainStep::Action& onExit) {
    CollectStep(onEnter, onExecute, onExit);
    // Assigned, not appended: enter and execute stay as CollectStep built them, but its exit is
    // dropped for this one.
    onExit = [this] {
        if (BaseTool* net = curStepToolOb.get()) {
            // The net is held by its own Ref, because curStepToolOb may already point to the next
            // step's tool when the move ends.
            engine::Ref<engine::SceneObject> leaving = net->sceneObject();
            // Without startPosTool the target is the net's present position, so it stays in place
            // for kNetOutSeconds and is then hidden.
            const engine::Vec3 out = startPosTool ? startPosTool->position() : leaving->position();
            engine::Tween::Move(leaving.get(), out, kNetOutSeconds).OnComplete([leaving] {
                if (leaving) leaving->SetActive(false);
            });
        }
        if (spriteMask) spriteMask->RefillTextureMask();
    };
}

// ---- win -----------------------------------------------------------------------------------------

void Lv3Yard::OnWin() {
    if (playOb) playOb->SetActive(false);
    if (animWinSkeleton) {
        animWinSkeleton->sceneObject()->SetActive(true);
        // Plays once; the looping animation is queued behind it on the same track 0, so the
        // picture keeps moving until the win is reported.
        animWinSkeleton->SetAnimation(0, kWinAnimation, false);
        animWinSkeleton->AddAnimation(0, kWinLoop, true, 0);
    }
    AudioManager::Instance()->PlaySFX(AudioClipId::NuocChay, 1);
    // The report follows a fixed time, not the end of the animation, so it also comes when no
    // skeleton is set.
    Invoke("OnBaseWin", kWinShowSeconds, [this] { OnBaseWin(); });
}

// ---- template ------------------------------------------------------------------------------------

void Lv3Yard::MemberFields(engine::FieldVisitor& v) {
    v.Field("_drainCover", _drainCover);
    v.Field("_valve", _valve);
    v.Field("drainHold", drainHold);
    v.Field("maskDirty", maskDirty);
    v.Field("maskDirty2", maskDirty2);
    v.Field("maskDirty3", maskDirty3);
    v.Field("animDirty1", animDirty1);
    v.Field("animDirty2", animDirty2);
    v.Field("animDirty3", animDirty3);
    v.Field("animWinSkeleton", animWinSkeleton);
    v.Field("liTrashObs", liTrashObs);
}

void Lv3Yard::FieldProblems(std::vector<FieldProblem>& out) const {
    BaseMaskGroupLv::FieldProblems(out);
    bool cover = false, valve = false, net = false;
    for (size_t i = 0; i < steps.size(); ++i) {
        const StepType kind = steps[i].stepType;
        // One flag for both cover steps, since they use the same object.
        cover |= kind == StepType::DisAssemble || kind == StepType::Assemble;
        valve |= kind == StepType::unLock;
        if (kind == StepType::Throw) {
            net = true;
            const BaseTool* tool = steps[i].stepTool.get();
            if (!tool)
                out.push_back({"steps", engine::Str("net step ", i, " has no tool")});
            else if (tool->sceneObject()->GetComponentsInChildren<VotRac>(true).empty())
                out.push_back({"steps", engine::Str("net step ", i, " has a tool without a VotRac head")});
        }
    }
    // The drains are bound to fixed step indexes, so reordering the template's steps can move them
    // onto the wrong step. An index beyond the end of a short list is not tested.
    for (int drainStep : {kDrainStep1, kDrainStep2})
        if (static_cast<int>(steps.size()) > drainStep && steps[static_cast<size_t>(drainStep)].stepType != StepType::Clean)
            out.push_back({"steps", engine::Str("step ", drainStep, " must be the clean step of a drain surface")});
    // The cover is needed even without a cover step, because the drain clean steps take their
    // surfaces from its liMask, at indexes 0 and 1.
    if (cover || static_cast<int>(steps.size()) > kDrainStep1) {
        Require(out, "_drainCover", _drainCover);
        if (_drainCover && _drainCover->liMask.size() < 2)
            out.push_back({"_drainCover", "liMask holds fewer than the two drain surfaces"});
    }
    if (valve) Require(out, "_valve", _valve);
    if (net) {
        if (liTrashObs.empty()) out.push_back({"liTrashObs", "the net step has no trash to catch"});
        // Reported one by one with their index, since CollectItems and EnterCollectItems skip
        // empty entries silently.
        for (size_t i = 0; i < liTrashObs.size(); ++i)
            if (!liTrashObs[i]) out.push_back({engine::Str("liTrashObs[", i, "]"), "required reference is empty"});
    }
    // Demanded whatever the steps are, because the win picture does not depend on them.
    Require(out, "animWinSkeleton", animWinSkeleton);
}
