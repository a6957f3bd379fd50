/*
 * Runs the whole set of overlay functions over charts in odd states and checks that nothing
 * crashes. Each case starts from a sound chart of 30 day bars, changes one thing through its apply
 * function and goes through drawEverything. Where the case is marked as drawing nothing, the back
 * buffer must also equal the copy taken before. The other cases make no claim about the picture.
 */
#include "ZorControl/kline/overlays/detail/KLineOverlays.h"

#include "NotANumber.h"

#include "OverlayTestChart.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <limits>

namespace ZorControl::KLineOverlays {
namespace {

using OverlayTest::DayBars;
using OverlayTest::TOverlayChart;

// Everything drawn over the bars, with every flag that draws something on.
void drawEverything(TOverlayChart& chart, QWidget& chartWidget)
{
    chart.Cursor.ShowCursor = chart.Cursor.IsCrossCursor = chart.Cursor.KeyboardMoved = true;
    chart.ShowChip = chart.IsDrawLeaf = chart.ShowRectDate = chart.DrawMine = chart.ShowRedGreenLines = true;
    chart.IsAStock = chart.IndiKingAlert = chart.KShapeAlert = true;
    chart.IndiFirstDate = 20240102;
    chart.IndiKingAlertDate = chart.KShapeFlagDate = 20240105;
    chart.KShapeEngineType = KSBlock;
    chart.MinePictures.MineKmBmp = QImage(8, 8, QImage::Format_RGB32);
    // The dated items fall on January 5 and 8, bars 3 and 6 of the 30, so they have a bar to be
    // drawn at. With a single bar, January 2, their dates find none.
    chart.MineList = {{QStringLiteral("m"), QDateTime(QDate(2024, 1, 5), QTime(10, 0)), 1}};
    chart.StockShape.ShapeData = {{1, 0, 20240105, 40, QStringLiteral("形态"), 1, 0}};
    chart.TechMarkerData.Items = {{20240108, 2}};
    chart.Data.SetQuan({{0, 20240105, 1, 0, 0, 0, 0}});
    RefreshMineToData(chart, chart.Data.HisData);
    SetRedGreen(chart, chartWidget, {TRedGreenTriangle{{}, 0, 15, 0, 20240105103000ULL, 1, {}}});

    QPainter canvas(&chart.BackBuffer);
    DrawChip(chart, canvas);
    DrawQuan(chart, canvas);
    // Runs from one before the first bar to one past the last, so both indexes out of range are
    // tried. Without bars that leaves -1 and 0.
    for (int bar = -1; bar <= int(chart.Data.HisData.size()); ++bar)
        CheckMine(chart, canvas, bar);
    DrawKShape(chart, canvas);
    DrawKShapeAlert(chart, canvas);
    DrawAlert(chart, canvas);
    DrawAreaStat(chart, canvas);
    ResetPosition(chart, canvas);
    // The second call meets a cursor that is already drawn, and the erase then follows on that
    // state.
    DrawCursor(chart, canvas);
    DrawCursor(chart, canvas);
    EraseCursor(chart);
    MineIndexOf(chart, 100, 100);
}

struct TOddChart {
    const char* name;
    void (*apply)(TOverlayChart&);
    bool drawsNothing;
};

class KLineOverlayOddChartTest : public ::testing::TestWithParam<TOddChart> {};

TEST_P(KLineOverlayOddChartTest, NothingFaults)
{
    // Declared before the chart, so it is destroyed after it. The markers are child widgets, which
    // Qt deletes together with their parent, and the chart still refers to them.
    QWidget chartWidget;
    TOverlayChart chart;
    chart.setBars(DayBars(30));
    // Has to follow setBars, which sets the price range to 10..20 and would undo a case that
    // changes MaxPrice or MinPrice.
    GetParam().apply(chart);
    const QImage before = chart.BackBuffer.copy();
    drawEverything(chart, chartWidget);
    if (GetParam().drawsNothing) {
        EXPECT_EQ(chart.BackBuffer, before) << GetParam().name;
    }
}

using testsupport::FloatNaN;
constexpr float Inf = std::numeric_limits<float>::infinity();

// An equal top and bottom price, or a pane with equal top and bottom, leaves a scale with zero in
// it, where a division would give infinity or NaN. The damaged bar is bar 4, next to the marked
// bar 3. Without a back buffer, both images compared are null and count as equal.
INSTANTIATE_TEST_SUITE_P(
    Charts, KLineOverlayOddChartTest,
    ::testing::Values(
        TOddChart{"no bars", [](TOverlayChart& c) { c.setBars({}); }, true},
        TOddChart{"one bar", [](TOverlayChart& c) { c.setBars(DayBars(1)); }, false},
        TOddChart{"zero price range", [](TOverlayChart& c) { c.Data.MaxPrice = c.Data.MinPrice = 15; }, false},
        TOddChart{"infinite prices", [](TOverlayChart& c) { c.Data.MaxPrice = Inf; }, false},
        TOddChart{"damaged bars", [](TOverlayChart& c) { c.Data.HisData[4] = {20240106, FloatNaN, Inf, -Inf, FloatNaN, FloatNaN, FloatNaN}; },
                  false},
        TOddChart{"a pane without height", [](TOverlayChart& c) { c.Geometry.KLineRect.Bottom = c.Geometry.KLineRect.Top; },
                  false},
        TOddChart{"a window past the bars", [](TOverlayChart& c) { c.Data.View.ViewEndPos = 80; }, true},
        TOddChart{"no back buffer", [](TOverlayChart& c) { c.BackBuffer = QImage(); }, true}),
    [](const auto& info) { return OverlayTest::CaseName(info.param.name); });

}  // namespace
}  // namespace ZorControl::KLineOverlays
