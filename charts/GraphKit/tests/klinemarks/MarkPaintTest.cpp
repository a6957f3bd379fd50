/*
 * Paints K-line marks onto an offscreen image and checks single pixels or pixel counts. The
 * fixture holds the bars, geometry, colours and state that the drawing functions take, and a test
 * changes these before it paints. The first test stands apart: it reads the mark colours from a
 * theme put into a global service.
 */
#include "GraphKit/klinemarks/MarkPaint.h"

#include "klinemarks/KLineBars.h"
#include "klinemarks/MarkCanvas.h"

#include "ThemeFakes.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace GraphKit;
using namespace graphkittest;

constexpr int Base = 219;   // the price area's last row

// "Normal" lives in the second colour set.
struct SecondSet : palettehub::IColorSet2 {
    QString GetColorSetName() override { return {}; }
    // Other names give 1, a value no expectation uses, so a colour wrongly read from this set
    // would show up.
    palettehub::TColor GetColor(const QString& name) override { return name == QStringLiteral("Normal") ? 0xE0E0E0 : 1; }
};
struct TwoSetTheme : themefakes::FakeTheme {
    std::shared_ptr<palettehub::IColorSet2> GetCurColorSet2() override { return std::make_shared<SecondSet>(); }
};

TEST(ReadMarkColors, TakesTheThemesEntriesByName)
{
    EXPECT_EQ(ReadMarkColors().PriceUp, 0U) << "no theme service";
    const auto theme = std::make_shared<TwoSetTheme>();
    // The first set also has a "Normal", with a different value, to prove that the second set's
    // entry is the one taken.
    theme->colors->colors = {{QStringLiteral("PriceUp"), 0x0000FF},
                             {QStringLiteral("PriceDown"), 0x00FF00},
                             {QStringLiteral("NoColor"), 0x808080},
                             {QStringLiteral("Normal"), 0x123456}};
    palettehub::ColorThemeServices.set(theme);
    const TMarkColors colours = ReadMarkColors();
    // The service is global, so it is emptied again before other tests run.
    palettehub::ColorThemeServices.reset();
    EXPECT_EQ(colours.PriceUp, 0x0000FFU);
    EXPECT_EQ(colours.PriceDown, 0x00FF00U);
    EXPECT_EQ(colours.NoColor, 0x808080U);
    EXPECT_EQ(colours.Normal, 0xE0E0E0U);
}

struct MarkPaint : ::testing::Test {
    std::vector<THisDataItem> bars = DayBars(10);
    TKLineGeometry geometry = MarkGeometry();
    TMarkColors colours{RiseColour, FallColour, 0xFFFFFF, 0xE0E0E0};
    TMarkState state{.IndiFirstDate = DateOfBar(0)};

    // Reads geometry, state and colours at the time of the call, so changes made by a test
    // beforehand take effect.
    MarkCanvas markers(std::initializer_list<TTechMarkerItem> items) const
    {
        const TTechMarkerData data{items};
        return MarkCanvas([&](QPainter& c) { DrawMarker(c, geometry, bars, data, state, colours); });
    }
};

TEST_F(MarkPaint, ABuyIsARisingWedgeWithADottedLineDownTheLowerAreas)
{
    // The wedge is a right triangle with its upright edge on the bar's centre: rows 211 to 219 at
    // x, narrowing to row 219 alone at x + 8.
    const MarkCanvas page = markers({{DateOfBar(4), BuyMarker}});
    const int x = CentreOfBar(4);
    EXPECT_TRUE(page.is(x, Base, RiseColour));
    EXPECT_TRUE(page.is(x, Base - 8, RiseColour)) << "nine pixels tall at the left";
    EXPECT_FALSE(page.is(x, Base - 9, RiseColour));
    EXPECT_TRUE(page.is(x + 8, Base, RiseColour));
    EXPECT_FALSE(page.is(x + 8, Base - 1, RiseColour)) << "one pixel at the right";
    // The strip is one pixel wide and 166 rows high; a dotted line inks only part of it, hence a
    // lower bound and not an exact count.
    EXPECT_GT(page.count({x, 234, 1, 166}, RiseColour), 40) << "dotted through volume and indicators";
    EXPECT_EQ(page.count({x, 222, 1, 12}, RiseColour), 0) << "not above the volume area";
}

