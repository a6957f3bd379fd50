#pragma once

// The package's one data module. The entry makes it, the exit frees it; the
// quote window and the pages keep a plain pointer and never free it.

namespace SectorQuotes {

class TSectorQuotesDM;

// The module between the package's entry and exit, nullptr otherwise.
TSectorQuotesDM* SectorQuotesDM();
// Makes the module on the running quote stores, reading the work data folder
// of the host; an existing module is kept.
TSectorQuotesDM& CreateSectorQuotesDM();
// Frees the module; nothing when there is none.
void FreeSectorQuotesDM();

}  // namespace SectorQuotes
