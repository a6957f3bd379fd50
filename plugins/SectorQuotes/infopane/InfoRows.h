#pragma once

#include <QString>

namespace QuoteStore {
struct TIndustryIndex;
}
struct TStockGridDataItem;

// The lines of the pane's two grids, cells separated by tabs.
namespace SectorQuotes {

// What a line shows of its security besides the quote.
struct TInfoRowCode {
    QString CodeText;  // the exchange code
    QString Name;
    int MarketType = 0;
};

// What the code service knows of a security; empty without the service.
TInfoRowCode InfoRowCodeOf(int codeNum);

// An industry index: code, name, index value, change, turnover, five-minute
// speed, weighted average price, market ratio, P/E and "risers/fallers".
// Without a change the turnover and speed read "－", as does a P/E that is
// not positive.
QString IndustryIndexRow(const QuoteStore::TIndustryIndex& item, const TInfoRowCode& code);

// A member stock: code number, exchange code, name, then price, change
// percent, change, high, low, volume (hands), amount (10,000s), previous
// close, current volume, turnover, bid and ask; twelve "-" without a price.
QString MemberStockRow(const TStockGridDataItem& item, const TInfoRowCode& code,
                                           double turnover);

}  // namespace SectorQuotes
