/*
 * Each step kind has a function that fills three actions, enter, execute and exit, and the lambdas
 * in them branch on curStepIndex when they run, not when they are built. An exit action already
 * sees the index of the step being entered, so leaving step 0 is recognised by index 1. Data that
 * lasts for one step sits in a shared_ptr captured by that step's lambdas, while the chairs' side,
 * their first places and the vacuum counter live in the level. Steps end on a pointer release or,
 * for chairs and car pieces, through ScheduleAdvance. FieldProblems checks the level's data
 * against the fixed indexes these functions rely on.
 */
#include "levels/Lv16Yard.h"

#include <algorithm>

#include "core/AudioManager.h"
#include "core/GameRemoteConfigHandler.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/tween/Tween.h"

namespace {

// A null pointer reads as not shown, so an empty entry cannot hold a step open.
bool Shown(const engine::SceneObject* object) { return object && object->activeInHierarchy(); }

}  // namespace

// The MoveChair entry has to be in the table before StartStep runs. Because this starts step 0 a
// second time, that step's enter action must give the same result when it is run twice.
void Lv16Yard::Init() {
    BaseLvType1::Init();
    stepActions[StepType::MoveChair] = [this] {
        _mainStep.ChangeStep([this](MainStep::Action& onEnter, MainStep::Action& onExecute, MainStep::Action& onExit) {
            MoveChairStep(onEnter, onExecute, onExit);
        });
    };
    StartStep();  // step 0 again, now with the added kind in the table
}

// Any index outside 0 to 3 spawns nothing.
void Lv16Yard::SpawnTileMap(int index, engine::Vec3 pos) {
    if (index == 0) {
        const bool effect = GameRemoteConfigHandler::tool_effect;
        PlaceTileWithScalingAndRotation(tileMap.get(), tiles, pos, 0, effect, effect, false);
    } else if (index >= 1 && index <= 3 && tileMap1) {
        BaseLvType1::SpawnTileMap(index, pos);
    }
}

// The target is the marker's own position, not an offset, so the bin arrives at the same place
// wherever the last drop left it. If either object is missing, nothing changes.
void Lv16Yard::MoveBin(float delay) {
    if (!trashCan || !defPosTrashCan) return;
    _binDrop.Kill();  // a drop still under way must not hide the bin once it is back
    trashCan->SetActive(true);
    engine::TweenHandle slide = engine::Tween::Move(trashCan.get(), defPosTrashCan->position(), kBinSlideSeconds);
    if (delay > 0) slide.SetDelay(delay);
}

// The drop alone leaves the rim in view at the foot of a tall screen, so the bin is hidden at its end.
void Lv16Yard::DropBin() {
    if (!trashCan) return;
    // The drop is measured from where the bin is now: from y = 1 it ends at 1 - 3 = -2. The handle
    // is kept so that MoveBin can stop this tween, and the callback tests trashCan again because
    // it runs later.
    _binDrop = engine::Tween::MoveY(trashCan.get(), trashCan->position().y - kBinDrop, kBinSlideSeconds).OnComplete([this] {
        if (trashCan) trashCan->SetActive(false);
    });
}

