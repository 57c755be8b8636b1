/*
 * Plays a level as a list of steps over a list of pictures, with `rules` choosing between variants
 * of nearly every action. StartStep swaps the step's tool and installs enter, execute and exit
 * handlers in _mainStep, which OnUpdate then executes each frame until isFinish is set. Spray and
 * wipe steps compare the mask's percentDelete with curPercentWinStep, while throw steps count
 * numOfActiveTrash down to zero. A finished step calls CheckWin, which starts the next step or,
 * after the last one, Win. Win shows the closing picture at once but passes the result to
 * BaseCustomLv only after a delay, through OnWin.
 */
#include "levels/BasePictureListLv.h"

#include <algorithm>
#include <cmath>

#include "core/AudioManager.h"
#include "core/GameRemoteConfigHandler.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/World.h"
#include "engine/scene/FieldVisitor.h"
#include "gameplay/SpawnObject.h"

using engine::Vec2;
using engine::Vec3;

BasePictureListLv::BasePictureListLv() {
    // Win schedules this call by its name, so the string here must match the one it passes to
    // Invoke.
    DefineInvokable("OnWin", [this] { OnWin(); });
}

std::shared_ptr<engine::Sprite> BasePictureListLv::SpriteOf(const engine::SceneObject* picture) {
    if (!picture) return nullptr;
    auto* look = picture->GetComponent<engine::SpriteRenderer>();
    return look ? look->sprite : nullptr;
}

const StepEntry* BasePictureListLv::CurrentStep() const {
    // The index is checked here so that callers only have to test for null. An empty step list
    // gives null for every index.
    if (curStepIndex < 0 || curStepIndex >= static_cast<int>(steps.size())) return nullptr;
    return &steps[static_cast<size_t>(curStepIndex)];
}

StepType BasePictureListLv::StepKind() const {
    const StepEntry* step = CurrentStep();
    return step ? step->stepType : StepType::None;
}

std::shared_ptr<engine::Sprite> BasePictureListLv::MaskStartSprite() const {
    // The result may be null, when the list is too short, the picture has no SpriteRenderer or the
    // mask has no sprite of its own.
    switch (rules.maskStart) {
        case PictureListRules::MaskStart::FirstPicture: return pictures.empty() ? nullptr : SpriteOf(pictures[0].get());
        case PictureListRules::MaskStart::SecondPicture: return pictures.size() < 2 ? nullptr : SpriteOf(pictures[1].get());
        case PictureListRules::MaskStart::MaskOwnSprite:
            return spriteMask && spriteMask->spriteMask ? spriteMask->spriteMask->sprite : nullptr;
    }
    return nullptr;
}

// ---- start ---------------------------------------------------------------------------------------

void BasePictureListLv::Init() {
    BaseCustomLv::Init();
    // Clearing winShowing_ also disarms an OnWin call still pending from an earlier win show,
    // because OnWin returns at once while the flag is false.
    winShowing_ = false;
    winReported_ = false;
    curStepIndex = 0;
    curPictureIndex = 0;
    // An empty list or an empty first entry is logged but does not stop the start: the mask, the
    // tools and the first step are still set up.
    if (pictures.empty() || !pictures[0]) {
        TH_LOG_ERROR(sceneObject()->name(), ": the picture list (", rules.pictureField, ") is empty; no picture shows");
        curPictureOb.Reset();
    } else {
        curPictureOb = pictures[0];
        curPictureOb->SetActive(true);
    }
    if (spriteMask) {
        spriteMask->Init(this, MaskStartSprite());
    } else {
        TH_LOG_ERROR(sceneObject()->name(), ": spriteMask is not set; mask steps cannot be played");
    }
    numOfActiveTrash = static_cast<int>(liTrashObs.size());
    for (const auto& tool : liTools) {
        if (!tool) continue;
        if (rules.toolsUsableAtStart)
            tool->Init(this, true);
        else
            tool->Init(this);
    }
    // This comes last because the first step relies on what is prepared above: the step index, the
    // current picture, the mask and the trash count.
    StartStepLogged();
}

