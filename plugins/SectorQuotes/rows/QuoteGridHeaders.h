#pragma once

#include "SectorQuotes_export.h"

#include "QuoteStore/snapshots/GridRows.h"

// The columns of the quote tables' raw grids, one table per row kind. The
// stock, index and forecast tables have one entry per row cell (the cells past
// the table have none); the number columns' formats are those of the cells.
// The quote store's own stock and index tables describe its snapshot lines,
// which lay out their texts differently.
namespace SectorQuotes {

SECTORQUOTES_EXPORT const QuoteStore::TGridDataHeaderInfo& DefaultStockGridDataHeader();        // 30
SECTORQUOTES_EXPORT const QuoteStore::TGridDataHeaderInfo& DefaultIndexGridDataHeader();        // 18
SECTORQUOTES_EXPORT const QuoteStore::TGridDataHeaderInfo& DefaultPredictGridDataHeader();      // 16
SECTORQUOTES_EXPORT const QuoteStore::TGridDataHeaderInfo& DefaultHQQQIndexGridDataHeader();    // 13
SECTORQUOTES_EXPORT const QuoteStore::TGridDataHeaderInfo& DefaultHQHkStockGridDataHeader();    // 13
SECTORQUOTES_EXPORT const QuoteStore::TGridDataHeaderInfo& DefaultHQFutuGridDataHeader();       // 13
SECTORQUOTES_EXPORT const QuoteStore::TGridDataHeaderInfo& DefaultHQForeGridDataHeader();       // 13
SECTORQUOTES_EXPORT const QuoteStore::TGridDataHeaderInfo& DefaultBigStockGridDataHeader();     // 16
SECTORQUOTES_EXPORT const QuoteStore::TGridDataHeaderInfo& DefaultDDEStockGridDataHeader();     // 16

}  // namespace SectorQuotes
