/*
 * Drives a wiping level in which two props make way for steps 1 and 6. StartStep sends the old
 * tool out, takes over the new step's tool and runs the action registered for the step's kind. The
 * wipe built by CleanStep does the prop work in its exit handler, when curStepIndex already names
 * the step being entered. Other steps bring their tool in after a short delay, while steps 1 and 6
 * leave that to the callback that ends the prop move. The index and curStepToolOb must therefore
 * be set before the exit runs.
 */
#include "levels/Lv14LivingRoom.h"

#include "core/GameRemoteConfigHandler.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/tween/Tween.h"

namespace {

// Gives nullptr both for a missing stage and for one without a sprite renderer.
std::shared_ptr<engine::Sprite> StageSprite(engine::SceneObject* stage) {
    if (!stage) return nullptr;
    auto* look = stage->GetComponent<engine::SpriteRenderer>();
    return look ? look->sprite : nullptr;
}

// Does nothing for a null object or one without a renderer, since it is called with curMaskOb and
// objMove1 and either may be unset.
void ShowInsideMask(engine::SceneObject* object) {
    if (!object) return;
    if (auto* look = object->GetComponent<engine::SpriteRenderer>())
        look->maskInteraction = engine::MaskInteraction::VisibleInsideMask;
}

}  // namespace

// Reads curStepToolOb when it runs, not when it was scheduled, so a delayed call or a prop
// callback moves the tool that is current by then. A step without a tool returns quietly; a
// missing anchor is logged.
void Lv14LivingRoom::SlideStepToolIn() {
    BaseTool* tool = curStepToolOb.get();
    if (!tool) return;
    if (!startPosTool || !defaultPosTool) {
        TH_LOG_ERROR("Lv14LivingRoom: startPosTool and defaultPosTool must be set for the step tool to enter");
        return;
    }
    tool->Move(startPosTool.get(), defaultPosTool.get(), kToolSpeed);
}

void Lv14LivingRoom::StartStep() {
    // Taken before curStepToolOb is overwritten below, as this is the tool that has to leave.
    BaseTool* previous = curStepToolOb.get();
    isFinishStep = false;
    isWinStep = false;
    percentStep = 0;
    if (previous) {
        if (startPosTool)
            previous->Move(previous->sceneObject(), startPosTool.get(), kToolSpeed);
        else
            TH_LOG_ERROR("Lv14LivingRoom: startPosTool is not set; ", previous->sceneObject()->name(),
                         " stays where it is");
    }
    const StepEntry* step = CurrentStep();
    if (!step) {
        TH_LOG_ERROR("Lv14LivingRoom: step ", curStepIndex, " is outside the ", steps.size(), " steps; nothing starts");
        curStepToolOb.Reset();
        return;
    }
    curStepToolOb = step->stepTool;
    // At these steps the prop moves bring the tool in once the way is clear.
    if (curStepIndex != kFirstPropStep && curStepIndex != kSecondPropStep)
        engine::Tween::DelayedCall(kToolEnterDelay, [this] { SlideStepToolIn(); })
            .SetTarget(engine::Ref<engine::Object>(this));
    if (vfxWin) vfxWin->SetActive(false);
    const auto entry = stepActions.find(step->stepType);
    if (entry != stepActions.end() && entry->second) entry->second();
}

void Lv14LivingRoom::ChangeMaskOb() {
    // The index goes up even past the end of maskObs, while curMaskOb keeps the last stage. With
    // three stages, index 2 shows the last one, and the call that makes it 3 changes nothing else.
    curMaskIndex += 1;
    if (curMaskIndex >= static_cast<int>(maskObs.size())) return;  // the last stage stays in view
    if (curMaskOb) curMaskOb->SetActive(false);
    curMaskOb = maskObs[static_cast<size_t>(curMaskIndex)];
    if (!curMaskOb) {
        TH_LOG_ERROR("Lv14LivingRoom: mask stage ", curMaskIndex, " is not set");
        return;
    }
    if (spriteMask) spriteMask->ResetSprite(StageSprite(curMaskOb.get()));
    ClearTileMap();
    if (curStepIndex != kSecondPropStep) curMaskOb->SetActive(true);  // else shown when objMove1 is back
}

// An index outside 0 to 3 places nothing.
void Lv14LivingRoom::SpawnTileMap(int index, engine::Vec3 pos) {
    if (index == 0) {
        const bool effect = GameRemoteConfigHandler::tool_effect;
        PlaceTileWithScalingAndRotation(tileMap.get(), tiles, pos, 0, effect, effect, false);
    } else if (index >= 1 && index <= 3) {
        BaseLvType1::SpawnTileMap(index, pos);
    }
}

