/*
 * Draws a whole level-2 panel offscreen and checks single pixels of its back buffer, which shows
 * whether each cell paints the right thing in the right place. The fixture gives the backgrounds,
 * borders and bar pictures colours of their own, so the colour at a point tells what was drawn
 * there. A test sets data, refreshes or selects a tab, and then probes; setting data alone is not
 * relied on to redraw. Several tests feed NaN, empty or very long data and check that the drawing
 * still completes.
 */
#include "ZorControl/quote/panel/L1Vcl.h"

#include "NotANumber.h"
#include "ZorControl/quote/panelcharts/PricePanChart.h"

#include "../panel/PanelTestSupport.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace ZorControl;

namespace {

// TColor keeps red in the low byte, so 0x0000BE is a dark red; colorOf turns such a value into the
// QColor that a pixel is compared with.
constexpr TColor CellsBack = 0x101010;
constexpr TColor TitleBk = 0x203040;
constexpr TColor BackGd = 0x302010;
constexpr TColor HighlightBK = 0x0000BE;
constexpr TColor CellBorder = 0x0400BD;
constexpr TColor SelectRow = 0x405060;
constexpr TColor PoleUp = 0x1122EE;
constexpr TColor BarBuy = 0x2233DD;
constexpr TColor BarSell = 0x22DD33;
using testsupport::FloatNaN;

QImage filled(int w, int h, const QColor& color)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(color);
    return image;
}

// A level-2 panel 407 x 700, shown offscreen. Cells: 2 ask levels (19,25)-(218,238),
// 3 price block, 5 bid levels, 6 tab caption (218,238)-(407,255), 7 tab content
// (218,255)-(407,683), 8 order-flow title, 9 order flow (0,452)-(218,700).
struct L2CellsTest : ::testing::Test {
    L2CellsTest()
    {
        panel.SetColor(CellsBack);
        panel.SetColor_BackGd(BackGd);
        panel.SetColor_HighlightBK(HighlightBK);
        panel.SetColor_Border(CellBorder);
        panel.SetColor_SelectRowBgColor(SelectRow);
        panel.TitleBkColor = TitleBk;
        // The pole is three bands of 7 rows, and just the top one, used for prices above the
        // close, gets its own colour. The order-flow bar picture is split down the middle: columns
        // 0 to 14 for buys, 15 to 29 for sells. Both painters are temporaries that end before the
        // picture is handed over.
        QImage pole = filled(8, 21, colorOf(0x777777));
        QPainter(&pole).fillRect(0, 0, 8, 7, colorOf(PoleUp));
        panel.SetPoleImage(pole);
        QImage bar = filled(30, 10, colorOf(BarBuy));
        QPainter(&bar).fillRect(15, 0, 15, 10, colorOf(BarSell));
        panel.SetNowRealBar(bar);
        panel.resize(TL1Vcl::L1Width, 600);
        panel.show();
        panel.SetIsCurL2Form(true);
        panel.resize(TL1Vcl::L2Width, 700);
    }

    void refresh(int mask = -1) { panel.RefreshInterface(mask); }
    QColor at(int x, int y) const { return panel.GetBackBuffer().pixelColor(x, y); }
    void selectTab(int tab)
    {
        // The probes read the back buffer, so a tab change is followed by a full refresh.
        panel.SetTabIndex(tab);
        refresh();
    }

    TL1Vcl panel;
};

TEST_F(L2CellsTest, TenLevelsDrawBarsOnlyForRowsWithVolume)
{
    panel.SetPreClose(10);
    panel.SetSaleTop10Price(std::vector<float>(10, 10.5f));
    std::vector<float> volumes(10, 1000);
    // The sell levels are listed from the tenth down to the first, so index 8 lands in the second
    // row. The first row's probe is 37 + 3 = 40 and the second's 57 + 3 = 60; without volume the
    // second shows the background. A volume equal to the largest fills the whole 58 pixels.
    volumes[8] = 0;  // "⑨", the second row
    panel.SetSaleTop10Volum(volumes);
    refresh();
    // rows from 37, pitch 20; the bar from x 155, 3 below the row's top, 58 long
    EXPECT_EQ(at(180, 40), colorOf(PoleUp));
    EXPECT_EQ(at(180, 60), colorOf(CellsBack));
}

