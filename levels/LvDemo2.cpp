/*
 * Plays a picture-list level with a first-time hand guide and a trash can that slides in and out.
 * The throw step waits for the can's slide before it calls CheckWin, the spray step leaves its
 * frames to the base's SprayFrame, and the wipe step ends on a release. The saved flags in
 * PlayerData decide whether the hand and the progress tutorial are shown; Win and the throw step's
 * exit set them.
 */
#include "levels/LvDemo2.h"

#include <memory>

#include "core/AudioManager.h"
#include "core/PlayerData.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/tween/Tween.h"
#include "gameplay/SpawnObject.h"
#include "gameplay/Tutorial.h"

using engine::Vec3;

LvDemo2::LvDemo2() {
    rules.pictureField = "pans";
    rules.resetWinAndProgress = true;
    rules.toolOut = PictureListRules::ToolOut::ToStartPos;
    rules.toolIn = PictureListRules::ToolIn::StartToDefault;
    rules.sprayPoint = PictureListRules::SprayPoint::StepTool;
    rules.moveGate = PictureListRules::MoveGate::None;
    rules.wipeGoalStrict = true;
    rules.tiles = PictureListRules::Tiles::Pop;
    rules.throwInside = true;
    // CleanStep passes this name to Invoke, so the two strings must stay the same.
    DefineInvokable("ShowTuUseTool", [this] { ShowTuUseTool(); });
}

bool LvDemo2::FirstLevelTuDone() {
    // Without player data the answer is false, so the hand is still shown.
    const PlayerData* data = PlayerData::current.get();
    return data && data->isShowFistLvTu;
}

void LvDemo2::HandFollow(const std::vector<engine::Ref<engine::SceneObject>>& path) {
    std::vector<Vec3> points;
    points.reserve(path.size());
    // Positions are copied now, so the hand does not follow a point that moves later. Unset
    // entries are skipped, and a path with none left leaves the hand as it is.
    for (const auto& point : path)
        if (point) points.push_back(point->position());
    if (points.empty()) return;
    Tutorial::Instance()->MoveHandFollowPoints(points, nullptr, kHandPassSeconds);
}

void LvDemo2::HideHand(bool isResetTFParent) { Tutorial::Instance()->DeActiveHandPoint(isResetTFParent); }

void LvDemo2::SlideCan(const engine::Ref<engine::SceneObject>& to, std::function<void()> arrived) {
    if (!trashCan || !to) {
        TH_LOG_ERROR("LvDemo2: trashCan, defaultTrashCan and defaultPos3 must be set; the can stays and the step goes on");
        // `arrived` still runs, after the time a slide would take, because the throw step's
        // CheckWin hangs on it.
        engine::Tween::DelayedCall(kCanDelay + kCanSlideSeconds, std::move(arrived)).SetTarget(engine::Ref<engine::Object>(this));
        return;
    }
    engine::Tween::Move(trashCan.get(), to->position(), kCanSlideSeconds)
        .SetDelay(kCanDelay)
        .SetTarget(engine::Ref<engine::Object>(this))
        .OnComplete(std::move(arrived));
}

void LvDemo2::ShowTuUseTool() {
    // The hand teaches the wipe it was asked for; a level that moved on or finished shows none.
    if (FirstLevelTuDone() || isFinish || curStepIndex != kHandWipeIndex) return;
    HandFollow(tuUseToolPos);
}

void LvDemo2::ThrowTrashStep(MainStep::Action& onEnter, MainStep::Action& onExecute, MainStep::Action& onExit) {
    auto advancing = std::make_shared<bool>(false);  // the last item went; never twice
    onEnter = [this] {
        for (const auto& trash : liTrashObs)
            if (trash) trash->Init(this);
        SlideCan(defaultTrashCan, [this] {
            AudioManager::Instance()->PlaySFX(AudioClipId::ThrowTrash, 1);
            // The slide may end when the level is already destroyed or hidden; the hand is then
            // left alone.
            if (IsDestroyed() || !sceneObject()->activeInHierarchy()) return;
            if (FirstLevelTuDone())
                HideHand(false);
            else
                HandFollow(tuThrowPos);
        });
    };
    onExecute = [this, advancing] {
        if (!engine::Input::Get().pointerUp() || !curTrashOb) return;
        const int total = static_cast<int>(liTrashObs.size());
        // Comes before the throw below. With three items, a release at count 3 starts the hand
        // again; if the item goes in, the count falls to 2, the hand is hidden and the progress
        // tutorial opens.
        if (!FirstLevelTuDone() && numOfActiveTrash == total) HandFollow(tuThrowPos);
        TrashOb* trash = curTrashOb.get();
        const Vec3 at = trash->sceneObject()->position();
        curTrashOb.Reset();
        if (ShouldThrowTrash(at.x, at.y)) {
            trash->Throw();
            numOfActiveTrash -= 1;
            PlayerData* data = PlayerData::current.get();
            if (data && !data->isShowProgressTu && numOfActiveTrash == total - 1) {
                HideHand(false);
                Tutorial::Instance()->OnProgressTu();
            }
        }
        // With three items this gives 1/3, 2/3 and 1 as the count falls to 2, 1 and 0.
        percentStep = (kTrashDivisor - static_cast<float>(numOfActiveTrash)) / kTrashDivisor;
        // The step's end is signalled at once, but CheckWin waits until the can has slid away. The
        // count stays at 0 in that time, so without `advancing` another trash release could start
        // a second slide and CheckWin.
        if (numOfActiveTrash > 0 || *advancing) return;
        *advancing = true;
        OnStepEnd();
        SlideCan(defaultPos3, [this] { CheckWin(); });
    };
    onExit = [this] {
        if (PlayerData* data = PlayerData::current.get(); data && !data->isShowProgressTu) {
            // From here on this flag keeps later throw steps from opening the progress tutorial.
            data->isShowProgressTu = true;
            Tutorial::Instance()->OnStopProgressTu();
        }
        if (spriteMask) spriteMask->RefillTextureMask();
    };
}

