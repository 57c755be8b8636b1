/*
 * Runs a fixed sequence of touch steps on a stove and hood: throwing trash, spraying, wiping,
 * unplugging, taking grates off, putting them back and plugging in. Each step method fills three
 * handlers: enter prepares the objects, execute watches for the pointer release and judges it,
 * exit restores the mask texture or other shared state. Spray and wipe steps go through
 * ChangeMasksOb, which brings in the surface group and then calls CallBackStep to choose the mask
 * and the tool. A step that meets its goal calls CheckWin, directly or after a short delay, and
 * that moves to the next step or wins. Since CheckWin acts on each call, the handlers themselves
 * must see to it that a finished step calls it once.
 */
#include "levels/LvDemo3.h"

#include <algorithm>

#include "core/AudioManager.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/FieldVisitor.h"
#include "gameplay/CleanNhoi.h"
#include "gameplay/SpawnObject.h"

using engine::Vec2;

LvDemo3::LvDemo3() {
    // The steps bring their own guards instead: isFinishStep for spray and wipe, plugDone_ for the
    // plug, and the shrinking lists for trash and parts.
    rules.checkWinGuard = false;
    rules.toolsUsableAtStart = false;
    rules.cleanGoalStrict = false;
    rules.sprayMoveTest = false;
    rules.keptGroupChangesBg = true;
    rules.bgFade = false;
    rules.surfacesFromMasks = true;
    rules.surfaceOnMaskLayer = true;
    rules.hasChangeBgStep = true;
    rules.hasPartSteps = true;
    rules.tiles = MaskGroupRules::Tiles::PopTurnPop;
}

void LvDemo3::AddStepActions(std::map<StepType, MainStep::StepAction>& table) {
    // The family's table goes in first, so the three entries below add to it or replace what it
    // holds for those types.
    BaseMaskGroupLv::AddStepActions(table);  // Clean, Spawn, ChangeBg, DisAssemble, Assemble
    table[StepType::Throw] = [this](auto& enter, auto& execute, auto& exit) { ThrowTrashStep(enter, execute, exit); };
    table[StepType::UnPlug] = [this](auto& enter, auto& execute, auto& exit) { UnPlugStep(enter, execute, exit); };
    table[StepType::Plug] = [this](auto& enter, auto& execute, auto& exit) { PlugStep(enter, execute, exit); };
}

void LvDemo3::Init() {
    // Counted before the family's Init, so whatever that starts already sees the number. Empty
    // slots are left out, as they are in trashLeft_; otherwise the count could not reach zero.
    numOfActiveTrash = static_cast<int>(std::count_if(liTrashObs.begin(), liTrashObs.end(), [](const auto& t) { return t; }));
    BaseMaskGroupLv::Init();
}

void LvDemo3::CheckWin() {
    engine::log::Info("checkWin");
    // With 24 steps, a call at index 22 gives 23 < 24 and moves on, while a call at index 23 gives
    // 24 >= 24 and wins. An empty step list wins at once.
    if (curStepIndex + 1 >= static_cast<int>(steps.size()))
        Win();
    else
        NextStep();
}

void LvDemo3::CheckWinAfter(float seconds) {
    // The serial is taken now and tested when the timer fires, so a delayed check belonging to a
    // step that is no longer live cannot push the level one step too far.
    const unsigned serial = EntrySerial();
    Invoke("CheckWin", seconds, [this, serial] {
        if (IsEntryLive(serial)) CheckWin();
    });
}

// ---- groups, surfaces and tools ------------------------------------------------------------------

