/*
 * Draws candles, high-low bars, dots and boxes from the computed lines of an indicator. Each mark
 * first finds the last bar its lines can supply (readableThrough), then walks the visible bars,
 * skips those with non-finite values and turns the rest into pixels with the frame's BarX and the
 * scale's Y. Candles, bars and boxes are gathered in one batch per colour and painted after the
 * walk, whereas dots are painted straight away. The overloads taking a pane build the frame and
 * the scale from it and pass them on.
 */
#include "ZorControl/kline/tech/draw/TechBars.h"

#include "ZorControl/general/paint/Canvas.h"
#include "ZorControl/kline/tech/draw/TechMarkFrame.h"
#include "ZorControl/kline/tech/draw/TechScale.h"
#include "ZorControl/kline/tech/model/TechPaneData.h"

#include <QLine>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <optional>

namespace ZorControl::TechDraw {

namespace {

// The last bar a mark draws that reads lines first..last up to bar `through`;
// nullopt when it draws nothing (see TMarkFrame::StopAtLineEnd).
std::optional<int> readableThrough(const TMarkFrame& frame, int first, int last, int through)
{
    // No values or a line number out of range rejects the whole mark, which lets valueAt index
    // without checks.
    if (!frame.Values || first < 0 || last >= int(frame.Values->size()))
        return std::nullopt;
    for (int line = first; line <= last; ++line) {
        const int size = int((*frame.Values)[std::size_t(line)].size());
        if (size > through)
            continue;
        if (!frame.StopAtLineEnd)
            return std::nullopt;
        // Later lines are tested against the shortened end. With through = 99 and sizes 100, 80
        // and 90 the result is 79. An empty line gives -1, and the callers' loops, which start at
        // 0 or later, then do not run.
        through = size - 1;
    }
    return through;
}

// Unchecked access: line and bar must lie within what readableThrough has accepted.
float valueAt(const TMarkFrame& frame, int line, int bar)
{
    return (*frame.Values)[std::size_t(line)][std::size_t(bar)];
}

// Tested before scaling, so that NaN and infinity do not reach scale.Y and a bar without values
// leaves a gap.
bool allFinite(std::initializer_list<float> values)
{
    return std::all_of(values.begin(), values.end(), [](float v) { return std::isfinite(v); });
}

// Strokes and rectangles gathered per colour and drawn once each.
struct TBatch {
    QList<QLine> lines;
    QList<QRect> frames;  // outlines of Windows rectangles
    QList<QRect> fills;

