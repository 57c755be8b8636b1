/*
 * Runs a choose-tool level on BaseLvType1, leaving the tool rules to ChooseToolRules and adding a
 * sliding tray, a bin and an assemble step. OnCreate blocks input and schedules SecondInit, which
 * lifts the block and starts the level again, so step 0 can be entered twice. StartStep places the
 * tray moves around the shared step start. The assemble step's actions share one state object,
 * which PartsToMove also reads, and they shorten liAssembleObs as pieces are placed.
 */
#include "levels/Lv22.h"

#include <algorithm>

#include "core/AudioManager.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/tween/Tween.h"
#include "levels/ChooseToolRules.h"

using engine::Vec3;

void Lv22::OnCreate() {
    engine::log::Info("check throw step 8989");
    // The hold lasts as long as the optional has a value: it is taken here, before the delay
    // begins, and dropped by the reset in SecondInit.
    inputHold_.emplace();
    engine::Tween::DelayedCall(kSecondInitDelay, [this] { SecondInit(); }).SetTarget(engine::Ref<engine::Object>(this));
}

void Lv22::SecondInit() {
    inputHold_.reset();
    // Nothing the player did is lost (no input was taken); a level over or a pause stays as it is.
    ChooseToolRules::InitAgain(*this);
}

// StartStep must come last: the step it starts may be of the Assemble kind, whose action is
// registered here, and it may use tools that need this level first.
void Lv22::Init() {
    BaseLvType1::Init();
    stepActions[StepType::Assemble] = [this] {
        _mainStep.ChangeStep([this](MainStep::Action& onEnter, MainStep::Action& onExecute, MainStep::Action& onExit) {
            AssembleStep(onEnter, onExecute, onExit);
        });
    };
    for (const auto& tool : liTools)
        if (tool) tool->Init(this, true);
    StartStep();
}

void Lv22::OnUpdate() { ChooseToolRules::Update(*this); }

// Slides the tools in liTools one by one; empty entries are skipped but still count towards the
// index that decides the direction. The way in does not activate anything, so it expects tools
// that are not hidden.
void Lv22::MoveTray(bool in) {
    const float levelY = sceneObject()->position().y;
    for (size_t i = 0; i < liTools.size(); ++i) {
        BaseTool* tool = liTools[i].get();
        if (!tool) continue;
        engine::SceneObject* object = tool->sceneObject();
        // With the level at y = 2, tools 0 to 2 go to 12 and the others to -8.
        if (!in) {
            // Vertically only: a tool still going back to its rest keeps that move's x.
            const float y = levelY + (static_cast<int>(i) < kTrayUpTools ? kTrayOutDistance : -kTrayOutDistance);
            // 10 units from the level's y leave part of a tool inside our taller view: it is hidden there.
            engine::Ref<engine::SceneObject> gone(object);
            engine::Tween::MoveY(object, y, kTraySeconds).SetEase(engine::Ease::InOutQuad).OnComplete([gone] {
                if (gone) gone->SetActive(false);
            });
            continue;
        }
        // A tool without a rest place is reported and passed over, and the rest of the tray still
        // comes in.
        if (!tool->defaultPosition) {
            TH_LOG_ERROR("Lv22: ", object->name(), " has no defaultPosition; it stays out of the tray");
            continue;
        }
        engine::Tween::Move(object, tool->defaultPosition->position(), kTraySeconds).SetEase(engine::Ease::InOutQuad);
    }
}

void Lv22::StartStep() {
    engine::log::Info("check throw step 8989");
    if (curStepIndex == kTrayInStep) {
        // The tray comes in; the tool of step 0 (none in the template) is not sent back.
        ChooseToolRules::StartStep(*this, /*sendPreviousBack=*/false);
        MoveTray(true);
        return;
    }
    if (curStepIndex == kTrayOutStep) {
        // The previous tool is read before the shared start, which may replace curStepToolOb, and
        // is sent back before the tray moves, so its vertical slide is the later of the two moves.
        // The shared start is then told not to send it back again.
        if (BaseTool* previous = curStepToolOb.get()) previous->MoveBack();
        MoveTray(false);
        ChooseToolRules::StartStep(*this, /*sendPreviousBack=*/false);
        return;
    }
    ChooseToolRules::StartStep(*this);
}

