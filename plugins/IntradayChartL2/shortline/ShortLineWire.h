#pragma once

// The short-line subscription's request and reply fields.

#include "IntradayChartL2/shortline/ShortLineKinds.h"

#include "sharedtypes/Structure.h"

#include "qpl/FieldSet.h"

#include <QString>

namespace IntradayChartL2 {

// The order types to request for the kinds, comma separated in kind order:
// kind k is requested as order type 10 + k ("11,15,16"); empty for no kind.
QString ShortLineOrderTypes(TShortLineKinds kinds);

// "CommandType" 0 and, under "OrderTypeSeq", one entry {"OrderType", "ProductType" 1}
// per order type of the comma-separated text.
void FillShortLineRequest(qpl::TDMessage& msg, const QString& orderTypes);

// The signals of a reply ("L2ShortTrvListEx") with the reply's market type and
// the codes' integrated numbers; none for a reply whose "ErrCode" is not 0.
TL2ShortTrvListEx ShortLineSignalsOf(const qpl::TDMessage& reply);

}  // namespace IntradayChartL2
