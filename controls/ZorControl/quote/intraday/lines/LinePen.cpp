/*
 * Draws minute series as connected lines that are batched until a flush. TraceSeries asks the
 * trace for value, x and y slot by slot and feeds the pen, so a caller places the pen first.
 */
#include "ZorControl/quote/intraday/lines/LinePen.h"

#include "ZorControl/quote/intraday/lines/detail/MineMarkers.h"
#include "ZorControl/quote/intraday/model/detail/MinuteData.h"

#include <QPainter>

#include <algorithm>

namespace ZorControl {

TLinePen::TLinePen(QPainter& canvas, TColor color)
    : lines_(canvas, QPen(colorOf(color), 1))
{
    canvas.setPen(QPen(colorOf(color), 1));
    canvas.setBrush(Qt::NoBrush);
}

void TLinePen::LineTo(int x, int y)
{
    const QPoint to(x, y);
    lines_.Add(pos_, to);
    pos_ = to;
}

void TraceSeries(TLinePen& pen, const TSeriesTrace& trace)
{
    float carried = trace.last >= 0 ? trace.value(0) : 0;
    for (int slot = 0; slot <= trace.last; ++slot) {
        const float value = trace.value(slot);
        // The value is carried before the x test, so a point left out on the right still counts
        // for later zeros.
        if (value != 0)
            carried = value;
        const int x = trace.x(slot);
        if (x > trace.rightmost)
            continue;
        pen.LineTo(x, trace.y(carried));
        if (trace.onPoint) {
            pen.Flush();  // a marker lies over the line so far
            trace.onPoint(x, slot);
        }
    }
    pen.Flush();
}

std::function<void(int x, int slot)> MarkersOfDay(TMinuteData& chart, QPainter& canvas, int date)
{
    // Chart and canvas are held by reference and must outlive the returned function.
    return [&chart, &canvas, date](int x, int slot) { CheckMine(chart, canvas, x, QString::number(date), slot); };
}

int LastLineSlot(const TMinuteData& chart, int count)
{
    int last = chart.LastOffset;
    if (chart.Session().TradeDistType == ZorShare100::tdHKG)
        last = std::min(last, chart.SessionCount() - 1);
    // An empty series gives -1, for which TraceSeries draws nothing.
    return std::min(last, count - 1);
}

}  // namespace ZorControl
