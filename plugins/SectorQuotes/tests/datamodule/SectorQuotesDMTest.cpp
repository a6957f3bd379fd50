/*
 * Drives the data module from outside and checks what it asks for, stores and announces. The
 * fixture builds one module per test on a fake data centre and a fake row refresh; a test fills
 * the code lists first, because the module reads them when a page starts, and then starts, pages,
 * sorts or notifies. Results are read from the recorded requests, the data package, the notice
 * count and the calls on the refresh. The last test leaves the fake refresh out and lets the
 * module make its own.
 */
#include "SectorQuotes/datamodule/SectorQuotesDM.h"

#include "SectorQuotes/data/Boards.h"
#include "SectorQuotes/data/CPDataPackage.h"
#include "SectorQuotes/rows/RowRefresh.h"

#include "datamodule/DMFakes.h"
#include "processors/GridDataPackets.h"
#include "rows/FillFakes.h"
#include "DataCentreFixture.h"

#include "SectorQuotes/files/SectorDataFiles.h"
#include "SectorQuotes/files/SectorFilePaths.h"
#include "SectorQuotes/processors/GridDataItemsProc.h"

#include "ZorControl/general/dataset/ThreadClientDatasetUnit.h"
#include "classlib/SafeFile.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <numeric>
#include <thread>

namespace {

using namespace SectorQuotes;
using graphkittest::PingAn;
using graphkittest::Pufa;

// Comes back as the second word of each recorded request, so a wrong address number shows in the
// compared text.
constexpr int AddressNo = 7;

// One string per side lets a failed comparison print all requests in readable form.
std::string Joined(const QStringList& sent) { return sent.join(QStringLiteral(" | ")).toStdString(); }

class SectorQuotesDMTest : public ::testing::Test {
protected:
    SectorQuotesDMTest()
    {
        dm.SetAddressNo(AddressNo);
        // The factory given to dm has run by now, so refresh points to the fake. This line
        // connects the fake to the module's own fills.
        refresh->fills = &dm.Fills();
        // With the row count of 25 set below, this gives the sorted request "12|2|600|1|25|2" at
        // position 1.
        TSortedInfo info;
        info.ColID.Assign(u"12");
        info.PID.Assign(u"2");
        info.CID.Assign(u"600");
        info.UpDown.Assign(u"2");
        package().SetFSortedInfo(info);
        package().PublicVar().DefRowCount = 25;
    }

    TCPDataPackage& package() { return dm.CPDataPackage(); }

    // The kind and the board name are not arguments of the command, so they must be in the package
    // before it runs. An empty name is a case of its own, tested with board 101.
    void Start(TSecQuotesDataType kind, int CID, const QString& name = QStringLiteral("board"))
    {
        package().SetDataType(kind);
        package().SetBoardFileName(name);
        dm.SendGridCommand(2, CID, 25, 1);
    }

