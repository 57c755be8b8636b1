/*
 * Plays a choose-tool level about a case and its earphones: the case opens, the earphones are
 * thrown out of it, surfaces are cleaned, and the earphones are put back before the case closes.
 * ChooseToolRules handles the tools, StartStep moves the trays, and the step builders add scenes
 * at fixed indexes. Most of the action runs in delayed calls, which check an entry number, a step
 * index or a reference where the level may have moved on. The start runs twice, so step 0 can be
 * entered again while calls from its first entry are still waiting.
 */
#include "levels/Lv23.h"

#include <algorithm>

#include "core/AudioManager.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/tween/Tween.h"
#include "gameplay/CleanToolAirpod.h"
#include "levels/ChooseToolRules.h"

using engine::Vec3;

void Lv23::OnCreate() {
    inputHold_.emplace();
    engine::Tween::DelayedCall(kSecondInitDelay, [this] {
        // The hold taken at creation is dropped before the restart, so the second start begins
        // with input allowed again.
        inputHold_.reset();
        ChooseToolRules::InitAgain(*this);
    }).SetTarget(engine::Ref<engine::Object>(this));
}

// The tools are tied to this level before StartStep, which may hand one of them to the first step.
void Lv23::Init() {
    BaseLvType1::Init();
    engine::log::Info(engine::Str("check 88989 ", liTools.size()));
    for (const auto& tool : liTools)
        if (tool) tool->Init(this, true);
    StartStep();
}

void Lv23::OnUpdate() { ChooseToolRules::Update(*this); }

// Looked up at each call because curMaskOb changes from stage to stage. Null when there is no
// stage or it has no renderer, so callers must test it.
engine::SpriteRenderer* Lv23::CurrentStageLook() const {
    return curMaskOb ? curMaskOb->GetComponent<engine::SpriteRenderer>() : nullptr;
}

// Moves the tray vertically to the given world y and hides it on arrival. It needs no level
// object, so a delayed call can use it with just the tray; a missing tray is ignored.
void Lv23::SendTrayOut(const engine::Ref<engine::SceneObject>& tray, float y) {
    if (!tray) return;
    // 10 units from the level's y leave part of a tray inside our taller view: it is hidden there.
    engine::Ref<engine::SceneObject> gone = tray;
    engine::Tween::MoveY(tray.get(), y, kTraySeconds).OnComplete([gone] {
        if (gone) gone->SetActive(false);
    });
}

// Swaps the trays in two stages: the first pair leaves in opposite directions after
// kFirstTraysDelay, and the second pair comes in kSecondTraysDelay after that. The calls are
// nested, so the two delays add up.
void Lv23::MoveTraysAtEarphonesStep() {
    const float levelY = sceneObject()->position().y;
    engine::Ref<Lv23> self(this);
    engine::Tween::DelayedCall(kFirstTraysDelay, [self, levelY] {
        if (!self) return;
        SendTrayOut(self->wrapTool1, levelY - kTrayDistance);
        SendTrayOut(self->wrapTool2, levelY + kTrayDistance);
        engine::Tween::DelayedCall(kSecondTraysDelay, [self] {
            // Tested again because the level may go away during the second delay as well. The
            // resting places are read now, when the slide begins.
            if (!self) return;
            if (self->wrapTool3 && self->posWrapTool3)
                engine::Tween::Move(self->wrapTool3.get(), self->posWrapTool3->position(), kTraySeconds);
            if (self->wrapTool4 && self->posWrapTool4)
                engine::Tween::Move(self->wrapTool4.get(), self->posWrapTool4->position(), kTraySeconds);
        }).SetTarget(engine::Ref<engine::Object>(self.get()));
    }).SetTarget(engine::Ref<engine::Object>(this));
}

// The second trays come in at kEarphonesStep and leave at kPutBackStep, so the two indexes belong
// together; the other steps just use the shared start.
void Lv23::StartStep() {
    if (curStepIndex == kPutBackStep) {
        // The tool of the step before stays where the player left it; the second trays leave.
        const float levelY = sceneObject()->position().y;
        SendTrayOut(wrapTool3, levelY - kTrayDistance);
        SendTrayOut(wrapTool4, levelY + kTrayDistance);
        ChooseToolRules::StartStep(*this, /*sendPreviousBack=*/false);
        return;
    }
    if (curStepIndex == kEarphonesStep) {
        ChooseToolRules::StartStep(*this);
        MoveTraysAtEarphonesStep();
        return;
    }
    ChooseToolRules::StartStep(*this);
}

