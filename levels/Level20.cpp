/*
 * Runs a house level as a chain of steps: the constructor picks the rule set, Init starts step 0,
 * and BuildStep gives each step kind its enter, execute and exit handlers. The execute handlers
 * read the pointer and end a step through CheckWin, at once for spray and wipe and after a delay
 * for throw and decoration. The background change takes no input; its enter starts a routine that
 * passes on when it is done. isFinishStep is the latch these handlers share, so that a step ends
 * once. Win plays the final show, and FieldProblems checks what the handlers assume about the
 * template.
 */
#include "levels/Level20.h"

#include <algorithm>

#include "core/AudioManager.h"
#include "engine/device/Device.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/tween/Tween.h"

using engine::Vec3;

Level20::Level20() {
    rules.pictureField = "houses";
    rules.hasTrash = true;
    // The handlers written in this class set isFinishStep and none of them clears it. A latch
    // still true when the next step plays would make its execute return every frame.
    rules.resetFinishStep = true;
    rules.resetWinAndProgress = true;
    rules.toolOut = PictureListRules::ToolOut::ToStartPos;
    rules.toolIn = PictureListRules::ToolIn::WithDuration;
    rules.toolInSeconds = kToolInSeconds;
    rules.maskStart = PictureListRules::MaskStart::FirstPicture;
    rules.sprayPoint = PictureListRules::SprayPoint::StepTool;
    rules.moveGate = PictureListRules::MoveGate::AtLeast;
    rules.moveGateDistance = kSprayMoveGate;
    rules.largeMask = PictureListRules::LargeMask::ScaledTimes085;
    rules.largeMaskLog = true;
    rules.rebindMaskAfterWipe = true;
    rules.tiles = PictureListRules::Tiles::PopThenPlain;
    rules.throwInside = true;
}

void Level20::Init() {
    // Cleared before the base Init because that starts step 0. If step 0 is the throw step,
    // clearing afterwards would empty the list its enter had just filled.
    workingTrash_.clear();
    trashCount_ = 0;
    BasePictureListLv::Init();  // shows houses[0], binds the mask to it, readies the tools, starts step 0
    if (spriteMask) spriteMask->RefillTextureMask();
    engine::log::Info(engine::Str("1111 ", engine::Device::ScreenWidth(), "  ", engine::Device::ScreenHeight()));
}

// The five named kinds are handled whatever their number. For the rest the number decides: 22 is
// ignored, 23 and above is rejected.
BasePictureListLv::KindRule Level20::RuleFor(StepType kind) const {
    switch (kind) {
        case StepType::Clean:
        case StepType::Spawn:
        case StepType::Throw:
        case StepType::Arrange:
        case StepType::ChangeBg: return KindRule::Handled;
        default: return static_cast<int>(kind) >= 23 ? KindRule::Rejected : KindRule::Ignored;
    }
}

// ArrangeStep and ChangeToInHouse belong to this class alone, so they are routed here; the other
// kinds go to the base.
void Level20::BuildStep(StepType kind, MainStep::Action& onEnter, MainStep::Action& onExecute, MainStep::Action& onExit) {
    switch (kind) {
        case StepType::Arrange: ArrangeStep(onEnter, onExecute, onExit); return;
        case StepType::ChangeBg: ChangeToInHouse(onEnter, onExecute, onExit); return;
        default: BasePictureListLv::BuildStep(kind, onEnter, onExecute, onExit); return;
    }
}

// The caller must also set isFinishStep: execute keeps running during the 0.6 s wait and would
// otherwise schedule the check again.
void Level20::CheckWinLater() {
    Invoke("CheckWin", kCheckWinDelay, [this] { CheckWin(); });
}

// Without both corners nothing can be thrown. posThrowMin must be the lower left corner: with x
// from 1 down to 0 no point satisfies 1 < x < 0.
bool Level20::ShouldThrowTrash(float x, float y) const {
    if (!posThrowMin || !posThrowMax) return false;
    const Vec3 lo = posThrowMin->position(), hi = posThrowMax->position();
    return lo.x < x && x < hi.x && lo.y < y && y < hi.y;
}

// ---- throw ---------------------------------------------------------------------------------------

