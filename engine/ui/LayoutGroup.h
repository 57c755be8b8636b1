#pragma once
// Base of the layout groups: each frame, before its children are placed, the UI pass lets the group
// drive the rectangles of its active children (those without LayoutElement::ignoreLayout). Driven
// children are anchored to the group's top-left corner.
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Math.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

class RectTransform;

struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0;
    float horizontal() const { return left + right; }
    float vertical() const { return top + bottom; }
    void Fields(FieldVisitor& v) {
        v.Field("left", left);
        v.Field("right", right);
        v.Field("top", top);
        v.Field("bottom", bottom);
    }
};

// What an element asks of a layout along one axis.
struct LayoutSizes {
    float min = 0;
    float preferred = 0;
    float flexible = 0;
};

class LayoutGroup : public Component {
public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    // Places the children inside a rectangle of this size (the group's own, canvas units).
    virtual void SetLayout(Vec2 size) = 0;
    // The group's own needs along axis 0 (x) or 1 (y), from its children.
    virtual LayoutSizes CalculateSizes(int axis) = 0;

    std::vector<RectTransform*> LayoutChildren() const;

protected:
    Vec2 OwnSize() const;
    float AlignmentOnAxis(int axis) const;
    // Offset from the leading edge (left, or top) that aligns content of this size in `size`.
    float StartOffset(int axis, float requiredWithoutPadding, Vec2 size) const;
    // Anchors the child to the leading edge of the axis at pos (from the left or the top) with size.
    static void SetChildAlongAxis(RectTransform& child, int axis, float pos, float size);
    void LayoutGroupFields(FieldVisitor& visitor);
};

}  // namespace engine
