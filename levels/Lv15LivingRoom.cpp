/*
 * Runs a level in which the player picks a tool for each step: step starts and per-frame work go
 * to ChooseToolRules, with special handling here at steps 0, 5, 7, 8 and 9. Init registers the
 * cutting action and starts the first step; the step functions then fill enter, execute and exit
 * handlers. The cutting, trash and arrange steps count down what remains, and the step ends when
 * nothing is left. The trash and arrange steps keep that in a record shared by their handlers, and
 * the bag's slide checks on arrival that its record is still the current one.
 */
#include "levels/Lv15LivingRoom.h"

#include <algorithm>

#include "core/GameRemoteConfigHandler.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/tween/Tween.h"
#include "gameplay/ScissorsTool.h"
#include "levels/ChooseToolRules.h"

using engine::Vec3;

namespace {

// Compares by address, so only the very same item counts as listed.
bool Listed(const std::vector<engine::Ref<ItemArrange>>& items, const ItemArrange* item) {
    return std::any_of(items.begin(), items.end(), [item](const engine::Ref<ItemArrange>& i) { return i.get() == item; });
}

}  // namespace

// The loop tests i + 1 < size() because size() - 1 would wrap on an empty list. With four tools, 0
// to 2 are set up here and 3 waits for CleanStep at step 8.
void Lv15LivingRoom::Init() {
    BaseLvType1::Init();
    // Registered before StartStep below, so the action is in place before a step starts. Each run
    // goes through ChangeStep, which has CutFabricStep fill the handlers anew.
    stepActions[StepType::CutFabric] = [this] {
        _mainStep.ChangeStep([this](MainStep::Action& onEnter, MainStep::Action& onExecute, MainStep::Action& onExit) {
            CutFabricStep(onEnter, onExecute, onExit);
        });
    };
    // The last tool is the late wipe's: it comes in, and becomes usable, at that step.
    for (size_t i = 0; i + 1 < liTools.size(); ++i)
        if (liTools[i]) liTools[i]->Init(this, true);
    StartStep();
}

// Tools and slides are matched by index, and both sizes are tested because traySlides_ is empty
// until step 0 fills it.
void Lv15LivingRoom::OnUpdate() {
    // A tool picked up while it slides to the tray stays in the hand (the slide would pull it away).
    for (size_t i = 0; i < traySlides_.size() && i < liTools.size(); ++i)
        if (liTools[i] && liTools[i]->_isDragging) traySlides_[i].Kill();
    ChooseToolRules::Update(*this);
}

void Lv15LivingRoom::SlideToolsToRest() {
    // Running slides are killed first, since replacing their handles would leave nothing to stop
    // them by. There is one handle per tool, so index i means the same in both lists; the last
    // tool's handle, and that of a tool skipped below, stay blank.
    for (auto& slide : traySlides_) slide.Kill();
    traySlides_.assign(liTools.size(), engine::TweenHandle{});
    for (size_t i = 0; i + 1 < liTools.size(); ++i) {
        BaseTool* tool = liTools[i].get();
        if (!tool) continue;
        if (!tool->defaultPosition) {
            TH_LOG_ERROR("Lv15LivingRoom: ", tool->sceneObject()->name(), " has no defaultPosition; it stays out of the tray");
            continue;
        }
        traySlides_[i] = engine::Tween::Move(tool->sceneObject(), tool->defaultPosition->position(), kTraySeconds)
                             .SetEase(engine::Ease::InOutQuad);
    }
}

// Steps 0 and 9 pass false for sendPreviousBack: at step 0 the tools are only now sliding into the
// tray, and at step 9 the previous tool is moved to startPosTool here. The other steps use the
// default of ChooseToolRules::StartStep.
void Lv15LivingRoom::StartStep() {
    engine::log::Info("15StartStep");
    if (curStepIndex == 0) {
        SlideToolsToRest();
        ChooseToolRules::StartStep(*this, /*sendPreviousBack=*/false);
        return;
    }
    if (curStepIndex == kBagOutStep) {
        // The late tool leaves the screen instead of going back to a tray that rises away.
        if (BaseTool* previous = curStepToolOb.get()) {
            if (startPosTool)
                previous->Move(previous->sceneObject(), startPosTool.get(), kToolSpeed);
            else
                TH_LOG_ERROR("Lv15LivingRoom: startPosTool is not set; ", previous->sceneObject()->name(), " stays");
        }
        ChooseToolRules::StartStep(*this, /*sendPreviousBack=*/false);
        return;
    }
    ChooseToolRules::StartStep(*this);
}

