/*
 * Converts between a value, its 0 to 1 fraction of the range and a position on the track. A press
 * or drag goes through SetFromPointer to a fraction, then through SetNormalizedValue and SetValue
 * to Set, which stores the value, moves the anchors and notifies listeners. Direction affects only
 * the pointer and anchor steps, so the fraction itself always runs from minValue to maxValue.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/scene/SceneObject.h"
#include "engine/ui/detail/UiFields.h"

namespace engine {

int Slider::Axis() const {
    return direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft ? 0 : 1;
}
bool Slider::Reversed() const {
    return direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
}

float Slider::Clamped(float v) const {
    // std::clamp needs ordered bounds, so swapped limits are sorted first; minValue 10 with
    // maxValue 0 clamps to 0..10.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    if (wholeNumbers) v = std::round(v);
    return v;
}

void Slider::Set(float v, bool notify) {
    float next = Clamped(v);
    // Compares against the clamped value that readers saw, not the raw value_. Listeners run last,
    // so they find the new value and anchors in place.
    float before = value();
    value_ = next;
    UpdateVisuals();
    if (notify && next != before) onValueChanged.Invoke(next);
}

void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

float Slider::normalizedValue() const {
    if (std::fabs(maxValue - minValue) < 1e-9f) return 0;
    // Swapped limits work here too: with minValue 10 and maxValue 0, a value of 7.5 gives -2.5 /
    // -10 = 0.25.
    return Clamp01((value() - minValue) / (maxValue - minValue));
}

void Slider::SetNormalizedValue(float n) { SetValue(Lerp(minValue, maxValue, Clamp01(n))); }

void Slider::UpdateVisuals() {
    const float n = normalizedValue();
    const int axis = Axis();
    const bool rev = Reversed();
    if (RectTransform* fill = fillRect.get()) {
        Vec2 lo{0, 0}, hi{1, 1};
        if (axis == 0) {
            // At n = 0.25 LeftToRight spans 0 to 0.25 and RightToLeft spans 0.75 to 1.
            if (rev) lo.x = 1 - n; else hi.x = n;
        } else {
            if (rev) lo.y = 1 - n; else hi.y = n;
        }
        if (!(fill->anchorMin() == lo) || !(fill->anchorMax() == hi)) fill->SetAnchors(lo, hi);
    }
    if (RectTransform* handle = handleRect.get()) {
        float at = rev ? 1 - n : n;
        Vec2 lo = axis == 0 ? Vec2{at, 0} : Vec2{0, at};
        Vec2 hi = axis == 0 ? Vec2{at, 1} : Vec2{1, at};
        if (!(handle->anchorMin() == lo) || !(handle->anchorMax() == hi)) handle->SetAnchors(lo, hi);
    }
}

void Slider::SetFromPointer(Vec2 screen) {
    // The track is the handle's parent, else the fill's parent, else the slider itself.
    const SceneObject* area = sceneObject();
    if (RectTransform* h = handleRect.get(); h && h->sceneObject()->parent())
        area = h->sceneObject()->parent();
    else if (RectTransform* f = fillRect.get(); f && f->sceneObject()->parent())
        area = f->sceneObject()->parent();
    ResolvedRect r = RectTransform::Resolve(area);
    Vec2 local = r.localToScreen.Inverse().Apply(screen);
    const int axis = Axis();
    float size = axis == 0 ? r.rect.width : r.rect.height;
    // A track with no length gives no fraction to divide by, so the value stays as it was.
    if (size <= 0) return;
    float n = axis == 0 ? (local.x - r.rect.x) / size : (local.y - r.rect.y) / size;
    if (Reversed()) n = 1 - n;
    SetNormalizedValue(n);
}

void Slider::OnUiPointerDown(const UiPointerEvent& e) {
    Selectable::OnUiPointerDown(e);
    if (IsInteractable()) SetFromPointer(e.screenPosition);
}

void Slider::OnUiDrag(const UiPointerEvent& e) {
    if (IsInteractable()) SetFromPointer(e.screenPosition);
}

void Slider::Fields(FieldVisitor& visitor) {
    SelectableFields(visitor);
    detail::UiField(visitor, "fillRect", fillRect);
    detail::UiField(visitor, "handleRect", handleRect);
    detail::UiField(visitor, "direction", direction);
    detail::UiField(visitor, "minValue", minValue);
    detail::UiField(visitor, "maxValue", maxValue);
    detail::UiField(visitor, "wholeNumbers", wholeNumbers);
    detail::UiField(visitor, "value", value_);
    // Brings the value just read within the limits read before it, without raising onValueChanged
    // during loading.
    if (visitor.IsReading()) SetValueWithoutNotify(value_);
}

}  // namespace engine
