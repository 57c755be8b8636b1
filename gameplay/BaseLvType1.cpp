/*
 * Plays a level as an ordered list of steps. Init maps step kinds to builders and calls StartStep,
 * whose table entry hands a builder to _mainStep; OnUpdate then runs the execute action until
 * isFinish. Clean and spray steps compare the mask's erased percentage with curPercentWinStep and
 * move on at the pointer's release, while throw and arrange steps react to released pieces and
 * move on through ScheduleAdvance. NextStepOrWin starts the next step or calls Win, which reports
 * later through OnWin. Delayed advances check outcome_ and curStepIndex when they come due, so a
 * stale one does nothing.
 */
#include "gameplay/BaseLvType1.h"

#include <algorithm>
#include <cmath>

#include "core/AudioManager.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/World.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/tween/Tween.h"
#include "gameplay/SpawnObject.h"

using engine::Vec2;
using engine::Vec3;

namespace {

// Gives null for a missing stage or one without a SpriteRenderer. Init relies on this when maskObs
// has no usable first stage.
std::shared_ptr<engine::Sprite> StageSprite(engine::SceneObject* stage) {
    if (!stage) return nullptr;
    auto* look = stage->GetComponent<engine::SpriteRenderer>();
    return look ? look->sprite : nullptr;
}

}  // namespace

// A member added to Step reaches a visitor only if it is listed here as well.
void StepEntry::Fields(engine::FieldVisitor& v) {
    v.Field("stepType", stepType);
    v.Field("isSetLargeMask", isSetLargeMask);
    v.Field("stepTool", stepTool);
    v.Field("indexSpawnSprite", indexSpawnSprite);
    v.Field("percentStepWin", percentStepWin);
}

BaseLvType1::BaseLvType1() {
    // The names member levels cancel and arm again by name.
    DefineInvokable("OnWin", [this] { OnWin(); });
    // The lambdas call virtual methods, so a member level's override is what runs when the name
    // comes due.
    DefineInvokable("NextStepOrWin", [this] { NextStepOrWin(); });
    DefineInvokable("StartStep", [this] { StartStep(); });
}

// The result points into steps, so fetch it again after anything that may resize the list instead
// of keeping it.
const StepEntry* BaseLvType1::CurrentStep() const {
    if (curStepIndex < 0 || curStepIndex >= static_cast<int>(steps.size())) return nullptr;
    return &steps[static_cast<size_t>(curStepIndex)];
}

// Wraps a builder without running it; the step machine changes only when StartStep calls the table
// entry.
std::function<void()> BaseLvType1::StepEntryFor(
    void (BaseLvType1::*builder)(MainStep::Action&, MainStep::Action&, MainStep::Action&)) {
    // The member pointer dispatches virtually, so a member level's override is the builder used.
    return [this, builder] {
        _mainStep.ChangeStep([this, builder](MainStep::Action& onEnter, MainStep::Action& onExecute,
                                             MainStep::Action& onExit) { (this->*builder)(onEnter, onExecute, onExit); });
    };
}

// The order matters: the first mask stage is chosen before spriteMask takes its sprite, and the
// table is filled before StartStep looks up step 0. A member level whose first step uses a kind of
// its own must therefore add that kind before calling this Init, and whatever it stored earlier
// for the four kinds below is overwritten.
void BaseLvType1::Init() {
    BaseCustomLv::Init();
    curStepIndex = 0;
    curMaskIndex = 0;
    if (maskObs.empty() || !maskObs[0]) {
        TH_LOG_ERROR("BaseLvType1 ", sceneObject()->name(), ": maskObs needs at least one mask stage; the mask stays empty");
        curMaskOb.Reset();
    } else {
        curMaskOb = maskObs[0];
        curMaskOb->SetActive(true);
    }
    numOfActiveTrash = static_cast<int>(liTrashObs.size());
    if (spriteMask)
        spriteMask->Init(this, StageSprite(curMaskOb.get()));
    else
        TH_LOG_ERROR("BaseLvType1 ", sceneObject()->name(), ": spriteMask is not set; mask steps cannot be played");
    for (const auto& tool : liTools)
        if (tool) tool->Init(this);

    stepActions[StepType::Clean] = StepEntryFor(&BaseLvType1::CleanStep);
    stepActions[StepType::Spawn] = StepEntryFor(&BaseLvType1::SprayStep);
    stepActions[StepType::Throw] = StepEntryFor(&BaseLvType1::ThrowTrashStep);
    stepActions[StepType::Arrange] = StepEntryFor(&BaseLvType1::ArrangeStep);
    StartStep();
}

