#pragma once

#include "ZorControl/kline/drawobjs/KLineDrawInfo.h"

#include <QImage>
#include <QPainter>

namespace ZorControl::DrawTest {

// The button the drawings are made with.
inline constexpr Qt::MouseButton Left = Qt::LeftButton;

// A chart of 400 x 300 pixels at (10, 20): bars 5 pixels apart from bar
// 100, prices 10 to 40 at 10 pixels a unit. Its image holds a picture of two
// colours, so that an XOR that does not undo itself shows.
struct TDrawTestChart {
    TDrawTestChart()
    {
        info.DrawRect = {10, 20, 410, 320};
        info.CandleWidth = 6;
        info.BarSpacing8 = 40;
        info.ViewStartPos = 100;
        info.ViewEndPos = 179;
        info.MinPrice = 10;
        info.MaxPrice = 40;
        info.CodeNum = 600000;
        canvas.fill(QColor(10, 20, 30));
        QPainter painter(&canvas);
        painter.fillRect(QRect(100, 50, 200, 150), QColor(200, 40, 90));
    }

    TKLineDrawInfoObj info;
    QImage canvas{430, 340, QImage::Format_RGB32};
};

}  // namespace ZorControl::DrawTest
