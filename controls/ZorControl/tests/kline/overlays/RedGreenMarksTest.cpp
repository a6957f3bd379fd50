/*
 * Checks the red, green and forecast markers, which are small child widgets placed at the bar of
 * their trigger day. RedGreenMarkerPlace computes the position from the stamp, the type, the
 * marker size and the labels of the highest and lowest price, and gives no value when the marker
 * is to be hidden. SetRedGreen and SetRedGreenFore create or reuse the widgets, place them and
 * render them into the back buffer. A change of one kind can move the other, since a forecast goes
 * below a red marker of its day.
 */
#include "ZorControl/kline/overlays/detail/RedGreenMarks.h"

#include "OverlayTestChart.h"

#include <QWidget>

#include <gtest/gtest.h>

namespace ZorControl::KLineOverlays {
namespace {

using OverlayTest::DayBars;
using OverlayTest::TOverlayChart;

constexpr QSize Marker(10, 10);

TRedGreenTriangle triangle(std::uint64_t stamp, std::uint32_t flag, float price = 15)
{
    TRedGreenTriangle t;
    t.TriggerPrice = price;
    t.TriggerDateTime = stamp;
    t.TradeFlag = flag;
    // This text comes back as the hint of the forecast marker.
    t.TriggerCondition = QStringLiteral("条件");
    return t;
}

// Day bars 20240102 .. 20240121 from 12 to 18 of an A share: markers are shown.
class KLineRedGreenTest : public ::testing::Test {
protected:
    KLineRedGreenTest()
    {
        chart.setBars(DayBars(20));
        chart.IsAStock = true;
        chart.IndiFirstDate = 20240102;
    }

    std::optional<QPoint> placeOf(std::uint64_t stamp, TRedGreenType type, const TExtremeLabels& labels = {}) const
    {
        return RedGreenMarkerPlace(chart, qint64(stamp), type, Marker, labels);
    }

    // Uses at(), so a missing marker throws and fails the test instead of reading past the end.
    TRedGreenHintControl& marker(int i) const { return *chart.Data.RedGreenMarkers.at(i); }

