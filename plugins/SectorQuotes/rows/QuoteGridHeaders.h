#pragma once

#include "QuoteStore/snapshots/GridRows.h"

// The columns of the quote tables' raw grids, one table per row kind. The
// stock, index and forecast tables have one entry per row cell (the cells past
// the table have none); the number columns' formats are those of the cells.
// The quote store's own stock and index tables describe its snapshot lines,
// which lay out their texts differently.
namespace SectorQuotes {

const QuoteStore::TGridDataHeaderInfo& DefaultStockGridDataHeader();        // 30
const QuoteStore::TGridDataHeaderInfo& DefaultIndexGridDataHeader();        // 18
const QuoteStore::TGridDataHeaderInfo& DefaultPredictGridDataHeader();      // 16
const QuoteStore::TGridDataHeaderInfo& DefaultHQQQIndexGridDataHeader();    // 13
const QuoteStore::TGridDataHeaderInfo& DefaultHQHkStockGridDataHeader();    // 13
const QuoteStore::TGridDataHeaderInfo& DefaultHQFutuGridDataHeader();       // 13
const QuoteStore::TGridDataHeaderInfo& DefaultHQForeGridDataHeader();       // 13
const QuoteStore::TGridDataHeaderInfo& DefaultBigStockGridDataHeader();     // 16
const QuoteStore::TGridDataHeaderInfo& DefaultDDEStockGridDataHeader();     // 16

}  // namespace SectorQuotes