    graphkittest::DataCentre centre{false};
    rowstest::PublishedNotices notices;
    QTemporaryDir root;
    dmtest::FakeCentres centres;
    // Must be declared before dm: the factory sets it while dm is being built, and an initializer
    // that ran later would put null back. centres and root also come first, since dm is built from
    // them and must be destroyed before them.
    rowstest::FakeRefresh* refresh = nullptr;
    TSectorQuotesDM dm{centres, root.path() + QLatin1Char('/'), [this](TCPDataPackage&, IRefreshFollowUps&) {
                           auto fake = std::make_unique<rowstest::FakeRefresh>();
                           // The module owns the fake from here on; refresh is a plain pointer
                           // that must not be used after dm is gone.
                           refresh = fake.get();
                           return std::unique_ptr<TRowRefresh>(std::move(fake));
                       }};
};

// --- the request table ------------------------------------------------------

struct RequestCase {
    TSecQuotesDataType kind;
    int CID;
    bool sorted;
    // Expected requests in call order, each as operation, address number and text; an empty list
    // means the page must send nothing.
    QStringList sent;
};

TEST_F(SectorQuotesDMTest, RequestTextsAndServicesOfTheBoards)
{
    // This list ends with a comma, while the SendHQ_AhType and SendHQ_L2DDEDataTypeData texts
    // below are joined without one.
    const QString both = QStringLiteral("10600000,0000001,");
    const QString page = QStringLiteral("12|2|600|1|25|2");
    const RequestCase cases[] = {
        {cdtHQ, 600, false, {"SendGridDataList 7 " + both, QStringLiteral("SendSZ_STOCKPRENAMELIST 7 0000001,")}},
        {cdtHQ, 600, true, {"SendHQ_TypeSort 7 " + page}},
        // The my-stocks list names its codes by the rows' code texts (the test centre's are letters).
        {cdtHQ, 1000, false,
         {QStringLiteral("SendGridDataList 7 10PFYH,0PAYH,"), QStringLiteral("SendSZ_STOCKPRENAMELIST 7 0000001,")}},
        {cdtHQ, 1201, false, {QStringLiteral("SendHQ_AhType(SZ) 7 10600000,0000001")}},
        {cdtHQ, 1200, false, {QStringLiteral("SendHQ_AhType(SH) 7 10600000,0000001")}},
        {cdtHQ, 1301, false, {QStringLiteral("SendHQ_AhType(SH) 7 10600000,0000001")}},
        // Board 1305 has no Hong Kong file: a stock board.
        {cdtHQ, 1305, false, {"SendGridDataList 7 " + both, QStringLiteral("SendSZ_STOCKPRENAMELIST 7 0000001,")}},
        {cdtHQ, 110, false, {}},
        {cdtHQ, 1500, false, {}},
        {cdtFina, 600, false, {}},
        {cdtBig, 600, false,
         {"SendBigGridDataList 7 " + both, QStringLiteral("SendSZ_STOCKPRENAMELIST 7 0000001,")}},
        {cdtBig, 600, true, {"SendHQ_BigTYPESORT 7 " + page}},
        {cdtDDE, 600, false,
         {QStringLiteral("SendHQ_L2DDEDataTypeData 7 10600000,0000001"),
          QStringLiteral("SendSZ_STOCKPRENAMELIST 7 0000001,")}},
        {cdtDDE, 600, true, {"SendHQ_L2DDEData 7 " + page}},
        {cdtPredict, 600, false, {}},
    };
    for (const RequestCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kind << " board " << c.CID << (c.sorted ? " sorted" : ""));
        centres.board = {Pufa, PingAn};
        centres.groups[QStringLiteral("OptionalStock")] = {Pufa, PingAn};
        package().SetDataType(c.kind);
        dm.SetFSorted(c.sorted);
        // Turning sorting off restarts the page and sends requests, so the record is cleared after
        // SetFSorted. Board 0, set next, makes each start a change of board, and the page begins
        // at position 1 even when neighbouring cases share a board.
        centres.sent.clear();
        package().SetBoardID(0);
        Start(c.kind, c.CID);
        EXPECT_EQ(Joined(centres.sent), Joined(c.sent));
    }
}

TEST_F(SectorQuotesDMTest, RequestTextsLeaveOutRowsPastTheBoardsEnd)
{
    centres.board = {Pufa};
    Start(cdtHQ, 600);
    // The page has 25 rows and the board one code, so 24 rows must add nothing to the text. No
    // previous-name request follows, because Pufa is not a Shenzhen code.
    ASSERT_EQ(centres.sent.size(), 1);
    EXPECT_EQ(centres.sent.front(), QStringLiteral("SendGridDataList 7 10600000,"));
    EXPECT_FALSE(centres.sent.front().contains(QStringLiteral("-1000000")));
}

TEST_F(SectorQuotesDMTest, BoardSelectionTexts)
{
    centres.board = {Pufa};
    Start(cdtHQ, 200007);
    Start(cdtHQ, 150000);
    // Selects nothing, because finance pages select only sector boards. Four starts therefore
    // leave three entries, with "2/50000" once for quotes and once for finance.
    Start(cdtFina, 600);
    Start(cdtFina, 150000);
    EXPECT_EQ(centres.selected,
              (QStringList{QStringLiteral("2/N07"), QStringLiteral("2/50000"), QStringLiteral("2/50000")}));
}