// An index past the end or a missing renderer leaves the picture as it is, so the caller may ask
// for frame 0 even when the list is empty.
void Lv23::ShowCaseFrame(size_t index) {
    if (!openAirPod || index >= sprites.size()) return;
    openAirPod->SetSprite(sprites[index].Shared());
}

// Builds the three actions from scratch, without the base's. The lambdas share the state, and
// earphoneThrow_ marks which build is the latest, so that calls left over from an older one can
// tell they are out of date.
void Lv23::ThrowTrashStep(MainStep::Action& onEnter, MainStep::Action& onExecute, MainStep::Action& onExit) {
    auto state = std::make_shared<EarphoneThrowState>();
    earphoneThrow_ = state;
    onEnter = [this, state] {
        // Each entry takes a new number, and the delayed calls below remember theirs. If the first
        // start has 1 and the second start has 2, frames still waiting from the first find 1
        // against 2 and draw nothing over the restarted animation.
        const int entry = ++throwEntries_;
        // The full number is kept for progress, because the state's own list gets shorter with
        // each throw.
        state->total = static_cast<float>(liTrashObs.size());
        if (engine::SpriteRenderer* stage = CurrentStageLook()) stage->maskInteraction = engine::MaskInteraction::None;
        AudioManager::Instance()->PlaySFX(AudioClipId::OpenAirpod, 1);
        const engine::Ref<engine::Object> owner(this);
        for (size_t i = 0; i < sprites.size(); ++i) {
            if (i == 0) {
                ShowCaseFrame(0);
                continue;
            }
            // Frame i is due i intervals after entry, so frame 3 appears after 3 * kFrameSeconds;
            // frame 0 was shown straight away.
            engine::Tween::DelayedCall(kFrameSeconds * static_cast<float>(i), [this, entry, i] {
                if (entry == throwEntries_) ShowCaseFrame(i);
            }).SetTarget(owner);
        }
        // The case's own mask takes the place of the level's while the earphones are thrown out;
        // onExecute swaps them back after the last one.
        if (spriteMask) spriteMask->sceneObject()->SetActive(false);
        if (maskAirPod) maskAirPod->SetActive(true);
        engine::Tween::DelayedCall(kEarphonesReadyDelay, [this, entry, state] {
            // A later entry (the second start) reveals the earphones itself.
            if (entry != throwEntries_ || state != earphoneThrow_ || isFinish) return;
            // The state gets its own list, so the erasing in onExecute leaves liTrashObs whole for
            // another entry. Until this point the list is empty and releases are ignored.
            state->earphones = liTrashObs;
            for (const auto& earphone : state->earphones) {
                if (!earphone) continue;
                earphone->sceneObject()->SetActive(true);
                earphone->Init(this);
            }
            state->ready = true;
            if (activeMask) activeMask->SetActive(true);
        }).SetTarget(owner);
    };
    onExecute = [this, state] {
        if (!engine::Input::Get().pointerUp() || !curTrashOb) return;
        // The held piece is taken and cleared before the tests, so a release that is then ignored
        // does not come up again on a later frame.
        TrashOb* earphone = curTrashOb.get();
        curTrashOb.Reset();
        const auto listed = std::find_if(state->earphones.begin(), state->earphones.end(),
                                         [earphone](const engine::Ref<TrashOb>& e) { return e.get() == earphone; });
        // An earphone already thrown is no longer in the list, so it cannot count twice.
        if (!state->ready || listed == state->earphones.end()) return;
        const Vec3 at = earphone->sceneObject()->position();
        if (!ShouldThrowTrash(at.x, at.y)) return;  // still over the case: it stays where it was let go
        earphone->Throw1();
        state->earphones.erase(listed);
        // With two earphones at entry and one left, percentStep is (2 - 1) / 2 = 0.5.
        if (state->total > 0) percentStep = (state->total - static_cast<float>(state->earphones.size())) / state->total;
        if (!state->earphones.empty() || state->advanceScheduled) return;
        state->advanceScheduled = true;
        const int index = curStepIndex;
        // Scheduled before the advance, which has the same delay: the mask swap does nothing once
        // curStepIndex has changed, so it has to come first.
        engine::Tween::DelayedCall(
            kThrownDelay,
            [this, index] {
                if (curStepIndex != index || isFinish) return;
                if (spriteMask) spriteMask->sceneObject()->SetActive(true);
                if (maskAirPod) maskAirPod->SetActive(false);
            },
            /*realTime=*/true)
            .SetTarget(engine::Ref<engine::Object>(this));
        ScheduleAdvance(kThrownDelay, /*stepEndFirst=*/true);
    };
    onExit = [this] {
        if (spriteMask) spriteMask->RefillTextureMask();
    };
}

