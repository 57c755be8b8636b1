/*
 * Reads the level's state from the live scene each time a question is asked, and keeps nothing
 * between calls but the level pointer. Questions about steps go first to StepLevelView, then to
 * BaseLvType1, and get an empty or neutral answer when the level is neither. Questions about
 * objects search the level's tree or its lists and filter by collider state, so the pieces and
 * targets returned are snapshots that can be outdated once the game moves on. Buttons are reported
 * as screen points found by raycasting the UI; the other points are in world space.
 */
#include "gameplay/LevelProbe.h"

#include <cmath>

#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteMask.h"
#include "engine/runtime/World.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "gameplay/AnimSpriteMask.h"
#include "gameplay/BaseCustomLv.h"
#include "gameplay/BaseLvType1.h"
#include "gameplay/BaseOb.h"
#include "gameplay/BaseTool.h"
#include "gameplay/PlayHost.h"
#include "gameplay/ScissorsTool.h"
#include "gameplay/Screw.h"
#include "gameplay/ScrewLv13.h"
#include "gameplay/SpawnObject.h"
#include "gameplay/StepLevelView.h"
#include "gameplay/ThrowAirpod.h"
#include "gameplay/VacuumCleanTool.h"
#include "gameplay/WirePlug.h"
#include "gameplay/TrashOb.h"
#include "gameplay/Tutorial.h"

using engine::Vec2;

namespace {

constexpr float kShownScale = 0.5f;  // an item smaller than this is not shown yet or still popping in

// Null, destroyed and hidden objects all answer false, so callers can pass a raw pointer without
// testing it. The destroyed test has to come before the object is asked anything else.
bool ColliderLive(const engine::SceneObject* object) {
    if (!object || object->IsDestroyed() || !object->activeInHierarchy()) return false;
    auto* collider = object->GetComponent<engine::Collider2D>();
    return collider && collider->IsLive();
}

bool InsideScreen(Vec2 screen) {
    return screen.x >= 0 && screen.y >= 0 && screen.x <= engine::Camera::kScreenWidth &&
           screen.y <= engine::Camera::kScreenHeight;
}

// With no UI system running nothing can cover the point, so the answer is false.
bool UnderUi(Vec2 screen) {
    engine::UiSystem* ui = engine::UiSystem::TryCurrent();
    return ui && ui->IsPointerOverUi(screen);
}

// The level's erasable mask: the step-list base names it; other families have one bound to the level.
AnimSpriteMask* MaskOf(BaseCustomLv* level, BaseLvType1* stepList) {
    if (stepList && stepList->spriteMask) return stepList->spriteMask.get();
    // The search covers the whole world and not just the level's tree, so the binding is what ties
    // a mask to this level. If several masks are bound to it, the first one listed is used.
    for (AnimSpriteMask* mask : engine::World::Current().FindAll<AnimSpriteMask>())
        if (mask->_baseCustomLv.get() == level) return mask;
    return nullptr;
}

// A screen point where a press reaches the button (its own graphic or one below it is front-most),
// while the button reacts; none otherwise.
std::optional<Vec2> TapPointOf(const engine::Button* button) {
    engine::UiSystem* ui = engine::UiSystem::TryCurrent();
    if (!ui || !button || !button->gameObject()->activeInHierarchy() || !button->IsInteractable()) return std::nullopt;
    auto* rect = button->gameObject()->GetComponent<engine::RectTransform>();
    if (!rect) return std::nullopt;
    const engine::Rect box = rect->ScreenRect();
    // The loop tries 49 points. The first turn takes the centre instead of the grid's own corner,
    // and the rest lie between 5% and 95% of the box, which keeps them off its border. On a button
    // 200 wide, i = 3 gives 0.05 + 0.45 = 0.5, or 100 from its edge.
    constexpr int kGrid = 6;
    for (int j = 0; j <= kGrid; ++j)
        for (int i = 0; i <= kGrid; ++i) {
            // Centre first, then the grid.
            const Vec2 p = (i == 0 && j == 0) ? box.Center()
                                              : Vec2{box.x + box.width * (0.05f + 0.9f * static_cast<float>(i) / kGrid),
                                                     box.y + box.height * (0.05f + 0.9f * static_cast<float>(j) / kGrid)};
            if (!InsideScreen(p)) continue;
            const engine::Graphic* hit = ui->Raycast(p);
            if (hit && (hit->gameObject() == button->gameObject() || hit->gameObject()->IsChildOf(button->gameObject())))
                return p;
        }
    return std::nullopt;
}

std::optional<LevelProbe::Target> TargetOf(const engine::SceneObject* object) {
    if (!ColliderLive(object)) return std::nullopt;
    // ColliderLive has already found a collider, so its bounds can be read without a null test.
    // The centre of the box can differ from the object's own position, and for a ring or a bent
    // shape it can lie outside the collider.
    const engine::Rect box = object->GetComponent<engine::Collider2D>()->bounds();
    return LevelProbe::Target{const_cast<engine::SceneObject*>(object), box.Center(), box};
}

// A piece at `object`'s place, usable while `canUse` and its collider is live; with `target`'s place
// as its slot when there is one.
LevelProbe::Piece PieceOf(engine::SceneObject* object, bool canUse, const engine::SceneObject* target = nullptr) {
    LevelProbe::Piece piece;
    piece.object = object;
    piece.position = object->position().xy();
    // A piece whose collider is off is still returned, with usable false, whereas TargetOf gives
    // nothing for such an object. The object itself must not be null, since its position is read
    // before this test.
    piece.usable = canUse && ColliderLive(object);
    if (target) {
        piece.hasTarget = true;
        piece.target = target->position().xy();
    }
    return piece;
}

LevelProbe::Piece TrashPiece(TrashOb* trash) {
    LevelProbe::Piece piece = PieceOf(trash->sceneObject(), trash->_canUse);
    piece.upOnly = dynamic_cast<const ThrowAirpod*>(trash) != nullptr;
    return piece;
}

// Walks the tree depth first, a parent before its children, and appends matches in that order. A
// hidden object ends its whole branch, as nothing below it can be active in the hierarchy. A
// tagged object without a live collider is left out, but its children are still visited.
void Tagged(const engine::SceneObject* root, const char* tag, std::vector<LevelProbe::Target>& out) {
    if (!root || !root->activeInHierarchy()) return;
    if (root->CompareTag(tag))
        if (auto target = TargetOf(root)) out.push_back(*target);
    for (const engine::SceneObject* child : root->children()) Tagged(child, tag, out);
}

}  // namespace

