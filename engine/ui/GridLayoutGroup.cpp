/*
 * Measures a grid and places its children in equal cells. CalculateSizes turns the child count and
 * the constraint into columns or rows; SetLayout works the cells out again from the size it is
 * given, aligns the block of used cells and drives each child into its cell. In the flexible case
 * the height depends on the element's current width, so the width must be settled before the
 * vertical sizes are asked for.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/ui/RectTransform.h"
#include "engine/ui/detail/UiFields.h"

namespace engine {

namespace {
// Groups of b needed to hold a items, the last one perhaps part full: 7 items in threes give (7 +
// 2) / 3 = 3.
int CeilDiv(int a, int b) { return b > 0 ? (a + b - 1) / b : a; }
}

LayoutSizes GridLayoutGroup::CalculateSizes(int axis) {
    const int n = static_cast<int>(LayoutChildren().size());
    const int count = std::max(1, constraintCount);
    LayoutSizes s;
    if (axis == 0) {
        int minColumns = 1, preferredColumns = 1;
        if (constraint == GridConstraint::FixedColumnCount) {
            minColumns = preferredColumns = count;
        } else if (constraint == GridConstraint::FixedRowCount) {
            minColumns = preferredColumns = CeilDiv(n, count);
        } else {
            // Unconstrained, the grid prefers a roughly square shape: 7 children give ceil(2.65) =
            // 3 columns, while the minimum stays at one.
            preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
        }
        // Each column brings a gap and the last gap is taken off again: 3 columns of 100 with
        // spacing 10 give 330 - 10 = 320, plus padding.
        s.min = padding.horizontal() + (cellSize.x + spacing.x) * static_cast<float>(minColumns) - spacing.x;
        s.preferred = padding.horizontal() + (cellSize.x + spacing.x) * static_cast<float>(preferredColumns) - spacing.x;
    } else {
        int rows = 1;
        if (constraint == GridConstraint::FixedColumnCount) {
            rows = CeilDiv(n, count);
        } else if (constraint == GridConstraint::FixedRowCount) {
            rows = count;
        } else {
            float width = OwnSize().x;
            // One spacing is added because the last column has no gap after it: width 320, cells
            // of 100 and spacing 10 give 330 / 110 = 3. The 0.001 keeps an exact fit from being
            // rounded down to 2.
            int columns = std::max(1, static_cast<int>(std::floor((width - padding.horizontal() + spacing.x + 0.001f) /
                                                                  std::max(1e-3f, cellSize.x + spacing.x))));
            rows = CeilDiv(n, columns);
        }
        s.min = s.preferred = padding.vertical() + (cellSize.y + spacing.y) * static_cast<float>(rows) - spacing.y;
    }
    s.preferred = std::max(s.preferred, s.min);
    return s;
}

void GridLayoutGroup::SetLayout(Vec2 size) {
    auto children = LayoutChildren();
    const int n = static_cast<int>(children.size());
    // The clamps below use n as their upper bound, and std::clamp is undefined when that falls
    // below the lower bound of 1.
    if (n == 0) return;
    const int count = std::max(1, constraintCount);
    int cellsX = 1, cellsY = 1;
    if (constraint == GridConstraint::FixedColumnCount) {
        cellsX = count;
        if (n > cellsX) cellsY = CeilDiv(n, cellsX);
    } else if (constraint == GridConstraint::FixedRowCount) {
        cellsY = count;
        if (n > cellsY) cellsX = CeilDiv(n, cellsY);
    } else {
        auto fit = [](float extent, float pad, float cell, float gap) {
            if (cell + gap <= 0) return INT_MAX;
            return std::max(1, static_cast<int>(std::floor((extent - pad + gap + 0.001f) / (cell + gap))));
        };
        cellsX = fit(size.x, padding.horizontal(), cellSize.x, spacing.x);
        cellsY = fit(size.y, padding.vertical(), cellSize.y, spacing.y);
    }
    // The corner's low bit means right and its high bit means lower, so LowerLeft (2) gives 0 and
    // 1.
    const int cornerX = static_cast<int>(startCorner) % 2;
    const int cornerY = static_cast<int>(startCorner) / 2;
    int perMainAxis, actualX, actualY;
    if (startAxis == GridAxis::Horizontal) {
        perMainAxis = cellsX;
        // The block shrinks to the cells in use, so that alignment works on what is visible: 2
        // children with room for 4 columns align as a block 2 wide. Children beyond the rows that
        // fit are still placed, past the block's edge.
        actualX = std::clamp(cellsX, 1, n);
        actualY = std::clamp(cellsY, 1, CeilDiv(n, perMainAxis));
    } else {
        perMainAxis = cellsY;
        actualY = std::clamp(cellsY, 1, n);
        actualX = std::clamp(cellsX, 1, CeilDiv(n, perMainAxis));
    }
    const Vec2 required{static_cast<float>(actualX) * cellSize.x + static_cast<float>(actualX - 1) * spacing.x,
                        static_cast<float>(actualY) * cellSize.y + static_cast<float>(actualY - 1) * spacing.y};
    const Vec2 start{StartOffset(0, required.x, size), StartOffset(1, required.y, size)};
    for (int i = 0; i < n; ++i) {
        int px, py;
        if (startAxis == GridAxis::Horizontal) {
            px = i % perMainAxis;
            py = i / perMainAxis;
        } else {
            px = i / perMainAxis;
            py = i % perMainAxis;
        }
        // Mirrors the cell within the block: in 3 columns, child 3 has px 0 and moves to column 2.
        if (cornerX == 1) px = actualX - 1 - px;
        if (cornerY == 1) py = actualY - 1 - py;
        SetChildAlongAxis(*children[static_cast<size_t>(i)], 0, start.x + (cellSize.x + spacing.x) * static_cast<float>(px), cellSize.x);
        SetChildAlongAxis(*children[static_cast<size_t>(i)], 1, start.y + (cellSize.y + spacing.y) * static_cast<float>(py), cellSize.y);
    }
}

void GridLayoutGroup::Fields(FieldVisitor& visitor) {
    LayoutGroupFields(visitor);
    detail::UiField(visitor, "cellSize", cellSize);
    detail::UiField(visitor, "spacing", spacing);
    detail::UiField(visitor, "startCorner", startCorner);
    detail::UiField(visitor, "startAxis", startAxis);
    detail::UiField(visitor, "constraint", constraint);
    detail::UiField(visitor, "constraintCount", constraintCount);
}

}  // namespace engine
