/*
 * Tests the quote panel as a whole widget: its level-1, index, history and level-2 layouts, masked
 * redraws into a back buffer, data setters, tabs, the scrolling short-line list, title icons and
 * the name-prefix hint. The fixtures show a level-1 panel offscreen, and derived ones switch it to
 * level 2 or attach a related-codes popup. Tests send mouse events through the helpers of
 * PanelTestSupport and then read the panel's state or its pixels. Layout comes first in most of
 * them, since click points are computed from the cell rectangles of the moment.
 */
#include "ZorControl/quote/panel/L1Vcl.h"

#include "ZorControl/quote/panel/PricePanRela.h"
#include "ZorControl/quote/panelcharts/PricePanChart.h"

#include "PanelTestSupport.h"
#include "palettehub/ColorThemeEx.h"

#include <QImage>
#include <QPixmap>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <stdexcept>
#include <vector>

using namespace ZorControl;
using namespace paneltest;

namespace {

// TColor keeps red in the low byte and blue in the high one, the reverse of the usual RGB
// notation.
constexpr TColor red = 0x0000FF;
constexpr TColor blue = 0xFF0000;
constexpr TColor green = 0x00FF00;

using Heights = std::array<int, 7>;

// Reads the seven cells of a level-1 layout into one value, so a whole layout can be compared at
// once. In level 2 it would cover just the first seven of eleven.
Heights cellHeights(const TL1Vcl& panel)
{
    Heights heights{};
    for (int i = 0; i < 7; ++i)
        heights[static_cast<std::size_t>(i)] = panel.GetCellHeights(i);
    return heights;
}

// A panel shown offscreen, so that size changes re-lay it out at once.
struct L1PanelFixture : ::testing::Test {
    L1PanelFixture()
    {
        panel.resize(TL1Vcl::L1Width, 600);
        panel.show();
    }

    void enterL2(int height = 700)
    {
        // The form is switched before the size is set, so the new height is laid out with the
        // level-2 cells.
        panel.SetIsCurL2Form(true);
        panel.resize(TL1Vcl::L2Width, height);
    }

    // The centre of tab column `tab` of the tab strip.
    QPoint tabPoint(int tab) const
    {
        // The tab strip is the last cell in both layouts, 6 in level 1 and 10 in level 2. This
        // stops being true once a test changes the cell count. The tab number is not checked, so a
        // column past the last tab can be asked for on purpose.
        const QRect strip = panel.GetCellRect(panel.GetCellCount() - 1);
        const int width = panel.GetIsCurL2Form() ? TL1Vcl::L2TabWidth : TL1Vcl::L1TabWidth;
        return QPoint(strip.left() + tab * width + width / 2, strip.center().y());
    }

    static TUIBillShortLineDynArray alerts(int count)
    {
        TUIBillShortLineDynArray list;
        // The times fall as i rises, 93000 + count down to 93001, so the list arrives newest first
        // and a test can see whether the panel sorts it. The kinds run through 1 to 6.
        for (int i = 0; i < count; ++i)
            list.push_back({QStringLiteral("code%1").arg(i), 600000 + i, 93000 + count - i, 1 + i % 6, 100.0f * i});
        return list;
    }

