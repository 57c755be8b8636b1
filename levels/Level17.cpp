/*
 * Runs a level of spray, wipe and pump steps by adjusting the step actions its base class builds.
 * BuildStep sends the pump step to ArrangeStep and hands the other kinds to the base, while
 * SprayStep and CleanStep take the base's actions and put their own per-frame part in place.
 * OnUpdate drives the current step until Win raises _isFinish. Steps report their end through
 * CheckWin, and the pump step shares its PumpState with TouchTargets through pump_. The win show
 * needs a picture after the current one, which FieldProblems checks in the template.
 */
#include "levels/Level17.h"

#include <algorithm>

#include "core/AudioManager.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/tween/Tween.h"

using engine::Vec2;

// The rules are set at construction, so they are already in place when Init passes control to the
// base.
Level17::Level17() {
    rules.pictureField = "bicycles";
    rules.hasTrash = false;
    rules.resetFinishStep = true;
    rules.resetWinAndProgress = true;
    rules.toolOut = PictureListRules::ToolOut::ToStartPos;
    rules.toolIn = PictureListRules::ToolIn::StartToDefault;
    rules.maskStart = PictureListRules::MaskStart::FirstPicture;
    rules.sprayPoint = PictureListRules::SprayPoint::StepTool;
    rules.moveGate = PictureListRules::MoveGate::MoreThan;
    rules.rebindMaskAfterWipe = true;
    rules.tiles = PictureListRules::Tiles::PopThenPlain;
}

void Level17::Init() {
    _isFinish = false;
    BasePictureListLv::Init();
}

// Once the win show has begun no step action runs, so input can no longer change the pictures or
// the step state.
void Level17::OnUpdate() {
    if (!_isFinish) _mainStep.Execute();
}

BasePictureListLv::KindRule Level17::RuleFor(StepType kind) const {
    switch (kind) {
        case StepType::Clean:
        case StepType::Spawn:
        case StepType::Arrange: return KindRule::Handled;
        case StepType::None:
        case StepType::Throw:
        case StepType::TurnOffGas:
        case StepType::DisAssemble:
        case StepType::Assemble:
        case StepType::Drop: return KindRule::Ignored;
        default: return KindRule::Rejected;
    }
}

void Level17::BuildStep(StepType kind, MainStep::Action& onEnter, MainStep::Action& onExecute, MainStep::Action& onExit) {
    // Dropping the old state first makes CurrentPump and TouchTargets report nothing for a step
    // that is not a pump step. The pump step's own action holds a second shared pointer, so its
    // state outlives this reset.
    pump_.reset();
    if (kind == StepType::Arrange) {
        ArrangeStep(onEnter, onExecute, onExit);
        return;
    }
    BasePictureListLv::BuildStep(kind, onEnter, onExecute, onExit);
}

void Level17::SprayStep(MainStep::Action& onEnter, MainStep::Action& onExecute, MainStep::Action& onExit) {
    BasePictureListLv::SprayStep(onEnter, onExecute, onExit);
    // Assignment replaces the base's per-frame action, while its enter and exit actions stay.
    // Nothing is sprayed without a main camera, and CheckWin is handed over as the callback for
    // the finished spray.
    onExecute = [this] {
        if (isFinishStep || !engine::Camera::Main()) return;
        SprayFrame(StepSpray(), /*finishOnRelease=*/true, [this] { CheckWin(); });
    };
}

engine::SpriteRenderer* Level17::WetOverlayAt(int index) const {
    if (index == kWetStep1) return objMaskWater1.get();
    if (index == kWetStep2) return objMaskWater2.get();
    return nullptr;
}

