/*
 * Works out the scale, size and draw order of a canvas by walking up the object tree. No result is
 * cached: each query searches the ancestors again, so reparenting or a changed screen size shows
 * at once. Scale and size recurse to the topmost canvas, while draw order can stop earlier at an
 * overriding one.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/scene/SceneObject.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/detail/UiFields.h"

namespace engine {

namespace {
// The nearest enabled canvas strictly above the object.
Canvas* ParentCanvas(const SceneObject* object) {
    // Starts at the parent, so a canvas never finds itself; a null object yields null and so
    // counts as root.
    for (SceneObject* p = object ? object->parent() : nullptr; p; p = p->parent())
        if (auto* c = p->GetComponent<Canvas>()) return c;
    return nullptr;
}
}  // namespace

// Averaging logarithms makes doubling and halving cancel out: ratios 2 and 0.5 at match 0.5 give
// log 1 and -1, mean 0, scale 1. A non-positive dimension returns 1, since its logarithm or
// division would be unusable.
float Canvas::ComputeScaleFactor(Vec2 screen, Vec2 reference, float match) {
    if (screen.x <= 0 || screen.y <= 0 || reference.x <= 0 || reference.y <= 0) return 1.0f;
    float logWidth = std::log2(screen.x / reference.x);
    float logHeight = std::log2(screen.y / reference.y);
    float weighted = Lerp(logWidth, logHeight, Clamp01(match));
    return std::exp2(weighted);
}

float Canvas::scaleFactor() const {
    if (!isRootCanvas()) {
        if (Canvas* parent = ParentCanvas(sceneObject())) return parent->scaleFactor();
    }
    if (scaleMode == CanvasScaleMode::ConstantPixelSize) return constantScaleFactor > 0 ? constantScaleFactor : 1.0f;
    return ComputeScaleFactor(UiSystem::ScreenSize(), referenceResolution, matchWidthOrHeight);
}

Vec2 Canvas::size() const {
    if (!isRootCanvas())
        if (Canvas* parent = ParentCanvas(sceneObject())) return parent->size();
    return UiSystem::ScreenSize() / scaleFactor();
}

bool Canvas::isRootCanvas() const { return ParentCanvas(sceneObject()) == nullptr; }

Canvas* Canvas::rootCanvas() {
    Canvas* root = this;
    for (Canvas* c = ParentCanvas(sceneObject()); c; c = ParentCanvas(c->sceneObject())) root = c;
    return root;
}

// The first overriding canvas on the way up decides, even if it is itself nested.
int Canvas::effectiveSortingOrder() const {
    if (overrideSorting || isRootCanvas()) return sortingOrder;
    Canvas* parent = ParentCanvas(sceneObject());
    return parent ? parent->effectiveSortingOrder() : sortingOrder;
}

void Canvas::Fields(FieldVisitor& visitor) {
    detail::UiField(visitor, "sortingOrder", sortingOrder);
    detail::UiField(visitor, "overrideSorting", overrideSorting);
    detail::UiField(visitor, "scaleMode", scaleMode);
    detail::UiField(visitor, "referenceResolution", referenceResolution);
    detail::UiField(visitor, "matchWidthOrHeight", matchWidthOrHeight);
    detail::UiField(visitor, "constantScaleFactor", constantScaleFactor);
}

}  // namespace engine
