/*
 * Puts market data into the stores, runs one row refresh and checks the row's figures and the
 * follow-up steps. Stock, index and DDE figures come from quote objects in the centre, big-order
 * figures from a lookup function, and futures, foreign exchange, global index and forecast figures
 * from data sets; Hong Kong rows use both quote objects and a data set. The refresh writes into
 * row lists held by the package or passed in, then hands on announcing, sorting and screen
 * filling. Those steps are recorded as strings, so their order is checked along with the numbers.
 */
#include "SectorQuotes/rows/RowRefresh.h"

#include "SectorQuotes/data/CPDataPackage.h"

#include "rows/QuoteCentre.h"

#include "ZorControl/general/dataset/ThreadClientDatasetUnit.h"
#include "classlib/ClientDataSet.h"
#include "classlib/DataFields.h"

#include <QDateTime>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace {

using namespace SectorQuotes;
using classlib::FieldType;
using rowstest::AHPair;
using rowstest::Composite;
using rowstest::PingAn;
using rowstest::Pufa;
using rowstest::ShanghaiB;
using rowstest::ShenzhenB;
using rowstest::ShenzhenFund;

using namespace Qt::StringLiterals;

// What the refreshes hand on, in order.
class RecordingFollowUps : public IRefreshFollowUps {
public:
    void Announce() override { steps.push_back("announce"); }
    void SortList(TClientSortedList list) override { steps.push_back("sort " + std::to_string(int(list))); }
    void SortQQIndexRows(std::vector<THQQQIndexGridDataItem>&) override { steps.push_back("sort global"); }
    void SortOptionalRows(std::vector<THQStockGridData2Item>&) override { steps.push_back("sort my stocks"); }
    void FillZXScreen(TZXList list) override { steps.push_back("screen " + std::to_string(int(list))); }

    std::vector<std::string> steps;
};

TLocadStockNowData Snapshot(float nowPrice, float prevClose, float volume = 0, float deltaVol = 0)
{
    // Value-initialized, so fields that a test does not set are 0 and not left over from another
    // snapshot.
    TLocadStockNowData now{};
    now.NowPrice = nowPrice;
    now.PrevClose = prevClose;
    now.Volume = volume;
    now.DeltaVol = deltaVol;
    return now;
}

// A data set keyed by "NBDM" with the number fields the open-market lists read.
classlib::ClientDataSet MarketSet(FieldType dateType = FieldType::String)
{
    // The trading day is the last field and its type can be chosen, because some lists are tested
    // with a day as text and others with a date-time value.
    classlib::ClientDataSet cds;
    QList<classlib::FieldDef> fields{{QStringLiteral("NBDM"), FieldType::Integer}};
    for (const char* name : {"ZD", "ZDF", "XJ", "ZS", "ZK", "JK", "HighPrice", "LowerPrice", "CJL", "CJE", "XS", "MYJ",
                             "HSL"})
        fields.append({QString::fromLatin1(name), FieldType::Float});
    fields.append({QStringLiteral("ZXJYR"), dateType});
    cds.setFieldDefs(fields);
    return cds;
}

// A record whose every number field holds value.
void AppendMarketRow(classlib::ClientDataSet& cds, int codeNum, double value, const QVariant& date)
{
    // Values are matched to fields by position: the code, the 13 number fields of MarketSet, then
    // the day. Adding a field there means changing the count here. As all numbers are equal, a row
    // shows that a field was read, but not which one.
    QVariantList values{codeNum};
    for (int i = 0; i < 13; ++i)
        values.append(value);
    values.append(date);
    cds.appendRecord(values);
}

class RowRefreshTest : public ::testing::Test {
protected:
    // Replaces the whole snapshot. The code must already be in the store, since the returned
    // object is used without a null check.
    void SetNow(int codeNum, const TLocadStockNowData& now) { centre.store->GetStockData(codeNum)->SetNowData(now); }

