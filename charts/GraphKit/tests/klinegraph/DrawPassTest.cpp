/*
 * Paints K-line graphs onto an image in memory and judges the drawing pass by the pixels it
 * leaves. The fixture publishes a theme in which each element has a colour of its own; a test
 * loads bars, sets the graph's state, draws, and then counts or samples colours. Areas, price
 * scale and geometry are read back from the graph after a draw, since zoom, mode and data change
 * them. The last three tests need no image: they check the date span text, the volume scale and
 * the choice of what a pass ends with.
 */
#include "MinuteSeries.h"
#include "klinegraph/ChartTheme.h"
#include "klinegraph/HistoryGraph.h"
#include "klinegraph/DayBars.h"
#include "DataCentreFixture.h"

#include "GraphKit/klinegraph/KLinePassDraw.h"
#include "GraphKit/techengine/StaticTechCalcEngine.h"
#include "GraphKit/klinegraph/PassOverlays.h"

#include "QuoteStore/history/HisData2.h"
#include "ServiceFakes.h"
#include "ZorControl/general/paint/RoundReal.h"
#include "ZorControl/kline/frame/KLinePriceAxis.h"
#include "ZorPlugInterface/contract/ServiceGlobals.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <limits>

namespace drawpasstest {
namespace {

using namespace GraphKit;
using namespace graphkittest;

// The values all differ, so the colour of a pixel tells which element painted it. A new colour has
// to differ from these too, or the counts mix two elements.
constexpr TColor Background = 0x000000;
constexpr TColor CandleUp = 0x0000FF;
constexpr TColor CandleDown = 0x00FF00;
constexpr TColor American = 0xFFFF00;
constexpr TColor PriceLine = 0xFFFFFF;
constexpr TColor Average0 = 0xFF00FF;
constexpr TColor Grid = 0x808080;
constexpr TColor Border = 0x0000C0;
constexpr TColor Chips = 0x00C0C0;
constexpr TColor ChipsUp = 0x4040FF;
constexpr TColor ChipsDown = 0x40FF40;
constexpr TColor TitleBackgd = 0x303030;
constexpr TColor TitleText = 0x60E0E0;
constexpr TColor Quan = 0xE06060;
// The fixture's theme has no entry with this value, so the arrows are matched by a colour that
// does not come from the theme.
constexpr TColor Arrow = 0x54FC54;
// The image is filled with this before a pass; where it remains, nothing was painted.
constexpr TColor Untouched = 0x123456;
constexpr TColor TechLine0 = 0x20A0F0;

// Every other day from 2024-01-01.
std::uint32_t DateOf(int bar)
{
    // The gap day between two bars lets an event fall on a date without a bar: bar 20 is 10
    // February, bar 21 is 12 February.
    const QDate date = QDate(2024, 1, 1).addDays(2 * bar);
    return std::uint32_t(date.year() * 10000 + date.month() * 100 + date.day());
}

// Bar i rises (open below close) on even i and falls on odd i, around a
// slowly rising price; the volume grows with i.
THisData Bars(int count)
{
    THisData bars;
    for (int i = 0; i < count; ++i) {
        // Bar 0 runs from 10 up to 10.3 and bar 1 from 10.35 down to 10.05. The high and low lie
        // outside the body in both directions, so each bar has a wick at both ends.
        const float base = 10.0F + 0.05F * float(i);
        const bool up = i % 2 == 0;
        const float open = up ? base : base + 0.3F;
        const float close = up ? base + 0.3F : base;
        // The last two values are amount and then volume, so the volume is the one that grows:
        // 1000 at bar 0, 3950 at bar 59.
        bars.push_back({DateOf(i), open, base + 0.5F, base - 0.2F, close, 1000, 1000.0F + 50 * i});
    }
    return bars;
}

// One price and one volume average over five bars.
TParamEntries Averages()
{
    TParamEntries params;
    params.entries = {{QStringLiteral("MA1"), ValueEntry(QStringLiteral("MA1"), {5})},
                      {QStringLiteral("VOLMA"), ValueEntry(QStringLiteral("VOLMA"), {5})}};
    return params;
}

// A K-line graph of Pufa's day bars on a 600 x 400 image.
struct DrawPass : ::testing::Test {
    DrawPass()
    {
        // The members, graph included, are already built when this body runs. The theme therefore
        // becomes current after the graph's construction, but before it gets its bounds or data.
        palettehub::ColorThemeServices.set(theme);
        theme->colors->colors = {{QStringLiteral("Backgd"), Background},
                                 {QStringLiteral("American"), American},
                                 {QStringLiteral("Quan"), Quan},
                                 {QStringLiteral("TitleBackgd"), TitleBackgd}};
        theme->chart->colors = {{QStringLiteral("CandleUp"), CandleUp},   {QStringLiteral("CandleDown"), CandleDown},
                                {QStringLiteral("PriceLine"), PriceLine}, {QStringLiteral("MA[0]"), Average0},
                                {QStringLiteral("Grid"), Grid},           {QStringLiteral("Border"), Border},
                                {QStringLiteral("Chips"), Chips},         {QStringLiteral("ChipsUp"), ChipsUp},
                                {QStringLiteral("ChipsDown"), ChipsDown}, {QStringLiteral("TitleText"), TitleText}};
        graph.Canvas = &painter;
        graph.SetBoundsRect(QRect(0, 0, 600, 400));
    }
    // The theme service is shared by the whole process; without the reset the next test would
    // start with this theme.
    ~DrawPass() override { palettehub::ColorThemeServices.reset(); }

