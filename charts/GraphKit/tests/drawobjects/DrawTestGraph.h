#pragma once

#include "GraphKit/drawobjects/DrawCenter.h"

#include "DrawTestChart.h"

namespace graphkittest {

inline constexpr Qt::MouseButton LeftButton = Qt::LeftButton;
inline constexpr int CodeA = 600000;
inline constexpr int CodeB = 1;

// ZorControl's test chart (a price area of 400 x 300 pixels at (10, 20) on a
// back buffer of two colours, bars 5 pixels apart from bar 100, prices 10 to
// 40 at 10 pixels a unit) with the graph's drawing centre following its code.
struct TDrawTestGraph : ZorControl::DrawTest::TDrawTestChart {
    TDrawTestGraph()
    {
        info.OnCodeNumChange = [this] { centre.CodeNumChanged(); };
        info.SetCodeNum(CodeA);
    }

    bool clean() const { return canvas == background; }

    void press(GraphKit::TDrawingMode mode, QPoint at)
    {
        centre.SetDrawingMode(mode);
        centre.MouseDown(LeftButton, LeftButton, at.x(), at.y());
    }

    void drag(GraphKit::TDrawingMode mode, QPoint from, QPoint to)
    {
        press(mode, from);
        centre.MouseMove(LeftButton, to.x(), to.y());
        centre.MouseUp(LeftButton, {}, to.x(), to.y());
    }

    // In select mode: hovers over from, presses and drags to to.
    void select(QPoint from, QPoint to)
    {
        centre.HasSelectedObject(from.x(), from.y());
        press(GraphKit::TDrawingMode::dmSelect, from);
        centre.MouseMove(LeftButton, to.x(), to.y());
        centre.MouseUp(LeftButton, {}, to.x(), to.y());
    }

    int count(GraphKit::TDrawingMode mode) const { return centre.GetDrawObj(mode)->GetDataCount(); }

    const QImage background = canvas;
    GraphKit::TDrawCenter centre{&canvas, &info};
};

}  // namespace graphkittest