    void SetAccount(int codeNum, double netAssetPS, double totalShares, double yearEPS)
    {
        // The account is taken by reference, so these values change the stored stock itself.
        // Amounts go in as currency values, converted from double.
        QuoteStore::TAccountInfo& account = centre.level2Stock(codeNum)->GetAccountInfo();
        QuoteStore::TAccountData data{};
        data.NetAssetPS = classlib::currencyFromDouble(netAssetPS);
        data.TotalStockAmount = classlib::currencyFromDouble(totalShares);
        account.SetAccountData(data);
        account.SetEasyEPS(classlib::currencyFromDouble(yearEPS), QStringLiteral("2025-12-31"));
    }

    // The board row of a code after one refresh.
    THQStockGridData2Item BoardRow(int boardID, THQStockGridData2Item row)
    {
        package.SetBoardID(boardID);
        // The refresh works on the list in place, so the row is read back from it. The board id
        // stays set in the package afterwards, and it affects how volumes are scaled.
        std::vector<THQStockGridData2Item> rows{row};
        refresh.ReflushHQStockDataToItems(rows);
        return rows.front();
    }

    THQStockGridData2Item MyStocksRow(THQStockGridData2Item row)
    {
        package.Rows().FHQZXStockItems = {row};
        refresh.RefreshHQOptionalDataToItems();
        return package.Rows().FHQZXStockItems.front();
    }

    // Order matters: the refresh is built from the package, the follow-ups and a lookup that reads
    // bigOrderItems, so it is declared last and destroyed first.
    rowstest::QuoteCentre centre;
    TCPDataPackage package{0};
    RecordingFollowUps followUps;
    std::map<int, TL2BigOrderAnalysisItem> bigOrderItems;
    // A code without an entry gives no value, which is how the tests produce a row without
    // big-order data. The map is read at each call, so entries can be added after construction.
    TQuoteRowRefresh refresh{package, followUps, [this](int codeNum) -> std::optional<TL2BigOrderAnalysisItem> {
                            const auto found = bigOrderItems.find(codeNum);
                            return found == bigOrderItems.end() ? std::nullopt : std::optional(found->second);
                        }};
};

