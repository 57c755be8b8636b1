/*
 * The garden level adds a watering step kind to the base's table and adjusts the spray, wipe and
 * arrange steps at fixed indexes. Each step function fills enter, execute and exit actions that
 * run later and share state through captured pointers. Progress goes into percentStep, isWinStep
 * marks the goal as reached, and isFinishStep stops further input once the step is ending.
 * MaskIndexPerStep works out the mask stage of each step from the data alone, so FieldProblems can
 * check shapes without playing.
 */
#include "levels/Lv19Garden.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/tween/Tween.h"
#include "gameplay/SprayDog.h"

// The SprayWater entry must be in the table before StartStep runs.
void Lv19Garden::Init() {
    BaseLvType1::Init();
    stepActions[StepType::SprayWater] = [this] {
        _mainStep.ChangeStep([this](MainStep::Action& onEnter, MainStep::Action& onExecute, MainStep::Action& onExit) {
            SprayWaterStep(onEnter, onExecute, onExit);
        });
    };
    StartStep();  // step 0 again, now with the added kind in the table
    if (animWin) animWin->sceneObject()->SetActive(false);
}

// IsWinShowing is read before and after the base call, and the rest runs only if that call turned
// it on. A repeated Win therefore neither restarts the delay nor the animation.
void Lv19Garden::Win() {
    const bool showing = IsWinShowing();
    BaseLvType1::Win();
    if (showing || !IsWinShowing()) return;  // the base refused a second win show
    // Any pending OnWin is cancelled first, so that one report arrives after this level's own
    // delay, not two.
    CancelInvoke("OnWin");
    Invoke("OnWin", kWinReportDelay);
    if (animWin) {
        animWin->sceneObject()->SetActive(true);
        animWin->SetAnimation(0, "animation", true);
    }
}

void Lv19Garden::SprayStep(MainStep::Action& onEnter, MainStep::Action& onExecute, MainStep::Action& onExit) {
    BaseLvType1::SprayStep(onEnter, onExecute, onExit);
    // Added to the base's enter action. The shape depends on the mask stage and not on the step
    // index, so every spray step at that stage gets mask2.
    onEnter += [this] {
        if (curMaskIndex != kMask2Stage || !spriteMask) return;
        if (mask2)
            spriteMask->ResetSprite(mask2.Shared());
        else
            TH_LOG_ERROR("Lv19Garden: mask2 is not set; the spray keeps the shape of stage ", curMaskIndex);
    };
}

void Lv19Garden::CleanStep(MainStep::Action& onEnter, MainStep::Action& onExecute, MainStep::Action& onExit) {
    BaseLvType1::CleanStep(onEnter, onExecute, onExit);
    // Replaces the base's exit action. Starting step 0 again only clears the tiles and refills the
    // mask, without moving to another stage.
    onExit = [this] {
        ClearTileMap();
        // The exit runs with the index of the step being entered; 0 when step 0 is started again.
        if (curStepIndex != 0) {
            // Each wipe that is left moves on one mask stage, which is the count MaskIndexPerStep
            // repeats. It comes before ResetSprite because mask1 is meant to replace the new
            // stage's own shape.
            ChangeMaskOb();
            if (curStepIndex == kHolderStep) {
                for (const auto& collider : listCol)
                    if (collider) collider->SetEnabled(false);
                if (holder) holder->SetActive(false);
            } else if (curStepIndex == kMask1Step && spriteMask) {
                if (mask1)
                    spriteMask->ResetSprite(mask1.Shared());
                else
                    TH_LOG_ERROR("Lv19Garden: mask1 is not set; step ", kMask1Step, " keeps its stage's own shape");
            }
        }
        // Refilled last, after any change of stage or shape, so the refill applies to the mask the
        // next step uses.
        if (spriteMask) spriteMask->RefillTextureMask();
    };
}