LevelProbe::Overlay LevelProbe::TutorialOverlay() {
    Overlay overlay;
    engine::World* world = engine::World::TryCurrent();
    // Found, never created: asking the singleton would add an overlay to a level played on its own.
    Tutorial* tutorial = world ? world->FindFirstActive<Tutorial>() : nullptr;
    if (!tutorial || !tutorial->isShowTu || !tutorial->panelFocus || !tutorial->panelFocus->activeInHierarchy())
        return overlay;
    // Blocking can be true while both points are empty, for instance when neither button reacts
    // yet. A caller then has to ask again later instead of taking the overlay as gone.
    overlay.blocking = true;
    overlay.hole = TapPointOf(tutorial->holeBtn.get());
    overlay.dark = TapPointOf(tutorial->darkBtn.get());
    return overlay;
}

BaseCustomLv* LevelProbe::FindLevel() {
    engine::World* world = engine::World::TryCurrent();
    return world ? world->FindFirstActive<BaseCustomLv>() : nullptr;
}

LevelProbe::LevelProbe(BaseCustomLv* level) : level_(level) {}

// A dynamic_cast of a null pointer gives null, so a probe without a level needs no test of its own
// here or in view().
BaseLvType1* LevelProbe::stepList() const { return dynamic_cast<BaseLvType1*>(level_); }

StepLevelView* LevelProbe::view() const { return dynamic_cast<StepLevelView*>(level_); }

std::string LevelProbe::ClassName() const { return level_ ? std::string(level_->TypeName()) : std::string(); }

bool LevelProbe::finished() const { return level_ && level_->isFinish; }

bool LevelProbe::winShowing() const {
    if (StepLevelView* v = view()) return v->IsWinShowing();
    BaseLvType1* lv = stepList();
    return lv && lv->IsWinShowing();
}

// The answer -1 means that the level offers no step index, which keeps that case apart from index
// 0.
int LevelProbe::stepIndex() const {
    if (StepLevelView* v = view()) return v->StepIndex();
    BaseLvType1* lv = stepList();
    return lv ? lv->curStepIndex : -1;
}