void LvDemo3::ChangeMasksOb(const StepType1& nextStep, std::function<void()> callBack) {
    // The callback may run seconds later, at the end of a slide, so it is tied to the present step
    // entry. callBack is moved from here; use guarded from now on.
    std::function<void()> guarded = ForThisEntry(std::move(callBack));
    MasksOb* next = nextStep.stepMasksOb.get();
    if (next && next != curMasksOb.get()) {
        // The leaving group waits 1.5 s and slides for 1 s, so it is gone at 2.5 s, which is just
        // when the entering group's delay ends. If the old group stays where it is, the new one
        // starts with no delay.
        if (curMasksOb && !nextStep.notMoveOutMaskOb) {
            if (posOutTargetMasksOb)
                curMasksOb->Move(posOutTargetMasksOb->position().xy(), kGroupSlideSeconds, kGroupOutDelay,
                                 engine::Ease::Linear, false);
            PlayVfxEndStep();
        }
        // Mask numbering is per group, so it restarts here, before the callback leads to
        // ChangeMaskOb.
        curMaskObIndex = 0;
        curMasksOb = nextStep.stepMasksOb;
        if (!nextStep.notMoveInMasksOb && posInTargetMasksOb) {
            curMasksOb->Move(posInTargetMasksOb->position().xy(), kGroupSlideSeconds,
                             nextStep.notMoveOutMaskOb ? 0.0f : kGroupInDelay, engine::Ease::Linear, true,
                             std::move(guarded));
        } else {
            // Without a slide the group is shown in place and the callback runs before this method
            // returns. Callers must have their own preparation done by then.
            curMasksOb->sceneObject()->SetActive(true);
            guarded();
        }
    } else {
        // No group, or the one already in play: nothing slides, so the background change and the
        // callback happen immediately.
        ChangeBg();
        guarded();
    }
    // Done after curMasksOb is switched, so the mask takes the scale of the new group and not that
    // of the old one.
    if (curMasksOb && spriteMask) spriteMask->sceneObject()->SetLocalScale(curMasksOb->sceneObject()->localScale());
}

// Runs once the step's surface is in place. Wipes pass true, so the dirt is drawn only inside the
// mask; sprays pass false and leave the sprite's mask interaction as it is.
void LvDemo3::CallBackStep(bool IsVisibleInsideMask) {
    ChangeMaskOb();
    if (curMaskOb) {
        if (spriteMask) spriteMask->ResetSprite(curMaskOb->maskSprite.Shared());
        if (IsVisibleInsideMask)
            if (engine::SpriteRenderer* dirt = curMaskOb->disPlaySprRend.get())
                dirt->maskInteraction = engine::MaskInteraction::VisibleInsideMask;
    }
    // Gives the tray back after the enter handler locked it for the group change.
    if (InTray(curStepIndex)) SetTrayUsable(true);
    const StepType1* step = CurrentStep();
    const engine::Ref<BaseTool> tool = step ? step->stepTool : engine::Ref<BaseTool>();
    // Before the tray, tools replace each other one at a time. At index 7 the whole tray appears
    // and any earlier pick is forgotten. After that only the expected tool changes, because the
    // tray stays on screen.
    if (curStepIndex < kTrayFirst) {
        SlideToolOut(curStepToolOb.get());
        curStepToolOb = tool;
        SlideToolIn(curStepToolOb.get());
    } else if (curStepIndex == kTrayFirst) {
        curToolOb = {};
        curStepToolOb = tool;
        for (const auto& t : liTools1)
            if (t) t->MoveAppear();
    } else {
        curStepToolOb = tool;
    }
}

void LvDemo3::MoveBackTool() {
    if (!InTray(curStepIndex)) return;
    // Sends back only a wrong pick. The right tool stays out between strokes and is returned by
    // the step when its goal is met.
    if (curToolOb && curToolOb.get() != curStepToolOb.get()) curToolOb->MoveBack();
}

void LvDemo3::SetTrayUsable(bool usable) {
    for (const auto& t : liTools1)
        if (t) t->_canUse = usable;
}

void LvDemo3::PlayVfxEndStep() {
    if (!vfxEnd) return;
    // Switching off and on again restarts the effect even if it is still showing from an earlier
    // call.
    vfxEnd->sceneObject()->SetActive(false);
    vfxEnd->sceneObject()->SetActive(true);
    AudioManager::Instance()->PlaySFX(AudioClipId::Blink1, 1);
    Invoke("PlayVfxEndStep", kVfxEndStepSeconds, [this] {
        if (vfxEnd) vfxEnd->sceneObject()->SetActive(false);
        AudioManager::Instance()->StopEffect();
    });
}

// ---- spray and wipe ------------------------------------------------------------------------------