// The working record is shared by the enter and execute actions and also kept in items_, so it can
// be reached from outside these lambdas.
void Lv19Garden::ArrangeStep(MainStep::Action& onEnter, MainStep::Action& onExecute, MainStep::Action& onExit) {
    BaseLvType1::ArrangeStep(onEnter, onExecute, onExit);  // its exit (nothing) stays
    auto state = std::make_shared<ItemsState>();
    items_ = state;
    auto slide = [](const engine::Ref<ItemArrange>& item, const engine::Ref<engine::SceneObject>& to) {
        if (item && to) engine::Tween::Move(item->sceneObject(), to->position(), kItemSlideSeconds);
    };
    onEnter = [this, state, slide] {
        const std::vector<engine::Ref<ItemArrange>>* set = nullptr;
        if (curStepIndex == kSecondArrangeStep) {
            set = &listItem2;
            // Both items are indexed directly, so a shorter list skips the slide but is still used
            // as the step's set.
            if (listItem2.size() >= 2) {
                slide(listItem2[0], defPosItem1);
                slide(listItem2[1], defPosItem2);
            }
        } else if (curStepIndex == kFirstArrangeStep) {
            set = &listItem;
            if (!listItem.empty()) slide(listItem[0], defaultPosTool);
        } else {
            TH_LOG_ERROR("Lv19Garden: an arrange step at ", curStepIndex, " has no items; it cannot end");
        }
        if (set) {
            for (const auto& item : *set)
                if (item) item->Init(this);
            // This is a copy, so erasing placed items leaves the level's own list as it was.
            state->left = *set;
        }
        state->total = static_cast<float>(state->left.size());
    };
    onExecute = [this, state] {
        if (isFinishStep || !engine::Input::Get().pointerUp() || !curBaseOb) return;
        auto* item = dynamic_cast<ItemArrange*>(curBaseOb.get());
        // A held object of another kind makes item null, which matches nothing, so it takes the
        // same way out as an item from another set.
        const auto held = std::find_if(state->left.begin(), state->left.end(),
                                       [item](const engine::Ref<ItemArrange>& i) { return item && i.get() == item; });
        // Only this step's items count: another set's item placed now would never be asked for again.
        if (held == state->left.end()) {
            curBaseOb.Reset();
            return;
        }
        // A misplaced item is not let go here: curBaseOb keeps it.
        if (!item->IsCorrect()) return;
        curBaseOb.Reset();
        item->isCorrect = true;
        item->sceneObject()->SetActive(false);
        state->left.erase(held);
        // With 4 items and 1 placed, progress is (4 - 3) / 4 = 0.25.
        if (state->total > 0) percentStep = (state->total - static_cast<float>(state->left.size())) / state->total;
        if (!state->left.empty()) return;
        // Blocks the execute action while the delayed advance is pending.
        isFinishStep = true;
        OnStepEnd();
        ScheduleAdvance(kItemsDoneDelay, /*stepEndFirst=*/false);
    };
}

// The collider is looked up when the actions are built and captured by value, so enter and exit
// switch the same one.
void Lv19Garden::SprayWaterStep(MainStep::Action& onEnter, MainStep::Action& onExecute, MainStep::Action& onExit) {
    engine::Ref<engine::Collider2D> area;
    if (textureSpray) area = textureSpray->GetComponent<engine::Collider2D>();
    auto spray = std::make_shared<engine::Ref<SprayDog>>();  // set when the step is entered
    onEnter = [this, area, spray] {
        isFinishStep = false;
        // Returning here leaves the spray unset, so the execute action measures nothing.
        if (!area) {
            TH_LOG_ERROR("Lv19Garden: textureSpray has no collider; the watering step cannot end");
            return;
        }
        area->SetEnabled(true);
        *spray = dynamic_cast<SprayDog*>(curStepToolOb.get());
    };
    onExecute = [this, spray] {
        if (isFinishStep) return;
        const engine::Input& input = engine::Input::Get();
        if (input.pointerHeld() && *spray) {
            const float seconds = (*spray)->timeSpentInArea;
            // Progress is the plain number of seconds, not a share of kWateringSeconds: 0.4
            // seconds in the area gives 0.4.
            percentStep = seconds;
            if (!isWinStep && seconds > kWateringSeconds) {
                isWinStep = true;
                OnStepEnd();
            }
        }
        // The goal is reached while the pointer is held, but the step moves on only when it is
        // released.
        if (input.pointerUp() && isWinStep) {
            isFinishStep = true;
            NextStepOrWin();
        }
    };
    onExit = [area] {
        if (area) area->SetEnabled(false);
    };
}

