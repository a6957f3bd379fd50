// The K-line chart offscreen at 1920 x 1080 with 2,000 day bars, seven price and
// three volume averages and the volume pane. The bar part of a full redraw
// (bars, volume bars, highest and lowest labels, the ten average lines) has to
// leave room in the full redraw's 4 ms; the same drawing through a painter is
// measured beside it. The chart widget's full redraw has to take at most 4 ms,
// a cursor move (the cursor redraw alone) at most 1 ms.
#include "ZorControl/kline/bars/BarPasses.h"
#include "ZorControl/kline/bars/KLineBars.h"
#include "ZorControl/kline/bars/PixelSink.h"
#include "ZorControl/kline/vcl/KLineVcl.h"

#include "kline/bars/KLineBarsFixture.h"  // the tests' 2,000-bar chart

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>

#include <benchmark/benchmark.h>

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

// The chart widget with the benchmark chart's bars and averages, every bar in
// view (zoom 0) and the date strip shown.
void FillChartWidget(TKLineVcl& chart)
{
    chart.resize(KLineBarsFixture::BenchClient);
    chart.ShowRectDate = true;
    chart.Data.IsIndex = false;
    KLineBarsFixture::SetTenAverages(chart.Data);
    chart.Data.View.SetZoomFactor(0);
    chart.show();
    chart.SetHisData(KLineBarsFixture::RandomWalkBars(KLineBarsFixture::BenchBarCount));
}

void BM_FullRedraw(benchmark::State& state)
{
    TKLineVcl chart;
    FillChartWidget(chart);
    for (auto _ : state)
        chart.DrawInterface();
    state.counters["bars"] = chart.Data.View.ViewEndPos - chart.Data.View.ViewStartPos + 1;
}
BENCHMARK(BM_FullRedraw)->Unit(benchmark::kMillisecond);

// The mouse moving between two bars with the cross cursor and its read-out
// boxes shown: the chart follows with the cursor redraw.
void BM_CursorMove(benchmark::State& state)
{
    TKLineVcl chart;
    FillChartWidget(chart);
    chart.IsDrawLeaf = true;
    chart.Colors.Color_CursorColor = 0xFFFFFF;
    chart.MoveLeft(Qt::NoModifier, 1);
    const TPixelRect& pane = chart.Geometry.KLineRect;
    const int y = (pane.Top + pane.Bottom) / 2;
    const QPoint at[] = {QPoint(chart.BarX(1000), y), QPoint(chart.BarX(1010), y + 20)};
    int step = 0;
    for (auto _ : state) {
        const QPoint point = at[++step % 2];
        QMouseEvent move(QEvent::MouseMove, QPointF(point), chart.mapToGlobal(QPointF(point)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&chart, &move);
    }
}
BENCHMARK(BM_CursorMove)->Unit(benchmark::kMicrosecond);

}  // namespace
