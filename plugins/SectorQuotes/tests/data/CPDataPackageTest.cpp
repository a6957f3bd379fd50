/*
 * Exercises the shared store between the code that receives quotes and the grid that draws them.
 * The store holds two sorts of rows: screen buffers with one row per visible line, and list
 * buffers with one row per code of the board. Getters copy screen buffers whole, cut a window out
 * of list buffers at the scroll position, and answer only while the store is set to their data
 * type. Writers lock the package and change its rows directly, so the tests also check that the
 * lock can be taken twice and that readers on another thread get whole screens.
 */
#include "SectorQuotes/data/CPDataPackage.h"

#include "SectorQuotes/processors/GridDataItemsProc.h"

#include "processors/GridDataPackets.h"
#include "ServiceFakes.h"

#include "classlib/SafeFile.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <numeric>
#include <thread>

namespace {

using namespace SectorQuotes;

class CPDataPackageTest : public ::testing::Test {
protected:
    // Fills the board list with code numbers 1..count and the list buffers
    // with one row per code.
    void FillBoard(int count)
    {
        // The package itself is the lock, and the reference from Rows is used only while the guard
        // lives. Each function releases it on return, so a test can call the getters straight
        // afterwards.
        std::lock_guard guard(package);
        TPackageRows& rows = package.Rows();
        rows.FBoardCodeList.resize(static_cast<std::size_t>(count));
        std::iota(rows.FBoardCodeList.begin(), rows.FBoardCodeList.end(), 1);
        rows.FHQHKStockItems.clear();
        rows.FHQFutuItems.clear();
        rows.FHQForeItems.clear();
        rows.FQQIndexItems.clear();
        rows.FForecastOfEarnings.clear();
        rows.FHQZXStockItems.clear();
        rows.FBigZXStockItems.clear();
        rows.FDDEZXStockItems.clear();
        for (int code : rows.FBoardCodeList) {
            // The named initialisers leave the other fields at their defaults, so a row is known
            // by its code number, and in some buffers by a name or one value.
            rows.FHQHKStockItems.push_back({.H行号 = code, .H名称 = u"长和"_qs, .HCodeNum = code});
            rows.FHQFutuItems.push_back({.FCodeNum = code});
            rows.FHQForeItems.push_back({.W涨跌 = 0.5, .WCodeNum = code});
            rows.FQQIndexItems.push_back({.QCodeNum = code});
            rows.FForecastOfEarnings.push_back({.CodeName = u"浦发银行"_qs, .PreCodeNum = code});
            rows.FHQZXStockItems.push_back({.CodeNum = code});
            rows.FBigZXStockItems.push_back({.BCodeNum = code});
            rows.FDDEZXStockItems.push_back({.DDECodeNum = code});
        }
    }

    void FillScreens()
    {
        std::lock_guard guard(package);
        TPackageRows& rows = package.Rows();
        // Rows are assigned by index, so the screen buffers must already hold DrawMaxRow rows. The
        // package sizes them when it is built or given a new record length. Code numbers start at
        // 1, which tells a filled row from a zero one.
        for (int row = 0; row < package.DrawMaxRow(); ++row) {
            const auto at = static_cast<std::size_t>(row);
            rows.FHQStockItems[at] = {.行号 = row + 1, .名称 = u"平安银行"_qs, .现价 = 10.5f, .CodeNum = row + 1};
            rows.FHQIndexItems[at] = {.CodeNum = row + 1};
            rows.FBigStockItems[at] = {.B涨跌幅 = ChangeOffset + 1.5, .BCodeNum = row + 1};
            rows.FDDEStockItems[at] = {.DDE涨跌幅 = ChangeOffset, .DDECodeNum = row + 1};
        }
    }