// The index rises on the step after a wipe, not on the wipe itself. For Clean, Spawn, Clean,
// Arrange the result is 0, 1, 1, 2. There is one entry per step, so it can be indexed like steps.
std::vector<int> Lv19Garden::MaskIndexPerStep() const {
    std::vector<int> out;
    int index = 0;
    for (size_t i = 0; i < steps.size(); ++i) {
        if (i > 0 && steps[i - 1].stepType == StepType::Clean) ++index;
        out.push_back(index);
    }
    return out;
}

// FieldProblems uses these strings as well, so the two must stay in step.
void Lv19Garden::Fields(engine::FieldVisitor& v) {
    BaseLvType1::Fields(v);
    v.Field("textureSpray", textureSpray);
    v.Field("listCol", listCol);
    v.Field("holder", holder);
    v.Field("mask1", mask1);
    v.Field("mask2", mask2);
    v.Field("listItem2", listItem2);
    v.Field("defPosItem1", defPosItem1);
    v.Field("defPosItem2", defPosItem2);
    v.Field("animWin", animWin);
}

void Lv19Garden::FieldProblems(std::vector<FieldProblem>& out) const {
    BaseLvType1::FieldProblems(out);
    // Indexes outside the list read as None, which lets the fixed-index checks below run on a
    // short level.
    auto kindAt = [this](int index) {
        return index >= 0 && index < static_cast<int>(steps.size()) ? steps[static_cast<size_t>(index)].stepType
                                                                      : StepType::None;
    };
    bool watering = false;
    const std::vector<int> maskIndex = MaskIndexPerStep();
    for (int i = 0; i < static_cast<int>(steps.size()); ++i) {
        const StepType kind = kindAt(i);
        if (kind == StepType::Arrange && i != kFirstArrangeStep && i != kSecondArrangeStep)
            out.push_back({"steps", engine::Str("step ", i, " arranges, but only steps 2 and 8 have items")});
        if (kind == StepType::Spawn && maskIndex[static_cast<size_t>(i)] == kMask2Stage && !mask2)
            out.push_back({"mask2", engine::Str("step ", i, " sprays the fourth stage and needs its shape")});
        // What follows in the loop concerns watering steps only.
        if (kind != StepType::SprayWater) continue;
        watering = true;
        // The enter action makes the same cast; with another tool it gets null and the watering
        // time is never read.
        if (!dynamic_cast<const SprayDog*>(steps[static_cast<size_t>(i)].stepTool.get()))
            out.push_back({"steps", engine::Str("step ", i, " waters the plant and needs a SprayDog as its tool")});
    }
    // mask1 is loaded only by the exit of a wipe that leads into this step, so it is not demanded
    // otherwise.
    if (kindAt(kMask1Step - 1) == StepType::Clean && kindAt(kMask1Step) != StepType::None && !mask1)
        out.push_back({"mask1", "step 4 follows a wipe and needs its shape"});
    if (kindAt(kSecondArrangeStep) == StepType::Arrange) {
        if (listItem2.size() < 2) out.push_back({"listItem2", "step 8 brings in its first two items and needs them"});
        Require(out, "defPosItem1", defPosItem1);
        Require(out, "defPosItem2", defPosItem2);
    }
    // A level without a watering step needs no textureSpray, so its checks are skipped.
    if (!watering) return;
    if (!textureSpray) {
        out.push_back({"textureSpray", "the watering step needs the plant's area"});
        // The checks below dereference textureSpray.
        return;
    }
    if (!textureSpray->CompareTag(HoldObject::kAreaTag))
        out.push_back({"textureSpray", "the watering area must be tagged AreaEffect for the spray to measure it"});
    if (!textureSpray->GetComponent<engine::Collider2D>())
        out.push_back({"textureSpray", "the watering area needs a collider, enabled when the watering step starts"});
}
