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
    // The orders of a reply's "L2LeaveOrder" entries; none for a reply whose
    // "ErrCode" is not 0. With capVolume a volume of 999900 or more reads as
    // 999900. A reply that cannot be read throws.
    static TL2LeaveOrderItemsArray ReadOrders(const qpl::TDFieldSet& reply, bool capVolume,
                                              QuoteStore::TQuoteStore& markets);
    void Replace(TL2LeaveOrderItemsArray orders);
    TL2LeaveOrderItemsArray GetList() const;
    void Clear();

private:
    mutable std::mutex mutex_;
    TL2LeaveOrderItemsArray items_;
};

}  // namespace L2QuoteStore
