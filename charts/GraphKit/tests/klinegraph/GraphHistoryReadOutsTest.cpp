/*
 * Checks what a history graph shows beside its bars: the box with a bar's values, the range
 * statistics box and the statistics grid. The fixture loads 200 rising bars, draws one pass into
 * an image and sets distinct colours, so a pixel tells which part was painted there. Further tests
 * zoom to a range, pass big-bill figures from the owner's handler to the grid, and have that
 * handler redraw or delete the graph during a pass. The handler tests use a second graph, set up
 * so that each pass asks for the figures.
 */
#include "klinegraph/HistoryGraph.h"
#include "DataCentreFixture.h"

#include "GraphKit/infogrids/SGridScopeAggr.h"
#include "QuoteStore/history/HisData2.h"
#include "ThemeFakes.h"
#include "ZorControl/general/paint/Colors.h"
#include "ZorShare100/TimeUtil.h"

#include <QDate>
#include <QImage>
#include <QPainter>
#include <QWidget>

#include <gtest/gtest.h>

namespace graphhistoryreadoutstest {
namespace {

using namespace GraphKit;
using namespace graphkittest;

// The four colours differ from each other and from the white the image is filled with, so one
// pixel identifies the frame, the filling, the date band or bare background.
constexpr TColor BorderColor = 0x0000FF;
constexpr TColor BoxColor = 0x123456;
constexpr TColor BandColor = 0x654321;
constexpr TColor StatNormalColor = 0x00FF00;
constexpr int BarCount = 200;

// Rising day bars on consecutive calendar days, each a yuan above the last.
THisData RisingDays()
{
    THisData bars;
    const QDate first(2024, 1, 1);
    for (int i = 0; i < BarCount; ++i) {
        // Real calendar days are needed because the dates are later turned into text. addDays
        // carries over at the end of a month, which adding one to the integer would not do.
        const QDate day = first.addDays(i);
        const float open = 10.0F + float(i);
        // Each bar gets values of its own: bar 0 opens at 10, reaches 11 and 9 and closes at 10.5,
        // bar 1 opens at 11. Two boxes therefore look alike only if they show the same bar.
        bars.push_back({std::uint32_t(day.year() * 10000 + day.month() * 100 + day.day()), open, open + 1, open - 1,
                        open + 0.5F, 1000.0F * float(i + 1), 100.0F * float(i + 1)});
    }
    return bars;
}

QRgb Rgb(TColor color) { return ZorControl::colorOf(color).rgb(); }

// The graph on 200 day bars of a stock, laid out on a 600 x 500 image.
struct GraphHistoryReadOuts : ::testing::Test {
    GraphHistoryReadOuts()
    {
        // The theme service is shared by the whole process, so it is set here and has to be reset
        // in the destructor, or the fake would reach the tests that follow.
        palettehub::ColorThemeServices.set(theme);
        theme->colors->colors = {{QStringLiteral("FlyDataBackgd"), BoxColor},
                                 {QStringLiteral("Backgd"), BandColor},
                                 {QStringLiteral("StatNormal"), StatNormalColor}};
        auto series = std::make_shared<QuoteStore::THisData2>();
        series->SetPeriod(THistoryPeriod::Day);
        series->SetDayHisData(RisingDays());
        series->SetDayLoaded(true);
        centre.store->GetStockData(Pufa)->SetHisData2(series);
        graph.IsIndex = false;
        graph.SetBoundsRect(QRect(0, 0, 600, 500));
        graph.SetData();
        graph.Canvas = &painter;
        // One full pass is drawn before a test starts, so the view, the areas and the zoom level
        // are already placed.
        graph.Draw();
        // Set on the graph itself, while the other colours come through the theme.
        graph.Colors.FlyDataBorder = BorderColor;
    }
    ~GraphHistoryReadOuts() override { palettehub::ColorThemeServices.reset(); }

    // Paints the box for one bar on a cleared image and returns only the box, so two results can
    // be compared whole. The copy is independent of the image and survives the next call.
    QImage flyData(int index)
    {
        image.fill(Qt::white);
        graph.DrawFlyData(index);
        return image.copy(graph.FlyDataX, graph.FlyDataY, graph.FlyDataWidth, graph.FlyDataHeight);
    }

