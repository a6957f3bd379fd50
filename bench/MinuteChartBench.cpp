// The intraday chart offscreen at 1600 x 900.
// A full redraw of one day of one stock: target at most 3 ms.
// Ten days with six overlaid securities, each with its own ten days: target at most 4 ms.
// A cursor move (margins and axes repainted, the cursor redrawn): target at most 1 ms.
#include "ZorControl/quote/intraday/vcl/MinuteVcl.h"

#include "quote/intraday/MinuteScenarios.h"  // the tests' trading days

#include <QApplication>
#include <QMouseEvent>

#include <functional>

#include <benchmark/benchmark.h>

#include "PixelCount.h"

using namespace ZorControl;

namespace {

struct BenchChart {
    BenchChart()
    {
        chart.resize(1600, 900);
        chart.show();
    }
    // Whether the back buffer holds at least `least` pixels of the colour left of x.
    bool drew(TColor color, int least, int x = 1600) const
    {
        const QRect left(0, 0, x, chart.FBackBuffer.height());
        return bench::countPixels(chart.FBackBuffer, left, colorOf(color).rgb()) >= least;
    }
    TMinuteVcl chart;
};

// Draws once and checks the picture before the timing, so that a chart that
// draws nothing is not measured.
void redraw(benchmark::State& state, BenchChart& bench, const std::function<bool()>& drewAll)
{
    bench.chart.DrawInterface();
    if (!drewAll()) {
        state.SkipWithError("the chart drew no lines");
        return;
    }
    for (auto _ : state)
        bench.chart.DrawInterface();
}

void BM_FullRedrawOneStockDay(benchmark::State& state)
{
    BenchChart bench;
    MinuteScenarios::stockDay(bench.chart);
    redraw(state, bench, [&] { return bench.drew(bench.chart.Color_PriceLine, 200); });
}
BENCHMARK(BM_FullRedrawOneStockDay)->Unit(benchmark::kMillisecond);

void BM_FullRedrawTenDaysSixOverlays(benchmark::State& state)
{
    BenchChart bench;
    MinuteScenarios::stockDay(bench.chart);
    bench.chart.SetMinuteGraphDays(10);
    MinuteScenarios::stockDays(bench.chart, 10);
    MinuteScenarios::overlays(bench.chart, 10);
    // Every drawn overlay's line reaches into the oldest day, the leftmost tenth.
    // The chart draws slots 0 .. MaxMultStock - 1; the last slot is named in the
    // title but has no line, so it is not looked for.
    redraw(state, bench, [&] {
        for (int slot = 0; slot < bench.chart.MaxMultStock; ++slot)
            if (!bench.drew(bench.chart.GetPriceLineListColor(slot), 50, 1600 / 10))
                return false;
        return true;
    });
}
BENCHMARK(BM_FullRedrawTenDaysSixOverlays)->Unit(benchmark::kMillisecond);

void BM_MinuteCursorMove(benchmark::State& state)
{
    BenchChart bench;
    MinuteScenarios::stockDay(bench.chart);
    bench.chart.IsDrawLeaf = true;
    bench.chart.SetShowCursor(true);
    int x = 200;
    for (auto _ : state) {
        x = x >= 1400 ? 200 : x + 7;
        QMouseEvent move(QEvent::MouseMove, QPointF(x, 300), QPointF(x, 300), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(&bench.chart, &move);
    }
}
BENCHMARK(BM_MinuteCursorMove)->Unit(benchmark::kMillisecond);

}  // namespace
