#pragma once

#include "Engine/Core/Math/Vector2.h"
#include "Engine/UI/LayoutGroup.h"

namespace Engine {

// Children in cells of one size, filled row by row (or column by column) from a start corner. The constraint
// fixes the number of columns or rows; Flexible fits as many columns (or rows) as the rect's width allows.
class GridLayoutGroup : public LayoutGroup {
public:
    enum class Corner { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
    enum class StartAxis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Vector2 CellSize() const { return _cellSize; }
    void SetCellSize(Vector2 size);
    Vector2 Spacing() const { return _spacing; }
    void SetSpacing(Vector2 spacing);
    Corner StartCorner() const { return _startCorner; }
    void SetStartCorner(Corner corner);
    StartAxis GetStartAxis() const { return _startAxis; }
    void SetStartAxis(StartAxis axis);
    Constraint GetConstraint() const { return _constraint; }
    void SetConstraint(Constraint constraint);
    int ConstraintCount() const { return _constraintCount; }
    // At least 1.
    void SetConstraintCount(int count);

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;

private:
    void SetCellsAlongAxis(int axis);

    Vector2 _cellSize{100.0f, 100.0f};
    Vector2 _spacing{0.0f, 0.0f};
    Corner _startCorner = Corner::UpperLeft;
    StartAxis _startAxis = StartAxis::Horizontal;
    Constraint _constraint = Constraint::Flexible;
    int _constraintCount = 2;
};

}  // namespace Engine
