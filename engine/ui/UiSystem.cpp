/*
 * Lays out every enabled root canvas and flattens it into batches of graphics that both drawing
 * and hit testing read. UpdateLayout starts each canvas, Visit walks down its objects while
 * passing on alpha, clipping and raycast blocking, and the batches are then sorted by canvas
 * order. BuildDrawList goes through them from back to front, Raycast from front to back, so what
 * is seen on top is hit first. Entries hold plain pointers to graphics, so a layout is reused only
 * within the frame that made it.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/log/Assert.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSystem.h"
#include "engine/runtime/World.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IPointerHandler.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"

namespace engine {

namespace {

// Nearest object, from `from` upwards, with an enabled component implementing I.
// UI parts added by code to a plain object get the rectangle they need (as templates give them).
bool NeedsRectTransform(const SceneObject& object) {
    if (object.GetComponent<RectTransform>()) return false;
    for (auto& c : object.components()) {
        Component* p = c.get();
        if (ComponentCast<Graphic>(p) || ComponentCast<Selectable>(p) || ComponentCast<LayoutGroup>(p) ||
            ComponentCast<ScrollRect>(p) || ComponentCast<ContentSizeFitter>(p) || ComponentCast<LayoutElement>(p) ||
            ComponentCast<AspectRatioFitter>(p))
            return true;
    }
    return false;
}


// Rectangles that do not overlap give a size of zero, never a negative one: x ranges 0..10 and
// 20..30 give x 20 and width max(0, 10 - 20) = 0.
Rect Intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// The clip is compared in screen space, while the node's rectangle is tested in its own space
// through the inverse transform, so rotated and scaled objects are hit exactly.
bool Hits(const Rect& clip, bool clipped, const ResolvedRect& node, Vec2 screen) {
    if (clipped && !clip.Contains(screen)) return false;
    const Affine2& m = node.localToScreen;
    // A transform with almost no area, such as an object scaled to zero, has no usable inverse and
    // cannot be hit.
    if (std::fabs(m.a * m.d - m.b * m.c) < 1e-12f) return false;
    return node.rect.Contains(m.Inverse().Apply(screen));
}

}  // namespace

// Calling this again returns the system the world already has and attaches nothing anew. A
// renderer or physics service that does not exist yet is skipped and needs its attach call later.
UiSystem& UiSystem::Install(World& world) {
    if (UiSystem* existing = world.TryGet<UiSystem>()) return *existing;
    UiSystem& ui = world.Adopt(std::unique_ptr<UiSystem>(new UiSystem(world)));
    if (RenderSystem* render = RenderSystem::TryGet()) ui.AttachToRenderer(*render);
    if (Physics2D* physics = world.TryGet<Physics2D>()) ui.AttachToPhysics(*physics);
    return ui;
}

void UiSystem::AttachToRenderer(RenderSystem& render) {
    if (render_ == &render) return;
    // render_ may point to a renderer that is gone, so it is only compared with the current one
    // and used when the two match.
    if (render_ && RenderSystem::TryGet() == render_) render_->RemoveContributor(contributorId_);
    render_ = &render;
    contributorId_ = render.AddContributor([this](DrawList& list) { BuildDrawList(list); });
}

void UiSystem::AttachToPhysics(Physics2D& physics) {
    physics_ = &physics;
    physics.SetUiBlocksPointer([this](Vec2 screen) { return IsPointerOverUi(screen); });
}

UiSystem* UiSystem::TryCurrent() {
    World* world = World::TryCurrent();
    return world ? world->TryGet<UiSystem>() : nullptr;
}

Vec2 UiSystem::ScreenSize() {
    const UiSystem* ui = TryCurrent();
    return ui ? ui->screenSize_ : kLogicalScreen;
}

Affine2 UiSystem::ScreenToLogical() {
    const Vec2 s = ScreenSize();
    if (s == kLogicalScreen) return {};
    // The smaller ratio fits the whole screen inside the logical one and the rest is split evenly.
    // For a logical 1000 x 500 and a screen of 1000 x 1000, k is 0.5 and the offset is 250 in x
    // and 0 in y.
    const float k = std::min(kLogicalScreen.x / s.x, kLogicalScreen.y / s.y);
    return Affine2::TRS({(kLogicalScreen.x - s.x * k) * 0.5f, (kLogicalScreen.y - s.y * k) * 0.5f}, 0, {k, k});
}

UiSystem::UiSystem(World& world) : world_(world) {
    systemId_ = world_.AddSystem(Phase::Pointer, "ui.pointer", [this] { ProcessPointer(); });
    layoutSystemId_ = world_.AddSystem(Phase::Render, "ui.layout", [this] { RenderStepLayout(); });
}

// The contributor, the physics callback and both world systems capture this object, so each is
// unhooked before it goes away.
UiSystem::~UiSystem() {
    // The render system outlives worlds; a physics service added after this one went first.
    if (render_ && RenderSystem::TryGet() == render_) render_->RemoveContributor(contributorId_);
    if (physics_ && world_.TryGet<Physics2D>() == physics_) physics_->SetUiBlocksPointer(nullptr);
    world_.RemoveSystem(systemId_);
    world_.RemoveSystem(layoutSystemId_);
}

void UiSystem::SetScreenSize(Vec2 size) {
    if (!TH_ASSERT(size.x > 0 && size.y > 0, "UiSystem::SetScreenSize needs a positive size")) return;
    screenSize_ = size;
    // Forces the next hit test to lay out again, even within the same frame.
    layoutFresh_ = false;
}

// ---- layout -------------------------------------------------------------------------------------

void UiSystem::UpdateLayout() {
    batches_.clear();
    clipObjects_.clear();
    // Collected across the whole world before any canvas is visited, because a viewport can be a
    // different object from its ScrollRect and Visit only recognises it through this list.
    for (auto* scroll : world_.FindAll<ScrollRect>())
        if (scroll->enabled() && scroll->clipViewport) clipObjects_.push_back(scroll->viewportObject());

    for (Canvas* canvas : world_.FindAll<Canvas>()) {
        // Nested canvases are skipped here; Visit reaches them through their root.
        if (!canvas->isRootCanvas() || !canvas->enabled()) continue;
        SceneObject* object = canvas->sceneObject();
        ResolvedRect node = RectTransform::ResolveRootCanvas(*canvas);
        const Affine2& m = node.localToScreen;
        // The determinant is an area factor, so its root is the length factor: scaling by 2 in
        // both directions gives 4, then 2.
        const float scale = std::sqrt(std::fabs(m.a * m.d - m.b * m.c));  // logical pixels per canvas unit
        // A root canvas's object maps canvas units into the world through the main camera, so
        // world getters of UI objects, and world objects placed under a canvas, line up with it.
        if (!object->parent()) {
            // Maps the canvas origin and the ends of its two unit axes into the world; the
            // differences give the axes that rotation and scale are read from.
            Vec2 o = Camera::MainScreenToWorld(m.Apply({0, 0}));
            Vec2 x = Camera::MainScreenToWorld(m.Apply({1, 0})) - o;
            Vec2 y = Camera::MainScreenToWorld(m.Apply({0, 1})) - o;
            float z = object->localPosition().z;
            object->SetLocalPosition({o.x, o.y, z});
            object->SetLocalRotation(std::atan2(x.y, x.x) * kRad2Deg);
            // A negative cross product means the mapping mirrors, which rotation cannot express,
            // so y is negated. Axes (1, 0) and (0, -1) give -1 and a y scale of -1.
            float flip = x.x * y.y - x.y * y.x < 0 ? -1.0f : 1.0f;
            object->SetLocalScale({x.Length(), y.Length() * flip, 1});
        }
        if (auto* rt = object->GetComponent<RectTransform>()) rt->DriveAsRootCanvas({node.rect.width, node.rect.height});
        batches_.push_back({canvas->sortingOrder, {}});
        VisitState state;
        // Batches are referred to by index because batches_ can grow, and move its elements, while
        // nested canvases are visited.
        state.batch = batches_.size() - 1;
        state.scale = scale;
        Visit(object, node, state);
    }
    // The sort has to be stable: batches of equal order keep the order they were visited in, so
    // the later one stays on top.
    std::stable_sort(batches_.begin(), batches_.end(), [](const Batch& a, const Batch& b) { return a.order < b.order; });
    layoutFrame_ = world_.time().frameCount;
    layoutFresh_ = true;
}

// state is passed by value, so what an object changes reaches itself and its descendants but not
// its siblings.
void UiSystem::Visit(SceneObject* object, const ResolvedRect& node, VisitState state) {
    for (auto& c : object->components()) {
        if (c->IsDestroyed() || !c->enabled()) continue;
        if (auto* group = ComponentCast<CanvasGroup>(c.get())) {
            // A group of alpha 0.5 under another of 0.5 gives 0.25; with ignoreParentGroups it
            // starts over at 0.5, and its own blocksRaycasts replaces the inherited one.
            if (group->ignoreParentGroups) {
                state.alpha = group->alpha;
                state.blocks = group->blocksRaycasts;
            } else {
                state.alpha *= group->alpha;
                state.blocks = state.blocks && group->blocksRaycasts;
            }
        }
    }
    if (auto* canvas = object->GetComponent<Canvas>(); canvas && !canvas->isRootCanvas()) {
        // A disabled nested canvas drops its whole subtree from layout, drawing and hit testing.
        if (!canvas->enabled()) return;
        if (canvas->overrideSorting) {
            // Gets a batch of its own so that it can be sorted apart from its parent. Without
            // overrideSorting its graphics stay in the parent's batch.
            batches_.push_back({canvas->sortingOrder, {}});
            state.batch = batches_.size() - 1;
        }
    }
    bool clips = std::find(clipObjects_.begin(), clipObjects_.end(), object) != clipObjects_.end();
    if (auto* mask = object->GetComponent<RectMask2D>(); mask && mask->enabled()) clips = true;
    if (clips) {
        // Clipping uses the box around the screen corners, so a rotated mask clips to that upright
        // box. Nested clips can only shrink it.
        Rect bounds = BoundsOf(node.ScreenCorners());
        state.clip = state.clipped ? Intersect(state.clip, bounds) : bounds;
        state.clipped = true;
    }

    for (auto& c : object->components()) {
        if (c->IsDestroyed()) continue;
        // Runs before the children are resolved below, so the fill and handle anchors take effect
        // in this same layout.
        if (auto* slider = ComponentCast<Slider>(c.get()); slider && slider->enabled()) slider->UpdateVisuals();
        if (auto* selectable = ComponentCast<Selectable>(c.get()); selectable && selectable->enabled())
            selectable->UpdateTransition();
        // Graphics are added before the children are visited, which puts a parent behind its
        // children when drawn and after them when hit.
        if (auto* graphic = ComponentCast<Graphic>(c.get()); graphic && graphic->enabled())
            batches_[state.batch].entries.push_back(
                {graphic, node, state.clip, state.clipped, state.alpha, state.scale, graphic->raycastTarget && state.blocks});
    }

    // Works on a copy of the list, so changes to the hierarchy made by the calls below do not
    // disturb the loops.
    const std::vector<SceneObject*> children = object->children();
    for (SceneObject* child : children) {
        if (!child->activeSelf() || child->IsDestroyed()) continue;
        // Order matters from here: children get their rectangle and fitted size first, then the
        // layout group arranges them, and only then are they resolved and visited.
        if (NeedsRectTransform(*child)) RectTransform::Of(child);
        if (auto* fitter = child->GetComponent<ContentSizeFitter>(); fitter && fitter->enabled()) fitter->Apply();
        if (auto* fitter = child->GetComponent<AspectRatioFitter>(); fitter && fitter->enabled())
            fitter->Apply({node.rect.width, node.rect.height});
    }
    if (auto* group = object->GetComponent<LayoutGroup>(); group && group->enabled())
        group->SetLayout({node.rect.width, node.rect.height});
    for (SceneObject* child : children) {
        if (!child->activeSelf() || child->IsDestroyed()) continue;
        if (auto* rt = child->GetComponent<RectTransform>()) rt->SyncLocalPosition(node.rect);
        Visit(child, RectTransform::ResolveChild(child, node), state);
    }
}

// Outside a frame this lays out anew on each call, since the graphics an older layout points to
// may have been freed.
void UiSystem::EnsureLayout() {
    // Inside a frame one layout serves the pointer phase: objects are only freed at its end.
    if (layoutFresh_ && world_.inFrame() && layoutFrame_ == world_.time().frameCount) return;
    UpdateLayout();
}

// One layout per frame's render step, whether the renderer's contributor or this step comes first.
void UiSystem::RenderStepLayout() {
    // Checks its own frame number instead of layoutFresh_, so a layout made for a hit test earlier
    // in the frame does not stand in for the one that gets drawn.
    if (renderLayoutFrame_ == world_.time().frameCount) return;
    UpdateLayout();
    renderLayoutFrame_ = world_.time().frameCount;
}

void UiSystem::BuildDrawList(DrawList& list) {
    if (world_.inFrame())
        RenderStepLayout();
    else
        UpdateLayout();
    for (const Batch& batch : batches_) {
        for (const Entry& e : batch.entries) {
            scratch_.clear();
            // Populate works in the object's own units; the corners are moved to the screen below,
            // after the colour and clip checks.
            e.graphic->Populate({e.node.rect, e.scale}, scratch_);
            const Color tint = e.graphic->tint();
            for (DrawItem& item : scratch_) {
                // Item, tint and group alpha multiply: 0.8 * 0.5 * 0.5 leaves 0.2.
                item.color = {item.color.r * tint.r, item.color.g * tint.g, item.color.b * tint.b,
                              item.color.a * tint.a * e.alpha};
                // Only drawing is skipped. Raycast does not look at alpha, so a fully transparent
                // graphic still catches the pointer.
                if (item.color.a <= 0) continue;
                if (e.clipped && (e.clip.width <= 0 || e.clip.height <= 0)) continue;  // clipped away entirely
                for (auto& corner : item.corners) corner = e.node.localToScreen.Apply(corner);
                item.space = DrawSpace::Screen;
                item.canvasOrder = batch.order;
                item.clip = e.clipped ? e.clip : Rect{};
                if (e.graphic->material) {
                    item.material = e.graphic->material;
                    item.materialId = static_cast<int>(e.graphic->material->id());
                }
                list.Add(std::move(item));
            }
        }
    }
}

// ---- hit testing ----------------------------------------------------------------------------------

Graphic* UiSystem::Raycast(Vec2 screen) {
    // Walks both batches and entries backwards, so the first match is the one drawn last. A
    // graphic that is no raycast target, or sits under a group that does not block, lets the
    // search go on behind it.
    EnsureLayout();
    for (auto b = batches_.rbegin(); b != batches_.rend(); ++b)
        for (auto e = b->entries.rbegin(); e != b->entries.rend(); ++e)
            if (e->raycast && Hits(e->clip, e->clipped, e->node, screen)) return e->graphic;
    return nullptr;
}

// Same walk as Raycast without stopping, so the front-most graphic comes first.
std::vector<Graphic*> UiSystem::RaycastAll(Vec2 screen) {
    EnsureLayout();
    std::vector<Graphic*> out;
    for (auto b = batches_.rbegin(); b != batches_.rend(); ++b)
        for (auto e = b->entries.rbegin(); e != b->entries.rend(); ++e)
            if (e->raycast && Hits(e->clip, e->clipped, e->node, screen)) out.push_back(e->graphic);
    return out;
}

// A press on a graphic with no press or drag handler above it is active but does not count as
// captured.
bool UiSystem::pointerCaptured() const { return press_.active && (press_.pressObject || press_.dragObject); }

}  // namespace engine