TEST_F(SectorQuotesDMTest, EmptyUserGroupEndsThePage)
{
    // No group is set in the fake, so the code list comes back empty. With no request there is no
    // answer to end the page, so the module has to publish the notice itself.
    Start(cdtHQ, 10001, QStringLiteral("empty"));
    EXPECT_TRUE(dm.CodeListIsNill());
    EXPECT_EQ(notices.notices->TypeOkCount(), 1);
    EXPECT_TRUE(centres.sent.isEmpty());
}

TEST_F(SectorQuotesDMTest, UnreadableBoardListEndsThePage)
{
    centres.boardFails = true;
    // The exception from the list must not get out of the module: the start returns normally and
    // leaves an empty list.
    Start(cdtHQ, 600);
    EXPECT_TRUE(package().Rows().FBoardCodeList.empty());
    EXPECT_TRUE(centres.sent.isEmpty());
}

TEST_F(SectorQuotesDMTest, EmptyMyStocksEndTheDDEPage)
{
    // The my-stocks group is not set and so reads as empty; the page must end by its own notice
    // here too.
    Start(cdtDDE, MyStocksBoard);
    EXPECT_EQ(notices.notices->TypeOkCount(), 1);
    EXPECT_TRUE(centres.sent.isEmpty());
    EXPECT_TRUE(package().Rows().FDDEZXStockItems.empty());
}

TEST_F(SectorQuotesDMTest, IndexBoardWithoutNameGetsItsListOnly)
{
    centres.board = {Pufa};
    Start(cdtHQ, 101, QString());
    EXPECT_TRUE(package().IsIndex());
    // The code list is loaded even though the page sends nothing, so the two are checked
    // separately.
    EXPECT_EQ(package().Rows().FBoardCodeList, std::vector<int>{Pufa});
    EXPECT_TRUE(centres.sent.isEmpty());
}

// A data-centre board lists only the codes the code services know; a board
// of unknown codes alone is empty and ends the page.
TEST_F(SectorQuotesDMTest, BoardListKeepsTheCodesTheDataCentreKnows)
{
    constexpr int Unknown = 600999;
    // Unknown codes stand first and between the known ones, so dropping them must also keep the
    // order of the rest.
    centres.board = {Unknown, Pufa, Unknown, PingAn};
    Start(cdtHQ, 600);
    EXPECT_EQ(package().Rows().FBoardCodeList, (std::vector<int>{Pufa, PingAn}));
    // The scroll bar counts from zero over the codes that were kept: two of four remain, so its
    // last position is 1, not 3.
    EXPECT_EQ(package().PublicVar().RightBarMax, 1);

    centres.board = {Unknown};
    centres.sent.clear();
    // Taken after the first page, so that only the notice for the empty board is counted.
    const int before = notices.notices->TypeOkCount();
    Start(cdtHQ, 601);
    EXPECT_TRUE(package().Rows().FBoardCodeList.empty());
    EXPECT_EQ(notices.notices->TypeOkCount(), before + 1);
    EXPECT_TRUE(centres.sent.isEmpty());
}

TEST_F(SectorQuotesDMTest, SameBoardKeepsItsPositionAnotherStartsAtOne)
{
    centres.board = {Pufa, PingAn};
    Start(cdtHQ, 600);
    package().SetFFromPos(2);
    package().PublicVar().RightBarPos = 1;
    // Position 2 and bar 1 are the same place, as FromPos counts from one and the bar from zero.
    // Starting the same board again must keep it, while board 601 goes back to 1 and 0.
    Start(cdtHQ, 600);
    EXPECT_EQ(package().FromPos(), 2);
    Start(cdtHQ, 601);
    EXPECT_EQ(package().FromPos(), 1);
    EXPECT_EQ(package().PublicVar().RightBarPos, 0);
}