void Lv22::ThrowTrashStep(MainStep::Action& onEnter, MainStep::Action& onExecute, MainStep::Action& onExit) {
    BaseLvType1::ThrowTrashStep(onEnter, onExecute, onExit);
    // The bin's moves are appended, so the base's own throw actions run first. Without the two
    // objects the step still plays, but the bin does not slide.
    onEnter += [this] {
        if (!trashCan || !defaultTrashCan) {
            TH_LOG_ERROR("Lv22: trashCan and defaultTrashCan must be set for the bin to slide in");
            return;
        }
        // Replaces a drop still pending from the step's exit (the second start enters step 0 again).
        binMove_.Kill();
        // The bin sets off 0.5 s after entry and arrives at 0.8 s, when the sound plays.
        binMove_ = engine::Tween::Move(trashCan.get(), defaultTrashCan->position(), kBinSeconds)
                       .SetDelay(kBinDelay)
                       .OnComplete([] { AudioManager::Instance()->PlaySFX(AudioClipId::ThrowTrash, 1); });
    };
    onExit += [this] {
        if (!trashCan) return;
        // The goal is worked out at exit from where the bin is then: at y = -3 it drops to -8. The
        // drop waits 0.5 s, and a throw step entered meanwhile cancels it through binMove_.
        Vec3 to = trashCan->position();
        to.y -= kBinDrop;
        binMove_.Kill();
        binMove_ = engine::Tween::Move(trashCan.get(), to, kBinSeconds).SetDelay(kBinDelay);
    };
}

bool Lv22::ShouldThrowTrash(float x, float y) {
    if (!posThrowMin || !posThrowMax) {
        TH_LOG_ERROR("Lv22: posThrowMin and posThrowMax must be set; nothing is thrown");
        return false;
    }
    // The markers are the lower and upper corners, and a point on the edge does not count: between
    // x = 0 and x = 2, x = 1 passes and x = 2 does not. Corners swapped on either axis let no
    // point through.
    const Vec3 lo = posThrowMin->position(), hi = posThrowMax->position();
    return lo.x < x && x < hi.x && lo.y < y && y < hi.y;
}

void Lv22::AssembleStep(MainStep::Action& onEnter, MainStep::Action& onExecute, MainStep::Action& onExit) {
    // A new state is made each time the step is built. The actions keep it alive, and
    // assembleState_ lets PartsToMove see it.
    auto state = std::make_shared<AssembleStepState>();
    assembleState_ = state;
    onEnter = [this, state] {
        isFinishStep = false;
        // Placed pieces are erased from liAssembleObs, so the number at entry is kept here as the
        // base for progress.
        state->total = static_cast<float>(liAssembleObs.size());
        if (wrapFood1 && posWrapFood1)
            engine::Tween::Move(wrapFood1.get(), posWrapFood1->position(), kWrapSeconds).SetEase(engine::Ease::InOutQuad);
        // The second half is the one that matters: the pieces are initialised when it arrives, so
        // without it they never become ready. A missing first half is just not moved.
        if (!wrapFood2 || !posWrapFood2) {
            TH_LOG_ERROR("Lv22: wrapFood2 and posWrapFood2 must be set; the pieces wait for them");
            return;
        }
        // The slide may end after the level is gone, so the callback holds a reference and tests
        // it first.
        engine::Ref<Lv22> self(this);
        engine::Tween::Move(wrapFood2.get(), posWrapFood2->position(), kWrapSeconds)
            .SetEase(engine::Ease::InOutQuad)
            .OnComplete([self, state] {
                if (!self) return;
                for (const auto& piece : self->liAssembleObs)
                    if (piece) piece->Init(self.get());
                state->piecesReady = true;
            });
    };
    onExecute = [this, state] {
        if (isFinishStep || !engine::Input::Get().pointerUp() || !curBaseOb) return;
        auto* piece = dynamic_cast<AssembleOb*>(curBaseOb.get());
        if (!piece) {
            curBaseOb.Reset();  // another kind of piece: not this step's business
            return;
        }
        if (piece->CanAssemble(kAssembleDistance)) {
            // A slot with a renderer shows the placed piece itself, so the piece is hidden;
            // otherwise the piece moves into place and stays visible.
            auto* slotLook = piece->posCorrect ? piece->posCorrect->GetComponent<engine::SpriteRenderer>() : nullptr;
            if (!slotLook) {
                piece->MoveIn();
            } else {
                piece->sceneObject()->SetActive(false);
                slotLook->SetEnabled(true);  // the slot draws the placed look
            }
            // Removing the piece drives the progress: with 4 at entry and 3 left, percentStep is
            // (4 - 3) / 4 = 0.25.
            std::erase_if(liAssembleObs, [piece](const engine::Ref<AssembleOb>& p) { return p.get() == piece; });
            curBaseOb.Reset();
            AudioManager::Instance()->PlaySFX(AudioClipId::ArrangeItem, 1);
            if (state->total > 0) percentStep = (state->total - static_cast<float>(liAssembleObs.size())) / state->total;
        } else {
            piece->MoveBack(true);
            curBaseOb.Reset();
        }
        if (liAssembleObs.empty() && !state->advanceScheduled) {
            state->advanceScheduled = true;
            // The index is remembered so that the delayed call does nothing if the level has
            // finished or moved to another step during the 1 s wait. advanceScheduled keeps later
            // releases from scheduling it twice.
            const int index = curStepIndex;
            engine::Tween::DelayedCall(kAssembledDelay, [this, index] {
                if (isFinish || curStepIndex != index) return;
                isFinishStep = true;
                OnStepEnd();
                NextStepOrWin();
            }).SetTarget(engine::Ref<engine::Object>(this));
        }
    };
    onExit = [this] {
        isFinishStep = false;
        if (spriteMask) spriteMask->RefillTextureMask();
    };
}

