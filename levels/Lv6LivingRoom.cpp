/*
 * Runs a phone repair level on top of the mask-group base: cleaning, taking off the broken glass
 * and film, fitting a new protector and ending a phone call. AddStepActions ties each step kind to
 * a builder, which fills the entry, per-frame and exit actions. Apart from the mask and collect
 * steps, which lean on the base, the per-frame actions poll the state of tools and buttons, set
 * isFinishStep so that they finish once, and then call CheckWin at once or after a delay. The
 * later query methods describe the same conditions to the autoplayer, so a changed step condition
 * has to be changed there too.
 */
#include "levels/Lv6LivingRoom.h"

#include "core/AudioManager.h"
#include "core/GameManager.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/tween/Tween.h"
#include "gameplay/AssembleOb.h"
#include "gameplay/HeadOfTweer.h"
#include "gameplay/PlayHost.h"
#include "gameplay/Tweezer.h"
#include "levels/ChooseToolRules.h"

// The rules are set in the constructor, so they are in place before Init runs. They select
// variants of the shared base behaviour, which is why some steps below do by hand what the base
// could do, such as resetting isFinishStep.
Lv6LivingRoom::Lv6LivingRoom() {
    rules.rerunInitOnFirstFrame = true;
    rules.rerunInitDelay = kStartAgainSeconds;
    rules.rerunInitSetsPlaying = true;
    rules.toolsUsableAtStart = true;
    rules.toolsInTray = true;
    rules.resetFinishStep = true;
    rules.enterGate = false;
    rules.checkWinGuard = false;
    rules.checkWinLogsIndex = true;
    rules.cleanGoalStrict = true;
    rules.keptGroupChangesBg = false;
    rules.callbackToolOut = false;
    rules.surfacesFromMasks = false;
    rules.surfaceOnMaskLayer = false;
    rules.releaseSetsFinishStep = true;
    rules.hasChangeBgStep = false;
    rules.cleanExitRefills = false;
    rules.cleanExitClearsFoam = false;
    rules.cleanExitToolOut = false;
    rules.vfxEndBlink = false;
    rules.vfxEndStopsEffectSound = false;
    rules.hasCollectStep = true;
    rules.collectReleaseSetsFinishStep = true;
    rules.tiles = MaskGroupRules::Tiles::PopPlain;
}

// Assignment replaces an entry the table already holds for the same kind. The lambdas capture
// this, so the table must not be used after the level is gone.
void Lv6LivingRoom::AddStepActions(std::map<StepType, MainStep::StepAction>& table) {
    table[StepType::Clean] = [this](auto& enter, auto& execute, auto& exit) { CleanStep(enter, execute, exit); };
    table[StepType::Assemble] = [this](auto& enter, auto& execute, auto& exit) { AssembleStep(enter, execute, exit); };
    table[StepType::DisAssemble] = [this](auto& enter, auto& execute, auto& exit) { DisAssembleStep(enter, execute, exit); };
    table[StepType::Throw] = [this](auto& enter, auto& execute, auto& exit) { ThrowTrashStep(enter, execute, exit); };
    table[StepType::TapeClean] = [this](auto& enter, auto& execute, auto& exit) { TapeCleanStep(enter, execute, exit); };
    table[StepType::RemoveFilm] = [this](auto& enter, auto& execute, auto& exit) { RemoveFilmStep(enter, execute, exit); };
    table[StepType::TurnOffPhone] = [this](auto& enter, auto& execute, auto& exit) { TurnOffPhoneStep(enter, execute, exit); };
}

void Lv6LivingRoom::Init() {
    // A tip that already has a level keeps it. Together with the two flags cleared below, this
    // lets Init be run again, as the rerun rules ask, without carrying over an earlier call.
    for (HeadOfTweer* tip : sceneObject()->GetComponentsInChildren<HeadOfTweer>(true))
        if (!tip->lv) tip->lv = this;
    isViration = false;
    isTurnOffPhone = false;
    BaseMaskGroupLv::Init();
}

