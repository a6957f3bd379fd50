#pragma once

#include "ZorControl/kline/chartstate/KLineChartState.h"
#include "ZorControl/kline/frame/detail/KLineLayout.h"

#include <QImage>
#include <QPainter>

namespace ZorControl::KLineFrameTest {

// A K-line chart laid out in a client area of width x height, with a back
// buffer in its background colour.
struct TTestChart : TKLineChartState {
    TTestChart(int width, int height, TKLineDisplayMode mode = kdmKVT)
    {
        Data.SetKLineDisplayMode(mode);
        resize(width, height);
    }
    void resize(int width, int height)
    {
        KLineFrame::ResizeLayout(*this, {0, 0, width, height});
        BackBuffer = QImage(width, height, QImage::Format_RGB32);
        BackBuffer.fill(colorOf(Colors.Color));
    }
    // Runs a drawing step on the back buffer.
    template <typename Step>
    void draw(Step step)
    {
        QPainter canvas(&BackBuffer);
        step(canvas, *this);
    }
    QColor at(int x, int y) const { return BackBuffer.pixelColor(x, y); }
};

inline QColor colour(TColor color) { return colorOf(color); }

}  // namespace ZorControl::KLineFrameTest