// The finance file is taken in on the download thread while finance pages
// start on the main thread: each takes the processor whole from the other.
TEST_F(SectorQuotesDMTest, FinancePagesAndArrivingFinanceFilesTakeTurns)
{
    constexpr int Records = 300;
    constexpr int Rounds = 150;
    const QString local = dm.DataFiles().Paths().LocalFile(QStringLiteral("AccountData.Dat"));
    // The file is written once, before the thread starts, and each round hands in the same one.
    QDir().mkpath(QFileInfo(local).absolutePath());
    ASSERT_TRUE(classlib::saveFileSafely(local, gridpackets::FinancePacket(Records)));
    const std::vector<int> all = gridpackets::FinanceCodeNums(Records);
    const std::vector<int> half(all.begin(), all.begin() + Records / 2);

    // Holds local by reference, so the join must come before the test ends. Nothing may return
    // early in between, such as a failed ASSERT: destroying a thread that is still joinable ends
    // the program.
    std::thread downloads([this, &local] {
        for (int round = 0; round < Rounds; ++round)
            dm.DataFiles().InfoFinaStockDownReciveAFile({}, local, ZorCommandKey::GFE_NoError);
    });
    for (int round = 0; round < Rounds; ++round) {
        // Switching between 150 and 300 codes makes each page start with a list of another size
        // while files keep arriving.
        centres.groups[QStringLiteral("OptionalStock")] = round % 2 == 0 ? half : all;
        Start(cdtFina, MyStocksBoard);
    }
    downloads.join();

    // The package is itself the lockable object. All 300 records must be there, whichever side had
    // the last turn.
    std::lock_guard guard(package());
    EXPECT_EQ(package().AccountGridData2ItemsProc().Count(), Records);
}

// --- paging ---------------------------------------------------------------

class PagingTest : public SectorQuotesDMTest {
protected:
    // 45 codes with a record length of 20 make two full pages and a last one of five rows.
    void Board45(TSecQuotesDataType kind = cdtHQ)
    {
        centres.board.resize(45);
        std::iota(centres.board.begin(), centres.board.end(), 600001);
        // Each code is made known to the test centre, because the board list drops unknown codes
        // and the board would come out empty.
        for (const int code : centres.board)
            centre.store->AddSecurity(10, code, QStringLiteral("S%1").arg(code), QStringLiteral("S"), 1.0F, 0, 1);
        package().SetRecordLength(20);
        Start(kind, 600);
    }
};

TEST_F(PagingTest, PagesByTwentyRowsBetweenTheEnds)
{
    Board45();
    EXPECT_TRUE(package().isBof());
    dm.PageUp(20);
    EXPECT_EQ(package().FromPos(), 1);
    // From 1 the steps lead to 21 and 41. The next would be 61, past the 45 codes, so the position
    // stays at 41, the page with rows 41 to 45.
    const int expected[] = {21, 41, 41};
    for (const int fromPos : expected) {
        dm.PageDown(20);
        EXPECT_EQ(package().FromPos(), fromPos);
    }
    EXPECT_TRUE(package().isEof());
    dm.PageUp(20);
    EXPECT_EQ(package().FromPos(), 21);
    dm.PageUp(20);
    EXPECT_EQ(package().FromPos(), 1);
    EXPECT_TRUE(package().isBof());
}

TEST_F(PagingTest, WheelFollowsTheScrollBar)
{
    Board45();
    // The position comes from the bar and not from a step off the current row: bar 0 gives 1 and
    // bar 9 gives 10.
    for (const int bar : {0, 9}) {
        package().PublicVar().RightBarPos = bar;
        dm.Wheel(20);
        EXPECT_EQ(package().FromPos(), bar + 1);
    }
}

TEST_F(PagingTest, SortedWheelAsksOncePerPosition)
{
    Board45();
    dm.SetFSorted(true);
    // Switching to sorted mode sends a request of its own, which must not be counted here.
    centres.sent.clear();
    package().PublicVar().RightBarPos = 9;
    dm.Wheel(20);
    // The bar has not moved, so this call would ask for the same page again and must send nothing.
    dm.Wheel(20);
    EXPECT_EQ(centres.sent, QStringList{QStringLiteral("SendHQ_TypeSort 7 12|2|600|10|25|2")});
}

TEST_F(PagingTest, SortedBigOrderStepsOnWithoutEndTest)
{
    Board45(cdtBig);
    dm.SetFSorted(true);
    for (int i = 0; i < 4; ++i)
        dm.PageDown(20);
    // Four steps of 20 from 1 give 81, although the board has 45 codes: a sorted big-order page
    // does not stop at the end of the list. Stepping back works from there, to 61.
    EXPECT_EQ(package().FromPos(), 81);
    dm.PageUp(20);
    EXPECT_EQ(package().FromPos(), 61);
}