void Lv6LivingRoom::OnUpdate() {
    BaseMaskGroupLv::OnUpdate();
    if (HoldingInput() || isFinish || GameManager::GameState() != GameState::Playing) return;
    // Repeated on each update that gets this far while the phone rings; EndCall stops it by
    // clearing isViration.
    if (isViration) AudioManager::Instance()->CallVibrate(kVibrateMs);
    // The limit is polled here, so AnswerCall only has to raise the count and the loss follows on
    // a later pass. Nothing is lost while input is held or the game is not in the Playing state.
    if (ChooseToolRules::FailLimitReached(*this)) Lose();
}

void Lv6LivingRoom::StartStep() {
    isUseSpriteMaskInStep = false;  // the mask erases only in the clean and tape steps
    // A film already torn off stays gone: it has no tray place to go back to.
    const auto* film = dynamic_cast<const PhoneScrProtector*>(curStepToolOb.get());
    // Must come before the base start, while curStepToolOb still names the tool of the earlier
    // step; the entry actions overwrite it. At the two kept steps the tool is not sent back. For a
    // tool that is not a film the cast gives null, so the torn check does not apply.
    if (curStepIndex != kKeepToolStep1 && curStepIndex != kKeepToolStep2 && curStepToolOb && !(film && film->isTeared))
        curStepToolOb->MoveBack();
    BaseMaskGroupLv::StartStep();
}

void Lv6LivingRoom::ChangeMasksOb(const StepType1& nextStep, std::function<void()> callBack) {
    engine::log::Info("changeMasksOb");
    BaseMaskGroupLv::ChangeMasksOb(nextStep, std::move(callBack));
}

// Gives the player time to see the result before the step is judged. Callers set isFinishStep
// first, or their per-frame action would schedule this again and again.
void Lv6LivingRoom::CheckWinAfter(float seconds) {
    Invoke("CheckWin", seconds, ForThisEntry([this] { CheckWin(); }));
}

// Sets the starting alpha at once, then tweens to the target. With a null renderer it returns
// before any tween exists, so done is not called; code that must run in any case cannot be put
// there. Once the tween completes, done runs even if the renderer has gone meanwhile.
void Lv6LivingRoom::Fade(engine::SpriteRenderer* look, float from, float to, float seconds, std::function<void()> done) {
    if (!look) return;
    engine::Ref<engine::SpriteRenderer> held = look;
    look->SetAlpha(from);
    engine::Tween::Value(from, to, seconds, [held](float a) {
        if (held) held->SetAlpha(a);
    }).OnComplete([done = std::move(done)] {
        if (done) done();
    });
}

// ---- mask steps ----------------------------------------------------------------------------------

void Lv6LivingRoom::CleanStep(MainStep::Action& onEnter, MainStep::Action& onExecute, MainStep::Action& onExit) {
    BaseMaskGroupLv::CleanStep(onEnter, onExecute, onExit);
    // A copy is needed because onEnter is replaced next; calling onEnter itself from the new
    // lambda would recurse without end.
    const MainStep::Action enter = onEnter;
    onEnter = [this, enter] {
        enter();
        // StartStep cleared this flag, so each clean step has to turn it on again. It is set after
        // the base entry, which therefore cannot overwrite it.
        isUseSpriteMaskInStep = true;
    };
}

void Lv6LivingRoom::TapeCleanStep(MainStep::Action& onEnter, MainStep::Action& onExecute, MainStep::Action& onExit) {
    // Builds on the override above, so entry runs in three layers: the base entry, the mask flag,
    // then tape mode.
    CleanStep(onEnter, onExecute, onExit);
    const MainStep::Action enter = onEnter;
    onEnter = [this, enter] {
        enter();
        if (spriteMask) spriteMask->isTapeCleanMode = true;  // erases where the tape is let go
    };
    // Tape mode is kept on spriteMask, which outlives the step. Left on, it would change how the
    // next clean step erases.
    onExit += [this] {
        if (spriteMask) spriteMask->isTapeCleanMode = false;
    };
}

// ---- glass ---------------------------------------------------------------------------------------

