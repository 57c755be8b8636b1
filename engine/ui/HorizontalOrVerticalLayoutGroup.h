#pragma once
// Children in a row or a column with spacing. With childControl* the group sets the children's sizes
// from their min / preferred / flexible sizes; otherwise it keeps their sizes and only places them.
// childForceExpand* shares spare room out among the children (their slots grow).
#include "engine/ui/LayoutGroup.h"

namespace engine {

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    void Fields(FieldVisitor& visitor) override;

    float spacing = 0;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;
    bool childControlWidth = false;
    bool childControlHeight = false;
    bool reverseArrangement = false;

    void SetLayout(Vec2 size) override;
    LayoutSizes CalculateSizes(int axis) override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}

private:
    LayoutSizes ChildSizes(RectTransform& child, int axis, Vec2 ownSize) const;
    void SetChildrenAlongAxis(int axis, Vec2 size);
    std::vector<RectTransform*> OrderedChildren() const;

    bool vertical_;
};

}  // namespace engine