TEST_F(PagingTest, FileBoardsOnlyRepaint)
{
    Board45();
    package().SetBoardID(1500);
    // The board number was changed without starting a page, so the 45 codes are still loaded. Each
    // of the two paging calls must publish one notice, hence the two more below.
    const int before = notices.notices->TypeOkCount();
    dm.PageDown(20);
    dm.PageUp(20);
    EXPECT_EQ(package().FromPos(), 1);
    EXPECT_EQ(notices.notices->TypeOkCount(), before + 2);
}

TEST_F(PagingTest, LeavingSortedModeRestartsThePage)
{
    Board45();
    centres.sent.clear();
    dm.SetFSorted(false);  // not sorted: nothing
    EXPECT_TRUE(centres.sent.isEmpty());
    dm.SetFSorted(true);
    dm.SetFSorted(false);
    EXPECT_FALSE(dm.Sorted());
    ASSERT_EQ(centres.sent.size(), 2);
    // Leaving sorted mode must ask for the plain list again, so that the page does not stay in the
    // server's order.
    EXPECT_TRUE(centres.sent.last().startsWith(QStringLiteral("SendGridDataList 7 ")));
}

// --- forecasts ------------------------------------------------------------

TEST_F(SectorQuotesDMTest, BoardForecastsFollowTheBoardOrder)
{
    classlib::ClientDataSet& all = package().PredictCDS();
    all.setFieldDefs({{QStringLiteral("CodeNum")}, {QStringLiteral("Eps"), classlib::FieldType::Float}});
    all.appendRecord({QStringLiteral("000001"), 0.5});
    all.appendRecord({QStringLiteral("600000"), 1.25});
    // The board order is the reverse of the forecast table's, and the fund between the two stocks
    // has no forecast.
    centres.groups[QStringLiteral("OptionalStock")] = {Pufa, graphkittest::ShenzhenFund, PingAn};
    package().SetDataType(cdtPredict);
    for (int pass = 0; pass < 2; ++pass) {  // a second pass rebuilds, never appends
        EXPECT_EQ(dm.GetPredictCustomCodeNumsList(MyStocksBoard),
                  (std::vector<int>{Pufa, graphkittest::ShenzhenFund, PingAn}));
        classlib::ClientDataSet& board = package().PredictCustomCDS();
        // The fund stays in the returned code list but gets no forecast row, so three codes give
        // two rows, on the second pass as well.
        ASSERT_EQ(board.recordCount(), 2);
        board.first();
        EXPECT_EQ(board.fieldByName(QStringLiteral("CodeNum")).value().toString(), QStringLiteral("600000"));
        board.next();
        // The second row is PingAn's 0.5, which stood first in the full table.
        EXPECT_EQ(board.fieldByName(QStringLiteral("Eps")).value().toDouble(), 0.5);
    }
}

// --- notices ----------------------------------------------------------------

struct NoticeCase {
    TSecQuotesDataType kind;
    int CID;
    bool sorted;
    ZorCommandKey::TChangeKey key;
    const char* refresh;  // the refresh it reaches; null: none
};

TEST_F(SectorQuotesDMTest, NoticeReachesItsRefresh)
{
    using namespace ZorCommandKey;
    // Kind, key and board together choose the refresh. On a quote page CKGridData reaches "stock"
    // for board 600, "optional" for 1100 and 1201, "hk" for 1301 and none for 1500 or 110; on a
    // big-order page the same key reaches none.
    const NoticeCase cases[] = {
        {cdtHQ, 600, false, CKGridData, "stock"},
        {cdtHQ, 1100, false, CKGridData, "optional"},
        {cdtHQ, 1201, false, CKGridData, "optional"},
        {cdtHQ, 1301, false, CKGridData, "hk"},
        {cdtHQ, 1500, false, CKGridData, nullptr},
        {cdtHQ, 110, false, CKGridData, nullptr},
        {cdtBig, 600, false, CKGridData, nullptr},
        {cdtBig, 600, false, CKBigOrderAnalysis, "big"},
        {cdtBig, 1100, false, CKBigOrderAnalysis, "bigOptional"},
        {cdtDDE, 600, false, CKL2DDEDATAType, "dde"},
        {cdtDDE, 10001, false, CKL2DDEDATAType, "ddeOptional"},
        {cdtHQ, 600, false, CKL2DDEDATAType, nullptr},
    };
    for (const NoticeCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kind << " board " << c.CID << " key " << c.key);
        // One fake serves the whole table, so the calls of the case before must go. Comparing the
        // whole map then also catches a second refresh or a repeated call.
        refresh->calls.clear();
        package().SetDataType(c.kind);
        package().SetBoardID(c.CID);
        dm.DataChange(c.key, 0);
        if (c.refresh)
            EXPECT_EQ(refresh->calls, (std::map<std::string, int>{{c.refresh, 1}}));
        else
            EXPECT_TRUE(refresh->calls.empty());
    }
}

