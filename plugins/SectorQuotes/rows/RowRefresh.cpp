/*
 * Refreshes the rows of the quote tables in place from three sources: the quote store's snapshots,
 * the level-2 figures and the data sets received from the centre. Each public refresh locks the
 * package, checks that there is something to do, fills the rows through one of the row functions,
 * sorts where the list calls for it and then tells the follow-ups to announce or draw. The row
 * functions take no lock themselves and rely on their caller's. A data set must be indexed on its
 * key field before rows are looked up in it, and the reading functions use the record that the
 * look-up found.
 */
#include "SectorQuotes/rows/RowRefresh.h"

#include "SectorQuotes/data/CPDataPackage.h"
#include "SectorQuotes/data/DataSetIndex.h"

#include "L2QuoteStore/module/L2QuoteStore.h"
#include "L2QuoteStore/module/L2Feeds.h"
#include "L2QuoteStore/package/L2QuoteStoreGlobal.h"
#include "L2QuoteStore/quotes/L2QuoteData.h"
#include "QuoteStore/module/QuoteStore.h"
#include "QuoteStore/quotes/BaseData.h"
#include "QuoteStore/snapshots/PaddedFormat.h"
#include "ZorControl/general/dataset/ThreadClientDatasetUnit.h"
#include "ZorPlugInterface/contract/ServiceGlobals.h"
#include "classlib/ClientDataSet.h"

#include <mutex>