std::vector<StepLevelView::PartGoal> Lv22::PartsToMove() const {
    std::vector<StepLevelView::PartGoal> out;
    const StepEntry* step = CurrentStep();
    // The state is not cleared when the step ends, so the kind of the current step decides whether
    // there is anything to report.
    if (!step || step->stepType != StepType::Assemble || !assembleState_) return out;
    for (const auto& piece : liAssembleObs) {
        if (!piece || !piece->posCorrect || !piece->sceneObject()->activeInHierarchy()) continue;
        // Pieces are listed with their goals even before they can be moved; the last value turns
        // true once the wrapper is in place and the piece accepts drag and touch.
        out.push_back({engine::Ref<engine::SceneObject>(piece->sceneObject()), piece->posCorrect->position().xy(),
                       assembleState_->piecesReady && piece->_canDrag && piece->_canTouch});
    }
    return out;
}

void Lv22::Fields(engine::FieldVisitor& v) {
    BaseLvType1::Fields(v);
    v.Field("trashCan", trashCan);
    v.Field("defaultTrashCan", defaultTrashCan);
    v.Field("wrapFood1", wrapFood1);
    v.Field("wrapFood2", wrapFood2);
    v.Field("posWrapFood1", posWrapFood1);
    v.Field("posWrapFood2", posWrapFood2);
    v.Field("liAssembleObs", liAssembleObs);
}

void Lv22::FieldProblems(std::vector<FieldProblem>& out) const {
    BaseLvType1::FieldProblems(out);
    if (maxNumOfFailTool <= 0) out.push_back({"maxNumOfFailTool", "a choose-tool level needs a positive wrong-pick limit"});
    if (!isChooseToolLv) out.push_back({"isChooseToolLv", "must be set: a wrong tool goes back when released"});
    // Index 10 must exist, so at least 11 steps are needed; a list of 10 ends at index 9 and is
    // reported.
    if (static_cast<int>(steps.size()) <= kTrayOutStep)
        out.push_back({"steps", engine::Str("the tray leaves at step ", kTrayOutStep, "; the list has ", steps.size())});
    // The wrapper and the pieces are required only when the list has an assemble step, and the bin
    // below only when it has a throw step. wrapFood1 is not required, as AssembleStep goes on
    // without it.
    const bool assembles = std::any_of(steps.begin(), steps.end(), [](const StepEntry& s) { return s.stepType == StepType::Assemble; });
    if (assembles) {
        Require(out, "wrapFood2", wrapFood2);
        Require(out, "posWrapFood2", posWrapFood2);
        if (liAssembleObs.empty()) out.push_back({"liAssembleObs", "an assemble step needs at least one piece"});
        for (const auto& piece : liAssembleObs)
            if (piece && !piece->posCorrect) out.push_back({"liAssembleObs", piece->sceneObject()->name() + " has no posCorrect"});
    }
    if (std::any_of(steps.begin(), steps.end(), [](const StepEntry& s) { return s.stepType == StepType::Throw; })) {
        Require(out, "trashCan", trashCan);
        Require(out, "defaultTrashCan", defaultTrashCan);
    }
}
