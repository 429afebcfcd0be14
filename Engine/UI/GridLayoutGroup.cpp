/*
 * Lays children out in a grid of equal cells. The horizontal and vertical input passes turn the
 * child count and constraint into the space the group asks for; the set passes then size the
 * children and place them. Order matters: the vertical input of an unconstrained grid depends on
 * the width the group already has, and cell positions are computed only in the vertical set pass,
 * because they need the final size on both axes.
 */
#include "Engine/UI/GridLayoutGroup.h"

#include "Engine/UI/RectTransform.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace Engine {

// Like the other setters, marks the layout dirty only on a real change, so repeating a value costs
// no rebuild.
void GridLayoutGroup::SetCellSize(Vector2 size) {
    if (size.x == _cellSize.x && size.y == _cellSize.y) return;
    _cellSize = size;
    SetDirty();
}

void GridLayoutGroup::SetSpacing(Vector2 spacing) {
    if (spacing.x == _spacing.x && spacing.y == _spacing.y) return;
    _spacing = spacing;
    SetDirty();
}

void GridLayoutGroup::SetStartCorner(Corner corner) {
    if (corner == _startCorner) return;
    _startCorner = corner;
    SetDirty();
}

void GridLayoutGroup::SetStartAxis(StartAxis axis) {
    if (axis == _startAxis) return;
    _startAxis = axis;
    SetDirty();
}

void GridLayoutGroup::SetConstraint(Constraint constraint) {
    if (constraint == _constraint) return;
    _constraint = constraint;
    SetDirty();
}

void GridLayoutGroup::SetConstraintCount(int count) {
    // Kept at 1 or more because the layout code divides the child count by it.
    count = std::max(1, count);
    if (count == _constraintCount) return;
    _constraintCount = count;
    SetDirty();
}

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    const int n = static_cast<int>(_rectChildren.size());
    int minColumns = 0;
    int preferredColumns = 0;
    if (_constraint == Constraint::FixedColumnCount) {
        minColumns = preferredColumns = _constraintCount;
    } else if (_constraint == Constraint::FixedRowCount) {
        // Rounds up to whole columns: 7 children in 3 rows need 3. The small subtraction keeps
        // float error in an exact quotient from adding a column, so 6 children in 3 rows stay at
        // 2.
        minColumns = preferredColumns =
            static_cast<int>(std::ceil(static_cast<float>(n) / static_cast<float>(_constraintCount) - 0.001f));
    } else {
        // An unconstrained grid can shrink to one column but prefers a roughly square shape: 7
        // children prefer 3 columns.
        minColumns = 1;
        preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
    }
    const float pad = static_cast<float>(Padding().Horizontal());
    // Each column is counted with one spacing, which is one too many, so one is taken off again.
    // Three columns of 100 with spacing 10 and padding 20 need 20 + 330 - 10 = 340.
    SetLayoutInputForAxis(pad + (_cellSize.x + _spacing.x) * static_cast<float>(minColumns) - _spacing.x,
                          pad + (_cellSize.x + _spacing.x) * static_cast<float>(preferredColumns) - _spacing.x, -1.0f,
                          0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
    const int n = static_cast<int>(_rectChildren.size());
    int minRows = 0;
    if (_constraint == Constraint::FixedColumnCount) {
        minRows = static_cast<int>(std::ceil(static_cast<float>(n) / static_cast<float>(_constraintCount) - 0.001f));
    } else if (_constraint == Constraint::FixedRowCount) {
        minRows = _constraintCount;
    } else {
        // Counts the columns that fit the current width. At width 340, padding 20, cell 100 and
        // spacing 10, (340 - 20 + 10) / 110 gives 3 columns, so 7 children need 3 rows. The added
        // 0.001 stops an exact fit from losing a column to float rounding.
        const float width = OwnSize().x;
        const int cellCountX = std::max(
            1, static_cast<int>(std::floor((width - static_cast<float>(Padding().Horizontal()) + _spacing.x + 0.001f) /
                                           (_cellSize.x + _spacing.x))));
        minRows = static_cast<int>(std::ceil(static_cast<float>(n) / static_cast<float>(cellCountX)));
    }
    const float minSpace = static_cast<float>(Padding().Vertical()) +
                           (_cellSize.y + _spacing.y) * static_cast<float>(minRows) - _spacing.y;
    SetLayoutInputForAxis(minSpace, minSpace, -1.0f, 1);
}

void GridLayoutGroup::SetLayoutHorizontal() {
    SetCellsAlongAxis(0);
}
void GridLayoutGroup::SetLayoutVertical() {
    SetCellsAlongAxis(1);
}

