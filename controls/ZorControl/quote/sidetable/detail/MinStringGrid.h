#pragma once

#include "ZorControl_export.h"

#include "classlib/gui/StringGrid.h"

// The side table's string grid: at most 20 rows, grown by inserting rows.
namespace ZorControl::uMinRight {

class ZORCONTROL_EXPORT TStringGrid : public classlib::TStringGrid {
public:
    using classlib::TStringGrid::TStringGrid;

    // Empties every row, leaves one empty row and repaints at once.
    void ClearContent();
    // Adds a row while there are fewer than 20, then moves the last row to
    // toIndex and empties it. Throws EInvalidGridOperation, changing nothing,
    // when toIndex is outside the rows the grid then has.
    void InsertRow(int toIndex);
};

}  // namespace ZorControl::uMinRight