TEST_F(L2CellsTest, BadBookAndPriceBlockDrawWithoutFault)
{
    panel.SetSaleTop10Price(std::vector<float>(10, FloatNaN));
    panel.SetSaleTop10Volum(std::vector<float>(10, -500));
    panel.SetBuyTop10Price({0, 0});
    panel.SetBuyTop10Volum({FloatNaN, 300});
    panel.SetNowPriceAreaLeft(std::vector<float>(10, FloatNaN));
    panel.SetNowPriceAreaRight({});
    panel.SetPreClose(0);
    panel.SetDeltaVol(FloatNaN);
    panel.BuyAvgTrend = FloatNaN;
    panel.SetNowReal(std::vector<float>(8, FloatNaN));
    // The range goes one past the valid tabs 0 to 8 at both ends, so the unknown tabs are drawn as
    // well.
    for (int tab = -1; tab <= 9; ++tab)
        selectTab(tab);
    EXPECT_EQ(at(220, 240), colorOf(TitleBk));
}

TEST_F(L2CellsTest, TabCaptionAndOrderFlowTitleFillTheirCells)
{
    selectTab(0);
    EXPECT_EQ(at(220, 240), colorOf(TitleBk));
    EXPECT_EQ(at(2, 437), colorOf(TitleBk));
}

TEST_F(L2CellsTest, ShortLineOptionIconOnTheShortLineTab)
{
    panel.SetShortLineOptIcon(filled(10, 10, colorOf(0xFF0000)));
    selectTab(7);
    EXPECT_EQ(at(402, 242), colorOf(0xFF0000));
    selectTab(0);
    EXPECT_EQ(at(402, 242), colorOf(TitleBk));
}

TEST_F(L2CellsTest, StatisticsCaptionHighlightsTheCurrentMode)
{
    selectTab(4);
    EXPECT_EQ(at(220, 240), colorOf(HighlightBK));
    EXPECT_EQ(at(400, 240), colorOf(BackGd));
    // The caption is two buttons side by side in statistics mode; this point lies in the right
    // one, so the two background colours must change places.
    paneltest::click(panel, QPoint(380, 246));  // "含委托逐单"
    ASSERT_EQ(panel.GetBillReviewMode(), TL1Vcl::OrderIncludingMode);
    EXPECT_EQ(at(220, 240), colorOf(BackGd));
    EXPECT_EQ(at(400, 240), colorOf(HighlightBK));
}

TEST_F(L2CellsTest, StatisticsDrawThePieTheLinesAndTheLegend)
{
    // One non-zero slice fills the circle, so a point anywhere inside takes its colour. The centre
    // is (238 + 74, 267 + 74) = (312, 341), and (330, 320) lies well within the radius of 74.
    panel.SetPieBillData({10000, 0, 0, 0, 0, 0, 0, 0});
    selectTab(4);
    ASSERT_NE(panel.GetPieChart(), nullptr);
    EXPECT_TRUE(panel.GetPieChart()->GetVisible());
    // pie bounds (226,255)-(399,428), r 74 from (238,267): one slice, the whole circle
    EXPECT_EQ(at(330, 320), colorOf(0x0001C8));
    // y0 = 255 + 189 - 8 = 436
    EXPECT_EQ(at(300, 436), colorOf(CellBorder));
    EXPECT_EQ(at(300, 528), colorOf(CellBorder));
    EXPECT_EQ(at(250, 458), colorOf(0x0001C8));  // legend square 0
    EXPECT_EQ(at(250, 552), colorOf(0xF47500));  // legend square 4
}

TEST_F(L2CellsTest, NotAvailableLeavesStatisticsBlankAndHidesThePie)
{
    panel.SetPieBillData({10000, 0, 0, 0, 0, 0, 0, 0});
    panel.SetNA(true);
    selectTab(4);
    EXPECT_FALSE(panel.GetPieChart()->GetVisible());
    EXPECT_NE(at(330, 320), colorOf(0x0001C8));
    EXPECT_NE(at(250, 458), colorOf(0x0001C8));
}

TEST_F(L2CellsTest, EmptyPieDataDrawsTheLegendWithoutSlices)
{
    // Where the pie would be, the statistics background shows, not the panel's own.
    panel.SetPieBillData({});
    selectTab(4);
    EXPECT_EQ(at(330, 320), colorOf(BackGd));
    EXPECT_EQ(at(250, 458), colorOf(0x0001C8));
}

TEST_F(L2CellsTest, OrderFlowBarsGrowFromTheMidline)
{
    // midline 563, step 37; the largest value 2e6
    panel.SetNowReal({1e6f, 0, 0, 0, 0, 0, 0, 2e6f});
    refresh();
    EXPECT_EQ(at(100, 563), colorOf(CellBorder));
    EXPECT_EQ(at(30, 550), colorOf(BarBuy));    // buy column 0: 37 up
    EXPECT_EQ(at(30, 520), colorOf(CellsBack));
    EXPECT_EQ(at(190, 630), colorOf(BarSell));  // sell column 3: 74 down
    EXPECT_EQ(at(30, 580), colorOf(CellsBack));      // no small sell
}