void Lv16Yard::ThrowTrashStep(MainStep::Action& onEnter, MainStep::Action& onExecute, MainStep::Action& onExit) {
    BaseLvType1::ThrowTrashStep(onEnter, onExecute, onExit);
    // The base's record holds this step's working list, so the probes see what is left to throw.
    const std::shared_ptr<ThrowStepState> state = ThrowStateInPlay();
    // Plain assignment replaces the base's enter action; CleanStep uses += where it wants to keep
    // it.
    onEnter = [this, state] {
        engine::log::Info(engine::Str("check step 777 ", curStepIndex));
        // Clearing first leaves an empty list, not stale pieces, when the index has no set.
        state->trash.clear();
        if (curStepIndex == kFirstThrowStep) {
            MoveBin(kBinFirstDelay);
            engine::Tween::DelayedCall(kBinFirstDelay, [] { AudioManager::Instance()->PlaySFX(AudioClipId::ThrowTrash, 1); })
                .SetTarget(engine::Ref<engine::Object>(this));
            // This is a copy: throws take pieces out of the working list, while liTrashObs stays
            // whole.
            state->trash = liTrashObs;
            for (const auto& trash : state->trash) {
                if (!trash) continue;
                trash->sceneObject()->SetActive(true);
                trash->Init(this);
            }
        } else if (curStepIndex == kSecondThrowStep) {
            MoveBin(0);
            engine::Tween::DelayedCall(kSecondSoundDelay, [] { AudioManager::Instance()->PlaySFX(AudioClipId::ThrowTrash, 1); })
                .SetTarget(engine::Ref<engine::Object>(this));
            state->trash = liTrashObs2;
            for (const auto& trash : state->trash) {
                if (!trash) continue;
                // This undoes the exit action below, which shows the second set early with its
                // colliders switched off.
                if (auto* collider = trash->sceneObject()->GetComponent<engine::Collider2D>()) collider->SetEnabled(true);
                if (auto* look = trash->sceneObject()->GetComponent<engine::SpriteRenderer>())
                    look->sortingOrder = kSecondSetOrder;
                trash->Init(this);
            }
        } else {
            TH_LOG_ERROR("Lv16Yard: a throw step at ", curStepIndex, " has no trash set; only steps ", kFirstThrowStep,
                         " and ", kSecondThrowStep, " have one");
        }
        // Empty entries go before the count is taken. With 3 pieces and 1 empty entry, a count of
        // 4 would leave progress at 3/4 after the last throw.
        std::erase_if(state->trash, [](const engine::Ref<TrashOb>& t) { return !t; });
        state->sumOfTrash = static_cast<float>(state->trash.size());
    };
    onExecute = [this, state] {
        // Everything below happens on the frame the pointer is released, and only if a piece was
        // being held.
        if (!engine::Input::Get().pointerUp()) return;
        engine::log::Info(engine::Str("2222 ", state->trash.size()));
        if (!curTrashOb) return;
        TrashOb* trash = curTrashOb.get();
        const engine::Vec3 at = trash->sceneObject()->position();
        if (ShouldThrowTrash(at.x, at.y)) {
            trash->Throw();
            std::erase_if(state->trash, [trash](const engine::Ref<TrashOb>& t) { return t.get() == trash; });
            // With 5 pieces at the start and 3 left, progress is (5 - 3) / 5 = 0.4. The test keeps
            // an empty set from dividing by zero.
            if (state->sumOfTrash > 0)
                percentStep = (state->sumOfTrash - static_cast<float>(state->trash.size())) / state->sumOfTrash;
        }
        // The piece is let go whether or not it was thrown, so a miss has to be picked up again.
        curTrashOb.Reset();
        // Trash gone some other way (an "Edge" border) counts as done too.
        const bool anyShown = std::any_of(state->trash.begin(), state->trash.end(),
                                          [](const engine::Ref<TrashOb>& t) { return t && Shown(t->sceneObject()); });
        if (anyShown || state->advanceScheduled) return;
        // Set before the advance, so that a later release in this step cannot advance a second
        // time.
        state->advanceScheduled = true;
        OnStepEnd();
        NextStepOrWin();
    };
    // curStepIndex is the step being entered here. When step 0 is started over the index is 0,
    // neither test matches, and the bin and the second set are left alone.
    onExit = [this] {
        if (curStepIndex == kFirstVacuumStep) {
            // The second set shows where it lies but cannot be picked up before its own step.
            for (const auto& trash : liTrashObs2) {
                if (!trash) continue;
                // The collider goes off before the piece is shown, so it is not active and
                // pickable in between.
                if (auto* collider = trash->sceneObject()->GetComponent<engine::Collider2D>()) collider->SetEnabled(false);
                trash->sceneObject()->SetActive(true);
            }
        }
        if (curStepIndex == kFirstVacuumStep || curStepIndex == kSecondVacuumStep) DropBin();
    };
}