    void load(const THisData& bars)
    {
        // The series has to be in the store before SetData, which is where the graph takes it up.
        PublishDayBars(*centre.store->GetStockData(Pufa), bars);
        graph.SetData();
        // Set last, so that the graph is treated as a stock's whatever SetData leaves here.
        graph.IsIndex = false;
    }
    void draw()
    {
        // Refilled for each pass, so counts hold what this pass painted and nothing from the one
        // before.
        image.fill(ZorControl::colorOf(Untouched));
        graph.Draw();
    }
    int count(const QRect& area, TColor color) const { return CountColor(image, area, color); }
    // A TPixelRect's right and bottom lie just outside it, while a QRect made from two points
    // includes both. An area {0, 100, 50, 200} becomes the points (0, 100) and (49, 199), 50 x 100
    // pixels.
    static QRect rectOf(const TPixelRect& r) { return QRect(QPoint(r.Left, r.Top), QPoint(r.Right - 1, r.Bottom - 1)); }
    QRect price() const { return rectOf(graph.Areas.KLineRect); }
    QRect volume() const { return rectOf(graph.Areas.VolumeRect); }
    // Below the price area down to the date line.
    QRect belowPrice() const
    {
        // Starts one row lower than the area's bottom because that row holds the separator. It
        // ends at the image's last pixel, so it takes in the volume and indicator areas.
        return QRect(QPoint(graph.Areas.KLineRect.Left, graph.Areas.KLineRect.Bottom + 1), QPoint(599, 399));
    }
    // Converts back to the theme's colour type, so that samples compare directly with the
    // constants above.
    TColor at(int x, int y) const { return ZorControl::tcolorOf(QColor(image.pixel(x, y))); }

