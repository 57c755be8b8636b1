/*
 * Plays the kitchen's steps by extending or replacing the base's step actions. The throw step adds
 * the bin's slides to the base actions, the wipe gets its own frame action, and the arrange step
 * is replaced as a whole. A finished wipe wins, moves on, or opens the blink pause, which moves
 * curStepIndex at once and calls StartStep later. The arrange step works from listItem, which
 * loses each item as it is placed, so its front is the next batch and an empty list ends the step.
 */
#include "levels/Lv2Kitchen.h"

#include <algorithm>

#include "core/AudioManager.h"
#include "core/GameRemoteConfigHandler.h"
#include "core/PopupAnimationUtility.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/tween/Tween.h"

Lv2Kitchen::Lv2Kitchen() {
    // The pause's delayed start: the pause is over once the next step starts.
    DefineInvokable("StartStep", [this] {
        // Cleared before StartStep because the wipe's last-step win and its plain advance both
        // require isInvoking to be false; left set, a wipe after the pause could do neither.
        isInvoking = false;
        StartStep();
    });
}

void Lv2Kitchen::SpawnTileMap(int index, engine::Vec3 pos) {
    const bool effect = GameRemoteConfigHandler::tool_effect;
    // Tile 0 goes to tileMap and tiles 1 to 3 to tileMap1; an index outside 0 to 3 places nothing.
    if (index == 0)
        PlaceTileWithScalingAndRotation(tileMap.get(), tiles, pos, 0, effect, effect, false);
    else if (index >= 1 && index <= 3)
        PlaceTileWithScalingAndRotation(tileMap1.get(), tiles, pos, index, effect, false, effect);
}

void Lv2Kitchen::ThrowTrashStep(MainStep::Action& onEnter, MainStep::Action& onExecute, MainStep::Action& onExit) {
    BaseLvType1::ThrowTrashStep(onEnter, onExecute, onExit);
    // Runs after the base's enter action, not instead of it. The slide and the sound share
    // kBinInDelay, so the sound comes as the bin starts to move. The target is a fixed point, so a
    // new entry also brings back a bin that sank at an earlier exit.
    onEnter += [this] {
        if (!trashCan || !defaultTrashCan) return;
        engine::Tween::Move(trashCan.get(), defaultTrashCan->position(), kBinSlideSeconds).SetDelay(kBinInDelay);
        engine::Tween::DelayedCall(kBinInDelay, [] { AudioManager::Instance()->PlaySFX(AudioClipId::ThrowTrash, 1); })
            .SetTarget(engine::Ref<engine::Object>(this));
    };
    onExit += [this] {
        if (!trashCan) return;
        // The end point is taken now, from where the bin stands when the step ends.
        engine::Tween::MoveY(trashCan.get(), trashCan->position().y - kBinDrop, kBinSlideSeconds).SetDelay(kBinOutDelay);
    };
}

void Lv2Kitchen::CleanStep(MainStep::Action& onEnter, MainStep::Action& onExecute, MainStep::Action& onExit) {
    BaseLvType1::CleanStep(onEnter, onExecute, onExit);
    // Reaching the goal and leaving the step are separate moments. OnStepEnd runs in the held
    // frame that reaches the goal, and the step is left on the release. isWinStep carries the
    // result from one to the other, and isFinishStep stops the frames after the release.
    onExecute = [this] {
        if (isFinishStep) return;
        const engine::Input& input = engine::Input::Get();
        if (input.pointerHeld() && !isWinStep) {
            const float erased = spriteMask ? spriteMask->percentDelete : 0.0f;
            const float goal = static_cast<float>(curPercentWinStep);
            // With a goal of 80, 20 erased gives 0.25. A goal of 0 counts as complete without a
            // division, so the first held frame reaches it.
            percentStep = goal > 0 ? erased / goal : 1.0f;
            if (erased < goal) return;
            OnStepEnd();
            isWinStep = true;
        }
        if (!input.pointerUp() || !isWinStep) return;
        isFinishStep = true;
        // The last step is tested first, so a stepCleanedBlink that names the last step wins at
        // once, without the pause.
        if (curStepIndex == static_cast<int>(steps.size()) - 1 && !isInvoking) {
            Win();
        } else if (curStepIndex == stepCleanedBlink) {
            StartBlinkPause();
        } else if (!isInvoking) {
            curStepIndex += 1;
            StartStep();
        }
    };
}