// The base's enter and execute are kept and added to, but its exit is replaced.
void Lv23::CleanStep(MainStep::Action& onEnter, MainStep::Action& onExecute, MainStep::Action& onExit) {
    BaseLvType1::CleanStep(onEnter, onExecute, onExit);
    // Dropping the state makes a reveal still waiting from a throw step fail its comparison, so
    // the earphones do not appear during cleaning.
    earphoneThrow_.reset();
    onEnter += [this] {
        isWinStep = false;
        engine::log::Info(engine::Str("999 ", curStepIndex));
        engine::SpriteRenderer* stage = CurrentStageLook();
        // The delayed calls below use the stage current at entry, not whatever curMaskOb points to
        // later, and test that it still exists.
        const engine::Ref<engine::SpriteRenderer> stageRef(stage);
        if (curStepIndex == kCaseInsideStep) {
            // The stage is drawn whole while the mask is moved, then goes back to masked drawing
            // in the same call that gives the mask its new shape, so the old shape is not seen on
            // it.
            if (stage) stage->maskInteraction = engine::MaskInteraction::None;
            if (spriteMask) {
                engine::SceneObject* mask = spriteMask->sceneObject();
                mask->SetLocalPosition({mask->position().x, kMaskInsideLocalY, 0});
            }
            engine::Tween::DelayedCall(kMaskShapeDelay, [this, stageRef] {
                if (stageRef) stageRef->maskInteraction = engine::MaskInteraction::VisibleInsideMask;
                if (spriteMask) spriteMask->ResetSprite(maskAirPod2.Shared());
            }).SetTarget(engine::Ref<engine::Object>(this));
        } else if (curStepIndex == kEarphonesStep) {
            // The stage stays unmasked while the case moves aside and the earphones travel to
            // posOri. When they arrive, masked drawing returns and the effect is hidden.
            if (stage) stage->maskInteraction = engine::MaskInteraction::None;
            if (vfxWin) vfxWin->SetActive(true);
            AudioManager::Instance()->PlaySFX(AudioClipId::Blink2, 1);
            // Worked out from the level's position at entry, so the case ends at a fixed distance
            // beside the level wherever it stood before.
            const float caseX = sceneObject()->position().x + kCaseAside;
            engine::Tween::DelayedCall(kSwapDelay, [this, stageRef, caseX] {
                if (airpodBox) engine::Tween::MoveX(airpodBox.get(), caseX, kSwapSeconds).SetEase(engine::Ease::InOutQuad);
                if (!airpod || !posOri) {
                    TH_LOG_ERROR("Lv23: airpod and posOri must be set for the earphones to come back");
                    return;
                }
                engine::Ref<Lv23> self(this);
                engine::Tween::Move(airpod.get(), posOri->position(), kSwapSeconds)
                    .SetEase(engine::Ease::InOutQuad)
                    .OnComplete([self, stageRef] {
                        if (stageRef) stageRef->maskInteraction = engine::MaskInteraction::VisibleInsideMask;
                        if (self && self->vfxWin) self->vfxWin->SetActive(false);
                    });
            }).SetTarget(engine::Ref<engine::Object>(this));
        }
    };
    // While the pointer is held and the goal is not yet met, the tool is told how much is erased
    // and how much is needed, so its look can follow the wiping. Tools without a CleanToolAirpod
    // are passed over.
    onExecute += [this] {
        if (!engine::Input::Get().pointerHeld() || isWinStep || !curStepToolOb) return;
        if (auto* tool = curStepToolOb->sceneObject()->GetComponent<CleanToolAirpod>())
            tool->UpdateDirtyTool(spriteMask ? spriteMask->percentDelete : 0.0f, static_cast<float>(curPercentWinStep));
    };
    // Runs when curStepIndex already names the following step. The mask is refilled and the tile
    // map cleared before ChangeMaskOb brings the next stage, so that stage does not inherit the
    // wiping of the last one.
    onExit = [this] {
        isFinishStep = false;
        if (spriteMask) spriteMask->RefillTextureMask();
        ClearTileMap();
        // The second start enters step 0 again: its exit leaves the first stage in place.
        if (curStepIndex == 0) return;
        ChangeMaskOb();
        // True when the clean step just before the put-back step ends; FieldProblems requires a
        // clean step there because this is the place that moves the earphones aside.
        if (curStepIndex != kPutBackStep || !airpod) return;
        const float x = sceneObject()->position().x + kEarphonesAside;
        // The delayed move holds a reference to the earphones and an x worked out now, so it needs
        // nothing more from the level when it runs.
        engine::Ref<engine::SceneObject> earphones = airpod;
        engine::Tween::DelayedCall(kEarphonesAsideDelay, [earphones, x] {
            if (earphones) engine::Tween::MoveX(earphones.get(), x, kSwapSeconds).SetEase(engine::Ease::InOutQuad);
        }).SetTarget(engine::Ref<engine::Object>(this));
    };
}

