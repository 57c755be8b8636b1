/*
 * Fits the mask-group base class to this level by wrapping its step builders: the base makes the
 * enter, execute and exit actions, and the overrides add work chosen by curStepIndex. The
 * constructor fixes the rule switches before play. During clean steps the mask is resized and the
 * water's opacity follows the wiping; put-back steps get their parts from EnterAssembleSet. The
 * added exit work runs after the base's, when the index has already moved on, so it tests the
 * number of the following step. FieldProblems checks that the step list has the kinds that these
 * fixed indexes rely on.
 */
#include "levels/Lv1LivingRoom.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/runtime/World.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/tween/Tween.h"
#include "gameplay/AssembleOb.h"

Lv1LivingRoom::Lv1LivingRoom() {
    rules.rerunInitOnFirstFrame = true;
    rules.toolsUsableAtStart = false;
    rules.resetFinishStep = false;
    rules.enterGate = false;
    rules.checkWinGuard = true;
    rules.cleanGoalStrict = false;
    rules.sprayMoveTest = true;
    rules.keptGroupChangesBg = true;
    rules.bgFade = true;
    rules.callbackToolOut = false;
    rules.surfacesFromMasks = false;
    rules.surfaceOnMaskLayer = true;
    rules.releaseSetsFinishStep = true;
    rules.hasChangeBgStep = true;
    rules.cleanExitRefills = false;
    rules.cleanExitClearsFoam = true;
    rules.cleanExitToolOut = true;
    rules.sprayExitRefills = false;  // the spray exit sends the tool out
    rules.vfxEndBlink = true;
    rules.vfxEndStopsEffectSound = false;
    rules.tiles = MaskGroupRules::Tiles::PopTurnPop;
    rules.hasPartSteps = true;
    rules.disAssembleInOrder = false;
    rules.assembleFinishGuard = false;
}

// Scales x and y alike and leaves z at 1. With the holder's 0.01, kLargeMaskScale comes to 170 *
// 0.01 = 1.7 and kMaskScale to 1. Does nothing when there is no mask.
void Lv1LivingRoom::ScaleMask(float scale) {
    if (spriteMask) spriteMask->sceneObject()->SetLocalScale({scale, scale, 1});
}

// The base's actions are built into locals and called from the new ones, which sets the order:
// this level's work comes before the base's enter and execute, but after its exit.
void Lv1LivingRoom::CleanStep(MainStep::Action& onEnter, MainStep::Action& onExecute, MainStep::Action& onExit) {
    MainStep::Action enter, execute, exit;
    BaseMaskGroupLv::CleanStep(enter, execute, exit);
    // The water's update timer belongs to this entry.
    auto waterTimer = std::make_shared<float>(kWaterUpdateSeconds);
    onEnter = [this, enter] {
        if (curStepIndex == kCurtainStep) {
            if (curtainMask3) curtainMask3->sceneObject()->SetActive(true);
            if (dirtyWater) dirtyWater->maskInteraction = engine::MaskInteraction::VisibleInsideMask;
        }
        if (curStepIndex == kWaterStep) {
            if (winDownBg) winDownBg->SetActive(false);
            if (dirtyWater) dirtyWater->sceneObject()->SetActive(true);
        }
        // Set before enter(), so the base's entry work already finds the mask at its large size.
        if (curStepIndex == kLargeMaskStep || curStepIndex == kLargeMaskStep2) ScaleMask(kLargeMaskScale);
        enter();
    };
    onExecute = [this, execute, waterTimer] {
        // Runs ahead of execute(), so a winning release is seen here before the base handles it.
        // Once isFinishStep is set the water is left alone.
        if (curStepIndex == kWaterStep && dirtyWater && !isFinishStep) {
            const engine::Input& input = engine::Input::Get();
            if (input.pointerUp() && isWinStep) {
                dirtyWater->SetAlpha(1);  // the winning release leaves the water whole
            } else if (input.pointerHeld() && isUsingCorrectTool) {
                *waterTimer -= engine::time::Delta();
                // The timer runs down while the pointer is held with the right tool, so the
                // opacity changes about every 0.15 s of wiping, not on each frame.
                if (*waterTimer < 0) {
                    // Opacity is the erased share of the goal, capped at 1: 45 erased of a goal of
                    // 90 gives 0.5. A goal of 0 gives 1 and avoids the division; without a mask
                    // the erased share counts as 0.
                    const float erased = spriteMask ? spriteMask->percentDelete : 0.0f;
                    const float goal = static_cast<float>(curPercentWinStep);
                    dirtyWater->SetAlpha(goal > 0 ? std::min(1.0f, erased / goal) : 1.0f);
                    *waterTimer = kWaterUpdateSeconds;
                }
            }
        }
        execute();
    };
    onExit = [this, exit] {
        exit();
        // The index is already the next step's: steps 1 and 12 end here.
        if (curStepIndex == kLargeMaskStep + 1 || curStepIndex == kLargeMaskStep2 + 1) ScaleMask(kMaskScale);
    };
}

// The caller's callback runs first, then the curtain is drawn normally. The work sits in the
// callback so that the curtain changes when the base reports back, not when the change is
// requested.
void Lv1LivingRoom::ChangeMasksOb(const StepType1& nextStep, std::function<void()> callBack) {
    BaseMaskGroupLv::ChangeMasksOb(nextStep, [this, callBack = std::move(callBack)] {
        if (callBack) callBack();
        if (curStepIndex == kCurtainPlainStep && curtainMask3) curtainMask3->maskInteraction = engine::MaskInteraction::None;
    });
}

