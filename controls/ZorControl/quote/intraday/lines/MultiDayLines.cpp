/*
 * Draws the price and average lines of charts that span several days, for the chart's own series
 * and for overlaid codes. Each drawing function picks a price scale, builds one table of slot
 * offsets, and then hands a trace per day to traceFrom, with day 0 the current one at the right.
 * The chart's own series end at LastOffset today, the overlays at the slot of the chart's Moment.
 * The own-series functions clear the marker boxes first; the overlay functions add to them, so
 * their caller has to clear them before a redraw.
 */
#include "ZorControl/quote/intraday/lines/detail/MultiDayLines.h"

#include "ZorControl/quote/intraday/layout/detail/MinuteLayout.h"
#include "ZorControl/quote/intraday/lines/LinePen.h"
#include "ZorControl/quote/intraday/lines/detail/MineMarkers.h"
#include "ZorControl/quote/intraday/lines/PriceLines.h"
#include "ZorControl/quote/intraday/model/detail/MinuteData.h"
#include "ZorControl/quote/intraday/sessions/detail/MinuteSlots.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace ZorControl {

namespace {

int dayCount(const TMinuteData& chart)
{
    // The upper limit also applies to the day width passed to CheckSelBuyAvgPrice, while
    // TDayColumns uses the day count without it.
    return std::clamp(chart.GetMinuteGraphDays(), 1, MinuteMaxDays);
}

// The value of item j of a day, 0 past the day's items.
template <typename Items, typename Field>
std::function<float(int)> fieldOf(const Items& items, Field field)
{
    // The items are held by reference, so the day's data must stay in place until the trace is
    // drawn. Answering 0 past the end lets TraceSeries repeat the last price there.
    return [&items, field](int j) { return j < int(items.size()) ? items[std::size_t(j)].*field : 0.0F; };
}

template <typename Items, typename Field>
bool anyNonZero(const Items& items, Field field, int last)
{
    // The last slot is included, and the clamp turns a negative one into an empty range, for which
    // the answer is false.
    const int end = std::clamp(last + 1, 0, int(items.size()));
    return std::any_of(items.begin(), items.begin() + end, [field](const auto& item) { return item.*field != 0; });
}

void traceFrom(QPainter& canvas, TColor color, int x0, TSeriesTrace trace)
{
    TLinePen pen(canvas, color);
    // Starting at the height of slot 0 makes the line begin level at the day's left edge. Slot 0
    // is read even if the trace has no slots, so value must accept it.
    pen.MoveTo(x0, trace.y(trace.value(0)));
    TraceSeries(pen, trace);
}

// The x of the slots of the days shown, by the multi-day layout: a slot lies
// as far right of its day's left on every day, so one table of those offsets,
// worked out once, serves all the days of a drawing.
class TMultiDaySlotXs {
public:
    explicit TMultiDaySlotXs(const TMinuteData& chart) : columns_(chart)
    {
        auto offsets = std::make_shared<std::vector<int>>(std::size_t(std::max(chart.SessionCount(), 0)));
        // Subtracting the day's own left leaves an offset that holds for any day, since SlotX adds
        // the same slot distance to each day's start.
        for (int slot = 0; slot < int(offsets->size()); ++slot)
            (*offsets)[std::size_t(slot)] = columns_.SlotX(0, slot) - columns_.DayStartX(0);
        offsets_ = std::move(offsets);
    }
    // The x of day's slots, moved by shift pixels.
    std::function<int(int)> OfDay(int day, int shift) const
    {
        // The returned function owns a share of the table and a copy of the columns, so it may
        // outlive this object. Slots outside the table are computed directly.
        return [columns = columns_, offsets = offsets_, day, shift, left = columns_.DayStartX(day) + shift](int slot) {
            return slot >= 0 && slot < int(offsets->size()) ? left + (*offsets)[std::size_t(slot)]
                                                            : columns.SlotX(day, slot) + shift;
        };
    }

private:
    TDayColumns columns_;
    std::shared_ptr<const std::vector<int>> offsets_;
};

// A day of the chart's own multi-day series: its slots to the last one, x by
// the multi-day layout, points right of R - 2 left out.
TSeriesTrace ownDayTrace(const TMinuteData& chart, const TMultiDaySlotXs& xs, int day, int last,
                         const TPriceScale& scale)
{
    TSeriesTrace trace;
    trace.last = last;
    trace.x = xs.OfDay(day, 0);
    // The scale is copied into the function, so the trace does not depend on the caller's
    // variable.
    trace.y = [scale](float price) { return scale.Y(price); };
    trace.rightmost = MinuteGeometry(chart).R - 2;
    return trace;
}

// An overlay's day: it starts at the day's left edge without the one-pixel inset.
TSeriesTrace overlayDayTrace(const TMinuteData& chart, const TMultiDaySlotXs& xs, int day, int last,
                             const TPriceScale& scale)
{
    TSeriesTrace trace = ownDayTrace(chart, xs, day, last, scale);
    trace.x = xs.OfDay(day, -1);
    return trace;
}

int overlayDayLeft(const TMinuteData& chart, int day)
{
    // This is the same one-pixel shift as in overlayDayTrace, so the pen starts exactly on slot 0.
    return DayStartX(chart, day) - 1;
}

int overlayCurrentSlot(const TMinuteData& chart)
{
    // The overlays follow the clock, not the chart's LastOffset. A negative slot, for a moment
    // that is no clock time, leaves today's lines undrawn.
    return MinuteSlots::MomentToOffset(chart.Moment, chart.IsAHCode ? tctHK : tctMainland);
}

}  // namespace