void GridLayoutGroup::SetCellsAlongAxis(int axis) {
    const int n = static_cast<int>(_rectChildren.size());
    if (axis == 0) {
        // Sizes first; positions need both axes and come in the vertical pass.
        for (RectTransform* child : _rectChildren) {
            // Both anchors sit at the same point, so the size delta is the child's whole size and
            // does not depend on the parent's.
            child->SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
            child->SetSizeDelta(_cellSize);
        }
        return;
    }
    // Beyond here the child count is an upper bound for clamps that start at 1, so it must not be
    // 0.
    if (n == 0) return;
    const Vector2 size = OwnSize();
    int cellCountX = 1;
    int cellCountY = 1;
    if (_constraint == Constraint::FixedColumnCount) {
        cellCountX = _constraintCount;
        // Whole-number rounding up: 7 children in 3 columns give 2 full rows plus 1 partly filled.
        if (n > cellCountX) cellCountY = n / cellCountX + (n % cellCountX > 0 ? 1 : 0);
    } else if (_constraint == Constraint::FixedRowCount) {
        cellCountY = _constraintCount;
        if (n > cellCountY) cellCountX = n / cellCountY + (n % cellCountY > 0 ? 1 : 0);
    } else {
        // How many cells fit along one axis, never fewer than one even if the space is too small.
        // Cells that take up no room would divide by zero or less, so they count as unlimited; the
        // clamps below bring that down to the child count.
        const auto fit = [](float space, float padding, float cell, float spacing) {
            if (cell + spacing <= 0.0f) return INT_MAX;
            return std::max(1, static_cast<int>(std::floor((space - padding + spacing + 0.001f) / (cell + spacing))));
        };
        cellCountX = fit(size.x, static_cast<float>(Padding().Horizontal()), _cellSize.x, _spacing.x);
        cellCountY = fit(size.y, static_cast<float>(Padding().Vertical()), _cellSize.y, _spacing.y);
    }

    // Splits the corner's number into two flags, one per axis. A value of 2 gives x 0 and y 1,
    // which reverses the rows only.
    const int cornerX = static_cast<int>(_startCorner) % 2;
    const int cornerY = static_cast<int>(_startCorner) / 2;
    int cellsPerMainAxis = 0;
    int actualX = 0;
    int actualY = 0;
    if (_startAxis == StartAxis::Horizontal) {
        cellsPerMainAxis = cellCountX;
        // Narrows the grid to the cells really used. If 5 by 4 cells fit and there are 7 children,
        // a horizontal start uses 5 columns and 2 rows. Alignment and the reversed corners rely on
        // these counts; with the full 4 rows, the block would be offset as if it had empty ones.
        actualX = std::clamp(cellCountX, 1, n);
        actualY = std::clamp(cellCountY, 1,
                             static_cast<int>(std::ceil(static_cast<float>(n) / static_cast<float>(cellsPerMainAxis))));
    } else {
        // The same with the axes swapped: columns are filled top to bottom first, so the rows per
        // column decide how many columns are used.
        cellsPerMainAxis = cellCountY;
        actualY = std::clamp(cellCountY, 1, n);
        actualX = std::clamp(cellCountX, 1,
                             static_cast<int>(std::ceil(static_cast<float>(n) / static_cast<float>(cellsPerMainAxis))));
    }
    // The size of the used block without padding, with one gap fewer than cells: 5 columns of 100
    // with spacing 10 take 540.
    const Vector2 required{static_cast<float>(actualX) * _cellSize.x + static_cast<float>(actualX - 1) * _spacing.x,
                           static_cast<float>(actualY) * _cellSize.y + static_cast<float>(actualY - 1) * _spacing.y};
    const Vector2 start{GetStartOffset(0, required.x), GetStartOffset(1, required.y)};

    for (int i = 0; i < n; ++i) {
        int x = 0;
        int y = 0;
        // With 5 cells per row, child 6 lands at x 1, y 1.
        if (_startAxis == StartAxis::Horizontal) {
            x = i % cellsPerMainAxis;
            y = i / cellsPerMainAxis;
        } else {
            x = i / cellsPerMainAxis;
            y = i % cellsPerMainAxis;
        }
        // Mirrors the index within the used cells: with 5 columns, x 1 becomes 3. A partly filled
        // last row therefore gathers at the side of the start corner.
        if (cornerX == 1) x = actualX - 1 - x;
        if (cornerY == 1) y = actualY - 1 - y;
        RectTransform* child = _rectChildren[static_cast<size_t>(i)];
        SetChildAlongAxis(child, 0, start.x + (_cellSize.x + _spacing.x) * static_cast<float>(x), _cellSize.x);
        SetChildAlongAxis(child, 1, start.y + (_cellSize.y + _spacing.y) * static_cast<float>(y), _cellSize.y);
    }
}

}  // namespace Engine
