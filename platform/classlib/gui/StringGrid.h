#pragma once

#include "classlibgui_export.h"

#include "classlib/gui/DrawGrid.h"

#include <QStringList>

#include <vector>

namespace classlib {

// A draw grid that keeps a text per cell; with default drawing on, each cell
// shows its text two pixels in from its top-left corner.
class CLASSLIBGUI_EXPORT TStringGrid : public TDrawGrid {
public:
    explicit TStringGrid(QWidget* parent = nullptr);

    // Empty outside the grid.
    QString GetCells(int col, int row) const;
    // Throws EInvalidGridOperation outside the grid.
    void SetCells(int col, int row, const QString& value);

protected:
    void ChangeSize(int newColCount, int newRowCount) override;
    void DrawCell(int col, int row, const QRect& rect, TGridDrawState state) override;

    // Every cell's text emptied; the counts stay.
    void ClearCells();
    // Moves row from to position to, the rows between shifting by one. Both
    // must be rows of the grid.
    void MoveRow(int from, int to);
    // Rows first, first + 1, ... take the cells that rows order[0], order[1],
    // ... held, from column fromCol on; the cells before fromCol stay. order
    // holds each of those rows once; anything else throws EInvalidGridOperation.
    void PermuteRows(int first, const std::vector<int>& order, int fromCol);

private:
    void sizeCells(int colCount, int rowCount);

    std::vector<QStringList> rows_;
};

}  // namespace classlib
