#pragma once

#include "dataserver_export.h"

#include "DataServer/market/QuoteSnapshot.h"

#include "qpl/FieldSet.h"

#include <array>
#include <utility>
#include <vector>

namespace dataserver {

struct Security;

// The field sets of the level-1 feed made from a snapshot. Every message
// starts with "ErrCode" 0, names its security by "CodeNum" (six digits, ASCII)
// and "MarketType" (the server market type), and carries prices, volumes and
// amounts as decimals, moments and counts as UInt32.
namespace quote_fields {

// Builds a field set in order, one chained call a field.
class DATASERVER_EXPORT Fields {
public:
    Fields& decimal(qpl::FieldName name, double value);
    Fields& count(qpl::FieldName name, qint64 value) { return decimal(name, double(value)); }
    Fields& uint32(qpl::FieldName name, std::uint32_t value);
    Fields& ascii(qpl::FieldName name, const QByteArray& value);
    Fields& sequence(qpl::FieldName name, const qpl::TDSequence& value);
    // "CodeNum" and "MarketType".
    Fields& security(const Security& security);

    qpl::TDFieldSet take() { return std::move(fields_); }

private:
    qpl::TDFieldSet fields_;
};

// One side of a book as entries of a price and a volume (decimals), down to
// its first empty level.
template <std::size_t Depth>
qpl::TDSequence levels(const std::array<BookLevel, Depth>& side, qpl::FieldName price, qpl::FieldName volume)
{
    qpl::TDSequence entries;
    qpl::TDFieldSet entry;  // one set, its two values replaced at every level
    for (const BookLevel& level : side) {
        if (level.volume == 0)
            break;
        entry.AddDecimal(price, level.price);
        entry.AddDecimal(volume, double(level.volume));
        entries.AddEntry(entry);
    }
    return entries;
}

// "ErrCode" 0, the security, "Moment", the last price or level named
// lastName, "PrevClose", "TodayOpen", "TodayHigh", "TodayLow", "Amount" and
// "Volume": how every now message starts.
DATASERVER_EXPORT Fields nowStart(const Security& security, const QuoteSnapshot& quote, qpl::FieldName lastName);
// What an index's now message holds after its start: the book totals (0),
// "UpNum", "DownNum", "SameNum" and "NPrice".
DATASERVER_EXPORT Fields& indexNowEnd(Fields& fields, const QuoteSnapshot& quote);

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