// The base's enter and exit actions stay and are added to; its execute action is replaced, because
// the vacuum steps measure progress differently.
void Lv16Yard::CleanStep(MainStep::Action& onEnter, MainStep::Action& onExecute, MainStep::Action& onExit) {
    BaseLvType1::CleanStep(onEnter, onExecute, onExit);
    // Shared between enter and execute, which run after this function has returned. The total is a
    // float so that the progress division keeps its fraction.
    struct VacuumState {
        std::vector<engine::Ref<engine::SceneObject>> pieces;
        float total = 0;
    };
    auto state = std::make_shared<VacuumState>();
    onEnter += [this, state] {
        engine::log::Info(engine::Str("111 check ", curStepIndex));
        const std::vector<engine::Ref<engine::SceneObject>>* set = nullptr;
        if (curStepIndex == kFirstVacuumStep) set = &listTrashVacuum1;
        if (curStepIndex == kSecondVacuumStep) set = &listTrashVacuum2;
        // Plain wipes have no vacuum set and keep a total of 0.
        if (!set) return;
        state->pieces = *set;
        state->total = static_cast<float>(set->size());
        // The level sets this counter here and afterwards only reads it. NumOfActiveVacuum hands
        // out a reference through which it is lowered as pieces go.
        numOfActiveVacuum = static_cast<int>(set->size());
    };
    onExecute = [this, state] {
        if (isFinishStep) return;
        const engine::Input& input = engine::Input::Get();
        const float total = state->total;
        // An empty set counts as vacuumed.
        const float vacuumed = total > 0 ? (total - static_cast<float>(numOfActiveVacuum)) / total : 1.0f;
        const float erased = spriteMask ? spriteMask->percentDelete : 0.0f;
        const float goal = static_cast<float>(curPercentWinStep);
        // The step is won while the pointer is held, as soon as the counter reaches 0, but moves
        // on only at the next release.
        if (curStepIndex == kFirstVacuumStep) {
            if (input.pointerUp() && isWinStep) {
                // Set before the advance, because NextStepOrWin changes the step and a flag set
                // afterwards would land on the new one.
                isFinishStep = true;
                NextStepOrWin();
            } else if (input.pointerHeld() && !isWinStep) {
                percentStep = vacuumed;
                if (numOfActiveVacuum <= 0) {
                    isWinStep = true;
                    OnStepEnd();
                }
            }
        } else if (curStepIndex == kSecondVacuumStep) {
            if (input.pointerUp()) {
                // A release looks at the pieces themselves, while the held branch below trusts the
                // counter. Either can win the step, and both also need the wipe to be above its
                // goal, not just equal to it.
                const bool allGone = std::none_of(state->pieces.begin(), state->pieces.end(),
                                                  [](const engine::Ref<engine::SceneObject>& p) { return Shown(p.get()); });
                if (allGone && erased > goal) {
                    isWinStep = true;
                    OnStepEnd();
                }
                // Tested after the check above, so one release can both win the step and move on.
                if (isWinStep) {
                    isFinishStep = true;
                    NextStepOrWin();
                }
            } else if (input.pointerHeld()) {
                // Wipe and vacuum give half the progress each. With a goal of 80, 40 erased and
                // half the pieces gone, it is 0.5 * 40 / 80 + 0.5 * 0.5 = 0.5. A goal of 0 grants
                // the wipe half in full.
                percentStep = (goal > 0 ? 0.5f * erased / goal : 0.5f) + 0.5f * vacuumed;
                if (erased > goal && numOfActiveVacuum <= 0) {
                    isWinStep = true;
                    OnStepEnd();
                }
            }
        } else if (input.pointerUp() && isWinStep) {
            isFinishStep = true;
            NextStepOrWin();
            // Read after NextStepOrWin, so this is the new index: the chairs go as step 12 is
            // entered, not as it ends.
            if (curStepIndex == kHideChairsStep)
                for (const auto& chair : listChair)
                    if (chair) chair->SetActive(false);
        } else if (input.pointerHeld() && !isWinStep) {
            percentStep = goal > 0 ? erased / goal : 1.0f;
            // Unlike the second vacuum step, reaching the goal exactly is enough here, so a goal
            // of 0 is met on the first held frame.
            if (erased >= goal) {
                OnStepEnd();
                isWinStep = true;
            }
        }
    };
    onExit += [this] {
        engine::log::Info(engine::Str("11 check ", curStepIndex));
        // The pieces come into view at step 2, although they are not vacuumed until step 4.
        if (curStepIndex == kShowVacuum2Step) {
            for (const auto& piece : listTrashVacuum2)
                if (piece) piece->SetActive(true);
            return;
        }
        // A null pointer means this step loads no shape, which is normal and silent. A pointer to
        // an unset field means the level's data lacks a sprite, and that is logged.
        const engine::AssetRef<engine::Sprite>* shape = curStepIndex == kMask1Step   ? &mask1
                                                        : curStepIndex == kMask2Step ? &mask2
                                                        : curStepIndex == kMask3Step ? &mask3
                                                                                     : nullptr;
        if (!shape || !spriteMask) return;
        if (*shape)
            spriteMask->ResetSprite(shape->Shared());
        else
            TH_LOG_ERROR("Lv16Yard: the mask sprite for step ", curStepIndex, " is not set; it keeps its stage's shape");
    };
}

