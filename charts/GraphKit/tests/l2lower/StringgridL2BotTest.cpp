/*
 * Drives the level-2 order grid, a tab column beside a sale and a buy half, through its public
 * calls and synthetic mouse events, then checks bar state, stored data and painted pixels. The
 * fixture installs a theme in which each colour key has a value of its own, so one pixel tells
 * which key painted it. Data calls fill a half, a later bar check sizes its scroll bar and queue
 * picture, and a shot renders the result. The last tests draw the queue picture directly, without
 * a grid.
 */
#include "GraphKit/l2lower/StringgridL2Bot.h"

#include "GraphKit/drawing/HQDrawColor.h"
#include "GraphKit/gridbase/ZorScrollBarX.h"
#include "GraphKit/hintwindow/ZorHintWindow.h"
#include "GraphKit/l2lower/L2QueueImage.h"
#include "GridTestSupport.h"
#include "PointerEvents.h"
#include "klinegraph/ChartTheme.h"

#include <QCoreApplication>
#include <QPainter>
#include <QWheelEvent>

#include <gtest/gtest.h>

namespace GraphKit {
namespace {

using ZorControl::colorOf;
using ZorControl::TColor;

// The ten values differ from one another and from the black background, so a matching pixel can
// come from only one theme key. Keep them distinct when adding a key, or the pixel checks become
// ambiguous.
constexpr TColor Normal = 0x101010;
constexpr TColor TitleBarBK = 0x202020;
constexpr TColor Volume2 = 0x303030;
constexpr TColor Border = 0x404040;
constexpr TColor Highlight = 0x505050;
constexpr TColor HighlightBK = 0x606060;
constexpr TColor SelectText = 0x707070;
constexpr TColor RowLine = 0x808080;
constexpr TColor GridLine = 0x909090;
constexpr TColor MouseOnTab = 0xA0A0A0;

// Grid at (10, 20) on its host, 600 x 184: columns 17, 291 and 292 wide.
class L2BotTest : public ::testing::Test {
protected:
    static constexpr int GridWidth = 600;
    // Integer division gives the sale half (600 - 17) / 2 = 291; the buy half takes the remaining
    // 292.
    static constexpr int SaleWidth = (GridWidth - 17) / 2;

    // The order matters: the theme is in place before the grid is created and asked for its skin
    // colours, and the bars are checked only once the grid has its geometry and the host is shown.
    // The host owns the grid as its child, so nothing here deletes it.
    L2BotTest()
    {
        const std::pair<const char*, TColor> keys[] = {
            {"Normal", Normal},         {"TitleBarBK", TitleBarBK},   {"Volume2", Volume2},
            {"Border", Border},         {"Highlight", Highlight},     {"HighlightBK", HighlightBK},
            {"SelectText", SelectText}, {"Grid_Line_HFSBotmCol", RowLine}, {"GridLine", GridLine},
            {"MouseOnTabFontColor", MouseOnTab}};
        for (const auto& [key, color] : keys)
            theme->chart->colors.insert(QString::fromLatin1(key), color);
        palettehub::ColorThemeServices.set(theme);
        grid = new TStringgridL2Bot(&host);
        grid->GetCurSkinColor();
        host.resize(640, 220);
        grid->setGeometry(10, 20, GridWidth, TStringgridL2Bot::DefaultHeight);
        host.show();
        grid->CheckScrollBar();
    }
    // The shared theme service is global, so it is emptied for the next test. This body runs
    // before the members are destroyed, so the grid goes down with its host after the theme has
    // been taken out.
    ~L2BotTest() override { palettehub::ColorThemeServices.reset(); }