int LevelProbe::stepCount() const {
    if (StepLevelView* v = view()) return v->StepCount();
    BaseLvType1* lv = stepList();
    return lv ? static_cast<int>(lv->steps.size()) : 0;
}

// None also covers a step list that has no current step.
StepType LevelProbe::stepKind() const {
    if (StepLevelView* v = view()) return v->StepKind();
    BaseLvType1* lv = stepList();
    const StepEntry* step = lv ? lv->CurrentStep() : nullptr;
    return step ? step->stepType : StepType::None;
}

bool LevelProbe::winStep() const {
    if (!level_) return false;
    // A step that ends on the release is reported as won whatever isWinStep says; for other steps
    // that flag decides.
    if (StepLevelView* v = view(); v && v->ReleaseEndsStep()) return true;
    return level_->isWinStep;
}
bool LevelProbe::finishStep() const { return level_ && level_->isFinishStep; }
float LevelProbe::percentStep() const { return level_ ? level_->percentStep : 0.0f; }
int LevelProbe::goal() const { return level_ ? level_->curPercentWinStep : 0; }
int LevelProbe::wrongTools() const { return level_ ? level_->NumOfFailTool() : 0; }
bool LevelProbe::usingCorrectTool() const { return level_ && level_->isUsingCorrectTool; }
bool LevelProbe::gamePlaying() const { return PlayHost::IsPlaying(); }

std::optional<LevelProbe::Tool> LevelProbe::StepTool() const {
    BaseTool* tool = level_ ? level_->curStepToolOb.get() : nullptr;
    if (!tool) return std::nullopt;
    // This local hides the view() method for the rest of the function, and the one in StepMask
    // does the same. A call to the method after it would have to be written this->view().
    Tool view;
    view.tool = tool;
    // Permission alone is not enough: a tool that is hidden or has its collider off cannot be
    // picked up either.
    view.usable = tool->_canUse && ColliderLive(tool->sceneObject());
    view.dragging = tool->_isDragging;
    view.position = tool->sceneObject()->position().xy();
    view.offsetSpawn = tool->offsetSpawn;
    view.workingPoint = tool->WorkingPoint();
    // For other tools timeSpawn stays 0, so isSpray is the field that tells the kinds apart.
    if (auto* spray = dynamic_cast<SpawnObject*>(tool)) {
        view.isSpray = true;
        view.timeSpawn = spray->timeSpawn;
    }
    return view;
}

std::vector<engine::Ref<BaseTool>> LevelProbe::Tools() const {
    if (StepLevelView* v = view()) return v->LevelTools();
    BaseLvType1* lv = stepList();
    return lv ? lv->liTools : std::vector<engine::Ref<BaseTool>>{};
}