// An index outside 0 to 3 places nothing.
void Lv15LivingRoom::SpawnTileMap(int index, Vec3 pos) {
    if (index == 0) {
        const bool effect = GameRemoteConfigHandler::tool_effect;
        PlaceTileWithScalingAndRotation(tileMap.get(), tiles, pos, 0, effect, effect, false);
    } else if (index >= 1 && index <= 3) {
        BaseLvType1::SpawnTileMap(index, pos);
    }
}

void Lv15LivingRoom::CutFabricStep(MainStep::Action& onEnter, MainStep::Action& onExecute, MainStep::Action& onExit) {
    const StepEntry* step = CurrentStep();
    // Set while the handlers are being built, so that onEnter finds this step's tool. Without a
    // step it is cleared, and no leftover tool gets its animator switched on.
    curStepToolOb = step ? step->stepTool : engine::Ref<BaseTool>();
    onEnter = [this] {
        if (spriteMask) spriteMask->isUpdateTexture = false;
        if (BaseTool* tool = curStepToolOb.get())
            if (auto* animator = tool->sceneObject()->GetComponent<engine::Animator>()) animator->SetEnabled(true);
        for (const auto& piece : listFabric) {
            if (!piece) continue;
            if (auto* box = piece->GetComponent<engine::BoxCollider2D>()) box->SetEnabled(true);
        }
        // Both are set again at each entry: fabricTotal_ then stays fixed as the divisor, while
        // sumOfActiveFabric is lowered from outside through SumOfActiveFabric().
        fabricTotal_ = static_cast<float>(listFabric.size());
        sumOfActiveFabric = static_cast<int>(listFabric.size());
    };
    // The end comes in two parts. The last cut, seen while the pointer is held, sets isWinStep and
    // calls OnStepEnd once; the release after it sets isFinishStep and moves on. The first test
    // keeps the advance from happening twice.
    onExecute = [this] {
        if (isFinishStep) return;
        const engine::Input& input = engine::Input::Get();
        if (input.pointerUp() && isWinStep) {
            isFinishStep = true;
            NextStepOrWin();
            return;
        }
        if (!input.pointerHeld() || isWinStep) return;
        // Clamped at 0 so that the share cannot pass 1. With 4 pieces and 3 left it is (4 - 3) / 4
        // = 0.25. An empty list counts as fully cut, which also avoids dividing by 0.
        const float left = static_cast<float>(std::max(sumOfActiveFabric, 0));
        percentStep = fabricTotal_ > 0 ? (fabricTotal_ - left) / fabricTotal_ : 1.0f;
        if (sumOfActiveFabric <= 0) {
            isWinStep = true;
            OnStepEnd();
        }
    };
    onExit = [this] { isWinStep = false; };
}

void Lv15LivingRoom::ThrowTrashStep(MainStep::Action& onEnter, MainStep::Action& onExecute, MainStep::Action& onExit) {
    auto state = std::make_shared<TrashStepState>();
    trashStep_ = state;
    onEnter = [this, state] {
        // A copy, so that pieces can be struck off without changing liTrashObs.
        state->trash = liTrashObs;
        for (const auto& trash : state->trash)
            if (trash) trash->Init(this);
    };
    onExecute = [this, state] {
        // Keeps the step from ending again during the delay before the advance.
        if (state->done) return;
        // Trash slid off the room by hand is gone all the same: it counts as thrown.
        const size_t before = state->trash.size();
        std::erase_if(state->trash, [](const engine::Ref<TrashOb>& t) { return !t || t->leftByEdge; });
        bool changed = state->trash.size() != before;
        if (engine::Input::Get().pointerUp() && curTrashOb) {
            TrashOb* trash = curTrashOb.get();
            const Vec3 at = trash->sceneObject()->position();
            // Looked up after the sweep above, so a piece already counted there, or one that is
            // not this step's, is neither thrown nor counted.
            const bool listed = std::any_of(state->trash.begin(), state->trash.end(),
                                            [trash](const engine::Ref<TrashOb>& t) { return t.get() == trash; });
            if (listed && ShouldThrowTrash(at.x, at.y)) {
                trash->Throw1();
                // Struck off as soon as it is thrown, without waiting for leftByEdge.
                std::erase_if(state->trash, [trash](const engine::Ref<TrashOb>& t) { return t.get() == trash; });
                changed = true;
            }
            curTrashOb.Reset();  // one let go inside the room stays where it was dropped
        }
        // Only a frame that removed something can end the step, and only when nothing is left.
        if (!changed || !state->trash.empty()) return;
        state->done = true;
        // Progress jumps straight to 1, as this step reports no share before its end. OnStepEnd is
        // called here, so the advance 0.7 s later is told not to run it first.
        percentStep = 1;
        OnStepEnd();
        ScheduleAdvance(kThrownDelay, /*stepEndFirst=*/false);
    };
    onExit = [this] {
        if (spriteMask) spriteMask->RefillTextureMask();
    };
}

