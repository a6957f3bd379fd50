/*
 * Drives the whole quote form through the calls its host makes: page entries, menu clicks, keys,
 * the mouse and its timer. A test usually opens a board with InEnterAddress and then compares what
 * the form, header, table, data module and package each hold, since all of them must agree on the
 * board and its sort. No server answers here, so rows appear only when a test puts them in with
 * HoldRows. That has to happen after a board is opened and before keys or wheel steps are sent.
 */
#include "form/FormFixture.h"

#include "SectorQuotes/header/ColumnModel.h"
#include "SectorQuotes/header/QuoteHeader.h"
#include "SectorQuotes/table/DetailPaintBox.h"
#include "SectorQuotes/table/DrawDetail.h"

#include "ZorControl/general/tabs/KvtTabSet.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QImage>
#include <QMouseEvent>
#include <QPixmap>
#include <QScreen>
#include <QScrollBar>

namespace {

using namespace formtest;
using TSortState = TQuoteHeader::TSortState;

TEST_F(FormTest, ARankingNumberOpensItsBoardSortedDescendingByTheFifthColumn)
{
    Form().InEnterAddress(u"801"_s);

    ASSERT_NE(Form().CheckedItem(), nullptr);
    EXPECT_EQ(Form().CheckedItem()->text(), u"上证Ａ股"_s);
    EXPECT_EQ(Form().Table().BorderId(), 801);
    // Columns count from 0, so 4 is the fifth. The package names the same descending order by the
    // text "2", so the two sides are checked separately.
    EXPECT_EQ(Form().Header().SortedColumn(), 4);
    EXPECT_EQ(Form().Header().SortState(4), TSortState::Descending);
    EXPECT_EQ(Package().SortedInfo().UpDown.Bytes(), "2");
    EXPECT_TRUE(SectorQuotesDM()->Sorted());
}

TEST_F(FormTest, ACaptionWithAnInformationTabOpensTheBoardWithoutSorting)
{
    // The text before the comma is the board's caption, the number after it the information tab.
    // Unlike a ranking number, a caption brings no sort: -1 means no sorted column.
    Form().InEnterAddress(u"沪深Ａ股,2"_s);

    ASSERT_NE(Form().CheckedItem(), nullptr);
    EXPECT_EQ(Form().CheckedItem()->text(), u"沪深Ａ股"_s);
    EXPECT_EQ(Form().InfoPane().TabIndex(), 2);
    EXPECT_EQ(Form().Header().SortedColumn(), -1);
    EXPECT_FALSE(SectorQuotesDM()->Sorted());
}

TEST_F(FormTest, SpecialEntriesOpenTheFirstSectorBoardOrTheFirstUserModule)
{
    // 601 is an entry number, not a board's tag. It leads to the first board under group 901, tag
    // 100001, whose sort key is the tag less 100000, hence "1".
    Form().InEnterAddress(u"601"_s);
    EXPECT_EQ(Form().ItemId(), 100001);
    EXPECT_EQ(Form().Table().ParentBorderID(), 901) << "a board above 100000 starts under its group";
    EXPECT_EQ(Package().ParentBoardID(), 901);
    ASSERT_FALSE(Form().ColumnModel().SortInfo(cdtHQ).empty());
    EXPECT_EQ(Form().ColumnModel().SortInfo(cdtHQ).front().SortInfo.CID.Bytes(), "1");
    EXPECT_FALSE(Form().IsMyStock());

    // As an entry, 901 is not the group of that tag checked above. It opens the first user module,
    // 10001, which takes its name from the fixture's ini file and has no parent.
    Form().InEnterAddress(u"901"_s);
    EXPECT_EQ(Form().CheckedItem()->text(), u"模块1"_s);
    EXPECT_EQ(Form().ItemId(), 10001);
    EXPECT_EQ(Form().Table().ParentBorderID(), 0);
    EXPECT_TRUE(Form().IsMyStock());
    EXPECT_TRUE(Form().InfoPane().isVisibleTo(&Form())) << "the user's boards show the information pane";
}

TEST_F(FormTest, ACodeKeepsTheDataTabAndAWordSelectsTheQuoteTab)
{
    Form().InEnterAddress(u"上证Ａ股"_s);
    Form().MiscTabs().SetTabIndex(1);  // 持股追踪, the one other tab without a switch
    ASSERT_EQ(Form().MiscTabs().GetTabIndex(), 1);

    // A number is taken as a stock's code and leaves the tab where the user put it. Other text
    // goes back to tab 0.
    Form().InEnterAddress(QString::number(graphkittest::Pufa));
    EXPECT_EQ(Form().MiscTabs().GetTabIndex(), 1);
    Form().InEnterAddress(u"abc"_s);
    EXPECT_EQ(Form().MiscTabs().GetTabIndex(), 0);
}

// 811 is the one ranking number that leads to the user's own list. It sorts by the same column as
// the market boards.
TEST_F(FormTest, MyStocksOpenSortedByChange)
{
    Form().InEnterAddress(u"811"_s);

    ASSERT_NE(Form().CheckedItem(), nullptr);
    EXPECT_EQ(Form().CheckedItem()->text(), u"我的自选"_s);
    EXPECT_EQ(Form().Table().BorderId(), 1000);
    EXPECT_EQ(Form().Header().SortState(4), TSortState::Descending);
}

TEST_F(FormTest, ABoardAsksForSortedPagesAsLongAsTheTable)
{
    Form().InEnterAddress(u"801"_s);
    // Without this check, two counts of zero would pass the comparison below.
    EXPECT_GT(Package().GetCount(), 0);
    EXPECT_EQ(Package().GetCount(), Form().Table().CalcRecordCount());
}

// The start page opens before the window has its final size; a click on a
// title afterwards must still ask for pages as long as the table.
TEST_F(FormTest, AHeaderClickAfterAResizeAsksForPagesAsLongAsTheTable)
{
    Form().resize(1035, 120);
    // The resize has to reach the table before the board opens, or the short page length would not
    // be the one in force.
    QCoreApplication::processEvents();
    Form().InEnterAddress(u"801"_s);
    const int provisional = Form().Table().CalcRecordCount();

    Form().resize(1035, 578);
    QCoreApplication::processEvents();
    // Makes sure the window really has room for more rows. Otherwise the page length from before
    // the resize would satisfy the last check.
    ASSERT_GT(Form().Table().CalcRecordCount(), provisional);
    Form().ColumnClick(Form().Header().IndexOfCaption(u"现价"_s));

    EXPECT_EQ(Package().GetCount(), Form().Table().CalcRecordCount());
}

// The members of the market's boards reach the terminal after the login,
// when the first page may already be open.
TEST_F(FormTest, AnEmptyMarketBoardIsAskedForAgainButNotTheUsersOwnLists)
{
    Form().InEnterAddress(u"上证Ａ股"_s);
    EXPECT_TRUE(Form().EmptyBoardRetryPending());

    Form().InEnterAddress(u"我的自选"_s);
    EXPECT_FALSE(Form().EmptyBoardRetryPending()) << "an empty list of my stocks is simply empty";
}

TEST_F(FormTest, AnItemWithBoardsOpensNothing)
{
    // 行业板块 holds two boards of its own, so a click on it only leads on to them. The form keeps id
    // 0 and no checked item, as before the first board is opened.
    Form().MIClick(Board(u"行业板块"_s));

    EXPECT_EQ(Form().ItemId(), 0);
    EXPECT_EQ(Form().CheckedItem(), nullptr);
}

TEST_F(FormTest, TheSortStaysOnTheSameBoardAndGoesWithAnother)
{
    Form().InEnterAddress(u"801"_s);
    // A click on the board that is already open must not lose the user's sort. Only another board
    // clears it, and then in the header, the data module and the package alike.
    Form().MIClick(Board(u"上证Ａ股"_s));
    EXPECT_EQ(Form().Header().SortedColumn(), 4);
    EXPECT_TRUE(SectorQuotesDM()->Sorted());

    Form().MIClick(Board(u"深证Ａ股"_s));
    EXPECT_EQ(Form().Header().SortedColumn(), -1);
    EXPECT_FALSE(SectorQuotesDM()->Sorted());
    EXPECT_FALSE(Package().Sorted());
    EXPECT_EQ(Form().TabCaption(), u"深证Ａ股"_s);
}

TEST_F(FormTest, TheNameColumnFitsTheBoardsNames)
{
    Form().MIClick(Board(u"港股主板"_s));

    const int name = Form().Header().IndexOfCaption(u"名称"_s);
    ASSERT_GE(name, 0);
    const int charWidth = QFontMetrics(Form().PaintBox().font()).horizontalAdvance(u"测"_s);
    // Tag 1302 allows ten characters. One more is added as room, then 18 pixels: at 12 pixels a
    // character the width is 11 * 12 + 18 = 150.
    EXPECT_EQ(Form().Header().Columns()[std::size_t(name)].Width, 11 * charWidth + 18);
}

TEST_F(FormTest, KeysReachTheTableOnlyWhileItHasRows)
{
    Form().InEnterAddress(u"上证Ａ股"_s);
    Form().FormKeyDown(Qt::Key_Z, Qt::ControlModifier);
    // The list is filtered because opening a board may record entries of its own.
    EXPECT_TRUE(addresses->entered.filter(u"自定义板块"_s).isEmpty()) << "an empty table takes no keys";

    HoldRows(95);
    Form().FormKeyDown(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(addresses->entered.filter(u"自定义板块"_s), QStringList{u"自定义板块|"_s});
}

TEST_F(FormTest, DeleteRemovesTheHostsCodeFromMyStocksOnlyOnTheirBoard)
{
    // myStocks is null until the form exists, so the form is made first.
    Form();
    myStocks->lines[MyStocksGroup] = {u"600000;10.50;"_s, u"1000001;12.00;"_s};
    // The code to delete is the host's current one, not that of a table row. Both rows hold the
    // same code, and still only the line of 600000 goes.
    centre.store->SetCurCodeNum(QString::number(graphkittest::Pufa));
    HoldRows(2);

    Form().InEnterAddress(u"上证Ａ股"_s);
    Form().FormKeyDown(Qt::Key_Delete, {});
    EXPECT_EQ(myStocks->lines[MyStocksGroup].size(), 2) << "another board only passes the key to the table";

    Form().InEnterAddress(u"我的自选"_s);
    HoldRows(2);
    Form().FormKeyDown(Qt::Key_Delete, {});
    EXPECT_EQ(myStocks->lines[MyStocksGroup], QStringList{u"1000001;12.00;"_s});
    EXPECT_EQ(myStocks->server.filter(u"delete"_s).size(), 1);
}

TEST_F(FormTest, AWheelStepMovesTheRowBarWithoutPagingAgain)
{
    Form().InEnterAddress(u"上证Ａ股"_s);
    HoldRows(95);
    Form().tmr_ReSizeTimer();
    int moved = 0;
    // The bar has to show the new position without sending valueChanged, which would make the form
    // page a second time for one wheel step.
    QObject::connect(&Form().RowScrollBar(), &QScrollBar::valueChanged, [&moved] { ++moved; });

    Form().FormMouseWheel(-120);

    EXPECT_EQ(moved, 0);
    EXPECT_EQ(Form().RowScrollBar().value(), Package().PublicVar().RightBarPos);
}

TEST_F(FormTest, TheWheelStepsByNotchesAndIgnoresSidewaysTurns)
{
    Form().InEnterAddress(u"上证Ａ股"_s);
    HoldRows(95);
    const auto position = [this] { return Package().PublicVar().RightBarPos; };
    ASSERT_EQ(position(), 0);

    Form().FormMouseWheel(0);
    EXPECT_EQ(position(), 0);
    // A notch is 120. Smaller turns add up until they reach it: 40 and 80 move nothing, 120 does.
    // A turn of 0, as a sideways wheel gives, moves nothing either.
    Form().FormMouseWheel(-40);
    Form().FormMouseWheel(-40);
    EXPECT_EQ(position(), 0) << "two thirds of a notch";
    Form().FormMouseWheel(-40);
    EXPECT_GT(position(), 0) << "a whole notch down";
}

TEST_F(FormTest, ALeftPageAsksTheServersForNothingMore)
{
    Form().InEnterAddress(u"上证Ａ股"_s);
    // Switched off by hand, so that the last check can tell whether the timer switched it on
    // again.
    SectorQuotesDM()->SetActiveed(false);
    Form().Leave();

    EXPECT_FALSE(Form().EmptyBoardRetryPending());
    Form().tmr_ReSizeTimer();
    EXPECT_FALSE(SectorQuotesDM()->GetActiveed()) << "the resize timer restarted a left page";
}

TEST_F(FormTest, APressOffersTheContextMenuOfTheBoard)
{
    Form().InEnterAddress(u"901"_s);
    // The menu is chosen at the press, from the kind of board that is open. A user module has one
    // even without rows, a market board needs a focused row.
    Form().FormMouseDown(Qt::RightButton, false, QPoint(5, 5));
    EXPECT_EQ(Form().ContextMenu(), &Form().ContextMenus().ppm_ZXG()) << "a user module without rows";

    Form().InEnterAddress(u"上证Ａ股"_s);
    Form().FormMouseDown(Qt::RightButton, false, QPoint(5, 5));
    EXPECT_EQ(Form().ContextMenu(), nullptr) << "a market board without a focused row";
}

TEST_F(FormTest, TheInformationRowCountsComeFromTheUsersFile)
{
    // A count that is not a number falls back to 30, and so does one the file does not give.
    WriteConfig(u"MyStockInfo.txt"_s, "[MyStock]\nHYXW=5\nGG=abc\n");
    const TInfoRowCounts counts = Form().InfoRowCounts();
    EXPECT_EQ(counts.FHYXW, 5);
    EXPECT_EQ(counts.FGGXW, 30);
    EXPECT_EQ(counts.FGG, 30);
    EXPECT_EQ(counts.FYB, 30);
}

TEST_F(FormTest, WithoutTheUsersFileTheInformationListsFillNothing)
{
    // A missing file differs from a missing count: everything stays 0 and the 30 does not apply.
    const TInfoRowCounts counts = Form().InfoRowCounts();
    EXPECT_EQ(counts.FHYXW + counts.FGGXW + counts.FGG + counts.FYB, 0);
}

TEST_F(FormTest, TheColumnsScrollOnlyWhenTheyAreWiderThanTheView)
{
    Form().InEnterAddress(u"上证Ａ股"_s);
    Form().ColumnScrollBar().setValue(40);
    const int hidden = Form().Header().ScrollableBandWidth() - Form().Header().ScrollableVisibleWidth();
    // Value 40 shifts the columns by half of what is hidden: with 200 pixels hidden, 40 * 200 / 80
    // = 100. The table must move by the same amount, or its cells would stand under the wrong
    // titles.
    EXPECT_EQ(Form().Header().LeftCoord(), hidden > 0 ? 40 * hidden / 80 : 0);
    EXPECT_EQ(Form().Table().MoveOffset(), Form().Header().LeftCoord());

    Form().resize(3000, 578);
    Form().InEnterAddress(u"上证Ａ股"_s);
    Form().ColumnScrollBar().setValue(40);
    EXPECT_EQ(Form().Header().LeftCoord(), 0) << "columns narrower than the view do not move";
}

TEST_F(FormTest, TheFinanceAndStatisticsPagesRecordTheUsersVisits)
{
    Form().GetUserInfo(-1, 2);
    EXPECT_EQ(addresses->entered, QStringList{u"统计|"_s});
    // This pair records nothing, so the list keeps the one entry made before.
    Form().GetUserInfo(3, 5);
    EXPECT_EQ(addresses->entered.size(), 1);
}

// The form's own board menu reaches the screen as a popup with its boards
// drawn: some pixel of the first item's row differs from the menu's margin.
TEST_F(FormTest, APressOnAKindTabPopsItsBoardMenuUpDrawn)
{
    ZorControl::TKvtTabSet& bar = Form().KindTabs();
    QCoreApplication::processEvents();
    const QPoint at(24 + bar.GetTabWidth() - 4, bar.height() / 2);  // the arrow of the first kind (Ａ股)
    QMouseEvent press(QEvent::MouseButtonPress, at, bar.mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&bar, &press);
    QCoreApplication::processEvents();

    QMenu& menu = Form().KindMenus().Popup(0);
    ASSERT_TRUE(menu.isVisible());
    EXPECT_EQ(menu.windowType(), Qt::Popup);
    EXPECT_EQ(QApplication::activePopupWidget(), &menu);
    QStringList boards;
    for (const QAction* item : menu.actions())
        boards << item->text();
    EXPECT_EQ(boards, (QStringList{u"沪深Ａ股"_s, u"上证Ａ股"_s, u"深证Ａ股"_s}));

    // Taken from the screen and not rendered by the menu itself, so a popup that is open but never
    // painted is noticed.
    const QImage shown = menu.screen()->grabWindow(menu.winId()).toImage();
    const QRect firstItem = menu.actionGeometry(menu.actions().first());
    // One pixel in from the corner stands for the background. The search stops at the first pixel
    // that differs from it.
    const QColor margin = shown.pixelColor(firstItem.left() + 1, firstItem.top() + 1);
    bool drawn = false;
    for (int y = firstItem.top(); y <= firstItem.bottom() && !drawn; ++y)
        for (int x = firstItem.left(); x <= firstItem.right() && !drawn; ++x)
            drawn = shown.pixelColor(x, y) != margin;
    EXPECT_TRUE(drawn) << "the first board's row shows nothing but its background";
    // An open popup would otherwise still be the active one when the next test starts.
    menu.hide();
}

}  // namespace
