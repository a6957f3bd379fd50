#pragma once

#include "SectorQuotes_export.h"

#include "QuoteStore/snapshots/GridRows.h"

// The columns of the three tables built from whole downloaded files.
namespace SectorQuotes {

SECTORQUOTES_EXPORT const QuoteStore::TGridDataHeaderInfo& DefaultAccountGridDataHeader();  // finance, 24
SECTORQUOTES_EXPORT const QuoteStore::TGridDataHeaderInfo& DefaultTotalGridDataHeader();    // statistics, 24
SECTORQUOTES_EXPORT const QuoteStore::TGridDataHeaderInfo& DefaultMHTGridDataHeader();      // main trace, 10

}  // namespace SectorQuotes
