#pragma once
// The UI of one World: lays out every canvas top-down (size fitters, layout groups, rectangles),
// hands its quads to the renderer, hit-tests the pointer front-most first and dispatches presses,
// clicks and drags to IPointerHandler / IDragHandler components.
//
//   UiSystem& ui = UiSystem::Install(world);  // a world service: pointer system; draws through the
//                                             // render system and keeps presses over the UI from
//                                             // colliders when they exist
//
// Draw order: canvases by sortingOrder (then creation order), inside a canvas parents before
// children and siblings in order. Hit tests walk that order backwards and only consider raycastTarget
// graphics whose CanvasGroups block raycasts; the pointer is over the UI when any such graphic is
// under it.
#include <memory>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/scene/Math.h"
#include "engine/scene/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiPointerEvent.h"

namespace engine {

class World;
class Graphic;
class SceneObject;
class RenderSystem;
class Physics2D;

class UiSystem {
public:
    static constexpr Vec2 kLogicalScreen{1080, 1920};

    // Adds the UI pass to the world's services (or returns the one there), registers the pointer
    // system and attaches to the render system and the world's physics when they exist already
    // (else call the Attach functions once they do). It goes with its world.
    static UiSystem& Install(World& world);
    // The current world's UI pass, or null.
    static UiSystem* TryCurrent();
    // TryCurrent()'s screen size, else the logical screen.
    static Vec2 ScreenSize();
    // Maps the UI screen's y-down pixels into the logical 1080x1920 screen: a screen of another shape
    // sits centred in it at a uniform scale (as the window letterboxes the logical screen).
    static Affine2 ScreenToLogical();

    ~UiSystem();
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    // The UI's items join every frame's draw list.
    void AttachToRenderer(RenderSystem& render);
    // Presses over the UI no longer reach colliders.
    void AttachToPhysics(Physics2D& physics);

    // Size of the screen the canvases scale to (default: the 1080x1920 logical screen). Screen
    // rectangles, draw items and pointer points stay in logical pixels whatever the size.
    void SetScreenSize(Vec2 size);
    Vec2 screenSize() const { return screenSize_; }
    // Screen pixels a press must move before a drag starts.
    float dragThreshold = 10;

    // Resolves every active canvas now. Install also registers a Phase::Render step that does it
    // every frame, with or without a renderer, so rectangles are current in headless runs too.
    void UpdateLayout();
    // Lays out, then appends the UI's items (DrawSpace::Screen, canvasOrder = sorting order).
    void BuildDrawList(DrawList& list);

    // Front-most raycast target under the point (logical screen pixels, y down), or null.
    Graphic* Raycast(Vec2 screen);
    // Every raycast target under the point, front-most first.
    std::vector<Graphic*> RaycastAll(Vec2 screen);
    bool IsPointerOverUi(Vec2 screen) { return Raycast(screen) != nullptr; }
    // A press that began on the UI is still held.
    bool pointerCaptured() const;

    // The Phase::Pointer system (Install registers it).
    void ProcessPointer();

private:
    explicit UiSystem(World& world);

    struct Entry {
        Graphic* graphic;
        ResolvedRect node;
        Rect clip;
        bool clipped;
        float alpha;
        float scale;
        bool raycast;
    };
    struct Batch {
        int order;
        std::vector<Entry> entries;
    };
    struct VisitState {
        float alpha = 1;
        bool blocks = true;
        bool clipped = false;
        Rect clip{};
        size_t batch = 0;
        float scale = 1;
    };
    struct Press {
        bool active = false;
        Ref<SceneObject> hit, pressObject, dragObject;
        Vec2 pressPosition{}, lastPosition{};
        bool dragging = false;
        bool eligibleForClick = false;
    };

    void Visit(SceneObject* object, const ResolvedRect& node, VisitState state);
    void EnsureLayout();
    void RenderStepLayout();
    void BeginDrag(Vec2 screen);
    void EndPress(Vec2 screen, bool released);
    UiPointerEvent MakeEvent(Vec2 screen, Vec2 delta, SceneObject* target) const;

    World& world_;
    uint64_t systemId_ = 0;
    uint64_t layoutSystemId_ = 0;
    RenderSystem* render_ = nullptr;
    uint64_t contributorId_ = 0;
    Physics2D* physics_ = nullptr;
    Vec2 screenSize_ = kLogicalScreen;
    std::vector<Batch> batches_;
    std::vector<const SceneObject*> clipObjects_;
    uint64_t layoutFrame_ = 0;
    bool layoutFresh_ = false;
    uint64_t renderLayoutFrame_ = 0;  // frame whose render step laid out already
    Press press_;
    std::vector<DrawItem> scratch_;
};

}  // namespace engine