void LvDemo3::SprayStep(MainStep::Action& onEnter, MainStep::Action& onExecute, MainStep::Action& onExit) {
    onEnter = [this] {
        isFinishStep = false;
        if (spriteMask) spriteMask->isUpdateTexture = false;  // counted; the foam shows the progress
        const StepType1* step = CurrentStep();
        if (!step) return;
        indexSpawnSprite = step->indexSpawnSprite;
        // The lock must come before ChangeMasksOb: when the group stays, CallBackStep runs inside
        // that call and unlocks the tray. In the opposite order the tray would remain locked for
        // the whole step.
        if (InTray(curStepIndex)) SetTrayUsable(false);
        ChangeMasksOb(*step, [this] { CallBackStep(false); });
        curPercentWinStep = step->percentStepWin;
    };
    onExecute = [this] {
        if (isFinishStep) return;
        const engine::Input& input = engine::Input::Get();
        if (input.pointerUp()) {
            // Progress is judged on release only, so reaching the goal in mid-stroke does not cut
            // the stroke short.
            MoveBackTool();
            if (!isWinStep) return;
            // Set before CheckWin, which may run this step's exit and clear the flag again for the
            // next step.
            isFinishStep = true;
            if (InTray(curStepIndex) && curToolOb) curToolOb->MoveBack();
            CheckWin();
            return;
        }
        if (!input.pointerHeld() || !isUsingCorrectTool) return;
        if (!dynamic_cast<SpawnObject*>(curStepToolOb.get())) return;
        // A new press starts the spawn timer afresh, so time left from the previous stroke does
        // not carry over.
        if (input.pointerDown()) timerSpawn = 0;
        UpdateSprayHeld();
    };
    onExit = [this] {
        isFinishStep = false;
        if (spriteMask) spriteMask->RefillTextureMask();
    };
}

void LvDemo3::CleanStep(MainStep::Action& onEnter, MainStep::Action& onExecute, MainStep::Action& onExit) {
    const StepType1* built = CurrentStep();
    // Exit needs this step's own vfxEnd whatever the current step is by then, hence a copy and not
    // the pointer. With no current step an empty record is used.
    const StepType1 step = built ? *built : StepType1{};  // the handlers keep the record taken now
    onEnter = [this, step] {
        isFinishStep = false;
        canCheckPercent = true;
        if (spriteMask) spriteMask->isUpdateTexture = true;  // erased pixels show at once
        if (InTray(curStepIndex)) SetTrayUsable(false);
        if (curStepIndex == kTrayHalfOut)
            for (size_t i : {size_t{0}, size_t{2}})
                if (i < liTools1.size()) SlideToolOut(liTools1[i].get());
        ChangeMasksOb(step, [this] { CallBackStep(true); });
        curPercentWinStep = step.percentStepWin;
    };
    onExecute = [this] {
        if (isFinishStep) return;
        const engine::Input& input = engine::Input::Get();
        if (input.pointerUp()) {
            MoveBackTool();
            if (!isWinStep) return;
            if (InTray(curStepIndex) && curToolOb) curToolOb->MoveBack();
            // isFinishStep is still false here, so the step stays open although the wipe itself is
            // complete. Once the brush has emptied liNhoi, the next release passes this test.
            if (!liNhoi.empty()) return;  // bits left: the next release tests again
            isFinishStep = true;
            CheckWin();
            // Read after CheckWin on purpose: a wipe at index 22 that has moved on to 23 matches
            // here, and the remaining tray tools leave.
            if (curStepIndex == kTrayGone)
                for (const auto& t : liTools1) SlideToolOut(t.get());
            return;
        }
        UpdateCleanHeld();
    };
    onExit = [this, step] {
        if (spriteMask) spriteMask->RefillTextureMask();
        if (curMaskOb) curMaskOb->sceneObject()->SetActive(false);
        // The finished mask is hidden first, then the index moves on, so a following step on the
        // same group gets the next mask. A change of group sets it back to 0.
        curMaskObIndex += 1;
        ClearTileMap();
        // The step record's own effect, separate from the level's vfxEnd that plays when a group
        // leaves.
        if (step.vfxEnd) {
            step.vfxEnd->sceneObject()->SetActive(false);
            step.vfxEnd->sceneObject()->SetActive(true);
            AudioManager::Instance()->PlaySFX(AudioClipId::Blink1, 1);
        }
        if (curStepIndex == kToolOutStep) SlideToolOut(curStepToolOb.get());
        isFinishStep = false;
    };
}

// ---- trash and parts -----------------------------------------------------------------------------

bool LvDemo3::OutsideThrowRect(Vec2 at) const {
    // Without both markers nothing counts as outside, so no trash or part can be thrown.
    if (!posThrowMin || !posThrowMax) return false;
    const Vec2 lo = posThrowMin->position().xy(), hi = posThrowMax->position().xy();
    return at.x < lo.x || at.x > hi.x || at.y < lo.y || at.y > hi.y;
}