    // Prices rise by one from 10 so that levels can be told apart, and each level lists as many
    // volumes as it declares. With fifteen volumes a level takes three lines, which is where the
    // line counts in the tests come from.
    static TL2OrderQueuItemArr levels(int count, int volumesEach)
    {
        TL2OrderQueuItemArr queue;
        for (int level = 0; level < count; ++level)
            queue.push_back({volumesEach, 10.0F + level, volumesEach, std::vector<std::int32_t>(volumesEach, 1234)});
        return queue;
    }
    // Times rise by one from 93000, so the last bill is the newest. The tests pass direction 2 for
    // the sale half and 1 for the buy half.
    static TUIBillDrawnDynArray drawnBills(int count, std::int32_t direction)
    {
        TUIBillDrawnDynArray bills(count);
        for (int i = 0; i < count; ++i)
            bills[i] = {QStringLiteral("青岛啤酒"), 93000 + i, 92900, 10.0F, 50.0F, direction, 10.0F};
        return bills;
    }
    // Fills only the angle delta, 120 being one notch, and leaves the pixel delta empty. The event
    // is delivered at once, so the bar can be read straight after the call.
    void wheel(QPoint at, int delta)
    {
        QWheelEvent event(at, grid->mapToGlobal(at), {}, {0, delta}, Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(grid->viewport(), &event);
    }
    // Looks for an exact match, so blended edge pixels of smoothed text do not count and one fully
    // coloured pixel is enough. Both loops include their end because QRect's right and bottom are
    // the last pixels inside.
    bool hasColorIn(const QImage& image, const QRect& box, TColor color) const
    {
        for (int y = box.top(); y <= box.bottom(); ++y)
            for (int x = box.left(); x <= box.right(); ++x)
                if (image.pixelColor(x, y) == colorOf(color))
                    return true;
        return false;
    }

    std::shared_ptr<graphkittest::ChartTheme> theme = std::make_shared<graphkittest::ChartTheme>();
    QWidget host;
    TStringgridL2Bot* grid = nullptr;
};

// The rows add up to 18 + 166 = 184, the default height. The bars are children of the host, so
// their rectangles carry the grid's offset of (10, 20): the top is 20 + 18 = 38 and the sale bar
// ends at 10 + 17 + 291 = 318.
TEST_F(L2BotTest, LayoutSplitsTheHalvesAndPutsTheBarsOnTheHost)
{
    EXPECT_EQ(grid->GetRowHeights(0), 18);
    EXPECT_EQ(grid->GetRowHeights(1), 166);
    EXPECT_EQ(grid->GetColWidths(0), 17);
    EXPECT_EQ(grid->GetColWidths(1), SaleWidth);
    EXPECT_EQ(grid->GetColWidths(2), GridWidth - 17 - SaleWidth);
    TZorScrollBarX* sale = grid->SaleBar();
    TZorScrollBarX* buy = grid->BuyBar();
    EXPECT_EQ(sale->parentWidget(), &host);
    EXPECT_EQ(sale->geometry(), QRect(10 + 17 + SaleWidth - sale->width(), 38, sale->width(), 165));
    EXPECT_EQ(buy->geometry(), QRect(10 + GridWidth - buy->width(), 38, buy->width(), 165));
    EXPECT_EQ(sale->GetLargeChange(), 7);
    EXPECT_TRUE(sale->isHidden());
}

TEST_F(L2BotTest, QueueVolumesAreKeptInHands)
{
    // Volumes arrive in shares and are stored in hands of 100, cut down and capped at 9999:
    // 12345678 gives 123456, stored as 9999, while 1234 gives 12.
    grid->UpdateL2NumOneSale({{2, 10.0F, 2, {12345678, 1234}}}, 12346912);
    EXPECT_EQ(grid->SaleQueue().front().Volumes, (std::vector<std::int32_t>{9999, 12}));
    EXPECT_TRUE(grid->BuyQueue().empty());
}

TEST_F(L2BotTest, QueueImageFollowsTheNextBarCheck)
{
    // Storing a queue does not redraw its picture; the picture is made when the bars are next
    // checked. Adding an empty list of big orders brings that check about without changing any
    // data.
    grid->UpdateL2NumOneSale(levels(2, 15), 0);
    const QRect firstLabel(4, 2, 20, 12);
    EXPECT_FALSE(hasColorIn(grid->SaleQueueImage(), firstLabel, Normal));
    grid->AddDayDealHugeBillListsEx({});
    EXPECT_TRUE(hasColorIn(grid->SaleQueueImage(), firstLabel, Normal));
    // Six lines fit below the title: no bar, the image fills the cell.
    EXPECT_TRUE(grid->SaleBar()->isHidden());
    // Two levels of three lines need 6 x 18 = 108 pixels, less than the 166 of the cell, so the
    // picture takes the size of the cell instead of its own text.
    EXPECT_EQ(grid->SaleQueueImage().size(), QSize(SaleWidth, 166));
}

TEST_F(L2BotTest, LongQueueShowsTheBarFromItsFirstLine)
{
    // Ten levels of three lines make 30 lines. The bar's maximum is the last line index, 29, and
    // the picture is 30 x 18 = 540 pixels high, narrowed to leave room for the bar.
    grid->UpdateL2NumOneBuy(levels(10, 15), 0);
    grid->AddDayDealHugeBillListsExBuy({});
    TZorScrollBarX* bar = grid->BuyBar();
    ASSERT_FALSE(bar->isHidden());
    EXPECT_EQ(bar->GetMax(), 29);
    EXPECT_EQ(grid->BuyQueueImage().size(), QSize(SaleWidth - bar->width() - 8, 30 * 18));
    // Moves away from the top first, so that the final check proves that a newly sent queue
    // returns the bar to its first line, even when the data is equal.
    bar->SetPosition(5);
    grid->UpdateL2NumOneBuy(levels(10, 15), 0);
    grid->AddDayDealHugeBillListsExBuy({});
    EXPECT_EQ(bar->GetPosition(), 0);
}

// Follows the position through each step: two notches down give 2, one up gives 1. Over the title
// or the other half it stays at 1, and two half notches together make the move to 2.
TEST_F(L2BotTest, WheelOverABodyMovesItsBarAndPassesTheRestOn)
{
    grid->UpdateL2NumOneSale(levels(10, 15), 0);
    grid->AddDayDealHugeBillListsEx({});
    TZorScrollBarX* bar = grid->SaleBar();
    ASSERT_FALSE(bar->isHidden());
    wheel({100, 100}, -240);
    EXPECT_EQ(bar->GetPosition(), 2);
    wheel({100, 100}, 120);
    EXPECT_EQ(bar->GetPosition(), 1);
    wheel({100, 5}, -120);  // over the title
    EXPECT_EQ(bar->GetPosition(), 1);
    // The sale half ends at 17 + 291 = 308, so x = 400 lies in the buy half, whose queue is empty.
    wheel({400, 100}, -120);  // the buy half has no bar
    EXPECT_EQ(bar->GetPosition(), 1);
    wheel({100, 100}, -60);  // a touchpad's half notches add up
    EXPECT_EQ(bar->GetPosition(), 1);
    wheel({100, 100}, -60);
    EXPECT_EQ(bar->GetPosition(), 2);
}

// The point is passed in screen coordinates. A point over the body is accepted, one over the title
// is not, and a disabled grid refuses even the point it took before.
TEST_F(L2BotTest, TheWheelIsReceivedOverADataRowOfAShownGrid)
{
    const QPoint body = grid->viewport()->mapToGlobal(QPoint(100, 100));
    EXPECT_TRUE(grid->ReceiveMouseWheel(body));
    EXPECT_FALSE(grid->ReceiveMouseWheel(grid->viewport()->mapToGlobal(QPoint(100, 5))));  // the title
    grid->setEnabled(false);
    EXPECT_FALSE(grid->ReceiveMouseWheel(body));
}

// The queue picture scrolls by whole lines: each level of fifteen volumes
// takes three, and its price is written on its first.
TEST_F(L2BotTest, BarPositionPicksTheFirstLineShown)
{
    constexpr TColor Up = 0x0000FF;
    // All three price keys get the same colour, so the search finds a price whichever way it
    // compares with the previous close. The price colours are static in THQDrawColor, so they have
    // to be loaded again after the theme changes.
    for (const char* key : {"PriceUp", "PriceDown", "PriceSame"})
        theme->colors->colors.insert(QString::fromLatin1(key), Up);
    THQDrawColor::SetPriceColor();
    grid->SetPreClose(1.0F);
    grid->UpdateL2NumOneSale(levels(10, 15), 0);
    grid->AddDayDealHugeBillListsEx({});
    // Starts just right of the 17 pixel tab column and just below the 18 pixel title, and stops
    // short of the right edge to stay clear of the scroll bar.
    const QRect firstLine(18, 19, SaleWidth - 30, 16);
    const auto priceOnFirstLine = [&] { return hasColorIn(shot(*grid), firstLine, Up); };
    EXPECT_TRUE(priceOnFirstLine());
    // Position 1 puts a line of volumes on top, without a price. Position 3 skips the three lines
    // of the first level and brings the price of the second one to the top.
    grid->SaleBar()->SetPosition(1);
    EXPECT_FALSE(priceOnFirstLine());
    grid->SaleBar()->SetPosition(3);
    EXPECT_TRUE(priceOnFirstLine());
    // The loaded price colours outlive this fixture, so they are set back to zero and loaded once
    // more; otherwise the test colour would carry over into later tests of the same process.
    for (const char* key : {"PriceUp", "PriceDown", "PriceSame"})
        theme->colors->colors.insert(QString::fromLatin1(key), 0);
    THQDrawColor::SetPriceColor();
}

// One mixed list is split by direction: twenty sale bills give a maximum of 19, and the bar starts
// at 19 - 7 = 12, a page of 7 before the end, where the newest bills are. The three buy bills fit
// without a bar.
TEST_F(L2BotTest, NewCancelledOrdersShowTheNewest)
{
    grid->ShowDrawBillInstance();
    TUIBillDrawnDynArray bills = drawnBills(20, 2);
    const TUIBillDrawnDynArray buys = drawnBills(3, 1);
    bills.insert(bills.end(), buys.begin(), buys.end());
    grid->SetBillDrawnList(bills);
    ASSERT_FALSE(grid->SaleBar()->isHidden());
    EXPECT_EQ(grid->SaleBar()->GetMax(), 19);
    EXPECT_EQ(grid->SaleBar()->GetPosition(), 12);
    EXPECT_TRUE(grid->BuyBar()->isHidden());
    // The picture is not examined here; the call makes the grid paint its bill rows in the
    // scrolled state.
    shot(*grid);
}

TEST_F(L2BotTest, BigOrderBarCountsTheSidesListedOrders)
{
    grid->ShowHugeBill();
    TUIDayDealHugeBillDynArray bills;
    // The fourth value is 3 for i = 2, 5, 8, 11 and 14. Those five orders are not counted for the
    // bar, so eleven remain: the maximum is 10 and the start is 10 - 7 = 3.
    for (int i = 0; i < 16; ++i)
        bills.push_back({93000 + i, 0, 10.0F, i % 3 == 2 ? 3 : 1, 500, 1});
    grid->AddDayDealHugeBillListsExBuy(bills);
    ASSERT_FALSE(grid->BuyBar()->isHidden());
    EXPECT_EQ(grid->BuyBar()->GetMax(), 10);
    EXPECT_EQ(grid->BuyBar()->GetPosition(), 3);
    // Sending the same orders again adds none, and the list keeps all sixteen, including the five
    // that the bar leaves out.
    grid->AddDayDealHugeBillListsExBuy(bills);  // all held already
    EXPECT_EQ(grid->DayDealHugeBillsBuy().size(), 16u);
    shot(*grid);
}

TEST_F(L2BotTest, TabColumnClickSwitchesBothHalves)
{
    // The tab column is x below 17. A click in its lower part picks the big orders and one in its
    // upper part the queue, for both halves together. The two pixels read afterwards show which
    // part has the active background.
    GraphKitTest::clickAt(*grid->viewport(), {8, 150});
    EXPECT_EQ(grid->GetFocusSaleIndex(), TStringgridL2Bot::vwHugeBills);
    EXPECT_EQ(grid->GetFocusBuyIndex(), TStringgridL2Bot::vwHugeBills);
    QImage image = shot(*grid);
    EXPECT_EQ(image.pixelColor(8, 170), colorOf(HighlightBK));
    EXPECT_EQ(image.pixelColor(8, 20), QColor(Qt::black));
    GraphKitTest::clickAt(*grid->viewport(), {8, 40});
    EXPECT_EQ(grid->GetFocusSaleIndex(), TStringgridL2Bot::vwQueue);
    EXPECT_EQ(grid->GetFocusBuyIndex(), TStringgridL2Bot::vwQueue);
    image = shot(*grid);
    EXPECT_EQ(image.pixelColor(8, 20), colorOf(HighlightBK));
}

// The twenty orders arrive while the big order view is inactive. They are kept but give neither
// rows nor a bar, and they appear once the view is active and shown again, without being sent a
// second time.
TEST_F(L2BotTest, InactiveBigOrdersLeaveBothHalvesEmptyWithoutBars)
{
    TUIDayDealHugeBillDynArray bills;
    for (int i = 0; i < 20; ++i)
        bills.push_back({93000 + i, 0, 10.0F, 1, 500, 2});
    grid->SetNumOneHugeActive(false);
    grid->AddDayDealHugeBillListsEx(bills);
    GraphKitTest::clickAt(*grid->viewport(), {8, 150});
    EXPECT_TRUE(grid->SaleBar()->isHidden());
    EXPECT_TRUE(grid->BuyBar()->isHidden());
    const QImage image = shot(*grid);
    // Normal is the text colour of the rows, so its absence from the body below the sale title
    // shows that no row was written.
    EXPECT_FALSE(hasColorIn(image, QRect(18, 19, SaleWidth - 1, 160), Normal));
    grid->SetNumOneHugeActive(true);
    grid->ShowHugeBill();
    EXPECT_FALSE(grid->SaleBar()->isHidden());
    EXPECT_TRUE(hasColorIn(shot(*grid), QRect(18, 19, SaleWidth - 1, 160), Normal));
}

// Without data the row lines are still painted, on the last pixel row above each 18 pixel step: 18
// + 18 = 36 and 36 + 18 = 54 for the first two. The pixel between them at y = 40 stays black, and
// the column edges fall at x = 17 and 17 + 291 = 308.
TEST_F(L2BotTest, PaintShowsTitlesRowLinesAndBorders)
{
    const QImage image = shot(*grid);
    EXPECT_EQ(image.pixelColor(100, 0), colorOf(Border));
    EXPECT_EQ(image.pixelColor(100, 2), colorOf(TitleBarBK));
    EXPECT_EQ(image.pixelColor(100, 36), colorOf(RowLine));
    EXPECT_EQ(image.pixelColor(400, 54), colorOf(RowLine));
    EXPECT_EQ(image.pixelColor(100, 40), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(17, 100), colorOf(HighlightBK));
    EXPECT_EQ(image.pixelColor(17 + SaleWidth, 100), colorOf(GridLine));
    EXPECT_TRUE(hasColorIn(image, QRect(22, 4, 60, 12), Highlight));
}

TEST_F(L2BotTest, HoverLightsTheTabCaption)
{
    // Without mouse tracking, moves would reach the viewport only while a button is held, and
    // hovering would have no effect.
    EXPECT_TRUE(grid->viewport()->hasMouseTracking());
    grid->ShowDrawBillInstance();  // no tab active
    const QRect caption(3, 30, 14, 30);
    // Starts from a point outside the tab column, so the first shot shows the caption unlit. The
    // last move checks that the light goes out again when the pointer leaves.
    GraphKitTest::moveTo(*grid->viewport(), {100, 100});
    EXPECT_FALSE(hasColorIn(shot(*grid), caption, MouseOnTab));
    GraphKitTest::moveTo(*grid->viewport(), {8, 40});
    EXPECT_TRUE(hasColorIn(shot(*grid), caption, MouseOnTab));
    GraphKitTest::moveTo(*grid->viewport(), {100, 100});
    EXPECT_FALSE(hasColorIn(shot(*grid), caption, MouseOnTab));
}

// The link's rectangle is read after a paint, once with the link off and once with it on. Its
// right edge lies 6 pixels inside the sale half, at 17 + 291 - 6 = 302. The click also ends the
// hand cursor set by hovering.
TEST_F(L2BotTest, ActiveLinkFiresOnClick)
{
    int clicks = 0;
    grid->SetOnZBWTClick([&clicks](QObject*) { ++clicks; });
    shot(*grid);
    EXPECT_TRUE(grid->SaleLinkRect().isEmpty());
    grid->SetLinkActive(true);
    shot(*grid);
    const QRect link = grid->SaleLinkRect();
    ASSERT_FALSE(link.isEmpty());
    EXPECT_EQ(link.right(), 17 + SaleWidth - 6);
    GraphKitTest::moveTo(*grid->viewport(), link.center());
    EXPECT_EQ(grid->viewport()->cursor().shape(), Qt::PointingHandCursor);
    GraphKitTest::clickAt(*grid->viewport(), link.center());
    EXPECT_EQ(clicks, 1);
    EXPECT_NE(grid->viewport()->cursor().shape(), Qt::PointingHandCursor);
}

// Fills the previous close, the queue, the big orders and the bills first, so that each check
// afterwards shows a value that was really cleared. Dropping big orders from the empty list and
// painting must both work in that state.
TEST_F(L2BotTest, ClearDataEmptiesEverything)
{
    grid->SetPreClose(9.5F);
    grid->UpdateL2NumOneSale(levels(10, 15), 0);
    grid->AddDayDealHugeBillListsEx({{93000, 0, 10.0F, 1, 5, 2}});
    grid->SetBillDrawnList(drawnBills(3, 2));
    grid->ClearData();
    EXPECT_EQ(grid->GetPreClose(), 0.0F);
    EXPECT_TRUE(grid->SaleQueue().empty());
    EXPECT_TRUE(grid->DayDealHugeBillsSale().empty());
    EXPECT_TRUE(grid->BillDrawnList().empty());
    EXPECT_TRUE(grid->SaleBar()->isHidden());
    grid->DelDayDealHugeBillListsEx();  // nothing left to drop
    shot(*grid);
}

TEST_F(L2BotTest, PreCloseAlsoColoursTheOrderQueueHints)
{
    grid->SetPreClose(12.5F);
    EXPECT_EQ(GraphKit::G_HintPreClose, 12.5F);
    // The hint's previous close is a global, so it is put back to zero instead of leaking into
    // later tests.
    grid->SetPreClose(0);
}

TEST_F(L2BotTest, UncalledDrawersPaintWithinTheirRect)
{
    QImage image(400, 200, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter canvas(&image);
    // The vector is changed in place by the drawing call: its third entry goes in as -3 and comes
    // back as 1. Callers must not count on their volumes staying as passed.
    std::vector<std::int32_t> volumes{-1, 5, -3};
    grid->BDrawNumOne(canvas, QRect(0, 0, 400, 100), volumes, {10.5F});
    EXPECT_EQ(volumes[2], 1);
    grid->DrawDrawnBillEx(canvas, QRect(0, 100, 400, 100), {{93000, 93000, 10.F, 3, 50, 1}});
    canvas.end();
    // Compares with a fresh black image of the same size and format, so any painted pixel makes
    // the two differ.
    EXPECT_NE(image, [] {
        QImage blank(400, 200, QImage::Format_RGB32);
        blank.fill(Qt::black);
        return blank;
    }());
}

TEST_F(L2BotTest, LineHeightBelowOneIsIgnored)
{
    // Zero is refused and the former height of 18 stays; a height of 20 is taken.
    grid->SetLineHeight(0);
    EXPECT_EQ(grid->GetLineHeight(), 18);
    grid->SetLineHeight(20);
    EXPECT_EQ(grid->GetLineHeight(), 20);
}

// The labels run out after ten levels; later levels show their price and
// volumes without one.
TEST(L2QueueImage, LevelsPastTheTenthDrawWithoutALabel)
{
    TL2OrderQueuItemArr queue;
    // One volume per level keeps each level on a single line, so line n of the picture is level n
    // and the indexes below can be used for both.
    for (int level = 0; level < 12; ++level)
        queue.push_back({1, 10.0F, 1, {5}});
    const TL2QueueImageStyle style{&B_NUMS, 18, false, 10.0F, ZorControl::clWhite, ZorControl::clBlack};
    const QImage image = TL2QueueImage::Draw(queue, QSize(280, 12 * 18), style);
    // Looks only at x from 4 to 13, where the label stands, so the price and volume further right
    // do not count as ink.
    const auto inked = [&image](int line) {
        for (int y = 2 + line * 18; y < 2 + line * 18 + 14; ++y)
            for (int x = 4; x < 14; ++x)
                if (image.pixelColor(x, y) != QColor(Qt::black))
                    return true;
        return false;
    };
    EXPECT_TRUE(inked(9));
    EXPECT_FALSE(inked(10));
    EXPECT_FALSE(inked(11));
}

// At 800 x 600 a side of the lower grid leaves the queue picture about 160
// pixels: it takes fewer volumes a line, and the column before every later
// cell stays clear, so no volume runs into the next.
TEST(L2QueueImage, VolumesOfANarrowPictureDoNotTouch)
{
    constexpr int Width = 160;
    constexpr int LineHeight = 18;
    // 9999 is the cap on stored volumes and so among the widest numbers a cell has to hold.
    const TL2OrderQueuItemArr queue{{1, 10.0F, 20, std::vector<std::int32_t>(20, 9999)}};
    TL2QueueImageStyle style{&B_NUMS, LineHeight, false, 10.0F, ZorControl::clWhite, ZorControl::clBlack};
    // The number of volumes per line is worked out first, since both the line count and the
    // picture's height depend on it. The drawing must use the same value through the style.
    style.volumesPerLine = L2Queue::VolumesPerLineIn(Width, TL2QueueImage::VolumeCellWidth());
    const int lines = L2Queue::QueueLines(queue, style.volumesPerLine);
    const QImage image = TL2QueueImage::Draw(queue, QSize(Width, lines * LineHeight), style);
    const int cell = Width / style.volumesPerLine;
    const auto clear = [&image](int x, int top) {
        for (int y = top; y < top + LineHeight - 4; ++y)
            if (image.pixelColor(x, y) != QColor(Qt::black))
                return false;
        return true;
    };
    ASSERT_GT(lines, 1);
    // The first line is left out because it carries the price, the last because it may hold fewer
    // volumes. With four volumes a line, for example, a cell would be 40 wide and the first column
    // checked x = 4 + 40 - 1 = 43.
    for (int line = 1; line < lines - 1; ++line)  // full lines of volumes, each cell from 4 + k x cell
        for (int k = 1; k < style.volumesPerLine; ++k)
            EXPECT_TRUE(clear(4 + k * cell - 1, 2 + line * LineHeight)) << "line " << line << " cell " << k;
}

// The queue does hold a level, so the null image comes from the zero width and not from missing
// data.
TEST(L2QueueImage, EmptySizeGivesNoImage)
{
    EXPECT_TRUE(TL2QueueImage::Draw({{1, 10.0F, 1, {5}}}, QSize(0, 18), {}).isNull());
}

}  // namespace
}  // namespace GraphKit