void Lv16Yard::MoveChairStep(MainStep::Action& onEnter, MainStep::Action& onExecute, MainStep::Action& onExit) {
    engine::log::Info(engine::Str("22 check ", isMoved));
    onEnter = [this] {
        // Recorded only once. By the second chair step the chairs stand aside, and recording again
        // would lose the places they must return to. An empty chair entry still gets a vector,
        // which keeps the indexes in line with listChair.
        if (originPos.empty())
            for (const auto& chair : listChair) originPos.push_back(chair ? chair->position() : engine::Vec3{});
        for (const auto& button : btnMoveChair)
            if (button) button->onClick.AddListener([this] { OnChairButton(); });
    };
    // No work per frame is needed: the button press and the end of the last chair's tween drive
    // the step.
    onExecute.Clear();
    onExit.Clear();
}

// Until the flip near the end, isMoved tells where the chairs stand before this press. First
// press: buttons turn to 180, chairs go to listPosChair and carPiece1 hides. Second press: buttons
// turn to 0, chairs go to originPos and carPiece1 shows.
void Lv16Yard::OnChairButton() {
    percentStep = 1;
    for (const auto& button : btnMoveChair) {
        if (!button) continue;
        button->sceneObject()->SetLocalRotation(isMoved ? 0.0f : 180.0f);
        // Listeners come off all the buttons, not just the pressed one, so a step takes a single
        // press.
        button->onClick.RemoveAllListeners();
    }
    AudioManager::Instance()->PlaySFX(AudioClipId::MoveChair, 1);
    // Kept by value, because curStepIndex may have changed by the time the tween completes.
    const int step = curStepIndex;
    const size_t count = listChair.size();
    // With no chairs there is no tween whose end could move the step on.
    if (count == 0) ScheduleAdvance(0, /*stepEndFirst=*/true);
    for (size_t i = 0; i < count; ++i) {
        engine::SceneObject* chair = listChair[i].get();
        const bool last = i + 1 == count;
        if (!chair) {
            // An empty last entry gets no tween either, so the advance is scheduled from here.
            if (last) ScheduleAdvance(0, /*stepEndFirst=*/true);
            continue;
        }
        // Starting from the current position means a chair without a target still gets a tween,
        // and its completion can still end the step.
        engine::Vec3 to = chair->position();
        if (isMoved) {
            if (i < originPos.size()) to = originPos[i];
        } else if (i < listPosChair.size() && listPosChair[i]) {
            to = listPosChair[i]->position();
        } else {
            TH_LOG_ERROR("Lv16Yard: listPosChair has no place for chair ", i, "; it stays where it is");
        }
        engine::Tween::Move(chair, to, kChairSeconds)
            .SetEase(engine::Ease::InOutQuad)
            .OnComplete([this, chair, last, step] {
                if (auto* look = chair->GetComponent<engine::SpriteRenderer>())
                    look->maskInteraction = engine::MaskInteraction::VisibleInsideMask;
                // Moves on only while the chair step is still in play; a lost level waits for a revive.
                if (last && curStepIndex == step) ScheduleAdvance(0, /*stepEndFirst=*/true);
            });
        // Only the way back changes the sorting layer, at the start of the slide and not on
        // arrival.
        if (isMoved)
            if (auto* look = chair->GetComponent<engine::SpriteRenderer>()) look->SetSortingLayerName("DragObject");
    }
    // Flipped after the loop, which needs the old value; the lines below use the new one.
    isMoved = !isMoved;
    engine::log::Info(engine::Str("33 check ", isMoved));
    if (carPiece1) {
        // The new sprite is already assigned at the first press, while the piece is hidden, so it
        // is in place when the chairs return.
        carPiece1->SetActive(!isMoved);
        if (carPieceNew)
            if (auto* look = carPiece1->GetComponent<engine::SpriteRenderer>()) look->sprite = carPieceNew.Shared();
    }
    if (spriteMask)
        if (auto* mask = spriteMask->sceneObject()->GetComponent<engine::SpriteMask>()) mask->isCustomRangeActive = isMoved;
}

