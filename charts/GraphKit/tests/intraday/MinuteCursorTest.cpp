/*
 * Checks how an intraday graph maps its cursor to a day and a minute, paints the crosshair and its
 * tags, and fills in the values of the minute under the cursor. The crosshair tests start from a
 * page painted once, change the graph's fields and call DrawCursor, then compare pixels. The
 * crosshair is XORed onto the picture, so a second stroke at the same place takes it off again and
 * each result depends on the stroke before it. The fly data tests load minutes, call SetData and
 * then ask SetFlyData for one minute.
 */
#include "GraphKit/intraday/GraphMinuteBase.h"

#include "intraday/CursorPage.h"
#include "intraday/PlainMinuteGraph.h"

#include <gtest/gtest.h>

namespace {

using namespace GraphKit;
using namespace graphkittest;

struct DateTimeCase {
    int days;
    int cursorPos;
    int day;
    int minute;
};

class CursorDateTimeTest : public ::testing::TestWithParam<DateTimeCase> {};

TEST_P(CursorDateTimeTest, TheCursorPositionIsADayAndItsMinute)
{
    TPlainMinuteGraph graph(nullptr, Pufa);
    graph.SetMinuteGraphDays(GetParam().days);
    graph.CursorPos = GetParam().cursorPos;
    int day = -1;
    int minute = -1;
    // Positions run from the oldest day's first minute, and day counts back from today, which is
    // 0. With 3 days, 242 gives day 3 - 1 - 242 / 242 = 1 and minute 242 % 242 = 0. Positions
    // outside 0 to 725 are held at the ends, and 724 already reads as minute 241.
    graph.GetCursorDateTime(day, minute);
    EXPECT_EQ(day, GetParam().day);
    EXPECT_EQ(minute, GetParam().minute);
}

// A day has 242 minutes.
INSTANTIATE_TEST_SUITE_P(Positions, CursorDateTimeTest,
                         ::testing::Values(DateTimeCase{3, 0, 2, 0},      // the oldest day's first minute
                                           DateTimeCase{3, 241, 2, 241},
                                           DateTimeCase{3, 242, 1, 0},
                                           DateTimeCase{3, 725, 0, 241},  // today's last minute
                                           DateTimeCase{3, 724, 0, 241},  // the last days' minutes go to it
                                           DateTimeCase{3, 9999, 0, 241},
                                           DateTimeCase{3, -5, 2, 0},
                                           DateTimeCase{1, 100, 0, 100},
                                           DateTimeCase{1, 241, 0, 241},
                                           DateTimeCase{1, 500, 0, 241}));  // held at the day's last minute

struct CursorPageTest : ::testing::Test {
    // The full paint puts the first crosshair at (200, 100); the tests rely on it as the stroke
    // that the next DrawCursor takes off.
    CursorPageTest()
    {
        page.tradeStock(Pufa);
        page.graph.ShowCursor = true;
        page.graph.CursorX = 200;
        page.graph.CursorY = 100;
        page.draw();
    }
    // Redraws the crosshair only, not the page: DrawCursor takes the old lines off and strokes new
    // ones at the given place, which it may first correct.
    void moveTo(int x, int y)
    {
        page.graph.CursorX = x;
        page.graph.CursorY = y;
        page.graph.DrawCursor(false);
    }
    CursorPage<TPlainMinuteGraph> page;
};

TEST_F(CursorPageTest, MovingTheCursorAwayAndBackRestoresThePicture)
{
    const QImage first = page.image.copy();
    moveTo(300, 150);
    const QImage moved = page.image.copy();
    EXPECT_NE(moved, first);
    moveTo(200, 100);
    EXPECT_EQ(page.image, first);

    // The moved picture is what a full paint with the cursor there gives.
    page.graph.CursorX = 300;
    page.graph.CursorY = 150;
    page.draw();
    EXPECT_EQ(page.image, moved);
}

TEST_F(CursorPageTest, TheCrosshairIsTheCursorColourOverTheBackground)
{
    const QRgb cursor = ZorControl::colorOf(CursorColor).rgb();
    EXPECT_EQ(page.image.pixel(200, 60), cursor);                           // on the vertical line
    EXPECT_EQ(page.image.pixel(page.plotLeft() + 5, 100), cursor);          // on the horizontal line
    EXPECT_NE(page.image.pixel(page.plotRight() - 2, 100), cursor);         // it ends 2 pixels early
    EXPECT_NE(page.image.pixel(200, page.plotBottom() - 1), cursor);        // and above the bottom edge
}

TEST_F(CursorPageTest, ACursorOutsideThePlottingAreaIsHeldAtItsEdges)
{
    // DrawCursor writes the held position back to CursorX and CursorY, so whoever reads them after
    // the call gets the corrected place and not the one asked for.
    moveTo(0, 0);
    EXPECT_EQ(page.graph.CursorX, page.plotLeft());
    EXPECT_EQ(page.graph.CursorY, page.plotTop());
    moveTo(PageWidth, PageHeight);
    EXPECT_EQ(page.graph.CursorX, page.plotRight() - 2);
    EXPECT_EQ(page.graph.CursorY, page.plotBottom() - 1);
}

TEST_F(CursorPageTest, TheCrosshairStaysAboveTheNotAvailablePicture)
{
    page.graph.TabIndex = mtBuySaleVol;
    page.graph.SetTechNA(true);
    page.draw();
    const QImage before = page.image.copy();
    // The target lies inside the picture, 5 rows above the plot's bottom. The cursor is held one
    // row above the picture's top instead, and nothing from that top down may change.
    moveTo(250, page.plotBottom() - 5);
    const int pictureTop = page.graph.DrawRect.top();
    EXPECT_EQ(page.graph.CursorY, pictureTop - 1);
    EXPECT_EQ(page.image.copy(0, pictureTop, PageWidth, PageHeight - pictureTop),
              before.copy(0, pictureTop, PageWidth, PageHeight - pictureTop));
}

TEST_F(CursorPageTest, TheTimeTagFlipsLeftNearTheRightEdge)
{
    page.graph.ShowTimeTags = true;
    page.graph.TimeTagX = 0;
    page.graph.CursorX = 200;
    page.graph.DrawCursor(true);
    EXPECT_EQ(page.graph.TimeTagX, 200);
    EXPECT_EQ(page.image.pixel(200, page.plotBottom() - 1), ZorControl::colorOf(0x0100FA).rgb());

    // At 40 pixels from the right edge the tag no longer goes to the cursor's own x, as it did at
    // 200, but 34 pixels to the left of it.
    const int nearRight = page.plotRight() - 40;
    page.graph.CursorX = nearRight;
    page.graph.DrawCursor(true);
    EXPECT_EQ(page.graph.TimeTagX, nearRight - 34);
    EXPECT_EQ(page.graph.ValueTagY, page.graph.CursorY);
}

TEST_F(CursorPageTest, TagsOverTheHoverBoxAreNotDrawn)
{
    page.graph.ShowTimeTags = true;
    page.graph.FlyRect = QRect(0, 0, PageWidth, PageHeight);
    const QImage before = page.image.copy();
    page.graph.DrawCursor(true);
    page.graph.DrawCursor(true);  // XOR twice: only tags could be left
    EXPECT_EQ(page.graph.TimeTagX, 0);
    EXPECT_EQ(page.graph.ValueTagY, 0);
    EXPECT_EQ(page.image, before);
}

TEST_F(CursorPageTest, TheValueTagReadsThePriceScale)
{
    page.graph.ShowTimeTags = true;
    // The scale is symmetric around the previous close, so that price lies one section below the
    // top, halfway between PriceMax and PriceMin.
    const int middle = page.plotTop() + page.graph.GetSectHeight(0);  // the previous close
    page.graph.CursorY = middle;
    EXPECT_NEAR((page.graph.PriceMax + page.graph.PriceMin) / 2, 10.0F, 0.01F);
    page.graph.DrawCursor(true);
    EXPECT_EQ(page.graph.ValueTagY, middle);
}

TEST_F(CursorPageTest, AfterAKeyTheCrosshairGoesToThePriceOfItsMinute)
{
    const QImage before = page.image.copy();
    page.graph.CursorPos = 7;
    // With this flag set, DrawCursor takes the height from the price of the minute at CursorPos
    // instead of keeping CursorY. The call clears the flag, so it acts on one stroke only.
    page.graph.KeyMoved = true;
    page.graph.DrawCursor(false);
    const int priceY = page.graph.CalcNowPriceY(page.graph.FlyData.PreClose, 10.07F, false);
    EXPECT_EQ(page.graph.CursorY, priceY);
    EXPECT_FALSE(page.graph.KeyMoved);
    // The horizontal line moved there with it.
    const QRgb cursor = ZorControl::colorOf(CursorColor).rgb();
    EXPECT_EQ(page.image.pixel(page.plotLeft() + 5, priceY), cursor);
    // Row 100 held the old horizontal line. XORing the earlier pixel with the cursor colour gives
    // what lay under it; the mask keeps the alpha byte out, which would otherwise flip to 0.
    EXPECT_EQ(page.image.pixel(page.plotLeft() + 5, 100), before.pixel(page.plotLeft() + 5, 100) ^ (cursor & 0xFFFFFF));
}

TEST(MinuteFlyDataTest, MinuteVolumesAreTheRisesOfTheRunningTotalNeverBelowZero)
{
    CursorPage<TPlainMinuteGraph> page;
    std::vector<TStockMinuteDataItem> items(MinuteGraphDaySlots);
    const std::vector<float> totals{500, 800, 800, 700, 1000};  // a correction takes 100 back
    for (std::size_t i = 0; i < totals.size(); ++i) {
        items[i].Price = 10.0F + 0.1F * float(i);
        items[i].Volume = totals[i];
    }
    page.setStockMinutes(Pufa, items);
    page.centre.store->GetStockData(Pufa)->SetMoment(93500);
    page.graph.SetData();

    // Each volume is the total less the one before, held at 0: 700 - 800 gives 0, not -100. The
    // next rise counts from the corrected total, so 1000 - 700 gives 300, not 200.
    const std::vector<float> volumes{500, 300, 0, 0, 300};
    for (int minute = 0; minute < int(volumes.size()); ++minute) {
        page.graph.SetFlyData(0, minute);
        EXPECT_FLOAT_EQ(page.graph.FlyData.Volume, volumes[std::size_t(minute)]) << minute;
        EXPECT_FLOAT_EQ(page.graph.FlyData.Price, items[std::size_t(minute)].Price);
    }
    EXPECT_EQ(page.graph.FlyData.TimeText, QStringLiteral("09:34"));
}

// A session longer than the day records: a minute past them has no record,
// and the hover box shows none of the minute it showed before.
TEST(MinuteFlyDataTest, AMinutePastTheDayRecordsShowsNoValuesOfAnother)
{
    CursorPage<TPlainMinuteGraph> page;
    ZorShare100::TTradeTimeFactory london;
    london.TradeDistType = ZorShare100::tdGBR;
    page.graph.TradeTimeFactory = &london;
    const int count = ZorShare100::ActiveSessionOrAShareDay(london).GetTimeCount();
    ASSERT_GT(count, MinuteGraphDaySlots);
    page.tradeStock(Pufa);
    page.graph.SetData();

    // Minute 10 is read first so that FlyData holds real values; the zeros checked afterwards then
    // come from clearing and not from a fresh record.
    page.graph.SetFlyData(0, 10);
    ASSERT_NE(page.graph.FlyData.Price, 0);
    page.graph.SetFlyData(0, count - 1);
    EXPECT_EQ(page.graph.FlyData.Price, 0);
    EXPECT_EQ(page.graph.FlyData.AvePrice, 0);
    EXPECT_EQ(page.graph.FlyData.Volume, 0);
    EXPECT_EQ(page.graph.FlyData.Change, 0);
}

TEST(MinuteFlyDataTest, AnIndexShowsItsMinuteAmountAndItsChange)
{
    CursorPage<TPlainMinuteGraph> page(Composite);
    page.graph.SetIsIndex(true);
    page.tradeIndex(Composite, {3000, 3010, 3020});
    page.graph.SetData();

    page.graph.SetFlyData(0, 0);
    EXPECT_FLOAT_EQ(page.graph.FlyData.Amount, 10000);
    EXPECT_FLOAT_EQ(page.graph.FlyData.Volume, 100);
    // Minute 2 shows the same amount as minute 0, so it is the minute's own and not a growing
    // total. The change is the price less the previous close, 3020 - 3000 = 20.
    page.graph.SetFlyData(0, 2);
    EXPECT_FLOAT_EQ(page.graph.FlyData.Amount, 10000);
    EXPECT_FLOAT_EQ(page.graph.FlyData.Price, 3020);
    EXPECT_FLOAT_EQ(page.graph.FlyData.PreClose, 3000);
    EXPECT_FLOAT_EQ(page.graph.FlyData.Change, 20);
    EXPECT_FALSE(page.graph.FlyData.ThreeDecimals);
}

}  // namespace
