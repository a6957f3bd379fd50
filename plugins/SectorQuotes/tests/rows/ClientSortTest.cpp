/*
 * Checks how TClientSort orders the row lists of a data package and what it does to row numbers,
 * marks and the list of sorted codes. A typical test stores the data kind, column and direction in
 * the package, fills a row list, calls the sort for that list and reads the rows back. The lists
 * differ in whether a descending sort numbers its rows from the top or carries the ascending
 * numbers along, and in whether ratings and change flags survive. Other tests cover the look-ups
 * by code number and the switch of sort mode, whose effects are read from fake requests, refreshes
 * and notices.
 */
#include "SectorQuotes/rows/ClientSort.h"

#include "SectorQuotes/data/Boards.h"
#include "SectorQuotes/data/CPDataPackage.h"
#include "SectorQuotes/rows/RowLookUps.h"

#include "rows/FillFakes.h"
#include "DataCentreFixture.h"

#include <gtest/gtest.h>

namespace {

using namespace SectorQuotes;

// Members are constructed in the order of their declaration, so package, requests and refresh must
// stay ahead of sort, which is built from them. Tests alter them later and the sort works with the
// altered state.
class ClientSortTest : public ::testing::Test {
protected:
    // The Sorted calls take no column or direction; they find them in the package, so this has to
    // run first. Here "2" asks for descending and "1" for ascending.
    void SortBy(int colId, const char* upDown, TSecQuotesDataType kind = cdtHQ)
    {
        package.SetDataType(kind);
        TSortedInfo info;
        info.ColID = QString::number(colId);
        info.UpDown = QString::fromLatin1(upDown);
        package.SetFSortedInfo(info);
    }

    std::vector<QString> SortList() { return package.GetStockSortList(); }