void DrawMultDaysStockPrices(TMinuteData& chart, QPainter& canvas)
{
    ResetMineBoxes(chart);
    const int days = std::min(dayCount(chart), int(chart.FMultDayStockData.size()));
    // The range is symmetric around the previous close, and the one scale serves all days, so
    // their heights can be compared.
    const TPriceScale y = NowPriceScale(chart, chart.PreClose, false);
    const TMultiDaySlotXs xs(chart);
    for (int d = 0; d < days; ++d) {
        const TMultDayStockDataItemEX& day = chart.FMultDayStockData[std::size_t(d)];
        const TStockMinuteDataItems& items = day.Items;
        if (day.Date == 0 || items.empty())
            continue;
        // Today stops at the slot reached so far and earlier days run to the session's end, both
        // held within the stored items.
        const int last = std::min(d == 0 ? chart.LastOffset : chart.SessionCount() - 1, int(items.size()) - 1);
        TSeriesTrace trace = ownDayTrace(chart, xs, d, last, y);
        const int x0 = DayStartX(chart, d);
        trace.value = fieldOf(items, &TStockMinuteDataItem::AvePrice);
        const bool priced = anyNonZero(items, &TStockMinuteDataItem::Price, int(items.size()) - 1);
        // A day without any price loses its price line only if it is the RecDate day; the average
        // line is drawn either way.
        if (priced || day.Date != chart.RecDate) {
            TSeriesTrace priceTrace = trace;
            priceTrace.value = fieldOf(items, &TStockMinuteDataItem::Price);
            if (d == 0)
                priceTrace.onPoint = MarkersOfDay(chart, canvas, day.Date);
            traceFrom(canvas, chart.Color_PriceLine, x0, priceTrace);
        }
        // The average goes on after the price line and so lies over it where they cross.
        traceFrom(canvas, chart.GetAvePriceColor(), x0, trace);
    }
    // The selection gets today's column: with W 500 and 5 days it is 100 pixels wide.
    CheckSelBuyAvgPrice(chart, canvas, DayStartX(chart, 0), MinuteGeometry(chart).W / dayCount(chart));
}

void DrawMultDaysIndexPrices(TMinuteData& chart, QPainter& canvas)
{
    ResetMineBoxes(chart);
    const int days = std::min(dayCount(chart), int(chart.FMultDayIndexData.size()));
    const TPriceScale y = NowPriceScale(chart, chart.FIndexNowData[0].PrevClose, true);
    const TMultiDaySlotXs xs(chart);
    for (int d = 0; d < days; ++d) {
        const TMultDayIndexDataItemEX& day = chart.FMultDayIndexData[std::size_t(d)];
        const TIndexMinuteDataItems& items = day.Items;
        // The test for today stops one slot before LastOffset, so a price in the newest slot alone
        // does not bring up the line. With LastOffset 0 no slot is looked at and today is skipped.
        if (day.Date == 0 || items.empty() ||
            (d == 0 && !anyNonZero(items, &TIndexMinuteDataItem::Price, chart.LastOffset - 1)))
            continue;
        const int last = std::min(d == 0 ? chart.LastOffset : chart.SessionCount() - 1, int(items.size()) - 1);
        const int x0 = DayStartX(chart, d);
        TSeriesTrace trace = ownDayTrace(chart, xs, d, last, y);
        trace.value = fieldOf(items, &TIndexMinuteDataItem::Price);
        if (d == 0)
            trace.onPoint = MarkersOfDay(chart, canvas, day.Date);
        traceFrom(canvas, chart.Color_PriceLine, x0, trace);
        if (chart.IsNoQuanIndex) {
            const float first = items[0].NPrice != 0 ? items[0].NPrice : items[0].Price;
            // Slot 0 falls back on the ordinary price so that zeros after it repeat a real level
            // and not the base. Indexing without a bounds test relies on last being capped to the
            // item count above.
            trace.value = [&items, first](int j) { return j == 0 ? first : items[std::size_t(j)].NPrice; };
            // The trace is reused, and with the markers left on they would be painted and their
            // boxes recorded a second time.
            trace.onPoint = nullptr;
            traceFrom(canvas, chart.GetAvePriceColor(), x0, trace);
        }
    }
}

