/*
 * Drives the quote table through keys, wheel and mouse, and checks what reaches its surroundings.
 * A test shows a page, sets the focus, sends the input, then reads the shared page position, the
 * tab's focus, the fake window and the fake services for the current code and for addresses. The
 * page must be drawn before a mouse test, because the points are taken from the cells' rectangles.
 * A second fixture rebuilds the table over a folder with prefix explanations to check the name
 * hints.
 */
#include "SectorQuotes/table/DrawDetail.h"

#include "table/DrawDetailFixture.h"

#include "CodeNumFakes.h"
#include "ServiceFakes.h"

#include "ZorPlugInterface/contract/ServiceGlobals.h"

#include "classlib/IniFile.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <numeric>

namespace {

using namespace SectorQuotes;
using namespace tablefakes;
using namespace Qt::StringLiterals;

// Keeps the current code in memory, so a test can set the code before an input and read what the
// table made of it.
struct CurrentCodes : servicefakes::NullCodeNumServices {
    QString GetCurCodeNum() override { return current; }
    void SetCurCodeNum(const QString& code) override { current = code; }
    int GetCurCodeNumType() override { return types.value(current, 1); }
    QString current;
    QMap<QString, int> types;  // a share unless given
};

// The table in its window with 20 rows a page, over a board of 95 codes.
class DetailInputTest : public DrawDetailTest {
protected:
    DetailInputTest()
    {
        table->SetDrawBoundRect(QRect(0, 0, 600, 400));
        table->InitColsWidth(header);
        table->SetDrawingForm(&host);
        // Held to the end of the constructor, so the code list is resized and filled under one
        // lock.
        std::lock_guard guard(package);
        package.Rows().FBoardCodeList.resize(95);
        // Gives the codes 1600000 to 1600094; their number, 95, is the maximum that paging works
        // with.
        std::iota(package.Rows().FBoardCodeList.begin(), package.Rows().FBoardCodeList.end(), 1600000);
    }

    // The position is set before the rows arrive. The rows depend on their count alone, so a page
    // at 20 carries the same codes as one at 0.
    void ShowPage(int pos, int rows = 20)
    {
        package.PublicVar().RightBarPos = pos;
        SetRows(Rows(rows));
        table->DrawCell();
    }

    int Pos() const { return package.PublicVar().RightBarPos; }
    const TTabPara& Para() const { return table->TabPara(cdtHQ); }
    // Rows show codes 1600000 on.
    void Focus(int row)
    {
        // Row and code are set as a pair, since the table keeps both and the tests compare both.
        table->TabPara(cdtHQ).FocuedRow = row;
        table->SetFocuseCodeStr(QString::number(1600000 + row));
        table->DrawCell();
    }
    QPoint Centre(int col, int row) const { return Cell(col, row).ARect.center(); }