void LvDemo3::ThrowTrashStep(MainStep::Action& onEnter, MainStep::Action& onExecute, MainStep::Action& onExit) {
    onEnter = [this] {
        trashLeft_.clear();
        for (const auto& trash : liTrashObs)
            if (trash) {
                trash->Init(this);
                trashLeft_.push_back(trash);
            }
    };
    onExecute = [this] {
        if (!engine::Input::Get().pointerUp() || !curTrashOb) return;
        TrashOb* trash = curTrashOb.get();
        // Cleared whatever the outcome, so one release is judged once. An item dropped inside the
        // rectangle stays in trashLeft_ and can be tried again.
        curTrashOb = {};
        const auto found = std::find_if(trashLeft_.begin(), trashLeft_.end(),
                                        [trash](const auto& t) { return t.get() == trash; });
        if (found == trashLeft_.end()) return;  // thrown already: counted once
        if (!OutsideThrowRect(trash->sceneObject()->position().xy())) return;
        trash->Throw();
        trashLeft_.erase(found);
        numOfActiveTrash -= 1;
        // Empty slots count as done: with 4 entries, one of them empty, the first throw leaves 2
        // items and gives (4 - 2) / 4 = 0.5. The last throw gives 1.
        percentStep = liTrashObs.empty() ? 1.0f
                                         : static_cast<float>(liTrashObs.size() - trashLeft_.size()) / liTrashObs.size();
        if (numOfActiveTrash <= 0) CheckWin();
    };
    onExit.Clear();
}

void LvDemo3::DisAssembleStep(MainStep::Action& onEnter, MainStep::Action& onExecute, MainStep::Action& onExit) {
    onEnter = [this] {
        // Empty entries are removed from the list itself, which then shrinks with each throw. The
        // total is taken after this, so 4 grates with one thrown give (4 - 3) / 4 = 0.25.
        std::erase_if(liDisAssembleObs, [](const auto& p) { return !p; });
        sumOfItem = static_cast<int>(liDisAssembleObs.size());
        engine::log::Info(" OnEnter disAssemble Step");
        for (const auto& part : liDisAssembleObs) part->Init(this);
    };
    onExecute = [this] {
        if (!engine::Input::Get().pointerUp() || !curBaseOb || liDisAssembleObs.empty()) return;
        BaseOb* picked = curBaseOb.get();
        curBaseOb = {};
        const auto found = std::find_if(liDisAssembleObs.begin(), liDisAssembleObs.end(),
                                        [picked](const auto& p) { return p.get() == picked; });
        if (found == liDisAssembleObs.end() || !OutsideThrowRect(picked->sceneObject()->position().xy())) return;
        picked->Throw(kPartThrowForce);
        liDisAssembleObs.erase(found);
        const int left = static_cast<int>(liDisAssembleObs.size());
        percentStep = sumOfItem > 0 ? static_cast<float>(sumOfItem - left) / sumOfItem : 1.0f;
        if (left == 0) {
            OnStepEnd();
            CheckWin();
        }
    };
    onExit = [this] {
        if (spriteMask) spriteMask->RefillTextureMask();
    };
}

void LvDemo3::AssembleStep(MainStep::Action& onEnter, MainStep::Action& onExecute, MainStep::Action& onExit) {
    onEnter = [this] {
        // Works on a copy, so liAssembleObs keeps the full set while assembleLeft runs down from
        // the front.
        assembleLeft.clear();
        for (const auto& part : liAssembleObs)
            if (part) assembleLeft.push_back(part);
        sumOfItem = static_cast<int>(assembleLeft.size());
        if (curMasksOb) {
            PlayVfxEndStep();
            if (posOutTargetMasksOb)
                curMasksOb->Move(posOutTargetMasksOb->position().xy(), kAssembleGroupOutSeconds, kAssembleGroupOutDelay,
                                 engine::Ease::Linear, false);
        }
        if (bg2) bg2->sceneObject()->SetActive(false);
        if (bg1) bg1->sceneObject()->SetActive(true);
        if (stoveOb) stoveOb->sceneObject()->SetActive(true);
        if (_assembles) _assembles->SetActive(true);
        for (const auto& part : assembleLeft) part->Init(this);
    };
    onExecute = [this] {
        if (!engine::Input::Get().pointerUp() || assembleLeft.empty()) return;
        auto* part = dynamic_cast<AssembleOb*>(curBaseOb.get());
        if (!part) return;
        curBaseOb = {};
        // Only the front part may be placed, and only within 1.0 of its place. The second grate
        // dropped exactly on its own spot still goes back while the first is waiting.
        if (part == assembleLeft.front().get() && part->CanAssemble(kAssembleDistance)) {
            part->MoveIn();
            assembleLeft.erase(assembleLeft.begin());
            const int left = static_cast<int>(assembleLeft.size());
            percentStep = sumOfItem > 0 ? static_cast<float>(sumOfItem - left) / sumOfItem : 1.0f;
            if (left == 0) {
                OnStepEnd();
                CheckWin();
            }
        } else {
            part->MoveBack(true);
        }
    };
    onExit = [this] {
        if (spriteMask) spriteMask->RefillTextureMask();
    };
}

