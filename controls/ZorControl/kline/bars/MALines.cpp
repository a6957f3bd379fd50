#include "ZorControl/kline/bars/BarPasses.h"

#include "ZorControl/kline/bars/PixelSink.h"
#include "ZorControl/kline/bars/detail/BarScale.h"
#include "ZorControl/kline/chartstate/detail/KLineChartState.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace ZorControl::KLineBars {

namespace {

// An average's line over the window: from the first value within from..to at or
// after bar max(N, ViewStartPos), through every later bar of the window, each
// value placed by yOf (which keeps it in the pane). Nothing when that first
// value is not before the window's (or the average's) last bar.
template <class YOf>
void averageLine(TPixelSink& sink, const TKLineChartState& chart, const TBaseMA& ma, float from, float to, YOf yOf,
                 QRgb color, std::vector<QPoint>& points)
{
    const TKLineView& view = chart.Data.View;
    if (ma.N <= 1 || view.ViewEndPos < ma.N)
        return;
    // An average not (yet) as long as the bars ends at its last value.
    const int last = std::min({view.ViewEndPos, int(chart.Data.HisData.size()) - 1, ma.GetLength() - 1});
    int first = std::max(ma.N, view.ViewStartPos);
    while (first < last && !(ma.GetData(first) >= from && ma.GetData(first) <= to))
        ++first;
    if (first >= last)
        return;
    points.clear();
    for (int i = first; i <= last; ++i)
        points.emplace_back(chart.BarX(i), yOf(ma.GetData(i)));
    sink.Polyline(points, color);
}

}  // namespace

void DrawMA(TPixelSink& sink, const TKLineChartState& chart)
{
    const TBarScale scale(chart);
    if (!chart.HasKPane() || !scale.HasPrices())
        return;
    const TKLineData& data = chart.Data;
    std::vector<QPoint> points;
    points.reserve(std::size_t(std::max(data.View.ViewEndPos - data.View.ViewStartPos + 1, 0)));
    const auto priceY = [&scale](float price) { return scale.PriceY(price); };
    for (int slot = 0; slot < data.GetMAX_MA_IN_GROUP(); ++slot)
        if (const TBaseMA* ma = data.GetMA(slot))
            averageLine(sink, chart, *ma, data.MinPrice, data.MaxPrice, priceY, colorOf(data.GetTechColor(slot)).rgb(),
                        points);

    const auto mode = data.GetKLineDisplayMode();
    if ((mode != kdmKVT && mode != kdmKV) || !scale.HasVolumes())
        return;
    const auto volumeY = [&scale](float volume) { return scale.VolumeY(volume); };
    for (int slot = 0; slot < KLineVolumeMASlots; ++slot)
        if (const TBaseMA* ma = data.GetVMA(slot))
            averageLine(sink, chart, *ma, -std::numeric_limits<float>::infinity(), data.MaxVolume, volumeY,
                        colorOf(data.GetTechColor(slot)).rgb(), points);
}

}  // namespace ZorControl::KLineBars