    FakeDetailHost host;
    // The fakes are declared before the Assigned members because those take them in their
    // initialisers.
    std::shared_ptr<CurrentCodes> codes = std::make_shared<CurrentCodes>();
    std::shared_ptr<servicefakes::RecordingAddressServices> addresses =
        std::make_shared<servicefakes::RecordingAddressServices>();
    servicefakes::Assigned<ZorPlugInterface::ICodeNumServices> assignedCodes{ZorPlugInterface::CodeNumServices,
                                                                           codes};
    servicefakes::Assigned<ZorPlugInterface::IAddressServices> assignedAddresses{
        ZorPlugInterface::AddressServices, addresses};
};

TEST_F(DetailInputTest, PageUpOnTheFirstPageAsksForTheLastPage)
{
    ShowPage(0);
    Focus(7);
    table->KeyDown(Qt::Key_PageUp);
    // The last page starts at 95 - 20 + 1 = 76, and the focused row is kept.
    EXPECT_EQ(Pos(), 76);
    EXPECT_EQ(package.PublicVar().RightBarMax, 95);
    EXPECT_EQ(Para().FocuedRow, 7);
}

TEST_F(DetailInputTest, PageUpFromTwentyShowsTheFirstPageFocusedOnItsFirstRow)
{
    ShowPage(20);
    Focus(7);
    table->KeyDown(Qt::Key_PageUp);
    // 20 - 20 = 0 reaches the start, which also moves the focus from row 7 to row 0.
    EXPECT_EQ(Pos(), 0);
    EXPECT_EQ(Para().FocuedRow, 0);
}

TEST_F(DetailInputTest, TwoPageDownsOnTheLastPageWrapToTheFirst)
{
    // Rows 80 to 94 are the 15 left on the last page. The first key press merely arms the wrap,
    // the second carries it out.
    ShowPage(80, 15);
    Focus(3);
    const int before = fills;
    table->KeyDown(Qt::Key_PageDown);
    EXPECT_EQ(fills, before);  // no repaint
    EXPECT_EQ(Pos(), 80);

    table->KeyDown(Qt::Key_PageDown);
    EXPECT_EQ(Pos(), 0);
    EXPECT_EQ(Para().FocuedRow, 0);
    EXPECT_GT(fills, before);
}

TEST_F(DetailInputTest, WheelUpOnTheFirstPageStays)
{
    ShowPage(0);
    Focus(5);
    // Unlike Page Up, the wheel does not wrap to the end: the position stays 0, the focus goes to
    // the first row and IsPage is still set.
    EXPECT_TRUE(table->DoMouseWheelUp());
    EXPECT_EQ(Pos(), 0);
    EXPECT_EQ(Para().FocuedRow, 0);
    EXPECT_TRUE(Para().IsPage);
}

TEST_F(DetailInputTest, ArrowDownOnTheLastRowOfAFullPageScrollsByOneRow)
{
    ShowPage(10);
    // The window has a bar position of its own, set here to agree with the page position.
    host.vert = 10;
    Focus(19);
    table->KeyDown(Qt::Key_Down);
    EXPECT_EQ(host.vert, 11);
    // Row 19 is the last of 20, so the bar moves from 10 to 11 while the focus stays on its row.
    EXPECT_EQ(Para().FocuedRow, 19);
    // The focused code must follow the cell now in that row, or later actions would use another
    // security.
    EXPECT_EQ(Para().FocuseCodeStr, Cell(0, 19).CodeNum);
}

TEST_F(DetailInputTest, ArrowsMoveTheFocusWithinThePageAndUpAtTheTopScrolls)
{
    ShowPage(10);
    host.vert = 10;
    Focus(4);
    table->KeyDown(Qt::Key_Up);
    EXPECT_EQ(Para().FocuedRow, 3);
    table->KeyDown(Qt::Key_Down);
    EXPECT_EQ(Para().FocuedRow, 4);
    EXPECT_EQ(Para().FocuseCodeStr, u"1600004"_s);
    Focus(0);
    table->KeyDown(Qt::Key_Up);
    EXPECT_EQ(host.vert, 9);
    EXPECT_EQ(Para().FocuedRow, 0);
}

TEST_F(DetailInputTest, EnterOpensTheIntradayChartOfTheFocusedRow)
{
    ShowPage(0);
    Focus(2);
    table->KeyDown(Qt::Key_Return);
    // The code has to be made current as well, because the address entered does not name it.
    EXPECT_EQ(codes->current, u"1600002"_s);
    EXPECT_EQ(addresses->entered, QStringList{u"分时走势|"_s});
}

TEST_F(DetailInputTest, DoubleClickOpensTheIntradayChartOfTheRowHit)
{
    ShowPage(0);
    const QPoint at = Centre(3, 5);
    table->MouseDown(Qt::LeftButton, true, at.x(), at.y());
    EXPECT_EQ(codes->current, u"1600005"_s);
    EXPECT_EQ(addresses->entered, QStringList{u"分时走势|"_s});
}

TEST_F(DetailInputTest, HitTestGivesTheCellsCodeAndFocusesOnlyWhenPressed)
{
    ShowPage(0);
    int col = -1;
    int row = -1;
    const QPoint at = Centre(2, 6);
    // MouseCoor takes y before x. Its third argument, when true, asks for the hit alone and leaves
    // the focus where it was.
    EXPECT_EQ(table->MouseCoor(col, row, true, at.y(), at.x()), 1600006);
    EXPECT_EQ(col, 2);
    EXPECT_EQ(row, 6);
    EXPECT_EQ(Para().FocuedRow, 0);
    EXPECT_EQ(table->MouseCoor(col, row, false, at.y(), at.x()), 1600006);
    EXPECT_EQ(Para().FocuedRow, 6);

    // A miss returns 0 and leaves col and row as the caller set them, so a caller has to check the
    // result before using them.
    col = row = 77;
    EXPECT_EQ(table->MouseCoor(col, row, false, 1000, 1000), 0);
    EXPECT_EQ(col, 77);
    EXPECT_EQ(row, 77);
}

TEST_F(DetailInputTest, HitTestFollowsTheScrolledColumns)
{
    ShowPage(0);
    // The offset is one column's width, so the point over column 3 now hits column 4; the row is
    // unaffected.
    table->SetMoveOffset(60);
    int col = -1;
    int row = -1;
    const QPoint at = Centre(3, 1);  // now under the fourth column
    table->MouseCoor(col, row, true, at.y(), at.x());
    EXPECT_EQ(col, 4);
    EXPECT_EQ(row, 1);
}

TEST_F(DetailInputTest, PressFocusesTheRowAndMakesItCurrent)
{
    ShowPage(0);
    // Differs from the code in row 4, so the press is a real change and CodeNumChanged can report
    // it.
    codes->current = u"1600000"_s;
    const QPoint at = Centre(1, 4);
    table->MouseDown(Qt::LeftButton, false, at.x(), at.y());
    EXPECT_EQ(Para().FocuedRow, 4);
    EXPECT_EQ(codes->current, u"1600004"_s);
    EXPECT_TRUE(table->CodeNumChanged());
    EXPECT_EQ(table->OldIndex(), 4);

    // The release on another row records that row as NewIndex but leaves the focus on the row
    // pressed.
    table->MouseUp(Centre(1, 7).x(), Centre(1, 7).y());
    EXPECT_EQ(table->NewIndex(), 7);
    EXPECT_EQ(Para().FocuseCodeStr, u"1600004"_s);
}

TEST_F(DetailInputTest, ClassChangeOnAMixedBoardSwitchesTheToolBar)
{
    const struct {
        int board;
        int parent;
        QStringList entered;
    } cases[] = {
        {1000, 0, {u"工具条|基金"_s}},
        {10001, 0, {u"工具条|基金"_s}},
        {19000, 0, {u"工具条|基金"_s}},
        {1001, 0, {}},
        {1000, 7, {}},
    };
    // The other codes keep type 1, so going from row 0 to row 2 changes the class.
    codes->types[u"1600002"_s] = 2;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.board);
        table->SetBorderId(c.board);
        table->SetParentBorderID(c.parent);
        ShowPage(0);
        // The previous round left the focus on 1600002; without going back to row 0 there would be
        // no change of class to see.
        Focus(0);
        // Drops the addresses of earlier rounds, so each case compares just its own press.
        addresses->entered.clear();
        const QPoint at = Centre(1, 2);
        table->MouseDown(Qt::RightButton, false, at.x(), at.y());
        EXPECT_EQ(codes->current, u"1600002"_s);
        EXPECT_EQ(addresses->entered, c.entered);
    }
}

