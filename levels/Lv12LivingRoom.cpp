/*
 * Extends the base level with a watering step, a sliding trash bin and two special mask shapes.
 * Init adds the watering kind to the step table, and ChangeStep then has a builder fill that
 * step's enter, execute and exit actions. The throw step adds to the base's actions, the wipe
 * keeps the base's enter and execute but replaces its exit, and watering builds its own. Shapes
 * are chosen by curStepIndex at the moment a wipe exits, so the order of steps in the template
 * matters. FieldProblems checks the template against these needs.
 */
#include "levels/Lv12LivingRoom.h"

#include "core/AudioManager.h"
#include "core/GameRemoteConfigHandler.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/tween/Tween.h"
#include "gameplay/HoldObject.h"

void Lv12LivingRoom::Init() {
    BaseLvType1::Init();
    // The entry has to be in the table before the StartStep below, or a template that opens with
    // watering would not find its kind there.
    stepActions[StepType::SprayWater] = [this] {
        _mainStep.ChangeStep([this](MainStep::Action& onEnter, MainStep::Action& onExecute, MainStep::Action& onExit) {
            SprayWaterStep(onEnter, onExecute, onExit);
        });
    };
    StartStep();  // step 0 again, now with the added kind in the table
}

void Lv12LivingRoom::Win() {
    // Taken before the base call, so that only the call that really opens the win show rearms the
    // report. A repeated Win leaves the running timer alone, and cancelling first keeps a single
    // OnWin pending.
    const bool showing = IsWinShowing();
    BaseLvType1::Win();
    if (showing || !IsWinShowing()) return;  // the base refused a second win show
    CancelInvoke("OnWin");
    Invoke("OnWin", kWinReportDelay);
}

void Lv12LivingRoom::SpawnTileMap(int index, engine::Vec3 pos) {
    // Read again for each tile, so a changed flag counts from the next tile on. With it off, tiles
    // 0 and 3 are still placed, with the effect arguments false.
    const bool effect = GameRemoteConfigHandler::tool_effect;
    switch (index) {
        case 0:
            BaseLvType1::SpawnTileMap(0, pos);
            PlaceTileWithScalingAndRotation(tileMap.get(), tiles, pos, 0, effect, effect, false);
            break;
        case 1:
        case 2: BaseLvType1::SpawnTileMap(index, pos); break;
        case 3: PlaceTileWithScalingAndRotation(tileMap1.get(), tiles, pos, 3, effect, false, effect); break;
        default: break;
    }
}

void Lv12LivingRoom::ThrowTrashStep(MainStep::Action& onEnter, MainStep::Action& onExecute, MainStep::Action& onExit) {
    BaseLvType1::ThrowTrashStep(onEnter, onExecute, onExit);
    // Added with += so that the base's own enter action stays in place.
    onEnter += [this] {
        if (!trashCan || !startTrashCan) return;
        if (!defPosTrashCan) {
            TH_LOG_ERROR("Lv12LivingRoom: defPosTrashCan is not set; the bin stays where it is");
            return;
        }
        // The slide begins 0.5 s after the step starts, together with the sound, and the bin
        // arrives at 0.8 s.
        engine::Tween::Move(trashCan.get(), defPosTrashCan->position(), kBinSlideSeconds).SetDelay(kBinInDelay);
        engine::Tween::DelayedCall(kBinInDelay, [] { AudioManager::Instance()->PlaySFX(AudioClipId::ThrowTrash, 1); })
            .SetTarget(engine::Ref<engine::Object>(this));
    };
    onExit += [this] {
        // A bin standing at y 1 starts sinking after 0.2 s and comes to rest at y -2.
        if (!trashCan) return;
        // The end point is taken now, from where the bin stands when the step ends.
        engine::Tween::MoveY(trashCan.get(), trashCan->position().y - kBinDrop, kBinSlideSeconds).SetDelay(kBinOutDelay);
    };
}

void Lv12LivingRoom::CleanStep(MainStep::Action& onEnter, MainStep::Action& onExecute, MainStep::Action& onExit) {
    BaseLvType1::CleanStep(onEnter, onExecute, onExit);
    // Plain assignment drops the exit the base has just built, so whatever this level needs at the
    // end of a wipe must be done here.
    onExit = [this] {
        ClearTileMap();
        // The stage change comes before the shape is picked; in the other order the new stage's
        // own shape would replace the special one.
        ChangeMaskOb();
        if (!spriteMask) return;
        // The exit runs with the index of the step being entered.
        if (curStepIndex == kWallStep || curStepIndex == kTextureStep) {
            // Leaving the wipe at step 4 runs this with index 5 and loads maskTexture; leaving the
            // one at step 8 runs it with 9 and loads maskWall.
            const engine::AssetRef<engine::Sprite>& shape = curStepIndex == kWallStep ? maskWall : maskTexture;
            if (shape)
                spriteMask->ResetSprite(shape.Shared());
            else
                TH_LOG_ERROR("Lv12LivingRoom: ", curStepIndex == kWallStep ? "maskWall" : "maskTexture",
                             " is not set; step ", curStepIndex, " keeps its stage's own shape");
        }
        // Refilled last, so the next step starts with a whole mask in whichever shape was just
        // loaded.
        spriteMask->RefillTextureMask();
    };
}

