#pragma once

#include "ZorControl_export.h"

#include "ZorControl/general/events/Events.h"

#include "classlib/gui/DrawGrid.h"

namespace ZorControl {

// What a grid tells the header bound to it: its first scrolling row or column
// moved, or its size changed.
enum TChangeType { ctTopLeft, ctSizeChange };

// A draw grid as the header-bound grids size and move it: zero rows or columns
// and as many fixed rows or columns as there are are allowed; a position of -1
// means no current cell; showing the current cell scrolls rows only.
class ZORCONTROL_EXPORT THeadBoundGrid : public classlib::TDrawGrid {
public:
    explicit THeadBoundGrid(QWidget* parent = nullptr);

    TNotifyEvent GetOnResize() const { return onResize_; }
    void SetOnResize(TNotifyEvent handler) { onResize_ = std::move(handler); }

    void SetColCount(int value) override;
    void SetRowCount(int value) override;
    void SetFixedCols(int value) override;
    void SetFixedRows(int value) override;
    classlib::TGridRect GetSelection() const override;

protected:
    void ChangeSize(int newColCount, int newRowCount) override;
    void ClampInView(const classlib::TGridCoord& cell) override;
    // Positions from -1 (no current cell) to the counts themselves are taken;
    // a position at the count is off the grid like -1. Only rows scroll.
    void MoveCurrent(int col, int row, bool moveAnchor, bool show) override;
    void resizeEvent(QResizeEvent* event) override;
    // The fixed columns left when the column count becomes count: the string
    // grid keeps at least one scrolling column, FixedCols >= count giving
    // count - 1.
    virtual int FixedColsForColCount(int count) const;

private:
    TNotifyEvent onResize_;
};

}  // namespace ZorControl
