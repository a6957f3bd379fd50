#pragma once

// One column of the quote table's header, as the header builders make it.

#include "SectorQuotes/table/HeaderColumns.h"

#include <QString>

#include <vector>

namespace SectorQuotes {

// Where the table writes a cell's text; every header caption is centred.
enum class TCellAlign { Left, Right, Center };

// The two fonts some columns carry: the code font (silver 14-pixel "宋体")
// and the value font (bold 16-pixel "System" in the window colour).
enum class TColumnFont { None, Code, Value };

struct TQuoteColumn {
    // A column whose width the builder does not set keeps the header's default.
    static constexpr int DefaultWidth = 100;
    // A column narrower than this cannot be made by the mouse, unless its builder says otherwise.
    static constexpr int DefaultMinWidth = 20;

    QString Name;     // what the visibility rules look for ("dxGridColumnNowPrice")
    QString Caption;  // what sorting and the table look for; two columns may share one
    int Width = DefaultWidth;
    int MinWidth = DefaultMinWidth;
    THeaderBand Band = THeaderBand::Movable;
    TCellAlign Align = TCellAlign::Right;
    TColumnFont Font = TColumnFont::None;
    bool Visible = true;

    friend bool operator==(const TQuoteColumn&, const TQuoteColumn&) = default;
};

// The columns of one header in order, the fixed band's first, and how many
// fixed columns the table keeps in place.
struct TQuoteHeaderLayout {
    std::vector<TQuoteColumn> Columns;
    int FixedCols = 3;
};

}  // namespace SectorQuotes