TEST_F(RowRefreshTest, StockRowFormulasOnBoardsAndMyStocksLists)
{
    // Boards round the percentage to two decimals and my stocks do not: 1.01 / 9.00 gives 11.22 on
    // board 1 and 11.2222 in the my-stocks list. Volumes are divided by 100, so 12345 becomes
    // 123.45, except on boards 600, 603 and 607. Without a price or a previous close, change and
    // percentage are 0, but the volume is still taken over.
    const struct {
        int board;  // 0: the my-stocks list
        float nowPrice, prevClose, volume;
        float change, percent, rowVolume;
    } cases[] = {
        {1, 10.50F, 10.00F, 12345, 0.5F, 5.00F, 123.45F},   {0, 10.50F, 10.00F, 12345, 0.5F, 5.0F, 123.45F},
        {1, 10.01F, 9.00F, 0, 1.01F, 11.22F, 0},            {0, 10.01F, 9.00F, 0, 1.01F, 11.2222F, 0},
        {600, 10.50F, 10.00F, 12345, 0.5F, 5.00F, 12345},   {602, 10.50F, 10.00F, 12345, 0.5F, 5.00F, 123.45F},
        {603, 10.50F, 10.00F, 12345, 0.5F, 5.00F, 12345},   {607, 10.50F, 10.00F, 12345, 0.5F, 5.00F, 12345},
        {608, 10.50F, 10.00F, 12345, 0.5F, 5.00F, 123.45F}, {1, 0, 10.00F, 12345, 0, 0, 123.45F},
        {0, 0, 10.00F, 0, 0, 0, 0},                         {1, 10.50F, 0, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        // The last trade's volume is set to a tenth of the total, so one check below can show that
        // both are scaled alike.
        TLocadStockNowData now = Snapshot(c.nowPrice, c.prevClose, c.volume, c.volume / 10);
        now.TodayHigh = 10.8F;
        now.TodayLow = 9.8F;
        SetNow(Pufa, now);
        const THQStockGridData2Item start{.CodeNum = Pufa};
        const THQStockGridData2Item row = c.board ? BoardRow(c.board, start) : MyStocksRow(start);
        // The amplitude is the day's range divided by the current price and not by the previous
        // close: (10.8 - 9.8) / 10.5 * 100 is about 9.52. If either price is missing it is 0,
        // although high and low are set.
        const bool priced = c.nowPrice > 0 && c.prevClose > 0;
        SCOPED_TRACE(testing::Message() << "board " << c.board << " price " << c.nowPrice << "/" << c.prevClose);
        EXPECT_NEAR(c.change, row.涨跌, 1e-5);
        EXPECT_NEAR(c.percent, row.涨跌幅, 1e-4);
        EXPECT_FLOAT_EQ(c.rowVolume, row.成交量);
        EXPECT_FLOAT_EQ(c.rowVolume / 10, row.现手);
        EXPECT_NEAR(priced ? 1.0 / c.nowPrice * 100 : 0, row.振幅, 1e-4);
    }
}

TEST_F(RowRefreshTest, BoardRowTakesTheSnapshotsFiguresAndTheAccountsFigures)
{
    // Volumes are divided by 100 and amounts by 10,000 on this board: 3000 becomes 30 and 1.05e7
    // becomes 1050.
    TLocadStockNowData now = Snapshot(10.5F, 10.0F, 1e6F, 500);
    now.TodayOpen = 10.1F;
    now.Amount = 1.05e7F;
    now.TotalBuyVol = 3000;
    now.TotalSellVol = 4000;
    now.BuyPrice1 = 10.49F;
    now.SellPrice1 = 10.5F;
    now.BuyVol1 = 700;
    now.SellVol1 = 800;
    now.ChangeRate = 1.25F;
    now.MarketNetRate = 2.5F;
    now.PE = 18.0F;
    now.Liangbi = 1.7F;
    SetNow(Pufa, now);
    SetAccount(Pufa, 4.2, 3e9, 0.6);
    centre.level2Stock(Pufa)->SetPreName(u"XD浦发银行"_s);

    const THQStockGridData2Item row =
        BoardRow(1, {.前收 = 10.0F, .今开 = 1, .流通股本 = 2e9F, .CodeNum = Pufa, .量比 = 9, .市净率 = 9});

    EXPECT_FLOAT_EQ(10.1F, row.今开);
    EXPECT_FLOAT_EQ(1050.0F, row.成交额);
    EXPECT_FLOAT_EQ(30.0F, row.买盘);
    EXPECT_FLOAT_EQ(40.0F, row.卖盘);
    EXPECT_FLOAT_EQ(10.49F, row.买一价);
    EXPECT_FLOAT_EQ(7.0F, row.买一量);
    EXPECT_FLOAT_EQ(8.0F, row.卖一量);
    EXPECT_FLOAT_EQ(1.25F, row.换手率);
    EXPECT_FLOAT_EQ(2.5F, row.市净率);
    // Comes from the snapshot: the account's earnings of 0.6 would give 10.5 / 0.6 = 17.5. My
    // stocks take this ratio from the account instead.
    EXPECT_FLOAT_EQ(18.0F, row.市盈率);
    EXPECT_FLOAT_EQ(1.7F, row.量比);
    EXPECT_FLOAT_EQ(0.6F, row.每股收益);
    // Circulating value multiplies the row's own share count by the price; total value uses the
    // share count of the account.
    EXPECT_FLOAT_EQ(2e9F * 10.5F, row.流通市值);
    EXPECT_FLOAT_EQ(3e9F * 10.5F, row.总市值);
    // The prefix is the first three characters of the long name, so one character of the name
    // itself follows the "XD" mark.
    EXPECT_EQ(u"XD浦"_s, row.股票前缀.Text());
    EXPECT_EQ(std::vector<std::string>{"announce"}, followUps.steps);
}

TEST_F(RowRefreshTest, UntradedStockValuesItsSharesAtThePreviousClose)
{
    // With a price of 0 both values need a substitute, and the two differ: circulating value uses
    // the snapshot's previous close of 10.0, total value the row's own 9.5. The row and the
    // snapshot disagree here to tell the two sources apart.
    SetNow(Pufa, Snapshot(0, 10.0F));
    SetAccount(Pufa, 4.0, 3e9, 0.6);
    const THQStockGridData2Item row = BoardRow(1, {.前收 = 9.5F, .流通股本 = 2e9F, .CodeNum = Pufa});
    EXPECT_FLOAT_EQ(2e9F * 10.0F, row.流通市值);
    EXPECT_FLOAT_EQ(3e9F * 9.5F, row.总市值);
}

TEST_F(RowRefreshTest, BShareCirculatingValueIsInYuanOnEveryList)
{
    // The price is in the share's trading currency and is multiplied by a fixed rate per exchange:
    // 1e8 * 0.5 * 7.3 gives 3.65e8 for Shanghai, and 0.94 gives 4.7e7 for Shenzhen.
    for (const auto& [codeNum, rate] : {std::pair{ShanghaiB, 7.3}, {ShenzhenB, 0.94}}) {
        SetNow(codeNum, Snapshot(0.5F, 0.5F));
        const THQStockGridData2Item start{.流通股本 = 1e8F, .CodeNum = codeNum};
        EXPECT_NEAR(1e8 * 0.5 * rate, BoardRow(1, start).流通市值, 10) << codeNum;
        EXPECT_NEAR(1e8 * 0.5 * rate, MyStocksRow(start).流通市值, 10) << codeNum;
    }
}

TEST_F(RowRefreshTest, MyStocksRowTakesTheAccountsRatiosAndTheRating)
{
    TLocadStockNowData now = Snapshot(10.5F, 10.0F);
    // Both snapshot ratios are set to 7, so a result of 7 would show that the wrong source was
    // used. My stocks work them out from the account: 10.5 / 4.2 gives 2.5.
    now.MarketNetRate = 7;
    now.PE = 7;
    SetNow(Pufa, now);
    SetAccount(Pufa, 4.2, 3e9, 0.6);
    ZorControl::TThreadClientDataSet& rates = package.InvestRate();
    // Ratings are looked up by code text, so the record holds "600000" and not a number.
    rates.setFieldDefs(
        {{QStringLiteral("CodeNum"), FieldType::String}, {QStringLiteral("ZorInvestRate"), FieldType::Integer}});
    rates.appendRecord({QStringLiteral("600000"), 4});

    const THQStockGridData2Item row = MyStocksRow({.CodeNum = Pufa});

    EXPECT_EQ(4, row.岳通评级);
    EXPECT_NEAR(10.5 / 4.2, row.市净率, 1e-5);
    // The account returns the ratio as an integer scaled by 10,000, hence the division. The check
    // against 0 further down keeps two zeros from passing as agreement.
    const double pe = centre.level2Stock(Pufa)->GetAccountInfo().GetPE() / 10000.0;
    EXPECT_NEAR(pe, row.市盈率, 1e-5);
    EXPECT_NE(0, pe);
    // My stocks end with a screen fill and no announcement. This is checked before the next call,
    // which would add a second step.
    EXPECT_EQ((std::vector<std::string>{"screen 0"}), followUps.steps);

    EXPECT_EQ(0, MyStocksRow({.CodeNum = PingAn}).岳通评级);  // no rating of its code
}

TEST_F(RowRefreshTest, MyStocksListIsSortedBeforeItsScreenInSortMode)
{
    package.SetSorted(true);
    // The rows on screen are taken from the list, so sorting has to come first or the screen would
    // show the old order.
    MyStocksRow({.CodeNum = Pufa});
    EXPECT_EQ((std::vector<std::string>{"sort my stocks", "screen 0"}), followUps.steps);
}

TEST_F(RowRefreshTest, ChangeMarkFollowsPriceAndVolume)
{
    SetNow(Pufa, Snapshot(10.5F, 10.0F, 12345));
    // The row starts with zeros, so its first refresh counts as a change. The returned row is
    // passed in again below and serves as the old state for the comparison.
    const THQStockGridData2Item first = BoardRow(600, {.CodeNum = Pufa});
    EXPECT_TRUE(first.变更);
    EXPECT_FALSE(BoardRow(600, first).变更);
    // The price stays the same and the volume grows by one, which is enough to set the mark again.
    SetNow(Pufa, Snapshot(10.5F, 10.0F, 12346));
    EXPECT_TRUE(BoardRow(600, first).变更);
}

TEST_F(RowRefreshTest, IndexRowsScaleByTenThousandAndCountMembers)
{
    // Volumes and amounts of an index are divided by 10,000, where stock volumes on most tested
    // boards are divided by 100: 2e8 becomes 20000 and 5e6 becomes 500. Member counts are copied
    // unscaled.
    TLocadIndexNowData now{};
    now.NowPrice = 3030;
    now.PrevClose = 3000;
    now.TodayOpen = 3001;
    now.Volume = 2e8F;
    now.Amount = 3e9F;
    now.TotalBuyVol = 5e6F;
    now.TotalSellVol = 6e6F;
    now.UpNum = 700;
    now.DownNum = 300;
    now.SameNum = 20;
    centre.store->GetIndexData(Composite)->SetNowData(now);
    package.SetIsIndex(true);
    package.Rows().FHQIndexItems = {{.CodeNum = Composite}};

    // Without an argument the refresh picks the list itself. The index flag set above leads it to
    // the index rows in the package.
    refresh.ReflushHQStockDataToItems();

    const THQIndexGridData2Item& row = package.Rows().FHQIndexItems.front();
    EXPECT_TRUE(row.变更);
    EXPECT_FLOAT_EQ(30, row.涨跌);
    EXPECT_FLOAT_EQ(1.0F, row.涨跌幅);
    EXPECT_FLOAT_EQ(20000, row.成交量);
    EXPECT_FLOAT_EQ(300000, row.成交额);
    EXPECT_FLOAT_EQ(500, row.委买量);
    EXPECT_FLOAT_EQ(600, row.委卖量);
    EXPECT_FLOAT_EQ(700, row.上涨家数);
    EXPECT_FLOAT_EQ(300, row.下跌家数);
    EXPECT_FLOAT_EQ(20, row.平盘家数);
    EXPECT_EQ(std::vector<std::string>{"announce"}, followUps.steps);
}

TEST_F(RowRefreshTest, HongKongRowsTakeAHCodesFromQuoteObjectsAndTheRestFromTheDataSet)
{
    constexpr int Listed = 5000700;
    constexpr int Missing = 5000005;
    // The A+H row has no date in its snapshot; its trading day is formatted from this store-wide
    // date, 20261216 becoming 2026-12-16.
    centre.store->SetRecDate(20261216);
    SetNow(AHPair, Snapshot(42.0F, 40.0F, 5000, 300));
    classlib::ClientDataSet cds = MarketSet();
    AppendMarketRow(cds, Listed, 3.5, u"2026-12-15"_s);
    package.Rows().FHQHKStockItems = {{.HCodeNum = AHPair}, {.HCodeNum = Listed}, {.H现价 = 9, .HCodeNum = Missing}};

    // With the flag set, just the rows backed by quote objects are refreshed. The listed code
    // stays at 0 even though the data set already holds its record.
    refresh.RefreshHQHkStockDataToItems(cds, true);
    EXPECT_FLOAT_EQ(42.0F, package.Rows().FHQHKStockItems[0].H现价);
    EXPECT_FLOAT_EQ(0, package.Rows().FHQHKStockItems[1].H现价);  // only the live rows

    // The full pass also reads the data set. The A+H row has no record there and still gets its
    // figures from its quote object: 42 - 40 is 2, or 5 percent, and the volume 5000 becomes 50. A
    // code found in neither place keeps its old price of 9.
    refresh.RefreshHQHkStockDataToItems(cds, false);
    const auto& rows = package.Rows().FHQHKStockItems;
    EXPECT_FLOAT_EQ(2.0F, rows[0].H涨跌);
    EXPECT_FLOAT_EQ(5.0F, rows[0].H涨跌幅);
    EXPECT_FLOAT_EQ(50.0F, rows[0].H成交量);
    EXPECT_FLOAT_EQ(3.0F, rows[0].H现手);
    EXPECT_EQ(u"2026-12-16"_s, rows[0].H最新交易日.Text());
    EXPECT_FLOAT_EQ(3.5F, rows[1].H现价);
    EXPECT_FLOAT_EQ(3.5F, rows[1].H昨收);
    EXPECT_EQ(u"2026-12-15"_s, rows[1].H最新交易日.Text());
    EXPECT_FLOAT_EQ(9.0F, rows[2].H现价);  // kept
    EXPECT_EQ((std::vector<std::string>{"announce", "announce"}), followUps.steps);
}

TEST_F(RowRefreshTest, InactiveDataSetOnlyAnnounces)
{
    // Has no fields and no records, as before the first reply. Rows must survive this state, and
    // even the A+H row, which could use its quote object, is left alone.
    classlib::ClientDataSet notLoaded;
    package.Rows().FHQHKStockItems = {{.H现价 = 9, .HCodeNum = AHPair}};
    package.Rows().FHQFutuItems = {{.F现价 = 9, .FCodeNum = 8000001}};
    package.SetSorted(true);
    refresh.RefreshHQHkStockDataToItems(notLoaded, false);
    refresh.RefreshHQFutuDataToItems(notLoaded);
    EXPECT_FLOAT_EQ(9.0F, package.Rows().FHQHKStockItems[0].H现价);
    EXPECT_FLOAT_EQ(9.0F, package.Rows().FHQFutuItems[0].F现价);
    // Sort mode is on, yet nothing is sorted because no row changed. The announcement still goes
    // out once per refresh.
    EXPECT_EQ((std::vector<std::string>{"announce", "announce"}), followUps.steps);
}

TEST_F(RowRefreshTest, FuturesAndForeignExchangeRowsMissingFromTheDataSetAreZeroed)
{
    // Midnight in the exchange's time zone. Converting it to a zone further west would give the
    // day before, so the checked text also fixes the zone.
    const QDateTime day(QDate(2026, 12, 15), QTime(0, 0), QTimeZone("Asia/Shanghai"));
    classlib::ClientDataSet cds = MarketSet(FieldType::DateTime);
    AppendMarketRow(cds, 8000001, 3500.5, day);
    AppendMarketRow(cds, 4000001, 7.25, day);
    package.Rows().FHQFutuItems = {{.FCodeNum = 8000001}, {.F现价 = 9, .F最新交易日 = u"2026-01-01"_s, .FCodeNum = 8000002}};
    package.Rows().FHQForeItems = {{.WCodeNum = 4000001}, {.W涨跌 = 0.5, .W昨收 = 9, .WCodeNum = 4000002}};
    package.SetSorted(true);

    // The second row of each list has no record in the data set. It is reset to zeros and an empty
    // date with its code kept, unlike Hong Kong and global index rows, which keep their old
    // figures.
    refresh.RefreshHQFutuDataToItems(cds);
    refresh.RefreshHQForeDataToItems(cds);

    const auto& futures = package.Rows().FHQFutuItems;
    EXPECT_FLOAT_EQ(3500.5F, futures[0].F今开);
    EXPECT_FLOAT_EQ(3500.5F, futures[0].F买一价);
    EXPECT_EQ(u"2026-12-15"_s, futures[0].F最新交易日.Text());
    EXPECT_EQ((THQFutuGridDataItem{.FCodeNum = 8000002}), futures[1]);
    const auto& exchange = package.Rows().FHQForeItems;
    EXPECT_DOUBLE_EQ(7.25, exchange[0].W涨跌);
    EXPECT_FLOAT_EQ(7.25F, exchange[0].W换手率);
    EXPECT_EQ((THQForeGridDataItem{.WCodeNum = 4000002}), exchange[1]);
    // Sorting comes before the announcement, so whoever reacts to it finds the rows in their final
    // order.
    EXPECT_EQ((std::vector<std::string>{"sort 1", "announce", "sort 2", "announce"}), followUps.steps);
}

TEST_F(RowRefreshTest, GlobalIndexRowsWriteTheirDateExplicitlyAndLeaveTheAnnounceToTheCaller)
{
    // Month and day have one digit each, so the expected 2026-03-05 shows that the date is written
    // with leading zeros.
    const QDateTime day(QDate(2026, 3, 5), QTime(0, 0), QTimeZone("Asia/Shanghai"));
    classlib::ClientDataSet cds = MarketSet(FieldType::DateTime);
    AppendMarketRow(cds, 7000001, 20000, day);
    // These rows are passed in and do not live in the package. The code without a record keeps its
    // old price of 9.
    std::vector<THQQQIndexGridDataItem> rows{{.QCodeNum = 7000001}, {.Q现价 = 9, .QCodeNum = 7000002}};
    package.SetSorted(true);

    refresh.RefreshHQQQIndexDataToItems(rows, cds);

    EXPECT_FLOAT_EQ(20000, rows[0].Q现价);
    EXPECT_EQ(u"2026-03-05"_s, rows[0].Q最新交易日.Text());
    EXPECT_FLOAT_EQ(9, rows[1].Q现价);
    // There is no "announce" step here: whoever calls this refresh has to send it once the rows
    // are done.
    EXPECT_EQ(std::vector<std::string>{"sort global"}, followUps.steps);
}

TEST_F(RowRefreshTest, BigOrderRowsHoldPercentSharesOnEveryListAndOffsetsWithoutData)
{
    package.SetDataType(cdtBig);
    // The analysis holds order shares as fractions and the row holds percentages, so 0.125 becomes
    // 12.5. The two changes are stored with ChangeOffset added.
    TL2BigOrderAnalysisItem item{};
    item.CodeNum = Pufa;
    item.DeltaPercent = 1.5F;
    item.DeltaPercent5 = -2.0F;
    item.Price = 10.5F;
    item.ForBuying = 3;
    item.BuyBigOrderPercent = 0.125F;
    item.SelBigOrderPercent = 0.25F;
    bigOrderItems[Pufa] = item;
    const TBigStockGridDataItem withData{.B现价 = 10, .B昨收 = 10, .BCodeNum = Pufa};
    // This code is not in the lookup. Its old price and order share must be cleared, while the
    // previous close is kept.
    const TBigStockGridDataItem withoutData{.B现价 = 10, .B大买单比 = 5, .B昨收 = 10, .BCodeNum = PingAn};
    package.Rows().FBigStockItems = {withData, withoutData};
    package.Rows().FBigZXStockItems = {withData, withoutData};

    refresh.ReflushBigStockDataToItems();
    refresh.RefreshBigOptionalDataToItems();

    // The board list and the my-stocks list go through different refreshes, so both are held to
    // the same expected rows.
    for (const auto* list : {&package.Rows().FBigStockItems, &package.Rows().FBigZXStockItems}) {
        const TBigStockGridDataItem& row = (*list)[0];
        EXPECT_TRUE(row.B变更);
        EXPECT_DOUBLE_EQ(ChangeOffset + 1.5, row.B涨跌幅);
        EXPECT_DOUBLE_EQ(ChangeOffset - 2.0, row.B5日涨幅);
        EXPECT_FLOAT_EQ(3, row.B连续买入);
        EXPECT_FLOAT_EQ(12.5F, row.B大买单比);
        EXPECT_FLOAT_EQ(25.0F, row.B大卖单比);
        // A row without data carries the bare offset in its change fields, which is what a change
        // of 0 looks like after the offset is added.
        EXPECT_EQ((TBigStockGridDataItem{.B涨跌幅 = ChangeOffset, .B5日涨幅 = ChangeOffset, .B昨收 = 10,
                                         .BCodeNum = PingAn}),
                  (*list)[1]);
    }
    EXPECT_EQ((std::vector<std::string>{"announce", "screen 1"}), followUps.steps);
}

TEST_F(RowRefreshTest, DDERowsCarryValuesOnlyForShareMarketsAndPercentSharesOnEveryList)
{
    package.SetDataType(cdtDDE);
    // The fund gets the same figures as the share, so its cleared row below is due to its market
    // and not to missing data.
    for (const int codeNum : {Pufa, ShenzhenFund}) {
        TStockDDEItem item{};
        item.CodeNum = codeNum;
        item.Price = 10.5F;
        item.DeltaPercent = -1.25F;
        item.DDX = 0.5F;
        item.UpDays = 4;
        item.LagerBuy = 0.1F;
        item.BigSell = 0.2F;
        centre.level2Stock(codeNum)->SetStockDDEItem(item);
    }
    const std::vector<TDDEStockGridDataItem> rows{{.DDECodeNum = Pufa}, {.DDX = 9, .DDECodeNum = ShenzhenFund}};
    package.Rows().FDDEStockItems = rows;
    package.Rows().FDDEZXStockItems = rows;
    package.SetSorted(true);

    refresh.ReflushDDEStockDataToItems();
    refresh.RefreshDDEOptionalDataToItems();

    for (const auto* list : {&package.Rows().FDDEStockItems, &package.Rows().FDDEZXStockItems}) {
        const TDDEStockGridDataItem& row = (*list)[0];
        EXPECT_DOUBLE_EQ(ChangeOffset - 1.25, row.DDE涨跌幅);
        EXPECT_FLOAT_EQ(10.5F, row.DDE现价);
        EXPECT_FLOAT_EQ(4, row.UpDays);
        // Fractions become percentages here too: 0.1 is stored as 10. UpDays is a count and is
        // copied unscaled.
        EXPECT_FLOAT_EQ(10, row.LagerBuy);
        EXPECT_FLOAT_EQ(20, row.BigSell);
        // The old DDX of 9 is cleared and the change holds the bare offset, as in a big-order row
        // without data.
        EXPECT_EQ((TDDEStockGridDataItem{.DDE涨跌幅 = ChangeOffset, .DDECodeNum = ShenzhenFund}), (*list)[1]);
    }
    EXPECT_EQ((std::vector<std::string>{"announce", "sort 4", "screen 2"}), followUps.steps);
}

TEST_F(RowRefreshTest, RefreshesOfAnotherKindChangeNothing)
{
    package.SetDataType(cdtHQ);
    package.Rows().FBigStockItems = {{.BCodeNum = Pufa}};
    package.Rows().FDDEStockItems = {{.DDECodeNum = Pufa}};
    // The package holds the plain quote kind, so both calls must return early. Had they run, the
    // change fields would hold at least the offset and a step would have been recorded.
    refresh.ReflushBigStockDataToItems();
    refresh.ReflushDDEStockDataToItems();
    EXPECT_EQ(0, package.Rows().FBigStockItems[0].B涨跌幅);
    EXPECT_EQ(0, package.Rows().FDDEStockItems[0].DDE涨跌幅);
    EXPECT_TRUE(followUps.steps.empty());
}

TEST_F(RowRefreshTest, ForecastRowsAreFoundByTheirTrimmedCode)
{
    classlib::ClientDataSet cds;
    // The field order set here, two texts, nine integers and four floats, has to match the values
    // of the record appended below, which are assigned by position.
    QList<classlib::FieldDef> fields{{QStringLiteral("CodeNum"), FieldType::String},
                                     {QStringLiteral("DateRange"), FieldType::String}};
    for (const char* name : {"ReportNo", "ReportBuy", "ReportIncrease", "ReportNeutral", "ReportDecrease", "ReportSell",
                             "PredictEPS1ReportNo", "PredictEPS2ReportNo", "PredictEPS3ReportNo"})
        fields.append({QString::fromLatin1(name), FieldType::Integer});
    for (const char* name : {"LatestEPS", "PredictEPS1", "PredictEPS2", "PredictEPS3"})
        fields.append({QString::fromLatin1(name), FieldType::Float});
    cds.setFieldDefs(fields);
    cds.appendRecord({u"600000"_s, u"近六个月"_s, 9, 5, 2, 1, 1, 0, 8, 7, 6, 1.25, 1.5, 1.75, 2.0});
    package.Rows().FForecastOfEarnings = {{.CodeNum = u" 600000 "_s}, {.CodeNum = u"000001"_s, .ReportNo = 3}};

    refresh.RefreshPredictDataToItems(cds);

    const auto& rows = package.Rows().FForecastOfEarnings;
    EXPECT_EQ(u"近六个月"_s, rows[0].DateRange);
    EXPECT_EQ(9, rows[0].ReportNo);
    EXPECT_EQ(0, rows[0].ReportSell);
    EXPECT_EQ(6, rows[0].PredictEPS3ReportNo);
    EXPECT_FLOAT_EQ(2.0F, rows[0].PredictEPS3);
    EXPECT_EQ(3, rows[1].ReportNo);
    EXPECT_EQ(std::vector<std::string>{"announce"}, followUps.steps);
}

}  // namespace
