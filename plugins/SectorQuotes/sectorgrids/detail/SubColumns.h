#pragma once

#include "GraphKit/gridbase/SGridExBase.h"

#include <QRect>
#include <QString>

#include <span>

class QPainter;

namespace GraphKit {
class TMatrixList;
class TSGridSectorBase;
class TSortArrows;
}  // namespace GraphKit

namespace SectorQuotes {

// What the drawing routines of one sub-column reach: the grid being painted,
// its canvas, lines and colours.
struct TSubCellContext {
    GraphKit::TSGridSectorBase& Grid;
    QPainter& Canvas;
    const GraphKit::TMatrixList& Lines;
    const GraphKit::TSubGridThemeColor& Theme;
};

// Draws the value of one line in one sub-column cell: the value is cell
// valueCell of line row; maxValue is a template of the widest value, on whose
// block the values of a sub-column align (none when empty).
using TDrawMethod = void (*)(const TSubCellContext& context, int valueCell, const QString& maxValue,
                             const QRect& cell, int row);

// How two lines compare in a sub-column.
enum class TSubColumnOrder {
    Text,             // byte-wise on the GBK text
    Number,
    NumberLessLast,   // a number followed by one character ("%")
    None,             // never sorts
};

// One fixed-width sub-column of the wide table column.
struct TDrawCellStruct {
    QString FTitle;
    int FValueIndex = 0;
    TDrawMethod FDrawMethod = nullptr;
    QString FMaxValue;
    TSubColumnOrder Order = TSubColumnOrder::Text;
};
using TDrawCellStructs = std::span<const TDrawCellStruct>;

// How a text that is no number compares with a number.
enum class TNonNumberOrder {
    AsZero,
    BeforeNumbers,  // smaller than every number; two non-numbers are equal
};

// The sub-columns of the industry index table and of the member-stock table.
TDrawCellStructs IndustIdxCells();
TDrawCellStructs BlockStockCells();

// A line's key: its cell 0 whole (a code number may have seven digits).
QString SubColumnsLineKey(const QString& line);

// The advancers/decliners sub-column neither sorts nor shows an arrow.
bool SubColumnSorts(TDrawCellStructs cells, int subColumn);

// -1, 0 or 1 for lines index1 and index2 in a sub-column; 0 outside the table.
int CompareSubColumn(TDrawCellStructs cells, TNonNumberOrder nonNumbers, const GraphKit::TMatrixList& lines,
                     int subColumn, int index1, int index2);

// Paints grid cell (col, row): both rows get their background; the wide
// column 1 takes the sub-column titles (with the sort arrow) in the title row
// and every shown line in the data row. Sub-columns that pass the width of
// column 1 or the grid's bottom are left out.
void DoDrawCell(GraphKit::TSGridSectorBase& grid, const GraphKit::TSortArrows& arrows, TDrawCellStructs cells,
                int col, int row, const QRect& rect);

}  // namespace SectorQuotes