void Lv15LivingRoom::CleanStep(MainStep::Action& onEnter, MainStep::Action& onExecute, MainStep::Action& onExit) {
    // The base handlers are kept, and the ones below are added to its enter and exit.
    BaseLvType1::CleanStep(onEnter, onExecute, onExit);
    onEnter += [this] {
        isWinStep = false;
        engine::log::Info(engine::Str("999 ", curStepIndex));
        if (curStepIndex != kLateCleanStep || liTools.empty()) return;
        // The tool that Init and SlideToolsToRest both left out.
        BaseTool* late = liTools.back().get();
        if (!late) return;
        if (startPosTool && defaultPosTool)
            late->Move(startPosTool.get(), defaultPosTool.get(), kToolSpeed);  // usable when it arrives
        else
            TH_LOG_ERROR("Lv15LivingRoom: startPosTool and defaultPosTool must be set for the late tool to come in");
        // Reached even when an anchor is missing, so the late tool is set up wherever it stands.
        late->Init(this);
        engine::log::Info(engine::Str("iswinstep22", isWinStep ? "True" : "False"));
    };
    onExit += [this] {
        // The exit runs with the index of the step being entered, so 9 here means that step 8 is
        // ending.
        if (curStepIndex != kBagOutStep) return;
        if (layerBag) layerBag->SetActive(false);
        // The last entry of liTools2 stays put. The target is relative to where each part stands:
        // one at y 2 goes to y 12 in 1.5 s.
        for (size_t i = 0; i + 1 < liTools2.size(); ++i) {
            engine::SceneObject* part = liTools2[i].get();
            if (!part) continue;
            engine::Tween::MoveY(part, part->position().y + kTrayUp, kTrayUpSeconds).SetEase(engine::Ease::InOutQuad);
        }
    };
}

