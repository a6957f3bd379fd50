#include "ZorControl/kline/tech/draw/detail/TechBars.h"

#include "ZorControl/general/paint/detail/Canvas.h"
#include "ZorControl/kline/tech/draw/detail/TechScale.h"
#include "ZorControl/kline/tech/model/TechPaneData.h"

#include <QLine>
#include <QPainter>

#include <algorithm>

namespace ZorControl::TechDraw {

namespace {

// Lines first..last all reach bar `through`.
bool linesReach(const TTechPaneData& pane, int first, int last, int through)
{
    if (first < 0 || last >= int(pane.TechValue.size()))
        return false;
    for (int line = first; line <= last; ++line)
        if (int(pane.TechValue[std::size_t(line)].size()) <= through)
            return false;
    return true;
}

float valueAt(const TTechPaneData& pane, int line, int bar)
{
    return pane.TechValue[std::size_t(line)][std::size_t(bar)];
}

// Strokes and rectangles gathered per colour and drawn once each.
struct TBatch {
    QList<QLine> lines;
    QList<QRect> frames;  // outlines of Windows rectangles
    QList<QRect> fills;

    // A pen line from y1 towards y2, the last pixel left out.
    void vertical(int x, int y1, int y2)
    {
        if (y1 != y2)
            lines.append(QLine(x, y1, x, y2 > y1 ? y2 - 1 : y2 + 1));
    }
    void horizontal(int x1, int x2, int y)
    {
        if (x1 != x2)
            lines.append(QLine(x1, y, x2 > x1 ? x2 - 1 : x2 + 1, y));
    }
    // The rectangle between two heights, both rows included.
    void body(int left, int right, int y1, int y2, bool filled)
    {
        const int top = std::min(y1, y2);
        const QRect rect(left, top, right - left, std::max(y1, y2) - top + 1);
        if (rect.width() <= 0)
            return;
        if (filled)
            fills.append(rect);
        else
            frames.append(rect.adjusted(0, 0, -1, -1));
    }
    void draw(QPainter& canvas, TColor color) const
    {
        const QColor qcolor = colorOf(color);
        if (!fills.isEmpty()) {
            canvas.setPen(Qt::NoPen);
            canvas.setBrush(qcolor);
            canvas.drawRects(fills);
        }
        canvas.setBrush(Qt::NoBrush);
        canvas.setPen(QPen(qcolor, 0));
        if (!frames.isEmpty())
            canvas.drawRects(frames);
        if (!lines.isEmpty())
            canvas.drawLines(lines);
    }
};

bool barRises(const TTechPaneData& pane, int i)
{
    const auto& bar = pane.HisData[std::size_t(i)];
    if (bar.Close != bar.Open)
        return bar.Close > bar.Open;
    return i == 0 || bar.Close >= pane.HisData[std::size_t(i - 1)].Close;
}

}  // namespace

void DrawCandles(QPainter& canvas, const TTechPaneData& pane, int k)
{
    const TBarScale scale = BarScale(pane);
    const int first = std::max(pane.ViewStartPos, 0);
    const int last = pane.ViewEndPos;
    if (!scale.HasRange() || !linesReach(pane, k, k + 3, last))
        return;
    const bool thin = pane.BarSpacing8 < 9;
    TBatch up;
    TBatch down;
    // GetIsUpAtPos carried along the bars rather than scanned back for each flat candle.
    bool lastBodyRose = pane.GetIsUpAtPos(first);
    const int barCount = int(pane.HisData.size());
    for (int i = first; i <= last; ++i) {
        const float open = valueAt(pane, k, i);
        const float close = valueAt(pane, k + 3, i);
        const bool rises = close > open || (close == open && (i >= barCount || lastBodyRose));
        if (i < barCount && pane.HisData[std::size_t(i)].Close != pane.HisData[std::size_t(i)].Open)
            lastBodyRose = pane.HisData[std::size_t(i)].Close > pane.HisData[std::size_t(i)].Open;
        const int x = pane.BarX(i);
        const int yHigh = scale.Y(valueAt(pane, k + 1, i));
        const int yLow = scale.Y(valueAt(pane, k + 2, i));
        const int yOpen = scale.Y(open);
        const int yClose = scale.Y(close);
        TBatch& batch = rises ? up : down;
        if (thin) {
            batch.vertical(x, yHigh, yLow);
            continue;
        }
        const int left = x - pane.CandleHalf;
        const int right = left + pane.CandleWidth;
        if (rises) {
            batch.vertical(x, yClose, yHigh);
            batch.vertical(x, yOpen, yLow);
        } else {
            batch.vertical(x, yHigh, yLow);
        }
        if (yOpen == yClose)
            batch.horizontal(left, right, yOpen);
        else
            batch.body(left, right, yOpen, yClose, !rises);
    }
    up.draw(canvas, pane.Color_PriceUp);
    down.draw(canvas, pane.Color_PriceDown);
}

void DrawBars(QPainter& canvas, const TTechPaneData& pane, int k)
{
    const TBarScale scale = BarScale(pane);
    const int first = std::max(pane.ViewStartPos, 0);
    const int last = std::min(pane.ViewEndPos, int(pane.HisData.size()) - 1);
    if (!scale.HasRange() || !linesReach(pane, k + 1, k + 3, last))
        return;
    TBatch up;
    TBatch down;
    for (int i = first; i <= last; ++i) {
        TBatch& batch = barRises(pane, i) ? up : down;
        const int x = pane.BarX(i);
        batch.vertical(x, scale.Y(valueAt(pane, k + 1, i)), scale.Y(valueAt(pane, k + 2, i)));
        if (pane.BarSpacing8 >= 9)
            batch.horizontal(x, x + pane.CandleWidth, scale.Y(valueAt(pane, k + 3, i)));
    }
    up.draw(canvas, pane.Color_PriceUp);
    down.draw(canvas, pane.Color_PriceDown);
}

void DrawDots(QPainter& canvas, const TTechPaneData& pane, int start)
{
    const TBarScale scale = BarScale(pane);
    const int first = std::max({pane.ViewStartPos - 1, start, 0});
    const int last = std::min(pane.ViewEndPos - 1, int(pane.HisData.size()) - 1);
    if (!scale.HasRange() || !linesReach(pane, 0, 0, last))
        return;
    const int radius = pane.CandleHalf;
    for (int i = first; i <= last; ++i) {
        const float value = valueAt(pane, 0, i);
        const TColor color = value >= pane.HisData[std::size_t(i)].Close ? pane.Color_PriceDown : pane.Color_PriceUp;
        const QPoint centre(pane.BarX(i + 1), scale.Y(value));
        if (radius == 0) {
            canvas.setPen(QPen(colorOf(color), 0));
            canvas.drawPoint(centre);
        } else {
            Canvas::DotFrameEllipse(canvas, QRect(centre - QPoint(radius, radius), QSize(2 * radius, 2 * radius)),
                                    color);
        }
    }
}

void DrawBoxes(QPainter& canvas, const TTechPaneData& pane)
{
    const TBarScale scale = BarScale(pane);
    const int first = std::max(pane.ViewStartPos, 0);
    const int last = pane.ViewEndPos;
    if (!scale.HasRange() || !linesReach(pane, 0, 3, last))
        return;
    TBatch up;
    TBatch down;
    for (int i = first; i <= last; ++i) {
        const int x = pane.BarX(i);
        const int y1 = scale.Y(valueAt(pane, 1, i));
        const int y2 = scale.Y(valueAt(pane, 2, i));
        const int y3 = scale.Y(valueAt(pane, 3, i));
        if (pane.CandleHalf == 0) {
            up.vertical(x, y1, y2);
            down.vertical(x, y2, y3);
            continue;
        }
        up.body(x - pane.CandleHalf, x + pane.CandleHalf, y1, y2, false);
        down.body(x - pane.CandleHalf, x + pane.CandleHalf, y2, y3, true);
    }
    up.draw(canvas, pane.Color_PriceUp);
    down.draw(canvas, pane.Color_PriceDown);
}

}  // namespace ZorControl::TechDraw