void Level20::ThrowTrashStep(MainStep::Action& onEnter, MainStep::Action& onExecute, MainStep::Action& onExit) {
    onEnter = [this] {
        workingTrash_.clear();
        // Copies the filled entries into a list that shrinks with each throw, while the template's
        // liTrashObs stays whole.
        for (const auto& trash : liTrashObs) {
            if (!trash) continue;
            workingTrash_.push_back(trash);
            trash->Init(this);
            if (auto* c = trash->sceneObject()->GetComponent<engine::Collider2D>()) c->SetEnabled(true);
        }
        // The delay equals the slide, so the can sets off at 0.5 s and arrives at 1.0 s. With the
        // can or its end point missing, only this move is skipped.
        if (trashCan && posCanEnd)
            engine::Tween::Move(trashCan.get(), posCanEnd->position(), kCanSeconds).SetDelay(kCanSeconds);
        // Plays at 0.5 s, the moment the can sets off, and also plays when there is no can.
        Invoke("ThrowTrashSound", kThrowSoundDelay, [] { AudioManager::Instance()->PlaySFX(AudioClipId::ThrowTrash, 1); });
        // Taken after the list is filled, so empty entries don't count. It stays fixed for the
        // step as the divisor of percentStep.
        trashCount_ = static_cast<int>(workingTrash_.size());
    };
    onExecute = [this] {
        if (!engine::Input::Get().pointerUp() || !curTrashOb || isFinishStep) return;
        TrashOb* trash = curTrashOb.get();
        const Vec3 at = trash->sceneObject()->position();
        if (ShouldThrowTrash(at.x, at.y)) {
            trash->Throw();
            // The erase looks the item up through curTrashOb, so it must come before the Reset; an
            // empty reference would match nothing in the list.
            std::erase(workingTrash_, curTrashOb);
            curTrashOb.Reset();
            // With 4 items and 1 left, percentStep is (4 - 1) / 4 = 0.75. The test keeps a count
            // of zero out of the division.
            if (trashCount_ > 0)
                percentStep = static_cast<float>(trashCount_ - static_cast<int>(workingTrash_.size())) /
                              static_cast<float>(trashCount_);
        } else {
            // A miss only lets go of the item. It stays in workingTrash_, so the step still waits
            // for it.
            curTrashOb.Reset();
        }
        if (workingTrash_.empty()) {
            OnStepEnd();
            isFinishStep = true;
            CheckWinLater();
        }
    };
    onExit = [this] {
        if (spriteMask) spriteMask->RefillTextureMask();
        if (trashCan && posCanBegin) {
            const Vec3 at = trashCan->position();
            // Only the height changes: the can keeps the x and z it has at this moment. A
            // posCanBegin at y = -6 sends it to y = -9.
            engine::Tween::Move(trashCan.get(), {at.x, posCanBegin->position().y - kCanDownBy, at.z}, kCanSeconds)
                .SetDelay(kCanSeconds);
        }
    };
}

// ---- decorations ---------------------------------------------------------------------------------

void Level20::ArrangeStep(MainStep::Action& onEnter, MainStep::Action& onExecute, MainStep::Action& onExit) {
    // The handlers outlive this call, so enter and execute share the count through a shared
    // pointer; a reference to a local would dangle.
    auto counter = std::make_shared<int>(0);
    onEnter = [this, counter] {
        for (engine::SceneObject* place : {posItem1.get(), posItem2.get()})
            if (place) engine::Tween::Scale(place, Vec3{1, 1, 1}, kPlaceScaleSeconds);
        for (const auto& item : listItems)
            if (item) item->Init(this);
        *counter = 0;
    };
    onExecute = [this, counter] {
        if (!engine::Input::Get().pointerUp() || !curBaseOb || isFinishStep) return;
        // The held object may be of another kind. The cast then gives null and nothing is counted.
        ItemDecor* item = dynamic_cast<ItemDecor*>(curBaseOb.get());
        // The field isCorrect is the latch and IsCorrect() the placement test. Reading the latch
        // first counts each decoration once, even if it is picked up again.
        if (item && !item->isCorrect && item->IsCorrect()) {
            curBaseOb.Reset();
            item->isCorrect = true;
            *counter += 1;
            // The factor rests on there being two decorations: one placed gives 0.5, both give
            // 1.0.
            percentStep = static_cast<float>(*counter) * 0.5f;
        }
        // The end is decided from the items' latches and not from the counter. Empty entries pass
        // as placed, so a hole in the list can't block the step.
        const bool allPlaced =
            std::none_of(listItems.begin(), listItems.end(), [](const engine::Ref<ItemDecor>& d) { return d && !d->isCorrect; });
        if (allPlaced) {
            OnStepEnd();
            isFinishStep = true;  // the delayed advance runs once
            CheckWinLater();
        }
    };
    onExit = [this] {
        if (bgDone) bgDone->SetActive(true);
    };
}