void BaseLvType1::OnUpdate() {
    // No game-state test on purpose: the step's action also runs while paused (tools and mask idle).
    if (!isFinish) _mainStep.Execute();
}

// A null tool is normal, since a step may have none. The slide starts at the tool's own object, so
// the tool leaves from wherever it is at that moment.
void BaseLvType1::SlideOut(BaseTool* tool) {
    if (!tool) return;
    if (!startPosTool) {
        TH_LOG_ERROR("BaseLvType1 ", sceneObject()->name(), ": startPosTool is not set; ", tool->sceneObject()->name(),
                     " stays where it is");
        return;
    }
    tool->Move(tool->sceneObject(), startPosTool.get(), kToolSpeed);
}

void BaseLvType1::StartStep() {
    // Read before curStepToolOb is replaced below; afterwards the outgoing tool could no longer be
    // found.
    BaseTool* previous = curStepToolOb.get();
    isFinishStep = false;
    isWinStep = false;
    percentStep = 0;
    SlideOut(previous);

    const StepEntry* step = CurrentStep();
    if (!step) {
        TH_LOG_ERROR("BaseLvType1 ", sceneObject()->name(), ": step ", curStepIndex, " is outside the ", steps.size(),
                     " steps; nothing starts");
        curStepToolOb.Reset();
        return;
    }
    // When two steps in a row share a tool, it slides out now and comes back in after
    // kToolEnterDelay.
    curStepToolOb = step->stepTool;
    // The tool is read when the delay is over, so a step that changed meanwhile brings its own tool.
    engine::Tween::DelayedCall(kToolEnterDelay, [this] {
        BaseTool* tool = curStepToolOb.get();
        if (!tool) return;
        if (!startPosTool || !defaultPosTool) {
            TH_LOG_ERROR("BaseLvType1 ", sceneObject()->name(),
                         ": startPosTool and defaultPosTool must be set for the step tool to enter");
            return;
        }
        tool->Move(startPosTool.get(), defaultPosTool.get(), kToolSpeed);
    }).SetTarget(engine::Ref<engine::Object>(this));
    if (vfxWin) vfxWin->SetActive(false);

    const auto entry = stepActions.find(step->stepType);
    if (entry == stepActions.end() || !entry->second) return;  // the previous step's actions stay
    // Reached only when the kind has an entry, so an unknown kind keeps the old records together
    // with the old actions. The reset must come before the entry runs, because ThrowTrashStep and
    // ArrangeStep store their new records while building; resetting later would drop those.
    throwState_.reset();
    arrangeState_.reset();
    entry->second();
}

void BaseLvType1::NextStepOrWin() {
    engine::log::Error("next step");
    // The cast to int comes before the subtraction, so an empty list compares with -1 and goes to
    // Win instead of wrapping around. With 3 steps, indexes 0 and 1 move on and index 2 wins.
    if (curStepIndex < static_cast<int>(steps.size()) - 1) {
        curStepIndex += 1;
        StartStep();
    } else {
        Win();
    }
}

void BaseLvType1::ChangeMaskOb() {
    // The index keeps growing past the end. With 2 stages, the first call shows stage 1, and the
    // second sets the index to 2 and returns with stage 1 still in view.
    curMaskIndex += 1;
    if (curMaskIndex >= static_cast<int>(maskObs.size())) return;  // the last stage stays in view
    if (curMaskOb) curMaskOb->SetActive(false);
    curMaskOb = maskObs[static_cast<size_t>(curMaskIndex)];
    if (!curMaskOb) {
        TH_LOG_ERROR("BaseLvType1 ", sceneObject()->name(), ": mask stage ", curMaskIndex, " is not set");
        return;
    }
    if (spriteMask) spriteMask->ResetSprite(StageSprite(curMaskOb.get()));
    curMaskOb->SetActive(true);
    ClearTileMap();
}