void BasePictureListLv::OnUpdate() {
    // Win sets isFinish, so the last step's handler stops running while the win show plays.
    if (!isFinish) _mainStep.Execute();
}

// ---- steps ---------------------------------------------------------------------------------------

void BasePictureListLv::SlideOut(BaseTool* tool) {
    if (!tool) return;
    switch (rules.toolOut) {
        case PictureListRules::ToolOut::Stays: return;
        case PictureListRules::ToolOut::MoveBack: tool->MoveBack(); return;
        case PictureListRules::ToolOut::ToStartPos:
            if (!startPosTool) {
                TH_LOG_ERROR(sceneObject()->name(), ": startPosTool is not set; ", tool->sceneObject()->name(),
                             " stays where it is");
                return;
            }
            // The tool's own object is the starting point, so it leaves from wherever it is now.
            // BringIn, in contrast, starts at startPosTool.
            tool->Move(tool->sceneObject(), startPosTool.get(), kToolSpeed);
            return;
    }
}

void BasePictureListLv::BringIn(BaseTool* tool) {
    if (!tool) return;
    switch (rules.toolIn) {
        case PictureListRules::ToolIn::NotMoved: return;
        case PictureListRules::ToolIn::WithDuration: tool->MoveWithDuration(rules.toolInSeconds); return;
        case PictureListRules::ToolIn::StartToDefault:
            if (!startPosTool || !defaultPosTool) {
                TH_LOG_ERROR(sceneObject()->name(), ": startPosTool and defaultPosTool must be set for ",
                             tool->sceneObject()->name(), " to enter");
                return;
            }
            tool->Move(startPosTool.get(), defaultPosTool.get(), kToolSpeed);
            return;
    }
}

// Decides whether StartStep installs handlers for a kind. Every kind reported as Handled needs a
// matching case in BuildStep. Rejected is never returned here, but StartStep answers it with an
// exception and FieldProblems reports it.
BasePictureListLv::KindRule BasePictureListLv::RuleFor(StepType kind) const {
    switch (kind) {
        case StepType::Clean:
        case StepType::Spawn:
        case StepType::Throw: return KindRule::Handled;
        default: return KindRule::Ignored;
    }
}

void BasePictureListLv::BuildStep(StepType kind, MainStep::Action& onEnter, MainStep::Action& onExecute,
                                  MainStep::Action& onExit) {
    switch (kind) {
        case StepType::Clean: CleanStep(onEnter, onExecute, onExit); return;
        case StepType::Spawn: SprayStep(onEnter, onExecute, onExit); return;
        case StepType::Throw: ThrowTrashStep(onEnter, onExecute, onExit); return;
        default:
            TH_LOG_ERROR(sceneObject()->name(), ": step kind ", static_cast<int>(kind),
                         " is handled but has no builder; nothing installed");
            return;
    }
}

void BasePictureListLv::StartStep() {
    if (rules.resetFinishStep) isFinishStep = false;
    // Without this rule, isWinStep and percentStep carry over from the step before unless
    // something else clears them. A wipe or spray step that begins with isWinStep true advances on
    // the next pointer release.
    if (rules.resetWinAndProgress) {
        isWinStep = false;
        percentStep = 0;
    }
    // Must run before curStepToolOb is overwritten below, while it still refers to the previous
    // step's tool.
    SlideOut(curStepToolOb.get());

    const StepEntry* step = CurrentStep();
    if (!step) {
        TH_LOG_ERROR(sceneObject()->name(), ": step ", curStepIndex, " is outside the ", steps.size(),
                     " steps; nothing starts");
        curStepToolOb.Reset();
        return;
    }
    curStepToolOb = step->stepTool;
    BringIn(curStepToolOb.get());

    const StepType kind = step->stepType;
    // The flags and the tool already belong to the new step here, so an ignored kind leaves the
    // old handlers working with the new tool and the new CurrentStep().
    switch (RuleFor(kind)) {
        case KindRule::Ignored: return;  // the previous step's handlers stay installed
        case KindRule::Rejected:
            throw std::out_of_range(engine::Str(sceneObject()->name(), ": step ", curStepIndex, " has the kind ",
                                                static_cast<int>(kind), ", which this level does not play"));
        case KindRule::Handled: break;
    }
    _mainStep.ChangeStep([this, kind](MainStep::Action& onEnter, MainStep::Action& onExecute, MainStep::Action& onExit) {
        BuildStep(kind, onEnter, onExecute, onExit);
    });
    // A throw step matches neither line and keeps the flag as it was.
    if (spriteMask) {
        if (kind == StepType::Clean) spriteMask->isUpdateTexture = true;
        if (kind == StepType::Spawn) spriteMask->isUpdateTexture = false;  // counted, not shown
    }
}