// Movable columns of 60 in a view 120 wide: two steps reach the end.
TEST_F(DetailInputTest, ColumnStepsMoveHeaderTableAndBarTogether)
{
    ShowPage(0);
    host.horz = {0, 0, 100};
    host.scrollRange = 120;
    table->SetDrawWidth(300);
    // Setting the width must not move the bar here, or the lists compared below would hold more
    // than the key steps.
    ASSERT_TRUE(host.horzMoves.empty());

    table->KeyDown(Qt::Key_Right);
    EXPECT_EQ(table->MoveOffset(), 60);
    EXPECT_EQ(host.headerLeft, 60);
    // The bar moves in proportion: 60 of a scroll range of 120 is half of the bar's 100, so 50.
    EXPECT_EQ(host.horzMoves, (std::vector<FakeDetailHost::Move>{{50, false}}));

    table->KeyDown(Qt::Key_Right);  // the last step: the window aligns to the bar's end
    EXPECT_EQ(host.horzMoves.back(), (FakeDetailHost::Move{100, true}));

    host.horzMoves.clear();
    table->KeyDown(Qt::Key_Left);  // back to the start
    EXPECT_EQ(host.horzMoves, (std::vector<FakeDetailHost::Move>{{0, true}}));
}

TEST_F(DetailInputTest, DrawWidthShowingEveryColumnMovesTheBarToItsEnd)
{
    host.horz = {100, 0, 100};
    table->SetDrawWidth(600);
    // The bar already stands at 100, yet two moves are expected in this order: off the end to 99,
    // then back to 100 with the flag set.
    EXPECT_EQ(host.horzMoves, (std::vector<FakeDetailHost::Move>{{99, false}, {100, true}}));
}

