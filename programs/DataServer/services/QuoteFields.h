#pragma once

#include "dataserver_export.h"

#include "qpl/FieldSet.h"

#include <utility>
#include <vector>

namespace dataserver {

struct QuoteSnapshot;
struct Security;

// The field sets of the level-1 feed made from a snapshot. Every message
// starts with "ErrCode" 0, names its security by "CodeNum" (six digits, ASCII)
// and "MarketType" (the server market type), and carries prices, volumes and
// amounts as decimals, moments and counts as UInt32.
namespace quote_fields {

// A snapshot message: the now fields of a stock with its book ("BuyLevel",
// "SellLevel"), or of an index with its member counts and "NPrice".
DATASERVER_EXPORT qpl::TDFieldSet now(const Security& security, const QuoteSnapshot& quote);

// Entries of "StockGridDataList" and "IndexGridDataList": the grid row, and
// the longer row of a sorted page.
DATASERVER_EXPORT qpl::TDFieldSet stockGridRow(const Security& security, const QuoteSnapshot& quote);
DATASERVER_EXPORT qpl::TDFieldSet stockSortRow(const Security& security, const QuoteSnapshot& quote);
DATASERVER_EXPORT qpl::TDFieldSet indexGridRow(const Security& index, const QuoteSnapshot& quote);
DATASERVER_EXPORT qpl::TDFieldSet indexSortRow(const Security& index, const QuoteSnapshot& quote);

// A grid reply: "ErrCode" 0, the stocks' rows in "StockGridDataList" and the
// indexes' in "IndexGridDataList", each list only when it has rows.
DATASERVER_EXPORT qpl::TDFieldSet gridReply(const std::vector<std::pair<const Security*, QuoteSnapshot>>& rows);

// Figures the rows derive from a snapshot.
DATASERVER_EXPORT double change(const QuoteSnapshot& quote);
DATASERVER_EXPORT double changePercent(const QuoteSnapshot& quote);
// Volume against circulation, in percent.
DATASERVER_EXPORT double turnoverPercent(const Security& security, const QuoteSnapshot& quote);
DATASERVER_EXPORT double circulatingValue(const Security& security, const QuoteSnapshot& quote);

}  // namespace quote_fields
}  // namespace dataserver