void Lv16Yard::ArrangeStep(MainStep::Action& onEnter, MainStep::Action& onExecute, MainStep::Action& onExit) {
    BaseLvType1::ArrangeStep(onEnter, onExecute, onExit);
    auto done = std::make_shared<bool>(false);  // the last piece is in: never twice
    onEnter += [this] {
        if (!openBox) return;
        openBox->onClick.AddListener([this] {
            percentStep = kBoxProgress;
            AudioManager::Instance()->PlaySFX(AudioClipId::MoveChair, 1);
            if (auto* look = openBox->sceneObject()->GetComponent<engine::SpriteRenderer>()) look->SetEnabled(true);
            if (key) {
                // Scaled to zero before it is shown, so the key grows from nothing instead of
                // flashing at full size.
                key->SetLocalScale({0, 0, 0});
                key->SetActive(true);
                engine::Tween::Scale(key.get(), 1.0f, kKeySeconds);
                engine::Tween::MoveY(key.get(), key->position().y + kKeyRise, kKeySeconds);
            }
            openBox->onClick.RemoveAllListeners();
        });
    };
    onExecute = [this, done] {
        if (*done || !engine::Input::Get().pointerUp() || !curBaseOb) return;
        // The cast gives null for anything that is not an ItemArrange.
        auto* item = dynamic_cast<ItemArrange*>(curBaseOb.get());
        if (!item) {
            curBaseOb.Reset();  // another kind of piece: not this step's business
            return;
        }
        if (item->IsCorrect()) {
            curBaseOb.Reset();
            // IsCorrect() asks whether the piece is in its place now; the isCorrect field records
            // the answer for the count below.
            item->isCorrect = true;
            item->sceneObject()->SetActive(false);
            AudioManager::Instance()->PlaySFX(AudioClipId::Car, 1);
        }
        // Empty entries are skipped and do not block the end of the step.
        const bool allPlaced =
            std::none_of(listItem.begin(), listItem.end(), [](const engine::Ref<ItemArrange>& i) { return i && !i->isCorrect; });
        if (!allPlaced) return;
        *done = true;
        percentStep = 1;
        // Shown at once, so it is visible during the one-second wait before the step advances.
        if (animWin) animWin->SetActive(true);
        ScheduleAdvance(kPlacedAdvanceSeconds, /*stepEndFirst=*/false);
    };
    onExit = [this] {
        if (openBox) openBox->sceneObject()->SetActive(false);
    };
}

// posThrowMin must be the lower left corner and posThrowMax the upper right: if they are swapped,
// no point fits. With x limits 1 and 3, x = 2 passes and x = 3 does not.
bool Lv16Yard::ShouldThrowTrash(float x, float y) {
    if (!posThrowMin || !posThrowMax) {
        TH_LOG_ERROR("Lv16Yard: posThrowMin and posThrowMax must be set; nothing is thrown");
        return false;
    }
    const engine::Vec3 lo = posThrowMin->position(), hi = posThrowMax->position();
    return lo.x < x && x < hi.x && lo.y < y && y < hi.y;
}

