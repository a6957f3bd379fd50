/*
 * Draws whole pages offscreen and checks, by counting the pixels of a colour in an area, what each
 * display mode paints and where: one day, five days, an index in the morning, overlays and the
 * tabs of the bottom area. Each test builds its own page, changes the graph before draw(), and
 * reads layout values such as GridY, DrawRect and DayLastIdx after it. Limits like 50 or 100
 * pixels only ask for a visible line, while the zero counts are exact.
 */
#include "GraphKit/intraday/GraphMinuteBase.h"

#include "intraday/MinutePaintPage.h"

#include "QuoteStore/module/QuoteStore.h"
#include "ZorControl/general/paint/Colors.h"
#include "ZorControl/general/paint/RoundReal.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using namespace GraphKit;
using namespace graphkittest;

TEST(MinutePaintTest, OneDayDrawsTheLinesOverTheGridAndTheBarsBelow)
{
    PaintPage page;
    // These entries stand for leftovers of an earlier draw; drawing has to empty both lists, which
    // the last two checks look at.
    page.graph.Mines.push_back({});
    page.graph.MineX.push_back(1);
    page.draw();

    EXPECT_GT(page.count(page.priceArea(), PriceLine), 100);
    EXPECT_GT(page.count(page.priceArea(), VolumeLine), 100);  // the average line
    EXPECT_EQ(page.count(page.bottomArea(), PriceLine), 0);
    EXPECT_GT(page.count(page.bottomArea(), AvePrice), 200);  // the volume bars
    EXPECT_TRUE(page.gridRowAt(page.plotTop() + ZorControl::RoundReal(page.rowHeight())));
    EXPECT_EQ(page.count({0, 0, Width, 1}, Untouched), 0);  // the background is filled

    EXPECT_GT(page.graph.PriceMax, 10.0F);
    EXPECT_LT(page.graph.PriceMin, 10.0F);
    EXPECT_TRUE(page.graph.Mines.empty());
    EXPECT_TRUE(page.graph.MineX.empty());
}

TEST(MinutePaintTest, AStockWithoutPreviousCloseDrawsNoLines)
{
    PaintPage page;
    TLocadStockNowData now = page.centre.store->GetStockData(Pufa)->GetNowData();
    // Only the close is cleared. The minutes keep their prices, so the missing lines come from the
    // close alone.
    now.PrevClose = 0;
    page.centre.store->GetStockData(Pufa)->SetNowData(now);
    page.draw();
    EXPECT_EQ(page.count(page.priceArea(), PriceLine), 0);
    EXPECT_EQ(page.count(page.priceArea(), VolumeLine), 0);
}

TEST(MinutePaintTest, AHiddenGraphPaintsNothing)
{
    PaintPage page;
    page.graph.SetVisible(false);
    page.draw();
    EXPECT_EQ(page.count(page.image.rect(), Untouched), Width * Height);
}

TEST(MinutePaintTest, FiveDaysDrawTodayInTheRightmostColumnWithDottedColumnLines)
{
    PaintPage page;
    page.graph.CompactMode = false;
    page.graph.SetMinuteGraphDays(5);
    page.draw();

    const int width = page.plotRight() - page.plotLeft();
    const QRect price = page.priceArea();
    // The integer division comes first, so a width of 503 would put today 100 * 4 = 400 pixels in,
    // not 402. Only today has minutes in this store, so the four columns to its left must hold no
    // price line.
    const int todayLeft = page.plotLeft() + 1 + width / 5 * 4;
    EXPECT_GT(page.count(QRect(QPoint(todayLeft + 2, price.top()), price.bottomRight()), PriceLine), 50);
    EXPECT_EQ(page.count(QRect(price.topLeft(), QPoint(todayLeft - 2, price.bottom())), PriceLine), 0);
    const QRect bottom = page.bottomArea();
    // Over several days the volumes have the VolumeLine colour, which on a single day belongs to
    // the average line.
    EXPECT_GT(page.count(QRect(QPoint(todayLeft, bottom.top()), bottom.bottomRight()), VolumeLine), 50);
    EXPECT_EQ(page.graph.DayLastIdx, page.graph.GetLastMinuteIdx());
    EXPECT_EQ(page.graph.MultDayLeft, todayLeft);

    // Column lines: solid at a day's start, dotted within it.
    const int columns = page.graph.TimeCoorCount * 5;
    const auto column = [&](int k) {
        const int x = page.plotLeft() + ZorControl::RoundReal(double(k) * width / columns);
        return QRect(x, page.plotTop() + 2, 1, page.graph.GetSectHeight(0) - 4);
    };
    EXPECT_EQ(page.count(column(page.graph.TimeCoorCount), Grid), column(0).height());
    const int dotted = page.count(column(1), Grid);
    EXPECT_GT(dotted, 0);
    EXPECT_LT(dotted, column(1).height());
}

