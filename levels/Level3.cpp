/*
 * Plays a level in which the player picks the tool and each step advances itself. OnUpdate runs
 * the current step's execute handler and then tests whether the tries are used up; the handlers
 * call Advance, which starts the next step or, after the last one, Win. Step index 1 is special:
 * StartStep shows the tray there, and its wipe schedules the tutorial and later fades the water.
 * Winning runs in three stages, Win, OnWin and the delayed OnBaseWin, and isFinish stops the
 * updates from the first stage on.
 */
#include "levels/Level3.h"

#include <algorithm>

#include "core/AudioManager.h"
#include "core/PlayerData.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/tween/Tween.h"
#include "gameplay/SpawnObject.h"
#include "gameplay/Tutorial.h"
#include "levels/ChooseToolRules.h"

using engine::Vec3;

Level3::Level3() {
    rules.pictureField = "sinks";
    rules.resetWinAndProgress = true;
    rules.toolOut = PictureListRules::ToolOut::MoveBack;
    rules.toolIn = PictureListRules::ToolIn::NotMoved;
    rules.maskStart = PictureListRules::MaskStart::SecondPicture;
    rules.toolsUsableAtStart = true;
    rules.sprayPoint = PictureListRules::SprayPoint::StepTool;
    rules.moveGate = PictureListRules::MoveGate::None;
    rules.wipeGoalStrict = false;
    rules.tiles = PictureListRules::Tiles::Pop3;
    rules.throwInside = true;
    // These names are what the Invoke calls below pass without a callable, so the strings must
    // match exactly.
    DefineInvokable("ShowTryToolTu", [this] { ShowTryToolTu(); });
    DefineInvokable("OnBaseWin", [this] { OnBaseWin(); });
}

// The three handled kinds are tested first, so their numbers don't matter. Of the rest, 8, 9, 10
// and everything from 12 up is rejected, which leaves 11 and the values below 8 ignored.
BasePictureListLv::KindRule Level3::RuleFor(StepType kind) const {
    const int n = static_cast<int>(kind);
    if (kind == StepType::Clean || kind == StepType::Spawn || kind == StepType::Throw) return KindRule::Handled;
    if (n == 8 || n == 9 || n == 10 || n >= 12) return KindRule::Rejected;
    return KindRule::Ignored;
}

void Level3::OnUpdate() {
    if (isFinish) return;
    // The handler may win the level, so isFinish is read again below; a release that wins can't
    // also lose.
    _mainStep.Execute();
    // After the step's handler: a release that ends a step and uses up the last try does both.
    if (!isFinish && engine::Input::Get().pointerUp() && ChooseToolRules::FailLimitReached(*this)) Lose();
}

void Level3::StartStep() {
    // The tray is made active before its tools are sent back and before the base starts the step.
    if (curStepIndex == kTrayStepIndex) {
        if (tools) tools->SetActive(true);
        for (const auto& tool : liTools)
            if (tool) tool->MoveBack();
    }
    BasePictureListLv::StartStep();
}

void Level3::Advance() {
    // With 3 steps and index 2, 2 + 1 >= 3 leads to Win and the index stays at 2, so it never runs
    // past the list.
    if (curStepIndex + 1 >= static_cast<int>(steps.size())) {
        Win();
        return;
    }
    curStepIndex += 1;
    try {
        StartStep();
    } catch (const std::out_of_range& e) {
        TH_LOG_ERROR("malformed level template: ", e.what(), "; the level stays on the previous step");
    }
}

// Fades the sprite to alpha 0 and then deactivates the object; an object without a renderer is
// hidden at once. The alpha stays at 0, so activating the object again isn't enough to make it
// visible.
void Level3::FadeOut(engine::SceneObject* object, float seconds) {
    if (!object) return;
    auto* look = object->GetComponent<engine::SpriteRenderer>();
    if (!look) {
        object->SetActive(false);
        return;
    }
    // The completion runs later, so it holds a reference that it can test instead of a bare
    // pointer.
    engine::Ref<engine::SceneObject> held(object);
    engine::Tween::To<float>(engine::Ref<engine::Object>(look), [look] { return look->alpha(); },
                             [look](float a) { look->SetAlpha(a); }, 0.0f, seconds)
        .OnComplete([held] {
            if (held) held->SetActive(false);
        });
}

