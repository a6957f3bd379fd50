#pragma once

// K-line charts for the bar tests and the drawing benchmarks: a layout of the
// K and volume panes, bars pushed through the data side, and the 1920 x 1080
// chart of 2,000 random-walk day bars with seven price and three volume averages.

#include "ZorControl/kline/chartstate/KLineChartState.h"
#include "ZorControl/kline/klinedata/KLineDates.h"

#include <QImage>
#include <QSize>

#include <algorithm>
#include <cmath>
#include <random>

namespace ZorControl::KLineBarsFixture {

inline constexpr int MarginLeft = 60;
inline constexpr int MarginRight = 60;

// Layout kdmKVT of a client area at (0, 0) with m = 10 (the chart's own layout
// rule), a date strip of dateHeight pixels and a black back buffer of its size.
inline void SetKVLayout(TKLineChartState& chart, QSize client, int dateHeight = 0)
{
    TKLineGeometry& g = chart.Geometry;
    const int m = g.MarkerUnit;
    const int right = client.width() - MarginRight;
    g.ClientRect = {0, 0, client.width(), client.height()};
    g.TitleRect = {MarginLeft, 0, right, 16};
    g.RectDateHight = dateHeight;
    const int dateTop = client.height() - 1;
    const int kTop = g.TitleRect.Bottom + m + 14;
    const int kBottom = std::max(int(std::nearbyint((client.height() - 49) * double(g.KPaneRatio))) + kTop - 2 * m,
                                 kTop + 40);
    g.KLineRect = {MarginLeft, kTop, right, kBottom};
    g.VolumeRect = {MarginLeft, kBottom + 2 * m + 14, right, dateTop - dateHeight};
    g.DateRect = {MarginLeft, client.height() - dateHeight, right, client.height()};
    g.DockBtnRect = {client.width() - 18, 1, client.width(), 18};
    g.KLineGridNum = std::max((kBottom - kTop) / 45, 4);
    chart.Data.SetKLineDisplayMode(kdmKVT);
    chart.Data.View.KPaneWidth = right - MarginLeft;
    chart.BackBuffer = QImage(client, QImage::Format_RGB32);
    chart.BackBuffer.fill(Qt::black);
}

// Pushes bars at a zoom level (the newest window that fits the pane) and takes
// the window's extremes as the drawing scales, as a full redraw does.
inline void ShowBars(TKLineChartState& chart, const THisData& bars, int zoom)
{
    chart.Data.View.SetZoomFactor(zoom);
    chart.Data.SetHisData(bars);
    chart.Data.MaxPrice = chart.Data.Scale.MaxPriceValue;
    chart.Data.MinPrice = chart.Data.Scale.MinPriceValue;
    chart.Data.MaxVolume = chart.Data.Scale.MaxVolumeValue;
}

// Weekdays from 2015 on, a close that walks by up to 2 % a day from 20.
inline THisData RandomWalkBars(int count, unsigned seed = 23)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> move(-0.02F, 0.02F);
    std::uniform_real_distribution<float> reach(0, 0.015F);
    std::uniform_real_distribution<float> volume(2e5F, 3e6F);
    THisData bars;
    std::int32_t date = 20150105;
    float close = 20;
    while (int(bars.size()) < count) {
        if (KLineDates::DayOfWeek(date) != 1 && KLineDates::DayOfWeek(date) != 7) {
            const float open = close * (1 + move(random) / 4);
            close = std::max(1.0F, close * (1 + move(random)));
            const float high = std::max(open, close) * (1 + reach(random));
            const float low = std::min(open, close) * (1 - reach(random));
            const float traded = volume(random);
            bars.push_back(THisDataItem{std::uint32_t(date), open, high, low, close, traded * close, traded});
        }
        date = KLineDates::NextLongwordDate(date);
    }
    return bars;
}

// Seven price averages (5 to 250 bars) and three volume averages (5, 10, 20), each slot in its own colour.
inline void SetTenAverages(TKLineData& data)
{
    data.SetTechParamName({TTechParamData{"MA1", "", {5, 10, 20, 30, 60, 120, 250}, {}, "D"},
                           TTechParamData{"VOLMA", "", {5, 10, 20}, {}, ""}});
    const TColor colors[] = {0xFFFFFF, 0x00FFFF, 0xFF00FF, 0x00FF00, 0xFFFF00, 0x0080FF, 0x8080FF};
    for (int slot = 0; slot < KLinePriceMASlots; ++slot)
        data.SetTechColor(slot, colors[slot]);
}

inline constexpr int BenchBarCount = 2000;
inline constexpr QSize BenchClient{1920, 1080};

// The benchmark chart: 1920 x 1080 in layout kdmKVT with a 16-pixel date strip,
// 2,000 random-walk day bars of a stock with the ten averages, at a zoom level
// (0 shows every bar as a line 7/8 pixel apart; 20 shows the newest 32 bars).
inline void FillRandomWalkChart(TKLineChartState& chart, int zoom)
{
    SetKVLayout(chart, BenchClient, 16);
    chart.Data.IsIndex = false;
    SetTenAverages(chart.Data);
    ShowBars(chart, RandomWalkBars(BenchBarCount), zoom);
}

}  // namespace ZorControl::KLineBarsFixture
