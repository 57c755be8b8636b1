#pragma once
// A value between minValue and maxValue shown by a fill rectangle (its anchors follow the value) and
// an optional handle; pressing or dragging on it sets the value from the pointer.
#include <string_view>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"

#include "engine/ui/IDragHandler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
TH_ENUM_NAMES(SliderDirection, {0, "LeftToRight"}, {1, "RightToLeft"}, {2, "BottomToTop"}, {3, "TopToBottom"})

class Slider : public Selectable, public IDragHandler {
public:
    TH_COMPONENT(Slider)
    void Fields(FieldVisitor& visitor) override;

    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    SliderDirection direction = SliderDirection::LeftToRight;
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    UiEvent<float> onValueChanged;

    float value() const { return Clamped(value_); }
    // Clamps (and rounds with wholeNumbers); raises onValueChanged when the value changed.
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float normalizedValue() const;
    void SetNormalizedValue(float n);

    // Fill and handle anchors for the current value; the UI pass calls it every frame.
    void UpdateVisuals();

    void OnUiPointerDown(const UiPointerEvent& e) override;
    void OnUiDrag(const UiPointerEvent& e) override;
    bool UseDragThreshold() const override { return false; }

private:
    float Clamped(float v) const;
    void Set(float v, bool notify);
    void SetFromPointer(Vec2 screen);
    int Axis() const;
    bool Reversed() const;

    float value_ = 0;
};

}  // namespace engine