bool Lv12LivingRoom::ShouldThrowTrash(float x, float y) {
    if (!posThrowMin || !posThrowMax) {
        TH_LOG_ERROR("Lv12LivingRoom: posThrowMin and posThrowMax must be set; nothing is thrown");
        return false;
    }
    // posThrowMin must be the lower left corner, since swapped corners accept no point. With
    // corners (1,1) and (3,2), the point (2,1.5) is thrown, but (3,1.5) lies on the edge and is
    // not.
    const engine::Vec3 lo = posThrowMin->position(), hi = posThrowMax->position();
    return lo.x < x && x < hi.x && lo.y < y && y < hi.y;
}

void Lv12LivingRoom::SprayWaterStep(MainStep::Action& onEnter, MainStep::Action& onExecute, MainStep::Action& onExit) {
    // Built inside the step's start, so this is the tool of the step being entered.
    const engine::Ref<HoldObject> can = dynamic_cast<HoldObject*>(curStepToolOb.get());
    onEnter = [this] {
        if (!flower) {
            TH_LOG_ERROR("Lv12LivingRoom: flower is not set; the watering step cannot end");
            return;
        }
        // The area is switched on only now, so the flower's collider takes no part in the steps
        // before.
        if (auto* area = flower->GetComponent<engine::BoxCollider2D>()) area->SetEnabled(true);
    };
    // The can is captured by value, so the action keeps this step's tool even if curStepToolOb
    // changes. If the tool is no HoldObject the cast gives null and the progress is simply not
    // updated.
    onExecute = [this, can] {
        const engine::Input& input = engine::Input::Get();
        if (input.pointerHeld() && can) percentStep = can->timeSpentInArea;
        // Both conditions must hold in the same frame: a release while the flower is still active
        // ends nothing, and the player can go on watering.
        if (flower && !flower->activeSelf() && input.pointerUp()) {
            OnStepEnd();
            NextStepOrWin();
        }
    };
    onExit.Clear();
}

void Lv12LivingRoom::Fields(engine::FieldVisitor& v) {
    BaseLvType1::Fields(v);
    v.Field("trashCan", trashCan);
    v.Field("startTrashCan", startTrashCan);
    v.Field("defPosTrashCan", defPosTrashCan);
    v.Field("flower", flower);
    v.Field("maskWall", maskWall);
    v.Field("maskTexture", maskTexture);
}

void Lv12LivingRoom::FieldProblems(std::vector<FieldProblem>& out) const {
    BaseLvType1::FieldProblems(out);
    auto kindAt = [this](int index) {
        // Only the upper end is checked, so callers must not pass a negative index; the ones below
        // pass 4, 5, 8 and 9.
        return index < static_cast<int>(steps.size()) ? steps[static_cast<size_t>(index)].stepType : StepType::None;
    };
    // Both steps must be wipes because the shape is loaded by the exit of the one before. A spray
    // at 4 followed by a wipe at 5 never loads maskTexture, so none is demanded.
    auto wipedInto = [&](int index) { return kindAt(index - 1) == StepType::Clean && kindAt(index) == StepType::Clean; };
    if (wipedInto(kTextureStep) && !maskTexture)
        out.push_back({"maskTexture", "steps 4 and 5 are wipes, so step 5 needs the textured surface's shape"});
    if (wipedInto(kWallStep) && !maskWall)
        out.push_back({"maskWall", "steps 8 and 9 are wipes, so step 9 needs the wall's shape"});

    bool watering = false;
    for (size_t i = 0; i < steps.size(); ++i) {
        if (steps[i].stepType != StepType::SprayWater) continue;
        watering = true;
        // Each watering step with a wrong or empty tool gets its own entry, while the flower,
        // shared by them all, is checked once after the loop.
        if (!dynamic_cast<const HoldObject*>(steps[i].stepTool.get()))
            out.push_back({"steps", engine::Str("step ", i, " waters the flower and needs a HoldObject as its tool")});
    }
    if (!watering) return;
    if (!flower) {
        out.push_back({"flower", "the watering step needs the flower"});
        // Leaves here because the checks below dereference the flower. Those do not return, so one
        // pass can report several faults.
        return;
    }
    if (!flower->CompareTag(HoldObject::kAreaTag))
        out.push_back({"flower", "the flower must be tagged AreaEffect for the watering can to measure it"});
    if (!flower->GetComponent<engine::BoxCollider2D>())
        out.push_back({"flower", "the flower needs a box collider, enabled when the watering step starts"});
    if (!flower->GetComponent<engine::SpriteRenderer>())
        out.push_back({"flower", "the flower needs the sprite renderer the watering can hides"});
}
