#pragma once
// Children in equal cells, filled row by row (or column by column) from a start corner; the block of
// cells is aligned by childAlignment. The column (or row) count follows the width unless constrained.
#include <string_view>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"

#include "engine/ui/LayoutGroup.h"

namespace engine {

enum class GridCorner { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
TH_ENUM_NAMES(GridCorner, {0, "UpperLeft"}, {1, "UpperRight"}, {2, "LowerLeft"}, {3, "LowerRight"})
enum class GridAxis { Horizontal, Vertical };
TH_ENUM_NAMES(GridAxis, {0, "Horizontal"}, {1, "Vertical"})
enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };
TH_ENUM_NAMES(GridConstraint, {0, "Flexible"}, {1, "FixedColumnCount"}, {2, "FixedRowCount"})

class GridLayoutGroup : public LayoutGroup {
public:
    TH_COMPONENT(GridLayoutGroup)
    void Fields(FieldVisitor& visitor) override;

    Vec2 cellSize{100, 100};
    Vec2 spacing{0, 0};
    GridCorner startCorner = GridCorner::UpperLeft;
    GridAxis startAxis = GridAxis::Horizontal;
    GridConstraint constraint = GridConstraint::Flexible;
    int constraintCount = 2;

    void SetLayout(Vec2 size) override;
    LayoutSizes CalculateSizes(int axis) override;
};

}  // namespace engine
