#include "SectorQuotes/infopane/InfoRows.h"

#include "QuoteStore/rankings/detail/IndustryIndex.h"
#include "sharedtypes/Structure.h"

#include <QStringList>

#include <algorithm>
#include <array>

namespace SectorQuotes {

namespace {

const QString InfoRowsNone = QStringLiteral("－");
constexpr int InfoRowsValueCells = 12;

// Prices of these markets have three decimals.
bool ThreeDecimals(int marketType)
{
    static constexpr std::array Types{1, 2, 8, 11, 12, 18};
    return std::find(Types.begin(), Types.end(), marketType) != Types.end();
}

QString Fixed(double value, int decimals) { return QString::number(value, 'f', decimals); }
QString Percent(double value, int decimals) { return Fixed(value, decimals) + u'%'; }

}  // namespace

QString IndustryIndexRow(const QuoteStore::TIndustryIndex& item, const TInfoRowCode& code)
{
    const int priceDecimals = ThreeDecimals(code.MarketType) ? 3 : 2;
    const bool unchanged = item.DeltaPercent == 0;
    return QStringList{code.CodeText,
                       code.Name,
                       Fixed(item.NowValue, priceDecimals),
                       Percent(item.DeltaPercent * 100.0, priceDecimals),
                       unchanged ? InfoRowsNone : Percent(item.ChangeRate * 100.0, 2),
                       unchanged ? InfoRowsNone : Percent(item.UpSpeed / 100.0, 2),
                       Fixed(item.AvePrice, 2),
                       Percent(item.MarketRatio * 100.0, 2),
                       item.PE > 0 ? Fixed(item.PE, 2) : InfoRowsNone,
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
    const int priceDecimals = ThreeDecimals(code.MarketType) ? 3 : 2;
    const double price = item.NowPrice;
    const double prevClose = item.PrevClose;
    // Without a previous close there is no change to show.
    cells << Fixed(price, priceDecimals)
          << (prevClose == 0 ? QStringLiteral("-") : Percent((price - prevClose) / prevClose * 100.0, priceDecimals))
          << Fixed(price - prevClose, 2) << Fixed(item.TodayHigh, 2) << Fixed(item.TodayLow, 2)
          << Fixed(item.Volume / 100.0, 2) << Fixed(item.Amount / 10000.0, 2) << Fixed(prevClose, 2)
          << Fixed(item.DeltaVol / 100.0, 0) << Percent(turnover, 2) << Fixed(item.BuyPrice1, 2)
          << Fixed(item.SellPrice1, 2);
    return cells.join(u'\t');
}

}  // namespace SectorQuotes
