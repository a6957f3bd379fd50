/*
 * Answers what lies under a mouse point of the K-line chart, using only the geometry, boxes and
 * captions already stored in the chart state. IdleCursorShape runs these tests in a fixed order
 * and turns the first hit into a screen cursor. The tests that walk recorded marks take the first
 * match in list order. Most edges here are compared strictly through Between, so a point exactly
 * on such an edge misses, while PtInPixelRect takes in the left and top edges.
 */
#include "ZorControl/kline/vcl/KLineHitTests.h"

#include "ZorControl/kline/chartstate/KLineChartState.h"
#include "ZorControl/kline/vcl/KLinePositions.h"

#include <algorithm>

namespace ZorControl::KLineInteraction {

namespace {

constexpr int QuanArrowReach = 12;
constexpr int ResultBoxWidth = 150;
constexpr int ResultBoxAbove = 14;
constexpr int ResultBoxBelow = 372;
constexpr int BorderThickness = 3;

// The marker's half reach around x: the candle plus one, 6 to 12 pixels.
int QuanArrowSize(int candleWidth)
{
    // Candles of 3, 8 and 20 pixels give a reach of 6, 9 and 12.
    return candleWidth < 5 ? 6 : std::min(candleWidth + 1, 12);
}

bool Between(int low, int value, int high)
{
    // Both ends are excluded: a band from 10 to 13 holds just 11 and 12.
    return low < value && value < high;
}

}  // namespace

bool IsInQuanArrowArea(const TKLineChartState& chart, int x, int y, int& index)
{
    // The index is reset before the first test, so a miss leaves -1 rather than the caller's old
    // value.
    index = -1;
    const TKLineData& data = chart.Data;
    const TPixelRect& pane = chart.Geometry.KLineRect;
    const THistoryPeriod period = data.GetPeriod();
    // The period test relies on the order of the enum's values from hpDay to hpMonth. The size
    // test also keeps the bar lookups below within a filled list.
    if (period < hpDay || period > hpMonth || data.HisData.size() < 2)
        return false;
    if (!Between(pane.Left, x, pane.Right) || !(pane.Top - QuanArrowReach < y && y <= pane.Top))
        return false;
    const int reach = QuanArrowSize(data.View.CandleWidth);
    // Near the ends of the data, x less or plus the reach can fall on a slot without a bar.
    // ClampToBars then takes the first or last bar, so the date range stays valid.
    const std::int64_t from = data.HisData[ClampToBars(chart, SlotAt(chart, x - reach))].Date;
    const std::int64_t to = data.HisData[ClampToBars(chart, SlotAt(chart, x + reach))].Date;
    const auto entry = std::find_if(data.Quan.begin(), data.Quan.end(), [&](const TQuanDataItem& item) {
        return from <= item.QuanDate && item.QuanDate <= to;
    });
    if (entry == data.Quan.end())
        return false;
    index = int(entry - data.Quan.begin());
    return true;
}

bool IsInAreaStatResultArea(const TKLineChartState& chart, int x, int y)
{
    const int left = chart.AreaStatResultLeft;
    const int top = chart.AreaStatResultTop;
    // With the box's corner at (100, 50) this accepts x from 101 to 249 and y from 37 to 421.
    return chart.ScopeStatType == sstStockInfo && chart.Data.View.KLineLen > 1 &&
           Between(left, x, left + ResultBoxWidth) && Between(top - ResultBoxAbove, y, top + ResultBoxBelow);
}

bool IsInKShapeInfoArea(const TKLineChartState& chart, int x, int y, int& side, int& id)
{
    // On a miss side and id keep the caller's values, so they may be read only after a true
    // result.
    if (chart.KShapeEngineType == KSNone)
        return false;
    const TKShapeInfoPosItem* label = KShapeCaptionAt(chart.KShapeInfoPos, x, y);
    if (!label)
        return false;
    side = label->IsRight;
    id = label->ShapeId;
    return true;
}

// The x is ignored: a border can be grabbed along the chart's whole width. Each border is two
// pixel rows thick. With the K pane's bottom at 300 and a MarkerUnit of 10, border is 320 and the
// rows 321 and 322 count.
bool IsInResizeArea(const TKLineChartState& chart, int, int y)
{
    const TKLineGeometry& g = chart.Geometry;
    const int border = g.KLineRect.Bottom + 2 * g.MarkerUnit;
    const bool onKBorder = Between(border, y, border + BorderThickness);
    switch (chart.Data.GetKLineDisplayMode()) {
    case kdmKVT:
        return onKBorder || Between(g.VolumeRect.Bottom, y, g.VolumeRect.Bottom + BorderThickness);
    case kdmKV:
    case kdmKT:
        return onKBorder;
    default:
        return false;
    }
}

bool IsInTechParamArea(const TKLineChartState& chart, int x, int y, bool allowed, QString& name)
{
    name.clear();
    const TKLineGeometry& g = chart.Geometry;
    const TKLineDisplayMode mode = chart.Data.GetKLineDisplayMode();
    if (!allowed || x < g.TitleRect.Left || x > g.TitleRect.Right)
        return false;
    // The layouts kdmKVT and kdmKT always pass; any other one passes only while GHistKMult is set,
    // so the VOLMA title in kdmKV depends on that flag.
    if (!chart.GHistKMult && mode != kdmKVT && mode != kdmKT)
        return false;
    // A group number below 1 is named as group 1, so the name is at least "MA1".
    if (Between(g.TitleRect.Top + 4, y, g.TitleRect.Top + 16))
        name = QStringLiteral("MA%1").arg(std::max(chart.Data.MAGroupNum, 1));
    else if ((mode == kdmKVT || mode == kdmKV) && Between(g.VolumeRect.Top - 12, y, g.VolumeRect.Top))
        name = QStringLiteral("VOLMA");
    return !name.isEmpty();
}

bool IsInMine(const TKLineChartState& chart, int x, int y, int& kind, int& index)
{
    const auto mark = std::find_if(chart.MineRect.begin(), chart.MineRect.end(),
                                   [&](const TKLineMineBox& box) { return box.Rect.contains(x, y); });
    if (mark == chart.MineRect.end())
        return false;
    kind = mark->Kind;
    index = mark->MineIndex;
    return true;
}

bool IsInMine(const TKLineChartState& chart, int x, int y, int& index)
{
    int kind = 0;
    return IsInMine(chart, x, y, kind, index);
}

bool PtInPixelRect(const TPixelRect& rect, int x, int y)
{
    return rect.Left <= x && x < rect.Right && rect.Top <= y && y < rect.Bottom;
}

bool IsInDateRect(const TKLineChartState& chart, int x, int y)
{
    return PtInPixelRect(chart.Geometry.DateRect, x, y);
}

Qt::CursorShape IdleCursorShape(TKLineChartState& chart, int x, int y, bool techTitleAllowed)
{
    int index = 0;
    int side = 0;
    QString name;
    const bool shapes = chart.KShapeEngineType != KSNone;
    // The ex-rights markers are tested only while the shape engine is off. The index passed to the
    // caption test merely receives an id that is not used here.
    if ((!shapes && IsInQuanArrowArea(chart, x, y, index)) || IsInAreaStatResultArea(chart, x, y) ||
        IsInTechParamArea(chart, x, y, techTitleAllowed, name) || IsInKShapeInfoArea(chart, x, y, side, index))
        return Qt::PointingHandCursor;
    if (IsInResizeArea(chart, x, y))
        return Qt::SplitVCursor;
    // OnEdge is asked last, and not while a selection is still being created, so the side it
    // records changes only when no earlier test has claimed the point.
    if (IsInDateRect(chart, x, y) || (!chart.Data.AreaStat.Creating && chart.Data.AreaStat.OnEdge(x, y)))
        return Qt::SizeHorCursor;
    return Qt::ArrowCursor;
}

}  // namespace ZorControl::KLineInteraction

namespace ZorControl {

// The result points into captions and is null on a miss. A full redraw clears the chart's list, so
// the pointer must not be kept across one.
const TKShapeInfoPosItem* KShapeCaptionAt(const TKShapeInfoPos& captions, int x, int y)
{
    using KLineInteraction::Between;
    const auto hit = std::find_if(captions.begin(), captions.end(), [&](const TKShapeInfoPosItem& item) {
        return Between(item.Left, x, item.Right) && Between(item.Top, y, item.Bottom);
    });
    return hit == captions.end() ? nullptr : &*hit;
}

}  // namespace ZorControl