namespace SectorQuotes {

namespace {

using PackageGuard = std::lock_guard<TCPDataPackage>;
using QuoteStore::TStockData;

// Which list a stock row belongs to. It decides whether the percentage is rounded and where the
// price ratios come from.
enum class TStockList { Board, MyStocks };

// The key field of the Hong Kong, futures, foreign-exchange and global-index sets; the forecast
// and rating sets are keyed by "CodeNum" instead.
const QString NBDM = QStringLiteral("NBDM");

// Boards 600 and 603..607 show volumes in shares, every other list in hands.
bool ShowsShares(int boardID) { return boardID == 600 || (boardID >= 603 && boardID <= 607); }

// The centre's big-order and DDE shares are fractions; the rows hold percentages.
constexpr float SharePercent = 100;

// A data set is active once a file has given it its fields.
bool IsActive(const classlib::ClientDataSet& CDS) { return CDS.fieldCount() > 0; }

// Reads from the set's current record, so the caller must have positioned it first. The cast
// narrows the value to the float the rows hold.
float Figure(const classlib::ClientDataSet& CDS, const QString& name)
{
    return static_cast<float>(CDS.fieldByName(name).asFloat());
}

float Figure(const classlib::ClientDataSet& CDS, const char* name) { return Figure(CDS, QString::fromLatin1(name)); }

int Count(const classlib::ClientDataSet& CDS, const char* name)
{
    return CDS.fieldByName(QString::fromLatin1(name)).asInteger();
}

// A date field as "YYYY-MM-DD", written out here rather than through a
// process-wide date setting; a text field as it is.
QString DateText(const classlib::ClientDataSet& CDS, const char* name)
{
    const classlib::Field field = CDS.fieldByName(QString::fromLatin1(name));
    // A null date gives an empty text instead of a formatted one.
    if (field.type() == classlib::FieldType::DateTime)
        return field.isNull() ? QString() : field.asDateTime().date().toString(QStringLiteral("yyyy-MM-dd"));
    return field.asString();
}

// yyyymmdd as "YYYY-MM-DD".
QString RecDateText(int date)
{
    // The slices take fixed positions, so the date must have eight digits: 20240315 is cut into
    // 2024, 03 and 15 and gives "2024-03-15".
    const QString digits = QString::number(date);
    return digits.left(4) + u'-' + digits.mid(4, 2) + u'-' + digits.mid(6, 2);
}

// The change in percent shown on boards: rounded to two decimals as its text shows them.
float RoundedPercent(double percent)
{
    // Built once and reused for each row. The value goes through its text and back, so 3.14159
    // becomes 3.14 and a later comparison or sort sees the number the user sees.
    static const QuoteStore::TPaddedFormat twoDecimals(QStringLiteral("#####0.00"));
    return twoDecimals(percent).toFloat();
}

// The price to value a stock at: the previous close while there is no trade yet. With NowPrice 0
// and PrevClose 12.5 the result is 12.5. The small bound stands in for a comparison with exactly
// zero.
double PriceOf(const TLocadStockNowData& now) { return now.NowPrice < 0.0001F ? now.PrevClose : now.NowPrice; }

// A stock's account figures after division by CurrencyUnit, held as doubles so that rounding to
// float comes last, when a row is written.
struct TAccountFigures {
    double yearEPS = 0;
    double pe = 0;
    double netAssetPS = 0;
    double totalStockAmount = 0;
};

// Account figures exist only for stocks that are TNStockData. The pointer form of dynamic_cast
// gives null for others, which becomes nullopt.
std::optional<TAccountFigures> AccountOf(TStockData& stock)
{
    auto* financed = dynamic_cast<QuoteStore::TNStockData*>(&stock);
    if (!financed)
        return std::nullopt;
    const QuoteStore::TAccountInfo& account = financed->GetAccountInfo();
    constexpr double unit = QuoteStore::CurrencyUnit;
    return TAccountFigures{account.GetYearEPS() / unit, account.GetPE() / unit, account.GetNetAssetPS() / unit,
                           account.GetTotalStockAmount() / unit};
}

// Fills a stock row from one snapshot and, where the stock has them, its account figures. The
// row's 前收 and 流通股本 are read here but not written, so they must have been filled before.
void RefreshStockRow(THQStockGridData2Item& row, TStockData& stock, TStockList list, bool shares,
                     const QuoteStore::TCurrencyRates& rates)
{
    const TLocadStockNowData now = stock.GetNowData();
    // A hand is 100 shares: a volume of 12345 shows as 12345 in shares and as 123.45 in hands.
    const double volumeUnit = shares ? 1 : 100;
    const auto volume = static_cast<float>(now.Volume / volumeUnit);
    // Must come before the assignments below, since it compares the new figures with those still
    // in the row. The volume is compared in the same unit and type in which it is stored further
    // down.
    row.变更 = now.NowPrice != row.现价 || volume != row.成交量;

    // Both prices serve as divisors below, PrevClose for the percentage and NowPrice for the
    // amplitude, so without either of them change, percentage and amplitude are 0. With 10.5
    // against a close of 10 the change is 0.5 and the percentage 5.
    const bool priced = now.NowPrice > 0 && now.PrevClose > 0;
    const double change = priced ? double(now.NowPrice) - now.PrevClose : 0;
    const double percent = priced ? change / now.PrevClose * 100 : 0;
    row.今开 = now.TodayOpen;
    row.现价 = now.NowPrice;
    row.涨跌 = static_cast<float>(change);
    // Boards get the rounded percentage; my-stocks rows keep the unrounded one.
    row.涨跌幅 = static_cast<float>(list == TStockList::Board ? RoundedPercent(percent) : percent);
    row.振幅 = priced ? static_cast<float>((double(now.TodayHigh) - now.TodayLow) / now.NowPrice * 100) : 0;
    row.最高 = now.TodayHigh;
    row.最低 = now.TodayLow;
    row.现手 = static_cast<float>(now.DeltaVol / volumeUnit);
    row.成交量 = volume;
    // Turnover is shown in units of 10000.
    row.成交额 = now.Amount / 10000;
    // The order volumes are in hands on every board; the shares setting reaches 现手 and 成交量 alone.
    row.买盘 = now.TotalBuyVol / 100;
    row.卖盘 = now.TotalSellVol / 100;
    row.买一价 = now.BuyPrice1;
    row.卖一价 = now.SellPrice1;
    row.买一量 = now.BuyVol1 / 100;
    row.卖一量 = now.SellVol1 / 100;
    row.换手率 = now.ChangeRate;
    // A board row takes its ratios from the snapshot. A my-stocks row has them computed from the
    // account figures below, but gets 量比 here already, so that a stock without an account shows it
    // too.
    if (list == TStockList::Board) {
        row.市净率 = now.MarketNetRate;
        row.市盈率 = now.PE;
    } else {
        row.量比 = now.Liangbi;
    }
    if (const auto* level2 = dynamic_cast<const L2QuoteStore::TL2StockData*>(&stock)) {
        // An empty prefix does not erase the one the row already has.
        if (const QString prefix = level2->GetPreName(); !prefix.isEmpty())
            row.股票前缀 = prefix;
    }
    // Without account figures the row is finished: its earnings and market values stay as they
    // were.
    const std::optional<TAccountFigures> account = AccountOf(stock);
    if (!account)
        return;
    // The row's price was set from this snapshot above, so this differs from PriceOf just in the
    // fallback: the row's own 前收 here, the snapshot's PrevClose there.
    const double rowPrice = row.现价 < 0.0001F ? row.前收 : row.现价;
    row.量比 = now.Liangbi;
    row.每股收益 = static_cast<float>(account->yearEPS);
    // The row's circulating shares times the price, converted with the rate of the stock's market.
    row.流通市值 = static_cast<float>(row.流通股本 * PriceOf(now) * rates.RateOf(stock.MarketType));
    row.总市值 = static_cast<float>(account->totalStockAmount * rowPrice);
    if (list == TStockList::MyStocks) {
        row.市盈率 = static_cast<float>(account->pe);
        // With no net asset value the division is skipped and the earlier ratio stays. A price of
        // 10.5 over 4.2 gives 2.5.
        if (account->netAssetPS != 0)
            row.市净率 = static_cast<float>(rowPrice / account->netAssetPS);
    }
}

// Fills an index row from one snapshot. Volumes, turnover and order volumes are in units of 10000,
// and the percentage is rounded in each case, since index rows have no my-stocks variant here.
void RefreshIndexRow(THQIndexGridData2Item& row, const QuoteStore::TIndexData& index)
{
    const TLocadIndexNowData now = index.GetNowData();
    row.今开 = now.TodayOpen;
    // Compared before price and volume are overwritten, and with the volume already scaled as the
    // row stores it.
    row.变更 = now.NowPrice != row.现价 || now.Volume / 10000 != row.成交量;
    row.现价 = now.NowPrice;
    const bool priced = now.NowPrice != 0 && now.PrevClose != 0;
    const double change = priced ? double(now.NowPrice) - now.PrevClose : 0;
    row.涨跌 = static_cast<float>(change);
    row.涨跌幅 = priced ? RoundedPercent(change / now.PrevClose * 100) : 0;
    row.最高 = now.TodayHigh;
    row.最低 = now.TodayLow;
    row.成交量 = now.Volume / 10000;
    row.成交额 = now.Amount / 10000;
    row.委买量 = now.TotalBuyVol / 10000;
    row.委卖量 = now.TotalSellVol / 10000;
    row.上涨家数 = now.UpNum;
    row.下跌家数 = now.DownNum;
    row.平盘家数 = now.SameNum;
}

// The rating of a my-stocks row: the rating set's "ZorInvestRate" of the
// last six digits of the code number; 0 without it.
class TRatings {
public:
    // Whether the set has fields is settled once, here, and the index that Of needs is built at
    // the same time. The set is held by reference, so it must outlive this object and stay locked
    // while it is used.
    explicit TRatings(classlib::ClientDataSet& rates) : rates_(rates), active_(IsActive(rates))
    {
        if (active_)
            CreateIndexName(rates_, QStringLiteral("CodeNum"));
    }