// ---- outside to inside ---------------------------------------------------------------------------

void Level20::FadeIn(engine::SpriteRenderer* look, float seconds) {
    if (!look) return;
    engine::Tween::To<float>(
        engine::Ref<engine::Object>(look), [look] { return look->alpha(); }, [look](float a) { look->SetAlpha(a); },
        1.0f, seconds);
}

void Level20::ChangeToInHouse(MainStep::Action& onEnter, MainStep::Action& onExecute, MainStep::Action& onExit) {
    // The routine carries the whole step and ends it through NextStep, which is why execute is
    // empty.
    onEnter = [this] { StartRoutine(EndHouse1()); };
    onExecute = [] {};
    onExit = [this] {
        // EndHouse1 has already moved curPictureOb to the next house, so the mask takes its shape
        // from the inside picture.
        if (spriteMask) {
            spriteMask->RefillTextureMask();
            spriteMask->ResetSprite(SpriteOf(curPictureOb.get()));
        }
        ClearTileMap();
    };
}

// Timeline: the finished outside appears at 0 s and is fully faded in at 1 s, the scene switches
// at 3 s, and the next step is asked for at 3.5 s.
engine::Routine Level20::EndHouse1() {
    if (vfxWin) vfxWin->SetActive(true);
    if (bgWin1) {
        bgWin1->SetActive(true);
        FadeIn(bgWin1->GetComponent<engine::SpriteRenderer>(), kOutsideFadeSeconds);
    }
    AudioManager::Instance()->PlaySFX(AudioClipId::Blink1, 1);
    co_await engine::Seconds(kOutsideShowSeconds);
    // No wait stands between here and the next co_await, so hiding the decorations, changing the
    // picture and swapping the backgrounds fall together and no half-switched scene shows.
    for (const auto& item : listItems)
        if (item) item->sceneObject()->SetActive(false);
    ChangeMaskOb();
    if (bgWin1) bgWin1->SetActive(false);
    if (bg2) bg2->SetActive(true);
    if (vfxWin) vfxWin->SetActive(false);
    co_await engine::Seconds(kInsideSettleSeconds);
    NextStep();
}

void Level20::NextStep() {
    // Passes on with no end test; a template ending on this step wins here instead of reading past the list.
    CheckWin();
}

// ---- spray and wipe ------------------------------------------------------------------------------

void Level20::SprayStep(MainStep::Action& onEnter, MainStep::Action& onExecute, MainStep::Action& onExit) {
    BasePictureListLv::SprayStep(onEnter, onExecute, onExit);
    // Replaces only the base's execute. The assignment has to follow the base call, which would
    // otherwise overwrite it.
    onExecute = [this] {
        if (isFinishStep) return;
        SprayFrame(StepSpray(), /*finishOnRelease=*/true, [this] { CheckWin(); });
    };
}

void Level20::CleanStep(MainStep::Action& onEnter, MainStep::Action& onExecute, MainStep::Action& onExit) {
    BasePictureListLv::CleanStep(onEnter, onExecute, onExit);
    onExecute = [this] {
        if (isFinishStep) return;
        const engine::Input& input = engine::Input::Get();
        // A wipe that has reached its goal ends on the release, not in mid-stroke. The latch is
        // set before CheckWin so that it can't land on a step that CheckWin has just started.
        if (input.pointerUp() && isWinStep) {
            isFinishStep = true;
            CheckWin();
            return;
        }
        if (input.pointerHeld() && !isWinStep) UpdateWipeHeld();
    };
}

// ---- win -----------------------------------------------------------------------------------------

void Level20::Win() {
    // When BeginWinShow refuses, neither the routine nor the win report is started.
    if (!BeginWinShow()) return;
    StartRoutine(ShowBgWin());
    Invoke("OnWin", rules.winReportDelay);
    // Set at once, while the show and the delayed OnWin are still to come.
    isFinish = true;
}