void BaseLvType1::SpawnTileMap(int index, Vec3 pos) {
    // An index outside 0 to 3 leaves map null too, so the range test has to come before the null
    // test; otherwise such an index would be logged as a missing tile map.
    engine::Tilemap* map = index == 0 ? tileMap.get() : (index >= 1 && index <= 3 ? tileMap1.get() : nullptr);
    if (index < 0 || index > 3) return;
    if (!map) {
        TH_LOG_ERROR("BaseLvType1 ", sceneObject()->name(), ": no tile map for foam tile ", index);
        return;
    }
    if (index >= static_cast<int>(tiles.size())) {
        TH_LOG_ERROR("BaseLvType1 ", sceneObject()->name(), ": foam tile ", index, " is outside the ", tiles.size(),
                     " tiles");
        return;
    }
    map->SetTile(map->WorldToCell(pos), tiles[static_cast<size_t>(index)].Shared());
}

void BaseLvType1::ClearTileMap() {
    if (tileMap) tileMap->ClearAllTiles();
    if (tileMap1) tileMap1->ClearAllTiles();
}

bool BaseLvType1::ShouldThrowTrash(float x, float y) {
    if (!posThrowMin || !posThrowMax) {
        TH_LOG_ERROR("BaseLvType1 ", sceneObject()->name(), ": posThrowMin and posThrowMax must be set; nothing is thrown");
        return false;
    }
    // posThrowMin must lie below and to the left of posThrowMax. With corners (-2, -3) and (2, 3),
    // a piece at x = 2 stays and one at x = 2.1 is thrown; with the corners swapped, every point
    // would count as outside.
    const Vec3 lo = posThrowMin->position(), hi = posThrowMax->position();
    return y < lo.y || y > hi.y || x < lo.x || x > hi.x;
}

int BaseLvType1::MaskGoal(const Step& step) {
    if (!step.isSetLargeMask || !spriteMask) return step.percentStepWin;
    const float scale = spriteMask->sceneObject()->localScale().x / 100.0f;
    // In double and as * 85 / 100, so a share of 50 gives exactly 42.5; nearbyint rounds halves to even.
    const double raw = static_cast<double>(spriteMask->CalPercentWinLargeMask(scale)) * 85.0 / 100.0;
    // A share of 50 ends as goal 42, while 70 gives 59.5 and ends as 60.
    const int goal = static_cast<int>(std::nearbyint(raw));
    engine::log::Info(engine::Str("RealPercentWinStep= ", goal));
    return goal;
}

// Guards delayed calls: they may come due after the level was destroyed, hidden or finished, or
// after the step they were armed for has changed.
bool BaseLvType1::IsPlayingStep(int index) const {
    return !IsDestroyed() && sceneObject()->activeInHierarchy() && outcome_ == Outcome::Playing && !isFinish &&
           curStepIndex == index;
}

void BaseLvType1::ScheduleAdvance(float seconds, bool stepEndFirst) { ArmAdvance(curStepIndex, seconds, stepEndFirst); }

// The step index is captured when the call is armed, so an advance armed for step 2 does nothing
// once step 3 plays. If a loss is revived before the delay is over, nothing is dropped and this
// same call still moves the level on.
void BaseLvType1::ArmAdvance(int index, float seconds, bool stepEndFirst) {
    engine::Tween::DelayedCall(
        seconds,
        [this, index, stepEndFirst] {
            if (outcome_ == Outcome::Lost && curStepIndex == index) {
                // Kept for a revive, which arms it again; a lost level does not move on.
                droppedAdvanceIndex_ = index;
                droppedAdvanceStepEnd_ = stepEndFirst;
                return;
            }
            if (!IsPlayingStep(index)) return;  // left, skipped, won, or the step already changed
            if (stepEndFirst) OnStepEnd();
            NextStepOrWin();
        },
        /*realTime=*/true)
        .SetTarget(engine::Ref<engine::Object>(this));
}

void BaseLvType1::CleanStep(MainStep::Action& onEnter, MainStep::Action& onExecute, MainStep::Action& onExit) {
    onEnter = [this] {
        isFinishStep = false;
        canCheckPercent = true;
        if (spriteMask) spriteMask->isUpdateTexture = true;
        if (const StepEntry* step = CurrentStep()) curPercentWinStep = MaskGoal(*step);
        if (curMaskOb)
            if (auto* look = curMaskOb->GetComponent<engine::SpriteRenderer>())
                look->maskInteraction = engine::MaskInteraction::VisibleInsideMask;
    };
    onExecute = [this] { UpdateCleanStep(); };
    // Win also runs this after the last step, so the mask stage advances for a final clean step
    // too.
    onExit = [this] {
        isFinishStep = false;
        if (spriteMask) spriteMask->RefillTextureMask();
        ClearTileMap();
        ChangeMaskOb();
    };
}