// ---- plug ----------------------------------------------------------------------------------------

bool LvDemo3::PlugReleased() const {
    // True also means that wirePlug is set, which the plug steps rely on when they use it without
    // a further test.
    return wirePlug && engine::Input::Get().pointerUp() && curBaseOb.get() == wirePlug.get();
}

void LvDemo3::UnPlugStep(MainStep::Action& onEnter, MainStep::Action& onExecute, MainStep::Action& onExit) {
    onEnter = [this] {
        engine::log::Info(" OnEnter UnPlug Step");
        plugDone_ = false;
        if (wirePlug) {
            wirePlug->Init(this);
            wirePlug->Pluged = true;
            if (wirePlug->col) wirePlug->col->SetEnabled(true);
        } else {
            TH_LOG_ERROR(sceneObject()->name(), ": wirePlug is not set; the unplug step cannot end");
        }
        if (wire) wire->SetActive(true);
        ChangeBg();
    };
    onExecute = [this] {
        // CheckWin follows 0.25 s later, and plugDone_ keeps another release in that gap from
        // scheduling a second one.
        if (plugDone_ || !PlugReleased()) return;
        curBaseOb = {};
        // A release at 0.5 or nearer leaves the plug in and the step open; 0.6 pulls it out.
        if (wirePlug->distance <= kUnPlugDistance) return;
        wirePlug->SetUnPlug();
        OnStepEnd();
        percentStep = 1;
        plugDone_ = true;
        CheckWinAfter(kPlugCheckWinDelay);
    };
    onExit = [this] {
        if (spriteMask) spriteMask->RefillTextureMask();
        // The collider goes off so the plug cannot be picked up in the steps between; PlugStep
        // turns it on again.
        if (wirePlug && wirePlug->col) wirePlug->col->SetEnabled(false);
    };
}

void LvDemo3::PlugStep(MainStep::Action& onEnter, MainStep::Action& onExecute, MainStep::Action& onExit) {
    onEnter = [this] {
        engine::log::Info(" OnEnter Plug Step");
        plugDone_ = false;
        if (wirePlug) {
            wirePlug->canUse = true;
            if (wirePlug->col) wirePlug->col->SetEnabled(true);
        } else {
            TH_LOG_ERROR(sceneObject()->name(), ": wirePlug is not set; the plug step cannot end");
        }
    };
    onExecute = [this] {
        if (plugDone_ || !PlugReleased()) return;
        curBaseOb = {};
        // Stricter than pulling out: 0.15 goes home, while 0.2 or more keeps the step waiting for
        // another release.
        if (wirePlug->distance >= kPlugDistance) return;
        wirePlug->SetPLug();
        percentStep = 1;
        OnStepEnd();
        plugDone_ = true;
        CheckWinAfter(kPlugCheckWinDelay);
    };
    onExit = [this] {
        if (spriteMask) spriteMask->RefillTextureMask();
        if (wirePlug && wirePlug->col) wirePlug->col->SetEnabled(false);
    };
}

// ---- win -----------------------------------------------------------------------------------------

void LvDemo3::Win() {
    // Tested before the family's Win runs, so a repeated call while the win is showing or the
    // level is finished does not play the sound again.
    if (!IsWinShowing() && !isFinish) AudioManager::Instance()->PlaySFX(AudioClipId::MayHutMui, 1);
    BaseMaskGroupLv::Win();  // Blink2, the step's exit, mask and foam, tools hidden, the show
}

// ---- probes --------------------------------------------------------------------------------------

std::vector<engine::Ref<TrashOb>> LvDemo3::TrashToThrow() const {
    if (isFinish || StepKind() != StepType::Throw) return {};
    return trashLeft_;
}

bool LvDemo3::ThrowsAt(float x, float y) const { return OutsideThrowRect({x, y}); }