void Level3::ThrowTrashStep(MainStep::Action& onEnter, MainStep::Action& onExecute, MainStep::Action& onExit) {
    auto count = std::make_shared<int>(0);  // the number of items at enter
    onEnter = [this, count] {
        *count = static_cast<int>(liTrashObs.size());
        for (const auto& trash : liTrashObs)
            if (trash) trash->Init(this);
        // The can sets off at 0.5 s, together with the sound, and arrives at 0.8 s.
        if (trashCan && defaultTrashCan)
            engine::Tween::Move(trashCan.get(), defaultTrashCan->position(), kCanSlideSeconds)
                .SetDelay(kCanDelay)
                .SetTarget(engine::Ref<engine::Object>(this));
        engine::Tween::DelayedCall(kCanDelay, [] { AudioManager::Instance()->PlaySFX(AudioClipId::ThrowTrash, 1); })
            .SetTarget(engine::Ref<engine::Object>(this));
    };
    onExecute = [this, count] {
        if (!engine::Input::Get().pointerUp() || !curTrashOb) return;
        TrashOb* trash = curTrashOb.get();
        const Vec3 at = trash->sceneObject()->position();
        // A release outside the rectangle lets go of the item and counts nothing.
        if (!ShouldThrowTrash(at.x, at.y)) {
            curTrashOb.Reset();
            return;
        }
        trash->Throw();
        numOfActiveTrash -= 1;
        engine::log::Info(engine::Str("Count trash: ", numOfActiveTrash));
        curTrashOb.Reset();
        // With 5 items at enter and 2 left, percentStep is (5 - 2) / 5 = 0.6.
        if (*count > 0) percentStep = static_cast<float>(*count - numOfActiveTrash) / static_cast<float>(*count);
        if (numOfActiveTrash > 0) return;
        OnStepEnd();
        // Advance makes the same test, so the last step wins either way; this branch only leaves
        // out the log line.
        if (curStepIndex + 1 == static_cast<int>(steps.size())) {
            Win();
            return;
        }
        engine::log::Info("Done throw trash");
        Advance();
    };
    onExit = [this] {
        if (trashCan) FadeOut(trashCan.get(), kCanFadeSeconds);
        if (spriteMask) spriteMask->RefillTextureMask();
    };
}

// Sets all three handlers without calling the base, so whatever a spray step needs at enter and
// exit must be done here.
void Level3::SprayStep(MainStep::Action& onEnter, MainStep::Action& onExecute, MainStep::Action& onExit) {
    onEnter = [this] {
        isFinishStep = false;
        // Progress is read from the share of the mask erased, so it has to start from zero for
        // each step.
        if (spriteMask) spriteMask->ResetPercentDelete();
        if (const StepEntry* step = CurrentStep()) {
            curPercentWinStep = step->percentStepWin;
            indexSpawnSprite = step->indexSpawnSprite;
        }
    };
    onExecute = [this] {
        if (isFinishStep) return;
        SprayFrame(StepSpray(), true, [this] { Advance(); });
    };
    onExit = [this] {
        isFinishStep = false;
        if (spriteMask) spriteMask->RefillTextureMask();
    };
}

// The tap is known only by its object's name. Renaming that object in the template stops the water
// from rising.
bool Level3::StepToolIsTap() const {
    const BaseTool* tool = curStepToolOb.get();
    return tool && tool->sceneObject()->name() == kTapToolName;
}

// For a goal of 100 the divisor is 90: 45 erased gives 0.5, and 95 is clamped to 1, so the water
// is full 10 percent before the goal.
float Level3::WaterScale(float erased, int goal) {
    if (goal <= 10) return 1.0f;  // erased / (goal - 10) would divide by zero or by a negative
    return std::clamp(erased / static_cast<float>(goal - 10), 0.0f, 1.0f);
}

void Level3::CleanStep(MainStep::Action& onEnter, MainStep::Action& onExecute, MainStep::Action& onExit) {
    onEnter = [this] {
        if (curStepIndex == kTrayStepIndex) Invoke("ShowTryToolTu", kTryToolTuDelay);
        isFinishStep = false;
        if (spriteMask) spriteMask->ResetPercentDelete();
        canCheckPercent = true;
        if (const StepEntry* step = CurrentStep()) curPercentWinStep = step->percentStepWin;
        // The picture is drawn only where the mask still is, so erasing the mask wipes it away.
        if (curSinkOb)
            if (auto* look = curSinkOb->GetComponent<engine::SpriteRenderer>())
                look->maskInteraction = engine::MaskInteraction::VisibleInsideMask;
    };
    onExecute = [this] {
        if (isFinishStep) return;
        const engine::Input& input = engine::Input::Get();
        if (input.pointerUp() && isWinStep) {
            // Advance raises curStepIndex, so the index is kept first. Read afterwards, it would
            // be 2 when the wipe at index 1 ends, and the water would not fade.
            const int ended = curStepIndex;
            // Set before Advance because the next step's enter clears the latch; set afterwards it
            // could shut the new step.
            isFinishStep = true;
            Advance();
            if (ended == kTrayStepIndex && objMaskWater) FadeOut(objMaskWater.get(), kWaterFadeSeconds);
            return;
        }
        if (!input.pointerHeld()) return;
        // The water follows the wipe on every held frame, also once the goal is reached, while the
        // wiping itself stops there.
        if (StepToolIsTap() && objMaskWater) {
            const float s = WaterScale(spriteMask ? spriteMask->percentDelete : 0.0f, curPercentWinStep);
            objMaskWater->SetLocalScale({s, s, s});
        }
        if (!isWinStep) UpdateWipeHeld();
    };
    onExit = [this] {
        isFinishStep = false;
        // The mask is filled again and the foam removed before the next picture is shown.
        if (spriteMask) spriteMask->RefillTextureMask();
        ClearTileMap();
        ChangeMaskOb();
    };
}