// Keeps the base's enter and exit, adds the slide of the case to the enter, and replaces the
// execute with the earphone placing below.
void Lv23::ArrangeStep(MainStep::Action& onEnter, MainStep::Action& onExecute, MainStep::Action& onExit) {
    BaseLvType1::ArrangeStep(onEnter, onExecute, onExit);
    earphoneThrow_.reset();
    auto state = std::make_shared<PutBackState>();
    onEnter += [this] {
        if (!arrangeObj || !posArrangeObj) return;
        engine::Ref<engine::SceneObject> box = arrangeObj, place = posArrangeObj;
        engine::Tween::DelayedCall(kCaseInDelay, [box, place] {
            // Both objects are tested again because either may be gone when the delay is over.
            if (box && place) engine::Tween::Move(box.get(), place->position(), kCaseInSeconds).SetEase(engine::Ease::InOutQuad);
        }).SetTarget(engine::Ref<engine::Object>(this));
    };
    onExecute = [this, state] {
        if (!engine::Input::Get().pointerUp() || !curBaseOb) return;
        auto* item = dynamic_cast<ItemArrange*>(curBaseOb.get());
        if (!item) {
            curBaseOb.Reset();  // another kind of piece: not this step's business
            return;
        }
        if (!item->IsCorrect()) return;
        if (auto* look = item->sceneObject()->GetComponent<engine::SpriteRenderer>()) look->sortingOrder = kPlacedOrder;
        state->placed += 1;
        curBaseOb.Reset();
        // With two items, the first one placed gives 1 / 2 = 0.5.
        if (!listItem.empty()) percentStep = state->placed / static_cast<float>(listItem.size());
        // This flag is what the allPlaced test below reads, so it must be set before that test.
        item->isCorrect = true;
        // The slot is chosen by the object's name: the left earphone's name leads to the left
        // slot, any other name to the right one.
        const bool left = item->sceneObject()->name() == kLeftEarphoneName;
        if (engine::SceneObject* slot = (left ? posAirPodEndL : posAirPodEndR).get())
            engine::Tween::Move(item->sceneObject(), slot->position(), kSlotSeconds).SetEase(engine::Ease::InOutQuad);
        // Empty entries do not hold the step back, since an existing item that is not yet correct
        // is what counts as missing.
        const bool allPlaced =
            std::none_of(listItem.begin(), listItem.end(), [](const engine::Ref<ItemArrange>& i) { return i && !i->isCorrect; });
        if (!allPlaced || state->closing) return;
        // Marks the closing as started, so that a later release cannot start the ending again.
        state->closing = true;
        // The wait leaves the last earphone time to travel to its slot. The earphones are then
        // hidden in the same call that gives the case its closed picture, so they are not left
        // lying on top of it.
        engine::Tween::DelayedCall(kCloseDelay, [this] {
            for (const auto& earphone : listItem)
                if (earphone) earphone->sceneObject()->SetActive(false);
            if (!arrangeObj) return;
            if (auto* look = arrangeObj->GetComponent<engine::SpriteRenderer>()) {
                look->SetSprite(ObjWin.Shared());
                look->sortingOrder = kClosedCaseOrder;
            }
            AudioManager::Instance()->PlaySFX(AudioClipId::OpenAirpod, 1);
            AudioManager::Instance()->PlaySFX(AudioClipId::AirPodConnect, 1);
            engine::Tween::MoveY(arrangeObj.get(), sceneObject()->position().y - kCloseDrop, kCloseSeconds)
                .SetEase(engine::Ease::InOutQuad);
        }).SetTarget(engine::Ref<engine::Object>(this));
        // The step end is reported at once, while the case is still to close, so the advance is
        // told not to report it again. The throw step does the reverse and leaves the report to
        // ScheduleAdvance.
        OnStepEnd();
        ScheduleAdvance(kPutBackAdvanceDelay, /*stepEndFirst=*/false);
    };
}