TEST_F(MarkPaint, TheDottedLineStartsAtTheIndicatorsWithoutAVolumeArea)
{
    geometry.DisplayMode = kdmKT;
    const MarkCanvas page = markers({{DateOfBar(4), BuyMarker}});
    EXPECT_EQ(page.count({CentreOfBar(4), 234, 1, 80}, RiseColour), 0);
    EXPECT_GT(page.count({CentreOfBar(4), 314, 1, 86}, RiseColour), 20);
}

TEST_F(MarkPaint, ASellIsOutlinedWhenItsColourIsTheBuysColour)
{
    // The buy comes first because PlanMarkers skips a sell that is the first marker after the
    // start.
    const auto sell = [&] { return markers({{DateOfBar(3), BuyMarker}, {DateOfBar(6), SellMarker}}); };
    const int x = CentreOfBar(6);
    const MarkCanvas filled = sell();
    EXPECT_TRUE(filled.is(x + 2, Base - 3, FallColour)) << "inside the wedge";
    EXPECT_TRUE(filled.is(x, Base - 5, FallColour));

    // With equal colours a filled sell would look like a buy, so only its outline is drawn.
    colours.PriceDown = colours.PriceUp;
    const MarkCanvas outlined = sell();
    EXPECT_TRUE(outlined.is(x + 2, Base - 3, PageBackground)) << "inside stays empty";
    EXPECT_TRUE(outlined.is(x, Base - 5, RiseColour)) << "the left edge";
    EXPECT_TRUE(outlined.is(x + 4, Base, RiseColour)) << "the base";
}

TEST_F(MarkPaint, TheMarkIsAYellowTriangleUnderItsBar)
{
    state.MarkDate = DateOfBar(2);
    const auto drawMark = [&] { return MarkCanvas([&](QPainter& c) { DrawMark(c, geometry, bars, state); }); };
    const MarkCanvas page = drawMark();
    // Left edge of bar 2's slot, 23; the triangle is five wide, so left + 2 is the bar's centre,
    // 25.
    const int left = 10 + 1 + 12;
    EXPECT_TRUE(page.is(left + 2, Base - 2, ZorControl::clYellow));
    EXPECT_TRUE(page.is(left, Base, ZorControl::clYellow));
    EXPECT_FALSE(page.is(left + 2, Base - 6, ZorControl::clYellow)) << "five pixels wide, five high";

    state.MarkDate = DateOfBar(12);
    EXPECT_EQ(drawMark().count({10, 200, 300, 20}, ZorControl::clYellow), 0) << "no bar of that date";
}

TEST_F(MarkPaint, TheMarkIsAtLeastFourPixelsWideAndOdd)
{
    state.MarkDate = DateOfBar(2);
    const int left = 10 + 1 + 12;
    // A candle of 2 is raised to 4 and then made odd, giving 5; a candle of 6 becomes 7.
    for (const auto& [candleWidth, markWidth] : {std::pair{2, 5}, std::pair{6, 7}}) {
        geometry.CandleWidth = candleWidth;
        const MarkCanvas page([&](QPainter& c) { DrawMark(c, geometry, bars, state); });
        EXPECT_TRUE(page.is(left + markWidth - 1, Base, ZorControl::clYellow)) << candleWidth;
        EXPECT_FALSE(page.is(left + markWidth + 1, Base, ZorControl::clYellow)) << candleWidth;
    }
}

TEST_F(MarkPaint, TheAlertFootsItsBarAndNoticesTheLaterSells)
{
    state.IndiKingAlert = true;
    state.IndiKingAlertDate = DateOfBar(2);
    // Both markers are later than the alert on bar 2, so only their kind decides which gets a
    // notice.
    const TTechMarkerData data{{{DateOfBar(5), SellMarker}, {DateOfBar(9), BuyMarker}}};
    const MarkCanvas page([&](QPainter& c) { DrawAlert(c, geometry, bars, data, state, colours); });
    const int x = CentreOfBar(2);
    EXPECT_TRUE(page.is(x, Base - 4, RiseColour));
    EXPECT_FALSE(page.is(x, Base - 5, RiseColour)) << "five pixels tall";
    // Text edges are blended, so the check counts pixels that differ from the background instead
    // of looking for one colour.
    EXPECT_GT(page.inked({CentreOfBar(5) - 12, Base - 12, 22, 14}), 0) << "the notice";
    EXPECT_EQ(page.inked({CentreOfBar(9) - 12, Base - 12, 22, 14}), 0) << "none for a buy";
}

}  // namespace