// Runs after a delay, so it checks again that the level still exists and is active. The flag in
// the player's data keeps the tutorial from opening a second time.
void Level3::ShowTryToolTu() {
    PlayerData* data = PlayerData::current.get();
    if (!data || data->isShowTryToolTu || IsDestroyed() || !sceneObject()->activeInHierarchy()) return;
    Tutorial::Instance()->OnTryToolTu();
    data->isShowTryToolTu = true;
}

void Level3::Win() {
    if (!BeginWinShow()) return;
    engine::log::Info("win");
    AudioManager::Instance()->PlaySFX(AudioClipId::Blink2, 1);
    if (spriteMask) spriteMask->RefillTextureMask();
    ClearTileMap();
    ChangeMaskOb();
    if (vfxWin) vfxWin->SetActive(true);
    // Each tool first goes home in 0.5 s and then off the side in 1.5 s. The first two in the list
    // go right, the others left: a third tool at x = -3 ends at -13. Tools without a slot are left
    // alone.
    for (size_t i = 0; i < liTools.size(); ++i) {
        BaseTool* tool = liTools[i].get();
        if (!tool || !tool->defaultPosition) continue;
        // Taken out of use before the slide, so that a tool on its way out can't be picked.
        tool->_canUse = false;
        engine::SceneObject* object = tool->sceneObject();
        const float off = (i < 2 ? kToolOffDistance : -kToolOffDistance);
        engine::Ref<engine::SceneObject> held(object);
        engine::Tween::Move(object, tool->defaultPosition->position(), kToolHomeSeconds)
            .SetTarget(engine::Ref<engine::Object>(this))
            .OnComplete([held, off] {
                if (!held) return;
                engine::Tween::MoveX(held.get(), held->position().x + off, kToolOffSeconds)
                    .SetEase(engine::Ease::InOutQuad);
            });
    }
    OnWin();
    isFinish = true;
}

void Level3::OnWin() {
    // The timed sequence of the win show; the level-base win follows it.
    if (animWin) animWin->SetActive(true);
    AudioManager::PlayMultiShot(AudioClipId::NuocChay);
    Invoke("OnBaseWin", kWinReportDelay);
}

void Level3::OnBaseWin() {
    // The qualified call matters: a plain OnWin() would run this class's override and schedule
    // OnBaseWin again without end.
    BasePictureListLv::OnWin();
    isFinish = true;
}

void Level3::Lose() {
    const bool finished = isFinish;
    BasePictureListLv::Lose();  // ignored once the level finished
    if (!finished) isFinish = true;
}

void Level3::Fields(engine::FieldVisitor& v) {
    BasePictureListLv::Fields(v);
    v.Field("tools", tools);
    v.Field("trashCan", trashCan);
    v.Field("defaultTrashCan", defaultTrashCan);
    v.Field("animWin", animWin);
    v.Field("objMaskWater", objMaskWater);
}

// Reports the settings that the handlers rely on without testing them, or that they would silently
// skip, such as a tool without a slot in the win show.
void Level3::FieldProblems(std::vector<FieldProblem>& out) const {
    BasePictureListLv::FieldProblems(out);
    Require(out, "tools", tools);
    if (!isChooseToolLv) out.push_back({"isChooseToolLv", "a choose-tool level sends a wrong tool back: set it true"});
    if (maxNumOfFailTool <= 0) out.push_back({"maxNumOfFailTool", "the number of tries must be above 0"});
    if (steps.empty() || steps[0].stepType != StepType::Throw)
        out.push_back({"steps", "the first step throws the trash (the tray shows at step 1)"});
    for (const auto& tool : liTools)
        if (tool && !tool->defaultPosition)
            out.push_back({"liTools", engine::Str(tool->sceneObject()->name(), " has no tray slot (defaultPosition)")});
}
