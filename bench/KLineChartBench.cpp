// The K-line chart offscreen at 1920 x 1080 with 2,000 day bars, seven price and
// three volume averages and the volume pane. The bar part of a full redraw
// (bars, volume bars, highest and lowest labels, the ten average lines) has to
// leave room in the full redraw's 4 ms; the same drawing through a painter is
// measured beside it.
#include "ZorControl/kline/bars/BarPasses.h"
#include "ZorControl/kline/bars/KLineBars.h"
#include "ZorControl/kline/bars/PixelSink.h"

#include "kline/bars/KLineBarsFixture.h"  // the tests' 2,000-bar chart

#include <QPainter>

#include <benchmark/benchmark.h>

#include "WidgetBenchMain.h"

using namespace ZorControl;

namespace {

void BM_BarPart(benchmark::State& state)
{
    TKLineChartState chart;
    KLineBarsFixture::FillRandomWalkChart(chart, int(state.range(0)));
    chart.Data.SetKLineType(TKLineType(state.range(1)));
    QPainter canvas(&chart.BackBuffer);
    for (auto _ : state)
        KLineBars::DrawKLine(canvas, chart);
    state.counters["bars"] = chart.Data.View.ViewEndPos - chart.Data.View.ViewStartPos + 1;
}
BENCHMARK(BM_BarPart)
    ->ArgNames({"zoom", "type"})
    ->Args({0, ktCandle})
    ->Args({12, ktCandle})
    ->Args({20, ktCandle})
    ->Args({0, ktAmerican})
    ->Args({0, ktSingle})
    ->Unit(benchmark::kMillisecond);

// The bars and average lines of zoom 0 drawn with the painter's lines and rectangles.
void BM_BarPartThroughPainter(benchmark::State& state)
{
    TKLineChartState chart;
    KLineBarsFixture::FillRandomWalkChart(chart, 0);
    QPainter canvas(&chart.BackBuffer);
    KLineBars::TPainterSink sink(canvas);
    for (auto _ : state) {
        KLineBars::DrawBars(sink, chart, {});
        KLineBars::DrawMA(sink, chart);
    }
}
BENCHMARK(BM_BarPartThroughPainter)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    return bench::runWidgetBenchmarks(argc, argv);
}
