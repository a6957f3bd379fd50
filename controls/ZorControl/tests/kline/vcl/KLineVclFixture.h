#pragma once

// A K-line chart widget of 1000 x 600 on the offscreen platform with 300
// random-walk day bars of a stock, driven by Qt's mouse events.

#include "ZorControl/kline/vcl/KLineVcl.h"

#include "../bars/KLineBarsFixture.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>

#include <gtest/gtest.h>

#include <vector>

namespace ZorControl::KLineVclFixture {

class TKLineVclTest : public ::testing::Test {
protected:
    TKLineVclTest()
    {
        chart.resize(1000, 600);
        chart.Data.IsIndex = false;
        chart.Colors.Color_CursorColor = 0xFFFFFF;
        chart.show();
        chart.SetHisData(KLineBarsFixture::RandomWalkBars(300));
    }

    // Sends a mouse event; true when the chart took it.
    bool send(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held,
              Qt::KeyboardModifiers shift = Qt::NoModifier)
    {
        QMouseEvent event(type, QPointF(at), chart.mapToGlobal(QPointF(at)), button, held, shift);
        QApplication::sendEvent(&chart, &event);
        return event.isAccepted();
    }
    void hover(QPoint at) { send(QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton); }
    void press(QPoint at, Qt::MouseButton button = Qt::LeftButton) { send(QEvent::MouseButtonPress, at, button, button); }
    void drag(QPoint at) { send(QEvent::MouseMove, at, Qt::NoButton, Qt::LeftButton); }
    void release(QPoint at, Qt::MouseButton button = Qt::LeftButton)
    {
        send(QEvent::MouseButtonRelease, at, button, Qt::NoButton);
    }
    // Points at, presses, drags to and releases at the points, as the user does.
    void dragAlong(QPoint from, QPoint to)
    {
        hover(from);
        press(from);
        drag(to);
        release(to);
    }

    static void key(QWidget& target, int code)
    {
        QKeyEvent event(QEvent::KeyPress, code, Qt::NoModifier);
        QApplication::sendEvent(&target, &event);
    }

    // A point of the K pane at bar index, halfway down the pane.
    QPoint atBar(int index) const
    {
        const TPixelRect& pane = chart.Geometry.KLineRect;
        return QPoint(chart.BarX(index), (pane.Top + pane.Bottom) / 2);
    }

    QColor pixel(QPoint at) const { return chart.BackBuffer.pixelColor(at); }

    // Whether any pixel of area (Windows edges) has one of the colours.
    bool holdsColor(const TPixelRect& area, const std::vector<TColor>& colors) const
    {
        for (int y = std::max(area.Top, 0); y < std::min(area.Bottom, chart.BackBuffer.height()); ++y)
            for (int x = std::max(area.Left, 0); x < std::min(area.Right, chart.BackBuffer.width()); ++x)
                for (const TColor color : colors)
                    if (chart.BackBuffer.pixelColor(x, y) == colorOf(color))
                        return true;
        return false;
    }

    TKLineVcl chart;
};

}  // namespace ZorControl::KLineVclFixture
