/*
 * Computes and paints the statistics of a selected bar range, tests whether a point lies in that
 * result box, and zooms the graph onto the range. DrawAreaStatResult turns the selection into a
 * bar span, takes the figures of the stock and the index over it, and hands them to
 * DrawRangeResultBox with a layout and colours. The layout and the hit test both start from
 * ChildAreaX and ChildAreaY and share the box constants, so a change of size has to go through
 * those. ZoomAreaStat paints nothing: it rewrites the view, the cursor and the selection start.
 */
#include "GraphKit/klinegraph/GraphHistory.h"

#include "GraphKit/datamodule/MinuteGraphDM.h"
#include "GraphKit/klinefigures/RangeFigures.h"
#include "GraphKit/klinefigures/RangeResultBox.h"
#include "GraphKit/klinegraph/detail/ReadOuts.h"
#include "GraphKit/klinemarks/KLineLookup.h"

#include "ZorControl/general/paint/Canvas.h"
#include "ZorControl/general/paint/RoundReal.h"
#include "ZorPlugInterface/contract/Guard.h"
#include "classlib/ChinaClock.h"

#include <QDate>
#include <QPainter>

#include <algorithm>

namespace GraphKit {

namespace {

using ZorControl::ClampToInt;

constexpr int ResultBoxWidth = 150;
constexpr int ResultBoxTop = -18;      // the title row above the box's anchor
constexpr int ResultBoxBottom = 372;
constexpr int ResultHitTop = -14;

// The selection's bars: from the one after the bar under its left side, as
// many as the selection's indices span.
TRangeSpan SelectedSpan(const TGraphHistory& graph)
{
    // With the left side over bar 99 and selection indices 100 and 119, first is 100 and last is
    // 100 + 19 = 119. The sums run in 64 bits and are clamped only on return.
    const TAreaStat& area = graph.AreaStat;
    const std::int64_t first = std::int64_t(graph.GetCursorPos(area.GetBound(TAreaStat::sdLeft), 0)) + 1;
    const std::int64_t last = first + area.GetIndex(true) - area.GetIndex(false);
    return {ClampToInt(first), ClampToInt(last), area.GetIndex(false)};
}

// The result box at the graph's child-area point, its title row above it.
TRangeResultLayout ResultBoxLayout(const TGraphHistory& graph)
{
    const int x = graph.ChildAreaX;
    const int y = graph.ChildAreaY;
    const auto X = [x](std::int64_t dx) { return OffsetPixel(x, dx); };
    const auto Y = [y](std::int64_t dy) { return OffsetPixel(y, dy); };
    TRangeResultLayout layout;
    layout.Frame = ZorControl::EdgeRect(x, Y(ResultBoxTop), X(ResultBoxWidth), Y(ResultBoxBottom));
    // Starts one pixel inside either side of the frame and below the title row, and ends two
    // pixels above the first label at 44.
    layout.Band = ZorControl::EdgeRect(X(1), Y(1), X(ResultBoxWidth - 1), Y(42));
    layout.Title = {X(5), Y(-16)};
    layout.Dates = {X(6), Y(5)};
    layout.Labels = {X(7), Y(44)};
    layout.Values = {X(140), Y(42)};
    // Divider stays empty, so this box has no line above its index rows, and ResultBoxColours can
    // leave that colour at 0.
    return layout;
}

TRangeResultColours ResultBoxColours(const TGraphHistory& graph)
{
    const TReadOutColors colors = ReadReadOutColors();
    TRangeResultColours colours;
    colours.Back = colors.FlyDataBackgd;
    colours.Border = graph.Colors.FlyDataBorder;
    colours.Title = graph.Colors.NormalTitle;
    colours.Band = colors.Backgd;
    colours.Labels = graph.Colors.Labels;
    colours.Captions = graph.Colors.NormalTitle;
    colours.IndexTitle = colors.FlyDataTitleText;
    colours.Volume = graph.Colors.Volume;
    colours.Up = colors.PriceUp;
    colours.Down = colors.PriceDown;
    return colours;
}

}  // namespace

void TGraphHistory::DrawAreaStatResult()
{
    if (!Canvas)
        return;
    RunGuardedStep(
        QStringLiteral("unTGraphHistory"), QStringLiteral("DrawAreaStatResult"), [&] {
            TMinuteGraphDM& module = DataModule();
            const TRangeSpan span = SelectedSpan(*this);
            const float circulation = IsIndex ? 0 : CirculationOf(module.GetStockData(0));
            const TRangeFigures stock = RangeFigures(*KLine, span, circulation);
            // Needs stock.PrevClose, so the stock's figures have to be computed first.
            const TIndexRangeFigures index = IndexRangeFigures(KLine->GetBars(), span, IndexKLine->GetBars(), Period,
                                                               stock.PrevClose, classlib::chinaToday().year());
            const auto dateOf = [&](std::int32_t bar) { return std::int32_t(KLine->GetData(bar).Date); };
            const TRangeResultContent content{stock,
                                              index,
                                              IsIndex,
                                              RangePriceDecimals(IsIndex, module.GetMarkType(0)),
                                              RangeDateText(dateOf(span.First), Period),
                                              RangeDateText(dateOf(span.Last), Period),
                                              AreaStat.GetIndexCount()};
            DrawRangeResultBox(*Canvas, ResultBoxLayout(*this), ResultBoxColours(*this), content);
            DrawMaxMinPrice(stock.High, stock.Low, stock.HighPos, stock.LowPos);
        });
}

bool TGraphHistory::IsInAreaStatResultArea(int x, int y) const
{
    // The comparisons are strict, so the edges do not count. From the reset point 483, 97 the hits
    // are x 484 to 632 and y 84 to 468.
    const std::int64_t left = ChildAreaX;
    const std::int64_t top = ChildAreaY;
    return GetScopeStatType() == sstStockInfo && KLine->GetLength() > 1 && left < x && x < left + ResultBoxWidth &&
           top + ResultHitTop < y && y < top + ResultBoxBottom;
}

void TGraphHistory::ZoomAreaStat()
{
    const TBarSpan bars = KLine->GetBars();
    const int start = AreaStat.GetIndex(false);
    // Both ends are remembered as dates before the view changes and turned back into positions at
    // the end.
    const std::int32_t cursorDate = LookForDate(bars, CursorPos);
    const std::int32_t startDate = LookForDate(bars, start);
    const std::int64_t low = std::min(CursorPos, start);
    const std::int64_t span = std::max(CursorPos, start) - low;
    const std::int64_t width8 = (std::int64_t(Areas.KLineRect.Right) - Areas.KLineRect.Left - 1) * 8;
    // Tries the widest bars first and takes the first zoom that shows more than span + 2 bars.
    // Width and spacing are both in eighths of a pixel: 800 pixels give 6400, so for a span of 48
    // a spacing of 128 fails with 50 bars and one of 120 passes with 53. If no zoom passes, the
    // view stays as it was.
    for (int zoom = ZorControl::KLineMaxZoom; zoom >= 0; --zoom) {
        if (width8 / ZorControl::KLineZoomTable[std::size_t(zoom)].BarSpacing8 <= span + 2)
            continue;
        SetZoomFactor(zoom);
        const std::int64_t drawNum = View.KLineDrawNum = GetKLineDrawNum();
        const std::int64_t len = View.KLineLen;
        // Centres the range: with low 200, span 48 and 53 bars drawn, the view is 198 to 250, two
        // bars spare on either side.
        std::int64_t first = low - (drawNum - span) / 2;
        std::int64_t last = first + drawNum - 1;
        // Past the newest bar the window slides left and keeps its width: with 240 bars it becomes
        // 187 to 239.
        if (last > len - 1) {
            last = len - 1;
            first = last - drawNum + 1;
        }
        View.ViewStartPos = ClampToInt(first);
        View.ViewEndPos = ClampToInt(last);
        // 0 when the newest bar is the last in view, negative when the view ends earlier: last 250
        // of 300 bars gives -49.
        View.MoveOffset = ClampToInt(last - len + 1);
        KLine->SetViewStartPos(View.ViewStartPos);
        KLine->SetViewEndPos(View.ViewEndPos);
        break;
    }
    const auto firstBarOf = [&](std::int32_t date) {
        // A negative search result becomes bar 0.
        return std::max(0, LookForPos(bars, date, 0, int(bars.size()) - 1));
    };
    CursorPos = firstBarOf(cursorDate);
    AreaStat.SetIndex(false, firstBarOf(startDate));
}

}  // namespace GraphKit
