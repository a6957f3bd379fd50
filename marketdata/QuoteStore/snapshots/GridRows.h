#pragma once

#include "QuoteStore_export.h"

#include <QString>

#include <cstdint>
#include <vector>

// The text rows the quote tables display. Every number is zero-padded so that
// the order of the texts is the order of the numbers; a signed figure has
// 99999 added first.
namespace QuoteStore {

class TStockData;
class TIndexData;

enum class TGridAlignment : std::uint8_t { Left, Right, Centre };

// One column of a quote table.
struct TGridDataHeaderInfoItem {
    QString ColName;
    QString FormatStr;
    bool NeedDisplay = true;
    bool CanSort = false;
    TGridAlignment Alignment = TGridAlignment::Right;
};
using TGridDataHeaderInfo = std::vector<TGridDataHeaderInfoItem>;
// One text per column.
using TGridLine = std::vector<QString>;
using TGridLines = std::vector<TGridLine>;

struct TRawGridData {
    TGridDataHeaderInfo Header;
    TGridLines Line;
};

// The columns of the stock table (30) and of the index table (18).
QUOTESTORE_EXPORT const TGridDataHeaderInfo& DefaultStockGridDataHeader();
QUOTESTORE_EXPORT const TGridDataHeaderInfo& DefaultIndexGridDataHeader();

// B shares quote in foreign currency: the yuan rates of the US and the Hong
// Kong dollar times 10000, as the data module keeps them.
struct QUOTESTORE_EXPORT TCurrencyRates {
    std::int64_t USDRate = 0;
    std::int64_t HKDRate = 0;

    // The rate of a market type's currency: market type 11 US dollars, 1 Hong
    // Kong dollars, 1 for every other.
    double RateOf(int marketType) const;
};

// The line of a stock (30 texts) and of an index (18 texts), from the
// object's now record and figures.
QUOTESTORE_EXPORT TGridLine StockNowToGridDataEx(TStockData& stock, const TCurrencyRates& rates);
QUOTESTORE_EXPORT TGridLine IndexNowToGridDataEx(const TIndexData& index);

}  // namespace QuoteStore