void Lv23::Fields(engine::FieldVisitor& v) {
    BaseLvType1::Fields(v);
    v.Field("sprites", sprites);
    v.Field("openAirPod", openAirPod);
    v.Field("maskAirPod", maskAirPod);
    v.Field("activeMask", activeMask);
    v.Field("maskAirPod2", maskAirPod2);
    v.Field("airpodBox", airpodBox);
    v.Field("airpod", airpod);
    v.Field("posOri", posOri);
    v.Field("wrapTool1", wrapTool1);
    v.Field("wrapTool2", wrapTool2);
    v.Field("wrapTool3", wrapTool3);
    v.Field("wrapTool4", wrapTool4);
    v.Field("posWrapTool3", posWrapTool3);
    v.Field("posWrapTool4", posWrapTool4);
    v.Field("arrangeObj", arrangeObj);
    v.Field("posArrangeObj", posArrangeObj);
    v.Field("ObjWin", ObjWin);
    v.Field("posAirPodEndL", posAirPodEndL);
    v.Field("posAirPodEndR", posAirPodEndR);
}

void Lv23::FieldProblems(std::vector<FieldProblem>& out) const {
    BaseLvType1::FieldProblems(out);
    if (maxNumOfFailTool <= 0) out.push_back({"maxNumOfFailTool", "a choose-tool level needs a positive wrong-pick limit"});
    if (!isChooseToolLv) out.push_back({"isChooseToolLv", "must be set: a wrong tool goes back when released"});
    if (static_cast<int>(steps.size()) <= kPutBackStep)
        out.push_back({"steps", engine::Str("step ", kPutBackStep, " sends the trays out; the list has ", steps.size())});
    // The scenes for these indexes are in CleanStep, so another kind of step there would skip
    // them. The range test lets the loop run on a list that is too short, which has been reported
    // above.
    for (int index : {kCaseInsideStep, kEarphonesStep, kPutBackStep - 1})
        if (index < static_cast<int>(steps.size()) && steps[static_cast<size_t>(index)].stepType != StepType::Clean)
            out.push_back({"steps", engine::Str("step ", index, " must be a clean step")});
    Require(out, "openAirPod", openAirPod);
    Require(out, "maskAirPod", maskAirPod);
    Require(out, "activeMask", activeMask);
    Require(out, "airpodBox", airpodBox);
    Require(out, "airpod", airpod);
    Require(out, "posOri", posOri);
    Require(out, "wrapTool1", wrapTool1);
    Require(out, "wrapTool2", wrapTool2);
    Require(out, "wrapTool3", wrapTool3);
    Require(out, "wrapTool4", wrapTool4);
    Require(out, "posWrapTool3", posWrapTool3);
    Require(out, "posWrapTool4", posWrapTool4);
    Require(out, "posAirPodEndL", posAirPodEndL);
    Require(out, "posAirPodEndR", posAirPodEndR);
    Require(out, "posArrangeObj", posArrangeObj);
    if (sprites.empty()) out.push_back({"sprites", "the opening case needs its frames"});
    if (maskAirPod2.empty()) out.push_back({"maskAirPod2", "the case's inner shape is needed from step 3"});
    if (ObjWin.empty()) out.push_back({"ObjWin", "the closed case is shown at the end"});
    // The null test comes first, so a missing object and one without a renderer give the same
    // problem.
    if (!arrangeObj || !arrangeObj->GetComponent<engine::SpriteRenderer>())
        out.push_back({"arrangeObj", "needs a sprite renderer: it shows the closed case at the end"});
    // The throw step shows the earphones once the case is open; one that starts active would be
    // visible before that.
    for (const auto& earphone : liTrashObs)
        if (earphone && earphone->sceneObject()->activeSelf())
            out.push_back({"liTrashObs", earphone->sceneObject()->name() + " must start hidden: it shows when the case is open"});
    // ArrangeStep tells the sides apart by this name, so without it both earphones would go to the
    // right slot.
    if (std::none_of(listItem.begin(), listItem.end(),
                     [](const engine::Ref<ItemArrange>& i) { return i && i->sceneObject()->name() == kLeftEarphoneName; }))
        out.push_back({"listItem", std::string("needs the left earphone, named ") + kLeftEarphoneName});
}
