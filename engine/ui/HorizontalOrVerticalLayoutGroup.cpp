/*
 * Arranges children in a line, with one set of code for rows and columns. CalculateSizes sums the
 * children along the line and takes the largest across it; SetChildrenAlongAxis uses those totals
 * to decide how far each child sits between its minimum and preferred size, or how much spare room
 * it gains. Both read a child through ChildSizes, so measuring and placing follow the same control
 * and expand rules.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"
#include "engine/ui/detail/LayoutUtility.h"
#include "engine/ui/detail/UiFields.h"

namespace engine {

std::vector<RectTransform*> HorizontalOrVerticalLayoutGroup::OrderedChildren() const {
    auto children = LayoutChildren();
    // Reverses only the returned list; the scene object's own child order stays as it is.
    if (reverseArrangement) std::reverse(children.begin(), children.end());
    return children;
}

LayoutSizes HorizontalOrVerticalLayoutGroup::ChildSizes(RectTransform& child, int axis, Vec2 ownSize) const {
    const bool control = axis == 0 ? childControlWidth : childControlHeight;
    const bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    LayoutSizes s;
    if (!control) {
        // An uncontrolled child reports its present size as both minimum and preferred, so its
        // slot never shrinks below it.
        Vec2 current = child.SizeIn(ownSize);
        s.min = s.preferred = axis == 0 ? current.x : current.y;
    } else {
        s = detail::LayoutUtility::SizesOf(child, axis);
    }
    // Forcing raises a flexible size to at least 1 but keeps a larger one: children with 3 and 0
    // become 3 and 1 and share spare room three to one.
    if (expand) s.flexible = std::max(s.flexible, 1.0f);
    return s;
}

LayoutSizes HorizontalOrVerticalLayoutGroup::CalculateSizes(int axis) {
    const Vec2 own = OwnSize();
    const float pad = axis == 0 ? padding.horizontal() : padding.vertical();
    // True when the axis runs across the line: the horizontal axis of a column or the vertical
    // axis of a row.
    const bool alongOther = vertical_ != (axis == 1);
    LayoutSizes total{pad, pad, 0};
    auto children = OrderedChildren();
    for (auto* child : children) {
        LayoutSizes c = ChildSizes(*child, axis, own);
        if (alongOther) {
            total.min = std::max(c.min + pad, total.min);
            total.preferred = std::max(c.preferred + pad, total.preferred);
            total.flexible = std::max(c.flexible, total.flexible);
        } else {
            total.min += c.min + spacing;
            total.preferred += c.preferred + spacing;
            total.flexible += c.flexible;
        }
    }
    // The loop added a spacing after each child, so the one after the last comes off: three
    // children of 100 with spacing 10 give 330 - 10 = 320.
    if (!alongOther && !children.empty()) {
        total.min -= spacing;
        total.preferred -= spacing;
    }
    total.preferred = std::max(total.min, total.preferred);
    return total;
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, Vec2 size) {
    const float extent = axis == 0 ? size.x : size.y;
    const bool control = axis == 0 ? childControlWidth : childControlHeight;
    const float alignment = AlignmentOnAxis(axis);
    const bool alongOther = vertical_ != (axis == 1);
    const float inner = extent - (axis == 0 ? padding.horizontal() : padding.vertical());
    auto children = OrderedChildren();
    // A controlled child takes the slot's size; any other keeps its own, aligned within the slot.
    auto place = [&](RectTransform& child, float start, float slot) {
        if (control) {
            SetChildAlongAxis(child, axis, start, slot);
            return;
        }
        // An uncontrolled child smaller than its slot is shifted by the alignment: 60 in a slot of
        // 100, centred, starts 20 further on.
        Vec2 current = child.SizeIn(size);
        float own = axis == 0 ? current.x : current.y;
        SetChildAlongAxis(child, axis, start + (slot - own) * alignment, own);
    };

    if (alongOther) {
        for (auto* child : children) {
            LayoutSizes c = ChildSizes(*child, axis, size);
            // Across the line a flexible child fills the inner extent and another takes its
            // preferred size, capped to that extent; the minimum wins even if it overflows. With
            // extent 200 and inner 180, a child preferring 50 gets 50, or 180 when flexible.
            float required = std::max(c.min, std::min(inner, c.flexible > 0 ? extent : c.preferred));
            place(*child, StartOffset(axis, required, size), required);
        }
        return;
    }

    LayoutSizes total = CalculateSizes(axis);
    float pos = axis == 0 ? padding.left : padding.top;
    float flexibleMultiplier = 0;
    const float surplus = extent - total.preferred;
    if (surplus > 0) {
        // With nobody to take the spare room the whole line is aligned. StartOffset adds the
        // padding itself, so it is removed from the total first. Otherwise each flexible unit gets
        // an equal share: a surplus of 80 over 2 units gives 40 each.
        if (total.flexible == 0)
            pos = StartOffset(axis, total.preferred - (axis == 0 ? padding.horizontal() : padding.vertical()), size);
        else
            flexibleMultiplier = surplus / total.flexible;
    }
    float minMaxLerp = 0;
    // Between the two totals all children shrink by the same fraction: minimum 100, preferred 300
    // and extent 200 give 0.5, halfway for each child. Below the minimum it stays at 0 and the
    // line overflows. The test avoids dividing by zero when the totals are equal.
    if (total.min != total.preferred) minMaxLerp = Clamp01((extent - total.min) / (total.preferred - total.min));
    for (auto* child : children) {
        LayoutSizes c = ChildSizes(*child, axis, size);
        float childSize = Lerp(c.min, c.preferred, minMaxLerp) + c.flexible * flexibleMultiplier;
        place(*child, pos, childSize);
        pos += childSize + spacing;
    }
}

// Widths are driven before the vertical pass measures, so that a child's height that depends on
// its width can follow the new one.
void HorizontalOrVerticalLayoutGroup::SetLayout(Vec2 size) {
    SetChildrenAlongAxis(0, size);
    SetChildrenAlongAxis(1, size);
}

void HorizontalOrVerticalLayoutGroup::Fields(FieldVisitor& visitor) {
    LayoutGroupFields(visitor);
    detail::UiField(visitor, "spacing", spacing);
    detail::UiField(visitor, "childForceExpandWidth", childForceExpandWidth);
    detail::UiField(visitor, "childForceExpandHeight", childForceExpandHeight);
    detail::UiField(visitor, "childControlWidth", childControlWidth);
    detail::UiField(visitor, "childControlHeight", childControlHeight);
    detail::UiField(visitor, "reverseArrangement", reverseArrangement);
}

}  // namespace engine