// FieldProblems reports this level's fields under the same strings, so a rename has to be made in
// both. The counter, isMoved and originPos are left out because they are set during play.
void Lv16Yard::Fields(engine::FieldVisitor& v) {
    BaseLvType1::Fields(v);
    v.Field("liTrashObs2", liTrashObs2);
    v.Field("listTrashVacuum1", listTrashVacuum1);
    v.Field("listTrashVacuum2", listTrashVacuum2);
    v.Field("listChair", listChair);
    v.Field("listPosChair", listPosChair);
    v.Field("btnMoveChair", btnMoveChair);
    v.Field("mask1", mask1);
    v.Field("mask2", mask2);
    v.Field("mask3", mask3);
    v.Field("carPiece1", carPiece1);
    v.Field("carPieceNew", carPieceNew);
    v.Field("openBox", openBox);
    v.Field("key", key);
    v.Field("trashCan", trashCan);
    v.Field("defPosTrashCan", defPosTrashCan);
    v.Field("animWin", animWin);
}

void Lv16Yard::FieldProblems(std::vector<FieldProblem>& out) const {
    BaseLvType1::FieldProblems(out);
    // An index past the end gives None, so a level with fewer steps passes the checks for steps it
    // lacks.
    auto kindAt = [this](int index) {
        return index >= 0 && index < static_cast<int>(steps.size()) ? steps[static_cast<size_t>(index)].stepType
                                                                      : StepType::None;
    };
    for (int i = 0; i < static_cast<int>(steps.size()); ++i) {
        const StepType kind = kindAt(i);
        // The message spells out 0 and 3, so it must be edited along with the constants.
        if (kind == StepType::Throw && i != kFirstThrowStep && i != kSecondThrowStep)
            out.push_back({"steps", engine::Str("step ", i, " throws, but only steps 0 and 3 have trash sets")});
        if (kind == StepType::MoveChair && btnMoveChair.empty())
            out.push_back({"btnMoveChair", engine::Str("step ", i, " moves the chairs and needs their buttons")});
    }
    if (kindAt(kSecondThrowStep) == StepType::Throw && liTrashObs2.empty())
        out.push_back({"liTrashObs2", "step 3 throws the second trash set and needs at least one trash item"});
    for (const int vacuum : {kFirstVacuumStep, kSecondVacuumStep})
        if (kindAt(vacuum) != StepType::None && kindAt(vacuum) != StepType::Clean)
            out.push_back({"steps", engine::Str("step ", vacuum, " is a vacuum step and must be a wipe")});
    const std::pair<int, const engine::AssetRef<engine::Sprite>*> shapes[] = {
        {kMask1Step, &mask1}, {kMask2Step, &mask2}, {kMask3Step, &mask3}};
    for (const auto& [step, sprite] : shapes) {
        if (kindAt(step) == StepType::None) continue;
        // The sprite is loaded by the exit of a wipe. For mask1 at step 5, step 4 must be a Clean
        // step, or nothing loads it. A missing sprite is reported only once that holds.
        if (kindAt(step - 1) != StepType::Clean)
            out.push_back({"steps", engine::Str("step ", step - 1, " must be a wipe: entering step ", step, " loads a mask sprite")});
        else if (!*sprite)
            out.push_back({step == kMask1Step ? "mask1" : step == kMask2Step ? "mask2" : "mask3",
                           engine::Str("step ", step, " follows a wipe and needs its shape")});
    }
    if (kindAt(kShowVacuum2Step) != StepType::None && kindAt(kShowVacuum2Step - 1) != StepType::Clean)
        out.push_back({"steps", "step 1 must be a wipe: entering step 2 shows the second vacuum set"});
    // Chairs and places are paired by index, so 3 places for 4 chairs would leave the last chair
    // where it stands.
    if (listPosChair.size() != listChair.size())
        out.push_back({"listPosChair", engine::Str("holds ", listPosChair.size(), " places for ", listChair.size(), " chairs")});
    for (size_t i = 0; i < listPosChair.size(); ++i)
        if (!listPosChair[i]) out.push_back({"listPosChair", engine::Str("place ", i, " is empty")});
}
