#pragma once

// The fixed headers of the quote table, one per table kind and page family,
// and the stock header's adaptation to the page shown.

#include "SectorQuotes_export.h"

#include "SectorQuotes/header/QuoteColumn.h"

#include "ZorControl/general/paint/Fonts.h"

namespace SectorQuotes {

// The stock header; with the rating column and 4 fixed columns on the user
// sectors (board 1100 and 10001..19000), hidden and 3 elsewhere.
SECTORQUOTES_EXPORT TQuoteHeaderLayout FillHQGridHeader(int boardId);
SECTORQUOTES_EXPORT TQuoteHeaderLayout FillHQIndexGridHeader();
SECTORQUOTES_EXPORT TQuoteHeaderLayout FillHQQQIndexGridHeader();
SECTORQUOTES_EXPORT TQuoteHeaderLayout FillHQHkStockGridHeader();
SECTORQUOTES_EXPORT TQuoteHeaderLayout FillHQFutuGridHeader();
SECTORQUOTES_EXPORT TQuoteHeaderLayout FillHQForeGridHeader();
SECTORQUOTES_EXPORT TQuoteHeaderLayout FillBigGridHeader();
SECTORQUOTES_EXPORT TQuoteHeaderLayout FillDDEGridHeader();

// The three columns every header starts with ("序号", "代码", "名称").
SECTORQUOTES_EXPORT std::vector<TQuoteColumn> FixedQuoteColumns(int codeWidth = 65);

// The code font (silver, 14 pixels high, "宋体") or the value font (bold,
// 16 pixels, "System", in the window colour); TColumnFont::None gives an
// empty font, which leaves the table's own.
SECTORQUOTES_EXPORT ZorControl::TFont ColumnFontOf(TColumnFont font);

// Shows and hides the stock header's columns for the page tag: the index
// columns on the index list (100..105) only, the volume and valuation
// columns off the pages that have none.
SECTORQUOTES_EXPORT void RefreshHQGridHeader(std::vector<TQuoteColumn>& columns, int aTag);

}  // namespace SectorQuotes