void Lv6LivingRoom::DisAssembleStep(MainStep::Action& onEnter, MainStep::Action& onExecute, MainStep::Action& onExit) {
    onEnter = [this] {
        const StepType1* step = CurrentStep();
        curStepToolOb = step ? step->stepTool : engine::Ref<BaseTool>();
        if (curStepToolOb) curStepToolOb->sceneObject()->SetActive(true);
        engine::log::Info("disassbleStepPhoneGlass");
    };
    onExecute = [this] {
        // Waits for the protector to report its broken glass as removed. There is no partial
        // progress: percentStep goes straight to 1. With glassBreakProtector empty the step cannot
        // end, so FieldProblems demands it for this kind.
        if (isFinishStep || !glassBreakProtector || !glassBreakProtector->isRemoveBreakGlass) return;
        percentStep = 1;
        isFinishStep = true;
        CheckWinAfter(kStepCheckWinDelay);
    };
    onExit.Clear();
}

// Supplies the glass bits for the base collect step that ThrowTrashStep uses. Empty entries are
// left out here, though FieldProblems reports them.
std::vector<engine::Ref<engine::SceneObject>> Lv6LivingRoom::CollectItems() const {
    std::vector<engine::Ref<engine::SceneObject>> out;
    for (const auto& piece : liGlassPieces)
        if (piece) out.push_back(piece->sceneObject());
    return out;
}

void Lv6LivingRoom::ThrowTrashStep(MainStep::Action& onEnter, MainStep::Action& onExecute, MainStep::Action& onExit) {
    CollectStep(onEnter, onExecute, onExit);
}

void Lv6LivingRoom::RemoveFilmStep(MainStep::Action& onEnter, MainStep::Action& onExecute, MainStep::Action& onExit) {
    onEnter = [this] {
        const StepType1* step = CurrentStep();
        curStepToolOb = step ? step->stepTool : engine::Ref<BaseTool>();
        if (curStepToolOb) curStepToolOb->sceneObject()->SetActive(true);
        engine::log::Info("disassbleStepPhoneGlass");
    };
    onExecute = [this] {
        // Uses the same protector as DisAssembleStep but a different signal: here its whole object
        // must have become inactive. If it is already inactive on entry, the step finishes on the
        // first run.
        if (isFinishStep || !glassBreakProtector || glassBreakProtector->sceneObject()->activeSelf()) return;
        percentStep = 1;
        isFinishStep = true;
        // No delay here, unlike the glass step: the win check runs in the same call that sees the
        // film gone.
        CheckWin();
    };
    onExit.Clear();
}

// ---- new protector -------------------------------------------------------------------------------

void Lv6LivingRoom::AssembleStep(MainStep::Action& onEnter, MainStep::Action& onExecute, MainStep::Action& onExit) {
    onEnter = [this] {
        const StepType1* step = CurrentStep();
        curStepToolOb = step ? step->stepTool : engine::Ref<BaseTool>();
        engine::log::Info("Assemble step");
        // The animator is destroyed, not just disabled, so it can no longer drive the tool. A
        // later entry finds none and skips this.
        if (phoneScrProtectorTool)
            if (auto* anim = phoneScrProtectorTool->sceneObject()->GetComponent<engine::Animator>())
                engine::SceneObject::Destroy(anim);
    };
    onExecute = [this] {
        // Placement is judged only on a release. A release too far from the target puts the piece
        // back to its default look and leaves the step open, so the player can try again.
        if (isFinishStep || !engine::Input::Get().pointerUp()) return;
        AssembleOb* piece = phoneScrProtectorTool ? phoneScrProtectorTool->screenProtector.get() : nullptr;
        if (!piece) return;
        if (!piece->CanAssemble(kAssembleDistance)) {
            piece->MoveBack(false);  // default scale and rotation where it lies
            return;
        }
        isFinishStep = true;
        percentStep = 1;
        AudioManager::Instance()->PlaySFX(AudioClipId::PutInSound, 1);
        // MoveInMultiplePlaces is used for single-target pieces too, so a piece with only
        // posCorrect gets it as the sole entry of its list. A filled list is left alone.
        if (piece->posCorrects.empty() && piece->posCorrect) piece->posCorrects.push_back(piece->posCorrect);
        if (piece->CanAssembleMultiplePlaces() || piece->posCorrect) piece->MoveInMultiplePlaces();
        // The picture of the fitted protector fades in while the loose piece fades out from its
        // current alpha, so one seems to turn into the other. The object is activated first, as
        // the fade changes alpha only.
        if (maskPhoneAs) {
            maskPhoneAs->sceneObject()->SetActive(true);
            Fade(maskPhoneAs.get(), 0, 1, kProtectorFadeInSeconds);
        }
        if (engine::SpriteRenderer* look = piece->sceneObject()->GetComponent<engine::SpriteRenderer>())
            Fade(look, look->alpha(), 0, kPieceFadeOutSeconds);
        curBaseOb = {};
        CheckWinAfter(kStepCheckWinDelay);
    };
    // This step wipes nothing, so its exit moves the mask group on by itself. The old surface is
    // hidden before ChangeMaskOb picks another, and the index is raised first: from surface 0 it
    // goes to surface 1. isFinishStep is cleared so that the next step can finish.
    onExit = [this] {
        if (curMaskOb) curMaskOb->sceneObject()->SetActive(false);
        curMaskObIndex += 1;
        ChangeMaskOb();  // the group's next surface
        isFinishStep = false;
    };
}

