#pragma once
// Root of a UI tree: a screen-space overlay drawn after the world, with its own scaler. Canvas units
// are UI screen pixels (UiSystem::ScreenSize, the logical screen by default) divided by scaleFactor.
// A root canvas's object is placed by the UI pass so that its children's world positions are where
// they show through the main camera. A nested canvas follows its parent's rect and only starts its
// own draw order when overrideSorting is set.
#include <string_view>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"

#include "engine/scene/Component.h"
#include "engine/scene/Math.h"

namespace engine {

enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize };
TH_ENUM_NAMES(CanvasScaleMode, {0, "ConstantPixelSize"}, {1, "ScaleWithScreenSize"})

class Canvas : public Component {
public:
    TH_COMPONENT(Canvas)
    void Fields(FieldVisitor& visitor) override;

    // Draw order among canvases (DrawItem::canvasOrder); equal orders keep creation order.
    int sortingOrder = 0;
    // A nested canvas draws in its own sortingOrder only with this set.
    bool overrideSorting = false;

    // Scaler, as a canvas scaler would: the scale interpolates in log space between the width ratio
    // (match 0) and the height ratio (match 1) of the screen to the reference resolution.
    CanvasScaleMode scaleMode = CanvasScaleMode::ScaleWithScreenSize;
    Vec2 referenceResolution{1080, 1920};
    float matchWidthOrHeight = 0;
    float constantScaleFactor = 1;  // ConstantPixelSize only

    static float ComputeScaleFactor(Vec2 screenSize, Vec2 referenceResolution, float matchWidthOrHeight);

    // For the current UI screen size (UiSystem::ScreenSize()); a nested canvas reports its root's.
    float scaleFactor() const;
    // Size of the root canvas in canvas units.
    Vec2 size() const;
    bool isRootCanvas() const;
    Canvas* rootCanvas();
    // Effective draw order: own when root or overriding, else the enclosing canvas's.
    int effectiveSortingOrder() const;
};

}  // namespace engine
