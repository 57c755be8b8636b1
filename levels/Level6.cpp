/*
 * Runs spray, wipe and drop steps over a list of pictures, where the drop ends through a routine
 * and not in its execute handler. A tool held over the bowl starts FlushWater, which plays the
 * flush and then moves on through EndFlush and CheckWin. If the level finishes as lost during the
 * flush, advanceAfterRevive_ keeps the advance until OnUpdate finds the level in play again. The
 * wipe and drop exits both take the next picture through ChangeMaskOb, so the list must be long
 * enough for both.
 */
#include "levels/Level6.h"

#include "core/AudioManager.h"
#include "core/GameRemoteConfigHandler.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/tween/Tween.h"

using engine::Vec3;

Level6::Level6() {
    rules.pictureField = "toilets";
    rules.hasTrash = false;
    // With this off, the spray and wipe handlers clear isFinishStep themselves at enter and exit.
    rules.resetFinishStep = false;
    rules.resetWinAndProgress = true;
    rules.toolOut = PictureListRules::ToolOut::ToStartPos;
    rules.toolIn = PictureListRules::ToolIn::WithDuration;
    rules.toolInSeconds = kToolInSeconds;
    rules.maskStart = PictureListRules::MaskStart::FirstPicture;
    rules.sprayPoint = PictureListRules::SprayPoint::LastPickedTool;
    rules.moveGate = PictureListRules::MoveGate::None;
    rules.largeMask = PictureListRules::LargeMask::ScaledTimesGoal;
    rules.largeMaskLog = false;  // the spray logs its large-mask goal, the wipe does not
    rules.rebindMaskAfterWipe = false;
    rules.tiles = PictureListRules::Tiles::Custom;
    rules.throwInside = true;  // the tablet drops strictly inside the bowl rectangle
    // Makes the flush startable by name, as a second way in beside the drop step.
    DefineInvokable("RunAnimFlush", [this] { RunAnimFlush(); });
}

// Kinds that are not named here fall to the default, so a newly added StepType is rejected until
// it gets a case.
BasePictureListLv::KindRule Level6::RuleFor(StepType kind) const {
    switch (kind) {
        case StepType::Clean:
        case StepType::Spawn:
        case StepType::Drop: return KindRule::Handled;
        case StepType::None:
        case StepType::Throw:
        case StepType::Arrange:
        case StepType::TurnOffGas:
        case StepType::DisAssemble:
        case StepType::Assemble:
        case StepType::UnPlug:
        case StepType::Plug:
        case StepType::ChangeBg: return KindRule::Ignored;
        default: return KindRule::Rejected;
    }
}

void Level6::BuildStep(StepType kind, MainStep::Action& onEnter, MainStep::Action& onExecute, MainStep::Action& onExit) {
    if (kind == StepType::Drop) {
        DropStep(onEnter, onExecute, onExit);
        return;
    }
    BasePictureListLv::BuildStep(kind, onEnter, onExecute, onExit);
}

void Level6::OnUpdate() {
    // The flag is cleared before EndFlush so that the advance is made once, and all of this comes
    // before the base update runs the current step.
    if (advanceAfterRevive_ && !isFinish) {  // a flush ended while the level was lost; it plays again
        advanceAfterRevive_ = false;
        EndFlush();
    }
    BasePictureListLv::OnUpdate();
}

// ---- steps ---------------------------------------------------------------------------------------

void Level6::SprayStep(MainStep::Action& onEnter, MainStep::Action& onExecute, MainStep::Action& onExit) {
    onEnter = [this] {
        isFinishStep = false;
        if (const StepEntry* step = CurrentStep()) {
            // The goal comes from MaskGoal and not straight from percentStepWin, because this
            // level scales the goal for large masks.
            curPercentWinStep = MaskGoal(*step, /*logIt=*/true);
            indexSpawnSprite = step->indexSpawnSprite;
        }
    };
    onExecute = [this] {
        // Without a main camera the frame is skipped; the step neither progresses nor ends.
        if (isFinishStep || !engine::Camera::Main()) return;
        SprayFrame(StepSpray(), false, [this] { CheckWin(); });
    };
    onExit = [this] {
        isFinishStep = false;
        if (spriteMask) spriteMask->RefillTextureMask();  // the spray's erasing only measured progress
    };
}