    const DataCentre centre{false};
    std::shared_ptr<themefakes::FakeTheme> theme = std::make_shared<themefakes::FakeTheme>();
    TParamEntries params;
    THistoryGraph graph{params, Pufa};
    // Declared before the painter, which works on it and has to end before the image is destroyed.
    QImage image{600, 500, QImage::Format_RGB32};
    QPainter painter{&image};
};

TEST_F(GraphHistoryReadOuts, FlyDataOutsideTheViewShowsTheLastVisibleBarWithTheCursorDate)
{
    const int last = graph.KLine->GetViewEndPos();
    // Makes sure there is a real bar to the left of the view; otherwise the index before the view
    // would be -1 and test something else.
    ASSERT_GT(graph.KLine->GetViewStartPos(), 0);
    graph.CursorPos = last;
    const QImage lastBar = flyData(last);
    EXPECT_EQ(flyData(graph.KLine->GetViewStartPos() - 1), lastBar);
    EXPECT_EQ(flyData(last + 1), lastBar);
    EXPECT_NE(flyData(last - 1), lastBar) << "another bar's values";
    // Only the cursor moves here and the index stays, yet the picture changes, because the date in
    // the box is read from the cursor bar.
    graph.CursorPos = last - 1;
    EXPECT_NE(flyData(last), lastBar) << "the cursor bar's date";
}

TEST_F(GraphHistoryReadOuts, FlyDataBoxIsFramedAndFilled)
{
    graph.FlyDataX = 10;
    graph.FlyDataY = 20;
    image.fill(Qt::white);
    graph.DrawFlyData(graph.CursorPos);
    // The box is 66 wide and 342 high, so its last pixels are at +65 and +341. The frame lies on
    // these outermost pixels and the filling begins one pixel further in.
    EXPECT_EQ(image.pixel(10, 20), Rgb(BorderColor));
    EXPECT_EQ(image.pixel(10 + 65, 20 + 341), Rgb(BorderColor));
    EXPECT_EQ(image.pixel(11, 20 + 340), Rgb(BoxColor));
    EXPECT_EQ(image.pixel(10 + 66, 20), qRgb(255, 255, 255)) << "right of the box";
}

TEST_F(GraphHistoryReadOuts, FlyDataHitTestIsStrictAndNeedsTheCursorWithoutStatistics)
{
    graph.FlyDataX = 10;
    graph.FlyDataY = 20;
    graph.ShowCursor = true;
    struct Case {
        int x;
        int y;
        bool inside;
    };
    // Both edges are excluded: with the box at 10 and 66 wide, x counts from 11 to 75, and with
    // its top at 20 and 342 high, y counts from 21 to 361.
    for (const Case c : {Case{11, 21, true}, Case{75, 361, true}, Case{10, 21, false}, Case{76, 21, false},
                         Case{11, 20, false}, Case{11, 362, false}})
        EXPECT_EQ(graph.IsInFlyDataArea(c.x, c.y), c.inside) << c.x << "," << c.y;
    graph.ShowCursor = false;
    EXPECT_FALSE(graph.IsInFlyDataArea(40, 100));
    graph.ShowCursor = true;
    // The cursor is on again, so it is the statistic alone that turns the same point down.
    graph.SetScopeStatType(sstStockInfo);
    EXPECT_FALSE(graph.IsInFlyDataArea(40, 100));
}

TEST_F(GraphHistoryReadOuts, ResultBoxHitTestStartsFourteenAboveTheAnchor)
{
    EXPECT_FALSE(graph.IsInAreaStatResultArea(graph.ChildAreaX + 1, graph.ChildAreaY - 13)) << "no statistic shown";
    graph.SetScopeStatType(sstStockInfo);
    struct Case {
        int dx;
        int dy;
        bool inside;
    };
    // Seen from the anchor, the area reaches from 1 to 149 across and from -13 to 371 down, with
    // the edges at 0, 150, -14 and 372 left out.
    for (const Case c : {Case{1, -14, false}, Case{1, -13, true}, Case{149, 371, true}, Case{0, 0, false},
                         Case{150, 0, false}, Case{1, 372, false}})
        EXPECT_EQ(graph.IsInAreaStatResultArea(graph.ChildAreaX + c.dx, graph.ChildAreaY + c.dy), c.inside)
            << c.dx << "," << c.dy;
}

TEST_F(GraphHistoryReadOuts, ResultBoxIsFramedWithItsDateBand)
{
    graph.ChildAreaX = 300;
    graph.ChildAreaY = 100;
    // The two calls set the two ends of the range: false selects the first index, true the second.
    graph.AreaStat.SetIndex(false, 150);
    graph.AreaStat.SetIndex(true, 160);
    image.fill(Qt::white);
    graph.DrawAreaStatResult();
    // The frame begins 18 above the anchor, four pixels higher than the area of the hit test.
    EXPECT_EQ(image.pixel(300, 100 - 18), Rgb(BorderColor));
    EXPECT_EQ(image.pixel(300 + 149, 100 + 371), Rgb(BorderColor));
    EXPECT_EQ(image.pixel(302, 100 + 369), Rgb(BoxColor));
    EXPECT_EQ(image.pixel(300 + 147, 100 + 40), Rgb(BandColor));
}

TEST_F(GraphHistoryReadOuts, ZoomToTheRangeFitsItAndKeepsTheBarsByDate)
{
    struct Case {
        int start;
        int cursor;
        int zoom;
    };
    // The price area is 540 wide: a level fits when 539 x 8 / step exceeds the span + 2.
    for (const Case c : {Case{100, 150, 15}, Case{199, 190, 19}, Case{0, 199, 7}}) {
        // The range runs from this start to the cursor, in either direction. From 100 to 150 the
        // span is 50, so the step must stay below 4312 / 52, about 82 eighths, which gives level
        // 15. From 199 back to 190 the limit is 4312 / 11 = 392, too small for the 440 of level
        // 20, hence 19.
        graph.AreaStat.SetIndex(false, c.start);
        graph.CursorPos = c.cursor;
        graph.ZoomAreaStat();
        EXPECT_EQ(graph.GetZoomFactor(), c.zoom) << c.start;
        // Read after the zoom, since the number of bars drawn follows from the new level.
        const int drawNum = graph.KLineDrawNum();
        const int low = std::min(c.start, c.cursor);
        const int span = std::max(c.start, c.cursor) - low;
        // Half of the bars not needed for the range go to its left, which centres it. The end is
        // then held at the last bar, and the start is counted back from the end so that the window
        // keeps its full width.
        const int end = std::min(low - (drawNum - span) / 2 + drawNum - 1, BarCount - 1);
        EXPECT_EQ(graph.View.ViewEndPos, end) << c.start;
        EXPECT_EQ(graph.View.ViewStartPos, end - drawNum + 1) << c.start;
        // The offset counts from the newest bar: 0 when the view ends there, negative when it ends
        // earlier.
        EXPECT_EQ(graph.View.MoveOffset, end - BarCount + 1) << c.start;
        EXPECT_EQ(graph.CursorPos, c.cursor);
        EXPECT_EQ(graph.AreaStat.GetIndex(false), c.start);
    }
}

TEST_F(GraphHistoryReadOuts, StatisticsGridIsMadeOnlyToBeShown)
{
    QWidget parent;
    const QRect place(40, 50, 200, 300);
    // Hiding a grid that was never shown must not create one.
    graph.ShowSGridScopeAggr(&parent, place, false, QImage());
    EXPECT_EQ(graph.SGridScopeAggr, nullptr);

    graph.ShowSGridScopeAggr(&parent, place, true, QImage());
    TSGridScopeAggr* grid = graph.SGridScopeAggr;
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->GetRowCount(), 19);
    EXPECT_EQ(grid->GetColCount(), 1);
    EXPECT_EQ(grid->parentWidget(), &parent);
    EXPECT_EQ(grid->geometry(), place);
    EXPECT_FALSE(grid->isHidden());
    EXPECT_EQ(grid->GetColor(), ZorControl::colorOf(BandColor));
    EXPECT_EQ(grid->NormalColor(), StatNormalColor);
    EXPECT_EQ(grid->GetColWidths(0), place.width()) << "fitted to its place";
    // The first showing also starts a new range, 19 bars before the last visible one, so a range
    // of the caller's own has to be set afterwards.
    EXPECT_EQ(graph.AreaStat.GetIndex(false), graph.KLine->GetViewEndPos() - 19) << "a fresh range";

