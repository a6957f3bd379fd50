/*
 * Checks where chart shape marks are placed and how they are painted. The label tests pass plain
 * rectangles to the placement functions and compare exact coordinates, so they need no chart. The
 * fixture tests load twenty day bars into a test chart, paint on its BackBuffer, and then read
 * back pixels and the KShapeInfoPos list. The alert tests extend that fixture with dated markers
 * and look for their text as changed pixels near a bar.
 */
#include "ZorControl/kline/overlays/detail/ShapeMarks.h"

#include "OverlayTestChart.h"

#include <gtest/gtest.h>

namespace ZorControl::KLineOverlays {
namespace {

using OverlayTest::DayBars;
using OverlayTest::TOverlayChart;

// A label 40 wide for a shape box from y 100 to 200 centred at 200; the pane
// starts at 40 (labels above 30 move to 25) and ends at 540.
const QRect Box(180, 100, 40, 100);
constexpr TLabelLimits Limits{30, 25, 540};

TEST(KLineShapeLabels, LabelsSitAboveOrBelowTheBoxRightOfItsCentre)
{
    // Position 1 puts the top 21 above the box (100 - 21 = 79) and the left 5 past the centre.
    // Position 0 starts 2 inside the box's lower end (200 - 2 = 198) and 8 past the centre.
    EXPECT_EQ(PlaceDialyseLabel(200, Box, 40, 1, Limits, {}), QRect(205, 79, 40, 15));
    EXPECT_EQ(PlaceDialyseLabel(200, Box, 40, 0, Limits, {}), QRect(208, 198, 40, 15));
}

TEST(KLineShapeLabels, LabelsStayInsideThePane)
{
    // The top would be 45 - 21 = 24, above the limit of 30, so it becomes 25.
    EXPECT_EQ(PlaceDialyseLabel(200, QRect(180, 45, 40, 10), 40, 1, Limits, {}), QRect(205, 25, 40, 15))
        << "above the pane it moves down";
    // The label would end at 520 + 5 + 40 = 565, past 540, so its left becomes 540 - 40 = 500.
    EXPECT_EQ(PlaceDialyseLabel(520, QRect(500, 100, 40, 100), 40, 1, Limits, {}), QRect(500, 79, 40, 15))
        << "past the right it moves left";
}

TEST(KLineShapeLabels, ALabelOverlappingTwoEarlierLabelsEndsBelowBoth)
{
    const std::vector<QRect> earlier{QRect(190, 75, 40, 15), QRect(230, 88, 40, 15)};
    // From top 79 it meets the first label and drops to 75 + 15 = 90; there it meets the second
    // and drops to 88 + 15 = 103.
    const QRect placed = PlaceDialyseLabel(200, Box, 40, 1, Limits, earlier);
    EXPECT_EQ(placed.top(), 103) << "below the second, which it meets once moved below the first";
    for (const QRect& other : earlier)
        EXPECT_FALSE(placed.intersects(other));
}

TEST(KLineShapeLabels, AChainOfLabelsIsWalkedAgainUntilNoneOverlaps)
{
    // The lower label comes first in the list: moving below the upper one makes it meet the lower.
    const std::vector<QRect> earlier{QRect(205, 96, 40, 15), QRect(205, 79, 40, 15)};
    // Top 79 misses the first entry, meets the second and drops to 94. Only another pass over the
    // list finds that it now meets the first, which gives 96 + 15 = 111.
    const QRect placed = PlaceDialyseLabel(200, Box, 40, 1, Limits, earlier);
    EXPECT_EQ(placed.top(), 111);
}

TEST(KLineShapeLabels, SearchLabelsGoRightNearThePanesLeftAndLeftOtherwise)
{
    // Centre 100 is left of the 120 passed in, so the text starts at 100 + 5 and its line runs to
    // 105 + 30 = 135. Centre 300 is right of it, so the text starts at 300 - 8 - 30 = 262. The hit
    // area begins 3 before the text in both cases.
    const TSideLabel right = PlaceSideLabel(100, QRect(80, 100, 40, 100), 30, 1, 120);
    EXPECT_EQ(right.Text, QPoint(105, 79));
    EXPECT_EQ(right.LineToX, 135);
    EXPECT_EQ(right.LineY, 90);
    EXPECT_EQ(right.HitLeft, 102);
    EXPECT_EQ(right.HitRight, 138);
    const TSideLabel left = PlaceSideLabel(300, QRect(280, 100, 40, 100), 30, 0, 120);
    EXPECT_EQ(left.Text, QPoint(262, 198));
    EXPECT_EQ(left.LineFromX, 300);
    EXPECT_EQ(left.LineToX, 262);
    EXPECT_EQ(left.LineY, 210);
    EXPECT_EQ(left.HitLeft, 259);
    EXPECT_EQ(left.HitRight, 311);
}

class KLineShapeTest : public ::testing::Test {
protected:
    KLineShapeTest()
    {
        chart.setBars(DayBars(20));
        chart.KShapeEngineType = KSDialyse;
        chart.Colors.Color_CandleUpColor = 0x0000F0;
    }