// ---- call ----------------------------------------------------------------------------------------

void Lv6LivingRoom::TurnOffPhoneStep(MainStep::Action& onEnter, MainStep::Action& onExecute, MainStep::Action& onExit) {
    onEnter = [this] {
        // The mask object is out of play during the call; onExecute shows it again when the step
        // finishes.
        if (spriteMask) spriteMask->sceneObject()->SetActive(false);
        if (btnEndCall) btnEndCall->onClick.AddListener([this] { EndCall(); });
        if (btnStartCall) btnStartCall->onClick.AddListener([this] { AnswerCall(); });
        // The ring starts as one unit: picture, animation, looping sound and the flag that makes
        // OnUpdate vibrate. EndCall takes the same four down again, so an addition here needs its
        // counterpart there.
        Invoke("CallPhone", kCallDelay, ForThisEntry([this] {
                   if (maskPhoneCall) maskPhoneCall->sceneObject()->SetActive(true);
                   if (phoneCallAnim) phoneCallAnim->SetEnabled(true);
                   AudioManager::Instance()->PlaySFXLoop(AudioClipId::CallPhone, true);
                   isViration = true;
                   Fade(maskPhoneCall.get(), 0, 1, kCallFadeInSeconds);
               }));
    };
    onExecute = [this] {
        // Ending the call is not enough; a pointer release must be seen while isTurnOffPhone is
        // set. If this ran before the click was handled in that frame, a further release is
        // needed, and ReleaseEndsStep tells the autoplayer so.
        if (isFinishStep || !isTurnOffPhone || !engine::Input::Get().pointerUp()) return;
        percentStep = 1;
        if (spriteMask) spriteMask->sceneObject()->SetActive(true);
        isFinishStep = true;
        CheckWinAfter(kStepCheckWinDelay);
    };
    onExit.Clear();
}

void Lv6LivingRoom::EndCall() {
    percentStep = 1;
    isTurnOffPhone = true;
    engine::Ref<engine::SpriteRenderer> call = maskPhoneCall;
    engine::Ref<engine::Animator> anim = phoneCallAnim;
    if (call)
        Fade(call.get(), call->alpha(), 0, kCallFadeOutSeconds, [call, anim] {
            if (anim) {
                anim->SetEnabled(false);
                anim->sceneObject()->SetLocalPosition({0, 0, 0});
            }
            if (call) call->sceneObject()->SetActive(false);
        });
    isViration = false;
    // Ends the looping ring tone that the delayed callback started.
    AudioManager::Instance()->StopEffect();
    if (btnEndCall) btnEndCall->onClick.RemoveAllListeners();
}

// Answering counts as using a wrong tool. The call goes on ringing and the step stays open, so
// repeated presses can reach the fail limit checked in OnUpdate.
void Lv6LivingRoom::AnswerCall() {
    SetNumOfFailTool(NumOfFailTool() + 1);
    AudioManager::Instance()->PlaySFX(AudioClipId::ToolWrong, 1);
    PlayHost::ShowWrongToolIcon();
}