    std::int32_t Of(int codeNum)
    {
        // An inactive set is not searched at all. The key is text, so leading zeros survive:
        // 1000001 is looked up as "000001".
        if (!active_ || !rates_.findKey({QString::number(codeNum).right(6)}))
            return 0;
        return Count(rates_, "ZorInvestRate");
    }

private:
    classlib::ClientDataSet& rates_;
    const bool active_;
};

// Fills a Hong Kong row from the quote store instead of the centre's set, for the codes that
// IsAHCode accepts. Volumes are divided by 100 and turnover by 10000; H昨收 keeps its value, as the
// change is worked out from the snapshot's own PrevClose.
void RefreshAHRow(THQHkStockGridDataItem& row, const TStockData& stock, int recDate)
{
    const TLocadStockNowData now = stock.GetNowData();
    // Has to precede the assignments of price and volume, which would make the comparison
    // meaningless.
    row.H变更 = now.NowPrice != row.H现价 || now.Volume / 100 != row.H成交量;
    const bool priced = now.NowPrice > 0 && now.PrevClose > 0;
    const double change = priced ? double(now.NowPrice) - now.PrevClose : 0;
    row.H涨跌 = static_cast<float>(change);
    row.H涨跌幅 = priced ? static_cast<float>(change / now.PrevClose * 100) : 0;
    row.H现价 = now.NowPrice;
    row.H今开 = now.TodayOpen;
    row.H最高 = now.TodayHigh;
    row.H最低 = now.TodayLow;
    row.H成交量 = now.Volume / 100;
    row.H成交额 = now.Amount / 10000;
    row.H最新交易日 = RecDateText(recDate);
    row.H现手 = now.DeltaVol / 100;
}

// Copies the current record of the set, so findKey must have succeeded just before. The opening
// price is in "JK" here, whereas the futures and global-index sets have it in "ZK". The change
// flag is not touched.
void ReadHKRow(THQHkStockGridDataItem& row, const classlib::ClientDataSet& CDS)
{
    row.H涨跌 = Figure(CDS, "ZD");
    row.H涨跌幅 = Figure(CDS, "ZDF");
    row.H现价 = Figure(CDS, "XJ");
    row.H昨收 = Figure(CDS, "ZS");
    row.H今开 = Figure(CDS, "JK");
    row.H最高 = Figure(CDS, "HighPrice");
    row.H最低 = Figure(CDS, "LowerPrice");
    row.H成交量 = Figure(CDS, "CJL");
    row.H成交额 = Figure(CDS, "CJE");
    row.H最新交易日 = DateText(CDS, "ZXJYR");
    row.H现手 = Figure(CDS, "XS");
}

// Like ReadHKRow, but the opening price comes from "ZK" and the last figure is the first bid price
// from "MYJ".
void ReadFutuRow(THQFutuGridDataItem& row, const classlib::ClientDataSet& CDS)
{
    row.F涨跌 = Figure(CDS, "ZD");
    row.F涨跌幅 = Figure(CDS, "ZDF");
    row.F现价 = Figure(CDS, "XJ");
    row.F昨收 = Figure(CDS, "ZS");
    row.F今开 = Figure(CDS, "ZK");
    row.F最高 = Figure(CDS, "HighPrice");
    row.F最低 = Figure(CDS, "LowerPrice");
    row.F成交量 = Figure(CDS, "CJL");
    row.F成交额 = Figure(CDS, "CJE");
    row.F最新交易日 = DateText(CDS, "ZXJYR");
    row.F买一价 = Figure(CDS, "MYJ");
}

// The values a futures row shows without data: all zero, no date.
void ZeroFutuRow(THQFutuGridDataItem& row)
{
    // Only the figures and the date are cleared. The code number stays, so a later refresh can
    // find the row's record again.
    row.F涨跌 = row.F涨跌幅 = row.F现价 = row.F昨收 = row.F今开 = row.F最高 = row.F最低 = 0;
    row.F成交量 = row.F成交额 = row.F买一价 = 0;
    row.F最新交易日 = {};
}

void ReadForeRow(THQForeGridDataItem& row, const classlib::ClientDataSet& CDS)
{
    row.W涨跌幅 = Figure(CDS, "ZDF");
    // Taken as asFloat returns it, without Figure's cast to float.
    row.W涨跌 = CDS.fieldByName(QStringLiteral("ZD")).asFloat();
    row.W现价 = Figure(CDS, "XJ");
    row.W最高 = Figure(CDS, "HighPrice");
    row.W最低 = Figure(CDS, "LowerPrice");
    row.W最新交易日 = DateText(CDS, "ZXJYR");
    row.W成交量 = Figure(CDS, "CJL");
    row.W成交额 = Figure(CDS, "CJE");
    row.W换手率 = Figure(CDS, "HSL");
    row.W现手 = Figure(CDS, "XS");
    row.W买一价 = Figure(CDS, "MYJ");
    row.W昨收 = Figure(CDS, "ZS");
}

// Clears what ReadForeRow fills, so a field added to one belongs in the other as well; otherwise a
// row without a record would go on showing its old value.
void ZeroForeRow(THQForeGridDataItem& row)
{
    row.W涨跌幅 = row.W现价 = row.W最高 = row.W最低 = row.W成交量 = row.W成交额 = 0;
    row.W换手率 = row.W现手 = row.W买一价 = row.W昨收 = 0;
    row.W涨跌 = 0;
    row.W最新交易日 = {};
}

// This row type has no zeroing counterpart: a row without a record keeps its last figures.
void ReadQQIndexRow(THQQQIndexGridDataItem& row, const classlib::ClientDataSet& CDS)
{
    row.Q涨跌 = Figure(CDS, "ZD");
    row.Q涨跌幅 = Figure(CDS, "ZDF");
    row.Q现价 = Figure(CDS, "XJ");
    row.Q昨收 = Figure(CDS, "ZS");
    row.Q今开 = Figure(CDS, "ZK");
    row.Q最高 = Figure(CDS, "HighPrice");
    row.Q最低 = Figure(CDS, "LowerPrice");
    row.Q成交量 = Figure(CDS, "CJL");
    row.Q成交额 = Figure(CDS, "CJE");
    row.Q最新交易日 = DateText(CDS, "ZXJYR");
    row.Q现手 = Figure(CDS, "XS");
}

// Report counts are read as integers and earnings per share as floats. DateText passes a textual
// range through unchanged.
void ReadForecast(TForecastOfEarning& row, const classlib::ClientDataSet& CDS)
{
    row.DateRange = DateText(CDS, "DateRange");
    row.ReportNo = Count(CDS, "ReportNo");
    row.ReportBuy = Count(CDS, "ReportBuy");
    row.ReportIncrease = Count(CDS, "ReportIncrease");
    row.ReportNeutral = Count(CDS, "ReportNeutral");
    row.ReportDecrease = Count(CDS, "ReportDecrease");
    row.ReportSell = Count(CDS, "ReportSell");
    row.LatestEPS = Figure(CDS, "LatestEPS");
    row.PredictEPS1 = Figure(CDS, "PredictEPS1");
    row.PredictEPS1ReportNo = Count(CDS, "PredictEPS1ReportNo");
    row.PredictEPS2 = Figure(CDS, "PredictEPS2");
    row.PredictEPS2ReportNo = Count(CDS, "PredictEPS2ReportNo");
    row.PredictEPS3 = Figure(CDS, "PredictEPS3");
    row.PredictEPS3ReportNo = Count(CDS, "PredictEPS3ReportNo");
}

// A missing item and one with code number 0 both mean no data, and the row is then cleared.
void RefreshBigRow(TBigStockGridDataItem& row, const std::optional<TL2BigOrderAnalysisItem>& item)
{
    if (!item || item->CodeNum == 0) {
        row.B变更 = false;
        // Changes are stored with ChangeOffset added, so a change of 0 is ChangeOffset itself and
        // not 0. Whoever reads the field has to subtract it again.
        row.B涨跌幅 = ChangeOffset;
        row.B现价 = row.B换手率 = 0;
        row.B5日涨幅 = ChangeOffset;
        row.B5日换手率 = row.B大单动能 = row.B连续买入 = row.B2日累计 = row.B3日累计 = 0;
        row.B5日累计 = row.B10日累计 = row.B当日增量 = row.B大买单比 = row.B大卖单比 = 0;
        return;
    }
    // Compared before B现价 is overwritten two lines down.
    row.B变更 = row.B现价 != item->Price;
    row.B涨跌幅 = item->DeltaPercent + ChangeOffset;
    row.B现价 = item->Price;
    row.B换手率 = item->ChangeRate;
    row.B5日涨幅 = item->DeltaPercent5 + ChangeOffset;
    row.B5日换手率 = item->ChangeRate5;
    row.B大单动能 = item->BigOrderKineticEnergy;
    row.B连续买入 = item->ForBuying;
    row.B2日累计 = item->BigOrderKineticEnergy2;
    row.B3日累计 = item->BigOrderKineticEnergy3;
    row.B5日累计 = item->BigOrderKineticEnergy5;
    row.B10日累计 = item->BigOrderKineticEnergy10;
    row.B当日增量 = item->DayOfIncremental;
    // A fraction of 0.35 becomes 35.
    row.B大买单比 = item->BuyBigOrderPercent * SharePercent;
    row.B大卖单比 = item->SelBigOrderPercent * SharePercent;
}

// Only the Shenzhen and Shanghai A- and B-share markets carry DDE figures.
bool CarriesDDE(int marketType) { return marketType == 0 || marketType == 1 || marketType == 10 || marketType == 11; }

void RefreshDDERow(TDDEStockGridDataItem& row, const TStockDDEItem& item, int marketType)
{
    // Stocks of other markets are cleared just like those without data, even when the item holds
    // figures. The change again rests at ChangeOffset.
    if (item.CodeNum == 0 || !CarriesDDE(marketType)) {
        row.DDE涨跌幅 = ChangeOffset;
        row.DDE现价 = row.DDX = row.DDY = row.DDZ = row.DDX5 = row.DDX10 = row.DDX20 = 0;
        row.Up10 = row.UpDays = row.LagerBuy = row.LagerSell = row.BigBuy = row.BigSell = 0;
        return;
    }
    row.DDE涨跌幅 = item.DeltaPercent + ChangeOffset;
    row.DDE现价 = item.Price;
    row.DDX = item.DDX;
    row.DDY = item.DDY;
    row.DDZ = item.DDZ;
    row.DDX5 = item.DDX5;
    row.DDX10 = item.DDX10;
    row.DDX20 = item.DDX20;
    row.Up10 = item.Up10;
    row.UpDays = static_cast<float>(item.UpDays);
    row.LagerBuy = item.LagerBuy * SharePercent;
    row.BigBuy = item.BigBuy * SharePercent;
    row.LagerSell = item.LagerSell * SharePercent;
    row.BigSell = item.BigSell * SharePercent;
}

// Without the code services the result is -1, which CarriesDDE rejects, so the DDE rows are then
// cleared.
int MarketTypeOf(int codeNum)
{
    const auto codes = ZorPlugInterface::CodeNumServices.get();
    return codes ? codes->GetMarketType(codeNum) : -1;
}

}  // namespace

// The returned function fetches the level-2 store anew on each call, so it may be created before
// the store is there. Until then it gives nullopt, which RefreshBigRow shows as a row without
// data.
TBigOrderItemOf PublishedBigOrderItems()
{
    return [](int codeNum) -> std::optional<TL2BigOrderAnalysisItem> {
        const auto store = L2QuoteStore::L2QuoteStoreModule.get();
        if (!store)
            return std::nullopt;
        return store->Feeds().Lists().GetL2BigDataItem(codeNum);
    };
}

// The look-up function is called for each big-order row without a test, so it must not be empty.
TQuoteRowRefresh::TQuoteRowRefresh(TCPDataPackage& package, IRefreshFollowUps& followUps, TBigOrderItemOf bigOrderItemOf)
    : package_(package), followUps_(followUps), bigOrderItemOf_(std::move(bigOrderItemOf))
{
}

void TQuoteRowRefresh::ReflushHQStockDataToItems(std::vector<THQStockGridData2Item>& vItems)
{
    PackageGuard guard(package_);
    // Without the store the rows keep their figures, but the announcement below is still made.
    if (const auto store = QuoteStore::QuoteStore5.get()) {
        const bool shares = ShowsShares(package_.BoardID());
        // Fetched once, so the rows of one pass are converted with the same rates.
        const QuoteStore::TCurrencyRates rates = store->CurrencyRates();
        // The pointer GetStockData returns lives until the end of the whole call, which keeps the
        // stock valid while the row is filled.
        for (THQStockGridData2Item& row : vItems)
            RefreshStockRow(row, *store->GetStockData(row.CodeNum), TStockList::Board, shares, rates);
    }
    followUps_.Announce();
}

void TQuoteRowRefresh::ReflushHQStockDataToItems(std::vector<THQIndexGridData2Item>& vItems)
{
    PackageGuard guard(package_);
    if (const auto store = QuoteStore::QuoteStore5.get()) {
        for (THQIndexGridData2Item& row : vItems)
            RefreshIndexRow(row, *store->GetIndexData(row.CodeNum));
    }
    followUps_.Announce();
}

// Refreshes whichever list the package currently shows. The overloads lock the package again on
// the same thread, so its lock has to be re-entrant.
void TQuoteRowRefresh::ReflushHQStockDataToItems()
{
    PackageGuard guard(package_);
    if (package_.IsIndex())
        ReflushHQStockDataToItems(package_.Rows().FHQIndexItems);
    else
        ReflushHQStockDataToItems(package_.Rows().FHQStockItems);
}

// Refreshes the my-stocks rows with their ratings, sorts them if the user's list is sorted and
// then has the screen filled.
void TQuoteRowRefresh::RefreshHQOptionalDataToItems()
{
    PackageGuard guard(package_);
    {
        ZorControl::TThreadClientDataSet& rates = package_.InvestRate();
        // Taken after the package lock; code that needs both must keep this order or two threads
        // could block each other. The inner block releases it before the screen is filled, while
        // the package stays locked.
        std::lock_guard ratesGuard(rates);
        std::vector<THQStockGridData2Item>& items = package_.Rows().FHQZXStockItems;
        if (const auto store = QuoteStore::QuoteStore5.get()) {
            TRatings ratings(rates);
            const QuoteStore::TCurrencyRates currencyRates = store->CurrencyRates();
            for (THQStockGridData2Item& row : items) {
                const std::shared_ptr<TStockData> stock = store->GetStockData(row.CodeNum);
                row.岳通评级 = ratings.Of(stock->CodeNum);
                // The my-stocks list may mix markets and has no board setting, so its volumes are
                // in hands.
                RefreshStockRow(row, *stock, TStockList::MyStocks, false, currencyRates);
            }
        }
        if (package_.Sorted())
            followUps_.SortOptionalRows(items);
    }
    followUps_.FillZXScreen(TZXList::HQ);
}

// Fills each Hong Kong row from the store or from the set. With OnlyRTime, only the rows served by
// the store are renewed.
void TQuoteRowRefresh::RefreshHQHkStockDataToItems(classlib::ClientDataSet& CDS, bool OnlyRTime)
{
    PackageGuard guard(package_);
    std::vector<THQHkStockGridDataItem>& items = package_.Rows().FHQHKStockItems;
    // Nothing is announced when another kind of data is shown or the list is empty.
    if (package_.GetDataType() != cdtHQ || items.empty())
        return;
    if (!IsActive(CDS)) {
        followUps_.Announce();
        return;
    }
    // findKey below searches by this index, so it has to be created first.
    CreateIndexName(CDS, NBDM);
    const auto store = QuoteStore::QuoteStore5.get();
    const auto codes = ZorPlugInterface::CodeNumServices.get();
    // The 0 never reaches a row, because the store branch below also requires the code services.
    const int recDate = codes ? codes->GetRecDate() : 0;
    for (THQHkStockGridDataItem& row : items) {
        // The store takes precedence over the set. A row that neither branch serves keeps its
        // earlier values.
        if (store && codes && codes->IsAHCode(row.HCodeNum))
            RefreshAHRow(row, *store->GetStockData(row.HCodeNum), recDate);
        else if (!OnlyRTime && CDS.findKey({row.HCodeNum}))
            ReadHKRow(row, CDS);
    }
    if (package_.Sorted())
        followUps_.SortList(TClientSortedList::HKStock);
    followUps_.Announce();
}

// Unlike the Hong Kong refresh, a row without a record in the set is zeroed instead of keeping old
// figures. A set without fields leaves the rows alone and only leads to the announcement.
void TQuoteRowRefresh::RefreshHQFutuDataToItems(classlib::ClientDataSet& CDS)
{
    PackageGuard guard(package_);
    std::vector<THQFutuGridDataItem>& items = package_.Rows().FHQFutuItems;
    if (package_.GetDataType() != cdtHQ || items.empty())
        return;
    if (IsActive(CDS)) {
        CreateIndexName(CDS, NBDM);
        for (THQFutuGridDataItem& row : items) {
            if (CDS.findKey({row.FCodeNum}))
                ReadFutuRow(row, CDS);
            else
                ZeroFutuRow(row);
        }
        if (package_.Sorted())
            followUps_.SortList(TClientSortedList::Futu);
    }
    followUps_.Announce();
}

// Follows the same steps as the futures refresh, zeroing included.
void TQuoteRowRefresh::RefreshHQForeDataToItems(classlib::ClientDataSet& CDS)
{
    PackageGuard guard(package_);
    std::vector<THQForeGridDataItem>& items = package_.Rows().FHQForeItems;
    if (package_.GetDataType() != cdtHQ || items.empty())
        return;
    if (IsActive(CDS)) {
        CreateIndexName(CDS, NBDM);
        for (THQForeGridDataItem& row : items) {
            if (CDS.findKey({row.WCodeNum}))
                ReadForeRow(row, CDS);
            else
                ZeroForeRow(row);
        }
        if (package_.Sorted())
            followUps_.SortList(TClientSortedList::Fore);
    }
    followUps_.Announce();
}

// Works on the list the caller passes in, and the sort gets that same list. The type check still
// looks at the package, so the rows stay untouched while it shows another kind of data.
void TQuoteRowRefresh::RefreshHQQQIndexDataToItems(std::vector<THQQQIndexGridDataItem>& vItems,
                                              classlib::ClientDataSet& CDS)
{
    PackageGuard guard(package_);
    if (package_.GetDataType() != cdtHQ || vItems.empty())
        return;
    if (!IsActive(CDS)) {
        followUps_.Announce();
        return;
    }
    CreateIndexName(CDS, NBDM);
    for (THQQQIndexGridDataItem& row : vItems) {
        if (CDS.findKey({row.QCodeNum}))
            ReadQQIndexRow(row, CDS);
    }
    if (package_.Sorted())
        followUps_.SortQQIndexRows(vItems);
}

// Shared by the board and my-stocks lists; the caller must hold the package lock.
void TQuoteRowRefresh::RefreshBigRows(std::vector<TBigStockGridDataItem>& items)
{
    for (TBigStockGridDataItem& row : items)
        RefreshBigRow(row, bigOrderItemOf_(row.BCodeNum));
}

// The board's rows are refreshed in their present order; the my-stocks variant below sorts them as
// well.
void TQuoteRowRefresh::ReflushBigStockDataToItems()
{
    PackageGuard guard(package_);
    std::vector<TBigStockGridDataItem>& items = package_.Rows().FBigStockItems;
    if (package_.GetDataType() != cdtBig || items.empty())
        return;
    RefreshBigRows(items);
    followUps_.Announce();
}

void TQuoteRowRefresh::RefreshBigOptionalDataToItems()
{
    PackageGuard guard(package_);
    std::vector<TBigStockGridDataItem>& items = package_.Rows().FBigZXStockItems;
    if (package_.GetDataType() != cdtBig || items.empty())
        return;
    RefreshBigRows(items);
    // Sorted after the refresh, because the sort has to see the new figures, and before the screen
    // is filled from the list.
    if (package_.Sorted())
        followUps_.SortList(TClientSortedList::BigZX);
    followUps_.FillZXScreen(TZXList::Big);
}

void TQuoteRowRefresh::RefreshDDERows(std::vector<TDDEStockGridDataItem>& items)
{
    const auto store = QuoteStore::QuoteStore5.get();
    for (TDDEStockGridDataItem& row : items) {
        // Without a store, or for a stock with no level-2 data, the pointer is null and an empty
        // item stands in for the figures.
        const auto level2 = store ? L2QuoteStore::FindL2Stock(*store, row.DDECodeNum) : nullptr;
        const TStockDDEItem item = level2 ? level2->GetStockDDEItem() : TStockDDEItem{};
        // The market is looked up from the item's own code number, and the look-up is spared when
        // there is none.
        RefreshDDERow(row, item, item.CodeNum == 0 ? -1 : MarketTypeOf(item.CodeNum));
    }
}

void TQuoteRowRefresh::ReflushDDEStockDataToItems()
{
    PackageGuard guard(package_);
    std::vector<TDDEStockGridDataItem>& items = package_.Rows().FDDEStockItems;
    if (package_.GetDataType() != cdtDDE || items.empty())
        return;
    RefreshDDERows(items);
    followUps_.Announce();
}

// Same order of steps as for the big-order my-stocks list: refresh, sort, then fill the screen.
void TQuoteRowRefresh::RefreshDDEOptionalDataToItems()
{
    PackageGuard guard(package_);
    std::vector<TDDEStockGridDataItem>& items = package_.Rows().FDDEZXStockItems;
    if (package_.GetDataType() != cdtDDE || items.empty())
        return;
    RefreshDDERows(items);
    if (package_.Sorted())
        followUps_.SortList(TClientSortedList::DDEZX);
    followUps_.FillZXScreen(TZXList::DDE);
}

// Does not check the package's data type, so the forecast rows are refreshed whenever there are
// some.
void TQuoteRowRefresh::RefreshPredictDataToItems(classlib::ClientDataSet& CDS)
{
    PackageGuard guard(package_);
    std::vector<TForecastOfEarning>& items = package_.Rows().FForecastOfEarnings;
    if (items.empty())
        return;
    if (IsActive(CDS)) {
        CreateIndexName(CDS, QStringLiteral("CodeNum"));
        for (TForecastOfEarning& row : items) {
            // The row holds its code as text, possibly with padding: " 600000" must be trimmed to
            // match the key "600000". A row without a record keeps its forecast.
            if (CDS.findKey({row.CodeNum.trimmed()}))
                ReadForecast(row, CDS);
        }
    }
    followUps_.Announce();
}

}  // namespace SectorQuotes
