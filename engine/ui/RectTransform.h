#pragma once
// The rectangle of a UI element, placed relative to its parent's rectangle by anchors, pivot,
// anchored position and size delta. Canvas units, y up (anchor (0, 0) is the parent's bottom-left);
// screen results are logical screen pixels, y down.
//
// The object's local position is the pivot's place in the parent's rectangle (relative to the
// parent's pivot); rotation and scale of the object turn and scale the rectangle about its pivot.
// anchoredPosition is kept when the parent's size changes; moving the object's local position (a
// tween, game code) moves the anchored position by the same amount.
#include <array>
#include <string_view>

#include "engine/scene/ComponentRegistry.h"

#include "engine/scene/Component.h"
#include "engine/scene/Math.h"

namespace engine {

class Canvas;
class SceneObject;

enum class RectAxis { Horizontal = 0, Vertical = 1 };

// A resolved element: its local rectangle and the map from local units to screen pixels.
struct ResolvedRect {
    Rect rect;              // relative to the pivot
    Affine2 localToScreen;  // local canvas units (y up) -> logical screen pixels (y down)

    // The rectangle's corners on the screen: bottom-left, bottom-right, top-right, top-left (local).
    std::array<Vec2, 4> ScreenCorners() const {
        return {localToScreen.Apply({rect.x, rect.y}), localToScreen.Apply({rect.xMax(), rect.y}),
                localToScreen.Apply({rect.xMax(), rect.yMax()}), localToScreen.Apply({rect.x, rect.yMax()})};
    }
};

class RectTransform final : public Component {
public:
    TH_COMPONENT(RectTransform)
    void Fields(FieldVisitor& visitor) override;

    // The object's RectTransform, added when missing; an added one keeps the pivot at the object's
    // current local position (its anchored position takes up the difference).
    static RectTransform* Of(SceneObject* object);

    Vec2 anchorMin() const { return anchorMin_; }
    Vec2 anchorMax() const { return anchorMax_; }
    Vec2 pivot() const { return pivot_; }
    Vec2 sizeDelta() const { return sizeDelta_; }
    Vec2 anchoredPosition() const;
    void SetAnchorMin(Vec2 v);
    void SetAnchorMax(Vec2 v);
    void SetAnchors(Vec2 min, Vec2 max);
    void SetPivot(Vec2 v);
    void SetSizeDelta(Vec2 v);
    void SetAnchoredPosition(Vec2 v);
    // Edges relative to the anchors (lower-left and upper-right corners).
    Vec2 offsetMin() const;
    Vec2 offsetMax() const;
    void SetOffsetMin(Vec2 v);
    void SetOffsetMax(Vec2 v);
    // Stretches over the parent with the given insets.
    void StretchToParent(float left = 0, float bottom = 0, float right = 0, float top = 0);
    void SetSizeWithCurrentAnchors(RectAxis axis, float size);
    // Sets everything a layout group drives in one go.
    void Drive(Vec2 anchorMin, Vec2 anchorMax, Vec2 sizeDelta, Vec2 anchoredPosition);
    // Anchors at one point of the parent, with this anchored position and size.
    void Place(Vec2 anchor, Vec2 anchoredPosition, Vec2 size);

    // Local rectangle (relative to the pivot) and size, from the parent's current rectangle.
    Rect rect() const;
    Vec2 size() const;
    // Size for a parent of the given size.
    Vec2 SizeIn(Vec2 parentSize) const;

    Affine2 LocalToScreen() const;
    // Screen corners as seen on screen: bottom-left, bottom-right, top-right, top-left.
    std::array<Vec2, 4> GetScreenCorners() const;
    // Axis-aligned screen bounds; x, y are the smallest coordinates (the top-left on screen).
    Rect ScreenRect() const;
    Vec2 ScreenPosition() const;  // the pivot on screen
    Vec2 LocalPointToScreen(Vec2 local) const;
    // False when the transform cannot be inverted (zero scale).
    bool ScreenPointToLocalPoint(Vec2 screen, Vec2& local) const;
    bool ContainsScreenPoint(Vec2 screen) const;

    // The canvas the element is drawn by (nearest enabled one above or on it), or null.
    Canvas* canvas() const;

    // Geometry of any object: root canvases fill the screen, objects without a RectTransform take
    // their parent's rectangle, objects outside any canvas sit on an unscaled screen.
    static ResolvedRect Resolve(const SceneObject* object);
    static ResolvedRect ResolveChild(const SceneObject* object, const ResolvedRect& parent);
    static ResolvedRect ResolveRootCanvas(const Canvas& canvas);
    static Vec2 ScreenToLocal(const SceneObject* object, Vec2 screen);

    // Layout pass: writes the pivot's place into the object's local position.
    void SyncLocalPosition(const Rect& parentRect);
    // Root canvases are driven by the screen; the pass writes their fields here.
    void DriveAsRootCanvas(Vec2 canvasSize);

private:
    Vec2 AnchorReference(const Rect& parentRect) const;
    Rect ParentRect() const;
    void WriteLocalPosition();
    bool DrivenByScreen() const;  // a root canvas's rectangle is the screen's

    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 sizeDelta_{100, 100};
    Vec2 anchoredPosition_{};
    // Local position last written; a difference means someone moved the object.
    Vec2 syncedLocal_{};
    bool synced_ = false;
};

}  // namespace engine