void BasePictureListLv::StartStepLogged() {
    try {
        // A rejected kind throws before ChangeStep is reached, so _mainStep keeps the handlers it
        // had. Only std::out_of_range is caught; other exceptions pass through.
        StartStep();
    } catch (const std::out_of_range& e) {
        TH_LOG_ERROR("malformed level template: ", e.what(), "; the level stays on the previous step");
    }
}

void BasePictureListLv::CheckWin() {
    // The cast to int matters for an empty list: 0 >= -1 leads to Win, whereas an unsigned size
    // minus one would wrap to a huge number. With three steps, index 1 moves on to 2, and index 2
    // wins.
    if (curStepIndex >= static_cast<int>(steps.size()) - 1) {
        Win();
        return;
    }
    curStepIndex += 1;
    StartStepLogged();
}

// Returns the erased percentage a step must reach. Without a large mask, a large-mask rule or a
// mask object, that is the step's own percentStepWin. Otherwise the mask's figure is reduced: if
// it returns 90, the 085 rules give 76.5, which rounds to 76, and ScaledTimesGoal with a
// percentStepWin of 80 gives 72.
int BasePictureListLv::MaskGoal(const Step& step, bool logIt) {
    if (!step.isSetLargeMask || rules.largeMask == PictureListRules::LargeMask::Ignored || !spriteMask)
        return step.percentStepWin;
    const float xScale = spriteMask->sceneObject()->localScale().x;
    double raw = 0;
    switch (rules.largeMask) {
        case PictureListRules::LargeMask::ScaledTimes085:
            raw = static_cast<double>(spriteMask->CalPercentWinLargeMask(xScale / 100.0f)) * 85.0 / 100.0;
            break;
        case PictureListRules::LargeMask::UnscaledTimes085:
            raw = static_cast<double>(spriteMask->CalPercentWinLargeMask(xScale)) * 85.0 / 100.0;
            break;
        case PictureListRules::LargeMask::ScaledTimesGoal:
            raw = static_cast<double>(spriteMask->CalPercentWinLargeMask(xScale / 100.0f)) * step.percentStepWin / 100.0;
            break;
        case PictureListRules::LargeMask::Ignored: break;
    }
    const int goal = static_cast<int>(std::nearbyint(raw));  // halves to even
    if (logIt) engine::log::Info(engine::Str("RealPercentWinStep= ", goal));
    return goal;
}

// The scale grows with the erased share, is held between 0.5 and 1, and is full ten points before
// the goal. For a goal of 90 the divisor is 80: 20 erased gives 0.25, raised to 0.5; 60 gives
// 0.75; 85 is capped at 1.
float BasePictureListLv::OverlayScale(float erased, int goal) {
    if (goal <= 10) return 1.0f;  // erased / (goal - 10) would divide by zero or by a negative
    return std::min(1.0f, std::max(0.5f, erased / static_cast<float>(goal - 10)));
}

