#pragma once

// The cancelled orders of the level-2 market, one list for the data centre.
// Readers on any thread get copies made under the list's lock.

#include "L2QuoteStore_export.h"
#include "L2QuoteStore/streams/L2StreamRecords.h"

#include "qpl/FieldSet.h"

#include <mutex>

namespace QuoteStore {
class TQuoteStore;
}

namespace L2QuoteStore {

class L2QUOTESTORE_EXPORT TL2LeaveOrderItems {
public:
    // The orders of a reply's "L2LeaveOrder" entries replace the list; a
    // reply whose "ErrCode" is not 0 empties it. With capVolume a volume of
    // 999900 or more reads as 999900. A reply that cannot be read leaves the
    // list as it was.
    void ReplaceFromQPLMessage(const qpl::TDFieldSet& reply, bool capVolume, QuoteStore::TQuoteStore& markets);
    TL2LeaveOrderItemsArray GetList() const;
    void Clear();

private:
    mutable std::mutex mutex_;
    TL2LeaveOrderItemsArray items_;
};

}  // namespace L2QuoteStore
