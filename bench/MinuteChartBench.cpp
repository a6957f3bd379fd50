// The intraday chart offscreen at 1600 x 900.
// A full redraw of one day of one stock: target at most 3 ms.
// Ten days with six overlaid securities: target at most 10 ms.
// A cursor move (margins and axes repainted, the cursor redrawn): target at most 1 ms.
#include "ZorControl/quote/intraday/vcl/MinuteVcl.h"

#include "quote/intraday/MinuteScenarios.h"  // the tests' trading days

#include <QApplication>
#include <QMouseEvent>

#include <benchmark/benchmark.h>

#include "WidgetBenchMain.h"

using namespace ZorControl;

namespace {

struct BenchChart {
    BenchChart()
    {
        chart.resize(1600, 900);
        chart.show();
    }
    TMinuteVcl chart;
};

void BM_FullRedrawOneStockDay(benchmark::State& state)
{
    BenchChart bench;
    MinuteScenarios::stockDay(bench.chart);
    for (auto _ : state)
        bench.chart.DrawInterface();
}
BENCHMARK(BM_FullRedrawOneStockDay)->Unit(benchmark::kMillisecond);

void BM_FullRedrawTenDaysSixOverlays(benchmark::State& state)
{
    BenchChart bench;
    MinuteScenarios::stockDay(bench.chart);
    bench.chart.SetMinuteGraphDays(10);
    MinuteScenarios::stockDays(bench.chart, 10);
    MinuteScenarios::overlays(bench.chart, 10);
    for (auto _ : state)
        bench.chart.DrawInterface();
}
BENCHMARK(BM_FullRedrawTenDaysSixOverlays)->Unit(benchmark::kMillisecond);

void BM_CursorMove(benchmark::State& state)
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
BENCHMARK(BM_CursorMove)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    return bench::runWidgetBenchmarks(argc, argv);
}
