#pragma once

#include "ZorControl/kline/chartstate/KLineChartState.h"

#include <QPainter>

#include <algorithm>
#include <string>
#include <vector>

namespace ZorControl::OverlayTest {

const QColor Background(10, 20, 30);
const QColor Patch(200, 40, 90);

// A chart of 600 x 400 in layout kdmKVT: K pane 60..540 x 40..300 (26 pixels a
// price unit from 10 up to 20), separator at 320, volume pane 334..384, title
// 0..16. At the default zoom bars are 6 pixels apart: x(i) = 63 + 6 (i - first).
// The back buffer holds two colours so that an XOR that does not undo itself shows.
struct TOverlayChart : TKLineChartState {
    TOverlayChart()
    {
        Geometry.ClientRect = {0, 0, 600, 400};
        Geometry.TitleRect = {60, 0, 540, 16};
        Geometry.KLineRect = {60, 40, 540, 300};
        Geometry.VolumeRect = {60, 334, 540, 384};
        Geometry.DateRect = {60, 384, 540, 400};
        Data.View.KPaneWidth = 480;
        Data.IsIndex = false;
        Colors.Color_CursorColor = 0xFFFFFF;
        Colors.Color_Highlight = 0xFFFFFF;
        Colors.Color_ChipsColor = 0x00FFFF;
        Colors.Color_ChipsUp = 0x0000FF;
        Colors.Color_ChipsDown = 0xFF0000;
        Colors.Color_QuanColor = 0xFFFF00;
        BackBuffer = QImage(600, 400, QImage::Format_RGB32);
        BackBuffer.fill(Background);
        QPainter canvas(&BackBuffer);
        canvas.fillRect(QRect(150, 100, 200, 150), Patch);
    }

    // Pushes the bars and scales the K pane to 10..20.
    void setBars(const THisData& bars)
    {
        Data.SetHisData(bars);
        Data.MaxPrice = 20;
        Data.MinPrice = 10;
        Data.MaxVolume = Data.Scale.MaxVolumeValue;
    }

    QColor pixel(int x, int y) const { return BackBuffer.pixelColor(x, y); }
};

// count day bars from 20240102 on (dates 20240102, 20240103, ...; no calendar),
// each from low to high around mid.
inline THisData DayBars(int count, float low = 12, float high = 18)
{
    THisData bars;
    for (int i = 0; i < count; ++i)
        bars.push_back({std::uint32_t(20240102 + i), low + 1, high, low, high - 1, 1000, 100000});
    return bars;
}

// A case's name as a test name: spaces become underscores.
inline std::string CaseName(std::string name)
{
    std::replace(name.begin(), name.end(), ' ', '_');
    return name;
}

// Where two pictures first differ, for the failure message; empty when alike.
inline std::string FirstDifference(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return "sizes differ";
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                return "first difference at " + std::to_string(x) + ", " + std::to_string(y);
    return {};
}

}  // namespace ZorControl::OverlayTest