    // Set by hand to show that hiding also ends a drag under way, not only the display.
    grid->SetDragFlag(true);
    graph.ShowSGridScopeAggr(&parent, place, false, QImage());
    EXPECT_FALSE(grid->GetDragFlag());
    EXPECT_TRUE(grid->isHidden());
    graph.ShowSGridScopeAggr(&parent, place, true, QImage());
    EXPECT_EQ(graph.SGridScopeAggr, grid) << "made once";
}

// A graph whose big-bill statistic asks its owner for the figures on every pass.
struct OwnerHandlers : GraphHistoryReadOuts {
    // Builds a separate graph that a test may hand over and delete, while it shares the fixture's
    // parameters and painter. The caller's widget is the parent of the grid and so has to exist
    // first.
    std::unique_ptr<THistoryGraph> billGraph(QWidget& parent)
    {
        auto owned = std::make_unique<THistoryGraph>(params, Pufa);
        THistoryGraph& g = *owned;
        g.IsIndex = false;
        g.SetBoundsRect(QRect(0, 0, 600, 500));
        g.SetData();
        g.Canvas = &painter;
        g.ShowSGridScopeAggr(&parent, QRect(0, 0, 100, 100), true, QImage());
        // Does nothing, but it has to be there: without a show handler the big-bill result is
        // skipped and the refresh handler is never asked.
        g.OnShowScopeStat = [](bool) {};
        g.SetScopeStatType(sstHugeBill);
        // Set after the grid was shown, because showing it starts a range of its own.
        g.AreaStat.SetIndex(false, 120);
        g.AreaStat.SetIndex(true, 150);
        return owned;
    }
};

TEST_F(OwnerHandlers, ARedrawAskedForFromEveryPassIsRunOnceAfterThePass)
{
    QWidget parent;
    const auto g = billGraph(parent);
    int passes = 0;
    bool nested = false;
    bool painting = false;
    g->OnRefreshScopeStatDataEvent = [&](std::int32_t, std::int32_t, ZorControl::TScopeStatData&) {
        ++passes;
        // Painting is true only while the inner Draw runs, so a handler call that finds it set
        // came from a pass inside a pass.
        nested = nested || painting;
        painting = true;
        // Asked for from inside a pass, so it has to wait. The first pass leaves one redraw, whose
        // own request is then dropped; otherwise the two would go on for ever.
        g->Draw();
        painting = false;
    };
    g->Draw();
    EXPECT_EQ(passes, 2) << "the pass and the one redraw that waited for it";
    EXPECT_FALSE(nested) << "no pass ran inside another";
    g->Draw();
    EXPECT_EQ(passes, 4) << "the next drawing is served again";
}

TEST_F(OwnerHandlers, AHandlerThatFreesTheGraphEndsWhatWasUnderWay)
{
    QWidget parent;
    auto owned = billGraph(parent);
    // Released from its owner, so that the delete in the handler is the only one. The test must
    // not use the pointer once Draw has returned.
    THistoryGraph* g = owned.release();
    bool freed = false;
    g->OnRefreshScopeStatDataEvent = [&](std::int32_t, std::int32_t, ZorControl::TScopeStatData&) {
        delete g;
        freed = true;
    };
    g->Draw();   // the sanitizer build shows any touch of the freed graph
    EXPECT_TRUE(freed);

    THistoryGraph* h = billGraph(parent).release();
    // A value other than the default is needed, as shapes are fetched only while an engine is
    // shown. Here the deletion happens in the middle of loading, not of drawing.
    h->KShapeEngineType = TKShapeEngineType(1);
    h->IsIndex = true;
    bool fetched = false;
    h->OnFetchShapeData = [&](QObject*, std::int32_t, TStockShape&) {
        delete h;
        fetched = true;
    };
    h->SetData();
    EXPECT_TRUE(fetched);

    // The zoom key goes on after its redraw only while the graph lives.
    THistoryGraph* z = billGraph(parent).release();
    bool zoomFreed = false;
    z->OnRefreshScopeStatDataEvent = [&](std::int32_t, std::int32_t, ZorControl::TScopeStatData&) {
        delete z;
        zoomFreed = true;
    };
    // The key redraws the graph, which asks for the figures and so deletes the graph before ZoomIn
    // has finished.
    z->ZoomIn(nullptr);
    EXPECT_TRUE(zoomFreed);
}

TEST_F(GraphHistoryReadOuts, BigBillFiguresPassToTheGridWithTheRangesDatesInOrder)
{
    QWidget parent;
    graph.ShowSGridScopeAggr(&parent, QRect(0, 0, 100, 100), true, QImage());
    TSGridScopeAggr* grid = graph.SGridScopeAggr;
    ASSERT_NE(grid, nullptr);
    graph.AreaStat.SetIndex(false, 120);
    graph.AreaStat.SetIndex(true, 150);
    graph.DrawScopeStatHugeBillResult();
    // Leaves the grid empty, so the figure checked after the show handler is attached must come
    // from that second call.
    EXPECT_EQ(grid->Days(), 0) << "nothing without the show handler";

    graph.OnShowScopeStat = [](bool) {};
    graph.DrawScopeStatHugeBillResult();
    // Both ends of the range count: 150 - 120 + 1 = 31.
    EXPECT_EQ(grid->Days(), 31) << "the grid is filled without a refresh handler too";

    std::int32_t askedFrom = 0;
    std::int32_t askedTo = 0;
    graph.OnRefreshScopeStatDataEvent = [&](std::int32_t from, std::int32_t to, ZorControl::TScopeStatData& data) {
        askedFrom = from;
        askedTo = to;
        // The first four figures are the buying side and the next four the selling side. Each
        // reaches the grid divided by 100, so 100 to 800 become 1 to 8, while the ninth, the ratio
        // base, passes unchanged.
        data = {100, 200, 300, 400, 500, 600, 700, 800, 9};
    };
    graph.DrawScopeStatHugeBillResult();
    const std::int32_t first = graph.KLine->GetData(120).Date;
    const std::int32_t last = graph.KLine->GetData(150).Date;
    // Guards the checks below, which would say nothing about the order of the dates if the two
    // were equal.
    ASSERT_LT(first, last);
    EXPECT_EQ(askedFrom, first);
    EXPECT_EQ(askedTo, last);
    const auto day = [](std::int32_t date) { return ZorShare100::TTimeUtil::TDateDate(date).toString(u"yyyy/MM/dd"); };
    EXPECT_EQ(grid->DateText(), QStringLiteral("(%1－%2)").arg(day(first), day(last)));
    EXPECT_EQ(grid->BuyValues(), (TSGridScopeAggr::TFigures{1, 2, 3, 4}));
    EXPECT_EQ(grid->SellValues(), (TSGridScopeAggr::TFigures{5, 6, 7, 8}));
    EXPECT_EQ(grid->RatioBase(), 9);

    // Empties the grid first, so that 31 days can only come from the overlay call below.
    grid->SetBillValues({}, {}, {}, 0);
    graph.SetScopeStatType(sstHugeBill);
    TPassOverlays resultOnly;
    // The only overlay switched on here, which keeps the check to the big-bill result at the end
    // of a pass.
    resultOnly.ScopeStatResult = true;
    graph.DrawPassOverlays(resultOnly);
    EXPECT_EQ(grid->Days(), 31) << "the drawing pass ends with the big-bill result";
}

}  // namespace
}  // namespace graphhistoryreadoutstest
