#pragma once

// The fixed headers of the quote table, one per table kind and page family,
// and the stock header's adaptation to the page shown.

#include "SectorQuotes/header/QuoteColumn.h"

#include "ZorControl/general/paint/Fonts.h"

namespace SectorQuotes {

// The stock header; with the rating column and 4 fixed columns on the user
// sectors (board 1100 and 10001..19000), hidden and 3 elsewhere.
TQuoteHeaderLayout FillHQGridHeader(int boardId);
TQuoteHeaderLayout FillHQIndexGridHeader();
TQuoteHeaderLayout FillHQQQIndexGridHeader();
TQuoteHeaderLayout FillHQHkStockGridHeader();
TQuoteHeaderLayout FillHQFutuGridHeader();
TQuoteHeaderLayout FillHQForeGridHeader();
TQuoteHeaderLayout FillBigGridHeader();
TQuoteHeaderLayout FillDDEGridHeader();

// The three columns every header starts with ("序号", "代码", "名称").
std::vector<TQuoteColumn> FixedQuoteColumns(int codeWidth = 65);

// The code font (silver, 14 pixels high, "宋体") or the value font (bold,
// 16 pixels, "System", in the window colour); TColumnFont::None gives an
// empty font, which leaves the table's own.
ZorControl::TFont ColumnFontOf(TColumnFont font);

// Shows and hides the stock header's columns for the page tag: the index
// columns on the index list (100..105) only, the volume and valuation
// columns off the pages that have none.
void RefreshHQGridHeader(std::vector<TQuoteColumn>& columns, int aTag);

}  // namespace SectorQuotes
