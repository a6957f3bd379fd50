/*
 * Works out and paints the ex-rights markers above the day bars. QuanMarksOf finds the bar of each
 * entry and settles shape, colour and place, and DrawQuan paints the result, so both work from the
 * same list. Neither changes the chart state.
 */
#include "ZorControl/kline/overlays/QuanMarks.h"

#include "ZorControl/general/paint/Canvas.h"
#include "ZorControl/general/paint/Fonts.h"
#include "ZorControl/kline/chartstate/KLineChartState.h"
#include "ZorControl/kline/overlays/detail/OverlayGeometry.h"

#include <QPainter>
#include <QPolygon>

#include <algorithm>

namespace ZorControl::KLineOverlays {

namespace {

constexpr TColor QuanTextColor = 0xFF78B9;

// The shape and colour of entry's marker under the chart's adjustment.
TQuanMark markOf(const TKLineChartState& state, const TQuanDataItem& entry)
{
    const TKLineColors& colors = state.Colors;
    const int method = state.Data.GetUseQuanMethod();
    const std::int32_t base = state.Data.UseQuanDate;
    TQuanMark mark;
    mark.Color = colors.Color_QuanColor;
    // Without adjustment each entry gets the same right-pointing triangle, even one that has a
    // text mark.
    if (method == quanNone) {
        mark.Shape = TQuanMarkShape::PointsRight;
        return mark;
    }
    if (entry.QuanTextMark != 0) {
        mark.Shape = TQuanMarkShape::Text;
        mark.Color = QuanTextColor;
    } else if (IsBackwardQuan(method)) {
        mark.Shape = TQuanMarkShape::PointsLeft;
        // A base of 0 leaves the default colour. With base 20240305, an entry of 20240401 takes
        // the up colour under backward adjustment, and one of 20240301 takes the down colour
        // otherwise.
        if (base != 0 && QuanDay(entry) >= base)
            mark.Color = colors.Color_CandleUpColor;
    } else {
        mark.Shape = TQuanMarkShape::PointsRight;
        if (base != 0 && QuanDay(entry) <= base)
            mark.Color = colors.Color_CandleDownColor;
    }
    return mark;
}

// The first bar i (i >= 1) of the window with date(i - 1) < date <= date(i); -1 when none.
int barOfEntry(const THisData& bars, int from, int to, std::int64_t date)
{
    const auto dated = [](const THisDataItem& bar, std::int64_t d) { return std::int64_t(bar.Date) < d; };
    // Starts at bar 1 at the earliest because the bar before the match is read below. A window
    // holding bar 0 alone gives an empty range and so -1. The binary search needs bars in
    // ascending date order.
    const auto first = bars.begin() + std::max(from, 1);
    const auto last = bars.begin() + to + 1;
    const auto at = std::lower_bound(first, last, date, dated);
    if (at == last)
        return -1;
    const int i = int(at - bars.begin());
    // Rejects entries older than the window, for which the search also stops at its first bar. If
    // that bar is of the 5th and the one before of the 4th, an entry of the 1st is dropped, while
    // one of the 5th is kept.
    return std::int64_t(bars[i - 1].Date) < date ? i : -1;
}

QPolygon triangleOf(const TQuanMark& mark)
{
    // A right angle at (X, Top) with both legs Size long: X 100, Top 20 and Size 6 pointing right
    // give (100,20), (106,20) and (100,26).
    const int dx = mark.Shape == TQuanMarkShape::PointsLeft ? -mark.Size : mark.Size;
    return QPolygon({QPoint(mark.X, mark.Top), QPoint(mark.X + dx, mark.Top), QPoint(mark.X, mark.Top + mark.Size)});
}

}  // namespace

int QuanTriangleSize(int candleWidth)
{
    return std::clamp(candleWidth + 1, 6, 12);
}

QString QuanTextMark()
{
    return QStringLiteral("权");
}

std::vector<TQuanMark> QuanMarksOf(const TKLineChartState& state)
{
    std::vector<TQuanMark> marks;
    const TKLineData& data = state.Data;
    if (data.GetPeriod() != hpDay || data.IsIndex || data.Quan.empty() || !data.HasWindow())
        return marks;
    const int size = QuanTriangleSize(data.View.CandleWidth);
    const int top = state.Geometry.KLineRect.Top - 10;
    // Entries that fall on the same bar get the same position, so the later one is painted over
    // the earlier.
    for (int entry = 0; entry < int(data.Quan.size()); ++entry) {
        const int bar = barOfEntry(data.HisData, data.View.ViewStartPos, data.View.ViewEndPos, QuanDay(data.Quan[entry]));
        if (bar < 0)
            continue;
        TQuanMark mark = markOf(state, data.Quan[entry]);
        mark.Entry = entry;
        mark.Bar = bar;
        mark.X = state.BarX(bar);
        mark.Top = top;
        mark.Size = size;
        marks.push_back(mark);
    }
    return marks;
}

void DrawQuan(const TKLineChartState& state, QPainter& canvas)
{
    for (const TQuanMark& mark : QuanMarksOf(state)) {
        if (mark.Shape == TQuanMarkShape::Text) {
            Canvas::SelectFont(canvas, QStringLiteral("宋体"), 9, false, mark.Color);
            textOut(canvas, mark.X, mark.Top - 2, QuanTextMark());
            continue;
        }
        canvas.setPen(QPen(colorOf(mark.Color), 0));
        canvas.setBrush(colorOf(mark.Color));
        canvas.drawPolygon(triangleOf(mark));
    }
    // The canvas belongs to the caller, and a brush left set would fill the shapes drawn after
    // this.
    canvas.setBrush(Qt::NoBrush);
}

}  // namespace ZorControl::KLineOverlays