TEST_F(L2CellsTest, OrderFlowAllZeroDrawsOnlyTheLines)
{
    // With a largest value of 0 there is nothing to scale by, so no bar is drawn but the midline
    // is.
    panel.SetNowReal(std::vector<float>(8, 0));
    refresh();
    EXPECT_EQ(at(100, 563), colorOf(CellBorder));
    EXPECT_EQ(at(30, 550), colorOf(CellsBack));
    EXPECT_EQ(at(190, 630), colorOf(CellsBack));
}

TEST_F(L2CellsTest, ShortLinesMarkTheCheckedRowAndShowTriangles)
{
    TUIBillShortLineDynArray list;
    for (int i = 0; i < 40; ++i)
        list.push_back({QStringLiteral("code%1").arg(i), 600000 + i, 93000 + i, 1 + i % 6, 1000.0f * i});
    // Row 0 has both the checked name and the draw time. The top is set after the list because
    // loading a long list moves it to the newest rows, which would scroll row 0 out of view.
    panel.SetShortLineList(list);
    panel.SetCheckedCodeName(QStringLiteral("code0"));
    panel.SetDrawTime(93000);
    panel.SetTabIndex(7);
    panel.SetShortLineTop(0);
    refresh();
    ASSERT_EQ(panel.GetShortLineTop(), 0);
    // rows from 263, 18 high: the checked row's band from 261 to 278
    EXPECT_EQ(at(219, 262), colorOf(SelectRow));
    EXPECT_EQ(at(219, 281), colorOf(CellsBack));
    const QRect up = panel.GetShortLineUpRect();
    EXPECT_EQ(at(up.left() + 5, up.top() + 4), colorOf(clRed));
    const QRect down = panel.GetShortLineDownRect();
    EXPECT_EQ(at(down.left() + 5, down.top() + 2), colorOf(clRed));
}

TEST_F(L2CellsTest, ShortLinesThatFitShowNoTriangles)
{
    // A single row fits, so the place of the up triangle keeps the background.
    panel.SetShortLineList({{QStringLiteral("a"), 1, 93000, 2, 100}});
    selectTab(7);
    const QRect up = panel.GetShortLineUpRect();
    EXPECT_EQ(at(up.left() + 5, up.top() + 4), colorOf(CellsBack));
}

TEST_F(L2CellsTest, LongAndEmptyDealListsDraw)
{
    TUIDealL2ListDynArray deals(5000);
    for (int i = 0; i < 5000; ++i)
        deals[i] = {93000 + i % 3000, 10.0f + (i % 7) * 0.01f, 100.0f * (i % 50), std::uint8_t(i % 2), std::uint8_t(i % 9 == 0), i};
    panel.SetDealL2Lists(deals);
    panel.SetDealL2LargeLists(deals);
    for (int tab : {0, 3}) {
        selectTab(tab);
        panel.SetDealL2Lists({});
        panel.SetDealL2LargeLists({});
        refresh();
    }
    EXPECT_EQ(at(220, 240), colorOf(TitleBk));
}

TEST_F(L2CellsTest, PriceCellsRefreshTouchesOnlyThoseCells)
{
    // Bit i of the mask stands for cell i. The first full refresh gives a picture to compare with,
    // and copy() gives it pixels of its own. The final check on changedInside keeps the test from
    // passing when the masked refresh draws nothing at all.
    refresh();
    const QImage before = panel.GetBackBuffer().copy();
    panel.SetSaleTop10Price(std::vector<float>(10, 11));
    panel.SetSaleTop10Volum(std::vector<float>(10, 800));
    panel.SetNowPriceAreaLeft(std::vector<float>(10, 12));
    refresh((1 << 2) | (1 << 3) | (1 << 5));
    const QImage& after = panel.GetBackBuffer();
    QRegion cells;
    for (int i : {2, 3, 5})
        cells += panel.GetCellRect(i);
    bool changedInside = false;
    for (int y = 0; y < after.height(); ++y)
        for (int x = 0; x < after.width(); ++x) {
            if (cells.contains(QPoint(x, y)))
                changedInside = changedInside || after.pixel(x, y) != before.pixel(x, y);
            else
                ASSERT_EQ(after.pixel(x, y), before.pixel(x, y)) << x << "," << y;
        }
    EXPECT_TRUE(changedInside);
}

}  // namespace
