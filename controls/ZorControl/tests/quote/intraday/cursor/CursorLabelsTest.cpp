/*
 * Checks the texts beside the cursor: HLeafText for the left label and PLeafText for the right
 * one. Both turn a y into a value by linear scale within the pane it falls in, so the fixture
 * fixes the pane limits and maxima to give round results. On several days the key flag switches
 * both from the y to the price held in the fly data.
 */
#include "ZorControl/quote/intraday/cursor/detail/CursorLabels.h"

#include "CursorTestChart.h"

#include <gtest/gtest.h>

namespace ZorControl::MinuteCursor {
namespace {

using CursorTest::TCursorChart;

// The price pane runs from y 25 (price 11) to y 225 (price 9), two pixels a
// cent; the volume grid lines lie at 245, 265 and 285 (the middle one); the
// lower pane's curves run from 297 to 377.
struct TLabelChart : TCursorChart {
    // The lower pane starts at 286 and its title strip is 11 high, so the curves begin at 297 and
    // have 80 pixels down to 377.
    TLabelChart()
    {
        TopPrice = 11;
        BottomPrice = 9;
        PreClose = 10;
        FVolGridY = {245, 265, 285, 305, 325, 345};
        FMaxVolume = 290000;
        FBottomRect = QRect(QPoint(61, 286), QPoint(541, 376));
        setBotHeightEx(11);
        FL2VolMax = 8000;
        FMaxVolRatio = 2.5F;
        FUpDownMax = 600;
    }
};

// Two pixels a cent make y 75 a price of 11 - 0.25 x 2 = 10.50, which is 5 % from 10. A missing
// previous close or an empty price range gives 0.00% instead of a division by zero.
TEST(MinuteCursorLabels, RightLabelIsTheDistanceFromThePreviousCloseWithoutSign)
{
    struct Case {
        int y;
        const char* text;
    } const cases[] = {
        {125, "0.00%"},   // the previous close
        {75, "5.00%"},    // 10.50
        {175, "5.00%"},   // 9.50: a fall shows positive
        {225, "10.00%"},  // 9.00
        {226, ""},        // below the price pane
    };
    TLabelChart chart;
    for (const Case& c : cases)
        EXPECT_EQ(PLeafText(chart, c.y), QString::fromUtf8(c.text)) << c.y;

    chart.PreClose = 0;
    EXPECT_EQ(PLeafText(chart, 75), QStringLiteral("0.00%")) << "no previous close";
    chart.PreClose = 10;
    chart.TopPrice = chart.BottomPrice = 0;
    EXPECT_EQ(PLeafText(chart, 75), QStringLiteral("0.00%")) << "no price";
}

TEST(MinuteCursorLabels, LeftLabelInThePricePaneFollowsTheAccuracy)
{
    struct Case {
        int accuracy;
        bool index;
        const char* text;
    } const cases[] = {{2, false, "9.50"}, {3, false, "9.500"}, {4, false, "9.5000"}, {5, false, "9.50"}};
    // Accuracies 2 to 4 are the number of decimals, and 5 falls back to two. An index ignores the
    // accuracy: y 175 is three quarters down from 3100 to 2900, hence 2950.
    TLabelChart chart;
    for (const Case& c : cases) {
        chart.Accuracy = c.accuracy;
        EXPECT_EQ(HLeafText(chart, 175), QString::fromUtf8(c.text)) << c.accuracy;
    }
    chart.IsIndex = true;
    chart.TopPrice = 3100;
    chart.BottomPrice = 2900;
    EXPECT_EQ(HLeafText(chart, 175), QStringLiteral("2950")) << "an index in whole points";
}

TEST(MinuteCursorLabels, OnSeveralDaysAKeyLabelsThePriceUnderTheCursor)
{
    TLabelChart chart;
    chart.SetMinuteGraphDays(3);
    chart.FFlyData.Price = 10.37F;
    // With the flag set the y of 175 no longer counts: the label shows 10.37, and the distance is
    // 0.37 / 10 = 3.70 %. DrawCursor clears the flag after each draw, so the labels go back to the
    // mouse's y.
    chart.FKeyCursor = true;
    EXPECT_EQ(HLeafText(chart, 175), QStringLiteral("10.37"));
    EXPECT_EQ(PLeafText(chart, 175), QStringLiteral("3.70%"));
    chart.FKeyCursor = false;
    EXPECT_EQ(HLeafText(chart, 175), QStringLiteral("9.50"));
}

TEST(MinuteCursorLabels, LeftLabelBelowThePricePaneByPane)
{
    struct Case {
        TMinuteTab tab;
        bool techNA;
        int y;
        const char* text;
    } const cases[] = {
        {mtBuySaleVol, false, 255, "1450"},  // upper volume half: 60 high
        {mtBuySaleVol, false, 290, "8000"},  // the lower pane's title strip
        {mtBuySaleVol, false, 337, "4000"},
        {mtBuySaleVol, false, 377, "0"},
        {mtVolPercent, false, 337, "1.25"},
        {mtUpDownCount, false, 290, "600"},
        {mtUpDownCount, false, 317, "300"},
        {mtUpDownCount, false, 357, "-285"},
        {mtUpDownCount, true, 317, "0"},     // the not-available picture
        {mtVolume, false, 337, "0"},
    };
    // Volume is shown in hundreds, so y 255 gives 2900 x 30 / 60 = 1450. In the lower pane y 337
    // is half of the 80 pixels, and the title strip shows the maximum. The up and down counts have
    // their zero at 337 and are not mirrored exactly: 20 pixels above give 600 x 20 / 40 = 300, 20
    // below give -600 x 19 / 40 = -285.
    for (const Case& c : cases) {
        TLabelChart chart;
        chart.setTab(c.tab);
        chart.TechNA = c.techNA;
        EXPECT_EQ(HLeafText(chart, c.y), QString::fromUtf8(c.text)) << int(c.tab) << " at " << c.y;
    }
}

TEST(MinuteCursorLabels, LeftLabelOnTheVolumePaneSpansTheVolumeSection)
{
    TLabelChart chart;
    // A lower pane only one row high leaves the space to the volume pane, so the scale runs over
    // the whole volume section instead of its upper half.
    chart.FBottomRect = QRect(QPoint(61, 377), QPoint(541, 377));
    const int h = chart.geometry().volumeSection;
    EXPECT_EQ(HLeafText(chart, 226), QStringLiteral("%1").arg(qRound(2900.0 * (h - 1) / h)));
    EXPECT_EQ(HLeafText(chart, 225 + h), QStringLiteral("0"));
}

TEST(MinuteCursorLabels, NoLeftLabelWithoutTwoVolumeGridLines)
{
    TLabelChart chart;
    chart.FVolGridY = {245};
    EXPECT_EQ(HLeafText(chart, 100), QString());
    EXPECT_EQ(PLeafText(chart, 100), QString());
}

}  // namespace
}  // namespace ZorControl::MinuteCursor