    // The date picks the shape's last bar: bar 0 is 20240102 and the dates run on daily, so
    // 20240112 is bar 10.
    static TStockShapeDataItem shape(std::uint32_t date, int span, std::uint8_t labelPos, int id = 1, int isRight = 0)
    {
        return {id, isRight, date, std::uint16_t(span), QStringLiteral("形态"), labelPos, 0};
    }

    void draw()
    {
        // The painter is local, so it has ended before a test reads pixels or compares the image.
        QPainter canvas(&chart.BackBuffer);
        DrawKShape(chart, canvas);
    }

    TOverlayChart chart;
};

TEST_F(KLineShapeTest, TheBoxSpansTheShapesBarsFromHighToLow)
{
    // Bar 8's high lies within the extremes' bars and sets the top. Bar 6's low lies one bar
    // before them; counting it would push the bottom further down.
    chart.Data.HisData[8].High = 19;
    chart.Data.HisData[6].Low = 11;
    const auto box = ShapeBoxOf(chart, shape(20240112, 3, 1));  // bar 10, bars 7..10 for the extremes
    ASSERT_TRUE(box);
    EXPECT_EQ(box->left(), chart.BarX(8) - 2);
    EXPECT_EQ(box->left() + box->width(), chart.BarX(10) + 2 + 2);
    EXPECT_EQ(box->top(), 40 + 26);
    EXPECT_EQ(box->top() + box->height(), 300 - 52) << "bar 6 is not part of it";
    EXPECT_FALSE(ShapeBoxOf(chart, shape(20240301, 3, 1)));
}

TEST_F(KLineShapeTest, EveryLabelIsRecordedForTheHitTestBelowTheEarlierOnes)
{
    // The first two shapes end on neighbouring bars, so their labels compete for the same place.
    // The third differs in IsRight and must be left out.
    chart.StockShape.ShapeData = {shape(20240110, 2, 1, 7), shape(20240111, 2, 1, 8), shape(20240112, 2, 1, 9, 1)};
    draw();
    ASSERT_EQ(chart.KShapeInfoPos.size(), 2U) << "only the items of the chart's IsRight";
    EXPECT_EQ(chart.KShapeInfoPos[0].ShapeId, 7);
    EXPECT_EQ(chart.KShapeInfoPos[1].ShapeId, 8);
    EXPECT_GE(chart.KShapeInfoPos[1].Top, chart.KShapeInfoPos[0].Bottom) << "moved below the first";
}

TEST_F(KLineShapeTest, TheFootMarkStandsOnTheSeparator)
{
    chart.StockShape.ShapeData = {shape(20240110, 2, 0)};
    draw();
    const int x = chart.BarX(8);
    const QColor up(0xF0, 0x00, 0x00);
    EXPECT_EQ(chart.pixel(x, 319), up);
    EXPECT_EQ(chart.pixel(x, 311), up) << "the first line is nine pixels high";
    EXPECT_NE(chart.pixel(x, 310), up);
    EXPECT_EQ(chart.pixel(x + 8, 319), up) << "the last one pixel";
    EXPECT_NE(chart.pixel(x + 8, 318), up);
    EXPECT_NE(chart.pixel(x + 9, 319), up);
}

TEST_F(KLineShapeTest, OtherEnginesSelectByTheFlagDate)
{
    chart.KShapeEngineType = KSSearch;
    chart.KShapeFlagDate = 20240111;
    chart.StockShape.ShapeData = {shape(20240110, 2, 1, 7), shape(20240111, 2, 1, 8)};
    draw();
    ASSERT_EQ(chart.KShapeInfoPos.size(), 1U);
    EXPECT_EQ(chart.KShapeInfoPos[0].ShapeId, 8);
    // The list still holds the entry of the previous draw, so this also shows that drawing with no
    // engine clears old hit areas.
    chart.KShapeEngineType = KSNone;
    draw();
    EXPECT_TRUE(chart.KShapeInfoPos.empty());
}

TEST_F(KLineShapeTest, ShapesOutsideTheWindowAndEmptySeriesDrawNothing)
{
    chart.StockShape.ShapeData = {shape(20230110, 2, 1)};
    const QImage before = chart.BackBuffer.copy();
    draw();
    EXPECT_EQ(chart.BackBuffer, before);
    chart.setBars({});
    chart.StockShape.ShapeData = {shape(20240110, 2, 1)};
    draw();
    EXPECT_EQ(chart.BackBuffer, before);
    // The shape set above stays in place. With equal maximum and minimum prices the scale has
    // nothing to divide by, yet the label must still be recorded.
    chart.setBars(DayBars(20, 15, 15));
    chart.Data.MaxPrice = chart.Data.MinPrice = 15;  // a zero range
    draw();
    EXPECT_EQ(chart.KShapeInfoPos.size(), 1U);
}

class KLineAlertTest : public KLineShapeTest {
protected:
    KLineAlertTest()
    {
        chart.Colors.Color_PriceUpColor = 0x0000F0;
        chart.TechMarkerData.Items = {{20240104, 2}, {20240108, 1}, {20240112, 2}};  // bars 2, 6, 10
    }
    // Pixels drawn where a "！" ending at x(bar) + 9 would be.
    int alertPixels(int bar)
    {
        // Counts any pixel that differs from the background, since the exact glyph depends on the
        // font.
        int count = 0;
        for (int x = chart.BarX(bar) - 3; x <= chart.BarX(bar) + 8; ++x)
            for (int y = 289; y < 300; ++y)
                count += chart.pixel(x, y) != OverlayTest::Background;
        return count;
    }
};

TEST_F(KLineAlertTest, TheIndicatorAlertMarksItsDayAndTheLaterMarkers)
{
    chart.IndiKingAlert = true;
    chart.IndiKingAlertDate = 20240106;  // bar 4
    QPainter canvas(&chart.BackBuffer);
    DrawAlert(chart, canvas);
    canvas.end();
    const int x = chart.BarX(4);
    const QColor up(0xF0, 0x00, 0x00);
    // The mark narrows to the right: its top is row 294 at the bar and row 298 four pixels on.
    EXPECT_EQ(chart.pixel(x, 294), up);
    EXPECT_NE(chart.pixel(x, 293), up);
    EXPECT_EQ(chart.pixel(x + 4, 298), up);
    EXPECT_NE(chart.pixel(x + 4, 297), up);
    EXPECT_EQ(alertPixels(2), 0) << "a marker before the alert date";
    EXPECT_EQ(alertPixels(6), 0) << "a marker of kind 1";
    EXPECT_GT(alertPixels(10), 0);
}

TEST_F(KLineAlertTest, TheShapeAlertNeedsTheBlockEngine)
{
    chart.KShapeAlert = true;
    chart.KShapeFlagDate = 20240106;
    QPainter canvas(&chart.BackBuffer);
    DrawKShapeAlert(chart, canvas);
    // The base fixture selected KSDialyse, so the first call must leave the marker's place
    // untouched although flag and date are set.
    EXPECT_EQ(alertPixels(10), 0);
    chart.KShapeEngineType = KSBlock;
    DrawKShapeAlert(chart, canvas);
    canvas.end();
    EXPECT_GT(alertPixels(10), 0);
    EXPECT_EQ(alertPixels(2), 0);
}

}  // namespace
}  // namespace ZorControl::KLineOverlays