// Assigns the three handlers without calling the base version, so what stands here is the whole
// wipe.
void Lv14LivingRoom::CleanStep(MainStep::Action& onEnter, MainStep::Action& onExecute, MainStep::Action& onExit) {
    onEnter = [this] {
        canCheckPercent = true;
        if (spriteMask) spriteMask->isUpdateTexture = true;
        if (const StepEntry* step = CurrentStep()) curPercentWinStep = step->percentStepWin;  // no large-mask goal here
        engine::log::Info(engine::Str("!!!!!!!!! ", curStepIndex));
        ShowInsideMask(curMaskOb.get());
    };
    onExecute = [this] { UpdateCleanStep(); };
    onExit = [this] {
        ClearTileMap();
        engine::log::Info(engine::Str("!!!!!!!!!1 ", curStepIndex));
        // The exit runs with the index of the step being entered; 0 only at the win of a one-step list.
        if (curStepIndex != 0) {
            ChangeMaskOb();
            if (curStepIndex == kSecondPropStep) {
                // Both props move at once: objMove2 takes 1.5 s to leave and objMove1 2 s to
                // return, so the hidden stage and the tool appear after 2 s. With its own scale as
                // the target and a scale time of 0, objMove2 leaves without a lift.
                if (objMove2) MoveOffScreen(objMove2.get(), posOffScreen2, kSecondLeaveSeconds, objMove2->localScale(), 0, {});
                MoveReturn(objMove1.get(), kReturnSeconds, [this] {
                    ShowInsideMask(objMove1.get());
                    if (curMaskOb) curMaskOb->SetActive(true);
                    SlideStepToolIn();
                });
            } else if (curStepIndex == kFirstPropStep) {
                // Tested here because the prop's scale is read for the arguments. Lift and move
                // run one after the other, so the tool starts in after 0.5 + 1 = 1.5 s, or at once
                // when there is no prop.
                if (objMove1)
                    MoveOffScreen(objMove1.get(), posOffScreen, kFirstLeaveSeconds, objMove1->localScale() * kLiftScale,
                                  kLiftSeconds, [this] { SlideStepToolIn(); });
                else
                    SlideStepToolIn();
            }
        }
        // Last, so that the refill comes after ChangeMaskOb has given the mask the new stage's
        // sprite.
        if (spriteMask) spriteMask->RefillTextureMask();
    };
}

void Lv14LivingRoom::MoveOffScreen(engine::SceneObject* object, engine::Vec3 target, float moveTime,
                                   engine::Vec3 targetScale, float scaleTime, std::function<void()> then) {
    if (!object) {
        TH_LOG_ERROR("Lv14LivingRoom: no prop to send off screen");
        if (then) then();
        return;
    }
    // Saved before the scale tween starts, as the callback scales back to it. Both props share
    // this one field, so their moves off screen must not overlap.
    sizeOri = object->localScale();
    const engine::Ref<engine::SceneObject> prop = object;
    auto sequence = engine::Tween::Sequence();
    sequence.Append(engine::Tween::Scale(object, targetScale, scaleTime).SetEase(engine::Ease::InOutQuad));
    sequence.Append(engine::Tween::Move(object, target, moveTime).SetEase(engine::Ease::InOutQuad));
    sequence.AppendCallback([this, prop, then] {
        // The prop may be gone when the sequence ends, so it is tested again. Scaling back matters
        // for objMove1, which MoveReturn shows again without touching its scale: a prop of scale 1
        // was lifted to 1.1 and must return to 1.
        if (prop) {
            engine::Tween::Scale(prop.get(), sizeOri, kRestoreScaleSeconds);
            prop->SetActive(false);
        }
        if (then) then();
    });
    // Stopping the level stops the move and what follows it.
    sequence.SetTarget(engine::Ref<engine::Object>(this));
}

// Starts from wherever the object stands, which for objMove1 is where MoveOffScreen left it. If
// the object is missing, `then` still runs, so step 6 still gets its stage and tool.
void Lv14LivingRoom::MoveReturn(engine::SceneObject* object, float moveTime, std::function<void()> then) {
    if (!object) {
        TH_LOG_ERROR("Lv14LivingRoom: objMove1 is not set; nothing comes back");
        if (then) then();
        return;
    }
    object->SetActive(true);
    auto sequence = engine::Tween::Sequence();
    sequence.Append(engine::Tween::Move(object, posOri, moveTime).SetEase(engine::Ease::InOutQuad));
    sequence.AppendCallback([then] {
        if (then) then();
    });
    sequence.SetTarget(engine::Ref<engine::Object>(this));
}

void Lv14LivingRoom::Fields(engine::FieldVisitor& v) {
    BaseLvType1::Fields(v);
    v.Field("objMove1", objMove1);
    v.Field("objMove2", objMove2);
    v.Field("posOri", posOri);
    v.Field("posOffScreen", posOffScreen);
    v.Field("posOffScreen2", posOffScreen2);
}

void Lv14LivingRoom::FieldProblems(std::vector<FieldProblem>& out) const {
    BaseLvType1::FieldProblems(out);
    const int count = static_cast<int>(steps.size());
    // The prop moves run from the exit of the wipe before steps 1 and 6.
    for (int hook : {kFirstPropStep, kSecondPropStep}) {
        // A list that ends before the hook step does not reach that prop move. With 6 steps the
        // last index is 5, so only step 0 is checked.
        if (count <= hook) continue;
        if (steps[static_cast<size_t>(hook - 1)].stepType != StepType::Clean)
            out.push_back({"steps", engine::Str("step ", hook - 1, " must be a wipe: its exit moves the props for step ",
                                                hook)});
    }
    if (count > kFirstPropStep && !objMove1) out.push_back({"objMove1", "the first prop leaves at step 1"});
    if (count > kSecondPropStep && !objMove2) out.push_back({"objMove2", "the second prop leaves at step 6"});
}