std::optional<LevelProbe::Mask> LevelProbe::StepMask(int stride) const {
    if (!level_) return std::nullopt;
    AnimSpriteMask* mask = MaskOf(level_, stepList());
    if (!mask) return std::nullopt;
    Mask view;
    view.percentDelete = mask->percentDelete;
    if (mask->col && mask->col->IsLive()) view.reach = mask->col->bounds();
    // The pixel array has to match both dimensions before the loops below may index it. The cast
    // makes the product a size_t, the type it is compared with.
    view.loaded = mask->_isSetSprite && mask->wMask > 0 && mask->hMask > 0 &&
                  mask->maskColor.size() == static_cast<size_t>(mask->wMask) * mask->hMask;
    engine::SpriteMask* shown = mask->spriteMask.get();
    // With loaded true but no sprite to map pixels through, the result has an empty remaining list
    // and a zero brushRadius. An empty list alone therefore does not prove that the mask is
    // cleared.
    if (!view.loaded || !shown || !shown->sprite) return view;

    // Mask pixel -> the sprite mask's local space (pivot at the centre) -> world.
    const engine::SceneObject* frame = shown->sceneObject();
    const Vec2 size = shown->sprite->size();
    const float unitsPerPixelX = size.x / static_cast<float>(mask->wMask);
    const float unitsPerPixelY = size.y / static_cast<float>(mask->hMask);
    BaseTool* tool = level_->curStepToolOb.get();
    // The tool's own brush size counts when the step has a tool; the mask's size stands in
    // otherwise.
    const float radiusPixels = static_cast<float>(tool ? tool->erSize : mask->erSize);
    // With a brush of 20 pixels, a sprite 4 units wide over 400 pixels and a scale of 2, the
    // radius is 20 * 0.01 * 2 = 0.4 units. The absolute value keeps it positive on a mirrored
    // mask.
    view.brushRadius = radiusPixels * unitsPerPixelX * std::abs(frame->lossyScale().x);

    // A stride of 0 or less would keep the loops from advancing, so it is raised to 1. Starting
    // half a step in samples the middle of each cell: stride 4 on a mask 10 pixels wide visits x =
    // 2 and x = 6.
    const int step = stride < 1 ? 1 : stride;
    for (int y = step / 2; y < mask->hMask; y += step)
        for (int x = step / 2; x < mask->wMask; x += step) {
            // Pixels with an alpha of 10 or less count as erased. Rows lie one after another in
            // the array, so pixel (3, 2) of a mask 100 wide is entry 203.
            if (mask->maskColor[static_cast<size_t>(x + mask->wMask * y)].a <= 10) continue;
            // Adding 0.5 aims at the pixel's centre. For 400 pixels across 4 units, x = 0 gives
            // 0.005 - 2 = -1.995 and x = 399 gives 1.995, even about the pivot.
            const engine::Vec3 local{(static_cast<float>(x) + 0.5f) * unitsPerPixelX - size.x / 2,
                                     (static_cast<float>(y) + 0.5f) * unitsPerPixelY - size.y / 2, 0};
            view.remaining.push_back(frame->TransformPoint(local).xy());
        }
    return view;
}

bool LevelProbe::MaskReaches(Vec2 world) const {
    AnimSpriteMask* mask = level_ ? MaskOf(level_, stepList()) : nullptr;
    // This asks the collider's real shape, not the box that StepMask reports as reach, so a point
    // inside that box can still answer false.
    return mask && mask->col && mask->col->IsLive() && mask->col->OverlapPoint(world);
}

std::vector<LevelProbe::Piece> LevelProbe::Trash() const {
    std::vector<Piece> out;
    if (StepLevelView* v = view()) {
        // TrashPiece uses each entry at once, so TrashToThrow must not list a null one.
        for (const auto& trash : v->TrashToThrow()) out.push_back(TrashPiece(trash.get()));
        return out;
    }
    BaseLvType1* lv = stepList();
    if (!lv) return out;
    // A throw step with its own state supplies the list, and its shown pieces are reported even
    // when they cannot be used right now. Without that state the level's whole list is read and
    // _canUse does the filtering.
    const BaseLvType1::ThrowStepState* state = lv->CurrentThrowState();
    const auto& list = state ? state->trash : lv->liTrashObs;
    for (const auto& trash : list) {
        if (!trash || !trash->sceneObject()->activeInHierarchy()) continue;
        if (!state && !trash->_canUse) continue;  // thrown before: only the step's own list keeps it
        out.push_back(TrashPiece(trash.get()));
    }
    return out;
}

bool LevelProbe::ThrowsAt(Vec2 world) const {
    if (StepLevelView* v = view()) return v->ThrowsAt(world.x, world.y);
    BaseLvType1* lv = stepList();
    return lv && lv->ShouldThrowTrash(world.x, world.y);
}