// ---- win -----------------------------------------------------------------------------------------

void Lv6LivingRoom::Win() {
    BaseMaskGroupLv::Win();
    if (toolParent) toolParent->SetActive(false);
}

void Lv6LivingRoom::OnWin() {
    // The delayed callbacks hold their own reference to the phone and test it before use, so an
    // empty one only skips the animation.
    engine::Ref<engine::SceneObject> moving = phone;
    Invoke("WinMove", kWinMoveDelay, [this, moving] {
        if (moving) {
            if (posMoveWin) engine::Tween::Move(moving.get(), posMoveWin->position(), kWinMoveSeconds);
            // Only x and y grow; z is set to 1 whatever the product gives. Move and scale start
            // together, and the effect and final picture wait for the scaling alone.
            const engine::Vec3 grown = moving->localScale() * kWinScale;
            engine::Tween::Scale(moving.get(), engine::Vec3{grown.x, grown.y, 1}, kWinScaleSeconds).OnComplete([this] {
                if (vfxWin) vfxWin->SetActive(true);
                if (maskPhoneWin) {
                    maskPhoneWin->sceneObject()->SetActive(true);
                    Fade(maskPhoneWin.get(), 0, 1, kWinPictureFadeSeconds);
                }
            });
        }
        // Scheduled inside the first callback, so the win is reported kWinMoveDelay plus
        // kWinReportSeconds after OnWin. It stands outside the phone check, so the report comes
        // even without a phone.
        Invoke("OnBaseWin", kWinReportSeconds, [this] { OnBaseWin(); });
    });
}

// ---- what the autoplayer reads -------------------------------------------------------------------

std::vector<engine::Ref<engine::SceneObject>> Lv6LivingRoom::ItemsToCollect() const {
    // The glass step has no list of bits: the protector itself is the one thing to pick, until it
    // reports its glass removed. Other kinds use the base answer.
    if (!isFinish && StepKind() == StepType::DisAssemble && !isFinishStep && glassBreakProtector &&
        !glassBreakProtector->isRemoveBreakGlass)
        return {glassBreakProtector->sceneObject()};
    return BaseMaskGroupLv::ItemsToCollect();
}

// Takes the first tip found on the current tool during the glass step, and falls back to the base
// if the tool has none.
engine::SceneObject* Lv6LivingRoom::CatchingHead() const {
    if (!isFinish && StepKind() == StepType::DisAssemble && curStepToolOb)
        if (const auto tips = curStepToolOb->sceneObject()->GetComponentsInChildren<HeadOfTweer>(); !tips.empty())
            return tips.front()->sceneObject();
    return BaseMaskGroupLv::CatchingHead();
}

std::vector<engine::Ref<engine::SceneObject>> Lv6LivingRoom::ObjectsToTap() const {
    // This and PartsToMove split the assemble step by isTeared: before the film is torn off it is
    // the thing to tap, afterwards the new protector is the part to drag. For any one state at
    // most one of them returns something.
    if (isFinish || isFinishStep || StepKind() != StepType::Assemble || !phoneScrProtectorTool ||
        phoneScrProtectorTool->isTeared)
        return {};
    return {phoneScrProtectorTool->sceneObject()};
}

std::vector<StepLevelView::PartGoal> Lv6LivingRoom::PartsToMove() const {
    if (isFinish || isFinishStep || StepKind() != StepType::Assemble || !phoneScrProtectorTool ||
        !phoneScrProtectorTool->isTeared)
        return {};
    AssembleOb* piece = phoneScrProtectorTool->screenProtector.get();
    if (!piece || !piece->posCorrect) return {};
    // The goal pairs the piece with its target in x and y. The last value is true only when the
    // piece can be dragged and has a level.
    return {{piece->sceneObject(), piece->posCorrect->position().xy(), piece->_canDrag && piece->level()}};
}

std::vector<engine::Ref<engine::Button>> Lv6LivingRoom::ButtonsToPress() const {
    // Only the end button is offered, since the answer button costs a fail.
    if (isFinish || isTurnOffPhone || StepKind() != StepType::TurnOffPhone || !btnEndCall) return {};
    return {btnEndCall};
}