    // Declared before the package, so the name service is in place when the package is built and
    // goes away after it.
    servicefakes::Assigned<ZorPlugInterface::ICodeNumServices> codes{
        ZorPlugInterface::CodeNumServices, std::make_shared<gridpackets::NamingCodeNumServices>()};
    TCPDataPackage package{20};
};

// A new package counts as answered, so nothing waits for a reply that was never requested. The
// screen rows exist from the start as zero rows, and positions count from 1.
TEST_F(CPDataPackageTest, StartsWithAnsweredDataOnTheFirstPositionAndZeroScreens)
{
    EXPECT_TRUE(package.GetDataReturn());
    EXPECT_FALSE(package.GetSortDataReturn());
    EXPECT_EQ(1, package.FromPos());
    EXPECT_EQ(0, package.BoardID());
    EXPECT_TRUE(package.BoardFileName().isEmpty());
    EXPECT_EQ(20, package.DrawMaxRow());
    const TPackageRows& rows = package.Rows();
    EXPECT_EQ(std::vector<THQStockGridData2Item>(20), rows.FHQStockItems);
    EXPECT_EQ(std::vector<THQIndexGridData2Item>(20), rows.FHQIndexItems);
    EXPECT_EQ(std::vector<TBigStockGridDataItem>(20), rows.FBigStockItems);
    EXPECT_EQ(std::vector<TDDEStockGridDataItem>(20), rows.FDDEStockItems);
    EXPECT_FALSE(package.AccountGridData2ItemsProc().Loaded()) << "no work data folder, nothing to load";
}

// Only paths are built here, so the folder need not exist.
TEST(GridDataFilesTest, LieInTheWorkDataFolder)
{
    const TGridDataFiles files = GridDataFilesIn(u"/work/data/"_qs);
    EXPECT_EQ(u"/work/data/QMX/SectorQuotes/AccountData.Dat"_qs, files.Account);
    EXPECT_EQ(u"/work/data/QMX/SectorQuotes/StatisticsData.Dat"_qs, files.Stat);
    EXPECT_EQ(u"/work/data/KTLV/MyStock/MainTrace/MainTrace.dat"_qs, files.MHT);
}

TEST_F(CPDataPackageTest, LoadsTheProcessorsThatHaveAFileInTheWorkDataFolder)
{
    QTemporaryDir work;
    ASSERT_TRUE(QDir(work.path()).mkpath(u"QMX/SectorQuotes"_qs));
    ASSERT_TRUE(classlib::saveFileSafely(work.filePath(u"QMX/SectorQuotes/AccountData.Dat"_qs),
                                         gridpackets::FinancePacket(3)));
    // The paths must be assigned before the next package is built, because the files are loaded
    // during construction. The fixture's own package was built without them and cannot serve here.
    servicefakes::Assigned<ZorPlugInterface::ISysWorkDataPath> paths{
        ZorPlugInterface::SysWorkDataPath, std::make_shared<servicefakes::FolderWorkPaths>(work.path())};

    // Only the account file exists, so one processor is loaded and the two others stay unloaded
    // without making the construction fail. The count of 24 shows that the screen size comes from
    // the argument.
    TCPDataPackage withFiles(24);
    EXPECT_TRUE(withFiles.AccountGridData2ItemsProc().Loaded());
    EXPECT_FALSE(withFiles.StatGridData2ItemsProc().Loaded());
    EXPECT_FALSE(withFiles.MHTGridData2ItemsProc().Loaded());
    EXPECT_EQ(24u, withFiles.Rows().FHQStockItems.size());
}

// Setting the same count again must not wipe what is on screen. A new count starts over with zero
// rows: going from 20 to 31 does not carry the first 20 across, so the rows have to be requested
// again.
TEST_F(CPDataPackageTest, RecordLengthKeepsTheRowsOfTheSameCountAndZeroesANewOne)
{
    FillScreens();
    // A copy and not a reference, since the call below could change the rows in place.
    const std::vector<THQStockGridData2Item> filled = package.Rows().FHQStockItems;
    package.SetRecordLength(20);
    EXPECT_EQ(filled, package.Rows().FHQStockItems);

    package.SetRecordLength(31);
    EXPECT_EQ(31, package.DrawMaxRow());
    EXPECT_EQ(std::vector<THQStockGridData2Item>(31), package.Rows().FHQStockItems);
    EXPECT_EQ(std::vector<THQIndexGridData2Item>(31), package.Rows().FHQIndexItems);
    EXPECT_EQ(std::vector<TBigStockGridDataItem>(31), package.Rows().FBigStockItems);
    EXPECT_EQ(std::vector<TDDEStockGridDataItem>(31), package.Rows().FDDEStockItems);
}

// Zero and negative positions become 1, and larger ones are kept as they are.
TEST_F(CPDataPackageTest, FromPosNeverFallsBelowOne)
{
    for (const auto& [value, kept] : {std::pair{0, 1}, {-5, 1}, {1, 1}, {21, 21}, {41, 41}}) {
        package.SetFFromPos(value);
        EXPECT_EQ(kept, package.FromPos()) << value;
    }
}

// FillBoard touches only the rows, yet the view state reports 45 afterwards, so the maximum
// follows the code list and needs no separate update.
TEST_F(CPDataPackageTest, RightBarMaxIsTheBoardLength)
{
    EXPECT_EQ(0, package.GetRightBarMax());
    FillBoard(45);
    EXPECT_EQ(45, package.GetRightBarMax());
    EXPECT_EQ(45, package.PublicVar().RightBarMax);
}

// As the codes are 1 to boardLength, the first one shown is rightBarPos + 1, and the filled rows
// are what is left of the list, between 0 and 20. A board of 45 at position 40 starts with code 41
// and fills 5 rows.
struct WindowCase {
    int boardLength;
    int rightBarPos;
    int firstCode;  // code of the first row; 0 when the window is empty
    int filledRows;
};

class WindowTest : public CPDataPackageTest, public ::testing::WithParamInterface<WindowCase> {};

// The board pages by 20 rows: the window shows the list from the scroll
// position and zero rows past its end.
TEST_P(WindowTest, CopiesTheListFromTheScrollPositionIntoAFullScreen)
{
    const WindowCase c = GetParam();
    FillBoard(c.boardLength);
    package.PublicVar().RightBarPos = c.rightBarPos;

    std::vector<THQHkStockGridDataItem> hk;
    ASSERT_TRUE(package.GetAllHQHkStockData(hk));
    // The result always has a full screen of rows, even for an empty board, so the grid can draw
    // without checking the length.
    ASSERT_EQ(20u, hk.size());
    for (int row = 0; row < 20; ++row) {
        const THQHkStockGridDataItem& item = hk[static_cast<std::size_t>(row)];
        if (row < c.filledRows) {
            EXPECT_EQ(c.firstCode + row, item.HCodeNum) << row;
            EXPECT_EQ(u"长和"_qs, item.H名称.Text());
        } else {
            // Rows past the end must equal a default item in every field, or old quotes could
            // remain visible under the list.
            EXPECT_EQ(THQHkStockGridDataItem{}, item) << row;
        }
    }

    std::vector<THQFutuGridDataItem> futures;
    std::vector<THQForeGridDataItem> fore;
    std::vector<THQQQIndexGridDataItem> global;
    ASSERT_TRUE(package.GetAllHQFutuData(futures) && package.GetAllHQForeData(fore)
                && package.GetAllHQQQIndexData(global));
    ASSERT_EQ(20u, futures.size());
    ASSERT_EQ(20u, fore.size());
    ASSERT_EQ(20u, global.size());
    // The other list buffers share the same window rule, so comparing their first row is enough
    // here.
    const int expectedFirst = c.filledRows > 0 ? c.firstCode : 0;
    EXPECT_EQ(expectedFirst, futures[0].FCodeNum);
    EXPECT_EQ(expectedFirst, fore[0].WCodeNum);
    EXPECT_EQ(expectedFirst, global[0].QCodeNum);

    package.SetDataType(cdtPredict);
    // GetPredictData answers only under cdtPredict, so the switch has to come after the Hong Kong
    // getter, which needs the default type cdtHQ.
    std::vector<TForecastOfEarning> forecast;
    ASSERT_TRUE(package.GetPredictData(forecast));
    ASSERT_EQ(20u, forecast.size());
    EXPECT_EQ(expectedFirst, forecast[0].PreCodeNum);
    EXPECT_EQ(c.filledRows > 0 ? u"浦发银行"_qs : QString(), forecast[0].CodeName);
}

// Position 45 of 45 is the first one with nothing to show, and 60 lies well beyond the end. A
// board of 21 leaves a single row on its second page.
INSTANTIATE_TEST_SUITE_P(Pages, WindowTest, ::testing::Values(
    WindowCase{45, 0, 1, 20},
    WindowCase{45, 20, 21, 20},
    WindowCase{45, 40, 41, 5},
    WindowCase{45, 45, 0, 0},
    WindowCase{45, 60, 0, 0},
    WindowCase{21, 0, 1, 20},
    WindowCase{21, 20, 21, 1},
    WindowCase{0, 0, 0, 0}));

// Row r shows list index r + RightBarPos. At -3, row 2 would be index -1 and stays empty, row 3
// shows the first code, row 7 the fifth, and row 8 is past the end. Without the lower bound the
// copy would read in front of the buffer.
TEST_F(CPDataPackageTest, ANegativeScrollPositionLeavesTheRowsBeforeTheListEmpty)
{
    FillBoard(5);
    package.PublicVar().RightBarPos = -3;
    std::vector<THQHkStockGridDataItem> hk;
    ASSERT_TRUE(package.GetAllHQHkStockData(hk));
    EXPECT_EQ(0, hk[2].HCodeNum);
    EXPECT_EQ(1, hk[3].HCodeNum);
    EXPECT_EQ(5, hk[7].HCodeNum);
    EXPECT_EQ(0, hk[8].HCodeNum);
}

// The scroll position plays no part here, because these buffers already hold just the visible
// rows. The data type is switched before each getter that belongs to another type.
TEST_F(CPDataPackageTest, ScreenGettersCopyTheWholeScreen)
{
    FillScreens();
    std::vector<THQStockGridData2Item> stocks;
    ASSERT_TRUE(package.GetAllStockData(stocks));
    EXPECT_EQ(package.Rows().FHQStockItems, stocks);

    package.SetDataType(cdtBig);
    std::vector<TBigStockGridDataItem> big;
    ASSERT_TRUE(package.GetAllBigStockData(big));
    EXPECT_EQ(package.Rows().FBigStockItems, big);

    package.SetDataType(cdtDDE);
    std::vector<TDDEStockGridDataItem> dde;
    ASSERT_TRUE(package.GetAllDDEStockData(dde));
    EXPECT_EQ(package.Rows().FDDEStockItems, dde);
}

// The getters differ in their item type, so read hides that type and lets one table hold them all.
struct KindCase {
    const char* getter;
    TSecQuotesDataType kind;  // the getter's own
    std::function<bool(TCPDataPackage&)> read;  // reads into a vector holding one marker row
};

template <class Item>
std::function<bool(TCPDataPackage&)> KeepsMarker(bool (TCPDataPackage::*getter)(std::vector<Item>&))
{
    return [getter](TCPDataPackage& package) {
        std::vector<Item> data(1);
        const bool read = (package.*getter)(data);
        // True means that the getter answered or changed the number of rows. A getter that returns
        // false but clears the vector is therefore caught as well.
        return read || data.size() != 1;
    };
}

class OtherKindTest : public CPDataPackageTest, public ::testing::WithParamInterface<KindCase> {};

// Every data type is tried with every getter in the table, and exactly one may answer. A refused
// call must leave the caller's rows alone, so a grid that asks for the wrong type keeps what it
// shows.
TEST_P(OtherKindTest, AGetterOfAnotherKindLeavesItsResult)
{
    const KindCase& c = GetParam();
    for (int kind = cdtHQ; kind <= cdtPredict; ++kind) {
        package.SetDataType(kind);
        EXPECT_EQ(kind == c.kind, c.read(package)) << c.getter << " in kind " << kind;
    }
}

INSTANTIATE_TEST_SUITE_P(Getters, OtherKindTest, ::testing::Values(
    KindCase{"GetAllStockData", cdtHQ, KeepsMarker(&TCPDataPackage::GetAllStockData)},
    KindCase{"GetAllHQHkStockData", cdtHQ, KeepsMarker(&TCPDataPackage::GetAllHQHkStockData)},
    KindCase{"GetStockData", cdtHQ, KeepsMarker(&TCPDataPackage::GetStockData)},
    KindCase{"GetAllBigStockData", cdtBig, KeepsMarker(&TCPDataPackage::GetAllBigStockData)},
    KindCase{"GetAllDDEStockData", cdtDDE, KeepsMarker(&TCPDataPackage::GetAllDDEStockData)},
    KindCase{"GetPredictData", cdtPredict, KeepsMarker(&TCPDataPackage::GetPredictData)}));

// The finance board of 45 codes scrolled to its last page.
TEST_F(CPDataPackageTest, TheFinanceKindShowsTheProcessorCellsOfTheRowsOnScreen)
{
    // The packet supplies the cells and the code list their order on the board; the rows on screen
    // are then picked by scroll position.
    ASSERT_TRUE(package.AccountGridData2ItemsProc().LoadFromStream(gridpackets::FinancePacket(45)));
    package.AccountGridData2ItemsProc().SetCodeList(gridpackets::FinanceCodeNums(45));
    package.PublicVar().RightBarPos = 40;
    for (int kind = cdtHQ; kind <= cdtPredict; ++kind) {
        package.SetDataType(kind);
        // Fresh cells for each type, so nothing from an earlier round can pass as a result.
        QuoteStore::TRawGridData cells;
        ASSERT_EQ(kind == cdtFina, package.GetAllAccountData(cells)) << kind;
        if (kind != cdtFina)
            continue;
        // The first cell of a line holds its number as text. At position 40 only 41 to 45 come
        // back: unlike the list windows, the processor's result is not padded to 20 lines.
        std::vector<QString> numbers;
        for (const QuoteStore::TGridLine& line : cells.Line)
            numbers.push_back(line.at(0));
        EXPECT_EQ(std::vector<QString>({u"41"_qs, u"42"_qs, u"43"_qs, u"44"_qs, u"45"_qs}), numbers);
    }
    package.SetDataType(cdtStat);
    // The type now fits the getter, so the refusal comes from the processor having no data.
    // Callers have to expect false for both reasons.
    QuoteStore::TRawGridData cells;
    EXPECT_FALSE(package.GetAllTotalData(cells)) << "no statistics file yet";
    package.SetDataType(cdtMHT);
    EXPECT_FALSE(package.GetMHTData(cells));
}

// ClearData treats the buffers in three ways. The stock, index and global index rows are removed,
// the other quote buffers keep their length of 20 or 45 with zero rows, and FHQZXStockItems and
// the forecasts stay as they were. Code that writes rows by index afterwards must not count on the
// removed ones being there.
TEST_F(CPDataPackageTest, ClearDataEmptiesTheQuoteScreensAndZeroesTheOtherBuffers)
{
    FillBoard(45);
    FillScreens();
    // A full copy, needed to prove below that two of the buffers were not touched.
    const TPackageRows before = package.Rows();
    package.ClearData();

    const TPackageRows& rows = package.Rows();
    EXPECT_TRUE(rows.FHQStockItems.empty());
    EXPECT_TRUE(rows.FHQIndexItems.empty());
    EXPECT_TRUE(rows.FQQIndexItems.empty());
    EXPECT_EQ(std::vector<THQHkStockGridDataItem>(45), rows.FHQHKStockItems);
    EXPECT_EQ(std::vector<THQFutuGridDataItem>(45), rows.FHQFutuItems);
    EXPECT_EQ(std::vector<THQForeGridDataItem>(45), rows.FHQForeItems);
    EXPECT_EQ(std::vector<TBigStockGridDataItem>(20), rows.FBigStockItems);
    EXPECT_EQ(std::vector<TBigStockGridDataItem>(45), rows.FBigZXStockItems);
    EXPECT_EQ(std::vector<TDDEStockGridDataItem>(20), rows.FDDEStockItems);
    EXPECT_EQ(std::vector<TDDEStockGridDataItem>(45), rows.FDDEZXStockItems);
    EXPECT_EQ(before.FHQZXStockItems, rows.FHQZXStockItems);
    EXPECT_EQ(before.FForecastOfEarnings, rows.FForecastOfEarnings);

    // Three rows go in to show that an emptied screen still counts as an answer and replaces what
    // the caller held.
    std::vector<THQStockGridData2Item> stocks(3);
    ASSERT_TRUE(package.GetAllStockData(stocks));
    EXPECT_TRUE(stocks.empty());
}

TEST_F(CPDataPackageTest, ChangedRowsAreHandedOutOnce)
{
    FillScreens();
    {
        std::lock_guard guard(package);
        package.Rows().FHQStockItems[2].变更 = true;
        package.Rows().FHQStockItems[7].变更 = true;
    }
    std::vector<THQStockGridData2Item> changed;
    ASSERT_TRUE(package.GetStockData(changed));
    ASSERT_EQ(2u, changed.size());
    EXPECT_EQ(3, changed[0].行号);
    EXPECT_EQ(8, changed[1].行号);
    EXPECT_EQ(u"平安银行"_qs, changed[1].名称.Text());
    EXPECT_FALSE(package.Rows().FHQStockItems[2].变更);

    // No change is still a successful read: the result is true and the vector is emptied, not left
    // with the old rows.
    ASSERT_TRUE(package.GetStockData(changed));
    EXPECT_TRUE(changed.empty());
}

TEST_F(CPDataPackageTest, TheLockIsReEntrant)
{
    FillBoard(3);
    // The guard stays held while the same thread calls into the package again. With a plain mutex
    // the getter below would wait for itself forever.
    std::lock_guard guard(package);
    std::vector<THQHkStockGridDataItem> hk;
    EXPECT_TRUE(package.GetAllHQHkStockData(hk));
    package.SetDataReturn(false);
    package.SetSortDataReturn(true);
    EXPECT_FALSE(package.GetDataReturn());
    EXPECT_TRUE(package.GetSortDataReturn());
}

// A refresh rewrites the screen under the lock; a reader on another thread
// sees every screen either before or after it, never half rewritten.
TEST_F(CPDataPackageTest, AReaderNeverSeesAHalfRewrittenScreen)
{
    constexpr int Refreshes = 300;
    // Each refresh takes the lock once for the whole screen and gives all rows the same number.
    // Locking per row would let a reader in between two rows and break the promise.
    std::thread refresher([this] {
        for (int generation = 1; generation <= Refreshes; ++generation) {
            std::lock_guard guard(package);
            for (THQStockGridData2Item& row : package.Rows().FHQStockItems)
                row.CodeNum = generation;
        }
    });
    int halfRewritten = 0;
    for (int read = 0; read < Refreshes; ++read) {
        std::vector<THQStockGridData2Item> screen;
        package.GetAllStockData(screen);
        // All rows of a copy must carry the number of its first row. A screen read before the
        // first refresh passes too, as all its rows are still 0. The copy is never empty here,
        // since the package keeps its 20 rows.
        const int generation = screen.front().CodeNum;
        halfRewritten += std::any_of(screen.begin(), screen.end(),
                                     [generation](const auto& row) { return row.CodeNum != generation; });
    }
    // The thread must be joined before the test ends, because destroying a running one would
    // terminate the program.
    refresher.join();
    EXPECT_EQ(0, halfRewritten);
}

// SetPublicVar replaces the whole view state, and the single getters read from it. GetCount gives
// DefRowCount, here 40, and not the 20 rows of the screen. The sort column and direction are set
// separately and returned unchanged.
TEST_F(CPDataPackageTest, ViewStateFollowsThePublicVar)
{
    TPublicVar view;
    view.DataType = cdtDDE;
    view.DefRowCount = 40;
    view.IsSort = true;
    package.SetPublicVar(view);
    EXPECT_EQ(cdtDDE, package.GetDataType());
    EXPECT_EQ(40, package.GetCount());
    EXPECT_TRUE(package.GetIsSort());

    TSortedInfo sort;
    sort.ColID = u"10003"_qs;
    sort.UpDown = u"2"_qs;
    package.SetFSortedInfo(sort);
    EXPECT_EQ(sort, package.SortedInfo());
}

}  // namespace