TEST(MinutePaintTest, AMorningIndexLineSpreadsOverTheLeftHalfAndLeavesTheFormingMinuteOut)
{
    PaintPage page;
    page.showIndex(100000);
    page.graph.CompactMode = false;
    page.draw();

    const int last = page.graph.GetLastMinuteIdx();
    // The checks below use last - 2, which must not be negative.
    ASSERT_GT(last, 1);
    const int half = ZorShare100::ActiveSessionOrAShareDay(ZorShare100::GTradeTimeFactory()).GetTimeCount() / 2;
    const int width = page.plotRight() - page.plotLeft();
    const int x0 = page.plotLeft() + 1;
    // Half of the session's minutes fill half of the width. If half were 121 and the width 484,
    // minute 30 would fall 30 * 242 / 121 = 60 pixels to the right of x0.
    const auto x = [&](int minute) { return x0 + ZorControl::RoundReal(minute * (width / 2.0) / half); };
    const QRect price = page.priceArea();
    EXPECT_GT(page.count(QRect(QPoint(x(last - 2), price.top()), QPoint(x(last - 1), price.bottom())), PriceLine), 0);
    EXPECT_EQ(page.count(QRect(QPoint(x(last - 1) + 1, price.top()), price.bottomRight()), PriceLine), 0);
}

TEST(MinutePaintTest, ANotAvailableCurveShowsItsPictureUnderTheMiddleLine)
{
    constexpr TColor Back = 0x3050A0;
    constexpr TColor Info = 0x10E0E0;
    PaintPage page;
    page.graph.SetTabIndex(mtBuySaleVol);
    page.graph.TechNA = true;
    QImage back(1000, 200, QImage::Format_RGB32);
    back.fill(ZorControl::colorOf(Back));
    page.graph.SetTechNABack(back);
    QImage info(40, 20, QImage::Format_RGB32);
    info.fill(ZorControl::colorOf(Info));
    // The corner pixel gets a colour of its own that must show up nowhere on the page. The picture
    // then counts 40 * 20 - 1 = 799 pixels, so the corner is treated as transparent.
    info.setPixel(0, 0, ZorControl::colorOf(0xFF00FF).rgb());
    page.graph.SetNAInfoBitmap(info);
    page.draw();

    const int middle = page.graph.GridY[std::size_t(page.graph.BottomRows / 2 - 1)];
    const QRect bottom = page.bottomArea();
    EXPECT_EQ(page.count(QRect(bottom.topLeft(), QPoint(bottom.right(), middle)), Back), 0);
    EXPECT_GT(page.count(QRect(QPoint(bottom.left(), middle + 2), bottom.bottomRight()), Back), 1000);
    EXPECT_EQ(page.count(bottom, Info), 40 * 20 - 1);
    EXPECT_EQ(page.count(page.image.rect(), 0xFF00FF), 0);
}

class MinutePaintOverlayTest : public ::testing::TestWithParam<bool> {};