// Null when the step has no tool or its tool is not a SpawnObject. UpdateSprayHeld then still
// tracks progress but places no foam.
SpawnObject* BasePictureListLv::StepSpray() const { return dynamic_cast<SpawnObject*>(curStepToolOb.get()); }

// When the chosen tool is missing, the result is lastPosMouse. The distance moved is then zero, so
// a move gate with a positive distance lets no foam through.
Vec2 BasePictureListLv::SprayPoint() const {
    switch (rules.sprayPoint) {
        case PictureListRules::SprayPoint::Pointer: return engine::Input::Get().pointerWorld();
        case PictureListRules::SprayPoint::LastPickedTool:
            if (BaseTool* tool = curToolOb.get()) return tool->sceneObject()->position().xy();
            return lastPosMouse;
        case PictureListRules::SprayPoint::StepTool:
            if (BaseTool* tool = curStepToolOb.get()) return tool->sceneObject()->position().xy();
            return lastPosMouse;
    }
    return lastPosMouse;
}

void BasePictureListLv::UpdateSprayHeld(SpawnObject* spray) {
    // Once the goal is passed this block is skipped, so OnStepEnd runs once and percentStep stays
    // put. Foam can still be sprayed until the pointer is released, which is when SprayFrame
    // advances.
    if (!isWinStep) {
        const float erased = spriteMask ? spriteMask->percentDelete : 0.0f;
        const float goal = static_cast<float>(curPercentWinStep);
        percentStep = goal > 0 ? erased / goal : 1.0f;
        // Strictly greater: with a goal of 80, exactly 80 erased does not finish the step. A goal
        // of 0 shows full progress at once but still needs something erased.
        if (erased > goal) {
            OnStepEnd();
            isWinStep = true;
        }
    }
    if (!spray) return;  // no spray tool: no foam and no timer
    const Vec2 point = SprayPoint();
    // Measured from the last foam tile, not from the last frame, because this method moves
    // lastPosMouse only when a tile lands. Slow dragging therefore still adds up to the gate
    // distance.
    const float moved = Vec2::Distance(point, lastPosMouse);
    // The two gates differ only at equality: with a distance of 0.5, a move of exactly 0.5 is
    // refused by MoreThan and accepted by AtLeast. A refused frame returns before the timer is
    // touched, so the spawn delay does not run down while the pointer rests.
    switch (rules.moveGate) {
        case PictureListRules::MoveGate::None: break;
        case PictureListRules::MoveGate::MoreThan:
            if (moved <= rules.moveGateDistance) return;
            break;
        case PictureListRules::MoveGate::AtLeast:
            if (moved < rules.moveGateDistance) return;
            break;
    }
    canCheckPercent = false;
    if (spriteMask) spriteMask->drawing = false;
    // At most one tile lands per frame, and the timer restarts from the full timeSpawn without
    // carrying over any overshoot. With timeSpawn 0.25 and frames of 0.125, a tile lands every
    // second frame.
    timerSpawn -= engine::time::Delta();
    if (timerSpawn > 0) return;
    canCheckPercent = true;  // the mask may count one erase this frame, where the foam lands
    const Vec2 at = point + spray->offsetSpawn;
    SpawnTileMap(indexSpawnSprite, {at.x, at.y, 0});
    // Stores the point without offsetSpawn, so that the next distance check compares like with
    // like.
    lastPosMouse = point;
    timerSpawn = spray->timeSpawn;
}

void BasePictureListLv::SprayStep(MainStep::Action& onEnter, MainStep::Action& onExecute, MainStep::Action& onExit) {
    // The goal and the tile index are read once on entry and stay fixed for the step. If there is
    // no current step, both keep their earlier values.
    onEnter = [this] {
        if (const StepEntry* step = CurrentStep()) {
            curPercentWinStep = MaskGoal(*step, /*logIt=*/true);
            indexSpawnSprite = step->indexSpawnSprite;
        }
    };
    onExecute = [this] {
        if (isFinishStep) return;
        // Passing false means this step does not set isFinishStep on release; it goes straight to
        // CheckWin.
        SprayFrame(StepSpray(), false, [this] { CheckWin(); });
    };
    onExit = [this] {
        if (spriteMask) spriteMask->RefillTextureMask();  // the spray's erasing only measured progress
    };
}