void Level17::CleanStep(MainStep::Action& onEnter, MainStep::Action& onExecute, MainStep::Action& onExit) {
    BasePictureListLv::CleanStep(onEnter, onExecute, onExit);
    // Added with +=, so the base's enter action is kept and this one joins it.
    onEnter += [this] {
        if (curStepIndex == kWetStep1 && objMaskWater1) objMaskWater1->sceneObject()->SetActive(true);
        if (curStepIndex == kWetStep2) {
            if (objMaskWater2) objMaskWater2->sceneObject()->SetActive(true);
            // From the second wet wipe on, the first overlay is drawn only where the sprite mask
            // covers it.
            if (objMaskWater1) objMaskWater1->maskInteraction = engine::MaskInteraction::VisibleInsideMask;
        }
        // The overlay starts transparent here, since the per-frame action raises its alpha from
        // the erased share.
        if (engine::SpriteRenderer* wet = WetOverlayAt(curStepIndex)) wet->SetAlpha(0);
    };
    onExecute = [this] {
        if (isFinishStep) return;
        // The overlay follows the wipe every frame, the pointer held or not.
        if (engine::SpriteRenderer* wet = WetOverlayAt(curStepIndex)) {
            // With a goal of 90 the range is 80: 40 percent erased gives alpha 0.5, and 80 or more
            // gives 1. A goal of 10 or less leaves no range to divide by, so the overlay is opaque
            // at once.
            const float range = static_cast<float>(curPercentWinStep) - kWetRangeBelowGoal;
            const float erased = spriteMask ? spriteMask->percentDelete : 0.0f;
            wet->SetAlpha(range > 0 ? std::min(1.0f, erased / range) : 1.0f);
        }
        const engine::Input& input = engine::Input::Get();
        // Reaching the goal does not end the step by itself; the release does. Setting
        // isFinishStep before CheckWin keeps later frames of this action from reporting the same
        // step again.
        if (input.pointerUp() && isWinStep) {
            isFinishStep = true;
            CheckWin();
            return;
        }
        if (input.pointerHeld() && !isWinStep) UpdateWipeHeld();
    };
}

void Level17::IncreasePressure(engine::Ref<engine::SpriteRenderer> marker) {
    BaseTool* pump = curStepToolOb.get();
    if (!pump) return;
    pump->ChangeAnim(kPumpTrigger);
    AudioManager::Instance()->PlaySFX(AudioClipId::BomHoi, 1);
    pump->_canUse = false;
    engine::Ref<BaseTool> tool(pump);
    // The tyre counts as pumped when this delay ends, not when the pump is set down. Tool and
    // marker are held as Refs and tested again, because either may be gone after the wait.
    engine::Tween::DelayedCall(kPumpSeconds, [this, tool, marker] {
        AudioManager::Instance()->StopEffect();
        if (tool) {
            tool->ChangeAnim("default");
            tool->_canUse = true;
        }
        if (marker) marker->sceneObject()->SetActive(false);
        _numOfWheels -= 1;
    }).SetTarget(engine::Ref<engine::Object>(this));
}

void Level17::ArrangeStep(MainStep::Action& onEnter, MainStep::Action& onExecute, MainStep::Action& onExit) {
    // One state and a count of two go together: each valve sets its flag once and so lowers
    // _numOfWheels once.
    auto state = std::make_shared<PumpState>();
    pump_ = state;
    _numOfWheels = 2;
    onEnter = [] {};
    onExecute = [this, state] {
        // Everything below happens on a release, the end of the step included. The release that
        // sets the pump down still sees the old count, so another one is needed after the last
        // delay has run out.
        if (state->ended || !engine::Input::Get().pointerUp()) return;
        BaseTool* pump = curStepToolOb.get();
        if (!pump) return;
        const Vec2 p = pump->sceneObject()->position().xy();
        // A missing valve counts as very far away, which keeps it out of reach and its position
        // from being read below. Both distances are taken before the pump is snapped to either
        // valve.
        const float front = frontPos ? Vec2::Distance(p, frontPos->position().xy()) : 1e9f;
        const float back = backPos ? Vec2::Distance(p, backPos->position().xy()) : 1e9f;
        engine::log::Info(engine::Str(front, " 4444  ", back));
        if (!state->frontDone && front < kValveReach) {
            // Marked at once rather than after pumping, so a second release on this valve cannot
            // start it again.
            state->frontDone = true;
            pump->sceneObject()->SetPosition(frontPos->position());
            IncreasePressure(objMaskLowPressureFront);
        }
        if (!state->backDone && back < kValveReach) {
            state->backDone = true;
            pump->sceneObject()->SetPosition(backPos->position());
            IncreasePressure(objMaskLowPressureBack);
        }
        // Two tyres left give 0, one gives 0.5 and none gives 1.
        percentStep = static_cast<float>(2 - _numOfWheels) * 0.5f;
        if (_numOfWheels > 0) return;
        // Set before the calls that close the step, so this action cannot close it twice.
        state->ended = true;
        OnStepEnd();
        CheckWin();
    };
    onExit = [this] {
        if (spriteMask) spriteMask->RefillTextureMask();
    };
}

std::vector<engine::Ref<engine::SceneObject>> Level17::TouchTargets() const {
    std::vector<engine::Ref<engine::SceneObject>> out;
    if (!pump_ || StepKind() != StepType::Arrange) return out;
    // A valve leaves the list as soon as the pump is set on it, while its tyre is still being
    // pumped.
    if (!pump_->frontDone && frontPos) out.push_back(frontPos);
    if (!pump_->backDone && backPos) out.push_back(backPos);
    return out;
}