std::optional<engine::Rect> LvDemo3::ThrowRect() const {
    if (!posThrowMin || !posThrowMax) return std::nullopt;
    const Vec2 lo = posThrowMin->position().xy(), hi = posThrowMax->position().xy();
    // Corners become origin and size: (-3, -2) and (3, 4) give x -3, y -2, width 6, height 6.
    return engine::Rect{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

std::vector<StepLevelView::PartGoal> LvDemo3::PartsToMove() const {
    std::vector<PartGoal> out;
    if (isFinish) return out;
    const StepType kind = StepKind();
    if (kind == StepType::DisAssemble && posThrowMin) {
        for (const auto& part : liDisAssembleObs) {
            if (!part || !part->sceneObject()->activeInHierarchy()) continue;
            const Vec2 at = part->sceneObject()->position().xy();
            const bool live = part->col && part->col->enabled();
            // The goal keeps the part's x and lies 1 below the lower edge, so with the edge at y =
            // -2 it is y = -3, which OutsideThrowRect accepts. The last value tells whether the
            // part can be taken now.
            out.push_back({part->sceneObject(), {at.x, posThrowMin->position().y - 1.0f}, live && part->level()});
        }
    } else if (kind == StepType::Assemble && !assembleLeft.empty()) {
        // Only the front part is offered, since AssembleStep sends any other one back.
        const auto& part = assembleLeft.front();
        if (part->posCorrect && part->sceneObject()->activeInHierarchy())
            out.push_back({part->sceneObject(), part->posCorrect->position().xy(),
                           part->_canDrag && part->_canTouch && part->level()});
    }
    return out;
}

std::vector<engine::Ref<engine::SceneObject>> LvDemo3::TouchTargets() const {
    std::vector<engine::Ref<engine::SceneObject>> out;
    // Bits are listed only while the expected tool is the sweeper; for other wipes the list is
    // empty.
    if (isFinish || StepKind() != StepType::Clean || !dynamic_cast<CleanNhoi*>(curStepToolOb.get())) return out;
    for (const auto& bit : liNhoi)
        if (bit && bit->sceneObject()->activeInHierarchy()) out.push_back(engine::Ref<engine::SceneObject>(bit->sceneObject()));
    return out;
}

// ---- template ------------------------------------------------------------------------------------

void LvDemo3::MemberFields(engine::FieldVisitor& v) {
    v.Field("liTrashObs", liTrashObs);
    v.Field("liTools1", liTools1);
    v.Field("vfxEnd", vfxEnd);
    v.Field("posThrowMin", posThrowMin);
    v.Field("posThrowMax", posThrowMax);
    v.Field("wire", wire);
    v.Field("wirePlug", wirePlug);
    // stoveOb is a reference to the family's mainMasksOb, so this entry fills that field.
    v.Field("stoveOb", stoveOb);
    v.Field("bg1", bg1);
    v.Field("bg2", bg2);
}

void LvDemo3::FieldProblems(std::vector<FieldProblem>& out) const {
    BaseMaskGroupLv::FieldProblems(out);
    bool throws = false, plugs = false, parts = false;
    for (const StepType1& step : steps) {
        throws |= step.stepType == StepType::Throw;
        plugs |= step.stepType == StepType::UnPlug || step.stepType == StepType::Plug;
        parts |= step.stepType == StepType::DisAssemble;
    }
    // Putting parts back does not use the rectangle, so only throw and take-off steps require its
    // markers.
    if (throws || parts) {
        Require(out, "posThrowMin", posThrowMin);
        Require(out, "posThrowMax", posThrowMax);
    }
    if (throws && liTrashObs.empty()) out.push_back({"liTrashObs", "a throw step has no trash"});
    if (plugs) Require(out, "wirePlug", wirePlug);
    for (size_t i = 0; i < liAssembleObs.size(); ++i)
        if (liAssembleObs[i] && !liAssembleObs[i]->posCorrect)
            out.push_back({engine::Str("liAssembleObs[", i, "]"), "posCorrect names no place"});
    for (size_t i = 0; i < liTools1.size(); ++i) {
        if (!liTools1[i]) continue;
        if (std::find(liTools.begin(), liTools.end(), liTools1[i]) == liTools.end())
            out.push_back({engine::Str("liTools1[", i, "]"), "a tray tool must be in liTools too"});
        if (!liTools1[i]->defaultPosition || !liTools1[i]->startPos)
            out.push_back({engine::Str("liTools1[", i, "]"), "a tray tool needs its startPos and defaultPosition"});
    }
}
