#pragma once

// The package's one data module. The entry makes it, the exit frees it; the
// quote window and the pages keep a plain pointer and never free it.

#include "SectorQuotes_export.h"

namespace SectorQuotes {

class TSectorQuotesDM;

// The module between the package's entry and exit, nullptr otherwise.
SECTORQUOTES_EXPORT TSectorQuotesDM* SectorQuotesDM();
// Makes the module on the running quote stores, reading the work data folder
// of the host; an existing module is kept.
SECTORQUOTES_EXPORT TSectorQuotesDM& CreateSectorQuotesDM();
// Frees the module; nothing when there is none.
SECTORQUOTES_EXPORT void FreeSectorQuotesDM();

}  // namespace SectorQuotes
