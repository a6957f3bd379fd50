/*
 * Checks how TScreenFills turns a list of security codes and a first position into one screen of
 * rows. A test sets the data type, board and position in the package, calls a fill method, then
 * reads the rows and flags back from the package, the requested codes from the fake requests and
 * the refresh counts from the fake refresh. The position has to be set before the fill, since it
 * picks the codes and numbers the rows. In sort mode on a board, the page comes from the server
 * instead of the package's own code list.
 */
#include "SectorQuotes/rows/ScreenFills.h"

#include "SectorQuotes/data/Boards.h"
#include "SectorQuotes/data/CPDataPackage.h"

#include "rows/FillFakes.h"
#include "DataCentreFixture.h"

#include "ZorControl/general/dataset/ThreadClientDatasetUnit.h"

#include <gtest/gtest.h>

#include <numeric>

namespace {

using namespace SectorQuotes;
using graphkittest::PingAn;
using graphkittest::Pufa;

// Members are built in the order they are declared, so package, requests and refresh must stay
// above fills, which is constructed from them.
class ScreenFillsTest : public ::testing::Test {
protected:
    // refresh is built before fills, so the link back to fills is made here, once both exist.
    ScreenFillsTest() { refresh.fills = &fills; }

    // Gives the package board 600 with the codes 600001 to 600000 + count; a count of 0 leaves the
    // code list empty.
    void Board(int count, TSecQuotesDataType kind = cdtHQ)
    {
        package.SetDataType(kind);
        package.SetBoardID(600);
        std::vector<int>& board = package.Rows().FBoardCodeList;
        board.resize(static_cast<std::size_t>(count));
        std::iota(board.begin(), board.end(), 600001);
    }