// Reaching the goal and leaving the step are separate: while the pointer is held, the goal calls
// OnStepEnd once and sets isWinStep, and the release then moves on. With a goal of 80 and 40
// erased, percentStep is 0.5. A goal of 0 avoids the division and is met on the first held frame.
void BaseLvType1::UpdateCleanStep() {
    if (isFinishStep) return;
    const engine::Input& input = engine::Input::Get();
    if (input.pointerUp() && isWinStep) {
        // Set before the call, because StartStep clears the flag again for the step being entered.
        isFinishStep = true;
        NextStepOrWin();
        return;
    }
    if (!input.pointerHeld() || isWinStep) return;
    const float erased = spriteMask ? spriteMask->percentDelete : 0.0f;
    const float goal = static_cast<float>(curPercentWinStep);
    percentStep = goal > 0 ? erased / goal : 1.0f;
    if (erased >= goal) {
        OnStepEnd();
        isWinStep = true;
    }
}

void BaseLvType1::SprayStep(MainStep::Action& onEnter, MainStep::Action& onExecute, MainStep::Action& onExit) {
    onEnter = [this] {
        isFinishStep = false;
        if (spriteMask) spriteMask->isUpdateTexture = false;  // counted, not shown
        if (const StepEntry* step = CurrentStep()) {
            curPercentWinStep = MaskGoal(*step);
            indexSpawnSprite = step->indexSpawnSprite;
        }
    };
    onExecute = [this] {
        if (isFinishStep) return;
        const engine::Input& input = engine::Input::Get();
        if (input.pointerUp() && isWinStep) {
            isFinishStep = true;
            NextStepOrWin();
            return;
        }
        if (!input.pointerHeld() || !isUsingCorrectTool) return;
        if (input.pointerDown()) timerSpawn = 0;  // the first stamp comes on the frame of the press
        if (!engine::Camera::Main()) return;
        // Skipped once the goal is met, so OnStepEnd runs once while foam keeps coming until the
        // release.
        if (!isWinStep) {
            const float erased = spriteMask ? spriteMask->percentDelete : 0.0f;
            const float goal = static_cast<float>(curPercentWinStep);
            percentStep = goal > 0 ? erased / goal : 1.0f;
            // The goal has to be exceeded here, whereas a clean step ends on reaching it.
            if (erased > goal) {
                OnStepEnd();
                isWinStep = true;
            }
        }
        auto* spray = dynamic_cast<SpawnObject*>(curStepToolOb.get());
        if (!spray) return;
        // Between stamps the mask must not erase, or progress would grow with the pointer's
        // movement instead of with the foam.
        canCheckPercent = false;
        if (spriteMask) spriteMask->drawing = false;
        timerSpawn -= engine::time::Delta();
        if (timerSpawn > 0) return;
        // One disc, with no stroke, is erased after this frame where the foam lands.
        canCheckPercent = true;
        const Vec3 at = spray->sceneObject()->position();
        SpawnTileMap(indexSpawnSprite, {at.xy() + spray->offsetSpawn, at.z});
        lastPosMouse = at.xy();
        // The timer is set anew, not added to, so overshoot is lost. With 0.15 s and frames of
        // 0.06 s it runs 0.09, 0.03, -0.03, and the next stamp comes on the third frame.
        timerSpawn = spray->timeSpawn;
    };
    onExit = [this] {
        isFinishStep = false;
        if (spriteMask) spriteMask->RefillTextureMask();  // the hidden erasing is undone; the foam stays
    };
}