    // A pen line from y1 towards y2, the last pixel left out.
    void vertical(int x, int y1, int y2)
    {
        // From 10 to 15 the rows 10 to 14 are stored, from 10 to 5 the rows 10 to 6, because
        // QPainter paints both ends of a QLine. Equal heights store nothing.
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
        // The right edge is exclusive, hence the + 1 in the height alone. Left 10, right 15 and
        // heights 20 and 30 give 5 by 11 pixels.
        const QRect rect(left, top, right - left, std::max(y1, y2) - top + 1);
        if (rect.width() <= 0)
            return;
        // An outline drawn with a one-pixel pen covers one pixel more than the rectangle's size in
        // both directions, so it is shrunk by one to cover the same pixels as a fill.
        if (filled)
            fills.append(rect);
        else
            frames.append(rect.adjusted(0, 0, -1, -1));
    }
    // Fills go first without a pen, so they keep their exact size; the brush is then cleared, or
    // the outlines would be filled too. The canvas keeps the last pen and brush set here.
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

bool barRises(const std::vector<THisDataItem>& bars, int i)
{
    const auto& bar = bars[std::size_t(i)];
    if (bar.Close != bar.Open)
        return bar.Close > bar.Open;
    // A flat bar is judged against the previous close, and an equal close counts as rising, as
    // does a flat first bar. Open and close at 10 after a close of 10.5 is falling.
    return i == 0 || bar.Close >= bars[std::size_t(i - 1)].Close;
}

}  // namespace

void DrawCandles(QPainter& canvas, const TMarkFrame& frame, const TBarScale& scale, int k)
{
    const int first = std::max(frame.ViewStartPos, 0);
    // Reads four lines from k on: open, high, low and close. The end is not limited to the bar
    // count, so candles beyond the last bar can be drawn, which is why the loop checks i before
    // touching Bars.
    const auto last = readableThrough(frame, k, k + 3, frame.ViewEndPos);
    if (!scale.HasRange() || !last)
        return;
    const bool thin = frame.BarSpacing8 < 9;
    const int barCount = frame.BarCount();
    TBatch up;
    TBatch down;
    // IsUpAtPos carried along the bars rather than scanned back for each flat candle.
    bool lastBodyRose = frame.IsUpAtPos(first);
    for (int i = first; i <= *last; ++i) {
        const float open = valueAt(frame, k, i);
        const float high = valueAt(frame, k + 1, i);
        const float low = valueAt(frame, k + 2, i);
        const float close = valueAt(frame, k + 3, i);
        // A flat candle takes the direction carried from the chart's own bars, not from the
        // indicator's candles; beyond the last bar it counts as rising.
        const bool rises = close > open || (close == open && (i >= barCount || lastBodyRose));
        if (i < barCount && (*frame.Bars)[std::size_t(i)].Close != (*frame.Bars)[std::size_t(i)].Open)
            lastBodyRose = (*frame.Bars)[std::size_t(i)].Close > (*frame.Bars)[std::size_t(i)].Open;
        // Comes after the direction is updated, so a skipped bar still passes its direction on to
        // later flat candles.
        if (!allFinite({open, high, low, close}))
            continue;
        const int x = frame.BarX(i);
        const int yHigh = scale.Y(high);
        const int yLow = scale.Y(low);
        const int yOpen = scale.Y(open);
        const int yClose = scale.Y(close);
        TBatch& batch = rises ? up : down;
        // At narrow spacing there is no room for a body, so the candle shrinks to its high-low
        // stroke.
        if (thin) {
            batch.vertical(x, yHigh, yLow);
            continue;
        }
        // With CandleHalf = 3 and CandleWidth = 7, x = 50 gives 47 to 54 with the right edge left
        // out, centred on 50.
        const int left = x - frame.CandleHalf;
        const int right = left + frame.CandleWidth;
        // A rising body is hollow, so its wicks stop at the body instead of crossing it. A falling
        // body is filled in the same colour as its stroke, and one line from high to low is
        // enough.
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
    up.draw(canvas, frame.CandleUp);
    down.draw(canvas, frame.CandleDown);
}

void DrawBars(QPainter& canvas, const TMarkFrame& frame, const TBarScale& scale, int k)
{
    const int first = std::max(frame.ViewStartPos, 0);
    // Line k, the open in DrawCandles, is not read. The end is held to the last bar because
    // barRises indexes Bars.
    const auto last = readableThrough(frame, k + 1, k + 3, std::min(frame.ViewEndPos, frame.BarCount() - 1));
    if (!scale.HasRange() || !last)
        return;
    TBatch up;
    TBatch down;
    for (int i = first; i <= *last; ++i) {
        const float high = valueAt(frame, k + 1, i);
        const float low = valueAt(frame, k + 2, i);
        const float close = valueAt(frame, k + 3, i);
        if (!allFinite({high, low, close}))
            continue;
        TBatch& batch = barRises(*frame.Bars, i) ? up : down;
        const int x = frame.BarX(i);
        batch.vertical(x, scale.Y(high), scale.Y(low));
        // The closing tick points to the right of the stroke and is left out at narrow spacing.
        if (frame.BarSpacing8 >= 9)
            batch.horizontal(x, x + frame.CandleWidth, scale.Y(close));
    }
    up.draw(canvas, frame.CandleUp);
    down.draw(canvas, frame.CandleDown);
}

void DrawDots(QPainter& canvas, const TMarkFrame& frame, const TBarScale& scale, int start)
{
    // A value is drawn one bar to the right of the bar it belongs to, so the range is shifted back
    // by one: a window of 100 to 150 shows the values of bars 99 to 149.
    const int first = std::max({frame.ViewStartPos - 1, start, 0});
    const auto last = readableThrough(frame, 0, 0, std::min(frame.ViewEndPos - 1, frame.BarCount() - 1));
    if (!scale.HasRange() || !last)
        return;
    const int radius = frame.CandleHalf;
    for (int i = first; i <= *last; ++i) {
        const float value = valueAt(frame, 0, i);
        if (!std::isfinite(value))
            continue;
        // The colour compares the value with the close of its own bar i, not of the bar it is
        // drawn at; a value equal to the close counts as above it.
        const TColor color = value >= (*frame.Bars)[std::size_t(i)].Close ? frame.PriceDown : frame.PriceUp;
        const QPoint centre(frame.BarX(i + 1), scale.Y(value));
        // With no radius the ellipse would have no size, so a single point stands in for it.
        if (radius == 0) {
            canvas.setPen(QPen(colorOf(color), 0));
            canvas.drawPoint(centre);
        } else {
            Canvas::DotFrameEllipse(canvas, QRect(centre - QPoint(radius, radius), QSize(2 * radius, 2 * radius)),
                                    color);
        }
    }
}

void DrawBoxes(QPainter& canvas, const TMarkFrame& frame, const TBarScale& scale)
{
    const int first = std::max(frame.ViewStartPos, 0);
    const auto last = readableThrough(frame, 0, 3, frame.ViewEndPos);
    if (!scale.HasRange() || !last)
        return;
    const int half = frame.CandleHalf;
    TBatch up;
    TBatch down;
    for (int i = first; i <= *last; ++i) {
        const float v1 = valueAt(frame, 1, i);
        const float v2 = valueAt(frame, 2, i);
        const float v3 = valueAt(frame, 3, i);
        if (!allFinite({v1, v2, v3}))
            continue;
        const int x = frame.BarX(i);
        const int y1 = scale.Y(v1);
        const int y2 = scale.Y(v2);
        const int y3 = scale.Y(v3);
        // A body of zero width would be dropped by TBatch::body, so narrow boxes become two
        // strokes.
        if (half == 0) {
            up.vertical(x, y1, y2);
            down.vertical(x, y2, y3);
            continue;
        }
        // Hollow from v1 to v2 and filled from v2 to v3. Both include the row of v2, which ends in
        // the falling colour because that batch is painted last.
        up.body(x - half, x + half, y1, y2, false);
        down.body(x - half, x + half, y2, y3, true);
    }
    up.draw(canvas, frame.CandleUp);
    down.draw(canvas, frame.CandleDown);
}

// Frame and scale are built afresh on each call, so changes to the pane take effect at the next
// drawing.
void DrawCandles(QPainter& canvas, const TTechPaneData& pane, int k)
{
    DrawCandles(canvas, MarkFrame(pane), BarScale(pane), k);
}

void DrawBars(QPainter& canvas, const TTechPaneData& pane, int k)
{
    DrawBars(canvas, MarkFrame(pane), BarScale(pane), k);
}

void DrawDots(QPainter& canvas, const TTechPaneData& pane, int start)
{
    DrawDots(canvas, MarkFrame(pane), BarScale(pane), start);
}

void DrawBoxes(QPainter& canvas, const TTechPaneData& pane)
{
    DrawBoxes(canvas, MarkFrame(pane), BarScale(pane));
}

}  // namespace ZorControl::TechDraw
