/*
 * Runs a picture-list level on simpler rules: the constructor sets the base's tool, foam and win
 * behaviour, and the three step builders assign their own actions. OnUpdate executes the current
 * step until Win sets _isFinish. Throw steps end on the trash count, spray and wipe steps on the
 * mask's erased percentage, and each of them calls CheckWin at a pointer release.
 */
#include "levels/LvDemo.h"

#include "engine/input/Input.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/World.h"
#include "gameplay/SpawnObject.h"
#include "platform/Haptics.h"

LvDemo::LvDemo() {
    rules.pictureField = "pans";
    rules.resetWinAndProgress = false;  // no flag is reset at a step change
    rules.toolOut = PictureListRules::ToolOut::Stays;
    rules.toolIn = PictureListRules::ToolIn::NotMoved;
    rules.sprayPoint = PictureListRules::SprayPoint::Pointer;
    rules.tiles = PictureListRules::Tiles::Plain;
    rules.throwInside = false;
    rules.winSound = false;
    rules.winHidesTools = true;
    rules.winReportDelay = kWinDelay;
}

void LvDemo::Init() {
    platform::Haptics::Init();
    // This has to stand a second run, as OnStart calls Init again, so the flag and the timer go
    // back to their start values first.
    _isFinish = false;
    _timerSpawn = 0;
    BasePictureListLv::Init();
}

// The first frame starts the level over: the first step's exit and enter run once more.
void LvDemo::OnStart() { Init(); }

void LvDemo::OnUpdate() {
    if (!_isFinish) _mainStep.Execute();
}

void LvDemo::Win() {
    if (_isFinish) return;
    // Set before the base call, so a nested or later Win returns at once.
    _isFinish = true;
    BasePictureListLv::Win();
}

void LvDemo::ToolsAppear() {
    for (const auto& tool : liTools)
        if (tool) tool->Appear();
}

void LvDemo::ThrowTrashStep(MainStep::Action& onEnter, MainStep::Action& onExecute, MainStep::Action& onExit) {
    onEnter = [this] {
        for (const auto& trash : liTrashObs)
            if (trash) trash->Init(this);
    };
    onExecute = [this] {
        if (!engine::Input::Get().pointerUp() || !curTrashOb) return;
        TrashOb* trash = curTrashOb.get();
        // The item's own position counts, not the finger's. An item that is not thrown stays in
        // the count, and the step stays open until numOfActiveTrash reaches 0.
        const engine::Vec3 at = trash->sceneObject()->position();
        if (ShouldThrowTrash(at.x, at.y)) {
            trash->Throw();
            numOfActiveTrash -= 1;
        }
        curTrashOb.Reset();
        if (numOfActiveTrash <= 0) CheckWin();
    };
    onExit = [this] {
        if (spriteMask) spriteMask->RefillTextureMask();
        ToolsAppear();
    };
}

void LvDemo::SprayStep(MainStep::Action& onEnter, MainStep::Action& onExecute, MainStep::Action& onExit) {
    onEnter = [this] {
        if (const StepEntry* step = CurrentStep()) indexSpawnSprite = step->indexSpawnSprite;
    };
    onExecute = [this] {
        const engine::Input& input = engine::Input::Get();
        if (input.pointerUp()) {
            if (spriteMask && spriteMask->percentDelete >= kSprayGoal) CheckWin();
            return;
        }
        if (!input.pointerHeld() || !isUsingCorrectTool) return;
        const engine::Vec2 point = input.pointerWorld();
        // The distance is taken from the last tile, not the last frame, and the timer counts only
        // while it is exceeded. At 0.06 s a frame the timer reads 0.06, 0.12, then 0.18, which
        // stamps; the reset to 0 drops the extra 0.03 s.
        if (engine::Vec2::Distance(point, lastPosMouse) <= kFoamMove) return;
        _timerSpawn += engine::time::Delta();
        if (_timerSpawn < kFoamSeconds) return;
        if (SpawnObject* spray = StepSpray()) {
            const engine::Vec2 at = point + spray->offsetSpawn;
            SpawnTileMap(indexSpawnSprite, {at.x, at.y, 0});
        }
        _timerSpawn = 0;
        lastPosMouse = point;
    };
    onExit = [this] {
        if (spriteMask) spriteMask->RefillTextureMask();
    };
}

void LvDemo::CleanStep(MainStep::Action& onEnter, MainStep::Action& onExecute, MainStep::Action& onExit) {
    onEnter = [this] {
        if (curPictureOb)
            if (auto* look = curPictureOb->GetComponent<engine::SpriteRenderer>())
                look->maskInteraction = engine::MaskInteraction::VisibleInsideMask;
    };
    onExecute = [this] {
        if (engine::Input::Get().pointerUp() && spriteMask && spriteMask->percentDelete >= kWipeGoal) CheckWin();
    };
    onExit = [this] {
        if (spriteMask) spriteMask->RefillTextureMask();
        // The old pan's foam is cleared before the next pan takes over.
        ClearTileMap();
        ChangeMaskOb();
    };
}

bool LvDemo::ReleaseEndsStep() const {
    if (_isFinish || !spriteMask) return false;
    // Must match the release tests in SprayStep and CleanStep: a spray ends at 70.0 but not at
    // 69.9. A throw step gives false, since its end depends on where the trash is dropped.
    switch (StepKind()) {
        case StepType::Spawn: return spriteMask->percentDelete >= kSprayGoal;
        case StepType::Clean: return spriteMask->percentDelete >= kWipeGoal;
        default: return false;
    }
}
