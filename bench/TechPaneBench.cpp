// The indicator pane offscreen at 1920 x 300 over 2,000 bars.
// A full redraw of an indicator of up to five lines: target at most 2 ms.
#include "ZorControl/kline/tech/draw/TechDraw.h"
#include "ZorControl/kline/tech/model/TechPaneData.h"

#include <benchmark/benchmark.h>

#include <cmath>

using namespace ZorControl;

namespace {

constexpr int BarCount = 2000;
const QRect PaneClient(0, 0, 1920, 300);

// A slow sine of about 126 bars a period with a ripple of about 9 bars on it. Values stay within
// amplitude + 0.3 of the offset.
TTechLine wave(int phase, float amplitude, float offset)
{
    TTechLine line(BarCount);
    for (int i = 0; i < BarCount; ++i)
        line[std::size_t(i)] = offset + amplitude * std::sin(0.05F * float(i + phase)) + 0.3F * std::sin(0.7F * float(i));
    return line;
}

// A pane ready to draw. Its lines come from wave and are not calculated here from the bars or the
// parameters.
struct BenchPane {
    BenchPane(const QString& name, const std::vector<double>& params, int lines)
    {
        pane.TechParamSet = {TTechParamData{name, name, params, {}, QStringLiteral("f")}};
        pane.SetTechName(name);
        pane.Period = hpDay;
        pane.SetShowRectDate(true);
        pane.BarSpacing8 = 7;
        pane.CandleWidth = 1;
        std::vector<THisDataItem> bars(BarCount);
        // The dates are consecutive numbers, not calendar days: bar 31 carries 20100132.
        for (int i = 0; i < BarCount; ++i)
            bars[std::size_t(i)] = {std::uint32_t(20100101 + i), 10, 11, 9, 10.5F, 1000, 100};
        for (int line = 0; line < lines; ++line)
            pane.TechValue.push_back(wave(line * 7, 1.0F + float(line), line == 2 ? 0.0F : 50.0F));
        pane.SetHisData(bars);
        // The view spans the whole series, bars 0 to 1999.
        pane.ViewStartPos = 0;
        pane.ViewEndPos = BarCount - 1;
        for (int line = 0; line < 5; ++line)
            pane.SetTechColor(line, 0x00FFFF - TColor(line * 0x202020));
    }
    TTechPaneData pane;
};

// The pane is built once before the loop, so only the drawing is timed.
void BM_FullRedrawMACD(benchmark::State& state)
{
    BenchPane bench(QStringLiteral("MACD"), {12, 26, 9}, 3);
    for (auto _ : state)
        TechDraw::DrawInterface(bench.pane, PaneClient);
}
BENCHMARK(BM_FullRedrawMACD)->Unit(benchmark::kMillisecond);

void BM_FullRedrawFiveLineCR(benchmark::State& state)
{
    BenchPane bench(QStringLiteral("CR"), {26, 5, 10, 20, 60}, 5);
    for (auto _ : state)
        TechDraw::DrawInterface(bench.pane, PaneClient);
}
BENCHMARK(BM_FullRedrawFiveLineCR)->Unit(benchmark::kMillisecond);

}  // namespace