    graphkittest::DataCentre centre{false};
    TCPDataPackage package{20};
    rowstest::FakeRequests requests;
    rowstest::FakeRefresh refresh;
    TScreenFills fills{package, requests, refresh};
};

// The codes first..last of the board (numbered from 600001), then zeros up to 20.
std::vector<int> ScreenOf(int first, int last)
{
    // ScreenOf(41, 45) puts 600041 to 600045 in the first five entries and leaves fifteen zeros.
    // The range may span at most 20 codes, the size of the vector.
    std::vector<int> codes(20, 0);
    for (int code = first; code <= last; ++code)
        codes[static_cast<std::size_t>(code - first)] = 600000 + code;
    return codes;
}

TEST_F(ScreenFillsTest, ABoardOf45CodesPagesByTwentyRows)
{
    struct Case {
        int fromPos;
        std::vector<int> screen;
        bool isBof, isEof;
    };
    // With 45 codes the pages start at 1, 21 and 41. The last one holds 45 - 40 = 5 codes and is
    // the one that sets the end flag.
    const Case cases[] = {
        {1, ScreenOf(1, 20), true, false},
        {21, ScreenOf(21, 40), false, false},
        {41, ScreenOf(41, 45), false, true},
    };
    Board(45);
    for (const Case& c : cases) {
        package.SetFFromPos(c.fromPos);
        fills.FillHQOneScreenToStockItems();
        EXPECT_EQ(rowstest::Column(package.Rows().FHQStockItems, &THQStockGridData2Item::CodeNum), c.screen)
            << c.fromPos;
        EXPECT_EQ(package.Rows().FStockScreenList, c.screen) << c.fromPos;
        EXPECT_EQ(package.Rows().FHQStockItems.front().行号, c.fromPos);
        // Rows without a code are numbered too: the page from 41 has five codes, but its last row
        // is number 60.
        EXPECT_EQ(package.Rows().FHQStockItems.back().行号, c.fromPos + 19);
        EXPECT_EQ(package.isBof(), c.isBof) << c.fromPos;
        EXPECT_EQ(package.isEof(), c.isEof) << c.fromPos;
    }
    // The last page asks for its five codes only.
    EXPECT_EQ(requests.hq.back().count(u','), 5);
    // Each code in the request ends with a comma, so five commas mean five codes. The text begins
    // with the page's first code, 600041, behind the prefix -1.
    EXPECT_EQ(requests.hq.back().left(8), u"-1600041"_qs);
}

TEST_F(ScreenFillsTest, TwentyOneCodesLeaveOneForTheNextPage)
{
    Board(21, cdtBig);
    package.SetFFromPos(0);
    // Position 0 is read back as 1, so the page covers 1 to 20, and the 21st code keeps the end
    // flag off.
    EXPECT_EQ(package.FromPos(), 1);
    fills.FillBigOneScreenToStockItems();
    EXPECT_EQ(package.Rows().FBigStockItems.front().BCodeNum, 600001);
    EXPECT_TRUE(package.isBof());
    EXPECT_FALSE(package.isEof());
    EXPECT_EQ(refresh.calls["big"], 1);
}

TEST_F(ScreenFillsTest, AnEmptyBoardOrAPositionPastItLeavesTheScreen)
{
    // Position 6 is one past the five codes. Both flags start out false, so a fill that went
    // through at position 1 on the empty board would show by turning isBof true.
    Board(5, cdtDDE);
    package.SetBofEof(false, false);
    package.SetFFromPos(6);
    fills.FillDDEOneScreenToStockItems();
    Board(0, cdtDDE);
    package.SetFFromPos(1);
    fills.FillDDEOneScreenToStockItems();
    // The code column is still twenty zeros, so neither call wrote a row.
    EXPECT_EQ(rowstest::Column(package.Rows().FDDEStockItems, &TDDEStockGridDataItem::DDECodeNum),
              std::vector<int>(20, 0));
    EXPECT_FALSE(package.isBof());
    EXPECT_TRUE(refresh.calls.empty());
}

TEST_F(ScreenFillsTest, StockRowsStartWithWhatTheQuoteObjectKnows)
{
    package.SetDataType(cdtHQ);
    // A code of 0 stands for an empty row: it shows as 000000 and is left out of the request,
    // which names Pufa only.
    fills.FillHQStockItems({Pufa, 0});
    const THQStockGridData2Item& row = package.Rows().FHQStockItems.front();
    EXPECT_EQ(row.代码.Text(), u"600000"_qs);
    EXPECT_EQ(row.名称.Text(), u"浦发银行"_qs);
    EXPECT_FLOAT_EQ(row.前收, 10.5F);
    EXPECT_FLOAT_EQ(row.流通股本, 2000 * 100);
    EXPECT_EQ(package.Rows().FHQStockItems.back().代码.Text(), u"000000"_qs);
    EXPECT_EQ(requests.hq, QStringList{u"10600000,"_qs});
}

TEST_F(ScreenFillsTest, IndexRowsTakeTheIndexObjectsSnapshot)
{
    package.SetDataType(cdtHQ);
    package.SetIsIndex(true);
    // With the index flag set, the same method fills FHQIndexItems and refreshes the index grid,
    // though the data type is still cdtHQ.
    fills.FillHQStockItems({graphkittest::Composite});
    const THQIndexGridData2Item& row = package.Rows().FHQIndexItems.front();
    EXPECT_EQ(row.代码.Text(), u"000001"_qs);
    EXPECT_FLOAT_EQ(row.前收, 3000.0F);
    EXPECT_EQ(requests.hq, QStringList{u"19000001,"_qs});
    EXPECT_EQ(refresh.calls["index"], 1);
}

TEST_F(ScreenFillsTest, SortModeTakesTheServersPageExceptOnClientSortedBoards)
{
    // On MyStocksBoard the fill leaves twenty rows and refreshes nothing. On board 600 the same
    // call empties the rows, and the 45 local codes are not requested.
    Board(45);
    package.SetSorted(true);
    package.SetBoardID(MyStocksBoard);
    fills.FillHQOneScreenToStockItems();
    EXPECT_EQ(package.Rows().FHQStockItems.size(), 20U);
    EXPECT_TRUE(refresh.calls.empty());

    package.SetBoardID(600);
    fills.FillHQOneScreenToStockItems();
    EXPECT_TRUE(package.Rows().FHQStockItems.empty());  // the server has sent no page yet
    EXPECT_TRUE(requests.hq.isEmpty());
}

TEST_F(ScreenFillsTest, AMyStocksListOfThreeCodesFillsAShortScreen)
{
    // Created before the fill, so that it is there to count the notice the fill publishes.
    const rowstest::PublishedNotices published;
    package.SetDataType(cdtHQ);
    const int ahPair = 30600000;
    centre.store->AddSecurity(10, ahPair, u"PFAH"_qs, u"浦发AH"_qs);
    // The AH pair is split from the plain stocks: Pufa and PingAn go out by short code in the
    // quote request, while 30600000 goes into the AH request as 600000, together with page id 77.
    fills.FillHQOptionalStockItems({Pufa, ahPair, PingAn}, 77);
    EXPECT_EQ(requests.hq, QStringList{u"10PFYH,0PAYH,"_qs});
    EXPECT_EQ(requests.ah, QStringList{u"10600000,"_qs});
    EXPECT_EQ(requests.ahPageId, 77);

    EXPECT_EQ(rowstest::Column(package.Rows().FHQStockItems, &THQStockGridData2Item::CodeNum),
              (std::vector<int>{Pufa, ahPair, PingAn}));
    // The rows are cut to the three codes, but the screen list keeps its twenty entries, padded
    // with zeros.
    std::vector<int> screenList(20, 0);
    screenList[0] = Pufa, screenList[1] = ahPair, screenList[2] = PingAn;
    EXPECT_EQ(package.Rows().FStockScreenList, screenList);
    EXPECT_TRUE(package.isEof());
    EXPECT_EQ(package.Rows().FHQStockItems[2].行号, 3);
    EXPECT_EQ(published.notices->TypeOkCount(), 1);
}

TEST_F(ScreenFillsTest, TheServerSortedBigOrderScreenUsesTheFirstTwentyCodes)
{
    package.SetDataType(cdtBig);
    package.SetFFromPos(21);
    // Fifty codes are sent and twenty are kept. Rows are numbered from position 21, so the last is
    // 21 + 19 = 40.
    std::vector<int> page(50);
    std::iota(page.begin(), page.end(), 600001);
    fills.RealTimeFillBigStockItems(page);
    EXPECT_EQ(package.Rows().FStockSortList.size(), 20U);
    EXPECT_EQ(package.Rows().FBigStockItems[19].B行号, 40);

    fills.RealTimeFillBigStockItems({Pufa, 600001, 600002, 600003, 600004});
    const std::vector<TBigStockGridDataItem>& screen = package.Rows().FBigStockItems;
    EXPECT_EQ(screen[0].B代码.Text(), u"600000"_qs);
    EXPECT_FLOAT_EQ(screen[0].B昨收, 10.5F);
    EXPECT_EQ(screen[4].B行号, 25);
    // The second page has five codes, numbered 21 to 25. Rows 5 to 19 must be back at their
    // defaults, or stocks of the first page would stay on the screen.
    for (std::size_t row = 5; row < 20; ++row)
        EXPECT_EQ(screen[row], TBigStockGridDataItem{}) << row;
    EXPECT_EQ(refresh.calls["big"], 2);
}

TEST_F(ScreenFillsTest, SortModeOnABoardSendsTheBigOrderScreenToTheServersPage)
{
    Board(3, cdtBig);
    package.SetSorted(true);
    // This is the page the fake server answers with. The board's own codes start at 600001, so
    // 600000 in the first row shows that the row came from that answer.
    requests.bigPage = {Pufa};
    fills.FillBigOneScreenToStockItems();
    EXPECT_EQ(package.Rows().FBigStockItems.front().BCodeNum, Pufa);
    EXPECT_EQ(package.Rows().FStockSortList, std::vector<QString>{QString::number(Pufa)});
    EXPECT_TRUE(requests.big.isEmpty());
}

TEST_F(ScreenFillsTest, TheBigOrderMyStocksScreenRenumbersItsRows)
{
    package.SetDataType(cdtBig);
    std::vector<int> codes(25);
    std::iota(codes.begin(), codes.end(), 600001);
    package.SetFFromPos(21);
    // Position 21 in a list of 25 leaves 600021 to 600025 for rows 0 to 4; row numbers go on from
    // 21, and row 5 is a default item.
    fills.FillBigOptionalStockItems(codes);
    EXPECT_EQ(requests.big.size(), 1);
    const std::vector<TBigStockGridDataItem>& screen = package.Rows().FBigStockItems;
    EXPECT_EQ(screen[0].BCodeNum, 600021);
    EXPECT_EQ(screen[0].B行号, 21);
    EXPECT_EQ(screen[5], TBigStockGridDataItem{});
    EXPECT_TRUE(package.isEof());
    EXPECT_FALSE(package.isBof());
}

TEST_F(ScreenFillsTest, TheDDEMyStocksListAsksForItsCodesAndCutsItsScreen)
{
    package.SetDataType(cdtDDE);
    fills.FillDDEOptionalStockItems({Pufa, PingAn});
    // The fake records how many codes were asked for, not their text.
    EXPECT_EQ(requests.dde, QStringList{u"2 codes"_qs});
    EXPECT_EQ(package.Rows().FDDEStockItems[1].DDE名称.Text(), u"平安银行"_qs);
    EXPECT_EQ(package.Rows().FDDEStockItems[1].DDE行号, 2);
}

TEST_F(ScreenFillsTest, DataSetListsTakeShortCodesAndNames)
{
    ZorControl::TThreadClientDataSet dataSet;
    package.SetDataType(cdtHQ);
    // Nothing is loaded into dataSet, so the short codes and names in the rows are found from the
    // security codes alone. Unlike the AH request of the my-stocks list, this one has no comma
    // after its last code.
    fills.FillHQHkStockItems(dataSet, {Pufa, PingAn}, 5);
    EXPECT_EQ(requests.ah, QStringList{u"10600000,0000001"_qs});
    EXPECT_EQ(package.Rows().FHQHKStockItems[1].H代码.Text(), u"PAYH"_qs);
    fills.FillHQForeItems(dataSet, {PingAn});
    EXPECT_EQ(package.Rows().FHQForeItems[0].W名称.Text(), u"平安银行"_qs);
    fills.FillHQQQIndexItems(dataSet, {graphkittest::Composite});
    EXPECT_EQ(package.Rows().FQQIndexItems[0].Q行号, 1);
    EXPECT_EQ(refresh.calls["hk"] + refresh.calls["fore"] + refresh.calls["globalIndex"], 3);

    package.SetDataType(cdtPredict);
    fills.FillPredictStockItems(dataSet, {PingAn});
    EXPECT_EQ(package.Rows().FForecastOfEarnings[0].CodeName, u"平安银行"_qs);
    EXPECT_EQ(package.Rows().FForecastOfEarnings[0].NO, 1);
}

}  // namespace