TEST_P(MinutePaintOverlayTest, OverlaysDrawInTheirColoursAndTheOwnCodeOnlyAmongThem)
{
    constexpr TColor Overlay1 = 0xA0A0FF;
    PaintPage page;
    page.theme->colors->colors.insert(QStringLiteral("PriceLine0"), 0x00A0A0);
    page.theme->colors->colors.insert(QStringLiteral("PriceLine1"), Overlay1);
    // The page read its colours when it was built, before these two were added.
    page.graph.ReadMinuteColor();
    // Each overlay is drawn on its own scale, so a price of 12 instead of 10 would not part the
    // two lines by itself; the different wave length does.
    page.trade(PingAn, 12.0F, 7);  // unlike Pufa's, so that neither line hides the other
    page.graph.MultStockMode = true;
    const bool own = GetParam();
    page.graph.SetMultStock(0, own ? QString::number(Pufa) : QString());
    page.graph.SetMultStock(1, QString::number(PingAn));
    page.draw();

    EXPECT_GT(page.count(page.priceArea(), Overlay1), 100);
    EXPECT_EQ(page.count(page.priceArea(), 0x00A0A0), 0);  // the own code keeps the price line's colour
    // Both sides are truth values, so this also demands that the price line stays at 100 pixels or
    // fewer when the own code is not among the overlays.
    EXPECT_EQ(page.count(page.priceArea(), PriceLine) > 100, own);
    EXPECT_EQ(page.count(page.priceArea(), AvePrice) > 100, own);
    EXPECT_EQ(page.count(page.priceArea(), VolumeLine), 0);  // no single-day average line
}

INSTANTIATE_TEST_SUITE_P(OwnCode, MinutePaintOverlayTest, ::testing::Bool());

struct TabCase {
    TMinuteTab tab;
    bool split;  // the tab's curve takes the lower half of the bottom area
};

class MinutePaintTabTest : public ::testing::TestWithParam<TabCase> {};

TEST_P(MinutePaintTabTest, TheBottomGridAndBarsFollowTheTab)
{
    PaintPage page;
    page.graph.SetTabIndex(GetParam().tab);
    page.graph.SetBotHeightEx(GetParam().split ? 16 : 0);
    page.draw();

    const int rows = page.graph.BottomRows;
    ASSERT_EQ(int(page.graph.GridY.size()), rows);
    EXPECT_TRUE(page.gridRowAt(page.graph.GridY[0]));
    EXPECT_TRUE(page.gridRowAt(page.graph.GridY[std::size_t(rows - 2)]));
    // With 6 rows this is GridY[2], three rows down, the line that halves the bottom area.
    const int middle = page.graph.GridY[std::size_t(rows / 2 - 1)];
    const QRect bottom = page.bottomArea();
    const int barsBelowMiddle = page.count(QRect(QPoint(bottom.left(), middle + 2), bottom.bottomRight()), AvePrice);
    EXPECT_GT(page.count(QRect(bottom.topLeft(), QPoint(bottom.right(), middle)), AvePrice), 50);
    if (GetParam().split) {
        // In a split tab the curve's rectangle starts right below the middle line, and the volume
        // bars keep to the half above it.
        EXPECT_EQ(page.graph.DrawRect.top(), middle + 1);
        EXPECT_TRUE(page.gridRowAt(middle + 16));  // the caption strip's lower edge
        EXPECT_EQ(barsBelowMiddle, 0);
    } else {
        EXPECT_GT(barsBelowMiddle, 50);
    }
}

INSTANTIATE_TEST_SUITE_P(Tabs, MinutePaintTabTest,
                         ::testing::Values(TabCase{mtVolume, false}, TabCase{mtBuySaleAvgPrice, false},
                                           TabCase{mtBuySaleVol, true}, TabCase{mtVolPercent, true},
                                           TabCase{mtUpDownCount, true}));

}  // namespace