void Level6::CleanStep(MainStep::Action& onEnter, MainStep::Action& onExecute, MainStep::Action& onExit) {
    BasePictureListLv::CleanStep(onEnter, onExecute, onExit);
    // The base's enter is moved out first and captured by value. A wrapper that called onEnter
    // itself would end up calling itself.
    MainStep::Action enter = std::move(onEnter);
    onEnter = [this, enter] {
        isFinishStep = false;
        enter();
    };
    onExit = [this] {
        isFinishStep = false;
        ChangeMaskOb(false);
        // The exit runs after the index moved: this is the wipe that enters the wall step.
        if (curStepIndex == kWallStep && spriteMask) {
            spriteMask->sceneObject()->SetLocalScale({kWallMaskScale, kWallMaskScale, 1});
            spriteMask->ResetSprite(maskWall.Shared());
        }
        // The refill comes last, so that it follows the new wall shape when one has just been set.
        if (spriteMask) spriteMask->RefillTextureMask();
    };
}

void Level6::DropStep(MainStep::Action& onEnter, MainStep::Action& onExecute, MainStep::Action& onExit) {
    onEnter = [this] {
        if (objDirt) {
            // Shown at scale 0 first, so that the dirt grows in from nothing instead of appearing
            // at full size.
            objDirt->SetActive(true);
            objDirt->SetLocalScale({0, 0, 0});
        }
        AudioManager::Instance()->PlaySFX(AudioClipId::FlushToilet);
        if (objDirt) engine::Tween::Scale(objDirt.get(), 1.0f, kDirtInSeconds);
    };
    onExecute = [this] {
        // The drop needs no release: it happens on the first held frame in which the tool is
        // inside the rectangle.
        if (!engine::Input::Get().pointerHeld()) return;
        BaseTool* tablet = curStepToolOb.get();
        if (!tablet || !posThrowMin || !posThrowMax) return;
        if (objFlush && objFlush->activeInHierarchy()) return;  // the flush runs: no second drop
        const Vec3 at = tablet->sceneObject()->position();
        if (!ShouldThrowTrash(at.x, at.y)) return;
        const Vec3 lo = posThrowMin->position(), hi = posThrowMax->position();
        // Snaps the tool to the middle of the rectangle: corners (-1, -2) and (3, 0) give (1, -1),
        // with z set to 0.
        tablet->sceneObject()->SetPosition({(lo.x + hi.x) / 2, (lo.y + hi.y) / 2, 0});
        if (tablet->Anim) tablet->Anim->SetTrigger(kDoneTrigger);
        tablet->ForceEnd();
        StartRoutine(FlushWater());
    };
    onExit = [this] {
        // The picture must change before the mask is reshaped, because SpriteOf reads the new
        // curPictureOb.
        ChangeMaskOb(true);  // the toilet of the drop stays shown under the next one
        if (spriteMask) {
            spriteMask->ResetSprite(SpriteOf(curPictureOb.get()));
            spriteMask->RefillTextureMask();
        }
    };
}

void Level6::RunAnimFlush() {
    // Two flushes at once would each reach EndFlush and advance the level twice.
    if (flushing_) {
        TH_LOG_WARNING(sceneObject()->name(), ": the flush runs already; not started again");
        return;
    }
    StartRoutine(FlushWater());
}

engine::Routine Level6::FlushWater() {
    flushing_ = true;
    // This bare pointer is used only before the first wait. After each co_await objFlush and
    // objDirt are tested afresh, since they may be gone by then.
    engine::SceneObject* swirl = objFlush.get();
    if (swirl) {
        swirl->SetActive(true);
        engine::Tween::RotateZ(swirl, kSwirlDegrees, kSwirlTurnSeconds);  // the default shortest-path mode
    }
    co_await engine::Seconds(kFlushDirtDelay);
    if (objDirt) engine::Tween::Scale(objDirt.get(), 0.0f, kDirtOutSeconds);
    // Progress is full as soon as the dirt starts to shrink, before the step itself ends.
    percentStep = 1;
    if (objFlush)
        if (auto* look = objFlush->GetComponent<engine::SpriteRenderer>())
            engine::Tween::To<float>(
                engine::Ref<engine::Object>(look), [look] { return look->alpha(); }, [look](float a) { look->SetAlpha(a); },
                0.0f, kSwirlFadeSeconds);
    co_await engine::Seconds(kFlushEndDelay);
    if (objFlush) objFlush->SetActive(false);
    engine::log::Info(engine::Str("Current step ", curStepIndex));
    OnStepEnd();
    // Only a lost level leaves an advance to be made up; after a win there is no next step.
    // flushing_ is cleared on this path too, or RunAnimFlush would refuse from then on.
    if (isFinish) {
        // Lost (or won) meanwhile: no win show and no next step now; a revive takes the advance up.
        advanceAfterRevive_ = !IsWinShowing();
        flushing_ = false;
        co_return;
    }
    EndFlush();
}