// Called only while isWinStep is false, so OnStepEnd runs once when the goal is met. With a goal
// of 80, exactly 80 erased finishes the step unless rules.wipeGoalStrict is set, in which case it
// takes more than 80.
void BasePictureListLv::UpdateWipeHeld() {
    const float erased = spriteMask ? spriteMask->percentDelete : 0.0f;
    const float goal = static_cast<float>(curPercentWinStep);
    percentStep = goal > 0 ? erased / goal : 1.0f;
    if (rules.wipeGoalStrict ? erased > goal : erased >= goal) {
        OnStepEnd();
        isWinStep = true;
    }
}

void BasePictureListLv::CleanStep(MainStep::Action& onEnter, MainStep::Action& onExecute, MainStep::Action& onExit) {
    onEnter = [this] {
        // A spray step sets this flag to false between tiles, so it has to be switched back on for
        // wiping.
        canCheckPercent = true;
        if (const StepEntry* step = CurrentStep()) curPercentWinStep = MaskGoal(*step, rules.largeMaskLog);
        if (curPictureOb)
            if (auto* look = curPictureOb->GetComponent<engine::SpriteRenderer>())
                look->maskInteraction = engine::MaskInteraction::VisibleInsideMask;
    };
    onExecute = [this] {
        const engine::Input& input = engine::Input::Get();
        // Reaching the goal only marks the step as won; it ends when the pointer is released. The
        // return matters because CheckWin may already have started another step, whose state must
        // not be updated by this handler.
        if (input.pointerUp() && isWinStep) {
            CheckWin();
            return;
        }
        if (input.pointerHeld() && !isWinStep) UpdateWipeHeld();
    };
    // Order matters: ChangeMaskOb moves curPictureOb to the next picture, and only then can the
    // mask be given that picture's sprite.
    onExit = [this] {
        if (spriteMask) spriteMask->RefillTextureMask();
        ClearTileMap();
        ChangeMaskOb();
        if (rules.rebindMaskAfterWipe && spriteMask) spriteMask->ResetSprite(SpriteOf(curPictureOb.get()));
    };
}

void BasePictureListLv::ThrowTrashStep(MainStep::Action& onEnter, MainStep::Action& onExecute,
                                       MainStep::Action& onExit) {
    onEnter = [this] {
        for (const auto& trash : liTrashObs)
            if (trash) trash->Init(this);
    };
    onExecute = [this] {
        // Trash is judged only when the pointer is released, by the position of the item itself
        // and not of the pointer.
        if (!engine::Input::Get().pointerUp() || !curTrashOb) return;
        TrashOb* trash = curTrashOb.get();
        const Vec3 at = trash->sceneObject()->position();
        if (ShouldThrowTrash(at.x, at.y)) {
            trash->Throw();
            numOfActiveTrash -= 1;
        }
        // The item is let go whether or not it was thrown. A miss leaves numOfActiveTrash
        // unchanged.
        curTrashOb.Reset();
        // The check avoids dividing by zero. With four items and three left, progress is (4 - 3) /
        // 4 = 0.25.
        if (!liTrashObs.empty())
            percentStep = static_cast<float>(static_cast<int>(liTrashObs.size()) - numOfActiveTrash) /
                          static_cast<float>(liTrashObs.size());
        // CheckWin stays last, since it may start the next step and reset the progress written
        // above.
        if (numOfActiveTrash <= 0) {
            OnStepEnd();
            CheckWin();
        }
    };
    onExit = [this] {
        if (spriteMask) spriteMask->RefillTextureMask();
    };
}