void BaseLvType1::ThrowTrashStep(MainStep::Action& onEnter, MainStep::Action& onExecute, MainStep::Action& onExit) {
    // The actions share ownership of this record, so they can go on using it after StartStep
    // resets throwState_.
    auto state = std::make_shared<ThrowStepState>();
    throwState_ = state;
    onEnter = [this, state] {
        // Works on a copy, so removing thrown pieces leaves liTrashObs whole.
        state->trash = liTrashObs;
        for (const auto& trash : state->trash)
            if (trash) trash->Init(this);
        state->sumOfTrash = static_cast<float>(state->trash.size());
    };
    onExecute = [this, state] {
        // Trash the "Edge" border hid before a throw is gone all the same: it counts as thrown.
        const size_t before = state->trash.size();
        std::erase_if(state->trash, [](const engine::Ref<TrashOb>& t) { return t && t->leftByEdge; });
        const bool leftByEdge = state->trash.size() != before;
        if (leftByEdge && state->sumOfTrash > 0)
            percentStep = (state->sumOfTrash - static_cast<float>(state->trash.size())) / state->sumOfTrash;
        // Past this line either the border took a piece or a held piece was released. The first
        // case alone needs only the end test; a release also needs the position test, even if both
        // fall in the same frame.
        if (!leftByEdge && (!engine::Input::Get().pointerUp() || !curTrashOb)) return;
        if (!engine::Input::Get().pointerUp() || !curTrashOb) {
            if (state->trash.empty() && !state->advanceScheduled) {
                state->advanceScheduled = true;
                ScheduleAdvance(kAdvanceDelay, /*stepEndFirst=*/true);
            }
            return;
        }
        TrashOb* trash = curTrashOb.get();
        const Vec3 at = trash->sceneObject()->position();
        if (ShouldThrowTrash(at.x, at.y)) {
            trash->Throw();
            std::erase_if(state->trash, [trash](const engine::Ref<TrashOb>& t) { return t.get() == trash; });
            // Without this, the next release anywhere would judge the same piece again.
            curTrashOb.Reset();
            const float left = static_cast<float>(state->trash.size());
            engine::log::Info(engine::Str("111 ", state->sumOfTrash, " 222 ", left));
            // With 4 pieces at entry and 1 left, progress is (4 - 1) / 4 = 0.75.
            if (state->sumOfTrash > 0) percentStep = (state->sumOfTrash - left) / state->sumOfTrash;
        } else {
            curTrashOb.Reset();  // it stays where it was dropped
        }
        if (state->trash.empty() && !state->advanceScheduled) {
            state->advanceScheduled = true;
            ScheduleAdvance(kAdvanceDelay, /*stepEndFirst=*/true);
        }
    };
    onExit = [this] {
        if (spriteMask) spriteMask->RefillTextureMask();
    };
}

void BaseLvType1::ArrangeStep(MainStep::Action& onEnter, MainStep::Action& onExecute, MainStep::Action& onExit) {
    auto state = std::make_shared<ArrangeStepState>();
    arrangeState_ = state;
    onEnter = [this] {
        for (const auto& item : listItem)
            if (item) item->Init(this);
    };
    onExecute = [this, state] {
        if (!engine::Input::Get().pointerUp() || !curBaseOb) return;
        auto* item = dynamic_cast<ItemArrange*>(curBaseOb.get());
        if (!item) {
            curBaseOb.Reset();  // another kind of piece: not this step's business
            return;
        }
        if (item->IsCorrect()) {
            state->sumOfItem += 1;
            curBaseOb.Reset();
            if (!listItem.empty()) percentStep = state->sumOfItem / static_cast<float>(listItem.size());
            item->isCorrect = true;
        }
        // The end test reads the isCorrect flags, not sumOfItem, and skips empty list entries. It
        // must follow the assignment above, or the last item placed would not count until another
        // release.
        const bool allPlaced =
            std::none_of(listItem.begin(), listItem.end(), [](const engine::Ref<ItemArrange>& i) { return i && !i->isCorrect; });
        if (allPlaced && !state->advanceScheduled) {
            // The actions keep running during the delay, so this flag stops another release from
            // arming a second advance.
            state->advanceScheduled = true;
            // Called at once, so the advance is told not to call it again; a throw step leaves it
            // to the delayed advance instead.
            OnStepEnd();
            ScheduleAdvance(kAdvanceDelay, /*stepEndFirst=*/false);
        }
    };
    // Placed items need no undoing. A clean step's exit left in this slot would refill the mask
    // and change the stage again.
    onExit.Clear();
}