void Lv15LivingRoom::ArrangeStep(MainStep::Action& onEnter, MainStep::Action& onExecute, MainStep::Action& onExit) {
    // The base enter handler is kept and added to, whereas execute and exit are replaced below.
    BaseLvType1::ArrangeStep(onEnter, onExecute, onExit);
    auto state = std::make_shared<ItemStepState>();
    // Replacing the record at each entry is what lets BagLeft tell that its slide belongs to an
    // earlier one.
    itemStep_ = state;
    onEnter += [this, state] {
        const int index = curStepIndex;
        if (index == kBagOutStep) {
            // ready is not set in this branch, as the bag leaves by itself and is not dragged.
            state->items = listItem1;
            if (curMaskOb) curMaskOb->SetActive(false);
            ItemArrange* bag = listItem1.empty() ? nullptr : listItem1[0].get();
            if (bag && startPosTool) {
                // The level may be gone when the slide ends, so the callback goes through a Ref
                // and tests it. The record and index let BagLeft check that the step is still the
                // same.
                engine::Ref<Lv15LivingRoom> self(this);
                engine::Tween::Move(bag->sceneObject(), startPosTool->position(), kItemSlideSeconds).OnComplete([self, state, index] {
                    if (self) self->BagLeft(state, index);
                });
            } else {
                TH_LOG_ERROR("Lv15LivingRoom: the bag (listItem1[0]) and startPosTool must be set for the bag to leave");
            }
        } else if (index == kBagStep) {
            // If the bag also carries a BaseTool, that component is destroyed before the bag is
            // set up as an item, so it does not act as both.
            if (!listItem1.empty() && listItem1[0])
                if (auto* tool = listItem1[0]->sceneObject()->GetComponent<BaseTool>()) engine::SceneObject::Destroy(tool);
            state->items = listItem1;
            for (const auto& item : state->items) {
                if (!item) continue;
                item->SetEnabled(true);  // the bag's (and any other kept off until now)
                item->Init(this);
            }
            state->ready = true;
        } else if (index == kClothesStep) {
            state->items = listItem;
            // Hides tools 0 to 2. With the minimum of four, the late tool at index 3 is left alone
            // for step 8.
            for (int i = 0; i < kHiddenTools && i < static_cast<int>(liTools.size()); ++i)
                if (liTools[static_cast<size_t>(i)]) liTools[static_cast<size_t>(i)]->sceneObject()->SetActive(false);
            const engine::Ref<engine::SceneObject> places[] = {defaultPos1, defaultPos2, defaultPos3};
            for (size_t i = 0; i < 3 && i < listItem.size(); ++i) {
                if (!listItem[i] || !places[i]) continue;
                engine::Tween::Move(listItem[i]->sceneObject(), places[i]->position(), kItemSlideSeconds);
            }
            // Waits the same 0.3 s as the slides, so the items become ready on arrival. The shared
            // pointer keeps the record valid even if the step has moved on.
            engine::Tween::DelayedCall(kItemSlideSeconds, [state] { state->ready = true; })
                .SetTarget(engine::Ref<engine::Object>(this));
        } else {
            // An arrange step at any other index works on listItem without a slide, so it is ready
            // at once.
            state->items = listItem;
            state->ready = true;
        }
        // Taken after the branches have chosen the items; it stays fixed as the divisor while the
        // list shrinks.
        state->total = static_cast<float>(state->items.size());
    };
    onExecute = [this, state] {
        if (state->done || isFinishStep || !engine::Input::Get().pointerUp() || !curBaseOb) return;
        auto* item = dynamic_cast<ItemArrange*>(curBaseOb.get());
        // Only the step's own items count; anything else dropped is not this step's business.
        if (!item || !Listed(state->items, item)) {
            curBaseOb.Reset();
            return;
        }
        if (!item->IsCorrect()) return;  // it stays where it was let go
        curBaseOb.Reset();
        // This flag outlives the step: steps 7 and 9 both work on listItem1, and BagLeft uses it
        // to strike off what step 7 placed. PartsToMove skips flagged items too.
        item->isCorrect = true;
        std::erase_if(state->items, [item](const engine::Ref<ItemArrange>& i) { return i.get() == item; });
        // With three items, placing the first gives (3 - 2) / 3, about 0.33.
        if (state->total > 0) percentStep = (state->total - static_cast<float>(state->items.size())) / state->total;
        if (curStepIndex == kClothesStep) item->sceneObject()->SetActive(false);  // into the bag
        if (state->items.empty()) EndItemStep(state);
    };
    onExit = [this] { engine::log::Info(engine::Str("888 ", curStepIndex)); };
}

void Lv15LivingRoom::BagLeft(const std::shared_ptr<ItemStepState>& state, int index) {
    // Runs when a 0.3 s slide ends, so it checks that level, record and step are still those it
    // started with. A late call would otherwise end or shorten another step.
    if (IsDestroyed() || state != itemStep_ || curStepIndex != index || state->done) return;
    // The bag comes first because the list was copied from listItem1.
    if (!state->items.empty()) state->items.erase(state->items.begin());
    // What step 7 put in place is done: the step ends once the bag is out, not never.
    std::erase_if(state->items, [](const engine::Ref<ItemArrange>& i) { return !i || i->isCorrect; });
    // With a bag and two items placed at step 7, the bag is struck off first and the others by
    // their flag, giving (3 - 0) / 3 = 1, and the step ends. An item not yet placed keeps the step
    // open for onExecute.
    if (state->total > 0) percentStep = (state->total - static_cast<float>(state->items.size())) / state->total;
    if (state->items.empty()) EndItemStep(state);
}

void Lv15LivingRoom::EndItemStep(const std::shared_ptr<ItemStepState>& state) {
    // Both flags go up first: onExecute tests them, so a drop during the 0.6 s before the advance
    // cannot end the step again.
    state->done = true;
    isFinishStep = true;
    percentStep = 1;
    if (curStepIndex == kClothesStep) {
        if (curMaskOb)
            if (auto* look = curMaskOb->GetComponent<engine::SpriteRenderer>()) look->SetSprite(bagMask.Shared());
        for (const auto& item : listItem)
            if (item) item->HandleSpriteItem(false);
    }
    OnStepEnd();
    ScheduleAdvance(kArrangedDelay, /*stepEndFirst=*/false);
}