TEST_F(SectorQuotesDMTest, SortedQuoteNoticeFillsTheServersPage)
{
    centres.board = {Pufa, PingAn};
    Start(cdtHQ, 600);
    dm.SetFSorted(true);
    // The server's page has the codes in the reverse of the board order. Once it is filled,
    // previous names are asked for, and only PingAn is a Shenzhen code.
    centres.sortedPage = {PingAn, Pufa};
    centres.sent.clear();
    package().SetSortDataReturn(false);
    // The flag was lowered just before, so only this notice can have raised it.
    dm.DataChange(ZorCommandKey::CKTypeSort, 0);
    EXPECT_TRUE(package().GetSortDataReturn());
    EXPECT_EQ(centres.sent, QStringList{QStringLiteral("SendSZ_STOCKPRENAMELIST 7 0000001,")});

    package().SetBoardID(1100);  // a custom board is sorted on the client
    package().SetSortDataReturn(false);
    dm.DataChange(ZorCommandKey::CKTypeSort, 0);
    EXPECT_FALSE(package().GetSortDataReturn());
}

TEST_F(SectorQuotesDMTest, PreviousNamesNoticeRepaints)
{
    // No page was started, so the one notice counted comes from this key alone.
    dm.DataChange(ZorCommandKey::CKSTOCKPRENAMELIST, 0);
    EXPECT_EQ(notices.notices->TypeOkCount(), 1);
}

TEST_F(SectorQuotesDMTest, NoticeReceiversStartActive)
{
    EXPECT_TRUE(dm.GetActiveed());
    dm.SetActiveed(false);
    EXPECT_FALSE(dm.GetActiveed());
    // Starting a page makes the receivers active again without a call to SetActiveed.
    Start(cdtHQ, 600);
    EXPECT_TRUE(dm.GetActiveed());
}

}  // namespace

namespace {

TEST(SectorQuotesDMWiringTest, TheQuoteRowRefreshEndsWithTheModulesFills)
{
    graphkittest::DataCentre centre{false};
    rowstest::PublishedNotices notices;
    QTemporaryDir root;
    dmtest::FakeCentres centres;
    centres.groups[QStringLiteral("OptionalStock")] = {Pufa, PingAn};
    // No factory is given, so the module makes its own row refresh. dm is declared last and
    // destroyed first, while the centre, the notices and the folder still exist.
    SectorQuotes::TSectorQuotesDM dm{centres, root.path() + QLatin1Char('/')};
    dm.CPDataPackage().SetDataType(cdtHQ);
    dm.SendGridCommand(2, MyStocksBoard, 25, 1);
    // The refresh's follow-up cut the my-stocks screen: 24 rows, the list's two first.
    std::vector<int> screen(24);
    // The vector starts as zeros, so the 22 rows after the two stocks are expected to hold 0.
    screen[0] = Pufa;
    screen[1] = PingAn;
    EXPECT_EQ(dm.CPDataPackage().Rows().FStockScreenList, screen);
    const int before = notices.notices->TypeOkCount();
    dm.DataChange(ZorCommandKey::CKGridData, 0);
    // Only a rise is checked, so the test does not depend on how many notices one refresh
    // publishes.
    EXPECT_GT(notices.notices->TypeOkCount(), before);
}

}  // namespace