TEST_F(DetailInputTest, MineMarkerGivesTheHandTheHintAndOpensTheMine)
{
    QImage mine(8, 8, QImage::Format_ARGB32);
    // A new QImage has undefined pixels, so it is filled before it is drawn.
    mine.fill(Qt::yellow);
    table->SetMineImage(mine);
    facts->mineCodes = {u"1600003"_s};
    facts->mineHints[u"1600003"_s] = u"[公告]信息地雷\t业绩预增"_s;
    ShowPage(0);
    const QRect& name = Cell(2, 3).ARect;
    // The picture is 8 wide and ends 5 before the cell's right edge, centred in height; the last 3
    // goes inside it. QRect::right() is the last pixel inside, hence the + 1. With right 199 and
    // height 20, x is 190 and y is 9 below the top.
    const QPoint marker(name.right() + 1 - 8 - 5 + 3, name.top() + (name.height() - 8) / 2 + 3);

    table->MouseMove(Qt::NoButton, marker.x(), marker.y());
    EXPECT_EQ(box.cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(host.hint, u"[公告]信息地雷\t业绩预增"_s);

    // A double click on the marker opens neither the chart nor the mine; the single press after it
    // accounts for the one mine opened.
    table->MouseDown(Qt::LeftButton, true, marker.x(), marker.y());
    EXPECT_TRUE(addresses->entered.isEmpty());
    table->MouseDown(Qt::LeftButton, false, marker.x(), marker.y());
    EXPECT_EQ(facts->openedMines, QStringList{u"1600003"_s});

    table->MouseMove(Qt::NoButton, 1000, 1000);
    EXPECT_NE(box.cursor().shape(), Qt::PointingHandCursor);
    EXPECT_TRUE(host.hint.isEmpty());
}

TEST_F(DetailInputTest, NameWithoutMineGetsNoHandAndOpensNothing)
{
    QImage mine(8, 8, QImage::Format_ARGB32);
    table->SetMineImage(mine);
    ShowPage(0);
    const QRect& name = Cell(2, 3).ARect;
    const QPoint marker(name.right() + 1 - 8 - 5 + 3, name.top() + (name.height() - 8) / 2 + 3);
    table->MouseMove(Qt::NoButton, marker.x(), marker.y());
    EXPECT_NE(box.cursor().shape(), Qt::PointingHandCursor);
    table->MouseDown(Qt::LeftButton, false, marker.x(), marker.y());
    EXPECT_TRUE(facts->openedMines.isEmpty());
}

// The table reads the prefix explanations of the work configuration folder when made.
class DetailInputPreNameTest : public DetailInputTest {
protected:
    // The ini file must be on disk before MakeTable, which is when the table reads it. The new
    // table then needs its bounds, column widths and window set again.
    DetailInputPreNameTest()
    {
        QDir(work.path()).mkpath(u"Config"_s);
        classlib::IniFile ini(work.path() + u"/Config/PreName.ini"_s);
        ini.writeString(u"Pre1"_s, u"N"_s, u"新股上市首日"_s);
        // Writes the entries out, so that a reader of the file finds them.
        ini.updateFile();
        MakeTable();
        table->SetDrawBoundRect(QRect(0, 0, 600, 400));
        table->InitColsWidth(header);
        table->SetDrawingForm(&host);
        facts->szCodes = {1600003, 1600004};
        facts->preNames[1600003] = u"NABC"_s;
        facts->preNames[1600004] = u"XYZW"_s;
        ShowPage(0);
    }

    // Declared before assignedPaths, whose initialiser uses its path. Both exist before the
    // constructor body makes the table.
    QTemporaryDir work;
    servicefakes::Assigned<ZorPlugInterface::ISysWorkDataPath> assignedPaths{
        ZorPlugInterface::SysWorkDataPath, std::make_shared<servicefakes::FolderWorkPaths>(work.path())};
};

TEST_F(DetailInputPreNameTest, PrefixHintShownOncePerCellAndWithdrawnOffTheCells)
{
    const QPoint at = Centre(2, 3);
    table->MouseMove(Qt::NoButton, at.x(), at.y());
    EXPECT_EQ(host.hint, u"证券简称说明\tN:新股上市首日"_s);
    EXPECT_EQ(host.hintAt, QPoint(at.x(), at.y() - 40));
    table->MouseMove(Qt::NoButton, at.x() + 1, at.y());
    // One pixel further is still the same cell, so the hint is not shown a second time.
    EXPECT_EQ(host.hintsShown, 1);

    table->MouseMove(Qt::NoButton, 1000, 1000);
    EXPECT_TRUE(host.hint.isEmpty());
}

TEST_F(DetailInputPreNameTest, NameWithoutExplanationWithdrawsTheHint)
{
    const QPoint explained = Centre(2, 3);
    table->MouseMove(Qt::NoButton, explained.x(), explained.y());
    ASSERT_FALSE(host.hint.isEmpty());
    // The cell below has the prefix XYZW, for which no entry exists, so the hint of the cell above
    // must go rather than linger.
    const QPoint unexplained = Centre(2, 4);
    table->MouseMove(Qt::NoButton, unexplained.x(), unexplained.y());
    EXPECT_TRUE(host.hint.isEmpty());
}

}  // namespace