    TCPDataPackage package{20};
    rowstest::FakeRequests requests;
    rowstest::FakeRefresh refresh;
    TClientSort sort{package, requests, refresh};
};

THQQQIndexGridDataItem GlobalIndex(int code, float change)
{
    return {.Q代码 = QString::number(code).rightJustified(6, u'0'), .Q涨跌幅 = change, .QCodeNum = code};
}

TEST_F(ClientSortTest, GlobalIndicesAreNumberedFromTheTopInBothDirections)
{
    // In ascending order the changes are -2.5 (code 2), 0 (code 3) and 1.2 (code 1). Code 1 also
    // gets a rating and a change flag, to show what this sort does with them.
    std::vector<THQQQIndexGridDataItem> rows = {GlobalIndex(1, 1.2F), GlobalIndex(2, -2.5F), GlobalIndex(3, 0)};
    rows[0].Q岳通评级 = 5;
    rows[0].Q变更 = true;
    SortBy(1203, "1");
    sort.SortedHQQQIndexItems(rows);
    EXPECT_EQ(rowstest::Column(rows, &THQQQIndexGridDataItem::QCodeNum), (std::vector<int>{2, 3, 1}));
    EXPECT_EQ(rowstest::Column(rows, &THQQQIndexGridDataItem::Q行号), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(SortList(), (std::vector<QString>{u"2"_qs, u"3"_qs, u"1"_qs}));
    // The last row is code 1 again: its change of 1.2 moved with it, but the rating and the flag
    // are back to their empty values.
    EXPECT_EQ(rows[2].Q涨跌幅, 1.2F);
    EXPECT_EQ(rows[2].Q岳通评级, 0);
    EXPECT_FALSE(rows[2].Q变更);

    SortBy(1203, "2");
    sort.SortedHQQQIndexItems(rows);
    EXPECT_EQ(rowstest::Column(rows, &THQQQIndexGridDataItem::QCodeNum), (std::vector<int>{1, 3, 2}));
    EXPECT_EQ(rowstest::Column(rows, &THQQQIndexGridDataItem::Q行号), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(SortList(), (std::vector<QString>{u"1"_qs, u"3"_qs, u"2"_qs}));
}

TEST_F(ClientSortTest, HongKongDescendingCarriesTheNumbersDownwardsAndEqualPricesSortByCode)
{
    // Two rows share the price 10, with code 00002 ahead of 00001. Keeping the input order for
    // ties would give 3, 2, 1 instead of the expected 3, 1, 2.
    std::vector<THQHkStockGridDataItem>& list = package.Rows().FHQHKStockItems;
    list = {{.H代码 = u"00002"_qs, .H现价 = 10, .HCodeNum = 2},
            {.H代码 = u"00001"_qs, .H现价 = 10, .HCodeNum = 1},
            {.H代码 = u"00003"_qs, .H现价 = 9, .HCodeNum = 3}};
    SortBy(1305, "1");
    sort.SortedHQHKStockItems();
    EXPECT_EQ(rowstest::Column(list, &THQHkStockGridDataItem::HCodeNum), (std::vector<int>{3, 1, 2}));
    EXPECT_EQ(rowstest::Column(list, &THQHkStockGridDataItem::H行号), (std::vector<int>{1, 2, 3}));

    // Descending is the ascending result read backwards: 3, 1, 2 with numbers 1 to 3 becomes 2, 1,
    // 3 with numbers 3, 2, 1. The tie turns round as well, so code 2 now precedes code 1.
    SortBy(1305, "2");
    sort.SortedHQHKStockItems();
    EXPECT_EQ(rowstest::Column(list, &THQHkStockGridDataItem::HCodeNum), (std::vector<int>{2, 1, 3}));
    EXPECT_EQ(rowstest::Column(list, &THQHkStockGridDataItem::H行号), (std::vector<int>{3, 2, 1}));
    EXPECT_EQ(SortList(), (std::vector<QString>{u"2"_qs, u"1"_qs, u"3"_qs}));
    ASSERT_EQ(package.Rows().FPriIndexes.size(), 3U);
    // The keys remain in ascending order even after a descending sort, so the first belongs to the
    // price 9 of code 3. Its text begins with the padded price and ends in the code, which lets
    // the code settle equal prices.
    EXPECT_EQ(package.Rows().FPriIndexes[0].CodeNum, 3);
    EXPECT_EQ(package.Rows().FPriIndexes[0].StrValue.Text(), u"000009000000003"_qs);
}

TEST_F(ClientSortTest, AColumnWithoutKeysKeepsTheOrderWithFreshRowNumbers)
{
    // Without a key the codes stay in the order 5, 4, yet the rows are still rewritten: row
    // numbers 7 and 9 become 1 and 2, and the rating of 3 is lost.
    std::vector<THQFutuGridDataItem>& list = package.Rows().FHQFutuItems;
    list = {{.F行号 = 7, .F岳通评级 = 3, .FCodeNum = 5}, {.F行号 = 9, .FCodeNum = 4}};
    SortBy(9999, "1");
    sort.SortedHQFutuItems();
    EXPECT_EQ(rowstest::Column(list, &THQFutuGridDataItem::FCodeNum), (std::vector<int>{5, 4}));
    EXPECT_EQ(rowstest::Column(list, &THQFutuGridDataItem::F行号), (std::vector<int>{1, 2}));
    EXPECT_EQ(list[0].F岳通评级, 0);
}

TEST_F(ClientSortTest, ASortOfAnotherKindOrAnEmptyListChangesNothing)
{
    // An ascending sort by price would swap these rows and renumber them, so equality with the
    // copy shows that nothing was touched while the package holds another kind.
    std::vector<THQForeGridDataItem>& list = package.Rows().FHQForeItems;
    list = {{.W行号 = 7, .W现价 = 2, .WCodeNum = 5}, {.W行号 = 9, .W现价 = 1, .WCodeNum = 4}};
    const auto before = list;
    SortBy(1505, "1", cdtBig);
    sort.SortedHQForeItems();
    EXPECT_EQ(list, before);

    // Now the kind matches but the list is empty, and the earlier sort list is kept rather than
    // cleared.
    SortBy(1505, "1", cdtHQ);
    package.Rows().FStockSortList = {u"kept"_qs};
    std::vector<THQQQIndexGridDataItem> none;
    sort.SortedHQQQIndexItems(none);
    EXPECT_EQ(SortList(), std::vector<QString>{u"kept"_qs});
}

// My-stocks rows move whole and are numbered from the top; the sort list
// follows the rows in either direction, and only "2" sorts descending.
TEST_F(ClientSortTest, MyStocksKeepWholeRecordsAndTheirSortListInBothDirections)
{
    std::vector<THQStockGridData2Item> rows = {
        {.代码 = u"600001"_qs, .岳通评级 = 4, .现价 = 12, .CodeNum = 600001},
        {.代码 = u"600000"_qs, .现价 = 10.5F, .变更 = true, .CodeNum = 600000},
    };
    struct Case {
        const char* upDown;
        std::vector<int> codes;
    };
    // The same rows pass through all four sorts, so each case starts from the result of the one
    // before it.
    for (const Case& c : {Case{"2", {600001, 600000}}, Case{"1", {600000, 600001}}, Case{"", {600000, 600001}},
                          Case{"3", {600000, 600001}}}) {
        SortBy(106, c.upDown);
        sort.SortedHQOptionalStockItems(rows);
        EXPECT_EQ(rowstest::Column(rows, &THQStockGridData2Item::CodeNum), c.codes) << c.upDown;
        EXPECT_EQ(rowstest::Column(rows, &THQStockGridData2Item::行号), (std::vector<int>{1, 2})) << c.upDown;
        EXPECT_EQ(SortList(), (std::vector<QString>{QString::number(c.codes[0]), QString::number(c.codes[1])}))
            << c.upDown;
    }
    // The final order is ascending, with 600000 first and 600001 second. Each still carries its
    // own mark after four sorts, unlike the rows of the global indices.
    EXPECT_EQ(rows[1].岳通评级, 4);
    EXPECT_TRUE(rows[0].变更);
}

TEST_F(ClientSortTest, MyStocksByCirculatingSharesAboveTheKeyWidthSortByValue)
{
    // 9e10 has eleven digits, the other two have twelve. Compared as text from the left, its 9
    // would put it last; by value it comes first.
    std::vector<THQStockGridData2Item> rows = {
        {.代码 = u"600000"_qs, .流通股本 = 1.5e11F, .CodeNum = 600000},
        {.代码 = u"600001"_qs, .流通股本 = 9e10F, .CodeNum = 600001},
        {.代码 = u"600002"_qs, .流通股本 = 2e11F, .CodeNum = 600002},
    };
    SortBy(119, "1");
    sort.SortedHQOptionalStockItems(rows);
    EXPECT_EQ(rowstest::Column(rows, &THQStockGridData2Item::CodeNum), (std::vector<int>{600001, 600000, 600002}));
}

TEST_F(ClientSortTest, BigOrderAndDDEListsLeaveTheSortListAlone)
{
    package.Rows().FStockSortList = {u"kept"_qs};
    std::vector<TBigStockGridDataItem>& big = package.Rows().FBigZXStockItems;
    // Both changes are given relative to ChangeOffset, so 600000 is the larger and already stands
    // first. The descending sort keeps that order but numbers the rows 2, 1, as carried over from
    // the ascending order.
    big = {{.B代码 = u"600000"_qs, .B涨跌幅 = ChangeOffset + 1, .B变更 = true, .BCodeNum = 600000},
           {.B代码 = u"600001"_qs, .B涨跌幅 = ChangeOffset - 3, .BCodeNum = 600001}};
    SortBy(1, "2", cdtBig);
    sort.SortedBigOptionalStockItems();
    EXPECT_EQ(rowstest::Column(big, &TBigStockGridDataItem::BCodeNum), (std::vector<int>{600000, 600001}));
    EXPECT_EQ(rowstest::Column(big, &TBigStockGridDataItem::B行号), (std::vector<int>{2, 1}));
    EXPECT_FALSE(big[0].B变更);

    std::vector<TDDEStockGridDataItem>& dde = package.Rows().FDDEZXStockItems;
    dde = {{.DDE代码 = u"600000"_qs, .DDX = 1, .DDECodeNum = 600000},
           {.DDE代码 = u"600001"_qs, .DDX = -2, .DDECodeNum = 600001}};
    SortBy(5, "1", cdtDDE);
    sort.SortedDDEOptionalStockItems();
    EXPECT_EQ(rowstest::Column(dde, &TDDEStockGridDataItem::DDECodeNum), (std::vector<int>{600001, 600000}));
    // Two sorts have run since this entry was stored, one for each kind, and neither replaced it.
    EXPECT_EQ(SortList(), std::vector<QString>{u"kept"_qs});
}

TEST(RowLookUpsTest, ALookUpCopiesTheFirstMatchAndKeepsTheRecordsMarks)
{
    // Both rows have code number 5, so the name tells which of them was copied.
    const std::vector<THQHkStockGridDataItem> list = {
        {.H行号 = 1, .H名称 = u"first"_qs, .H岳通评级 = 9, .HCodeNum = 5},
        {.H行号 = 2, .H名称 = u"second"_qs, .HCodeNum = 5},
    };
    // Rating, flag and code number differ from the matching row on purpose. They stay as set here,
    // so the record keeps 77 although 5 was looked up.
    THQHkStockGridDataItem record{.H岳通评级 = 1, .H变更 = true, .HCodeNum = 77};
    LookUpHQHKStockItemByCodeNum(list, 5, record);
    EXPECT_EQ(record.H名称.Text(), u"first"_qs);
    EXPECT_EQ(record.H行号, 1);
    EXPECT_EQ(record.H岳通评级, 1);
    EXPECT_TRUE(record.H变更);
    EXPECT_EQ(record.HCodeNum, 77);

    // A code number that is not in the list leaves the whole record as it was.
    const THQHkStockGridDataItem kept = record;
    LookUpHQHKStockItemByCodeNum(list, 6, record);
    EXPECT_EQ(record, kept);

    // The stock look-up works differently: it copies the entire row, rating and code number
    // included, and its result tells whether a match was found.
    const std::vector<THQStockGridData2Item> stocks = {{.岳通评级 = 3, .CodeNum = 8}};
    THQStockGridData2Item stock;
    EXPECT_TRUE(LookUpHQStockItemByCodeNum(stocks, 8, stock));
    EXPECT_EQ(stock, stocks[0]);
    EXPECT_FALSE(LookUpHQStockItemByCodeNum(stocks, 9, stock));
}

TEST_F(ClientSortTest, SortModeWithoutAColumnOnlyStoresTheFlag)
{
    const rowstest::PublishedNotices published;
    package.SetDataType(cdtPredict);
    package.SetBoardID(MyStocksBoard);
    requests.forecastCodes = {600000};
    // Kind, board and codes are ready for a forecast list, but no sort column has been set. The
    // flag is stored, and no rebuild, refresh or notice follows.
    sort.SetIsSort(true);
    EXPECT_TRUE(package.GetIsSort());
    EXPECT_TRUE(package.Rows().FForecastOfEarnings.empty());
    EXPECT_TRUE(refresh.calls.empty());
    EXPECT_TRUE(published.notices->posted.empty());
}

TEST_F(ClientSortTest, SortModeOfTheProcessorKindsRepaintsTheTable)
{
    const rowstest::PublishedNotices published;
    // Switching on and switching off each post one notice, so three kinds with two calls make six.
    // The later call with cdtBig adds none.
    for (const TSecQuotesDataType kind : {cdtFina, cdtStat, cdtMHT}) {
        package.SetDataType(kind);
        package.PublicVar().SortInfo.ColID = u"2"_qs;
        sort.SetIsSort(true);
        sort.SetIsSort(false);
    }
    EXPECT_EQ(published.notices->TypeOkCount(), 6);
    package.SetDataType(cdtBig);
    sort.SetIsSort(true);
    EXPECT_EQ(published.notices->TypeOkCount(), 6);
}

TEST_F(ClientSortTest, ForecastSortModeRebuildsTheBoardsForecastList)
{
    graphkittest::DataCentre centre(false);
    package.SetDataType(cdtPredict);
    package.PublicVar().SortInfo.ColID = u"3"_qs;
    requests.forecastCodes = {graphkittest::Pufa, graphkittest::PingAn};

    package.SetBoardID(600);
    // A column and codes are present, yet on board 600 the forecast rows stay empty.
    sort.SetIsSort(true);
    EXPECT_TRUE(package.Rows().FForecastOfEarnings.empty());

    package.SetBoardID(MyStocksBoard);
    // On the my-stocks board even switching sort mode off rebuilds the rows, so the rebuild does
    // not depend on the new value of the flag.
    sort.SetIsSort(false);
    EXPECT_FALSE(package.GetIsSort());
    EXPECT_EQ(package.Rows().FBoardCodeList, requests.forecastCodes);
    const std::vector<TForecastOfEarning>& rows = package.Rows().FForecastOfEarnings;
    ASSERT_EQ(rows.size(), 2U);
    EXPECT_EQ(rows[1].NO, 2);
    // PreCodeNum holds the numeric code. CodeNum, in spite of its name, holds the letters "PAYH".
    EXPECT_EQ(rows[1].PreCodeNum, graphkittest::PingAn);
    EXPECT_EQ(rows[1].CodeName, u"平安银行"_qs);
    EXPECT_EQ(rows[1].CodeNum, u"PAYH"_qs);
    // One refresh over both calls means that the call on board 600 caused none.
    EXPECT_EQ(refresh.calls["forecast"], 1);
}

TEST_F(ClientSortTest, TheFormsSortListDropsCodesWithoutASecurity)
{
    // The data centre has to exist before the list is set, since the codes are checked against its
    // securities. It has none for 12345, so that code is dropped and the other two keep their
    // order.
    graphkittest::DataCentre centre(false);
    sort.SetStockSortList({QString::number(graphkittest::Pufa), u"12345"_qs, QString::number(graphkittest::PingAn)});
    EXPECT_EQ(SortList(),
              (std::vector<QString>{QString::number(graphkittest::Pufa), QString::number(graphkittest::PingAn)}));
}

}  // namespace