    TL1Vcl panel;
};

// --- Layouts -------------------------------------------------------------

struct L1LayoutCase {
    const char* name;
    bool index;
    bool history;
    // Used in history mode alone; the other cases leave the panel on its own tab.
    int tab;
    int height;
    Heights heights;
};

class L1Layout : public L1PanelFixture, public ::testing::WithParamInterface<L1LayoutCase> {};

TEST_P(L1Layout, GivesEachCellItsHeightStackedFromTheTop)
{
    const auto& c = GetParam();
    // The fixture already has a height of 600, so the panel is made small first; otherwise the
    // last resize would change nothing in the 600-pixel cases and lay out nothing.
    panel.resize(TL1Vcl::L1Width, 100);
    panel.SetIsIndex(c.index);
    if (c.history) {
        panel.SetHistMultState(true);
        panel.SetTabIndex(c.tab);
    }
    panel.resize(TL1Vcl::L1Width, c.height);

    EXPECT_EQ(panel.width(), TL1Vcl::L1Width);
    ASSERT_EQ(panel.GetCellCount(), 7);
    EXPECT_EQ(cellHeights(panel), c.heights);
    int top = 0;
    for (int i = 0; i < 7; ++i) {
        const QRect cell = panel.GetCellRect(i);
        EXPECT_EQ(cell.top(), top) << "cell " << i;
        EXPECT_EQ(cell.left(), 0);
        EXPECT_EQ(cell.width(), TL1Vcl::L1Width);
        top += c.heights[static_cast<std::size_t>(i)];
    }
}

// One cell takes what the fixed ones leave. For a stock that is the tab area: 600 - 41 - 100 - 100
// - 46 - 150 - 16 = 147, and 0 when the panel is too short. In history mode without a tab it is
// cell 3 for a stock, 600 - 257 = 343, and cell 4 for an index, 600 - 274 = 326. With a tab
// selected, the cells between title and tab area collapse to 0.
INSTANTIATE_TEST_SUITE_P(
    Layouts, L1Layout,
    ::testing::Values(
        L1LayoutCase{"stock", false, false, 0, 600, {41, 100, 100, 46, 150, 147, 16}},
        L1LayoutCase{"stockTooShort", false, false, 0, 300, {41, 100, 100, 46, 150, 0, 16}},
        L1LayoutCase{"stockHistoryNoTab", false, true, -1, 600, {41, 100, 100, 343, 0, 0, 16}},
        L1LayoutCase{"stockHistoryTab", false, true, 1, 600, {41, 0, 0, 0, 0, 543, 16}},
        L1LayoutCase{"index", true, false, 0, 600, {40, 120, 96, 96, 72, 158, 18}},
        L1LayoutCase{"indexHistoryNoTab", true, true, -1, 600, {40, 120, 0, 96, 326, 0, 18}},
        L1LayoutCase{"indexHistoryTab", true, true, 2, 600, {40, 0, 0, 0, 0, 542, 18}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(L1PanelFixture, Level2LayoutPlacesElevenCells)
{
    enterL2(700);
    EXPECT_EQ(panel.width(), TL1Vcl::L2Width);
    ASSERT_EQ(panel.GetCellCount(), 11);
    // The panel is split at x 218. Extra height goes to the lower cells: the tab content ends 17
    // above the bottom, 700 - 17 = 683, where the tab strip starts, while the order flow runs down
    // to the bottom edge. The narrow cells 1 and 4, 19 wide, hold the side labels of the sell and
    // buy levels.
    const std::array<QRect, 11> expected{
        rectLTRB(0, 0, 407, 25),     rectLTRB(0, 25, 19, 238),    rectLTRB(19, 25, 218, 238),
        rectLTRB(218, 25, 407, 238), rectLTRB(0, 238, 19, 435),   rectLTRB(19, 238, 218, 435),
        rectLTRB(218, 238, 407, 255), rectLTRB(218, 255, 407, 683), rectLTRB(0, 435, 218, 452),
        rectLTRB(0, 452, 218, 700),  rectLTRB(218, 683, 407, 700)};
    for (int i = 0; i < 11; ++i)
        EXPECT_EQ(panel.GetCellRect(i), expected[static_cast<std::size_t>(i)]) << "cell " << i;
}

TEST_F(L1PanelFixture, Level2LayoutPlacesTheShortLineButtonsInTheTabArea)
{
    enterL2(700);
    const QSize size = panel.GetUpTriangle().size();
    EXPECT_EQ(size, QSize(11, 7));
    // Both buttons stand 2 pixels from the right edge, at x 407 - 11 - 2 = 394. The lower one
    // follows 2 pixels under the upper: 257 + 7 + 2 = 266.
    EXPECT_EQ(panel.GetShortLineUpRect(), QRect(QPoint(407 - 11 - 2, 255 + 2), size));
    EXPECT_EQ(panel.GetShortLineDownRect(), QRect(QPoint(407 - 11 - 2, 257 + 7 + 2), size));
}

TEST_F(L1PanelFixture, LeavingLevel2RestoresTheLevel1Layout)
{
    enterL2();
    panel.SetIsCurL2Form(false);
    EXPECT_EQ(panel.width(), TL1Vcl::L1Width);
    EXPECT_EQ(panel.GetCellCount(), 7);
    EXPECT_EQ(panel.GetCellHeights(0), 41);
}

TEST_F(L1PanelFixture, EnteringLevel2TwiceCreatesThePieChartOnce)
{
    enterL2();
    TPricePanChart* chart = panel.GetPieChart();
    ASSERT_NE(chart, nullptr);
    EXPECT_EQ(chart->GetMargin(3), 0);
    // Entering is tried both while already in level 2 and after leaving it. Callers may hold the
    // chart's pointer, so it has to stay the same object.
    panel.SetIsCurL2Form(true);
    panel.SetIsCurL2Form(false);
    panel.SetIsCurL2Form(true);
    EXPECT_EQ(panel.GetPieChart(), chart);
}

TEST_F(L1PanelFixture, RowCountsFollowTheTabAreaAndTheWidth)
{
    // Whole rows of 19 pixels count and a remainder is dropped: 147 / 19 = 7, and in level 2 (683
    // - 255) / 19 = 22. The number of deal rows depends on the width as well, dropping from 19 to
    // 11 when the panel is 10 pixels narrower.
    EXPECT_EQ(panel.GetRowCount(), 147 / 19);
    EXPECT_EQ(panel.GetDealRowCount(), 19);
    panel.resize(226, 600);
    EXPECT_EQ(panel.GetDealRowCount(), 11);
    enterL2(700);
    EXPECT_EQ(panel.GetRowCount(), 428 / 19);
}

// --- Cells ---------------------------------------------------------------

TEST_F(L1PanelFixture, CellAccessOutsideTheCellsIsGuarded)
{
    // A bad index is treated in two ways: fetching the cell object throws, since there is nothing
    // to return, while the rectangle and height getters answer with an empty value. The setters
    // and InvalidateCell ignore it, and a write to cell 12 must not make the list longer.
    EXPECT_THROW(panel.GetPanCells(7), ZorControl::EAssertionFailed);
    EXPECT_THROW(panel.GetPanCells(-1), ZorControl::EAssertionFailed);
    try {
        panel.GetPanCells(99);
    } catch (const ZorControl::EAssertionFailed& error) {
        EXPECT_EQ(QString::fromUtf8(error.what()), QStringLiteral("无效的绘制区域索引！"));
    }
    EXPECT_NO_THROW(panel.GetPanCells(6));
    EXPECT_EQ(panel.GetCellRect(7), QRect());
    EXPECT_EQ(panel.GetCellHeights(-5), 0);
    panel.SetCellRect(12, QRect(0, 0, 5, 5));
    panel.SetCellHeights(12, 5);
    EXPECT_EQ(panel.GetCellCount(), 7);
    panel.InvalidateCell(40);
    panel.InvalidateCell(-1);
}

TEST_F(L1PanelFixture, MouseToCellFindsTheCellAndRemembersIt)
{
    EXPECT_EQ(panel.MouseToCell(10, 10), 0);
    // Cell 0 covers rows 0 to 40, so y 41 is the first row of cell 1. A point outside gives -1 but
    // does not overwrite the remembered cell.
    EXPECT_EQ(panel.MouseToCell(10, 41), 1);
    EXPECT_EQ(panel.GetLastMouseCell(), 1);
    EXPECT_EQ(panel.MouseToCell(500, 10), -1);
    EXPECT_EQ(panel.GetLastMouseCell(), 1);
}

TEST(PanCell, WidthAndHeightChangesNotifyMovesDoNot)
{
    TPanCell cell;
    int resized = 0;
    cell.SetOnResize([&](QObject*) { ++resized; });
    // Setting a rectangle whose width and height both change counts as one notification. Setting
    // the same size again, or moving the cell, gives none; the later height 4 and width 3 each add
    // one, which makes 3. An unknown bound number reads as 0.
    cell.SetBoundsRect(QRect(0, 0, 10, 10));
    EXPECT_EQ(resized, 1);
    cell.SetBoundsRect(QRect(0, 0, 10, 10));
    cell.SetBound(TPanCell::bkLeft, 5);
    cell.SetBound(TPanCell::bkTop, 7);
    EXPECT_EQ(resized, 1);
    EXPECT_EQ(cell.GetBoundsRect(), QRect(5, 7, 10, 10));
    cell.SetBound(TPanCell::bkWidth, 10);
    cell.SetBound(TPanCell::bkHeight, 4);
    cell.SetBound(TPanCell::bkWidth, 3);
    EXPECT_EQ(resized, 3);
    EXPECT_EQ(cell.GetBoundsRect(), QRect(5, 7, 3, 4));
    EXPECT_EQ(cell.GetBound(TPanCell::bkWidth), 3);
    EXPECT_EQ(cell.GetBound(9), 0);
}

// --- Redraw by mask ------------------------------------------------------

struct MaskCase {
    const char* name;
    bool level2;
    bool index;
};

class MaskRepaint : public L1PanelFixture, public ::testing::WithParamInterface<MaskCase> {};

// Repainting one cell leaves every pixel outside it as it was. The level-2
// title bars fill with their own colour, so it changes with the panel's.
TEST_P(MaskRepaint, TouchesOnlyTheCellsOfTheMask)
{
    if (GetParam().level2)
        enterL2(700);
    // Setting the index flag after the form gives the layout that the loop then measures cell by
    // cell.
    panel.SetIsIndex(GetParam().index);
    for (int i = 0; i < panel.GetCellCount(); ++i) {
        const QRect cell = panel.GetCellRect(i);
        // A cell without an area has no pixels that could change, so the check for a repaint would
        // fail on it.
        if (cell.isEmpty())
            continue;
        // Red everywhere is the starting picture; after the switch to blue, just the cell of bit i
        // may show blue. The frame lines are drawn again by the masked refresh too, but their
        // colours have not changed, so they leave the same pixels outside the cell.
        panel.SetColor(red);
        panel.TitleBkColor = red;
        panel.RefreshInterface(-1);
        const QImage before = panel.GetBackBuffer().copy();
        panel.SetColor(blue);
        panel.TitleBkColor = blue;
        panel.RefreshInterface(1 << i);
        const QImage& after = panel.GetBackBuffer();
        ASSERT_EQ(after.size(), before.size());
        // Without this the test would also pass if the masked refresh drew nothing.
        bool repainted = false;
        for (int y = 0; y < after.height(); ++y) {
            for (int x = 0; x < after.width(); ++x) {
                if (cell.contains(x, y))
                    repainted = repainted || after.pixelColor(x, y) == colorOf(blue);
                else
                    ASSERT_EQ(after.pixel(x, y), before.pixel(x, y)) << "cell " << i << " at " << x << "," << y;
            }
        }
        EXPECT_TRUE(repainted) << "cell " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Layouts, MaskRepaint,
                         ::testing::Values(MaskCase{"stock", false, false}, MaskCase{"index", false, true},
                                           MaskCase{"level2", true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(L1PanelFixture, MaskZeroRepaintsNoCellButRedrawsTheFrame)
{
    panel.SetColor(red);
    panel.RefreshInterface(-1);
    const QImage before = panel.GetBackBuffer().copy();
    // The new background colour waits for a cell to be redrawn, while a new border colour shows at
    // once: (0, 300) lies on the left edge, (100, 300) inside a cell that stays red.
    panel.SetColor(blue);
    panel.RefreshInterface(0);
    EXPECT_EQ(panel.GetBackBuffer(), before);

    panel.SetColor_Border(green);
    panel.RefreshInterface(0);
    EXPECT_EQ(panel.GetBackBuffer().pixelColor(0, 300), colorOf(green));
    EXPECT_EQ(panel.GetBackBuffer().pixelColor(100, 300), colorOf(red));
}

// The frame lines are drawn after the masked cells, over them and elsewhere alike.
TEST_F(L1PanelFixture, AMaskedRepaintRedrawsTheFrameLines)
{
    panel.SetColor(blue);
    panel.RefreshInterface(-1);
    panel.SetColor_Border(green);
    panel.RefreshInterface(1 << 1);
    EXPECT_EQ(panel.GetBackBuffer().pixelColor(100, 41), colorOf(green));  // the top of cell 1
    EXPECT_EQ(panel.GetBackBuffer().pixelColor(0, 300), colorOf(green));   // the left edge, outside cell 1

    // The new layout needs one full draw before a masked one, so that the gray lines already stand
    // in their old colour and the change can be seen.
    enterL2(700);
    panel.RefreshInterface(-1);
    panel.SetColor_Border_Gray(red);
    panel.RefreshInterface(1 << TL1Vcl::L2TabContentCell);
    EXPECT_EQ(panel.GetBackBuffer().pixelColor(300, 255), colorOf(red));  // the top of cell 7
    EXPECT_EQ(panel.GetBackBuffer().pixelColor(19, 100), colorOf(red));   // left of the sell levels
}

TEST_F(L1PanelFixture, AShortIndexPanelHasNoTabRowsAndPaintsNothingOutsideItsCells)
{
    panel.SetIsIndex(true);
    panel.resize(TL1Vcl::L1Width, 400);  // the tab area's height becomes negative
    // The fixed index cells need 40 + 120 + 96 + 96 + 72 + 18 = 442 pixels, so 400 leaves -42.
    // Unlike the stock layout, which stops at 0, the index layout keeps the negative height, and
    // both the row count and the cell painting have to cope with it.
    EXPECT_LT(panel.GetCellHeights(5), 0);
    EXPECT_EQ(panel.GetRowCount(), 0);  // the row count handed to the deal-data handler
    panel.SetColor(red);
    panel.RefreshInterface(-1);
    const QImage before = panel.GetBackBuffer().copy();
    panel.SetColor(blue);
    panel.RefreshInterface(1 << 5);
    EXPECT_EQ(panel.GetBackBuffer(), before);
}

TEST_F(L1PanelFixture, FullMaskIgnoresBitsAboveTheCellCount)
{
    // A mask of -1 has all bits set, far more than there are cells; it is the usual way to ask for
    // a full redraw.
    panel.SetColor(blue);
    panel.RefreshInterface(-1);
    EXPECT_EQ(panel.GetBackBuffer().size(), panel.size());
    EXPECT_EQ(panel.GetBackBuffer().pixelColor(100, 300), colorOf(blue));
}

struct FrameProbe {
    const char* name;
    bool level2;
    // A point on the line under test; the names in the list below say which line it is.
    QPoint point;
    bool border;  // Color_Border, else Color_Border_Gray
};

class FrameLines : public L1PanelFixture, public ::testing::WithParamInterface<FrameProbe> {};

TEST_P(FrameLines, AreDrawnInTheirColours)
{
    if (GetParam().level2)
        enterL2(700);
    panel.SetColor(blue);
    panel.SetColor_Border(red);
    panel.SetColor_Border_Gray(green);
    panel.RefreshInterface(-1);
    const QColor expected = colorOf(GetParam().border ? red : green);
    EXPECT_EQ(panel.GetBackBuffer().pixelColor(GetParam().point), expected);
}

// The points follow from the layouts: the right edge is x 236 - 1 = 235 in level 1 and 407 - 1 =
// 406 in level 2, and the level-1 tab strip starts at 600 - 16 = 584. The outer edges and the main
// divisions use the border colour, the divisions inside them the gray one.
INSTANTIATE_TEST_SUITE_P(
    Layouts, FrameLines,
    ::testing::Values(FrameProbe{"l1LeftEdge", false, {0, 300}, true},
                      FrameProbe{"l1RightEdge", false, {235, 300}, true},
                      FrameProbe{"l1TopOfCell1", false, {100, 41}, true},
                      FrameProbe{"l1TopOfCell2", false, {100, 141}, false},
                      FrameProbe{"l1TopOfTabStrip", false, {100, 584}, false},
                      FrameProbe{"l2LeftEdge", true, {0, 300}, true},
                      FrameProbe{"l2RightEdge", true, {406, 300}, true},
                      FrameProbe{"l2TopOfTitleCaption", true, {300, 238}, true},
                      FrameProbe{"l2TopOfOrderFlowTitle", true, {100, 435}, true},
                      FrameProbe{"l2LevelsLeft", true, {19, 100}, false},
                      FrameProbe{"l2VolumeColumn", true, {154, 100}, false},
                      FrameProbe{"l2PriceBlockLeft", true, {218, 100}, false},
                      FrameProbe{"l2TopOfBuyLevels", true, {100, 238}, false},
                      FrameProbe{"l2TopOfTabContent", true, {300, 255}, false},
                      FrameProbe{"l2TopOfTabStrip", true, {300, 683}, false},
                      FrameProbe{"l2TopOfOrderFlowChart", true, {100, 452}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(L1PanelFixture, PaintOnlyCopiesTheBackBuffer)
{
    panel.SetColor(blue);
    panel.RefreshInterface(-1);
    panel.SetColor(red);  // not drawn until the next redraw
    QImage shown(panel.size(), QImage::Format_RGB32);
    // render() makes the widget paint itself into the picture, so this shows what a paint does: it
    // copies the blue buffer and takes no notice of the red set since.
    panel.render(&shown);
    EXPECT_EQ(shown.pixelColor(100, 300), colorOf(blue));
}

TEST_F(L1PanelFixture, CellsOfACountOtherThanTheLayoutsDrawNothing)
{
    enterL2();
    panel.RefreshInterface(-1);
    const QImage drawn = panel.GetBackBuffer();
    // Changing the count alone does not lay the cells out. Drawing then has to leave the last good
    // picture in place, and a negative count has to end as 0 cells instead of a failed allocation.
    panel.SetCellCount(5);  // new cells have no place yet, and no frame fits them
    panel.RefreshInterface(-1);
    EXPECT_TRUE(panel.GetBackBuffer() == drawn);
    panel.SetCellCount(-3);
    EXPECT_EQ(panel.GetCellCount(), 0);
    panel.RefreshInterface(-1);
    panel.DrawData();
    EXPECT_TRUE(panel.GetBackBuffer() == drawn);
}

// A panel whose first two cells ask for a redraw of cell 1 whenever they draw.
struct ReentrantPanel : TL1Vcl {
    void DrawCell(int index) override
    {
        drawn.push_back(index);
        // The mask 2 is bit 1, so it names cell 1. The calls arrive in the middle of a pass, which
        // must not start a second pass inside the first.
        if (index <= 1)
            RefreshInterface(2);
        TL1Vcl::DrawCell(index);
    }

    std::vector<int> drawn;
};

TEST(PanelRedraw, ARedrawAskedForWhileCellsDrawFollowsOnceTheCurrentOne)
{
    // Cells 0 and 1 both ask during the full pass, and the two requests merge into a single redraw
    // of cell 1 after cell 6. Cell 1 asks again while that one runs; this request is not followed,
    // since each redraw would otherwise bring the next one without end. The record is cleared
    // first because the resize may draw too.
    ReentrantPanel panel;
    panel.resize(TL1Vcl::L1Width, 600);
    panel.drawn.clear();
    panel.RefreshInterface(-1);
    EXPECT_EQ(panel.drawn, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 1}));
}

// --- Data ----------------------------------------------------------------

TEST_F(L1PanelFixture, ADifferentCodeClearsThePrefixTheSameKeepsIt)
{
    // The prefix belongs to the code. A caller that changes both has to set the code first,
    // because the change of code wipes a prefix set before it.
    panel.SetPreName(QStringLiteral("ST"));
    panel.SetCodeNum(QStringLiteral("600000"));
    EXPECT_EQ(panel.GetPreName(), QStringLiteral("ST"));
    panel.SetCodeNum(QStringLiteral("000001"));
    EXPECT_EQ(panel.GetPreName(), QString());
}

TEST_F(L1PanelFixture, SetStockInfoStoresCodeNameAndIndexFlag)
{
    panel.SetStockInfo(QStringLiteral("000001"), QStringLiteral("上证指数"), true);
    EXPECT_EQ(panel.GetCodeNum(), QStringLiteral("000001"));
    EXPECT_EQ(panel.GetCodeName(), QStringLiteral("上证指数"));
    EXPECT_TRUE(panel.GetIsIndex());
    // The height of 40 instead of 41 shows that the index layout is already in force.
    EXPECT_EQ(panel.GetCellHeights(0), 40);
}

TEST_F(L1PanelFixture, ClearDataZeroesTheLevelsAndTheIndexFigures)
{
    panel.SetSaleTop10Price(std::vector<float>(10, 9.5f));
    panel.SetNowPriceArea(std::vector<float>(5, 3.0f));
    panel.SetPreClose(9.0f);
    panel.SellVolTrend = 1;
    panel.BuyOrderCount = 4;
    panel.ClearData();
    // The lists come back as ten and five zeros, not empty.
    EXPECT_EQ(panel.GetSaleTop10Price(), std::vector<float>(10, 0.0f));
    EXPECT_EQ(panel.GetNowPriceArea(), std::vector<float>(5, 0.0f));
    EXPECT_EQ(panel.GetPreClose(), 0.0f);
    EXPECT_EQ(panel.SellVolTrend, 0);
    EXPECT_EQ(panel.BuyOrderCount, 4);  // the order counts belong to level-2 data

    // With the level-2 flag the same call also resets the order counts.
    panel.SetIsL2(true);
    panel.ClearData();
    EXPECT_EQ(panel.BuyOrderCount, 0);
}

TEST_F(L1PanelFixture, ValueAtReadsPastTheEndAsZero)
{
    // The cells can rely on this for lists shorter than they expect: an index past the end, a
    // negative one and an empty list all read as 0.
    const std::vector<float> values{1.5f, 2.5f};
    EXPECT_EQ(TL1Vcl::valueAt(values, 1), 2.5f);
    EXPECT_EQ(TL1Vcl::valueAt(values, 2), 0.0f);
    EXPECT_EQ(TL1Vcl::valueAt(values, -1), 0.0f);
    EXPECT_EQ(TL1Vcl::valueAt({}, 0), 0.0f);
}

TEST_F(L1PanelFixture, BadInputDrawsEveryLayoutWithoutFault)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // The lists are too short, empty, NaN, infinite or negative, so both missing entries and bad
    // numbers reach the drawing code. They are set again for each tab.
    const auto fill = [&] {
        panel.SetSaleTop10Price({nan, 0, -1, inf});
        panel.SetSaleTop10Volum({});
        panel.SetBuyTop10Price({});
        panel.SetBuyTop10Volum({-5, nan});
        panel.SetNowPriceAreaLeft({nan});
        panel.SetNowPriceAreaRight({});
        panel.SetNowPriceArea({});
        panel.SetPreCloseArea({nan});
        panel.SetUpNumArea({});
        panel.SetNowReal({inf});
        panel.SetPreClose(0);
        panel.SetDeltaVol(nan);
        panel.SetDealL2Lists({TUIDealL2List{}, TUIDealL2List{93000, nan, -1, 1, 1, 0}});
        panel.SetDealL2LargeLists({});
        panel.SetPieBillData({});
        panel.SetPieBillData2({1, 2});
    };
    // Every layout still draws its frame to the end.
    panel.SetColor_Border(red);
    // The point lies on the left edge, which has the border colour in the stock, index and level-2
    // layouts alike, so one probe serves all three.
    const auto framed = [this] { return panel.GetBackBuffer().pixelColor(0, 300) == colorOf(red); };
    // The tab numbers run from -1, no tab, to 9, past the last one in each layout.
    for (int tab = -1; tab < 10; ++tab) {
        fill();
        panel.SetTabIndex(tab);
        panel.RefreshInterface(-1);
        EXPECT_TRUE(framed()) << "tab " << tab;
        panel.SetIsIndex(true);
        panel.RefreshInterface(-1);
        EXPECT_TRUE(framed()) << "index, tab " << tab;
        panel.SetIsIndex(false);
    }
    enterL2();
    for (int tab = -1; tab < 10; ++tab) {
        fill();
        panel.SetTabIndex(tab);
        panel.UpdatePieBillData(panel.GetPieBillData2());
        panel.RefreshInterface(-1);
        EXPECT_TRUE(framed()) << "level 2, tab " << tab;
    }
}

TEST_F(L1PanelFixture, PieDataLoadsTheChartWithHundredths)
{
    enterL2();
    // The chart exists once level 2 has been entered. It gets the values divided by 100 and
    // without their sign, so -250 becomes 2.5. An empty list loads eight zeros, which clears the
    // slices of the stock before.
    panel.UpdatePieBillData({100, -250, 0, 50, 1000, 200, 300, 400});
    EXPECT_EQ(panel.GetPieChart()->GetData(), (std::vector<double>{1, 2.5, 0, 0.5, 10, 2, 3, 4}));
    panel.UpdatePieBillData({});
    EXPECT_EQ(panel.GetPieChart()->GetData(), std::vector<double>(8, 0.0));
}

TEST_F(L1PanelFixture, DealListLengthsIgnoreNegativeSizes)
{
    panel.SetDealL2ListsLength(3);
    // A negative length is ignored instead of clearing the list: the three entries stay.
    panel.SetDealL2ListsLength(-1);
    EXPECT_EQ(panel.GetDealL2Lists().size(), 3u);
    panel.SetDealL2LargeListsLength(2);
    panel.SetDealL2LargeListsLength(-7);
    EXPECT_EQ(panel.GetDealL2LargeLists().size(), 2u);
}

struct RateCase {
    int marketType;
    int rate;
};

class VolumeRate : public L1PanelFixture, public ::testing::WithParamInterface<RateCase> {};

TEST_P(VolumeRate, FollowsTheMarketType)
{
    panel.SetMarketType(GetParam().marketType);
    EXPECT_EQ(panel.GetRate(), GetParam().rate);
}

// The rate is the number of shares in a lot by market: type 3 has 10, types 4, 7 and 13 to 15 have
// 1, and the others tried here have 100. The types 1 and 16 sit beside the special ones to catch a
// range that is too wide.
INSTANTIATE_TEST_SUITE_P(Markets, VolumeRate,
                         ::testing::Values(RateCase{0, 100}, RateCase{1, 100}, RateCase{3, 10}, RateCase{4, 1},
                                           RateCase{7, 1}, RateCase{13, 1}, RateCase{14, 1}, RateCase{15, 1},
                                           RateCase{16, 100}));

TEST_F(L1PanelFixture, StoredPropertiesIgnoreOutOfRangeValues)
{
    // The stored rate is separate from the one derived from the market type and starts at 100. A
    // rate of 0 is refused, which matters because volumes are divided by it. The margin starts at
    // -1 and refuses -2, so -1 is itself a legal value.
    panel.SetRate(0);
    EXPECT_EQ(panel.GetStoredRate(), 100);
    panel.SetRate(10);
    EXPECT_EQ(panel.GetStoredRate(), 10);
    panel.SetMargin(-2);
    EXPECT_EQ(panel.GetMargin(), -1);
    panel.SetMargin(3);
    EXPECT_EQ(panel.GetMargin(), 3);
}

// --- Tabs ----------------------------------------------------------------

struct TabCountCase {
    const char* name;
    bool index;
    bool abbreviated;
    int count;
};

class L1TabStrip : public L1PanelFixture, public ::testing::WithParamInterface<TabCountCase> {};

TEST_P(L1TabStrip, TakesClickedColumnsUpToTheTabCountOnly)
{
    panel.SetIsIndex(GetParam().index);
    panel.SetIsAbbrTabCap(GetParam().abbreviated);
    const int count = GetParam().count;
    EXPECT_EQ(panel.GetTabCount(), count);
    // The last tab is taken first and then tab 0, so that the click past the end has a known tab
    // to leave alone. The final click tries the strip's outermost pixel column, which also belongs
    // to no tab.
    click(panel, tabPoint(count - 1));
    EXPECT_EQ(panel.GetTabIndex(), count - 1);
    click(panel, tabPoint(0));
    EXPECT_EQ(panel.GetTabIndex(), 0);
    click(panel, tabPoint(count));  // past the last tab
    EXPECT_EQ(panel.GetTabIndex(), 0);
    click(panel, QPoint(panel.width() - 1, tabPoint(0).y()));
    EXPECT_EQ(panel.GetTabIndex(), 0);
}

INSTANTIATE_TEST_SUITE_P(Layouts, L1TabStrip,
                         ::testing::Values(TabCountCase{"stock", false, false, 5},
                                           TabCountCase{"index", true, false, 4},
                                           TabCountCase{"abbreviated", false, true, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(L1PanelFixture, TabChangeAsksTheHandlerWhichMayRefuse)
{
    std::vector<int> asked;
    bool allow = false;
    // The handler finds the permission already true, so one that does nothing lets the change
    // through. It has to set false to refuse, and the panel then stays on its tab.
    panel.SetOnTabChange([&](QObject* sender, int tab, QPainter*, bool& allowChange) {
        EXPECT_EQ(sender, &panel);
        EXPECT_TRUE(allowChange);
        asked.push_back(tab);
        allowChange = allow;
    });
    click(panel, tabPoint(2));
    EXPECT_EQ(panel.GetTabIndex(), 0);
    allow = true;
    click(panel, tabPoint(2));
    EXPECT_EQ(panel.GetTabIndex(), 2);
    click(panel, tabPoint(2));  // the current tab: no change to ask about
    // Two questions for three clicks: the refused one and the allowed one.
    EXPECT_EQ(asked, (std::vector<int>{2, 2}));
}

TEST_F(L1PanelFixture, HistoryModeSelectsAndDeselectsTabsAndRelaysOut)
{
    // History mode starts with no tab, so the data cells get the room of the tab area; cell 3
    // grows to 343.
    panel.SetHistMultState(true);
    EXPECT_EQ(panel.GetTabIndex(), -1);
    EXPECT_EQ(cellHeights(panel), (Heights{41, 100, 100, 343, 0, 0, 16}));

    int asked = 0;
    panel.SetOnTabChange([&](QObject*, int, QPainter*, bool&) { ++asked; });
    // Going from no tab to a tab asks the handler and gives the tab area the room of the cells
    // above it.
    click(panel, tabPoint(1));
    EXPECT_EQ(panel.GetTabIndex(), 1);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(cellHeights(panel), (Heights{41, 0, 0, 0, 0, 543, 16}));

    click(panel, tabPoint(3));  // another tab: selected without asking
    EXPECT_EQ(panel.GetTabIndex(), 3);
    // A second click on the selected tab closes it, which brings the data cells back. Neither this
    // nor the move from tab to tab reaches the handler, so its count stays at 1.
    click(panel, tabPoint(3));  // the selected tab: deselected without asking
    EXPECT_EQ(panel.GetTabIndex(), -1);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(cellHeights(panel), (Heights{41, 100, 100, 343, 0, 0, 16}));

    // Outside history mode some tab has to be selected, so leaving it goes from -1 to tab 0.
    panel.SetHistMultState(false);
    EXPECT_EQ(panel.GetTabIndex(), 0);
    EXPECT_EQ(cellHeights(panel), (Heights{41, 100, 100, 46, 150, 147, 16}));
}

TEST_F(L1PanelFixture, SwitchingToIndexOutsideHistoryModeSelectsTheFirstTab)
{
    // No tab is a state of history mode alone; the change to the index layout repairs it.
    panel.SetTabIndex(-1);
    panel.SetIsIndex(true);
    EXPECT_EQ(panel.GetTabIndex(), 0);
}

TEST_F(L1PanelFixture, Level2TabStripHasNineTabs)
{
    enterL2();
    click(panel, tabPoint(8));
    EXPECT_EQ(panel.GetTabIndex(), 8);
    // The strip is 407 - 218 = 189 pixels wide and nine tabs of 19 take 171 of them. The point for
    // column 9 therefore still lies in the strip, but in the rest on the right that selects
    // nothing.
    click(panel, tabPoint(9));
    EXPECT_EQ(panel.GetTabIndex(), 8);
    click(panel, tabPoint(4));
    EXPECT_EQ(panel.GetTabIndex(), 4);
}

// The owner's mouse-down comes after the panel's own handling of the press, single
// or double: a tab click is already taken when the owner reads the tab.
TEST_F(L1PanelFixture, MouseDownReachesTheOwnerAfterTheTabIsTaken)
{
    enterL2();
    std::vector<int> tabsSeen;
    std::vector<QPoint> points;
    panel.SetOnMouseDown([&](QObject* sender, Qt::MouseButton button, Qt::KeyboardModifiers, int x, int y) {
        EXPECT_EQ(sender, &panel);
        EXPECT_EQ(button, Qt::LeftButton);
        tabsSeen.push_back(panel.GetTabIndex());
        points.emplace_back(x, y);
    });
    click(panel, tabPoint(1));
    doubleClick(panel, tabPoint(5));
    // The double click reaches the owner twice, as a press and as the double click itself, and
    // both times the tab has already changed to 5.
    EXPECT_EQ(tabsSeen, (std::vector<int>{1, 5, 5}));
    EXPECT_EQ(points, (std::vector<QPoint>{tabPoint(1), tabPoint(5), tabPoint(5)}));
}

// The level-2 tab strip is cell 10 whatever the cell count.
TEST_F(L1PanelFixture, Level2TabClicksHitCellTenWhateverTheCellCount)
{
    enterL2();
    panel.SetTabIndex(0);
    // With twelve cells the last one is no longer the tab strip, so the click point is written out
    // instead of taken from tabPoint: 218 + 4 * 19 + 5 falls into column 4. One more pixel of
    // height moves the strip down by one.
    panel.SetCellCount(12);
    panel.resize(TL1Vcl::L2Width, 701);  // lays the cells out again
    ASSERT_EQ(panel.GetCellRect(TL1Vcl::L2TabStripCell), rectLTRB(218, 684, 407, 701));
    click(panel, QPoint(218 + 4 * 19 + 5, 690));
    EXPECT_EQ(panel.GetTabIndex(), 4);

    // Now there is no cell 10 at all. The click on the last cell that is left must not be taken
    // for one on the strip.
    panel.SetCellCount(5);
    panel.resize(TL1Vcl::L2Width, 700);
    click(panel, QPoint(5, 300));  // the buy-side label, the last of five cells
    EXPECT_EQ(panel.GetTabIndex(), 4);
}

// A level-2 tab click repaints the tab caption, the tab content and the tab strip only.
TEST_F(L1PanelFixture, Level2TabClickRepaintsTheTabCells)
{
    enterL2();
    panel.SetColor(red);
    panel.TitleBkColor = red;
    panel.RefreshInterface(-1);
    const QImage before = panel.GetBackBuffer().copy();
    // The colours change without a redraw, so a cell that still looks as before was not repainted
    // by the click. The title colour changes too, because the title bars would not show the
    // background colour.
    panel.SetColor(blue);
    panel.TitleBkColor = blue;
    click(panel, tabPoint(4));
    const QImage& shown = panel.GetBackBuffer();
    const auto same = [&](int cell) {
        // The outermost pixels are left out, since the frame lines run there and are redrawn for
        // the whole panel.
        const QRect inside = panel.GetCellRect(cell).adjusted(1, 1, -1, -1);
        return shown.copy(inside) == before.copy(inside);
    };
    for (int cell : {6, 7, 10})
        EXPECT_FALSE(same(cell)) << "cell " << cell;
    for (int cell : {0, 1, 2, 3, 4, 5, 8, 9})
        EXPECT_TRUE(same(cell)) << "cell " << cell;
}

struct TabQueryCase {
    const char* name;
    bool level2;
    bool index;
    bool abbreviated;
    int tab;
    bool lastTab;
    bool finance;
    bool info;
};

class TabQueries : public L1PanelFixture, public ::testing::WithParamInterface<TabQueryCase> {};

TEST_P(TabQueries, NameTheNotesAndFinanceTabs)
{
    const auto& c = GetParam();
    if (c.level2)
        enterL2();
    panel.SetIsIndex(c.index);
    panel.SetIsAbbrTabCap(c.abbreviated);
    panel.SetTabIndex(c.tab);
    // The tab area is cell 7 in level 2 and cell 5 in level 1. The queries take the cell being
    // drawn and answer true for the tab area alone, so the cell before it must give false even on
    // the right tab.
    const int tabArea = c.level2 ? 7 : 5;
    QRect rect;
    EXPECT_EQ(panel.IsLastTab(), c.lastTab);
    EXPECT_EQ(panel.CheckDrawFina(tabArea, rect), c.finance);
    EXPECT_EQ(panel.CheckDrawInfo(tabArea, rect), c.info);
    EXPECT_FALSE(panel.CheckDrawInfo(tabArea - 1, rect));
    // The rectangle is handed back through the argument and is that of the tab area.
    EXPECT_TRUE(panel.CheckTabClientArea(tabArea, rect));
    EXPECT_EQ(rect, panel.GetCellRect(tabArea));
}

// In level 1 the notes are the last tab, and its number follows the tab count: 4 for a stock, 3
// for an index, 2 with short captions. The short form has no finance tab, so tab 3 matches nothing
// there. In level 2 tab 7 answers as the info tab although it is not the last.
INSTANTIATE_TEST_SUITE_P(
    Layouts, TabQueries,
    ::testing::Values(TabQueryCase{"stockNotes", false, false, false, 4, true, false, true},
                      TabQueryCase{"stockFinance", false, false, false, 3, false, true, false},
                      TabQueryCase{"indexNotes", false, true, false, 3, true, false, true},
                      TabQueryCase{"abbreviatedNotes", false, false, true, 2, true, false, true},
                      TabQueryCase{"abbreviatedTab3", false, false, true, 3, false, false, false},
                      TabQueryCase{"level2Finance", true, false, false, 6, false, true, false},
                      TabQueryCase{"level2Info", true, false, false, 7, false, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(L1PanelFixture, TabIndexQueriesFollowTheLayout)
{
    EXPECT_EQ(panel.GetStockTabIndex(), 1);
    EXPECT_EQ(panel.GetIndexTabIndex(), 2);
    EXPECT_EQ(panel.GetDealTabIndex(), 0);
    // Short captions leave out tabs, which moves the index trend from 2 to 1. In level 2 the
    // setting has no effect: the numbers 1, 2 and 5 are the places in the list of nine level-2
    // captions.
    panel.SetIsAbbrTabCap(true);
    EXPECT_EQ(panel.GetIndexTabIndex(), 1);
    enterL2();
    EXPECT_EQ(panel.GetStockTabIndex(), 2);
    EXPECT_EQ(panel.GetIndexTabIndex(), 5);
    EXPECT_EQ(panel.GetDealTabIndex(), 1);
    // The three calls jump to the tabs for large orders, distribution and single deals, which are
    // 3, 4 and 0.
    panel.ShowHugeBill();
    EXPECT_EQ(panel.GetTabIndex(), 3);
    panel.ShowPercentBill();
    EXPECT_EQ(panel.GetTabIndex(), 4);
    panel.ShowEveryBill();
    EXPECT_EQ(panel.GetTabIndex(), 0);
}

TEST_F(L1PanelFixture, NeedDealDataAsksTheHandler)
{
    // Without a handler the answer is no, so nobody is asked to load deals that no owner supplies.
    EXPECT_FALSE(panel.GetNeedDealData());
    panel.SetOnNeedDealData([](bool& need) { need = true; });
    EXPECT_TRUE(panel.GetNeedDealData());
}

// --- Statistics mode -----------------------------------------------------

TEST_F(L1PanelFixture, StatisticsCaptionSwitchesTheModeAndReloadsThePie)
{
    enterL2();
    panel.SetTabIndex(TL1Vcl::L2StatisticsTab);
    // Two data sets are kept side by side, one for each mode, and the chart shows that of the
    // current mode in hundredths, so 800 becomes 8.
    panel.SetPieBillData({100, 200, 300, 400, 500, 600, 700, 800});
    panel.SetPieBillData2({800, 700, 600, 500, 400, 300, 200, 100});
    int changed = 0;
    panel.SetOnBillReviewChanged([&](QObject*) { ++changed; });
    const int y = panel.GetCellRect(TL1Vcl::L2TabCaptionCell).center().y();

    // The caption is split at x 296: 296 belongs to the right button and 295 to the left. The
    // click at 300 hits the mode already chosen, which neither reports a change nor loads the
    // chart again.
    click(panel, QPoint(296, y));
    EXPECT_EQ(panel.GetBillReviewMode(), TL1Vcl::OrderIncludingMode);
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(panel.GetPieChart()->GetData(), (std::vector<double>{8, 7, 6, 5, 4, 3, 2, 1}));

    click(panel, QPoint(300, y));
    EXPECT_EQ(changed, 1);

    click(panel, QPoint(295, y));
    EXPECT_EQ(panel.GetBillReviewMode(), TL1Vcl::ActiveTradeMode);
    EXPECT_EQ(changed, 2);
    EXPECT_EQ(panel.GetPieChart()->GetData(), (std::vector<double>{1, 2, 3, 4, 5, 6, 7, 8}));
}

TEST_F(L1PanelFixture, StatisticsCaptionOnAnotherTabSwitchesNothing)
{
    enterL2();
    panel.SetTabIndex(TL1Vcl::L2TickTab);
    // The same point as in the test before switches the mode on the statistics tab; on the tick
    // tab it has no button under it.
    click(panel, QPoint(300, panel.GetCellRect(TL1Vcl::L2TabCaptionCell).center().y()));
    EXPECT_EQ(panel.GetBillReviewMode(), TL1Vcl::ActiveTradeMode);
}

TEST_F(L1PanelFixture, EnteringLevel2ResetsTheStatisticsMode)
{
    enterL2();
    panel.SetTabIndex(TL1Vcl::L2StatisticsTab);
    click(panel, QPoint(300, panel.GetCellRect(TL1Vcl::L2TabCaptionCell).center().y()));
    // The mode is left on the right button before the panel leaves level 2, so a return to the
    // default shows that entering resets it.
    panel.SetIsCurL2Form(false);
    panel.SetIsCurL2Form(true);
    EXPECT_EQ(panel.GetBillReviewMode(), TL1Vcl::ActiveTradeMode);
}

// --- Short-line list -----------------------------------------------------

struct ShortLineFixture : L1PanelFixture {
    ShortLineFixture()
    {
        // The height is 683 - 255 = 428, and 428 / 18 leaves 23 whole rows. The tests below build
        // on these 23.
        enterL2(700);  // tab content 428 pixels: 23 rows of 18
        panel.SetTabIndex(TL1Vcl::L2ShortLineTab);
    }

    QPoint contentPoint() const { return panel.GetCellRect(TL1Vcl::L2TabContentCell).center(); }
};

TEST_F(ShortLineFixture, AListLongerThanTheRowsShowsTheNewestRows)
{
    panel.SetShortLineList(alerts(30));
    // The list is sorted by time with the oldest first, so the newest rows are at its end and the
    // first row shown is 30 - 23 = 7.
    EXPECT_EQ(panel.GetShortLineTop(), 30 - 23);
    const auto& rows = panel.GetShortLineList();
    ASSERT_EQ(rows.size(), 30u);
    for (std::size_t i = 1; i < rows.size(); ++i)
        EXPECT_LE(rows[i - 1].Moment, rows[i].Moment);
}

TEST_F(ShortLineFixture, AListThatFitsStartsAtTheTop)
{
    // One row more than fits still starts at the top: 24 gives 0, while 25 gives 25 - 23 = 2.
    for (int count : {0, 1, 23, 24}) {
        panel.SetShortLineList(alerts(count));
        EXPECT_EQ(panel.GetShortLineTop(), 0) << count;
    }
    panel.SetShortLineList(alerts(25));
    EXPECT_EQ(panel.GetShortLineTop(), 2);
}

TEST_F(ShortLineFixture, WithoutATabAreaTheFirstRowStaysInsideTheList)
{
    // The content would end at 200 - 17 = 183, above its own top at 255. With no room for a row,
    // count minus rows would be 5 or more, past the end of the list, so the top stops at the last
    // row, 4. A level-1 panel has no such list on show and follows the same limit.
    panel.resize(TL1Vcl::L2Width, 200);  // the tab content gets a negative height
    panel.SetShortLineList(alerts(5));
    EXPECT_EQ(panel.GetShortLineTop(), 4);
    panel.SetIsCurL2Form(false);
    panel.SetShortLineList(alerts(5));
    EXPECT_EQ(panel.GetShortLineTop(), 4);
}

TEST_F(ShortLineFixture, ScrollButtonsMoveOneRowWithinTheList)
{
    panel.SetShortLineList(alerts(30));
    // The points are taken before the press, because a pressed button's rectangle moves.
    const QPoint up = panel.GetShortLineUpRect().center();
    const QPoint down = panel.GetShortLineDownRect().center();
    const QRect upRest = panel.GetShortLineUpRect();

    // The list scrolls on the press, not on the release. While held, the button is drawn one pixel
    // to the right and down to look pushed in, and the release puts it back.
    press(panel, up);
    EXPECT_EQ(panel.GetShortLineTop(), 6);
    EXPECT_EQ(panel.GetShortLineUpRect(), upRest.translated(1, 1));
    release(panel, up);
    EXPECT_EQ(panel.GetShortLineUpRect(), upRest);

    for (int i = 0; i < 40; ++i)
        click(panel, down);
    // Scrolling ends at the last row, 30 - 1 = 29, not at the last full page, which would be 7.
    EXPECT_EQ(panel.GetShortLineTop(), 29);
    for (int i = 0; i < 40; ++i)
        click(panel, up);
    EXPECT_EQ(panel.GetShortLineTop(), 0);
}

TEST_F(ShortLineFixture, ScrollingAnEmptyListStaysAtTheTop)
{
    panel.SetShortLineList({});
    click(panel, panel.GetShortLineDownRect().center());
    // The wheel is accepted even though nothing can move, so it does not go on to a widget behind
    // the panel.
    EXPECT_TRUE(wheel(panel, contentPoint(), -120));
    EXPECT_EQ(panel.GetShortLineTop(), 0);
}

TEST_F(ShortLineFixture, TheWheelScrollsOverTheTabContent)
{
    panel.SetShortLineList(alerts(30));
    // A turn of -120 is one notch towards the user and moves one row down, from 7 to 8; two
    // notches the other way lead to 6.
    EXPECT_TRUE(wheel(panel, contentPoint(), -120));
    EXPECT_EQ(panel.GetShortLineTop(), 8);
    EXPECT_TRUE(wheel(panel, contentPoint(), 120));
    EXPECT_TRUE(wheel(panel, contentPoint(), 120));
    EXPECT_EQ(panel.GetShortLineTop(), 6);
}

TEST_F(ShortLineFixture, TheWheelLeavesTheListElsewhere)
{
    panel.SetShortLineList(alerts(30));
    // The answer false leaves the wheel to others. It is given over another cell, on another tab,
    // and for a panel that is disabled or hidden.
    EXPECT_FALSE(wheel(panel, QPoint(100, 100), -120));  // over the sell levels
    EXPECT_EQ(panel.GetShortLineTop(), 7);
    panel.SetTabIndex(TL1Vcl::L2TickTab);
    EXPECT_FALSE(wheel(panel, contentPoint(), -120));
    EXPECT_EQ(panel.GetShortLineTop(), 7);
    panel.SetTabIndex(TL1Vcl::L2ShortLineTab);
    // ReceiveMouseWheel takes a screen position, so the point has to be mapped first. This true
    // answer shows that the later false ones come from the disabled or hidden state and not from
    // the place.
    EXPECT_TRUE(panel.ReceiveMouseWheel(panel.mapToGlobal(contentPoint())));
    panel.setEnabled(false);
    EXPECT_FALSE(panel.ReceiveMouseWheel(panel.mapToGlobal(contentPoint())));
    panel.setEnabled(true);
    panel.hide();
    EXPECT_FALSE(panel.ReceiveMouseWheel(panel.mapToGlobal(contentPoint())));
}

TEST_F(ShortLineFixture, TheWheelNeverScrollsALevel1Panel)
{
    panel.SetIsCurL2Form(false);
    // The tab number is that of the short-line tab, yet in level 1 it stands for no such list, so
    // the area that takes the wheel stays empty.
    panel.SetTabIndex(TL1Vcl::L2ShortLineTab);
    EXPECT_TRUE(panel.MouseWheelRect().empty());
}

TEST_F(ShortLineFixture, DoubleClickOnARowSelectsItAndReportsItsCode)
{
    panel.SetShortLineList(alerts(30));
    QStringList reported;
    panel.SetOnDblClickShortLine([&](QString& code) { reported << code; });
    const QRect content = panel.GetCellRect(TL1Vcl::L2TabContentCell);
    // The point is 2 * 18 + 5 = 41 pixels below the top of the content, and 41 / 18 gives row 2.
    // With the first shown row at 7, that is entry 9 of the sorted list.
    const QPoint row2(content.left() + 20, content.top() + 2 * 18 + 5);
    click(panel, row2);
    EXPECT_TRUE(reported.isEmpty());
    doubleClick(panel, row2);
    ASSERT_EQ(reported.size(), 1);
    const int row = 7 + 2;
    EXPECT_EQ(panel.GetSelectedShortLine(), row);
    // The handler gets the numeric code as text, not the row's name.
    EXPECT_EQ(reported[0], QString::number(panel.GetShortLineList()[static_cast<std::size_t>(row)].CodeNum));
}

TEST_F(ShortLineFixture, DoubleClickBelowTheLastRowReportsNothing)
{
    panel.SetShortLineList(alerts(3));
    int reported = 0;
    panel.SetOnDblClickShortLine([&](QString&) { ++reported; });
    // The point is on row 10, while the list has just three, so there is no entry to select and
    // the selection stays at -1.
    doubleClick(panel, QPoint(250, panel.GetCellRect(TL1Vcl::L2TabContentCell).top() + 10 * 18));
    EXPECT_EQ(reported, 0);
    EXPECT_EQ(panel.GetSelectedShortLine(), -1);
}

TEST_F(ShortLineFixture, ClearShortLineEmptiesTheList)
{
    panel.SetShortLineList(alerts(30));
    panel.ClearShortLine();
    EXPECT_TRUE(panel.GetShortLineList().empty());
    EXPECT_EQ(panel.GetShortLineTop(), 0);
}

TEST_F(ShortLineFixture, TheOptionIconFiresItsEvent)
{
    QImage icon(12, 10, QImage::Format_RGB32);
    icon.fill(Qt::white);
    panel.SetShortLineOptIcon(icon);
    int clicked = 0;
    panel.SetOnShortLineOptClick([&](QObject*) { ++clicked; });
    const QRect caption = panel.GetCellRect(TL1Vcl::L2TabCaptionCell);
    // The icon stands at the right end of the caption, one pixel in, so half its width of 12
    // further left is its middle. The second click is at the far left, where the caption has no
    // icon.
    click(panel, QPoint(rightOf(caption) - 1 - 6, caption.top() + 5));
    EXPECT_EQ(clicked, 1);
    click(panel, QPoint(caption.left() + 5, caption.top() + 5));
    EXPECT_EQ(clicked, 1);
}

// --- Title icons ---------------------------------------------------------

struct TitleFixture : L1PanelFixture {
    TitleFixture()
    {
        // The related-codes icon gets a place just when the popup has codes to show, so the
        // fixture supplies one.
        popup.SetRelaList({QStringLiteral("600001")});
        panel.PricePanRela = &popup;
    }

    int hide = 0, l1l2 = 0, rela = 0;

    void listen()
    {
        // The hide event is listened to as well, so a press that reaches the wrong icon shows up
        // in one of the three counts.
        panel.SetOnHideClick([this](QObject*) { ++hide; });
        panel.SetOnChangeL1L2Click([this](QObject*) { ++l1l2; });
        panel.SetOnRelaClick([this](QObject*) { ++rela; });
    }

    TPricePanRela popup;
};

TEST_F(TitleFixture, Level2IconsSitSideBySide)
{
    enterL2();
    listen();
    // The icon rectangles are worked out when the mouse acts on the panel, so they are read after
    // the press. Both icons are 18 wide with a gap of one pixel: 1 to 19 and 20 to 38.
    press(panel, QPoint(5, 5));
    EXPECT_EQ(panel.GetL1L2IconRect(), rectLTRB(1, 1, 19, 19));
    EXPECT_EQ(panel.GetRelaIconRect(), rectLTRB(20, 1, 38, 19));
    EXPECT_TRUE(panel.GetHideIconRect().isEmpty());
    EXPECT_EQ(l1l2, 1);
    press(panel, QPoint(25, 5));
    EXPECT_EQ(rela, 1);
    press(panel, QPoint(100, 5));
    // The third press falls beside the icons and must leave the sum at 2.
    EXPECT_EQ(l1l2 + rela + hide, 2);
}

TEST_F(TitleFixture, Level1IconsStackAndNeedTheirFlags)
{
    listen();
    // This press lies below the icons and serves to place them. Without the level-2 flag there is
    // no switch, and the related-codes icon takes the top place.
    press(panel, QPoint(5, 25));
    EXPECT_EQ(panel.GetL1L2IconRect(), QRect());
    EXPECT_EQ(panel.GetRelaIconRect(), rectLTRB(0, 1, 18, 19));
    press(panel, QPoint(5, 5));
    EXPECT_EQ(rela, 1);

    // With the flag the switch takes the top, and the other icon moves 19 pixels down, so the same
    // point at (5, 5) now means the switch.
    panel.SetIsL2(true);
    press(panel, QPoint(5, 5));
    EXPECT_EQ(panel.GetL1L2IconRect(), rectLTRB(1, 1, 19, 19));
    EXPECT_EQ(panel.GetRelaIconRect(), rectLTRB(1, 20, 19, 38));
    EXPECT_EQ(l1l2, 1);
    press(panel, QPoint(5, 25));
    EXPECT_EQ(rela, 2);

    // In history mode neither icon answers: both counts stay as they were.
    panel.SetHistMultState(true);
    press(panel, QPoint(5, 5));
    press(panel, QPoint(5, 25));
    EXPECT_EQ(l1l2, 1);
    EXPECT_EQ(rela, 2);
}

TEST_F(TitleFixture, TheCursorPointsOverTheIcons)
{
    enterL2();
    move(panel, QPoint(5, 5));
    EXPECT_EQ(panel.cursor().shape(), Qt::PointingHandCursor);
    // The same rectangle decides the cursor and the hover state, and both follow the mouse away
    // again.
    EXPECT_TRUE(panel.IsMouseOver(panel.GetL1L2IconRect()));
    move(panel, QPoint(25, 5));
    EXPECT_EQ(panel.cursor().shape(), Qt::PointingHandCursor);
    move(panel, QPoint(100, 100));
    EXPECT_EQ(panel.cursor().shape(), Qt::ArrowCursor);
    EXPECT_FALSE(panel.IsMouseOver(panel.GetL1L2IconRect()));
}

TEST_F(TitleFixture, WithoutRelatedCodesTheRelatedIconIsEmpty)
{
    // An empty list takes the icon away although the popup itself is still attached.
    popup.SetRelaList({});
    listen();
    enterL2();
    press(panel, QPoint(25, 5));
    EXPECT_TRUE(panel.GetRelaIconRect().isEmpty());
    EXPECT_EQ(rela, 0);
    EXPECT_FALSE(panel.GetRelaAvailable());
}

TEST_F(TitleFixture, ShowingThePopupPlacesItUnderTheIcon)
{
    QWidget window;
    window.resize(800, 800);
    panel.setParent(&window);
    popup.setParent(&window);
    popup.Init();
    panel.move(30, 40);
    enterL2();
    window.show();
    // Giving a widget a new parent hides it, so the panel has to be shown again.
    panel.show();
    press(panel, QPoint(100, 5));  // places the icons
    panel.SetRelaVisible(true);
    EXPECT_TRUE(panel.GetRelaVisible());
    // The place is the panel's position plus the icon's: 30 + 20 across, and 40 + 1 + 16 down,
    // measured in the common parent window.
    EXPECT_EQ(popup.pos(), QPoint(30 + 20, 40 + 1 + 16));
    EXPECT_TRUE(popup.IsHideTimerActive());
    panel.SetRelaVisible(false);
    EXPECT_FALSE(panel.GetRelaVisible());
    // The window is local and would delete its children when it goes, but the panel and the popup
    // are members of the fixture. Both have to be detached before the test ends, or they would be
    // destroyed twice.
    panel.setParent(nullptr);
    popup.setParent(nullptr);
}

// The dock icons a shipped colour set cuts from "AltZoom".
TImageList shippedDockIcons(palettehub::IImageSet2& images)
{
    QList<QPixmap> cells;
    images.AddToImageList(QStringLiteral("AltZoom"), cells, QSize(18, 18));
    auto icons = std::make_shared<QList<QImage>>();
    // The cells are brought to the RGB32 format so that they can be compared directly with
    // pictures cut from the back buffer.
    for (const QPixmap& cell : cells)
        icons->append(cell.toImage().convertToFormat(QImage::Format_RGB32));
    return icons;
}

// The dock icons of every shipped colour set.
std::vector<TImageList> everySetsDockIcons()
{
    // The checks here are EXPECT, because ASSERT cannot be used in a function that returns a
    // value. The current set has to be chosen before its images are asked for.
    palettehub::TColorTheme theme;
    for (const char* file : {"BlackColorSet.suc", "RedColorSet.suc", "BlueColorSet.suc"})
        EXPECT_TRUE(theme.AddColorSet(QString::fromLatin1(file))) << file;
    std::vector<TImageList> lists;
    for (int set = 0; set < theme.GetColorSetCount(); ++set) {
        theme.SetCurColorIndex(set);
        lists.push_back(shippedDockIcons(*theme.GetCurImageSet()));
    }
    return lists;
}

// How far each pixel inside an icon's frame stands out from the tile behind it,
// as a share of its glyph's ink: 0 bare tile, 1 full ink. The tile is read just
// inside the frame; the ink is the pixel that stands out most.
std::vector<double> switchGlyph(const QImage& icon)
{
    const QColor tile = icon.pixelColor(2, 2);
    // The distance is the sum of the differences in red, green and blue. If the tile is 40, 40, 40
    // and the ink 240, 240, 240, full ink is 600, and an edge pixel of 140, 140, 140 is 300 away,
    // a share of 0.5.
    const auto distance = [&tile](const QColor& c) {
        return std::abs(c.red() - tile.red()) + std::abs(c.green() - tile.green()) + std::abs(c.blue() - tile.blue());
    };
    const QRect inside = icon.rect().adjusted(2, 2, -2, -2);
    // Starting at 1 keeps the division below valid for an icon that is a bare tile.
    int ink = 1;
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            ink = std::max(ink, distance(icon.pixelColor(x, y)));
    std::vector<double> glyph;
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            glyph.push_back(double(distance(icon.pixelColor(x, y))) / ink);
    return glyph;
}

// Whether two icons draw the same glyph, whatever their colours: their edges
// blend alike up to rounding.
bool sameGlyph(const QImage& a, const QImage& b)
{
    // Both icons have to be of the same size, since the shares are compared by position; an 18 by
    // 18 icon gives 14 * 14 = 196 of them. The largest single difference decides, so one stray
    // pixel of 0.25 or more is enough to call the glyphs different.
    const std::vector<double> glyphA = switchGlyph(a), glyphB = switchGlyph(b);
    double worst = 0;
    for (std::size_t i = 0; i < glyphA.size(); ++i)
        worst = std::max(worst, std::abs(glyphA[i] - glyphB[i]));
    return worst < 0.25;
}

struct TitleIconPictures {
    QImage resting, hot;
};

// A title icon as the panel draws it with the mouse elsewhere, and under the mouse.
TitleIconPictures drawnTitleIcon(TL1Vcl& panel, QRect (TL1Vcl::*iconRect)() const)
{
    // The mouse goes away first, as it may still rest on the icon from an earlier picture. The hot
    // picture needs no refresh from here: moving onto the icon has to make the panel redraw it.
    move(panel, QPoint(100, 100));
    panel.RefreshInterface(-1);
    const QRect icon = (panel.*iconRect)();
    TitleIconPictures pictures;
    pictures.resting = panel.GetBackBuffer().copy(icon);
    move(panel, icon.center());
    pictures.hot = panel.GetBackBuffer().copy(icon);
    return pictures;
}

// The switch as a level-2 panel, or a level-1 panel of a level-2 user, draws it.
TitleIconPictures drawnLevelSwitch(const TImageList& icons, bool level2Form)
{
    TL1Vcl panel;
    panel.resize(TL1Vcl::L1Width, 600);
    panel.show();
    // A level-1 panel shows the switch just for a level-2 user, so the flag is set for both forms.
    panel.SetIsL2(true);
    if (level2Form) {
        panel.SetIsCurL2Form(true);
        panel.resize(TL1Vcl::L2Width, 700);
    }
    panel.SetIconList(icons);
    return drawnTitleIcon(panel, &TL1Vcl::GetL1L2IconRect);
}

// A title icon under the mouse shows the resting picture lit: the hot one
// carries the resting one's glyph on another tile.
void expectLitForm(const TitleIconPictures& drawn)
{
    EXPECT_TRUE(sameGlyph(drawn.hot, drawn.resting));
    // The pixel at (2, 2) belongs to the tile, the same one that switchGlyph measures from, so it
    // must change when the icon lights up.
    EXPECT_NE(drawn.hot.pixel(2, 2), drawn.resting.pixel(2, 2));
}

// Under the mouse the switch shows its own picture lit: the panel draws the dock
// icons named for its state.
TEST(LevelSwitch, UnderTheMouseTheSwitchLightsUp)
{
    struct Form {
        bool level2;
        int resting, hot;
    };
    // The numbers are places in the icon list; the lit picture stands 8 after the resting one.
    const Form forms[] = {{true, 4, 12}, {false, 5, 13}};
    const std::vector<TImageList> sets = everySetsDockIcons();
    for (std::size_t set = 0; set < sets.size(); ++set) {
        const TImageList& icons = sets[set];
        // The highest icon read is 13. The list has to be checked before at() is called, which
        // would stop the program on an index past the end.
        ASSERT_GE(icons->size(), 14);
        for (const Form& form : forms) {
            SCOPED_TRACE(testing::Message() << "set " << set << (form.level2 ? ", level-2 panel" : ", level-1 panel"));
            const TitleIconPictures drawn = drawnLevelSwitch(icons, form.level2);
            EXPECT_EQ(drawn.resting, icons->at(form.resting));
            EXPECT_EQ(drawn.hot, icons->at(form.hot));
            expectLitForm(drawn);
        }
    }
}

// Every shipped set carries the related-codes icon the panel draws, at rest and
// lit under the mouse.
TEST_F(TitleFixture, RelatedCodesIconShowsFromEveryShippedSet)
{
    enterL2();
    const std::vector<TImageList> sets = everySetsDockIcons();
    for (std::size_t set = 0; set < sets.size(); ++set) {
        SCOPED_TRACE(testing::Message() << "set " << set);
        const TImageList& icons = sets[set];
        // The related-codes icon uses 16 at rest and 17 under the mouse, so 18 entries are needed.
        ASSERT_GE(icons->size(), 18);
        panel.SetIconList(icons);
        const TitleIconPictures drawn = drawnTitleIcon(panel, &TL1Vcl::GetRelaIconRect);
        EXPECT_EQ(drawn.resting, icons->at(16));
        EXPECT_EQ(drawn.hot, icons->at(17));
        expectLitForm(drawn);
    }
}

TEST_F(L1PanelFixture, ClicksAndDoubleClicksReachTheirEvents)
{
    int clicks = 0, doubleClicks = 0;
    panel.SetOnClick([&](QObject*) { ++clicks; });
    panel.SetOnDblClick([&](QObject*) { ++doubleClicks; });
    // The point lies in a data cell, away from tabs and icons, so the panel has no action of its
    // own there.
    click(panel, QPoint(100, 300));
    EXPECT_EQ(clicks, 1);
    doubleClick(panel, QPoint(100, 300));
    EXPECT_EQ(doubleClicks, 1);
}

TEST(PanelInput, MouseInputEndsAtThePanel)
{
    InputCountingParent parent;
    parent.resize(500, 700);
    // The parent owns the panel and deletes it, so there is no delete here.
    auto* panel = new TL1Vcl(&parent);
    panel->resize(TL1Vcl::L1Width, 600);
    parent.show();
    // A Qt widget that ignores a mouse event passes it on to its parent, which counts it. The
    // points are in a data cell, on the title and on the tab strip, so both handled and unhandled
    // places are tried.
    for (const QPoint point : {QPoint(100, 300), QPoint(5, 5), QPoint(10, 590)}) {
        move(*panel, point);
        click(*panel, point);
    }
    EXPECT_EQ(parent.presses, 0);
    EXPECT_EQ(parent.moves, 0);
    EXPECT_EQ(parent.releases, 0);
}

// --- Name-prefix hint ----------------------------------------------------

struct HintFixture : L1PanelFixture {
    HintFixture()
    {
        const QString path = dir.filePath(QStringLiteral("prename.ini"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        // The section follows the place of the letter in the prefix, Pre1 for the first. A key is
        // the letter alone or the letter with the market type behind it, as in T2 for market 2.
        file.write("[Pre1]\nS=special treatment of the shares\nN=new\n"
                   "[Pre2]\nT2=market two letter\n"
                   "[Pre3]\nX=third\n");
        // The file is closed before its path is handed over, so that its text has reached the
        // disk.
        file.close();
        panel.SetPreNameIniFile(path);
    }

    QTemporaryDir dir;
};

TEST_F(HintFixture, ReadsALetterThenTheLetterWithTheMarketType)
{
    EXPECT_EQ(panel.ReadPreNameHint(1, 0, QLatin1Char('N')), QStringLiteral("N:new"));
    // T alone is not a key of Pre2, so T2 answers; with market 1 the second key would be T1, which
    // is missing, and the hint is empty. Texts are cut after 12 characters, even inside a word,
    // and each further line starts with four spaces: "market two l" and then "etter".
    EXPECT_EQ(panel.ReadPreNameHint(2, 2, QLatin1Char('T')), QStringLiteral("T:market two l\n\r    etter"));
    EXPECT_EQ(panel.ReadPreNameHint(2, 1, QLatin1Char('T')), QString());
    EXPECT_EQ(panel.ReadPreNameHint(1, 0, QLatin1Char('S')),
              QStringLiteral("S:special trea\n\r    tment of the\n\r     shares"));
}

TEST_F(HintFixture, CollectsOneLinePerPrefixLetter)
{
    panel.SetMarketType(2);
    panel.SetPreName(QStringLiteral("NTXZ"));
    // A tab ends the heading, and the lines of the letters are joined by a carriage return and
    // line feed. The fourth letter, Z, has no entry and adds no line.
    EXPECT_EQ(panel.PreNameHintText(),
              QStringLiteral("证券简称说明\tN:new\r\nT:market two l\n\r    etter\r\nX:third"));
}

struct HintCase {
    const char* name;
    const char* preName;
    int marketType;
};

TEST_F(HintFixture, ShowsOverThePrefixAndClearsElsewhere)
{
    panel.SetMarketType(2);
    panel.SetPreName(QStringLiteral("NTXZ"));
    // The rectangle is set by hand, so the test does not depend on where the title would draw the
    // prefix.
    panel.SetPreNameRect(QRect(150, 5, 30, 16));
    move(panel, QPoint(160, 10));
    EXPECT_EQ(panel.toolTip(), panel.PreNameHintText());
    EXPECT_FALSE(panel.toolTip().isEmpty());
    // Leaving the prefix has to clear the tip, or it would appear over the rest of the panel.
    move(panel, QPoint(100, 300));
    EXPECT_TRUE(panel.toolTip().isEmpty());
}

class NoPreNameHint : public HintFixture, public ::testing::WithParamInterface<HintCase> {};

TEST_P(NoPreNameHint, IsShown)
{
    panel.SetMarketType(GetParam().marketType);
    panel.SetPreName(QString::fromUtf8(GetParam().preName));
    EXPECT_EQ(panel.PreNameHintText(), QString());
}

// A prefix of three letters gives no hint, though N and T alone would have entries, and neither do
// dots or the markets 3 and 9. In QNTX the known letters stand one place too late: N is an entry
// of Pre1 but is second here.
INSTANTIATE_TEST_SUITE_P(Cases, NoPreNameHint,
                         ::testing::Values(HintCase{"threeLetters", "NTX", 0}, HintCase{"none", "....", 0},
                                           HintCase{"empty", "", 0}, HintCase{"market3", "NTXZ", 3},
                                           HintCase{"market9", "NTXZ", 9},
                                           HintCase{"unknownFirstLetter", "QNTX", 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(L1PanelFixture, WithoutAnIniFileThereIsNoHint)
{
    // The prefix is the one that gives a hint in the tests above; without a path there is no text
    // to look up.
    panel.SetPreName(QStringLiteral("NTXZ"));
    EXPECT_EQ(panel.PreNameHintText(), QString());
}

// --- Pictures ------------------------------------------------------------

TEST_F(L1PanelFixture, TrianglesAreRebuiltInANewColour)
{
    // The pictures are 11 by 7, so (5, 3) is the middle and lies inside both triangles. The
    // magenta around them stays whatever the colour is, and the second change shows that the old
    // colour is fully replaced.
    panel.SetTriAngleColor(green);
    EXPECT_EQ(panel.GetUpTriangle().pixelColor(5, 3), colorOf(green));
    EXPECT_EQ(panel.GetUpTriangle().pixelColor(0, 0), QColor(255, 0, 255));
    EXPECT_EQ(panel.GetDownTriangle().pixelColor(5, 3), colorOf(green));
    EXPECT_EQ(panel.GetDownTriangle().pixelColor(5, 6), QColor(255, 0, 255));
    panel.SetTriAngleColor(red);
    EXPECT_EQ(panel.GetUpTriangle().pixelColor(5, 3), colorOf(red));
}

}  // namespace