void Level6::EndFlush() {
    // Cleared before CheckWin, so that a step started from there finds the flush free.
    flushing_ = false;
    CheckWin();
}

// ---- pictures and foam ---------------------------------------------------------------------------

void Level6::ChangeMaskOb(bool keepShown) {
    // With 3 pictures and index 2, 2 + 1 >= 3 ends here: the index and the picture stay as they
    // are, but the foam is still cleared. An empty next entry is treated the same way.
    if (curPictureIndex + 1 >= static_cast<int>(pictures.size()) || !pictures[static_cast<size_t>(curPictureIndex) + 1]) {
        TH_LOG_ERROR(sceneObject()->name(), ": no picture ", curPictureIndex + 1, " in toilets; the current one stays");
        ClearTileMap();
        return;
    }
    // With keepShown the old picture stays active beneath the new one; otherwise only one of the
    // two shows.
    if (curPictureOb && !keepShown) curPictureOb->SetActive(false);
    curPictureIndex += 1;
    curPictureOb = pictures[static_cast<size_t>(curPictureIndex)];
    curPictureOb->SetActive(true);
    ClearTileMap();
    engine::log::Error(engine::Str("Current mask ob: ", curPictureIndex));
}

void Level6::SpawnTileMap(int index, Vec3 pos) {
    const bool fx = GameRemoteConfigHandler::tool_effect;
    // Tiles 0 and 3 go to tileMap; 1, 2 and 4 go to tileMap1. Tiles 2 and 4 are set plainly,
    // without the effect, so their map and index are checked here. An index outside 0 to 4 places
    // nothing.
    switch (index) {
        case 0:
        case 3: PlaceTileWithScalingAndRotation(tileMap.get(), tiles, pos, index, fx, fx, false); return;
        case 1: PlaceTileWithScalingAndRotation(tileMap1.get(), tiles, pos, index, fx, false, fx); return;
        case 2:
        case 4:
            if (!tileMap1 || index >= static_cast<int>(tiles.size())) {
                TH_LOG_ERROR(sceneObject()->name(), ": foam tile ", index, " has no tile map or tile");
                return;
            }
            tileMap1->SetTile(tileMap1->WorldToCell(pos), tiles[static_cast<size_t>(index)].Shared());
            return;
        default: return;
    }
}

// ---- template ------------------------------------------------------------------------------------

void Level6::Fields(engine::FieldVisitor& v) {
    BasePictureListLv::Fields(v);
    v.Field("objDirt", objDirt);
    v.Field("objFlush", objFlush);
    v.Field("maskWall", maskWall);
}

void Level6::FieldProblems(std::vector<FieldProblem>& out) const {
    BasePictureListLv::FieldProblems(out);
    size_t drops = 0;
    // The last step is left out because the win follows it and its exit takes no picture. Steps of
    // drop, wipe, drop therefore count one drop.
    for (size_t i = 0; i + 1 < steps.size(); ++i)
        if (steps[i].stepType == StepType::Drop) ++drops;
    const size_t needed = PicturesNeeded() + drops;
    // When the list is too short even for PicturesNeeded(), this message is left out.
    if (drops > 0 && pictures.size() < needed && pictures.size() >= PicturesNeeded())
        out.push_back({"toilets", engine::Str("the steps reach ", needed, " pictures; the list has ", pictures.size())});
    bool anyDrop = false;
    // This loop includes the last step: a drop there needs no further picture, but it still needs
    // its tool.
    for (size_t i = 0; i < steps.size(); ++i) {
        if (steps[i].stepType != StepType::Drop) continue;
        anyDrop = true;
        if (!steps[i].stepTool) out.push_back({"steps", engine::Str("drop step ", i, " has no tool to drop")});
    }
    if (anyDrop) {
        Require(out, "posThrowMin", posThrowMin);
        Require(out, "posThrowMax", posThrowMax);
        Require(out, "objDirt", objDirt);
        Require(out, "objFlush", objFlush);
    }
    const size_t wall = static_cast<size_t>(kWallStep);
    // The size test guarantees that the wall step exists and that the index before it is valid.
    // The shape is needed only if that previous step is a wipe, because only the wipe's exit loads
    // it.
    if (steps.size() > wall && steps[wall - 1].stepType == StepType::Clean) {
        if (!maskWall)
            out.push_back({"maskWall", "the wipe that enters step 8 loads it into the mask"});
        else if (const std::string problem = AnimSpriteMask::ShapeProblem(*maskWall.get()); !problem.empty())
            out.push_back({"maskWall", problem});
    }
}