void Lv2Kitchen::StartBlinkPause() {
    isInvoking = true;
    AudioManager::Instance()->PlaySFX(AudioClipId::Blink1, 1);
    if (curMaskOb) curMaskOb->SetActive(false);
    ClearTileMap();
    if (vfxWin) vfxWin->SetActive(true);
    if (BaseTool* tool = curStepToolOb.get()) {
        if (startPosTool)
            tool->Move(tool->sceneObject(), startPosTool.get(), kToolSpeed);
        else
            TH_LOG_ERROR("Lv2Kitchen: startPosTool is not set; ", tool->sceneObject()->name(), " stays where it is");
    }
    // The index moves now and the start follows five seconds later: after the wipe of step 4 the
    // index is 5 at once, and the delayed StartStep builds step 5. CleanStep set isFinishStep
    // before calling this, which keeps the old frame action from acting on the new index.
    curStepIndex += 1;
    // The wipe's exit (refill, tiles cleared, next mask stage) runs when this start builds the next step.
    Invoke("StartStep", kBlinkPauseSeconds);
}

// Expects the item at scale 0, as ArrangeStep's enter leaves it: it slides unseen and grows on
// arrival. Without a place it simply keeps that scale.
void Lv2Kitchen::BringFood(ItemArrange* item, engine::SceneObject* place, float delay, bool growingDelay) {
    if (!item) return;
    if (!place) {
        TH_LOG_ERROR("Lv2Kitchen: a place in defaultPosItem is not set; ", item->sceneObject()->name(),
                     " stays hidden");
        return;
    }
    engine::SceneObject* food = item->sceneObject();
    engine::TweenHandle slide = engine::Tween::Move(food, place->position(), kFoodSlideSeconds);
    if (delay > 0) slide.SetDelay(delay);
    slide.OnComplete([this, food, growingDelay] {
        if (growingDelay) {
            // delayTime is read when the slide ends. On a first entry with two hints it has grown
            // from 0.15 to 0.45 by then, so three arriving items wait 0.45, 0.60 and 0.75 seconds.
            PopupAnimationUtility::AnimateScale(food, engine::Ease::OutBack, 0, 1, kFoodPopSeconds, delayTime);
            delayTime += kPopStep;
        } else {
            // No delay here, because BringNextBatch already staggered the slides by kPopStep.
            engine::Tween::Scale(food, 1.0f, kFoodPopSeconds).SetEase(engine::Ease::OutBack);
        }
    });
}

// Relies on the placed items having left listItem, so that its first entries are the ones not yet
// shown. With 5 items the first three take places 0 to 2; then left and n are 2, and the rest go
// to places 3 and 4. With nothing left the loop does not run.
void Lv2Kitchen::BringNextBatch() {
    const int left = static_cast<int>(listItem.size());
    const int n = std::min(left, itemsToShow);
    for (int i = 0; i < n; ++i) {
        // A short last batch has its own places behind the three of a full one.
        const size_t place = static_cast<size_t>(n < itemsToShow ? i + kBatchSize : i);
        engine::SceneObject* at = place < defaultPosItem.size() ? defaultPosItem[place].get() : nullptr;
        BringFood(listItem[static_cast<size_t>(i)].get(), at, kPopStep * static_cast<float>(i), false);
    }
}