void Level17::ChangeMaskObWin() {
    // With six pictures and the current index at 5 there is no next one, so the particles show
    // without a fade. An empty entry is treated the same way.
    if (curPictureIndex + 1 >= static_cast<int>(bicycles.size()) || !bicycles[static_cast<size_t>(curPictureIndex) + 1]) {
        TH_LOG_ERROR("Level17: no last picture for the win show; the particles show at once");
        if (vfxWin) vfxWin->SetActive(true);
        return;
    }
    if (curPictureOb) curPictureOb->SetActive(false);
    curPictureIndex += 1;
    curPictureOb = bicycles[static_cast<size_t>(curPictureIndex)];
    curPictureOb->SetActive(true);
    ClearTileMap();
    auto* look = curPictureOb->GetComponent<engine::SpriteRenderer>();
    if (!look) {
        if (vfxWin) vfxWin->SetActive(true);
        return;
    }
    // The callback holds its own Ref to the particles and tests it when the fade completes.
    engine::Ref<engine::SceneObject> fx = vfxWin;
    // The fade runs from the picture's present alpha up to 1, so a picture that is already opaque
    // shows no change before the particles come.
    engine::Tween::To<float>(
        engine::Ref<engine::Object>(look), [look] { return look->alpha(); }, [look](float a) { look->SetAlpha(a); },
        1.0f, kWinFadeSeconds)
        .OnComplete([fx] {
            if (fx) fx->SetActive(true);
        });
}

void Level17::Win() {
    // A false result leaves before anything is played or scheduled, so this call adds no OnWin
    // report.
    if (!BeginWinShow()) return;
    engine::log::Info("win");
    AudioManager::Instance()->PlaySFX(AudioClipId::Blink2, 1);
    if (spriteMask) spriteMask->RefillTextureMask();
    ClearTileMap();
    ChangeMaskOb();
    // Runs after ChangeMaskOb because it steps on from whatever picture is current at that point.
    ChangeMaskObWin();
    if (BaseTool* tool = curStepToolOb.get(); tool && startPosTool) tool->Move(tool->sceneObject(), startPosTool.get(), kToolSpeed);
    Invoke("OnWin", kWinReportDelay);
    _isFinish = true;
    // The level counts as finished from the start of its show, as the family's: the countdown stops
    // there, so a win is never lost to the clock during the four seconds.
    isFinish = true;
}

void Level17::Fields(engine::FieldVisitor& v) {
    BasePictureListLv::Fields(v);
    v.Field("frontPos", frontPos);
    v.Field("backPos", backPos);
    v.Field("objMaskWater1", objMaskWater1);
    v.Field("objMaskWater2", objMaskWater2);
    v.Field("objMaskLowPressureFront", objMaskLowPressureFront);
    v.Field("objMaskLowPressureBack", objMaskLowPressureBack);
}

void Level17::FieldProblems(std::vector<FieldProblem>& out) const {
    BasePictureListLv::FieldProblems(out);
    // If the base needs five pictures, this level asks for six.
    if (bicycles.size() < PicturesNeeded() + 1)
        out.push_back({"bicycles", engine::Str("the win show fades in one more picture: ", PicturesNeeded() + 1,
                                               " needed, the list has ", bicycles.size())});
    // The index is tested against the list first, so a template with few steps is not read past
    // its end. An overlay is required only when a wipe really sits at its index.
    const auto wipeAt = [this](int i) {
        return i < static_cast<int>(steps.size()) && steps[static_cast<size_t>(i)].stepType == StepType::Clean;
    };
    if (wipeAt(kWetStep1)) Require(out, "objMaskWater1", objMaskWater1);
    if (wipeAt(kWetStep2)) Require(out, "objMaskWater2", objMaskWater2);
    if (std::any_of(steps.begin(), steps.end(), [](const StepEntry& s) { return s.stepType == StepType::Arrange; })) {
        Require(out, "frontPos", frontPos);
        Require(out, "backPos", backPos);
        Require(out, "objMaskLowPressureFront", objMaskLowPressureFront);
        Require(out, "objMaskLowPressureBack", objMaskLowPressureBack);
        for (const StepEntry& s : steps)
            if (s.stepType == StepType::Arrange && !s.stepTool)
                out.push_back({"steps", "the pump step needs the pump as its tool"});
    }
}
