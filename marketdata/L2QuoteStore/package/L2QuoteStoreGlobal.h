#pragma once

#include "L2QuoteStore_export.h"

#include "ZorPlugInterface/contract/ServiceVariable.h"

namespace L2QuoteStore {

class TL2QuoteStore;

// The level-2 module between the package's entry and exit, empty otherwise.
// Other packages reach its level-2 operations through it; everything the
// level-1 centre does they reach through QuoteStore5, which holds the same
// module meanwhile.
extern L2QUOTESTORE_EXPORT ZorPlugInterface::ServiceVariable<TL2QuoteStore> L2QuoteStoreModule;

}  // namespace L2QuoteStore
