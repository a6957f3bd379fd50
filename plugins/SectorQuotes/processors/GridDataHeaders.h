#pragma once

#include "QuoteStore/snapshots/GridRows.h"

// The columns of the three tables built from whole downloaded files.
namespace SectorQuotes {

const QuoteStore::TGridDataHeaderInfo& DefaultAccountGridDataHeader();  // finance, 24
const QuoteStore::TGridDataHeaderInfo& DefaultTotalGridDataHeader();    // statistics, 24
const QuoteStore::TGridDataHeaderInfo& DefaultMHTGridDataHeader();      // main trace, 10

}  // namespace SectorQuotes
