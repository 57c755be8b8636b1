/*
 * Moves a content rectangle inside a viewport in response to drags, leftover velocity and direct
 * requests. UpdateBounds measures both rectangles in the viewport's local units, and the limit and
 * position calculations work from those bounds, so it has to run first. Drag events place the
 * content straight away from the point where the drag started. OnLateUpdate then either samples
 * the drag's velocity or, with no drag, applies glide, spring and clamping. It finally compares
 * this frame's bounds and position with the last frame's to decide whether to raise
 * onValueChanged.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>

#include "engine/runtime/World.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/detail/UiFields.h"

namespace engine {

namespace {

float Axis(Vec2 v, int axis) { return axis == 0 ? v.x : v.y; }
void SetAxis(Vec2& v, int axis, float value) { (axis == 0 ? v.x : v.y) = value; }

// Critically damped spring towards target (the usual smooth-damp).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * dt;
    // Polynomial approximation of exp(-x), which keeps the spring stable at long frame times.
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // True when the step has passed or reached the target: snap to it and drop the speed, so the
    // spring never swings through.
    if ((target - current > 0.0f) == (output > target)) {
        output = target;
        velocity = 0;
    }
    return output;
}

// Resistance when pulled past the edge: the content follows less the further it goes.
float RubberDelta(float overStretching, float viewSize) {
    // Also keeps the division below from dividing by zero. Otherwise the result has the sign of
    // the pull and stays below the view size: a pull of 100 on a view of 400 gives about 48.
    if (viewSize <= 0) return 0;
    return (1 - 1 / (std::fabs(overStretching) * 0.55f / viewSize + 1)) * viewSize * (overStretching > 0 ? 1.0f : -1.0f);
}

}  // namespace

SceneObject* ScrollRect::viewportObject() const {
    if (RectTransform* v = viewport.get()) return v->sceneObject();
    return sceneObject();
}

bool ScrollRect::ViewportLocal(Vec2 screen, Vec2& local) const {
    ResolvedRect v = RectTransform::Resolve(viewportObject());
    const Affine2& m = v.localToScreen;
    if (std::fabs(m.a * m.d - m.b * m.c) < 1e-12f) return false;
    local = m.Inverse().Apply(screen);
    return true;
}

void ScrollRect::UpdateBounds() {
    ResolvedRect v = RectTransform::Resolve(viewportObject());
    viewBounds_ = {{v.rect.x, v.rect.y}, {v.rect.xMax(), v.rect.yMax()}};
    RectTransform* c = content.get();
    if (!c) {
        contentBounds_ = viewBounds_;
        return;
    }
    ResolvedRect cr = RectTransform::Resolve(c->sceneObject());
    // Goes through screen space, so the content need not be a direct child. All four corners are
    // then bounded because rotation can make any of them the extreme one.
    Affine2 toView = v.localToScreen.Inverse() * cr.localToScreen;
    const Rect& q = cr.rect;
    Vec2 pts[4] = {toView.Apply({q.x, q.y}), toView.Apply({q.xMax(), q.y}), toView.Apply({q.xMax(), q.yMax()}),
                   toView.Apply({q.x, q.yMax()})};
    Vec2 lo = pts[0], hi = pts[0];
    for (auto& p : pts) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    // Content smaller than the view counts as view-sized, placed by its pivot.
    Vec2 size = hi - lo, centre = (lo + hi) * 0.5f, pivot = c->pivot();
    Vec2 view = viewBounds_.size();
    for (int axis = 0; axis < 2; ++axis) {
        float excess = Axis(view, axis) - Axis(size, axis);
        if (excess > 0) {
            // Grows the box away from the pivot. With a view of 400, content of 100 and pivot 1,
            // the centre drops by 150 and the size becomes 400, leaving the top edge where it was.
            SetAxis(centre, axis, Axis(centre, axis) - excess * (Axis(pivot, axis) - 0.5f));
            SetAxis(size, axis, Axis(view, axis));
        }
    }
    contentBounds_ = {centre - size * 0.5f, centre + size * 0.5f};
}

// Returns the correction that would close any gap between content and view edges once the content
// has moved by delta. With a view of 0 to 100 and content of 0 to 300, a delta of 10 opens a gap
// at the low edge and yields -10. The low edge is checked first, and tiny gaps are ignored.
Vec2 ScrollRect::CalculateOffset(Vec2 delta) const {
    Vec2 offset{};
    if (movementType == ScrollMovement::Unrestricted) return offset;
    for (int axis = 0; axis < 2; ++axis) {
        if (!(axis == 0 ? horizontal : vertical)) continue;
        float lo = Axis(contentBounds_.min, axis) + Axis(delta, axis);
        float hi = Axis(contentBounds_.max, axis) + Axis(delta, axis);
        float minOffset = Axis(viewBounds_.min, axis) - lo;
        float maxOffset = Axis(viewBounds_.max, axis) - hi;
        if (minOffset < -0.001f)
            SetAxis(offset, axis, minOffset);
        else if (maxOffset > 0.001f)
            SetAxis(offset, axis, maxOffset);
    }
    return offset;
}

void ScrollRect::SetContentPosition(Vec2 position) {
    RectTransform* c = content.get();
    if (!c) return;
    Vec2 current = c->anchoredPosition();
    // A locked axis keeps its place whatever the caller computed.
    if (!horizontal) position.x = current.x;
    if (!vertical) position.y = current.y;
    if (position == current) return;
    c->SetAnchoredPosition(position);
    // Later steps in the same frame read the bounds, so they must match the new position.
    UpdateBounds();
}

Vec2 ScrollRect::normalizedPosition() {
    UpdateBounds();
    Vec2 out;
    for (int axis = 0; axis < 2; ++axis) {
        float contentSize = Axis(contentBounds_.size(), axis), viewSize = Axis(viewBounds_.size(), axis);
        float viewMin = Axis(viewBounds_.min, axis), contentMin = Axis(contentBounds_.min, axis);
        // Content that fits has no range to divide by, so the result is just 0 or 1. Otherwise a
        // view of 0 to 100 over content of -50 to 250 gives 50 / 200 = 0.25.
        float v = contentSize <= viewSize ? (viewMin > contentMin ? 1.0f : 0.0f)
                                          : (viewMin - contentMin) / (contentSize - viewSize);
        SetAxis(out, axis, v);
    }
    return out;
}

void ScrollRect::SetNormalizedPosition(Vec2 value) {
    SetNormalized(value.x, 0);
    SetNormalized(value.y, 1);
}

void ScrollRect::SetNormalized(float value, int axis) {
    RectTransform* c = content.get();
    if (!c) return;
    UpdateBounds();
    float hidden = Axis(contentBounds_.size(), axis) - Axis(viewBounds_.size(), axis);
    // Inverse of normalizedPosition: with 200 hidden and the view starting at 0, a value of 0.25
    // wants the content to start at -50. The value is not limited to 0..1.
    float contentMinWanted = Axis(viewBounds_.min, axis) - value * hidden;
    Vec2 pos = c->anchoredPosition();
    // The shift is in viewport units while the position is in the content's parent units; they
    // agree when the content is a direct child of the viewport.
    float next = Axis(pos, axis) + contentMinWanted - Axis(contentBounds_.min, axis);
    if (std::fabs(next - Axis(pos, axis)) > 0.01f) {
        SetAxis(pos, axis, next);
        c->SetAnchoredPosition(pos);
        // Otherwise a running glide would carry the content away from the requested place.
        SetAxis(velocity_, axis, 0);
        UpdateBounds();
    }
}

void ScrollRect::OnUiInitializeDrag(const UiPointerEvent&) { velocity_ = {}; }

void ScrollRect::OnUiBeginDrag(const UiPointerEvent& e) {
    if (!isActiveAndEnabled() || !content) return;
    UpdateBounds();
    // From the press point, so the content stays under the finger past the drag threshold.
    if (!ViewportLocal(e.pressPosition, pointerStartLocal_)) return;
    contentStart_ = content->anchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnUiDrag(const UiPointerEvent& e) {
    if (!dragging_ || !isActiveAndEnabled() || !content) return;
    Vec2 local;
    if (!ViewportLocal(e.screenPosition, local)) return;
    UpdateBounds();
    // Measured from the start of the drag rather than added up per event, so rounding and edge
    // corrections do not accumulate.
    Vec2 position = contentStart_ + (local - pointerStartLocal_);
    Vec2 offset = CalculateOffset(position - content->anchoredPosition());
    // Puts the content exactly on the edge; elastic movement then gives part of the pull back.
    // Pulled 100 past the low edge of a 400 view, the offset is -100 and the content ends about 48
    // past it.
    position += offset;
    if (movementType == ScrollMovement::Elastic) {
        if (offset.x != 0) position.x -= RubberDelta(offset.x, viewBounds_.size().x);
        if (offset.y != 0) position.y -= RubberDelta(offset.y, viewBounds_.size().y);
    }
    SetContentPosition(position);
}

void ScrollRect::OnUiEndDrag(const UiPointerEvent&) { dragging_ = false; }

void ScrollRect::OnDisable() {
    dragging_ = false;
    velocity_ = {};
}

void ScrollRect::OnLateUpdate() {
    RectTransform* c = content.get();
    if (!c) return;
    UpdateBounds();
    const float dt = time::UnscaledDelta();
    Vec2 offset = CalculateOffset({});
    // A view at rest within its limits skips this block. While dragging, the drag events alone set
    // the position.
    if (!dragging_ && dt > 0 && (!(offset == Vec2{}) || !(velocity_ == Vec2{}))) {
        Vec2 current = c->anchoredPosition();
        Vec2 position = current;
        for (int axis = 0; axis < 2; ++axis) {
            float v = Axis(velocity_, axis);
            if (movementType == ScrollMovement::Elastic && Axis(offset, axis) != 0) {
                // The glide's velocity feeds the spring, so content that coasts past an edge slows
                // and returns without a jump.
                float p = SmoothDamp(Axis(current, axis), Axis(current, axis) + Axis(offset, axis), v, elasticity, dt);
                if (std::fabs(v) < 1) v = 0;
                SetAxis(position, axis, p);
            } else if (inertia) {
                // Raising to dt makes the slowdown independent of frame rate: at 0.135, a speed of
                // 1000 falls to about 367 after half a second and 135 after a full one.
                v *= std::pow(decelerationRate, dt);
                if (std::fabs(v) < 1) v = 0;
                SetAxis(position, axis, Axis(position, axis) + v * dt);
            } else {
                v = 0;
            }
            SetAxis(velocity_, axis, v);
        }
        if (movementType == ScrollMovement::Clamped) {
            // The bounds still describe the position before this step, hence the difference as
            // delta. Only an axis that hit its edge loses its speed.
            Vec2 o = CalculateOffset(position - current);
            position += o;
            if (o.x != 0) velocity_.x = 0;
            if (o.y != 0) velocity_.y = 0;
        }
        SetContentPosition(position);
    }
    // Samples the speed the content will glide with after release. The blend smooths jittery
    // input; from a frame time of 0.1 s on, the fresh value replaces the old one entirely.
    if (dragging_ && inertia && dt > 0 && hasPrev_) {
        Vec2 fresh = (c->anchoredPosition() - prevPosition_) / dt;
        velocity_ = Vec2::Lerp(velocity_, fresh, std::min(1.0f, dt * 10));
    }
    Vec2 now = c->anchoredPosition();
    // The first pass only records values, so nothing is raised until there is a frame to compare
    // with. A resized view or content counts as a change too.
    if (hasPrev_ && (!(viewBounds_ == prevViewBounds_) || !(contentBounds_ == prevContentBounds_) || !(now == prevPosition_)))
        onValueChanged.Invoke(normalizedPosition());
    prevViewBounds_ = viewBounds_;
    prevContentBounds_ = contentBounds_;
    prevPosition_ = now;
    hasPrev_ = true;
}

void ScrollRect::Fields(FieldVisitor& visitor) {
    detail::UiField(visitor, "content", content);
    detail::UiField(visitor, "viewport", viewport);
    detail::UiField(visitor, "horizontal", horizontal);
    detail::UiField(visitor, "vertical", vertical);
    detail::UiField(visitor, "movementType", movementType);
    detail::UiField(visitor, "elasticity", elasticity);
    detail::UiField(visitor, "inertia", inertia);
    detail::UiField(visitor, "decelerationRate", decelerationRate);
    detail::UiField(visitor, "clipViewport", clipViewport);
}

}  // namespace engine