std::optional<engine::Rect> LevelProbe::KeepArea() const {
    if (StepLevelView* v = view()) return v->ThrowRect();
    BaseLvType1* lv = stepList();
    if (!lv || !lv->posThrowMin || !lv->posThrowMax) return std::nullopt;
    // The size comes from plain subtraction, so the first marker has to be the lower-left one.
    // Markers at (-2, -3) and (2, 1) give a box 4 by 4 that starts at (-2, -3).
    const Vec2 lo = lv->posThrowMin->position().xy(), hi = lv->posThrowMax->position().xy();
    return engine::Rect{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

std::vector<LevelProbe::Piece> LevelProbe::Items() const {
    std::vector<Piece> out;
    BaseLvType1* lv = stepList();
    if (!lv) return out;
    for (const auto& item : lv->listItem) {
        if (!item || item->isCorrect || !item->sceneObject()->activeInHierarchy()) continue;
        // An item scaled to nothing is not shown yet (a later batch); one half grown is popping in.
        const engine::Vec3 scale = item->sceneObject()->lossyScale();
        // A mirrored item has a negative scale, so magnitudes are compared, and both axes must
        // reach the limit: -1 by 1 passes, 0.4 by 1 does not.
        if (std::fabs(scale.x) < kShownScale || std::fabs(scale.y) < kShownScale) continue;
        out.push_back(PieceOf(item->sceneObject(), true, item->correctPos.get()));
    }
    return out;
}

std::vector<LevelProbe::Piece> LevelProbe::ItemsInView() const {
    std::vector<Piece> out;
    if (!level_) return out;
    const engine::Rect view = ViewRect();
    for (ItemArrange* item : level_->sceneObject()->GetComponentsInChildren<ItemArrange>()) {
        if (item->isCorrect || !item->sceneObject()->activeInHierarchy()) continue;
        // The item's position decides, not its outline, so one whose origin is outside the view is
        // left out even if part of its picture shows. Unlike Items, this applies no test of scale.
        if (!view.Contains(item->sceneObject()->position().xy())) continue;
        out.push_back(PieceOf(item->sceneObject(), true, item->correctPos.get()));
    }
    return out;
}

std::vector<LevelProbe::Piece> LevelProbe::Parts() const {
    std::vector<Piece> out;
    std::vector<StepLevelView::PartGoal> goals;
    if (StepLevelView* v = view())
        goals = v->PartsToMove();
    else if (BaseLvType1* lv = stepList())
        goals = lv->PartsToMove();
    const engine::Rect view = ViewRect();
    // Drop points must keep 0.6 units away from each edge of the view, so that the drag does not
    // have to end at the very border.
    const engine::Rect inside{view.x + 0.6f, view.y + 0.6f, view.width - 1.2f, view.height - 1.2f};
    for (const StepLevelView::PartGoal& goal : goals) {
        if (!goal.object) continue;
        Piece piece = PieceOf(goal.object.get(), goal.canUse);
        // The goal gives a point and not an object, so the target is filled in here instead of by
        // PieceOf.
        piece.hasTarget = true;
        // A target out of reach is reflected through the part, which keeps the distance and
        // reverses the direction. In a view from -5 to 5, a part at x = 4 with its target at x = 7
        // gets 8 - 7 = 1.
        piece.target = inside.Contains(goal.target) ? goal.target : piece.position * 2.0f - goal.target;
        out.push_back(piece);
    }
    return out;
}

std::vector<LevelProbe::Target> LevelProbe::TurnableScrews() const {
    std::vector<Target> out;
    if (!level_) return out;
    for (ScrewLv13* screw : level_->sceneObject()->GetComponentsInChildren<ScrewLv13>())
        if (screw->canUse)
            if (auto target = TargetOf(screw->sceneObject())) out.push_back(*target);
    return out;
}

std::vector<LevelProbe::Piece> LevelProbe::LooseScrews() const {
    std::vector<Piece> out;
    if (!level_) return out;
    for (Screw* screw : level_->sceneObject()->GetComponentsInChildren<Screw>()) {
        if (!screw->isActive || screw->isPlug) continue;
        // The screw's startPos serves as its hole. A screw without one is still returned, but with
        // hasTarget false.
        out.push_back(PieceOf(screw->sceneObject(), true, screw->startPos.get()));
    }
    return out;
}

std::vector<LevelProbe::Target> LevelProbe::FabricPieces() const {
    std::vector<Target> out;
    if (!level_) return out;
    Tagged(level_->sceneObject(), ScissorsTool::kFabricTag, out);
    // Each scissors tool found under the level strikes out the pieces it has already touched,
    // whichever tool the current step uses.
    for (const ScissorsTool* scissors : level_->sceneObject()->GetComponentsInChildren<ScissorsTool>())
        std::erase_if(out, [scissors](const Target& t) {
            const engine::ObjectId id = t.object.id();
            // The key holds the index in the upper 32 bits and the generation in the lower ones,
            // and must be built like the entries of triggeredObj or nothing would match. Index 2
            // with generation 5 gives 8589934597. The cast comes before the shift because shifting
            // a 32-bit value by 32 is undefined.
            return scissors->triggeredObj.count((static_cast<uint64_t>(id.index) << 32) | id.generation) > 0;
        });
    return out;
}

std::vector<LevelProbe::Target> LevelProbe::LevelTouchTargets() const {
    std::vector<Target> out;
    // TargetOf answers null references and dead colliders with none, so the entries need no test
    // here.
    if (const StepLevelView* v = view())
        for (const engine::Ref<engine::SceneObject>& object : v->TouchTargets())
            if (auto target = TargetOf(object.get())) out.push_back(*target);
    return out;
}

std::vector<LevelProbe::Target> LevelProbe::VacuumPieces() const {
    std::vector<Target> out;
    if (level_) Tagged(level_->sceneObject(), VacuumCleanTool::kPieceTag, out);
    return out;
}

std::optional<Vec2> LevelProbe::ToolContact() const {
    const BaseCustomLv* lv = level_;
    const BaseTool* tool = lv ? lv->curStepToolOb.get() : nullptr;
    if (!tool) return std::nullopt;
    const engine::SceneObject* body = tool->sceneObject();
    // The most exact contact is tried first: a tagged tip, then a vacuum nozzle, then the body's
    // collider. The search for tips starts at the body itself, so the tool can be its own tip, and
    // the first match is used. A tool with no live collider still gets an answer, its plain
    // position.
    std::vector<Target> tips;
    Tagged(body, ScrewLv13::kTipTag, tips);
    if (!tips.empty()) return tips.front().position;
    for (const VacuumCleanTool* nozzle : body->GetComponentsInChildren<VacuumCleanTool>())
        if (auto target = TargetOf(nozzle->sceneObject())) return target->position;
    if (auto target = TargetOf(body)) return target->position;
    return body->position().xy();
}

std::vector<LevelProbe::Target> LevelProbe::CollectTargets() const {
    std::vector<Target> out;
    if (StepLevelView* v = view())
        for (const auto& item : v->ItemsToCollect())
            if (item && item->activeInHierarchy())
                if (auto target = TargetOf(item.get())) out.push_back(*target);
    return out;
}

std::optional<Vec2> LevelProbe::CatchContact() const {
    StepLevelView* v = view();
    const engine::SceneObject* head = v ? v->CatchingHead() : nullptr;
    if (!head) return std::nullopt;
    // The head's own position is the fallback while its collider is off, so a result does not
    // prove that the head can catch now.
    if (auto target = TargetOf(head)) return target->position;
    return head->position().xy();
}

// These are world points, unlike those of the button queries, so a caller has to convert them
// before pressing on the screen.
std::vector<Vec2> LevelProbe::TapPoints() const {
    std::vector<Vec2> out;
    if (StepLevelView* v = view())
        for (const auto& object : v->ObjectsToTap())
            if (object)
                if (const std::optional<Vec2> press = PressPoint(object.get())) out.push_back(*press);
    return out;
}

std::optional<LevelProbe::Plug> LevelProbe::WirePlugInPlay() const {
    if (!level_) return std::nullopt;
    for (const WirePlug* wire : level_->sceneObject()->GetComponentsInChildren<WirePlug>()) {
        // All three markers are read below, so a wire that lacks one is passed over and the next
        // is tried.
        if (!wire->sceneObject()->activeInHierarchy() || !wire->posYmin || !wire->posYmax || !wire->posOutLet) continue;
        Plug plug;
        plug.object = wire->sceneObject();
        plug.position = wire->sceneObject()->position().xy();
        // Sorting the two heights keeps yMin at or below yMax even if the markers are swapped:
        // posYmin at 3 and posYmax at 1 give the range 1 to 3.
        plug.yMin = std::min(wire->posYmin->position().y, wire->posYmax->position().y);
        plug.yMax = std::max(wire->posYmin->position().y, wire->posYmax->position().y);
        plug.socket = wire->posOutLet->position().xy();
        plug.plugged = wire->Pluged;
        plug.usable = wire->canUse && wire->_canTouch && ColliderLive(wire->sceneObject());
        return plug;
    }
    return std::nullopt;
}

// Buttons that no press can reach now are dropped, so a point's index need not match its button's
// index in ButtonsToPress.
std::vector<Vec2> LevelProbe::StepButtons() const {
    std::vector<Vec2> points;
    if (StepLevelView* v = view())
        for (const auto& button : v->ButtonsToPress())
            if (const std::optional<Vec2> point = TapPointOf(button.get())) points.push_back(*point);
    return points;
}

std::vector<Vec2> LevelProbe::LevelButtons() const {
    std::vector<Vec2> points;
    if (!level_) return points;
    for (const engine::Button* button : level_->sceneObject()->GetComponentsInChildren<engine::Button>())
        if (const std::optional<Vec2> point = TapPointOf(button)) points.push_back(*point);
    return points;
}

std::vector<Vec2> LevelProbe::ListeningButtons() const {
    std::vector<Vec2> points;
    if (!level_) return points;
    // The listener test comes before TapPointOf because that search can cast up to 49 rays for one
    // button.
    for (const engine::Button* button : level_->sceneObject()->GetComponentsInChildren<engine::Button>())
        if (button->onClick.listenerCount() > 0)
            if (const std::optional<Vec2> point = TapPointOf(button)) points.push_back(*point);
    return points;
}

std::optional<Vec2> LevelProbe::PressPoint(const engine::SceneObject* object) {
    if (!ColliderLive(object)) return std::nullopt;
    engine::Physics2D* physics = engine::Physics2D::TryCurrent();
    if (!physics) return std::nullopt;
    auto* collider = object->GetComponent<engine::Collider2D>();
    const engine::Rect box = collider->bounds();
    auto reaches = [&](Vec2 p) {
        // The point must lie in this collider, and physics must also name this collider for it;
        // otherwise the press would go to another object. The UI is tested in screen space, which
        // is why the point is converted next.
        if (!collider->OverlapPoint(p) || physics->OverlapPoint(p) != collider) return false;
        const Vec2 screen = engine::Camera::MainWorldToScreen(p);
        return InsideScreen(screen) && !UnderUi(screen);
    };
    const Vec2 centre = box.Center();
    if (reaches(centre)) return centre;
    // The grid helps when the centre is covered or lies in a gap of the shape. It spans 10% to 90%
    // of the box: for a box 2 wide that starts at x = 1, the columns run from 1.2 to 2.8.
    constexpr int kGrid = 6;
    for (int j = 0; j <= kGrid; ++j)
        for (int i = 0; i <= kGrid; ++i) {
            const Vec2 p{box.x + box.width * (0.1f + 0.8f * static_cast<float>(i) / kGrid),
                         box.y + box.height * (0.1f + 0.8f * static_cast<float>(j) / kGrid)};
            if (reaches(p)) return p;
        }
    return std::nullopt;
}

std::optional<Vec2> LevelProbe::FreePoint() {
    engine::Physics2D* physics = engine::Physics2D::TryCurrent();
    const engine::Rect view = ViewRect();
    // The view is split into 144 cells and the centre of each is tried, row by row from the lowest
    // y. In a view 9 units wide that starts at -4.5, the first column lies at x = -4.
    constexpr int kColumns = 9, kRows = 16;
    for (int j = 0; j < kRows; ++j)
        for (int i = 0; i < kColumns; ++i) {
            const Vec2 p{view.x + view.width * (static_cast<float>(i) + 0.5f) / kColumns,
                         view.y + view.height * (static_cast<float>(j) + 0.5f) / kRows};
            if (UnderUi(engine::Camera::MainWorldToScreen(p))) continue;
            // Without a physics world there is nothing to hit, so the first point clear of the UI
            // is returned.
            engine::Collider2D* hit = physics ? physics->OverlapPoint(p) : nullptr;
            if (!hit) return p;
            const engine::SceneObject* o = hit->sceneObject();
            // Just the collider that physics reports is examined. One that belongs to something
            // else, such as scenery, does not stop the point from counting as free.
            if (!o->GetComponent<BaseTool>() && !o->GetComponent<TrashOb>() && !o->GetComponent<BaseOb>()) return p;
        }
    return std::nullopt;
}

engine::Rect LevelProbe::ViewRect() {
    if (engine::Camera* camera = engine::Camera::Main()) return camera->viewRect();
    const float h = engine::Camera::kDefaultOrthographicSize;
    // The orthographic size is half the view's height, and the width follows from the screen's
    // shape: a size of 5 on a screen of 1080 by 1920 gives w = 2.8125, so a view 5.625 by 10
    // around the origin. Starting the product with the float h keeps the division from being done
    // in integers.
    const float w = h * engine::Camera::kScreenWidth / engine::Camera::kScreenHeight;
    return {-w, -h, 2 * w, 2 * h};
}
