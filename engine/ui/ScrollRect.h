#pragma once
// A scroll view: dragging moves the content rectangle inside the viewport; after the release it
// glides on (inertia) and is held inside the viewport's bounds (clamped) or springs back (elastic).
// The viewport clips what it shows. The content is expected to be a child of the viewport.
#include <string_view>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"

#include "engine/ui/IDragHandler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEvent.h"

namespace engine {

enum class ScrollMovement { Unrestricted, Elastic, Clamped };
TH_ENUM_NAMES(ScrollMovement, {0, "Unrestricted"}, {1, "Elastic"}, {2, "Clamped"})

class ScrollRect : public Behaviour, public IDragHandler {
public:
    TH_COMPONENT(ScrollRect)
    void Fields(FieldVisitor& visitor) override;

    Ref<RectTransform> content;
    Ref<RectTransform> viewport;  // this object's rectangle when unset
    bool horizontal = true;
    bool vertical = true;
    ScrollMovement movementType = ScrollMovement::Elastic;
    float elasticity = 0.1f;       // seconds to spring back
    bool inertia = true;
    float decelerationRate = 0.135f;  // velocity kept per second
    bool clipViewport = true;
    UiEvent<Vec2> onValueChanged;  // normalizedPosition

    // 0..1 per axis: x 0 = left edge shown, y 0 = bottom edge shown (1 = top).
    Vec2 normalizedPosition();
    void SetNormalizedPosition(Vec2 value);
    float horizontalNormalizedPosition() { return normalizedPosition().x; }
    float verticalNormalizedPosition() { return normalizedPosition().y; }
    void SetHorizontalNormalizedPosition(float v) { SetNormalized(v, 0); }
    void SetVerticalNormalizedPosition(float v) { SetNormalized(v, 1); }

    Vec2 velocity() const { return velocity_; }
    void SetVelocity(Vec2 v) { velocity_ = v; }
    void StopMovement() { velocity_ = {}; }
    bool isDragging() const { return dragging_; }
    SceneObject* viewportObject() const;

    void OnUiInitializeDrag(const UiPointerEvent& e) override;
    void OnUiBeginDrag(const UiPointerEvent& e) override;
    void OnUiDrag(const UiPointerEvent& e) override;
    void OnUiEndDrag(const UiPointerEvent& e) override;
    void OnLateUpdate() override;
    void OnDisable() override;

private:
    struct Bounds {
        Vec2 min, max;
        Vec2 size() const { return max - min; }
        bool operator==(const Bounds&) const = default;
    };
    void UpdateBounds();
    Vec2 CalculateOffset(Vec2 delta) const;
    void SetContentPosition(Vec2 position);
    void SetNormalized(float value, int axis);
    bool ViewportLocal(Vec2 screen, Vec2& local) const;

    Bounds viewBounds_, contentBounds_;
    Bounds prevViewBounds_, prevContentBounds_;
    Vec2 prevPosition_{};
    bool hasPrev_ = false;
    Vec2 velocity_{};
    bool dragging_ = false;
    Vec2 pointerStartLocal_{};
    Vec2 contentStart_{};
};

using ScrollView = ScrollRect;

}  // namespace engine
