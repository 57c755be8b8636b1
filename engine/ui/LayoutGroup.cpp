/*
 * Gives the concrete layout groups their shared steps: collecting the children that take part,
 * finding where an aligned block starts, and driving a child's rectangle along one axis at a time.
 * Positions count from the parent's top left corner, rightwards and downwards.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/detail/UiFields.h"

namespace engine {

std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
    std::vector<RectTransform*> out;
    if (!sceneObject()) return out;
    for (SceneObject* child : sceneObject()->children()) {
        if (!child->activeSelf() || child->IsDestroyed()) continue;
        auto* rt = child->GetComponent<RectTransform>();
        if (!rt) continue;
        // A disabled LayoutElement has no say here, so its child is arranged as usual.
        if (auto* le = child->GetComponent<LayoutElement>(); le && le->enabled() && le->ignoreLayout) continue;
        out.push_back(rt);
    }
    return out;
}

Vec2 LayoutGroup::OwnSize() const {
    auto* rt = sceneObject() ? sceneObject()->GetComponent<RectTransform>() : nullptr;
    return rt ? rt->size() : Vec2{};
}

float LayoutGroup::AlignmentOnAxis(int axis) const {
    return axis == 0 ? AnchorAlignX(childAlignment) : AnchorAlignFromTop(childAlignment);
}

// Shares the spare room out by alignment: size 300, content 200 and padding 10 on both sides leave
// 80, so centred content starts at 10 + 40 = 50. Negative surplus lets centred content overflow
// both ways.
float LayoutGroup::StartOffset(int axis, float requiredWithoutPadding, Vec2 size) const {
    float required = requiredWithoutPadding + (axis == 0 ? padding.horizontal() : padding.vertical());
    float available = axis == 0 ? size.x : size.y;
    float surplus = available - required;
    return (axis == 0 ? padding.left : padding.top) + surplus * AlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos, float size) {
    Vec2 amin = child.anchorMin(), amax = child.anchorMax(), sd = child.sizeDelta(), ap = child.anchoredPosition();
    Vec2 pv = child.pivot();
    if (axis == 0) {
        amin.x = amax.x = 0;
        sd.x = size;
        ap.x = pos + size * pv.x;
    } else {
        amin.y = amax.y = 1;
        sd.y = size;
        // Anchored y points up from the top edge, hence the signs: pos 20, size 40 and pivot 0.5
        // give -20 - 20 = -40.
        ap.y = -pos - size * (1 - pv.y);
    }
    child.Drive(amin, amax, sd, ap);
}

void LayoutGroup::LayoutGroupFields(FieldVisitor& visitor) {
    detail::UiField(visitor, "padding", padding);
    detail::UiField(visitor, "childAlignment", childAlignment);
}

}  // namespace engine