bool Lv6LivingRoom::ReleaseEndsStep() const {
    return !isFinish && !isFinishStep && StepKind() == StepType::TurnOffPhone && isTurnOffPhone;
}

// ---- template ------------------------------------------------------------------------------------

void Lv6LivingRoom::MemberFields(engine::FieldVisitor& v) {
    // These strings identify the fields to the visitor, so a renamed one no longer matches data
    // stored under the old name.
    v.Field("liGlassPieces", liGlassPieces);
    v.Field("glassBreakProtector", glassBreakProtector);
    v.Field("phoneScrProtectorTool", phoneScrProtectorTool);
    v.Field("maskPhoneAs", maskPhoneAs);
    v.Field("maskPhoneWin", maskPhoneWin);
    v.Field("maskPhoneCall", maskPhoneCall);
    v.Field("phoneCallAnim", phoneCallAnim);
    v.Field("btnEndCall", btnEndCall);
    v.Field("btnStartCall", btnStartCall);
    v.Field("phone", phone);
    v.Field("posMoveWin", posMoveWin);
    v.Field("toolParent", toolParent);
}

void Lv6LivingRoom::FieldProblems(std::vector<FieldProblem>& out) const {
    BaseMaskGroupLv::FieldProblems(out);
    if (maxNumOfFailTool <= 0) out.push_back({"maxNumOfFailTool", "a choose-tool level needs a positive wrong-tool limit"});
    // The scan notes which step kinds occur, so that references are demanded only by levels that
    // use them. A level without a call step, for example, may leave btnEndCall empty.
    bool glass = false, collect = false, assemble = false, call = false;
    for (size_t i = 0; i < steps.size(); ++i) {
        const StepType kind = steps[i].stepType;
        glass |= kind == StepType::DisAssemble || kind == StepType::RemoveFilm;
        collect |= kind == StepType::Throw;
        assemble |= kind == StepType::Assemble;
        call |= kind == StepType::TurnOffPhone;
        if (kind == StepType::Throw || kind == StepType::DisAssemble) {
            const BaseTool* tool = steps[i].stepTool.get();
            // An absent tool and a tool without a tip give the same report, as either leaves
            // nothing to pick glass with.
            if (!tool || tool->sceneObject()->GetComponentsInChildren<HeadOfTweer>(true).empty())
                out.push_back({"steps", engine::Str("step ", i, " needs tweezers with a HeadOfTweer tip")});
        }
    }
    if (glass) Require(out, "glassBreakProtector", glassBreakProtector);
    if (collect) {
        if (liGlassPieces.empty()) out.push_back({"liGlassPieces", "the glass step has no bits to pick"});
        for (size_t i = 0; i < liGlassPieces.size(); ++i)
            if (!liGlassPieces[i]) out.push_back({engine::Str("liGlassPieces[", i, "]"), "required reference is empty"});
    }
    if (assemble) {
        Require(out, "phoneScrProtectorTool", phoneScrProtectorTool);
        // An empty film is already reported by the line before, so these two checks need one that
        // is set. At most one of them is reported at a time.
        if (phoneScrProtectorTool && !phoneScrProtectorTool->screenProtector)
            out.push_back({"phoneScrProtectorTool", "the film has no screenProtector"});
        else if (phoneScrProtectorTool && !phoneScrProtectorTool->screenProtector->posCorrect)
            out.push_back({"phoneScrProtectorTool", "the new protector has no posCorrect"});
        Require(out, "maskPhoneAs", maskPhoneAs);
    }
    if (call) {
        Require(out, "btnEndCall", btnEndCall);
        Require(out, "btnStartCall", btnStartCall);
        Require(out, "maskPhoneCall", maskPhoneCall);
    }
    // Required whatever the steps are, because OnWin moves the phone to posMoveWin. maskPhoneWin,
    // toolParent and phoneCallAnim are not checked here; the code that uses them skips empty ones.
    Require(out, "phone", phone);
    Require(out, "posMoveWin", posMoveWin);
}