bool BasePictureListLv::ShouldThrowTrash(float x, float y) const {
    if (!posThrowMin || !posThrowMax) {
        TH_LOG_ERROR(sceneObject()->name(), ": posThrowMin and posThrowMax must be set; nothing is thrown");
        return false;
    }
    const Vec3 lo = posThrowMin->position(), hi = posThrowMax->position();
    // An item exactly on an edge is thrown under neither rule. With corners (0,0) and (4,3), (2,1)
    // is thrown when throwInside is set, (5,1) when it is not, and (4,1) never. posThrowMin must
    // be the lower left corner: if the corners were swapped, nothing would count as inside.
    const bool inside = lo.x < x && x < hi.x && lo.y < y && y < hi.y;
    if (rules.throwInside) return inside;
    return x < lo.x || x > hi.x || y < lo.y || y > hi.y;  // the edges count as inside
}

// Empty outside a throw step. Otherwise it lists the items that are set, usable and active in the
// scene.
std::vector<engine::Ref<TrashOb>> BasePictureListLv::TrashToThrow() const {
    std::vector<engine::Ref<TrashOb>> out;
    if (StepKind() != StepType::Throw) return out;
    for (const auto& trash : liTrashObs)
        if (trash && trash->_canUse && trash->sceneObject()->activeInHierarchy()) out.push_back(trash);
    return out;
}