std::vector<StepLevelView::PartGoal> Lv15LivingRoom::PartsToMove() const {
    std::vector<StepLevelView::PartGoal> out;
    const StepEntry* step = CurrentStep();
    // itemStep_ is still held after its step has ended, so the step kind and the done flag are
    // tested too.
    if (!step || step->stepType != StepType::Arrange || !itemStep_ || itemStep_->done) return out;
    for (const auto& item : itemStep_->items) {
        // An item without a slot has no goal to report, and a hidden one is not on screen to be
        // moved.
        if (!item || item->isCorrect || !item->correctPos || !item->sceneObject()->activeInHierarchy()) continue;
        // The last value is true only when the record is ready and the item enabled, so it is
        // false during the 0.3 s slide of step 5 and throughout step 9.
        out.push_back({engine::Ref<engine::SceneObject>(item->sceneObject()), item->correctPos->position().xy(),
                       itemStep_->ready && item->enabled()});
    }
    return out;
}

// The run-time counters, records and slides are not visited, as they are set when their step
// starts.
void Lv15LivingRoom::Fields(engine::FieldVisitor& v) {
    BaseLvType1::Fields(v);
    v.Field("listFabric", listFabric);
    v.Field("defaultPos1", defaultPos1);
    v.Field("defaultPos2", defaultPos2);
    v.Field("defaultPos3", defaultPos3);
    v.Field("listItem1", listItem1);
    v.Field("bagMask", bagMask);
    v.Field("layerBag", layerBag);
    v.Field("liTools2", liTools2);
}

void Lv15LivingRoom::FieldProblems(std::vector<FieldProblem>& out) const {
    BaseLvType1::FieldProblems(out);
    if (maxNumOfFailTool <= 0) out.push_back({"maxNumOfFailTool", "a choose-tool level needs a positive wrong-pick limit"});
    if (!isChooseToolLv) out.push_back({"isChooseToolLv", "must be set: a wrong tool goes back when released"});
    // Index 9 has to exist, so ten steps are the least.
    if (static_cast<int>(steps.size()) <= kBagOutStep)
        out.push_back({"steps", engine::Str("the bag leaves at step ", kBagOutStep, "; the list has ", steps.size())});
    // Does not check its index, so callers compare it with steps.size() first. A short list is
    // thus reported above and not read past its end.
    const auto kindAt = [this](int index) { return steps[static_cast<size_t>(index)].stepType; };
    for (int index : {kClothesStep, kBagStep, kBagOutStep})
        if (index < static_cast<int>(steps.size()) && kindAt(index) != StepType::Arrange)
            out.push_back({"steps", engine::Str("step ", index, " must be an arrange step")});
    if (kLateCleanStep < static_cast<int>(steps.size()) && kindAt(kLateCleanStep) != StepType::Clean)
        out.push_back({"steps", engine::Str("step ", kLateCleanStep, " must be a clean step")});
    if (listItem.size() < 3) out.push_back({"listItem", "step 5 slides three items to defaultPos1..3"});
    // Three tools hidden at step 5 plus the late one make four.
    if (liTools.size() < kHiddenTools + 1) out.push_back({"liTools", "needs at least four tools (the last is the late wipe's)"});
    if (listItem1.empty() || !listItem1[0]) out.push_back({"listItem1", "needs the bag as its first item"});
    Require(out, "defaultPos1", defaultPos1);
    Require(out, "defaultPos2", defaultPos2);
    Require(out, "defaultPos3", defaultPos3);
    Require(out, "startPosTool", startPosTool);
    Require(out, "layerBag", layerBag);
    if (bagMask.empty()) out.push_back({"bagMask", "the packed look of the stage is shown after step 5"});
    // Fabric is required only when some step cuts; otherwise the list may be empty.
    const bool cuts = std::any_of(steps.begin(), steps.end(), [](const StepEntry& s) { return s.stepType == StepType::CutFabric; });
    if (cuts && listFabric.empty()) out.push_back({"listFabric", "a cutting step needs at least one fabric piece"});
    // Each piece is checked on its own and can give two problems. The cutting step only switches
    // an existing collider on and adds none.
    for (const auto& piece : listFabric) {
        if (!piece) continue;
        if (!piece->GetComponent<engine::BoxCollider2D>())
            out.push_back({"listFabric", piece->name() + " needs a box collider: the scissors cut by touch"});
        if (!piece->CompareTag(ScissorsTool::kFabricTag))
            out.push_back({"listFabric", piece->name() + " must be tagged " + ScissorsTool::kFabricTag});
    }
}