// Returns a copy of the list for the current step at once, even for the second set, whose parts
// are not initialised yet. At another index it logs an error and returns an empty list.
std::vector<engine::Ref<AssembleOb>> Lv1LivingRoom::EnterAssembleSet() {
    if (curStepIndex == kFirstSetStep) {
        if (_assembles) {
            _assembles->SetActive(true);
            engine::Tween::LocalMove(_assembles.get(), kFirstSetAt, kFirstSetSeconds);
        }
        for (const auto& part : liAssembleObs)
            if (part) part->Init(this);
        return liAssembleObs;
    }
    if (curStepIndex == kSecondSetStep) {
        // Shared by both branches below. With a container it runs 2 + 1 = 3 s after entry, when
        // the slide is over; without one it runs now, so the parts are still initialised.
        auto initParts = ForThisEntry([this] {
            for (const auto& part : liAssembleObs1)
                if (part) part->Init(this);
        });
        if (_assembles1) {
            _assembles1->SetActive(true);
            engine::Tween::LocalMove(_assembles1.get(), kSecondSetAt, kSecondSetSeconds)
                .SetEase(engine::Ease::OutCubic)
                .SetDelay(kSecondSetDelay)
                .OnComplete(initParts);
        } else {
            initParts();
        }
        return liAssembleObs1;
    }
    TH_LOG_ERROR(sceneObject()->name(), ": a put-back step at step ", curStepIndex, " has no set of parts");
    return {};
}

AudioClipId Lv1LivingRoom::AssemblePlaceSound() const {
    return curStepIndex == kSecondSetStep ? AudioClipId::Brick : AudioClipId::PutInSound;
}

void Lv1LivingRoom::AssembleStep(MainStep::Action& onEnter, MainStep::Action& onExecute, MainStep::Action& onExit) {
    BaseMaskGroupLv::AssembleStep(onEnter, onExecute, onExit);
    // Step 13 ends (or the win at step 14): the decoration fades in.
    onExit += [this] {
        if (curStepIndex != kSecondSetStep || !decor) return;
        // The fade holds its own reference to the renderer and tests it on each update, so it does
        // not depend on this level. It starts from the current alpha: a second run at the win,
        // with alpha already 1, shows no jump.
        engine::Ref<engine::SpriteRenderer> look = decor;
        look->sceneObject()->SetActive(true);
        engine::Tween::Value(look->alpha(), 1, kDecorFadeSeconds, [look](float a) {
            if (look) look->SetAlpha(a);
        });
    };
}

void Lv1LivingRoom::MemberFields(engine::FieldVisitor& v) {
    v.Field("_assembles1", _assembles1);
    v.Field("liAssembleObs1", liAssembleObs1);
    v.Field("winDownBg", winDownBg);
    v.Field("curtainMask3", curtainMask3);
    v.Field("dirtyWater", dirtyWater);
    v.Field("decor", decor);
}

void Lv1LivingRoom::FieldProblems(std::vector<FieldProblem>& out) const {
    BaseMaskGroupLv::FieldProblems(out);
    // The checks below index the list directly up to step 14, so a list under 15 entries is
    // reported and the rest is skipped.
    if (steps.size() < static_cast<size_t>(kMinSteps)) {
        out.push_back({"steps", engine::Str("the level's hooks need ", kMinSteps, " steps; there are ", steps.size())});
        return;
    }
    const auto kindAt = [this](int i) { return steps[static_cast<size_t>(i)].stepType; };
    for (int i : {kLargeMaskStep, kWaterStep, kCurtainStep, kLargeMaskStep2})
        if (kindAt(i) != StepType::Clean) out.push_back({"steps", engine::Str("step ", i, " must be a clean step")});
    if (kindAt(kCurtainPlainStep) != StepType::Clean && kindAt(kCurtainPlainStep) != StepType::Spawn)
        out.push_back({"steps", engine::Str("step ", kCurtainPlainStep, " must take a surface (clean or spray)")});
    if (kindAt(0) == StepType::Clean) out.push_back({"steps", "step 0 is entered twice and must not be a clean step"});
    for (size_t i = 0; i < steps.size(); ++i) {
        // The comparison catches both mistakes: a put-back step at index 5 (false against true)
        // and a clean step at index 13 (true against false). EnterAssembleSet has parts for these
        // two indexes and no others.
        const bool setStep = i == static_cast<size_t>(kFirstSetStep) || i == static_cast<size_t>(kSecondSetStep);
        if (setStep != (steps[i].stepType == StepType::Assemble))
            out.push_back({"steps", engine::Str("put-back steps belong at steps ", kFirstSetStep, " and ", kSecondSetStep,
                                                 " (step ", i, ")")});
    }
    CheckAssembleSet("liAssembleObs1", liAssembleObs1, out);
    Require(out, "_assembles", _assembles);
    Require(out, "_assembles1", _assembles1);
    Require(out, "winDownBg", winDownBg);
    Require(out, "curtainMask3", curtainMask3);
    Require(out, "dirtyWater", dirtyWater);
    Require(out, "decor", decor);
}