void BaseLvType1::Win() {
    if (outcome_ == Outcome::Won) {
        TH_LOG_WARNING("BaseLvType1 ", sceneObject()->name(), ": Win called again during the win show; ignored");
        return;
    }
    AudioManager::Instance()->PlaySFX(AudioClipId::Blink2, 1);
    if (spriteMask) spriteMask->RefillTextureMask();
    // No further step follows to trigger the exit, so Win runs it directly.
    if (!_mainStep.onExit.IsEmpty()) _mainStep.onExit();
    ClearTileMap();
    if (vfxWin) vfxWin->SetActive(true);
    SlideOut(curStepToolOb.get());
    // Also disarms a pending advance, because IsPlayingStep demands Outcome::Playing.
    outcome_ = Outcome::Won;
    winReported_ = false;
    Invoke("OnWin", kWinReportDelay);
    isFinish = true;
}

void BaseLvType1::OnWin() {
    // The report is due only for a win show still running in a level still in play.
    if (outcome_ != Outcome::Won || winReported_ || IsDestroyed() || !sceneObject()->activeInHierarchy()) return;
    // Set before the report, so an OnWin call made from within it stops at the test above.
    winReported_ = true;
    BaseCustomLv::Win();
    isFinish = true;
}

// Pending advances are not cancelled here; one that comes due while outcome_ is Lost records
// itself for Revive.
void BaseLvType1::Lose() {
    BaseCustomLv::Lose();
    isFinish = true;
    outcome_ = Outcome::Lost;
}

void BaseLvType1::Revive() {
    BaseCustomLv::Revive();
    if (outcome_ != Outcome::Lost) return;
    outcome_ = Outcome::Playing;
    // If step 2 is lost 0.2 s after its last piece, the advance due at 0.5 s is stored as index 2,
    // and a revive at 5 s arms it for another 0.5 s. Clearing the index below keeps a later revive
    // from arming it again.
    if (droppedAdvanceIndex_ >= 0 && droppedAdvanceIndex_ == curStepIndex)
        ArmAdvance(droppedAdvanceIndex_, kAdvanceDelay, droppedAdvanceStepEnd_);
    droppedAdvanceIndex_ = -1;
}

// Run-time members such as curStepIndex and curMaskOb are left out; Init sets them.
void BaseLvType1::Fields(engine::FieldVisitor& v) {
    BaseCustomLv::Fields(v);
    v.Field("steps", steps);
    v.Field("maskObs", maskObs);
    v.Field("liTrashObs", liTrashObs);
    v.Field("liTools", liTools);
    v.Field("listItem", listItem);
    v.Field("tileMap", tileMap);
    v.Field("tileMap1", tileMap1);
    v.Field("tiles", tiles);
    v.Field("counterText", counterText);
    v.Field("posThrowMin", posThrowMin);
    v.Field("posThrowMax", posThrowMax);
    v.Field("startPosTool", startPosTool);
    v.Field("defaultPosTool", defaultPosTool);
    v.Field("spriteMask", spriteMask);
    v.Field("vfxWin", vfxWin);
    v.Field("timeCountSpawn", timeCountSpawn);
}

// Collects every problem it finds instead of stopping at the first, and asks for markers, trash
// and items only when some step uses them.
void BaseLvType1::FieldProblems(std::vector<FieldProblem>& out) const {
    Require(out, "spriteMask", spriteMask);
    if (steps.empty()) out.push_back({"steps", "the level has no steps"});
    if (maskObs.empty()) out.push_back({"maskObs", "needs at least one mask stage"});
    for (size_t i = 0; i < maskObs.size(); ++i)
        if (!maskObs[i]) out.push_back({"maskObs", engine::Str("stage ", i, " is empty")});
    const auto uses = [this](StepType kind) {
        return std::any_of(steps.begin(), steps.end(), [kind](const StepEntry& s) { return s.stepType == kind; });
    };
    if (std::any_of(steps.begin(), steps.end(), [](const StepEntry& s) { return bool(s.stepTool); })) {
        Require(out, "startPosTool", startPosTool);
        Require(out, "defaultPosTool", defaultPosTool);
    }
    // A throw or arrange step without pieces never ends: its end test runs on the release of a piece.
    if (uses(StepType::Throw)) {
        Require(out, "posThrowMin", posThrowMin);
        Require(out, "posThrowMax", posThrowMax);
        if (liTrashObs.empty()) out.push_back({"liTrashObs", "a throw step needs at least one trash item"});
    }
    if (uses(StepType::Arrange) && listItem.empty())
        out.push_back({"listItem", "an arrange step needs at least one item"});
}
