/*
 * Turns quote records into tab-separated text lines for two grids. The caller looks up the
 * security's code data with InfoRowCodeOf, then hands it with the quote record to one of the two
 * row functions, which format the numbers and join the cells. The market type in that code data
 * settles the decimals of the price and of the percent change. Nothing is stored between calls.
 */
#include "SectorQuotes/infopane/InfoRows.h"

#include "QuoteStore/rankings/IndustryIndex.h"
#include "ZorPlugInterface/contract/ServiceGlobals.h"
#include "sharedtypes/Structure.h"

#include <QStringList>

#include <algorithm>
#include <array>

namespace SectorQuotes {

namespace {

const QString InfoRowsNone = QStringLiteral("－");
// Must equal the number of cells MemberStockRow appends after the name, so that a line without a
// price keeps the same 15 columns as a full one.
constexpr int InfoRowsValueCells = 12;

// Prices of these markets have three decimals.
bool InfoRowsThreeDecimals(int marketType)
{
    static constexpr std::array Types{1, 2, 8, 11, 12, 18};
    return std::find(Types.begin(), Types.end(), marketType) != Types.end();
}

QString InfoRowsFixed(double value, int decimals) { return QString::number(value, 'f', decimals); }
QString InfoRowsPercent(double value, int decimals) { return InfoRowsFixed(value, decimals) + u'%'; }

}  // namespace

TInfoRowCode InfoRowCodeOf(int codeNum)
{
    // Without the service the result has empty texts and market type 0, which the row functions
    // format with two decimals.
    const auto codes = ZorPlugInterface::CodeNumServices.get();
    if (!codes)
        return {};
    return {codes->GetCodeCNum(codeNum), codes->GetCodeName(codeNum), codes->GetMarketType(codeNum)};
}

QString IndustryIndexRow(const QuoteStore::TIndustryIndex& item, const TInfoRowCode& code)
{
    const int priceDecimals = InfoRowsThreeDecimals(code.MarketType) ? 3 : 2;
    const bool unchanged = item.DeltaPercent == 0;
    // The inputs come in different units: a DeltaPercent of 0.0123 is a fraction and reads 1.23%,
    // while an UpSpeed of 150 is divided by 100 and reads 1.50%.
    return QStringList{code.CodeText,
                       code.Name,
                       InfoRowsFixed(item.NowValue, priceDecimals),
                       InfoRowsPercent(item.DeltaPercent * 100.0, priceDecimals),
                       unchanged ? InfoRowsNone : InfoRowsPercent(item.ChangeRate * 100.0, 2),
                       unchanged ? InfoRowsNone : InfoRowsPercent(item.UpSpeed / 100.0, 2),
                       InfoRowsFixed(item.AvePrice, 2),
                       InfoRowsPercent(item.MarketRatio * 100.0, 2),
                       item.PE > 0 ? InfoRowsFixed(item.PE, 2) : InfoRowsNone,
                       QStringLiteral("%1/%2").arg(item.UpNum).arg(item.DownNum)}
        .join(u'\t');
}

QString MemberStockRow(const TStockGridDataItem& item, const TInfoRowCode& code, double turnover)
{
    QStringList cells{QString::number(item.CodeNum), code.CodeText, code.Name};
    if (item.NowPrice == 0) {
        for (int i = 0; i < InfoRowsValueCells; ++i)
            cells.append(QStringLiteral("-"));
        return cells.join(u'\t');
    }
    const int priceDecimals = InfoRowsThreeDecimals(code.MarketType) ? 3 : 2;
    const double price = item.NowPrice;
    // A price of 10.5 over a previous close of 10 gives 5.00% and a change of 0.50.
    const double prevClose = item.PrevClose;
    // Without a previous close there is no change to show.
    const QString change =
        prevClose == 0 ? QStringLiteral("-") : InfoRowsPercent((price - prevClose) / prevClose * 100.0, priceDecimals);
    cells << InfoRowsFixed(price, priceDecimals) << change << InfoRowsFixed(price - prevClose, 2)
          << InfoRowsFixed(item.TodayHigh, 2) << InfoRowsFixed(item.TodayLow, 2)
          << InfoRowsFixed(item.Volume / 100.0, 2) << InfoRowsFixed(item.Amount / 10000.0, 2)
          << InfoRowsFixed(prevClose, 2) << InfoRowsFixed(item.DeltaVol / 100.0, 0) << InfoRowsPercent(turnover, 2)
          << InfoRowsFixed(item.BuyPrice1, 2) << InfoRowsFixed(item.SellPrice1, 2);
    return cells.join(u'\t');
}

}  // namespace SectorQuotes