void DrawMultStockMultDaysIndexPrices(TMinuteData& chart, QPainter& canvas, int code, TColor color, int slot)
{
    if (slot < 0 || slot >= MinuteSlotCount)
        return;
    const TColor pen = code == chart.MainCodeNumber() ? chart.Color_PriceLine : color;
    // Base and range both belong to this code, so each overlay is scaled to its own previous close
    // and extremes.
    const TPriceScale y = MultNowPriceScale(chart, code, chart.FIndexNowData[std::size_t(slot)].PrevClose, true);
    const TMultDayIndexDataEX& data = chart.FMultStockMultDayIndexData[std::size_t(slot)].Days;
    const int days = std::min(dayCount(chart), int(data.size()));
    const int current = overlayCurrentSlot(chart);
    const TMultiDaySlotXs xs(chart);
    for (int d = 0; d < days; ++d) {
        const TMultDayIndexDataItemEX& day = data[std::size_t(d)];
        const TIndexMinuteDataItems& items = day.Items;
        if (day.Date == 0 || (d == 0 && !anyNonZero(items, &TIndexMinuteDataItem::Price, current - 1)))
            continue;
        // The last slot is not capped to the stored items here: past them fieldOf gives 0 and the
        // line runs on level at the last price. With 100 items and a current slot of 120, slots
        // 100 to 120 repeat slot 99.
        TSeriesTrace trace = overlayDayTrace(chart, xs, d, d == 0 ? current : chart.SessionCount() - 1, y);
        trace.value = fieldOf(items, &TIndexMinuteDataItem::Price);
        if (d == 0)
            trace.onPoint = MarkersOfDay(chart, canvas, day.Date);
        traceFrom(canvas, pen, overlayDayLeft(chart, d), trace);
    }
}

void DrawMultStockMultDaysStockPrices(TMinuteData& chart, QPainter& canvas, int code, TColor color, int slot)
{
    if (slot < 0 || slot >= MinuteSlotCount)
        return;
    const bool mainCode = code == chart.MainCodeNumber();
    const float base = chart.FStockNowData[std::size_t(slot)].PrevClose;
    const TPriceScale y = MultNowPriceScale(chart, code, base, false);
    const TMultDayStockDataEX& data = chart.FMultStockMultDayStockData[std::size_t(slot)].Days;
    const int days = std::min(dayCount(chart), int(data.size()));
    const int current = overlayCurrentSlot(chart);
    const TMultiDaySlotXs xs(chart);
    for (int d = 0; d < days; ++d) {
        const TMultDayStockDataItemEX& day = data[std::size_t(d)];
        const TStockMinuteDataItems& items = day.Items;
        if (day.Date == 0)
            continue;
        const int x0 = overlayDayLeft(chart, d);
        TSeriesTrace trace = overlayDayTrace(chart, xs, d, d == 0 ? current : chart.SessionCount() - 1, y);
        trace.value = fieldOf(items, &TStockMinuteDataItem::AvePrice);
        // While the main code has no price today, only its average is drawn, on the scale of the
        // chart's own TopPrice and BottomPrice and not on the code's overlay range. Unlike the
        // index overlay's test, this one includes the current slot. The continue also passes over
        // the selection check at the end of the loop.
        if (d == 0 && mainCode && !anyNonZero(items, &TStockMinuteDataItem::Price, current)) {
            trace.y = [scale = NowPriceScale(chart, base, false)](float price) { return scale.Y(price); };
            traceFrom(canvas, chart.GetAvePriceColor(), x0, trace);
            continue;
        }
        // The copy keeps the average's trace free of the markers and the price field, because it
        // is drawn after the price line.
        TSeriesTrace priceTrace = trace;
        priceTrace.value = fieldOf(items, &TStockMinuteDataItem::Price);
        // Markers need the main code in slot 0; the other overlays would stack theirs at the same
        // x.
        if (d == 0 && mainCode && slot == 0)
            priceTrace.onPoint = MarkersOfDay(chart, canvas, day.Date);
        traceFrom(canvas, mainCode ? chart.Color_PriceLine : color, x0, priceTrace);
        // Other codes get a price line alone, which keeps the average and the selection check to
        // the main code.
        if (!mainCode)
            continue;
        traceFrom(canvas, chart.GetAvePriceColor(), x0, trace);
        if (d == 0)
            CheckSelBuyAvgPrice(chart, canvas, x0, MinuteGeometry(chart).W / dayCount(chart));
    }
}

}  // namespace ZorControl
