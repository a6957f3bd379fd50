/*
 * Draws volumes as vertical bars on a base line, scaled by the chart's FMaxVolume. VolumeArea
 * decides the base and the full height for the selected pane, the drawing functions work out x for
 * a minute or an auction step, and drawBar turns the volume's share of the maximum into pixels.
 * DrawVolumeBars runs the auction bars first and then the one-day or the multi-day bars. Nothing
 * is drawn while FMaxVolume is 0 or less. DrawMultDaysVolume also stores the current day's left
 * edge in the chart.
 */
#include "ZorControl/quote/intraday/lines/detail/VolumeBars.h"

#include "ZorControl/general/paint/Canvas.h"
#include "ZorControl/quote/intraday/layout/detail/MinuteLayout.h"
#include "ZorControl/quote/intraday/model/detail/MinuteData.h"
#include "ZorControl/quote/intraday/sessions/detail/MinuteSlots.h"

#include <algorithm>

namespace ZorControl {

namespace {

// The average pane counts only while TechNA is clear; with it set, the bars move to the area above
// the lower pane.
bool barsSpanVolumeSection(const TMinuteData& chart)
{
    switch (chart.GetTabIndex()) {
    case mtVolume:
    case mtGatherCompetePrice: return true;
    case mtBuySaleAvgPrice: return !chart.TechNA;
    default: return false;
    }
}

// The lower pane's top: the volume grid's middle line, as the grid placed it.
int middleVolumeLineY(const TMinuteData& chart, const TMinuteGeometry& g)
{
    const int middle = chart.YGridNumVol / 2;
    if (middle >= 1 && middle <= int(chart.FVolGridY.size()))
        return chart.FVolGridY[std::size_t(middle - 1)];
    const int rows = 2 * chart.YGridNum + chart.YGridNumVol;
    const double rowHeight = rows != 0 ? double(g.H) / rows : 0;
    return g.priceBottom() + RoundReal(middle * rowHeight);
}

// Has to hold before a bar is drawn, since the callers of drawBar divide by FMaxVolume.
bool hasVolumeScale(const TMinuteData& chart)
{
    return chart.FMaxVolume > 0;
}

// A ratio of 0.5 in an area 80 high gives 40 pixels, and one of 1.2 is cut to 80. The inner max
// keeps the upper bound at 0 or more, as std::clamp is undefined when it lies below the lower one.
void drawBar(Canvas::TLineBatch& bars, const TVolumeArea& area, int x, double ratio)
{
    const int height = std::clamp(RoundReal(ratio * area.height), 0, std::max(area.height, 0));
    bars.AddWindowsLine({x, area.base}, {x, area.base - height});
}

// A day beyond the end of its list reads as date 0, so it counts as missing instead of being
// indexed out of range.
bool dayHasDate(const TMinuteData& chart, int day)
{
    const auto date = [day](const auto& days) { return day < int(days.size()) ? days[std::size_t(day)].Date : 0; };
    return (chart.IsIndex ? date(chart.FMultDayIndexData) : date(chart.FMultDayStockData)) != 0;
}

}  // namespace

TVolumeArea VolumeArea(const TMinuteData& chart)
{
    const TMinuteGeometry g = MinuteGeometry(chart);
    if (barsSpanVolumeSection(chart))
        return {g.plotBottom() - 1, g.volumeSection};
    const int base = middleVolumeLineY(chart, g);
    return {base, base - g.priceBottom()};
}

void DrawVolumeBars(TMinuteData& chart, QPainter& canvas)
{
    if (chart.GetTabIndex() == mtGatherCompetePrice && !chart.FStockJHJJData.empty())
        DrawJHJJVolume(chart, canvas);
    if (chart.GetMinuteGraphDays() > 1)
        DrawMultDaysVolume(chart, canvas);
    else
        DrawVolume(chart, canvas);
}

void DrawVolume(TMinuteData& chart, QPainter& canvas)
{
    const int slotCount = chart.SessionCount();
    if (!hasVolumeScale(chart) || chart.LastOffset <= 0 || slotCount <= 0)
        return;
    const TMinuteGeometry g = MinuteGeometry(chart);
    const TVolumeArea area = VolumeArea(chart);
    const TPlotSpan span = TradingDaySpan(chart);
    // An empty FVolumes gives -1, and the loop does not run.
    const int last = std::min(chart.LastOffset, int(chart.FVolumes.size()) - 1);
    Canvas::TLineBatch bars(canvas, Canvas::ThinPen(chart.Color_TraVolColor));
    for (int i = 0; i <= last; ++i) {
        const float volume = chart.FVolumes[std::size_t(i)];
        if (volume == 0)
            continue;
        // The session's last slot is pinned just inside the right edge. The others are spread
        // evenly: with 240 slots over 480 pixels, slot 120 stands 240 pixels from span.left.
        const int x = i == slotCount - 1 ? g.R - 2 : span.left + RoundReal(double(i) / slotCount * span.width);
        drawBar(bars, area, x, volume / chart.FMaxVolume);
    }
}

void DrawMultDaysVolume(TMinuteData& chart, QPainter& canvas)
{
    if (!hasVolumeScale(chart))
        return;
    const TMinuteGeometry g = MinuteGeometry(chart);
    const TVolumeArea area = VolumeArea(chart);
    const int days = std::clamp(chart.GetMinuteGraphDays(), 1, MinuteMaxDays);
    const int strip = chart.GetTabIndex() == mtGatherCompetePrice ? g.W / 8 : 0;
    const int slotCount = chart.SessionCount();
    const int parts = (slotCount - 1) * days;
    if (parts <= 0)
        return;
    Canvas::TLineBatch bars(canvas, Canvas::ThinPen(chart.Color_VolumeLine));
    for (int day = 0; day < days; ++day) {
        if (!dayHasDate(chart, day))
            continue;
        // Day 0 takes the rightmost column. With W 600, 3 days, no strip and g.L 0, day 0 starts
        // at 401 and day 2 at 1.
        const int left = g.L + strip + (days - day - 1) * (g.W / days) + 1;
        if (day == 0)
            chart.MultDayLastLeft = left;
        const auto& volumes = chart.FMultDayVolumes[std::size_t(day)];
        // Only day 0 stops at LastOffset; the other days run through the whole session.
        const int last = std::min(day == 0 ? chart.LastOffset : slotCount - 1, int(volumes.size()) - 1);
        for (int j = 0; j <= last; ++j) {
            // With 241 slots and 3 days parts is 720, so slot 240 lies 200 pixels from left when W
            // is 600. Bars past g.R - 2 are dropped, not moved.
            const int x = left + RoundReal(double(j) / parts * g.W);
            if (volumes[std::size_t(j)] != 0 && x <= g.R - 2)
                drawBar(bars, area, x, volumes[std::size_t(j)] / chart.FMaxVolume);
        }
    }
}

void DrawJHJJVolume(TMinuteData& chart, QPainter& canvas)
{
    if (!hasVolumeScale(chart))
        return;
    const TMinuteGeometry g = MinuteGeometry(chart);
    const TVolumeArea area = VolumeArea(chart);
    const int stripWidth = CallAuctionStripWidth(chart);
    const auto& steps = chart.FStockJHJJData;
    const int count = std::min(MinuteSlots::JHJJMomentToOffset(chart.Moment), int(steps.size()));
    const TCAMinuteDataItem* previous = nullptr;
    for (int j = 0; j < count; ++j) {
        const TCAMinuteDataItem& step = steps[std::size_t(j)];
        // A step that repeats the volume and price of the last differing one gets no bar. A step
        // with volume 0 still becomes `previous`, so for 300, 0, 300 at one price both 300s are
        // drawn.
        if (previous && step.Volume == previous->Volume && step.Price == previous->Price)
            continue;
        previous = &step;
        if (step.Volume == 0)
            continue;
        const TColor color = step.Direction == 1    ? chart.Color_PriceUp
                             : step.Direction == -1 ? chart.Color_PriceDown
                                                    : chart.Color_PriceSame;
        const int x = j == 99 ? g.L + stripWidth : g.L + RoundReal(j / 99.0 * stripWidth);
        // The batch holds a single bar because its pen carries the colour of this step's
        // direction.
        Canvas::TLineBatch bar(canvas, Canvas::ThinPen(color));
        drawBar(bar, area, x, step.Volume / chart.FMaxVolume);
    }
}

}  // namespace ZorControl
