/*
 * Turns the current record of a stock or an index into one row of padded texts and supplies the
 * column headers for those rows. A row begins with a copy of the record, name and circulation
 * taken under the object's lock; change, amplitude and turnover are then worked out from that copy
 * and written through one shared set of formats. Headers and rows are tied together by position
 * alone, so a column added, moved or removed in a header needs the same step in its row function.
 */
#include "QuoteStore/snapshots/GridRows.h"

#include "QuoteStore/quotes/BaseData.h"
#include "QuoteStore/snapshots/PaddedFormat.h"

#include <cmath>
#include <mutex>

namespace QuoteStore {

namespace {

constexpr int StockColumns = 30;
constexpr int IndexColumns = 18;
// Keeps the texts of signed figures in numeric order: -1.25 is written as 099997.75 and 0.25 as
// 099999.25, so the smaller one sorts first. Whoever turns such a text back into a figure has to
// subtract the same amount.
constexpr double SignedOffset = 99999;

TGridDataHeaderInfoItem Column(const char* name, const char* format, bool canSort = true,
                               TGridAlignment alignment = TGridAlignment::Right)
{
    return {QString::fromUtf8(name), QString::fromUtf8(format), true, canSort, alignment};
}

// Holds a position without showing it, so that the columns after it keep their index.
TGridDataHeaderInfoItem Spare()
{
    return {QString(), QString(), false, false, TGridAlignment::Right};
}

// The formats of the line texts, read once.
struct TLineFormats {
    TPaddedFormat price2{QStringLiteral("000.00")};
    TPaddedFormat price3{QStringLiteral("000.000")};
    TPaddedFormat change2{QStringLiteral("000000.00")};
    TPaddedFormat change3{QStringLiteral("000000.000")};
    TPaddedFormat marketType{QStringLiteral("00")};
    TPaddedFormat deltaVolume{QStringLiteral("0000000000")};
    TPaddedFormat quantity{QStringLiteral("000000000000")};
    TPaddedFormat ratio{QStringLiteral("00000.00")};
    TPaddedFormat indexPrice{QStringLiteral("0000.00")};
    TPaddedFormat indexQuantity{QStringLiteral("000000000")};
    TPaddedFormat count{QStringLiteral("0000")};
};

// The first call builds the formats, even when several threads arrive together; later calls share
// the same constant object without a lock.
const TLineFormats& Formats()
{
    static const TLineFormats formats;
    return formats;
}

// Decides between the two- and three-decimal formats: a price of 12.5 becomes 012.500 for these
// market types and 012.50 for the others.
bool QuotesThreeDecimals(int marketType)
{
    switch (marketType) {
    case 1:
    case 2:
    case 8:
    case 11:
    case 12:
    case 18:
        return true;
    default:
        return false;
    }
}

// What a line is made of, read from the object under its lock.
template <typename TNowRecord>
struct TLineSource {
    TNowRecord now;
    QString codeName;
    float circulation = 0;
};

// Copies record, name and circulation in one locked step, so that they belong to the same moment,
// and gives the lock back on return; formatting then runs without it. The record type can't be
// deduced from the object and must be named by the caller.
template <typename TNowRecord, typename TObject>
TLineSource<TNowRecord> SourceOf(const TObject& object)
{
    std::lock_guard lock(object.ObjectLock());
    return {object.GetNowData(), object.CodeName, object.Circulation};
}

struct TChange {
    double change = 0;
    double percent = 0;
};

// Both figures are 0 unless both prices are positive, which also keeps the division from meeting a
// zero. A price of 10.50 after a close of 10.00 gives 0.50 and 5 percent.
TChange ChangeOf(double nowPrice, double prevClose)
{
    if (nowPrice <= 0 || prevClose <= 0)
        return {};
    const double change = nowPrice - prevClose;
    return {change, change / prevClose * 100};
}

// Circulation counts in hundreds of shares, so the plain quotient is already a percentage: a
// Volume of 500000 against a circulation of 100000 gives 5. Market types 8 and 18 need the further
// factor of 100.
double TurnoverOf(const TLocadStockNowData& now, float circulation, int marketType)
{
    if (circulation <= 0)
        return 0;
    double turnover = double(now.Volume) / circulation;
    if (marketType == 8 || marketType == 18)
        turnover *= 100;
    // Also turns a negative quotient into 0.
    return turnover < 0.0000001 ? 0 : turnover;
}

// Only a Shenzhen or Shanghai stock carries financial figures.
struct TFinance {
    double eps = 0;
    double pe = 0;
};

TFinance FinanceOf(TStockData& stock, double rate)
{
    // The cast tells whether the object has financial figures at all; for any other stock both
    // stay 0.
    auto* financed = dynamic_cast<TNStockData*>(&stock);
    if (!financed)
        return {};
    TAccountInfo& account = financed->GetAccountInfo();
    // Dividing by the rate brings the earnings into the currency the stock is quoted in. A rate of
    // 0, the default before one is set, gives 0 here instead of a division by zero.
    const double eps = rate > 0 ? double(account.GetEPS()) / CurrencyUnit / rate : 0;
    return {eps, double(account.GetPE()) / CurrencyUnit};
}

}  // namespace

// The rates start at 0, so for market types 11 and 1 the result is 0 until they are set; a caller
// that divides by it must check first, as FinanceOf does.
double TCurrencyRates::RateOf(int marketType) const
{
    if (marketType == 11)
        return double(USDRate) / CurrencyUnit;
    if (marketType == 1)
        return double(HKDRate) / CurrencyUnit;
    return 1;
}

const TGridDataHeaderInfo& DefaultStockGridDataHeader()
{
    static const TGridDataHeaderInfo header = [] {
        TGridDataHeaderInfo columns{
            Column("代码", "%6s", true, TGridAlignment::Left),
            Column("名称", "%8s", false, TGridAlignment::Left),
            Column("市场", "00", false),
            Column("昨收", "0.00"),
            Column("今开", "0.00"),
            Column("现价", "0.00"),
            Column("涨跌", "0.00"),
            Column("涨幅%", "0.00"),
            Column("最高", "0.00"),
            Column("最低", "0.00"),
            Column("现手", "0"),
            Column("总手", "0"),
            Column("金额", "0"),
            Column("委买", "0"),
            Column("委卖", "0"),
            Column("振幅%", "0.00"),
            Column("买价", "0.00"),
            Column("卖价", "0.00"),
            Column("买量", "0"),
            Column("卖量", "0"),
            Column("换手%", "0.00"),
            Column("每股收益", "0.00"),
            Column("市盈率", "0.00"),
            Column("流通股", "0"),
            Column("流通市值", "0"),
        };
        // The 25 named columns are filled up with five hidden ones, which makes the header as long
        // as a row; the row function leaves the same five texts empty.
        columns.resize(StockColumns, Spare());
        return columns;
    }();
    return header;
}

const TGridDataHeaderInfo& DefaultIndexGridDataHeader()
{
    // The spare at position 2 stands where the stock table has its market type, so positions 3 to
    // 9, from previous close to low, mean the same in both tables.
    static const TGridDataHeaderInfo header{
        Column("代码", "%6s", true, TGridAlignment::Left),
        Column("名称", "%8s", false, TGridAlignment::Left),
        Spare(),
        Column("昨收", "0.00"),
        Column("今开", "0.00"),
        Column("现价", "0.00"),
        Column("涨跌", "0.00"),
        Column("涨幅%", "0.00"),
        Column("最高", "0.00"),
        Column("最低", "0.00"),
        Column("成交量", "0"),
        Column("成交额", "0"),
        Column("委买", "0"),
        Column("委卖", "0"),
        Column("上涨", "0"),
        Column("下跌", "0"),
        Column("平盘", "0"),
        Spare(),
    };
    return header;
}

TGridLine StockNowToGridDataEx(TStockData& stock, const TCurrencyRates& rates)
{
    const TLineFormats& f = Formats();
    const auto source = SourceOf<TLocadStockNowData>(stock);
    const TLocadStockNowData& now = source.now;
    const int marketType = stock.MarketType;
    const bool threeDecimals = QuotesThreeDecimals(marketType);
    const TPaddedFormat& price = threeDecimals ? f.price3 : f.price2;
    const double rate = rates.RateOf(marketType);
    const TChange change = ChangeOf(now.NowPrice, now.PrevClose);
    // Guards the division by NowPrice below.
    const bool priced = now.NowPrice > 0 && now.PrevClose > 0;
    const double amplitude = priced ? (double(now.TodayHigh) - now.TodayLow) / now.NowPrice * 100 : 0;
    const TFinance finance = FinanceOf(stock, rate);
    const double shares = double(source.circulation) * 100;

    TGridLine line(StockColumns);
    line[0] = QString::number(stock.CodeNum);
    line[1] = source.codeName;
    line[2] = f.marketType(marketType);
    line[3] = price(now.PrevClose);
    line[4] = price(now.TodayOpen);
    line[5] = price(now.NowPrice);
    line[6] = (threeDecimals ? f.change3 : f.change2)(change.change + SignedOffset);
    line[7] = f.change2(change.percent + SignedOffset);
    line[8] = price(now.TodayHigh);
    line[9] = price(now.TodayLow);
    // Volumes are shown in hundreds and amounts in ten thousands: a Volume of 123400 becomes
    // 000000001234.
    line[10] = f.deltaVolume(now.DeltaVol / 100.0);
    line[11] = f.quantity(now.Volume / 100.0);
    line[12] = f.quantity(now.Amount / 10000.0);
    line[13] = f.quantity(now.TotalBuyVol / 100.0);
    line[14] = f.quantity(now.TotalSellVol / 100.0);
    line[15] = f.change2(amplitude + SignedOffset);
    line[16] = price(now.BuyPrice1);
    line[17] = price(now.SellPrice1);
    line[18] = f.quantity(now.BuyVol1 / 100.0);
    line[19] = f.quantity(now.SellVol1 / 100.0);
    line[20] = price(TurnoverOf(now, source.circulation, marketType));
    line[21] = f.change2(finance.eps + SignedOffset);
    // Earnings of practically zero blank the multiple too, which includes the case of a missing
    // currency rate.
    line[22] = f.ratio(std::fabs(finance.eps) < 0.000001 ? 0 : finance.pe);
    line[23] = f.quantity(shares);
    line[24] = f.quantity(shares * now.NowPrice * rate);
    return line;
}

// Works like the stock row, but with volumes in ten thousands and no rates. Positions 2 and 17 are
// never assigned and stay empty, matching the spares of the index header.
TGridLine IndexNowToGridDataEx(const TIndexData& index)
{
    const TLineFormats& f = Formats();
    const auto source = SourceOf<TLocadIndexNowData>(index);
    const TLocadIndexNowData& now = source.now;
    const TChange change = ChangeOf(now.NowPrice, now.PrevClose);

    TGridLine line(IndexColumns);
    line[0] = QString::number(index.CodeNum);
    line[1] = source.codeName;
    line[3] = f.indexPrice(now.PrevClose);
    line[4] = f.indexPrice(now.TodayOpen);
    line[5] = f.indexPrice(now.NowPrice);
    line[6] = f.change2(change.change + SignedOffset);
    line[7] = f.change2(change.percent + SignedOffset);
    line[8] = f.indexPrice(now.TodayHigh);
    line[9] = f.indexPrice(now.TodayLow);
    line[10] = f.indexQuantity(now.Volume / 10000.0);
    line[11] = f.indexQuantity(now.Amount / 10000.0);
    line[12] = f.indexQuantity(now.TotalBuyVol / 10000.0);
    line[13] = f.indexQuantity(now.TotalSellVol / 10000.0);
    line[14] = f.count(now.UpNum);
    line[15] = f.count(now.DownNum);
    line[16] = f.count(now.SameNum);
    return line;
}

}  // namespace QuoteStore