std::optional<engine::Rect> BasePictureListLv::ThrowRect() const {
    if (!posThrowMin || !posThrowMax) return std::nullopt;
    const Vec2 lo = posThrowMin->position().xy(), hi = posThrowMax->position().xy();
    // The rectangle is a corner plus a size: corners (1,2) and (4,6) give x 1, y 2, width 3,
    // height 4. Whether trash must land inside or outside it depends on rules.throwInside.
    return engine::Rect{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

// ---- pictures and foam ---------------------------------------------------------------------------

void BasePictureListLv::ChangeMaskOb() {
    // Checks the next entry before anything changes, so on failure the index and the visible
    // picture stay as they are. With three pictures, index 2 has no successor. The foam is cleared
    // on both paths.
    if (curPictureIndex + 1 >= static_cast<int>(pictures.size()) || !pictures[static_cast<size_t>(curPictureIndex) + 1]) {
        TH_LOG_ERROR(sceneObject()->name(), ": no picture ", curPictureIndex + 1, " in ", rules.pictureField,
                     "; the current one stays");
        ClearTileMap();
        return;
    }
    if (curPictureOb) curPictureOb->SetActive(false);
    curPictureIndex += 1;
    curPictureOb = pictures[static_cast<size_t>(curPictureIndex)];
    curPictureOb->SetActive(true);
    ClearTileMap();
}

// The index selects both the tile and the map: 0 goes to tileMap, higher ones to tileMap1. An
// index that the active rule does not list places nothing and logs nothing, and Custom places
// nothing at all.
void BasePictureListLv::SpawnTileMap(int index, Vec3 pos) {
    using Tiles = PictureListRules::Tiles;
    const bool fx = GameRemoteConfigHandler::tool_effect;
    auto plain = [this, index, pos](engine::Tilemap* map) {
        if (!map) {
            TH_LOG_ERROR(sceneObject()->name(), ": no tile map for foam tile ", index);
            return;
        }
        // Indexing a vector with [] does no range check, so a bad index from a step has to be
        // stopped here.
        if (index < 0 || index >= static_cast<int>(tiles.size())) {
            TH_LOG_ERROR(sceneObject()->name(), ": foam tile ", index, " is outside the ", tiles.size(), " tiles");
            return;
        }
        map->SetTile(map->WorldToCell(pos), tiles[static_cast<size_t>(index)].Shared());
    };
    auto popFixed = [&] { PlaceTileWithScalingAndRotation(tileMap.get(), tiles, pos, index, fx, fx, false); };
    auto popSpin = [&] { PlaceTileWithScalingAndRotation(tileMap1.get(), tiles, pos, index, fx, false, fx); };
    switch (rules.tiles) {
        case Tiles::Plain:
            if (index == 0) plain(tileMap.get());
            if (index == 1 || index == 2) plain(tileMap1.get());
            return;
        case Tiles::Pop:
            if (index == 0) popFixed();
            if (index == 1 || index == 2) popSpin();
            return;
        case Tiles::Pop3:
            if (index == 0) popFixed();
            if (index >= 1 && index <= 3) popSpin();
            return;
        case Tiles::PopThenPlain:
            if (index == 0) popFixed();
            if (index == 1 || index == 2) plain(tileMap1.get());
            return;
        case Tiles::Custom: return;
    }
}

void BasePictureListLv::ClearTileMap() {
    if (tileMap) tileMap->ClearAllTiles();
    if (tileMap1) tileMap1->ClearAllTiles();
}

// ---- end -----------------------------------------------------------------------------------------

bool BasePictureListLv::BeginWinShow() {
    // Makes Win a one-time action: the flag stays set after the show, and Init is what clears it
    // again.
    if (winShowing_) {
        TH_LOG_WARNING(sceneObject()->name(), ": Win called again during the win show; ignored");
        return false;
    }
    winShowing_ = true;
    winReported_ = false;
    return true;
}

void BasePictureListLv::Win() {
    if (!BeginWinShow()) return;
    engine::log::Info("win");
    if (rules.winSound) AudioManager::Instance()->PlaySFX(AudioClipId::Blink2, 1);
    // Win installs no further step, so it does this cleanup itself. ChangeMaskOb then reveals the
    // closing picture, which is why PicturesNeeded counts one more than the wipes use.
    if (spriteMask) spriteMask->RefillTextureMask();
    ClearTileMap();
    ChangeMaskOb();
    if (vfxWin) vfxWin->SetActive(true);
    if (rules.winHidesTools) {
        for (const auto& tool : liTools)
            if (tool) tool->sceneObject()->SetActive(false);
    } else if (BaseTool* tool = curStepToolOb.get()) {
        if (startPosTool)
            tool->Move(tool->sceneObject(), startPosTool.get(), kToolSpeed);
        else
            TH_LOG_ERROR(sceneObject()->name(), ": startPosTool is not set; the step tool stays");
    }
    // The base class learns of the win only after this delay. isFinish is set right away, so a
    // loss or a hint request in the meantime is turned down.
    Invoke("OnWin", rules.winReportDelay);
    isFinish = true;
}

// Much can change during the delay, so the state is checked again here: the level may have been
// initialised anew, destroyed or deactivated.
void BasePictureListLv::OnWin() {
    // Due once, for a win show still running in a level still in play.
    if (!winShowing_ || winReported_ || IsDestroyed() || !sceneObject()->activeInHierarchy()) return;
    // Set before the base call, so that a second OnWin arriving during or after it does nothing.
    winReported_ = true;
    BaseCustomLv::Win();
}

void BasePictureListLv::Lose() {
    if (isFinish) {
        engine::log::Info(engine::Str(sceneObject()->name(), ": a loss after the level finished is ignored"));
        return;
    }
    BaseCustomLv::Lose();
}

bool BasePictureListLv::Hint() {
    if (isFinish) return false;
    return BaseCustomLv::Hint();
}

// ---- template ------------------------------------------------------------------------------------

void BasePictureListLv::Fields(engine::FieldVisitor& v) {
    BaseCustomLv::Fields(v);
    v.Field("steps", steps);
    // The key for the picture list comes from the rules, so levels can store it under different
    // names. FieldProblems reports under the same key.
    v.Field(rules.pictureField, pictures);
    if (rules.hasTrash) v.Field("liTrashObs", liTrashObs);
    v.Field("liTools", liTools);
    v.Field("spriteMask", spriteMask);
    v.Field("tileMap", tileMap);
    v.Field("tileMap1", tileMap1);
    v.Field("tiles", tiles);
    v.Field("vfxWin", vfxWin);
    v.Field("startPosTool", startPosTool);
    v.Field("defaultPosTool", defaultPosTool);
    v.Field("posThrowMin", posThrowMin);
    v.Field("posThrowMax", posThrowMax);
}

// Each wipe except one in last place moves on a picture, and Win moves on once more. Spray, wipe,
// spray, wipe needs 2 + 1 = 3: the start, the one after the first wipe and the closing one.
// Writing i + 1 < size() keeps an empty list from wrapping below zero.
size_t BasePictureListLv::PicturesNeeded() const {
    size_t needed = 2;  // the first and the win show's
    for (size_t i = 0; i + 1 < steps.size(); ++i)
        if (steps[i].stepType == StepType::Clean) needed += 1;
    return needed;
}

// Collects every problem found instead of stopping at the first, and changes nothing in the level.
void BasePictureListLv::FieldProblems(std::vector<FieldProblem>& out) const {
    Require(out, "spriteMask", spriteMask);
    if (steps.empty()) out.push_back({"steps", "the level has no steps"});
    for (size_t i = 0; i < steps.size(); ++i)
        if (RuleFor(steps[i].stepType) == KindRule::Rejected)
            out.push_back({"steps", engine::Str("step ", i, " has a kind this level does not play")});
    for (size_t i = 0; i < pictures.size(); ++i)
        if (!pictures[i]) out.push_back({rules.pictureField, engine::Str("picture ", i, " is empty")});
    if (pictures.size() < PicturesNeeded())
        out.push_back({rules.pictureField, engine::Str("the steps reach ", PicturesNeeded(), " pictures; the list has ",
                                                       pictures.size())});
    const auto uses = [this](StepType kind) {
        return std::any_of(steps.begin(), steps.end(), [kind](const StepEntry& s) { return s.stepType == kind; });
    };
    // The anchor points are required only if some step has a tool and the rules move tools between
    // them. MoveBack and WithDuration use neither point.
    if (std::any_of(steps.begin(), steps.end(), [](const StepEntry& s) { return bool(s.stepTool); })) {
        const bool slidesIn = rules.toolIn == PictureListRules::ToolIn::StartToDefault;
        if (slidesIn || rules.toolOut == PictureListRules::ToolOut::ToStartPos) Require(out, "startPosTool", startPosTool);
        if (slidesIn) Require(out, "defaultPosTool", defaultPosTool);
    }
    // A spray step without a tool is not reported; only a tool of the wrong type is.
    for (size_t i = 0; i < steps.size(); ++i)
        if (steps[i].stepType == StepType::Spawn && steps[i].stepTool && !dynamic_cast<SpawnObject*>(steps[i].stepTool.get()))
            out.push_back({"steps", engine::Str("spray step ", i, " has a tool that is no spray tool")});
    // Fields reads the trash list only when rules.hasTrash is set, so an empty list is no problem
    // otherwise.
    if (uses(StepType::Throw) && rules.hasTrash) {
        Require(out, "posThrowMin", posThrowMin);
        Require(out, "posThrowMax", posThrowMax);
        if (liTrashObs.empty()) out.push_back({"liTrashObs", "a throw step needs at least one trash item"});
    }
}

// Shared frame logic for spraying; the caller decides through `advance` what follows a won step.
// The release is tested first and regardless of isUsingCorrectTool, so a step already won can end
// with any tool.
void BasePictureListLv::SprayFrame(SpawnObject* spray, bool finishOnRelease, const std::function<void()>& advance) {
    const engine::Input& input = engine::Input::Get();
    if (input.pointerUp() && isWinStep) {
        if (finishOnRelease) isFinishStep = true;
        advance();
        return;
    }
    if (!input.pointerHeld() || !isUsingCorrectTool) return;
    // A zero timer lets the first tile land in the same frame as the press, provided the move gate
    // allows it.
    if (input.pointerDown()) timerSpawn = 0;
    UpdateSprayHeld(spray);
}
