#pragma once

#include "ZorControl_export.h"

#include "classlib/gui/DrawGrid.h"

#include <QStringList>

#include <vector>

// The side table's own string grid: a draw grid that holds a text per cell.
namespace ZorControl::uMinRight {

class ZORCONTROL_EXPORT TStringGrid : public classlib::TDrawGrid {
public:
    explicit TStringGrid(QWidget* parent = nullptr);

    // Empty outside the grid.
    QString GetCells(int col, int row) const;
    // Throws EInvalidGridOperation outside the grid.
    void SetCells(int col, int row, const QString& value);

    // Empties every row, leaves one empty row and repaints at once.
    void ClearContent();
    // Adds a row while there are fewer than 20, then moves the last row to
    // toIndex and empties it. Throws EInvalidGridOperation, changing nothing,
    // when toIndex is outside the rows the grid then has.
    void InsertRow(int toIndex);

protected:
    void ChangeSize(int newColCount, int newRowCount) override;
    // With default drawing on, the cell's text; then OnDrawCell.
    void DrawCell(int col, int row, const QRect& rect, classlib::TGridDrawState state) override;

private:
    void sizeCells(int colCount, int rowCount);

    std::vector<QStringList> rows_;
};

}  // namespace ZorControl::uMinRight
