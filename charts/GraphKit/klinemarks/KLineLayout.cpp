/*
 * Splits the graph's height among the price, volume and indicator areas, moves their borders on a
 * drag, and places the notice for a level-2 indicator that cannot be drawn. CalcDrawRect turns
 * stored shares of the free height into rectangles; ResizeRect goes the other way, moving the
 * rectangles and storing the new shares for the next layout. ResizeRect also reads the title and
 * date positions, which CalcDrawRect sets, so a layout pass has to come first. Coordinates are
 * added in 64-bit and clamped to int.
 */
#include "GraphKit/klinemarks/KLineLayout.h"

#include "ZorControl/general/paint/Fonts.h"
#include "ZorControl/general/paint/RoundReal.h"
#include "ZorControl/kline/klinedata/KLineView.h"

#include <QPainter>

#include <algorithm>
#include <cstdint>

namespace GraphKit {

namespace {

using ZorControl::ClampToInt;

constexpr int AreaGap = 14;           // the title line above an area
constexpr int MinPriceHeight = 40;
constexpr int MinVolumeHeight = 35;
constexpr int KvtFixedHeight = 63;    // title, gaps and date line with three areas
constexpr int TwoAreasFixedHeight = 49;
constexpr int TitleHeight = 16;
constexpr int GridRowHeight = 45;
constexpr int MinGridRows = 4;

int plus(int a, std::int64_t b)
{
    return ClampToInt(std::int64_t(a) + b);
}

// At least low and at most high; high wins when they cross.
int between(int value, int low, int high)
{
    return std::min(std::max(value, low), high);
}

int heightOf(const TPixelRect& rect)
{
    return ClampToInt(std::int64_t(rect.Bottom) - rect.Top);
}

// The area's share of the free height; kept when there is none.
void setShare(float& share, const TPixelRect& area, int freeHeight)
{
    // A graph too small to have free height would give a zero division or a negative share, so the
    // last usable share stays.
    if (freeHeight > 0)
        share = float(heightOf(area)) / float(freeHeight);
}

int freeHeight(const TKLineAreaLayout& layout, int fixed)
{
    return ClampToInt(std::int64_t(layout.GraphBottom) - layout.GraphTop - fixed);
}

void placeBelow(TPixelRect& area, const TPixelRect& above, int dateTop)
{
    // The gap leaves room for this area's title line. The area then takes all that is left down to
    // the row above the date line, so it has no share of its own.
    area.Top = plus(above.Bottom, AreaGap);
    area.Bottom = plus(dateTop, -1);
}

void dragPrice(TKLineAreaLayout& layout, int resizeY, int bottomReserve)
{
    TPixelRect& price = layout.KLineRect;
    // The border stops 40 pixels below the area's top and bottomReserve pixels above the graph's
    // bottom, which keeps room for the areas beneath. In a graph too low for both, the reserve
    // wins and the price area falls under 40.
    price.Bottom = between(resizeY, plus(price.Top, MinPriceHeight), plus(layout.GraphBottom, -bottomReserve));
}

void resizeKvt(TKLineAreaLayout& layout, int resizeY, int border)
{
    const int free = freeHeight(layout, KvtFixedHeight);
    TPixelRect& volume = layout.VolumeRect;
    if (border == 0) {
        layout.KLineRect.Top = plus(layout.TitleBottom, AreaGap);
        dragPrice(layout, resizeY, 120);
        volume.Top = plus(layout.KLineRect.Bottom, AreaGap);
        // The volume area keeps its stored share while the price border moves. In a graph from 0
        // to 600 the free height is 537, so a share of 0.2 gives 107 pixels. Dragging to 400 puts
        // the volume area at 414 to 521 and starts the indicator area at 535.
        const int height = ZorControl::RoundReal(double(float(free) * layout.VolumeRatioKVT));
        volume.Bottom = height >= MinVolumeHeight ? std::min(plus(volume.Top, height), plus(layout.GraphBottom, -38))
                                                  : plus(volume.Top, MinVolumeHeight);
        setShare(layout.KLineRatioKVT, layout.KLineRect, free);
    } else if (border == 1) {
        // The price area is left alone here; only the border between volume and indicator moves.
        // With the volume top at 414, a drag to 430 would leave 16 pixels, so the bottom is set to
        // 449 instead.
        volume.Bottom = std::int64_t(resizeY) - volume.Top >= MinVolumeHeight
                            ? std::min(resizeY, plus(layout.GraphBottom, -85))
                            : plus(volume.Top, MinVolumeHeight);
    } else {
        // An unknown border leaves the rectangles and shares as they were.
        return;
    }
    placeBelow(layout.TechRect, volume, layout.DateTop);
    // The share is taken from the final rectangle, so the limits applied above are stored with it.
    setShare(layout.VolumeRatioKVT, volume, free);
}

// The area below the title strip, height pixels high but at least minHeight.
void placeFirst(TPixelRect& area, const TKLineAreaLayout& layout, std::int64_t height, int minHeight)
{
    area.Top = plus(layout.TitleBottom, AreaGap);
    // The minimum wins over the share, so in a low graph the area may take more than its part.
    area.Bottom = plus(area.Top, std::max<std::int64_t>(height, minHeight));
}

int shareOf(int free, float share)
{
    return ZorControl::RoundReal(double(float(free) * share));
}

void layoutKvt(TKLineAreaLayout& layout, int techModuleType)
{
    const int free = freeHeight(layout, KvtFixedHeight);
    // Kinds 0, 1 and 2 set the price share anew on each layout; any other kind uses the stored
    // share.
    if (techModuleType == 0)
        layout.KLineRatioKVT = 0.6F;
    else if (techModuleType == 1 || techModuleType == 2)
        layout.KLineRatioKVT = 0.35F;
    placeFirst(layout.KLineRect, layout, shareOf(free, layout.KLineRatioKVT), MinPriceHeight);
    TPixelRect& volume = layout.VolumeRect;
    volume.Top = plus(layout.KLineRect.Bottom, AreaGap);
    // With a graph from 0 to 600 and shares 0.6 and 0.2, the price area is 30 to 352 and the
    // volume area 366 to 473. The indicator area gets the rest, from 487 to 596.
    volume.Bottom = plus(volume.Top, std::max(shareOf(free, layout.VolumeRatioKVT), MinVolumeHeight));
    layout.TechRect.Top = plus(volume.Bottom, AreaGap);
    layout.TechRect.Bottom = plus(layout.DateTop, -3);
}

void layoutTwoAreas(TKLineAreaLayout& layout, float priceShare, TPixelRect& lower)
{
    const int free = freeHeight(layout, TwoAreasFixedHeight);
    placeFirst(layout.KLineRect, layout, shareOf(free, priceShare), MinPriceHeight);
    placeBelow(lower, layout.KLineRect, layout.DateTop);
}

void layoutOneArea(TKLineAreaLayout& layout, TPixelRect& area)
{
    area.Top = plus(layout.TitleBottom, AreaGap);
    area.Bottom = plus(layout.DateTop, -1);
}

}  // namespace

void CalcDrawRect(TKLineAreaLayout& layout, TKLineDisplayMode mode, int techModuleType, int left, int right)
{
    // The helpers below place areas from these two positions, so they must be set before the
    // switch.
    layout.TitleBottom = plus(layout.GraphTop, TitleHeight);
    layout.DateTop = plus(layout.GraphBottom, -1);
    for (TPixelRect* area : {&layout.KLineRect, &layout.VolumeRect, &layout.TechRect}) {
        area->Left = left;
        area->Right = right;
    }
    switch (mode) {
    case kdmKVT:
        layoutKvt(layout, techModuleType);
        break;
    case kdmKV:
        layoutTwoAreas(layout, layout.KLineRatioKV, layout.VolumeRect);
        break;
    case kdmK:
        layoutOneArea(layout, layout.KLineRect);
        break;
    case kdmKT:
        layoutTwoAreas(layout, layout.KLineRatioKT, layout.TechRect);
        break;
    case kdmT:
        layoutOneArea(layout, layout.TechRect);
        break;
    // A mode without a case still gets the title and date positions and the side edges.
    default:
        break;
    }
}

int KLineGridNum(const TPixelRect& priceArea)
{
    // Whole rows only: 300 pixels give 6 rows, and 100 pixels would give 2 but are raised to 4.
    return std::max(heightOf(priceArea) / GridRowHeight, MinGridRows);
}

int CalcFZoomFactor(int priceWidth, int dayNum, int zoomFactor)
{
    // A temporary view does the search, so no view of the graph changes. Width, bar count and
    // current zoom must all be set before the calculation, since the current zoom is the answer
    // when nothing fits.
    ZorControl::TKLineView view;
    view.KPaneWidth = priceWidth;
    view.DayNum = dayNum;
    view.SetZoomFactor(zoomFactor);
    view.CalcFZoomFactor();
    return view.GetZoomFactor();
}

void ResizeRect(TKLineAreaLayout& layout, TKLineDisplayMode mode, int resizeY, int border)
{
    // Used by the two-area modes only; the three-area mode subtracts a larger fixed height of its
    // own.
    const int free = freeHeight(layout, TwoAreasFixedHeight);
    switch (mode) {
    case kdmKVT:
        resizeKvt(layout, resizeY, border);
        break;
    case kdmKV:
        dragPrice(layout, resizeY, 90);
        // Stores the share after the drag limits are applied, so the next layout pass starts from
        // the border as it was really placed.
        setShare(layout.KLineRatioKV, layout.KLineRect, free);
        placeBelow(layout.VolumeRect, layout.KLineRect, layout.DateTop);
        break;
    case kdmKT:
        dragPrice(layout, resizeY, 40);
        setShare(layout.KLineRatioKT, layout.KLineRect, free);
        placeBelow(layout.TechRect, layout.KLineRect, layout.DateTop);
        break;
    default:
        break;
    }
}

QString L2IndexNAText(bool isLevel2, ::THistoryPeriod period, const QString& prefix)
{
    // The security is tested before the period, so one without level-2 data gets this text on
    // every period.
    if (!isLevel2)
        return prefix + QStringLiteral("技术指标仅用于上证A股Level2行情");
    if (period == ::THistoryPeriod::Day)
        return {};
    return prefix + QStringLiteral("技术指标仅适用于日线周期");
}

int L2IndexNAX(const QRect& graph, int leftMargin, int textWidth)
{
    // A graph 800 wide with a margin of 50 and a text of 200 gives 50 + 300 = 350. For a text much
    // wider than the graph the sum turns negative, and the start is held at the graph's left edge.
    const std::int64_t x = leftMargin + (std::int64_t(graph.width()) - textWidth) / 2;
    return ClampToInt(std::max<std::int64_t>(x, graph.left()));
}

bool CheckDrawL2IndexNA(QPainter& canvas, bool isLevel2, ::THistoryPeriod period, int y, const QString& prefix,
                        const QRect& graph, int leftMargin, ZorControl::TColor colour)
{
    const QString text = L2IndexNAText(isLevel2, period, prefix);
    // The empty text is the signal to draw the indicator, so the painter is left untouched.
    if (text.isEmpty())
        return true;
    canvas.setPen(ZorControl::colorOf(colour));
    ZorControl::textOut(canvas, L2IndexNAX(graph, leftMargin, ZorControl::textWidth(canvas, text)), y, text);
    return false;
}

}  // namespace GraphKit