    // Parent of the markers, so Qt deletes them with it. It is declared before the chart and
    // therefore outlives it.
    QWidget chartWidget;
    TOverlayChart chart;
};

TEST_F(KLineRedGreenTest, StampsOf12And14DigitsLandOnTheBarOfTheirDay)
{
    const auto shorter = placeOf(202401051030ULL, rgtRed);
    const auto longer = placeOf(20240105103000ULL, rgtRed);
    ASSERT_TRUE(shorter);
    ASSERT_TRUE(longer);
    EXPECT_EQ(*shorter, *longer);
    // The marker is centred on its bar: it is 10 wide and starts 5 to the left of the bar's x.
    EXPECT_EQ(shorter->x(), chart.BarX(3) - 5);
}

TEST_F(KLineRedGreenTest, GreenSitsAboveTheHighOthersBelowTheLow)
{
    // At 26 pixels a unit from the pane's top at 40, the high of 18 lies at 40 + 2 * 26 = 92 and
    // the low of 12 at 40 + 8 * 26 = 248. The gap is 15, and a green marker also has to clear its
    // own height of 10.
    EXPECT_EQ(placeOf(202401051030ULL, rgtGreen)->y(), 92 - 10 - 15);
    EXPECT_EQ(placeOf(202401051030ULL, rgtRed)->y(), 248 + 15);
    EXPECT_EQ(placeOf(202401051030ULL, rgtFore)->y(), 248 + 15);
}

TEST_F(KLineRedGreenTest, MarkersStepAsideForTheExtremeLabels)
{
    const int x = chart.BarX(3);
    TExtremeLabels labels;
    // Without labels the green marker covers y 67 to 76 and the red one 263 to 272, so each
    // overlaps its label. Green moves to 60 - 10 = 50 and red to 258 + 12 = 270.
    labels.Highest = QRect(x - 20, 60, 50, 12);
    labels.Lowest = QRect(x, 258, 50, 12);
    EXPECT_EQ(placeOf(202401051030ULL, rgtGreen, labels)->y(), 50) << "up to end at the label's top";
    EXPECT_EQ(placeOf(202401051030ULL, rgtRed, labels)->y(), 270) << "down to the label's bottom";
    // The label now starts at x + 20 while the marker ends at x + 4, so they no longer meet.
    labels.Lowest.moveLeft(x + 20);
    EXPECT_EQ(placeOf(202401051030ULL, rgtRed, labels)->y(), 263) << "a label beside it does not move it";
}

TEST_F(KLineRedGreenTest, MarkersStayBetweenTheTitleAndThePanesBottom)
{
    // With prices at the pane's edges, green would start at 40 - 25 = 15, inside the title that
    // ends at 16, and red at 300 + 15 = 315, below the pane. They are held at 19 and 300.
    chart.Data.HisData[3].High = 20;
    chart.Data.HisData[3].Low = 10;
    EXPECT_EQ(placeOf(202401051030ULL, rgtGreen)->y(), 19) << "under the title";
    EXPECT_EQ(placeOf(202401051030ULL, rgtRed)->y(), 300);
    chart.MinePictures.MineKmBmp = QImage(8, 30, QImage::Format_RGB32);
    chart.Data.HisData[3].High = 17;  // top 40 + 78 - 25 = 93: below the mine row
    EXPECT_EQ(placeOf(202401051030ULL, rgtGreen)->y(), 93);
    chart.Data.HisData[3].High = 19;  // top 41, within the mine row of 32 + 30
    EXPECT_EQ(placeOf(202401051030ULL, rgtGreen)->y(), 19);
}

TEST_F(KLineRedGreenTest, StampsOfOtherLengthsFindNoBar)
{
    // These stamps have 1, 8, 16 and 20 digits. The last one turns into -1 when placeOf casts it
    // to qint64, so a negative stamp is covered too.
    for (const std::uint64_t stamp : {0ULL, 20240105ULL, 2024010510300000ULL, ~0ULL})
        EXPECT_FALSE(placeOf(stamp, rgtRed)) << stamp;
}

struct THiddenCase {
    const char* name;
    void (*apply)(TOverlayChart&);
};

class KLineRedGreenHiddenTest : public KLineRedGreenTest, public ::testing::WithParamInterface<THiddenCase> {};

TEST_P(KLineRedGreenHiddenTest, TheMarkerIsHidden)
{
    GetParam().apply(chart);
    EXPECT_FALSE(placeOf(202401051030ULL, rgtRed)) << GetParam().name;
}

// The same stamp is placed by the tests above, so the one change in each case is what hides the
// marker. The stamp's day is bar 3: a window starting at 4 or ending at 2 leaves it out, and
// giving the bar the date 20240104 leaves January 5 without a bar.
INSTANTIATE_TEST_SUITE_P(
    Cases, KLineRedGreenHiddenTest,
    ::testing::Values(THiddenCase{"not an A share", [](TOverlayChart& c) { c.IsAStock = false; }},
                      THiddenCase{"week period", [](TOverlayChart& c) { c.Data.SetPeriod(hpWeek); }},
                      THiddenCase{"no indicator date", [](TOverlayChart& c) { c.IndiFirstDate = -1; }},
                      THiddenCase{"indicator alert", [](TOverlayChart& c) { c.IndiKingAlert = true; }},
                      THiddenCase{"day without a bar", [](TOverlayChart& c) { c.Data.HisData[3].Date = 20240104; }},
                      THiddenCase{"day before the window", [](TOverlayChart& c) { c.Data.View.ViewStartPos = 4; }},
                      THiddenCase{"day after the window", [](TOverlayChart& c) { c.Data.View.ViewEndPos = 2; }},
                      THiddenCase{"no K pane", [](TOverlayChart& c) { c.Data.SetKLineDisplayMode(kdmV); }},
                      THiddenCase{"no bars", [](TOverlayChart& c) { c.setBars({}); }}));

TEST_F(KLineRedGreenTest, SetRedGreenMakesPlacesAndRendersOneMarkerPerTriangle)
{
    chart.ShowRedGreenLines = true;
    // Flag 1 makes a red marker and flag 2 a green one. The third stamp has a single digit and
    // finds no bar, yet its marker is still created, so marker i belongs to triangle i.
    SetRedGreen(chart, chartWidget, {triangle(20240105103000ULL, 1), triangle(202401081030ULL, 2), triangle(1, 1)});
    ASSERT_EQ(chart.Data.RedGreenMarkers.size(), 3U);
    EXPECT_EQ(marker(0).parentWidget(), &chartWidget);
    EXPECT_EQ(marker(0).GetRedGreenType(), rgtRed);
    EXPECT_EQ(marker(0).GetHintWindowPos(), hwpDown);
    EXPECT_EQ(marker(1).GetRedGreenType(), rgtGreen);
    EXPECT_EQ(marker(1).GetHintWindowPos(), hwpUp);
    EXPECT_FLOAT_EQ(float(marker(0).GetPrice()), 15);
    // isHidden tells whether the marker itself was hidden. The parent is never shown here, so
    // isVisible would be false for every marker.
    EXPECT_FALSE(marker(0).isHidden());
    EXPECT_FALSE(marker(1).isHidden());
    EXPECT_TRUE(marker(2).isHidden()) << "no bar of its day";
    EXPECT_EQ(marker(0).pos(), QPoint(chart.BarX(3) - 5, 263));

    const QPoint at = marker(0).pos();
    EXPECT_NE(chart.pixel(at.x() + 5, at.y() + 7), OverlayTest::Background) << "rendered into the back buffer";
    const QColor red = colorOf(chart.Colors.Color_PriceUpColor);
    // The line runs at the bar's own x, from the top to the bottom of the volume pane, 334 to 384,
    // and must not start above it.
    EXPECT_EQ(chart.pixel(at.x() + 5, 334), red) << "the dotted line through the volume pane";
    EXPECT_EQ(chart.pixel(at.x() + 5, 384), red);
    EXPECT_NE(chart.pixel(at.x() + 5, 333), red);
}

TEST_F(KLineRedGreenTest, FewerTrianglesHideAndClearTheRest)
{
    SetRedGreen(chart, chartWidget, {triangle(202401051030ULL, 1), triangle(202401081030ULL, 2)});
    SetRedGreen(chart, chartWidget, {triangle(202401091030ULL, 2)});
    // The second marker stays in the list for reuse, hidden and with its stamp set to 0, so the
    // size of the list does not tell how many markers are in use.
    ASSERT_EQ(chart.Data.RedGreenMarkers.size(), 2U);
    EXPECT_EQ(marker(0).GetDateTime(), 202401091030LL);
    EXPECT_TRUE(marker(1).isHidden());
    EXPECT_EQ(marker(1).GetDateTime(), 0);
}

TEST_F(KLineRedGreenTest, TheForecastGoesUnderARedMarkerOfItsDay)
{
    chart.Data.RecDate = 20240105;
    SetRedGreenFore(chart, chartWidget, triangle(20240105143000ULL, 0), 160000);
    ASSERT_TRUE(chart.ForecastMarker);
    // The reference is used across the later calls, which relies on SetRedGreen and ClearRedGreen
    // keeping this object alive.
    TRedGreenHintControl& forecast = *chart.ForecastMarker;
    EXPECT_EQ(forecast.GetRedGreenType(), rgtFore);
    EXPECT_EQ(forecast.GetHint(), QStringLiteral("条件"));
    EXPECT_EQ(forecast.pos(), QPoint(chart.BarX(3) - 5, 263));

    SetRedGreen(chart, chartWidget, {triangle(202401051030ULL, 1)});
    // The red marker takes y 263 on the same bar, so the forecast moves down by the marker height
    // to 273. SetRedGreen does this for a forecast that was already placed.
    EXPECT_EQ(forecast.pos(), QPoint(chart.BarX(3) - 5, 273));
    SetRedGreen(chart, chartWidget, {triangle(202401051030ULL, 2)});
    EXPECT_EQ(forecast.pos().y(), 263) << "not under a green one";

    ClearRedGreen(chart, chartWidget);
    EXPECT_EQ(forecast.GetDateTime(), 0);
    EXPECT_TRUE(forecast.isHidden());
    EXPECT_TRUE(marker(0).isHidden());
}

TEST_F(KLineRedGreenTest, AForecastOfAnotherDayIsShownOnlyBeforeTheClose)
{
    // The trading date is now January 8 and the forecast is of January 5. At 16:00:00 its stamp
    // stays 0, while exactly 15:00:00 still lets it through.
    chart.Data.RecDate = 20240108;
    SetRedGreenFore(chart, chartWidget, triangle(20240105143000ULL, 0), 160000);
    EXPECT_EQ(chart.ForecastMarker->GetDateTime(), 0);
    SetRedGreenFore(chart, chartWidget, triangle(20240105143000ULL, 0), 150000);
    EXPECT_EQ(chart.ForecastMarker->GetDateTime(), 20240105143000LL);
}

TEST_F(KLineRedGreenTest, ResetPositionWithoutBarsHidesEverything)
{
    SetRedGreen(chart, chartWidget, {triangle(202401051030ULL, 1)});
    // The markers outlive the bars they were placed at. ResetPosition finds no place for them and
    // hides them.
    chart.setBars({});
    ResetPosition(chart);
    EXPECT_TRUE(marker(0).isHidden());
}

}  // namespace
}  // namespace ZorControl::KLineOverlays