    const DataCentre centre{false};
    std::shared_ptr<ChartTheme> theme = std::make_shared<ChartTheme>();
    // Declared before graph, which is given it on construction. A test may still add entries
    // before building a graph of its own.
    TParamEntries params = Averages();
    THistoryGraph graph{params, Pufa};
    // Eight bits a channel and no alpha, so a colour painted without blending reads back exactly.
    QImage image{600, 400, QImage::Format_RGB32};
    // Declared after image so that it is destroyed first: a QPainter must finish before its paint
    // device goes away.
    QPainter painter{&image};
};

TEST_F(DrawPass, TheIndicatorAreaDrawsTheIndicatorsLines)
{
    theme->chart->colors[QStringLiteral("tech[0]")] = TechLine0;
    // Added before the engine and the second graph are made, since both are handed params.
    params.entries[QStringLiteral("MACD")] = ValueEntry(QStringLiteral("MACD"), {12, 26, 9});
    const auto engine = std::make_shared<TStaticTechCalcEngine>();
    engine->SetTechParam(&params);
    // The fixture's graph has no calculation engine, so the indicator needs a graph of its own,
    // drawing through the same painter.
    THistoryGraph withMacd(params, Pufa, engine);
    withMacd.Canvas = &painter;
    withMacd.SetBoundsRect(QRect(0, 0, 600, 400));
    load(Bars(60));
    withMacd.SetData();
    // Filled by hand, because draw() would paint the fixture's graph.
    image.fill(ZorControl::colorOf(Untouched));
    withMacd.Draw();
    EXPECT_GT(CountColor(image, rectOf(withMacd.Areas.TechRect), TechLine0), 20);
    EXPECT_EQ(count(price(), TechLine0), 0);
}

TEST_F(DrawPass, EachBarStyleDrawsItsColoursInThePriceAreaAndVolumeBarsBelow)
{
    load(Bars(60));
    struct Case {
        TKLineType type;
        TColor shown;                   // in the price area
        std::vector<TColor> notShown;   // in the price area
    };
    // Candles use both the rising and the falling colour, so CandleDown is missing from the first
    // case's list of colours not shown.
    for (const Case& c : {Case{ktCandle, CandleUp, {American, PriceLine}},
                          Case{ktAmerican, American, {CandleUp, CandleDown, PriceLine}},
                          Case{ktSingle, PriceLine, {CandleUp, CandleDown, American}}}) {
        graph.KLineType = c.type;
        draw();
        EXPECT_GT(count(price(), c.shown), 100) << c.type;
        for (const TColor other : c.notShown)
            EXPECT_EQ(count(price(), other), 0) << c.type << " " << other;
        // The volume bars keep the candle colours in all three styles, even where the price area
        // shows neither.
        EXPECT_GT(count(volume(), CandleUp), 100) << c.type;
        EXPECT_GT(count(volume(), CandleDown), 100) << c.type;
    }
}

TEST_F(DrawPass, VolumeBarsOnlyWhereTheVolumeAreaIsShownAndNoBarsInTheIndicatorMode)
{
    load(Bars(60));
    struct Case {
        TKLineDisplayMode mode;
        bool bars, volumes;
    };
    for (const Case c : {Case{kdmKVT, true, true}, Case{kdmKV, true, true}, Case{kdmK, true, false},
                         Case{kdmKT, true, false}, Case{kdmT, false, false}}) {
        graph.KLineDisplayMode = c.mode;
        draw();
        // For kdmT the price count is set to 0 rather than read from KLineRect, so that mode rests
        // on the two counts below.
        const int inPrice = c.mode == kdmT ? 0 : count(price(), CandleUp);
        EXPECT_EQ(inPrice > 0, c.bars) << c.mode;
        // Looking at everything under the price area, not just at VolumeRect, also catches volume
        // bars painted in a mode without a volume area.
        EXPECT_EQ(count(belowPrice(), CandleUp) > 0, c.volumes) << c.mode;
        EXPECT_EQ(count(belowPrice(), CandleDown) > 0, c.volumes) << c.mode;
    }
}

// The three narrowest levels have one-pixel bodies: the same column either way.
TEST_F(DrawPass, UpCandleBodiesAreFilledAcrossTheirWidth)
{
    THisData bars = Bars(60);
    // The body spans 10 to 14, so its middle row lies well away from the top and bottom edges at
    // each zoom level.
    bars.back() = {DateOf(59), 10.0F, 14.5F, 9.5F, 14.0F, 1000, 9000};   // a tall rising body
    load(bars);
    for (const int level : {3, 12, 20}) {
        graph.SetZoomFactor(level);
        draw();
        // Taken anew after each draw, because the zoom level changes the slots and the candle
        // width.
        const TKLineGeometry geometry = graph.Geometry();
        const int last = geometry.ViewEndPos;
        ASSERT_EQ(last, 59);
        const int middle = (geometry.PriceY(10.0) + geometry.PriceY(14.0)) / 2;
        // The three samples are the centre, the first and the last column of the body. A hollow
        // body would fail at the centre, one drawn too narrow at an edge.
        EXPECT_EQ(at(geometry.CentreX(last), middle), CandleUp) << level;
        EXPECT_EQ(at(geometry.SlotX(last), middle), CandleUp) << level;
        EXPECT_EQ(at(geometry.SlotX(last) + geometry.CandleWidth - 1, middle), CandleUp) << level;
    }
}

TEST_F(DrawPass, AFlatBarRisesAsACandleAboveTheLastCloseButTakesTheLastDirectionAsAnAmericanBar)
{
    THisData bars = Bars(60);
    bars[58] = {DateOf(58), 11.0F, 11.5F, 10.5F, 10.0F, 1000, 3000};   // falls
    // Open and close are both 10.5, so the bar itself has no direction; the close before it is 10.
    bars[59] = {DateOf(59), 10.5F, 11.0F, 10.0F, 10.5F, 1000, 3000};   // flat, above the last close
    load(bars);
    graph.SetZoomFactor(12);
    const auto volumeColour = [&] {
        const TKLineGeometry geometry = graph.Geometry();
        // Sampled on the lowest row of the volume area, which a volume bar of any visible height
        // reaches.
        return at(geometry.SlotX(59), graph.Areas.VolumeRect.Bottom - 1);
    };
    graph.KLineType = ktCandle;
    draw();
    EXPECT_EQ(volumeColour(), CandleUp);
    const TKLineGeometry geometry = graph.Geometry();
    EXPECT_EQ(at(geometry.SlotX(59) + geometry.CandleWidth - 1, geometry.PriceY(10.5)), CandleUp)
        << "a one-row body is a line across the body";
    graph.KLineType = ktAmerican;
    draw();
    // The American style ignores that 10.5 is above 10 and repeats the fall of bar 58, so the
    // volume bar changes colour with the style alone.
    EXPECT_EQ(volumeColour(), CandleDown);
}

TEST_F(DrawPass, ALoneFirstBarOfANewCodeShowsOnTheSecondPass)
{
    load(Bars(1));
    // Nothing changes between the two draws: the second shows the bar because of state the first
    // one left in the graph.
    draw();
    EXPECT_EQ(count(price(), CandleUp), 0);
    draw();
    EXPECT_GT(count(price(), CandleUp), 0);
}

TEST_F(DrawPass, AveragesRunInTheirThemeColourOverPricesAndVolumes)
{
    load(Bars(60));
    draw();
    // Price and volume averages share the colour MA[0], so each area is counted on its own.
    EXPECT_GT(count(price(), Average0), 200);
    EXPECT_GT(count(volume(), Average0), 200);
    // With this indicator chosen, the pass leaves the averages out of the price area.
    graph.SetTechName(QStringLiteral("联动系数"));
    draw();
    EXPECT_EQ(count(price(), Average0), 0);
}

TEST_F(DrawPass, GridLinesStandAtThePriceAxisTicksAndAtTheVolumeThirds)
{
    load(Bars(60));
    draw();
    const TPixelRect& area = graph.Areas.KLineRect;
    // Repeats the axis calculation from the area, price range and grid number the graph holds
    // after the draw. Taken before it, these could belong to another scale.
    const auto axis = ZorControl::KLineFrame::PriceAxis({area.Top, area.Bottom, graph.MaxPrice, graph.MinPrice,
                                                         graph.KLineGridNum},
                                                        ZorControl::KLineFrame::TAxisPass::Full);
    // Keeps the loop below from passing with no ticks to look at.
    ASSERT_GE(axis.Ticks.size(), 3U);
    const int width = area.Right - area.Left;
    for (const auto& tick : axis.Ticks)
        EXPECT_GT(count(QRect(area.Left, tick.Y, width, 1), Grid), width / 5) << tick.Value;
    const TPixelRect& v = graph.Areas.VolumeRect;
    // Whole-number division: an area 100 rows high gives 33, so the lines stand 33 and 66 rows
    // above the bottom.
    const int third = (v.Bottom - v.Top) / 3;
    for (const int y : {v.Bottom - third, v.Bottom - 2 * third})
        EXPECT_GT(count(QRect(v.Left, y, v.Right - v.Left, 1), Grid), (v.Right - v.Left) / 8) << y;
    EXPECT_GT(count(QRect(0, area.Bottom, 600, 1), Border), 500) << "the separator under the price area";
    EXPECT_EQ(at(graph.GetMargin(0) + 3, 6), TitleBackgd) << "the title's background";
}

TEST_F(DrawPass, ChipsCoverTheViewOrRunFromItsStartToTheCursor)
{
    load(Bars(60));
    // Without a cursor the distribution is painted in the single colour Chips; with one, that
    // colour is replaced by the pair ChipsUp and ChipsDown.
    graph.ShowChip = true;
    draw();
    EXPECT_GT(count(price(), Chips), 100);

    graph.CursorShown = true;
    // Lies inside the prices of the bars up to 30, which reach from 9.8 to 12.
    graph.CursorPrice = 11.0F;
    graph.CursorPos = 30;
    draw();
    EXPECT_EQ(count(price(), Chips), 0);
    EXPECT_GT(count(price(), ChipsDown), 20);
    EXPECT_GT(count(price(), ChipsUp), 20);
    EXPECT_GT(graph.MaxChipValue, 0);
    EXPECT_GT(graph.MinChipValue, 0);

    // The stretch from the start to the cursor is now too short for a distribution, and neither
    // colour appears.
    graph.CursorPos = 1;   // one bar from the start
    draw();
    EXPECT_EQ(count(price(), ChipsDown) + count(price(), ChipsUp), 0);
}

TEST_F(DrawPass, BarsWithoutPricesStopAfterTheTitle)
{
    THisData bars = Bars(10);
    // Keeps the dates and clears the rest, so the series still has ten bars but no price to scale
    // by.
    for (THisDataItem& bar : bars)
        bar = {bar.Date, 0, 0, 0, 0, 0, 0};
    load(bars);
    draw();
    EXPECT_TRUE(graph.InvalidKLine);
    EXPECT_EQ(count(image.rect(), Grid), 0);
    // Not one pixel keeps the fill colour, so the background has to be painted before the pass
    // gives up.
    EXPECT_EQ(count(image.rect(), Untouched), 0) << "the background is filled";
}

TEST_F(DrawPass, TheHighestAndLowestPricesPointAtTheirBarsFromTheMiddleSide)
{
    THisData bars = Bars(60);
    // Only the high moves here, and only the low of bar 5, so each extreme belongs to exactly one
    // bar.
    bars[50].High = 20;   // right half
    bars[5].Low = 5;      // left half
    load(bars);
    draw();
    const TKLineGeometry geometry = graph.Geometry();
    const auto arrowsBeside = [&](int bar, float price, int from, int to) {
        const int x = geometry.CentreX(bar);
        // Scales the price linearly onto the area: MinPrice lands on the bottom, MaxPrice on the
        // top.
        const int y = graph.Areas.KLineRect.Bottom -
                      ZorControl::RoundReal((price - graph.MinPrice) / (graph.MaxPrice - graph.MinPrice) *
                                            (graph.Areas.KLineRect.Bottom - graph.Areas.KLineRect.Top));
        // Seven rows around the price and eleven columns to one side. The columns next to the
        // bar's centre are left out.
        return count(QRect(QPoint(x + from, y - 3), QPoint(x + to, y + 3)), Arrow);
    };
    // Bar 50 stands in the right half, so its arrow is on its left; bar 5 is the other way round.
    // The opposite side is counted too, which rules out an arrow on both sides.
    EXPECT_GT(arrowsBeside(50, 20, -12, -2), 5);
    EXPECT_EQ(arrowsBeside(50, 20, 2, 12), 0);
    EXPECT_GT(arrowsBeside(5, 5, 2, 12), 5);
    EXPECT_EQ(arrowsBeside(5, 5, -12, -2), 0);

    graph.SetScopeStatType(sstStockInfo);
    draw();
    EXPECT_EQ(arrowsBeside(50, 20, -12, -2), 0) << "the view's extremes give way to the range's";
    EXPECT_EQ(arrowsBeside(5, 5, 2, 12), 0);
}

TEST_F(DrawPass, AnExRightsDateIsMarkedOnTheFirstBarOnOrAfterIt)
{
    // Day 41 after 1 January is 11 February, one day after bar 20 and one before bar 21.
    const QDate between = QDate(2024, 1, 1).addDays(2 * 20 + 1);   // between bars 20 and 21
    const auto yyyymmdd = [](QDate d) { return std::uint32_t(d.year() * 10000 + d.month() * 100 + d.day()); };
    TQuanDataItem exRights;
    exRights.QuanDate = yyyymmdd(between);
    exRights.QuanCash = 0.01F;
    TQuanDataItem afterTheBars = exRights;
    // The last bar is 28 April 2024, so no bar stands on or after this event and it gets no mark.
    afterTheBars.QuanDate = yyyymmdd(QDate(2025, 1, 1));
    centre.store->GetNStockData(Pufa)->SetQuan({exRights, afterTheBars});
    load(Bars(60));
    draw();
    const TKLineGeometry geometry = graph.Geometry();
    const int top = graph.Areas.KLineRect.Top - 10;
    EXPECT_EQ(at(geometry.CentreX(21) + 1, top + 1), Quan);
    // The count over the full width equals the count in the 14 columns from bar 21's slot, so a
    // second mark elsewhere would break the equality.
    EXPECT_EQ(count(QRect(0, top, 600, 12), Quan), count(QRect(geometry.SlotX(21), top, 14, 12), Quan))
        << "one mark only";
}

// The mark of an event between bars 20 and 21 by method and reference date:
// method 0 points right, method 1 left (mirrored); the reference date turns
// the events up to it (method 0) or from it on (method 1) into candle colours.
TEST_F(DrawPass, ExRightsMarksByMethodAndReferenceDate)
{
    const std::uint32_t exDate = 20240211;  // between bars 20 and 21
    struct Case {
        const char* name;
        TUseQuanMethod method;
        std::int32_t referenceDate;
        int side;  // +1 right of the bar's centre, -1 left, 0 no mark
        TColor color;
    };
    // A reference on the event's own day, 20240211, recolours the mark under both methods. Moving
    // it one day, back to the 10th for Forward or on to the 12th for Backward, leaves the mark in
    // Quan. The fixed methods draw no mark, with or without a reference.
    const Case cases[] = {
        {"ForwardWithoutReference", TUseQuanMethod::Forward, 0, 1, Quan},
        {"ForwardUpToTheReference", TUseQuanMethod::Forward, 20240211, 1, CandleDown},
        {"ForwardAfterTheReference", TUseQuanMethod::Forward, 20240210, 1, Quan},
        {"BackwardWithoutReference", TUseQuanMethod::Backward, 0, -1, Quan},
        {"BackwardFromTheReference", TUseQuanMethod::Backward, 20240211, -1, CandleUp},
        {"BackwardBeforeTheReference", TUseQuanMethod::Backward, 20240212, -1, Quan},
        {"FixedForward", TUseQuanMethod::FixedForward, 0, 0, Quan},
        {"FixedBackward", TUseQuanMethod::FixedBackward, 20240211, 0, Quan},
    };
    TQuanDataItem exRights;
    exRights.QuanDate = exDate;
    exRights.QuanCash = 0.01F;
    centre.store->GetNStockData(Pufa)->SetQuan({exRights});
    load(Bars(60));
    for (const Case& c : cases) {
        // The same graph serves all the cases, so both fields are set each time; a value left from
        // the case before would change the colour.
        graph.KLine->UseQuanMethod = c.method;
        graph.KLine->UseQuanDate = c.referenceDate;
        draw();
        const int top = graph.Areas.KLineRect.Top - 10;
        // Ends above the price area's top, so the candles, which use two of the same colours, are
        // not counted as part of the mark.
        const QRect markStrip(0, top, 600, 9);  // above the price area
        const int x = graph.Geometry().CentreX(21);
        // Sums the three colours a mark can have. With no side expected the sum must be 0;
        // otherwise it must equal the count of the expected colour alone.
        const int marked = count(markStrip, Quan) + count(markStrip, CandleUp) + count(markStrip, CandleDown);
        if (c.side == 0) {
            EXPECT_EQ(marked, 0) << c.name;
            continue;
        }
        // One pixel from the centre on the pointing side carries the colour, two pixels on the
        // other side do not. A mark drawn without mirroring fails one of the two.
        EXPECT_EQ(at(x + c.side, top + 1), c.color) << c.name;
        EXPECT_NE(at(x - 2 * c.side, top + 1), c.color) << c.name;
        EXPECT_EQ(count(markStrip, c.color), marked) << c.name << ": one colour";
    }
}

// An event flagged as a text mark shows the text "_Canvas" instead of a triangle.
TEST_F(DrawPass, AnExRightsTextMarkIsWrittenInsteadOfATriangle)
{
    TQuanDataItem exRights;
    exRights.QuanDate = 20240211;
    exRights.QuanTextMark = 1;
    centre.store->GetNStockData(Pufa)->SetQuan({exRights});
    load(Bars(60));
    graph.KLine->UseQuanMethod = TUseQuanMethod::Forward;
    draw();
    const int top = graph.Areas.KLineRect.Top - 10;
    const int x = graph.Geometry().CentreX(21);
    const QRect strip(0, top - 2, 600, 11);
    EXPECT_EQ(count(strip, Quan), 0);
    // The text begins at the bar's centre and runs right. Its colour comes from no theme entry set
    // here, and the triangle's colour must be absent.
    EXPECT_GT(count(QRect(x, top - 2, 80, 11), 0xFF78B9), 0);
    EXPECT_EQ(count(QRect(0, top - 2, x, 11), 0xFF78B9), 0);
}

TEST_F(DrawPass, ACursorSwitchedOnByAKeyShowsItsLines)
{
    theme->chart->colors[QStringLiteral("Cursor")] = 0x00FFFF;
    load(Bars(60));
    draw();
    // A copy with pixels of its own, since the next draw paints over image.
    const QImage plain = image.copy();
    // One step left without a modifier key is enough to switch the cursor on.
    graph.MoveLeft(Qt::NoModifier, 1);
    ASSERT_TRUE(graph.CursorShown);
    draw();
    const int x = graph.XOfCursorPos();
    const TPixelRect& volume = graph.Areas.VolumeRect;
    int flipped = 0;
    // Each row strictly between top and bottom must differ from the plain picture, so a gap in the
    // line fails: an area from 100 to 200 needs all 99 rows.
    for (int y = volume.Top + 1; y < volume.Bottom; ++y)
        flipped += image.pixel(x, y) != plain.pixel(x, y);
    EXPECT_EQ(flipped, volume.Bottom - volume.Top - 1) << "the vertical line through the volume area";
}

TEST_F(DrawPass, ABorderBeingDraggedShowsADottedGuideAcrossThePriceArea)
{
    constexpr TColor Guide = 0x3070F0;
    load(Bars(60));
    draw();
    const int guideY = graph.Areas.KLineRect.Bottom - 40;
    const QRect row(0, guideY, 600, 1);
    // The row must be free of the guide's colour first, or the later count would prove nothing.
    ASSERT_EQ(count(row, Guide), 0);
    graph.MouseDragMode = mdmResize;
    graph.ResizeY = guideY;
    // The guide takes its colour from this field of the graph, not from a theme entry set here.
    graph.CursorLineColor = Guide;
    draw();
    const TPixelRect& p = graph.Areas.KLineRect;
    // A dotted line colours part of its row, so a fifth of the width is enough.
    EXPECT_GT(count(row, Guide), (p.Right - p.Left) / 5);
    // Equal counts over the whole image width and inside the area mean that no dot lies beyond the
    // area's sides.
    EXPECT_EQ(count(row, Guide), count(QRect(p.Left + 1, guideY, p.Right - p.Left - 1, 1), Guide)) << "inside the area";
}

TEST_F(DrawPass, TheDateSpanStandsAtTheTopRightUnlessTheValueLineReachesIt)
{
    load(Bars(60));
    draw();
    const QRect topRight(300, 0, 300, graph.Areas.KLineRect.Top);
    EXPECT_GT(count(topRight, TitleText), 0);
    image.fill(ZorControl::colorOf(Untouched));
    // Called alone on a refilled image, so text from the full pass cannot be counted. The 500 is
    // how far right the value line reaches, which leaves no room for the span.
    graph.DrawDateSpan(500);
    EXPECT_EQ(count(topRight, TitleText), 0);
}

TEST_F(DrawPass, TheLastBarsAverageIsWrittenAboveThePriceAreaInItsColour)
{
    load(Bars(60));
    draw();
    // Stops just above the price area, where the average's line has the same colour as its text.
    const QRect titleBand(0, 0, 600, graph.Areas.KLineRect.Top);
    EXPECT_GT(count(titleBand, Average0), 0);
}

TEST_F(DrawPass, AFiveBarAverageIsWrittenFromBarSixAndAPositionOutsideTheViewShowsTheLastBar)
{
    load(Bars(60));
    draw();
    // A result of 0 means no value was written. Bars 0 to 4 fill the first window of five, yet the
    // first position with a written value is 6.
    EXPECT_EQ(graph.DrawValueAtPos(5), 0);
    EXPECT_GT(graph.DrawValueAtPos(6), 0);
    // Positions on either side of the view fall back to the bar at ViewEndPos, so they give that
    // bar's result.
    EXPECT_EQ(graph.DrawValueAtPos(-3), graph.DrawValueAtPos(graph.View.ViewEndPos));
    EXPECT_EQ(graph.DrawValueAtPos(1000), graph.DrawValueAtPos(graph.View.ViewEndPos));
}

TEST_F(DrawPass, AChartFarOutsideTheCanvasRunsThePassToTheEndAndPaintsNothing)
{
    load(Bars(60));
    // Records what the pass reports, so that a failing step shows up even though the image stays
    // empty.
    auto debug = std::make_shared<servicefakes::RecordingDebug>();
    ZorPlugInterface::DebugServers.set(debug);
    // Chips and cursor are switched on so that their steps, too, run with the extreme coordinates.
    graph.ShowChip = true;
    graph.CursorShown = true;
    graph.CursorPos = 40;
    // Leaves 1000 below the largest int, so adding the width of 600 or the height of 400 does not
    // overflow.
    constexpr int Far = std::numeric_limits<int>::max() - 1000;
    for (const QRect bounds : {QRect(Far, Far, 600, 400), QRect(-Far, -Far, 600, 400)})
        for (const TKLineType type : {ktCandle, ktAmerican, ktSingle}) {
            graph.SetBoundsRect(bounds);
            graph.KLineType = type;
            draw();
            EXPECT_EQ(count(image.rect(), Untouched), 600 * 400) << type;
        }
    // The service is shared, so it is given back before the check; the test's own pointer keeps
    // the recorded lines alive.
    ZorPlugInterface::DebugServers.reset();
    EXPECT_TRUE(debug->lines().empty()) << "no step of the pass failed";
}

TEST_F(DrawPass, TheUsersDrawingsAreDrawnLastAndOnlyForTheirCode)
{
    load(Bars(60));
    draw();
    const QImage plain = image.copy();
    const int y = (graph.Areas.KLineRect.Top + graph.Areas.KLineRect.Bottom) / 2;
    const int left = graph.Areas.KLineRect.Left + 20;
    // The cast is unchecked: it holds only as long as dmLine's object is a TDrawLineObj.
    auto& line = static_cast<TDrawLineObj&>(*graph.DrawCenter->GetDrawObj(TDrawingMode::dmLine));
    line.Add(left, y, left + 200, y, 0, 0);
    const auto changedOnTheLine = [&] {
        int changed = 0;
        // Looks at 180 columns and leaves out ten at each end of the line. The 150 asked for below
        // allows for some pixels that do not differ.
        for (int x = left + 10; x < left + 190; ++x)
            changed += image.pixel(x, y) != plain.pixel(x, y);
        return changed;
    };
    draw();
    EXPECT_GT(changedOnTheLine(), 150);

    const std::int32_t pufa = graph.CodeNum;
    // Changing the code number alone hides the drawing; it is kept under the first code and shows
    // again when the number returns.
    graph.CodeNum = pufa + 1;
    draw();
    EXPECT_EQ(changedOnTheLine(), 0) << "another code has drawings of its own";
    graph.CodeNum = pufa;
    draw();
    EXPECT_GT(changedOnTheLine(), 150) << "and the first code's come back";

    // Unlike a change of code, this removes the drawing, and it also ends the drawing mode.
    graph.ResetKLine();
    draw();
    EXPECT_EQ(changedOnTheLine(), 0);
    EXPECT_EQ(graph.GetDrawingMode(), TDrawingMode::dmNone);
}

TEST(DateSpanText, DaysCountTheBarsAndMinutesTheirMinutes)
{
    struct Case {
        THistoryPeriod period;
        std::int32_t first, last;
        std::int64_t count;
        const char* text;
    };
    // Minute periods multiply the bars by their length, 48 x 30 = 1440 and 2 x 5 = 10, and show
    // only the times: 6170959 is 17 June, 09:59. Day, week and month periods give the number of
    // bars itself, and Custom gives no text.
    for (const Case& c : {Case{THistoryPeriod::Day, 20240102, 20240628, 120, "2024/01/02-2024/06/28(120日)"},
                          Case{THistoryPeriod::Week, 20230106, 20231229, 52, "2023/01/06-2023/12/29(52周)"},
                          Case{THistoryPeriod::Month, 20200131, 20241231, 60, "2020/01/31-2024/12/31(60月)"},
                          Case{THistoryPeriod::Min30, 6170959, 6181500, 48, "09:59-15:00(1440分钟)"},
                          Case{THistoryPeriod::Min5, 6171000, 6171005, 2, "10:00-10:05(10分钟)"},
                          Case{THistoryPeriod::Custom, 20240102, 20240628, 120, ""},
                          // An overlay's bar without a date of its own leaves the first date out.
                          Case{THistoryPeriod::Day, 0, 20240628, 120, "-2024/06/28(120日)"},
                          // A date naming no calendar day reads as 1900-01-01.
                          Case{THistoryPeriod::Day, 20240102, 20240230, 2, "2024/01/02-1900/01/01(2日)"}})
        EXPECT_EQ(DateSpanText(c.period, c.first, c.last, c.count), QString::fromUtf8(c.text)) << c.text;
}

TEST(VolumeY, FromTheTopAtTheMaximumToTheBottomAtZero)
{
    const TPixelRect area{0, 100, 50, 200};
    EXPECT_EQ(VolumeY(area, 1000, 1000), 100);
    EXPECT_EQ(VolumeY(area, 1000, 0), 200);
    // A quarter of the maximum stands a quarter of the height above the bottom: 200 - 100 x 250 /
    // 1000 = 175.
    EXPECT_EQ(VolumeY(area, 1000, 250), 175);
    EXPECT_EQ(VolumeY(area, 0, 0), -1) << "no volume scale";
    EXPECT_EQ(VolumeY(area, -5, 0), -1);
}

TEST(PlanPassOverlays, TheDragModeChoosesWhatThePassEndsWith)
{
    using ZorControl::TMouseDragMode;
    // The three positions differ, so a 7, 40 or 20 in the result shows whether the cursor, the
    // last bar or the selection's end was chosen.
    TPassOverlayInputs in;
    in.CursorPos = 7;
    in.LastBar = 40;
    in.SelectionEnd = 20;
    const auto plan = [&in](TMouseDragMode mode, auto edit) {
        // Each case edits a copy, so no flag carries over into the next. The edit runs after the
        // mode is set.
        TPassOverlayInputs changed = in;
        changed.DragMode = mode;
        edit(changed);
        return PlanPassOverlays(changed);
    };
    const auto same = [](TPassOverlayInputs&) {};
    const auto cursor = [](TPassOverlayInputs& i) { i.CursorShown = true; };

    EXPECT_EQ(plan(mdmNone, same), (TPassOverlays{false, false, 40, std::nullopt, true, false}));
    EXPECT_EQ(plan(mdmNone, cursor), (TPassOverlays{true, false, 7, 7, true, false}));
    // After a zoom change the value lines go back to the last bar even though the cursor is shown
    // at 7.
    EXPECT_EQ(plan(mdmNone, [](TPassOverlayInputs& i) { i.CursorShown = i.ZoomChanged = true; }).ValueLinesAt, 40);
    EXPECT_EQ(plan(mdmNone, [](TPassOverlayInputs& i) { i.CursorShown = true; i.NoScopeStat = false; }).FlyDataAt,
              std::nullopt);
    // This mode takes the cursor's position for both values without CursorShown being set.
    EXPECT_EQ(plan(mdmFlyData, same), (TPassOverlays{false, true, 7, 7, false, false}));
    EXPECT_EQ(plan(mdmAreaStatResult, same), (TPassOverlays{false, false, 20, std::nullopt, true, false}));
    // While a border is dragged no values are planned at all, only the guide.
    EXPECT_EQ(plan(mdmResize, same), (TPassOverlays{false, false, std::nullopt, std::nullopt, false, true}));
    // In this mode a visible selection shows its result only while the cursor is hidden and the
    // code is not an AH one; either flag suppresses it.
    EXPECT_TRUE(plan(mdmKLIne, [](TPassOverlayInputs& i) { i.SelectionVisible = true; }).ScopeStatResult);
    EXPECT_FALSE(plan(mdmKLIne, [](TPassOverlayInputs& i) { i.SelectionVisible = i.CursorShown = true; })
                     .ScopeStatResult);
    EXPECT_FALSE(plan(mdmKLIne, [](TPassOverlayInputs& i) { i.SelectionVisible = i.IsAHCode = true; })
                     .ScopeStatResult);
    // These two modes show the result without SelectionVisible being set, but IsAHCode still
    // suppresses it.
    for (const TMouseDragMode mode : {mdmAreaStat, mdmAreaStatResize}) {
        EXPECT_TRUE(plan(mode, same).ScopeStatResult) << mode;
        EXPECT_FALSE(plan(mode, [](TPassOverlayInputs& i) { i.IsAHCode = true; }).ScopeStatResult) << mode;
    }
}

}  // namespace
}  // namespace drawpasstest