void Lv2Kitchen::ArrangeStep(MainStep::Action& onEnter, MainStep::Action& onExecute, MainStep::Action& onExit) {
    // Shared by the enter and frame actions, which outlive this call. It is filled on entry
    // because listItem shrinks as food is placed.
    auto total = std::make_shared<int>(0);
    onEnter = [this, total] {
        *total = static_cast<int>(listItem.size());
        for (const auto& hint : listHintFood) {
            if (!hint) continue;
            hint->SetActive(true);
            // The pop-in and its sound must get the same delay, so delayTime grows only after both
            // are ordered.
            PopupAnimationUtility::AnimateScale(hint.get(), engine::Ease::OutBack, 0, 1, kPopSeconds, delayTime);
            engine::Tween::DelayedCall(delayTime, [] { AudioManager::Instance()->PlaySFX(AudioClipId::ClickTrash, 1); })
                .SetTarget(engine::Ref<engine::Object>(this));
            delayTime += kPopStep;
        }
        // Scale 0 hides the whole list, later batches included, until BringFood pops an item in.
        for (const auto& item : listItem) {
            if (!item) continue;
            item->Init(this);
            item->sceneObject()->SetLocalScale({0, 0, 0});
        }
        const int first = std::min(itemsToShow, static_cast<int>(listItem.size()));
        for (int i = 0; i < first; ++i) {
            engine::SceneObject* at =
                static_cast<size_t>(i) < defaultPosItem.size() ? defaultPosItem[static_cast<size_t>(i)].get() : nullptr;
            BringFood(listItem[static_cast<size_t>(i)].get(), at, 0, true);
        }
    };
    onExecute = [this, total] {
        if (!engine::Input::Get().pointerUp() || !curBaseOb) return;
        auto* item = dynamic_cast<ItemArrange*>(curBaseOb.get());
        if (!item) {
            curBaseOb.Reset();  // another kind of piece: not this step's business
            return;
        }
        if (!item->IsCorrect()) return;
        // The item leaves the list first, because the progress, the next batch and the end check
        // below all read listItem.
        std::erase_if(listItem, [item](const engine::Ref<ItemArrange>& i) { return i.get() == item; });
        curBaseOb.Reset();
        _cntFood += 1;
        item->isCorrect = true;
        // With 5 items at entry and 2 left, this is 3 / 5 = 0.6.
        if (*total > 0) percentStep = static_cast<float>(*total - static_cast<int>(listItem.size())) / static_cast<float>(*total);
        // A last batch of one or two does not reach this count; the empty list below ends the step
        // instead.
        if (_cntFood == kBatchSize) {
            BringNextBatch();
            _cntFood = 0;
        }
        if (!listItem.empty()) return;
        if (foodAnim) foodAnim->SetActive(true);
        if (foodParent) foodParent->SetActive(false);
        OnStepEnd();
        NextStepOrWin();
    };
    onExit.Clear();
}

// The two markers are opposite corners, with posThrowMin lower in both x and y; if they were
// swapped, no point could lie inside. With either one unset, every throw is refused.
bool Lv2Kitchen::ShouldThrowTrash(float x, float y) {
    if (!posThrowMin || !posThrowMax) {
        TH_LOG_ERROR("Lv2Kitchen: posThrowMin and posThrowMax must be set; nothing is thrown");
        return false;
    }
    const engine::Vec3 lo = posThrowMin->position(), hi = posThrowMax->position();
    return lo.x < x && x < hi.x && lo.y < y && y < hi.y;
}

void Lv2Kitchen::Fields(engine::FieldVisitor& v) {
    BaseLvType1::Fields(v);
    v.Field("stepCleanedBlink", stepCleanedBlink);
    v.Field("trashCan", trashCan);
    v.Field("defaultTrashCan", defaultTrashCan);
    v.Field("listHintFood", listHintFood);
    v.Field("defaultPosItem", defaultPosItem);
    v.Field("foodAnim", foodAnim);
    v.Field("foodParent", foodParent);
}

void Lv2Kitchen::FieldProblems(std::vector<FieldProblem>& out) const {
    BaseLvType1::FieldProblems(out);
    const bool arranges =
        std::any_of(steps.begin(), steps.end(), [](const StepEntry& s) { return s.stepType == StepType::Arrange; });
    // The range is tested before the index is used, so a number past the list is reported and not
    // read.
    if (stepCleanedBlink >= 0 && (stepCleanedBlink >= static_cast<int>(steps.size()) ||
                                  steps[static_cast<size_t>(stepCleanedBlink)].stepType != StepType::Clean))
        out.push_back({"stepCleanedBlink", engine::Str("step ", stepCleanedBlink, " is not a wipe of the step list")});
    if (!arranges) return;
    const size_t items = listItem.size();
    // An empty list matters most: the arrange step checks for its end only after an accepted item,
    // so with none it could not finish.
    if (items < static_cast<size_t>(kBatchSize))
        out.push_back({"listItem", engine::Str("the food comes in batches of ", kBatchSize, "; ", items, " items is too few")});
    // 6 items need 3 places. 7 items come as 3, 3 and 1, and the single one uses place 3, yet 5
    // places are asked for whatever the remainder is.
    const size_t places = items % kBatchSize == 0 ? kBatchSize : kBatchSize + 2;
    if (defaultPosItem.size() < places)
        out.push_back({"defaultPosItem", engine::Str(items, " items need ", places, " places, there are ",
                                                     defaultPosItem.size())});
    for (size_t i = 0; i < defaultPosItem.size(); ++i)
        if (!defaultPosItem[i]) out.push_back({"defaultPosItem", engine::Str("place ", i, " is empty")});
}