void LvDemo2::SprayStep(MainStep::Action& onEnter, MainStep::Action& onExecute, MainStep::Action& onExit) {
    // The actions are built before the enter runs, so enter and execute share this holder; a Ref
    // captured by value would stay empty.
    auto spray = std::make_shared<engine::Ref<SpawnObject>>();  // the spray tool found at enter
    onEnter = [this, spray] {
        isFinishStep = false;
        if (const StepEntry* step = CurrentStep()) {
            curPercentWinStep = step->percentStepWin;
            indexSpawnSprite = step->indexSpawnSprite;
        }
        if (spriteMask) spriteMask->ResetPercentDelete();
        *spray = engine::Ref<SpawnObject>(StepSpray());
    };
    onExecute = [this, spray] {
        if (isFinishStep) return;
        SprayFrame(spray->get(), true, [this] { CheckWin(); });
    };
    onExit = [this] {
        isFinishStep = false;
        if (spriteMask) spriteMask->RefillTextureMask();
    };
}

void LvDemo2::CleanStep(MainStep::Action& onEnter, MainStep::Action& onExecute, MainStep::Action& onExit) {
    onEnter = [this] {
        isFinishStep = false;
        canCheckPercent = true;
        if (const StepEntry* step = CurrentStep()) curPercentWinStep = step->percentStepWin;
        if (curPanOb)
            if (auto* look = curPanOb->GetComponent<engine::SpriteRenderer>())
                look->maskInteraction = engine::MaskInteraction::VisibleInsideMask;
        if (spriteMask) spriteMask->ResetPercentDelete();
        if (curStepIndex == kHandWipeIndex) Invoke("ShowTuUseTool", kUseToolTuDelay);
    };
    onExecute = [this] {
        const engine::Input& input = engine::Input::Get();
        if (input.pointerUp()) {
            if (!FirstLevelTuDone() && curStepIndex == kHandWipeIndex) {
                // Below half progress the hand comes back at each release; from 0.5 on it is
                // hidden.
                if (percentStep < 0.5f)
                    HandFollow(tuUseToolPos);
                else
                    HideHand(true);
            }
            // With isWinStep already set, the release ends the step without calling OnStepEnd.
            // Otherwise the erased percentage is read here and must be above the goal: with a goal
            // of 90, exactly 90.0 is not enough.
            if (isWinStep) {
                isFinishStep = true;
                CheckWin();
                return;
            }
            const float erased = spriteMask ? spriteMask->percentDelete : 0.0f;
            if (erased > static_cast<float>(curPercentWinStep)) {
                OnStepEnd();
                isFinishStep = true;
                CheckWin();
                return;
            }
        }
        if (input.pointerHeld() && !isWinStep) UpdateWipeHeld();
    };
    onExit = [this] {
        isFinishStep = false;
        if (spriteMask) spriteMask->RefillTextureMask();
        ClearTileMap();
        ChangeMaskOb();
    };
}

void LvDemo2::Win() {
    const bool showing = IsWinShowing();
    BasePictureListLv::Win();
    if (showing) return;
    PlayerData* data = PlayerData::current.get();
    // From now on FirstLevelTuDone is true, so the hand guides are no longer started.
    if (data && !data->isShowFistLvTu) data->isShowFistLvTu = true;  // saved with the win by the gameplay screen
}

void LvDemo2::Fields(engine::FieldVisitor& v) {
    BasePictureListLv::Fields(v);
    v.Field("trashCan", trashCan);
    v.Field("defaultTrashCan", defaultTrashCan);
    v.Field("defaultPos3", defaultPos3);
    v.Field("tuThrowPos", tuThrowPos);
    v.Field("tuUseToolPos", tuUseToolPos);
}

void LvDemo2::FieldProblems(std::vector<FieldProblem>& out) const {
    BasePictureListLv::FieldProblems(out);
    const bool throws = std::any_of(steps.begin(), steps.end(), [](const StepEntry& s) { return s.stepType == StepType::Throw; });
    // The can, its two places and the item count matter to throw steps alone.
    if (!throws) return;
    Require(out, "trashCan", trashCan);
    Require(out, "defaultTrashCan", defaultTrashCan);
    Require(out, "defaultPos3", defaultPos3);
    // The divisor is fixed, so a fourth item would give (3 - 4) / 3, a negative progress, after a
    // missed first throw.
    if (liTrashObs.size() != static_cast<size_t>(kTrashDivisor))
        out.push_back({"liTrashObs", "the throw step's progress counts three items"});
}
