#pragma once

// The replies and streams that become whole lists of a quote object. Each
// converts all or nothing: a value that does not fit its field throws (a
// stream answers no list instead).

#include "L2QuoteStore_export.h"

#include "sharedtypes/Structure.h"

#include "qpl/FieldSet.h"

#include <QByteArrayView>

namespace L2QuoteStore {

// The orders of "L2OrderDataSeq"; none without it. The kind and function
// code keep the first character of their texts, RecNo the low 32 bits.
L2QUOTESTORE_EXPORT TL2OrderDataItemList ConvertQPLToOrderDataList(const qpl::TDFieldSet& reply);

// The deals of "L2DealDataListEx", or of a stream of 20-byte deal records (a
// trailing part of a record is left out), as the deal list keeps them: the
// buy/sell flag in the millions digit of the hhmmss moment, the trade count
// rounded half to even.
L2QUOTESTORE_EXPORT TDealDataList ConvertMessageToL2StockDealData(const qpl::TDFieldSet& reply);
// A stream that holds a value the list cannot keep is reported and answers
// an empty list, so that the history it replaces goes too.
L2QUOTESTORE_EXPORT TDealDataList ConvertStreamToL2StockDealData(QByteArrayView stream);

}  // namespace L2QuoteStore