engine::Routine Level20::ShowBgWin() {
    if (BaseTool* tool = curStepToolOb.get()) {
        if (startPosTool)
            tool->Move(tool->sceneObject(), startPosTool.get(), kToolSpeed);
        else
            TH_LOG_ERROR(sceneObject()->name(), ": startPosTool is not set; the step tool stays");
    }
    if (bgWin2) {
        bgWin2->SetActive(true);
        auto* look = bgWin2->GetComponent<engine::SpriteRenderer>();
        // The sprite may sit on the object itself or on a child; the first one found among the
        // children serves. With none, FadeIn does nothing and the show goes on.
        if (!look) {
            const auto found = bgWin2->GetComponentsInChildren<engine::SpriteRenderer>();
            if (!found.empty()) look = found.front();
        }
        FadeIn(look, kFinalFadeSeconds);
    }
    co_await engine::Seconds(kFinalFadeSeconds);
    engine::log::Info("win");
    AudioManager::Instance()->PlaySFX(AudioClipId::Blink2, 1);
    ClearTileMap();
    // The win show moves on to one more house picture, which is why the template needs a house
    // beyond those the steps use.
    ChangeMaskOb();
    if (vfxWin) vfxWin->SetActive(true);
}

// ---- the probes' view ----------------------------------------------------------------------------

std::vector<engine::Ref<TrashOb>> Level20::TrashToThrow() const {
    std::vector<engine::Ref<TrashOb>> out;
    // Empty outside the throw step and once that step has ended, even though the next step may
    // still be 0.6 s away.
    if (StepKind() != StepType::Throw || isFinishStep) return out;
    for (const auto& trash : workingTrash_)
        if (trash && trash->sceneObject()->activeInHierarchy()) out.push_back(trash);
    return out;
}

std::vector<StepLevelView::PartGoal> Level20::PartsToMove() const {
    std::vector<PartGoal> out;
    if (StepKind() != StepType::Arrange || isFinishStep) return out;
    for (const auto& item : listItems) {
        // Leaves out what can't or needn't be carried: placed items, items without a target and
        // hidden ones.
        if (!item || item->isCorrect || !item->correctPos || !item->sceneObject()->activeInHierarchy()) continue;
        out.push_back({engine::Ref<engine::SceneObject>(item->sceneObject()), item->correctPos->position().xy(), item->_isActive});
    }
    return out;
}

// ---- template ------------------------------------------------------------------------------------

void Level20::Fields(engine::FieldVisitor& v) {
    BasePictureListLv::Fields(v);
    v.Field("listItems", listItems);
    v.Field("trashCan", trashCan);
    v.Field("posCanBegin", posCanBegin);
    v.Field("posCanEnd", posCanEnd);
    v.Field("bgDone", bgDone);
    v.Field("bgWin1", bgWin1);
    v.Field("bg2", bg2);
    v.Field("bgWin2", bgWin2);
    v.Field("posItem1", posItem1);
    v.Field("posItem2", posItem2);
}

void Level20::FieldProblems(std::vector<FieldProblem>& out) const {
    BasePictureListLv::FieldProblems(out);
    const auto uses = [this](StepType kind) {
        return std::any_of(steps.begin(), steps.end(), [kind](const StepEntry& s) { return s.stepType == kind; });
    };
    // Each background change uses up one house through ChangeMaskOb. If PicturesNeeded() is 4 and
    // there is one change, the list needs 5.
    const size_t changes = static_cast<size_t>(
        std::count_if(steps.begin(), steps.end(), [](const StepEntry& s) { return s.stepType == StepType::ChangeBg; }));
    const size_t needed = PicturesNeeded() + changes;
    if (changes > 0 && houses.size() < needed)
        out.push_back({"houses", engine::Str("the steps reach ", needed, " houses; the list has ", houses.size())});
    if (!steps.empty() && steps.back().stepType == StepType::ChangeBg)
        out.push_back({"steps", "the background change passes on by itself and cannot be the last step"});
    if (uses(StepType::Arrange)) {
        // Two is fixed by the 0.5 per item in ArrangeStep; three items would take percentStep to
        // 1.5.
        if (listItems.size() != 2)
            out.push_back({"listItems", engine::Str("the decoration step has two items; the list has ", listItems.size())});
        for (size_t i = 0; i < listItems.size(); ++i)
            if (!listItems[i] || !listItems[i]->correctPos)
                out.push_back({"listItems", engine::Str("item ", i, " is empty or has no correctPos")});
        Require(out, "posItem1", posItem1);
        Require(out, "posItem2", posItem2);
    }
    if (uses(StepType::ChangeBg)) {
        Require(out, "bgWin1", bgWin1);
        Require(out, "bg2", bg2);
    }
    // A level without a can is valid. With a can, enter needs posCanEnd and exit needs
    // posCanBegin, so one point alone would drop half of the movement.
    if (trashCan && (!posCanBegin || !posCanEnd))
        out.push_back({"trashCan", "the can moves between posCanBegin and posCanEnd; set both"});
    Require(out, "bgWin2", bgWin2);
}
