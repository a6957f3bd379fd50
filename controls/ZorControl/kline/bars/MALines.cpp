/*
 * Turns averages into polylines over the bars in view. AverageLinePoints finds where a line may
 * start and collects its points, averageLine supplies the window and the pixel positions, and
 * DrawMA runs this for the price averages and then, if the volume pane is in use, for the volume
 * averages.
 */
#include "ZorControl/kline/bars/BarPasses.h"

#include "ZorControl/kline/bars/PixelSink.h"
#include "ZorControl/kline/bars/AverageLine.h"
#include "ZorControl/kline/bars/detail/BarScale.h"
#include "ZorControl/kline/chartstate/KLineChartState.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace ZorControl::KLineBars {

std::vector<QPoint> AverageLinePoints(const TBaseMA& ma, const TAverageWindow& window,
                                      const std::function<QPoint(int bar, float value)>& pointOf)
{
    std::vector<QPoint> points;
    if (ma.N <= 1 || window.ViewEndPos < ma.N)
        return points;
    // An average not (yet) as long as the bars ends at its last value.
    const int last = std::min({window.ViewEndPos, window.BarCount - 1, ma.GetLength() - 1});
    // N is at least 2 here, so first cannot be negative even when ViewStartPos is.
    int first = std::max(ma.N, window.ViewStartPos);
    // Only the start has to lie within Low..High; later values are passed on whatever they are,
    // and pointOf has to place them. With Low = 8 and values 0, 9, 10 at bars 5 to 7 the line
    // starts at bar 6.
    while (first < last && !(ma.GetData(first) >= window.Low && ma.GetData(first) <= window.High))
        ++first;
    // One point makes no line. An emptied average ends here too, as its length of 0 makes last -1.
    if (first >= last)
        return points;
    points.reserve(std::size_t(last - first + 1));
    for (int i = first; i <= last; ++i)
        points.push_back(pointOf(i, ma.GetData(i)));
    return points;
}

namespace {

// An average's line over the window, each value placed by yOf (which keeps it in the pane).
template <class YOf>
void averageLine(TPixelSink& sink, const TKLineChartState& chart, const TBaseMA& ma, float from, float to, YOf yOf,
                 QRgb color)
{
    const TKLineView& view = chart.Data.View;
    const TAverageWindow window{view.ViewStartPos, view.ViewEndPos, int(chart.Data.HisData.size()), from, to};
    sink.Polyline(AverageLinePoints(ma, window, [&](int bar, float value) { return QPoint(chart.BarX(bar), yOf(value)); }),
                  color);
}

}  // namespace

void DrawMA(TPixelSink& sink, const TKLineChartState& chart)
{
    const TBarScale scale(chart);
    if (!chart.HasKPane() || !scale.HasPrices())
        return;
    const TKLineData& data = chart.Data;
    const auto priceY = [&scale](float price) { return scale.PriceY(price); };
    // With a MinPrice above 0, the zeros of bars without an average cannot start a price line.
    for (int slot = 0; slot < data.GetMAX_MA_IN_GROUP(); ++slot)
        if (const TBaseMA* ma = data.GetMA(slot))
            averageLine(sink, chart, *ma, data.MinPrice, data.MaxPrice, priceY, colorOf(data.GetTechColor(slot)).rgb());

    const auto mode = data.GetKLineDisplayMode();
    if ((mode != kdmKVT && mode != kdmKV) || !scale.HasVolumes())
        return;
    const auto volumeY = [&scale](float volume) { return scale.VolumeY(volume); };
    for (int slot = 0; slot < KLineVolumeMASlots; ++slot)
        if (const TBaseMA* ma = data.GetVMA(slot))
            averageLine(sink, chart, *ma, -std::numeric_limits<float>::infinity(), data.MaxVolume, volumeY,
                        colorOf(data.GetTechColor(slot)).rgb());
}

}  // namespace ZorControl::KLineBars
