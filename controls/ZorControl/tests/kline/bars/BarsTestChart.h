#pragma once

#include "KLineBarsFixture.h"

#include "ZorControl/kline/bars/KLineBars.h"
#include "ZorControl/kline/bars/detail/BarScale.h"

#include <QPainter>

namespace ZorControl::KLineBarsFixture {

// A 600 x 400 chart in layout kdmKVT whose K pane spans y 40..239 (200 pixels)
// and whose volume pane spans y 280..379 (100 pixels), from x 60 to 539.
struct TBarsTestChart {
    TBarsTestChart()
    {
        SetKVLayout(chart, {600, 400});
        chart.Geometry.KLineRect = {60, 40, 540, 240};
        chart.Geometry.VolumeRect = {60, 280, 540, 380};
    }

    void show(const THisData& bars, int zoom) { ShowBars(chart, bars, zoom); }

    void render(const KLineBars::TBarVisitor& onBar = {})
    {
        QPainter canvas(&chart.BackBuffer);
        KLineBars::DrawKLine(canvas, chart, onBar);
    }

    // The bars alone, without labels and lines.
    void renderBars()
    {
        QPainter canvas(&chart.BackBuffer);
        KLineBars::DrawBars(canvas, chart);
    }

    QRgb at(int x, int y) const { return chart.BackBuffer.pixel(x, y); }
    int y(float price) const { return KLineBars::TBarScale(chart).PriceY(price); }
    int volumeY(float volume) const { return KLineBars::TBarScale(chart).VolumeY(volume); }
    int x(int bar) const { return chart.BarX(bar); }
    // The body's left edge; the body covers CandleWidth pixels from there.
    int bodyLeft(int bar) const { return chart.BarX(bar) - chart.Data.View.CandleHalf; }

    // Whether anything but the background lies in the rectangle.
    bool drawnIn(const TPixelRect& rect) const
    {
        for (int y = rect.Top; y < rect.Bottom; ++y)
            for (int x = rect.Left; x < rect.Right; ++x)
                if (at(x, y) != background())
                    return true;
        return false;
    }
    // The whole column x of the K pane holds no pixel of colour.
    bool columnFreeOf(int x, QRgb colour) const
    {
        for (int y = chart.Geometry.KLineRect.Top; y <= chart.Geometry.KLineRect.Bottom; ++y)
            if (at(x, y) == colour)
                return false;
        return true;
    }

    static QRgb rgb(TColor colour) { return colorOf(colour).rgb(); }
    QRgb background() const { return rgb(chart.Colors.Color); }
    QRgb up() const { return rgb(chart.Colors.Color_CandleUpColor); }
    QRgb down() const { return rgb(chart.Colors.Color_CandleDownColor); }

    TKLineChartState chart;
};

// A bar of the test charts, dated by its index.
inline THisDataItem Bar(int day, float open, float high, float low, float close, float volume = 1000)
{
    return THisDataItem{std::uint32_t(20240101 + day), open, high, low, close, close * volume, volume};
}

}  // namespace ZorControl::KLineBarsFixture
