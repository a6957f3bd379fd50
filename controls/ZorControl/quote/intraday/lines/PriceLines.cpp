/*
 * Draws the price pane's lines by filling a TSeriesTrace with callbacks for a slot's value, x and
 * y, then handing it to TraceSeries with a pen already moved to the line's start. DrawPriceLines
 * picks the index or the stock path, which goes on to the one-day drawing here or to the multi-day
 * functions. With MultStockMultDays set and IsAHCode clear, the single-security functions return
 * at once and drawOverlays draws instead. Passes over the same series reuse one trace, so a
 * callback left unchanged carries over to the next line. The hit boxes in the chart are shared
 * state, emptied before markers are drawn anew.
 */
#include "ZorControl/quote/intraday/lines/PriceLines.h"

#include "ZorControl/quote/intraday/layout/MinuteGridRules.h"
#include "ZorControl/quote/intraday/layout/detail/MinuteLayout.h"
#include "ZorControl/quote/intraday/lines/detail/LeadingBars.h"
#include "ZorControl/quote/intraday/lines/LinePen.h"
#include "ZorControl/quote/intraday/lines/detail/MineMarkers.h"
#include "ZorControl/quote/intraday/lines/detail/MultiDayLines.h"
#include "ZorControl/quote/intraday/model/detail/MinuteData.h"
#include "ZorControl/quote/intraday/sessions/detail/MinuteSlots.h"

#include <algorithm>

namespace ZorControl {

namespace {

// Guards the previous close, the base from which y is computed: 0.01 passes, 0 and negative values
// do not.
bool isPrice(float value)
{
    return value >= 0.01F;  // false for NaN too
}

// A Mini chart keeps to the one-day drawing even when several days are selected.
bool multiDay(const TMinuteData& chart)
{
    return chart.GetMinuteGraphDays() > 1 && !chart.Mini;
}

// Nothing is drawn, the call to CheckSelBuyAvgPrice included, until LastOffset is above 0,
// PreClose is a usable base and the series has entries. The average comes first, so the price line
// lies over it.
void drawOneDayStock(TMinuteData& chart, QPainter& canvas)
{
    const float base = chart.PreClose;
    const auto series = chart.FStockMinuteData[0];
    if (chart.LastOffset <= 0 || !isPrice(base) || !series || series->empty())
        return;
    const TStockMinuteDataItems& items = *series;
    const TMinuteGeometry g = MinuteGeometry(chart);
    const TLocadStockNowData& now = chart.FStockNowData[0];
    const auto y = [&chart, base](float price) { return CalcNowPriceY(chart, price, base, false); };
    TSeriesTrace trace;
    trace.last = LastLineSlot(chart, int(items.size()));
    trace.x = [&chart](int slot) { return OneDaySlotX(chart, slot); };
    trace.y = y;

    // With IsL2 set, a zero NowPrice together with a nonzero TodayOpen leaves the average line
    // out; any other combination draws it.
    if (now.NowPrice != 0 || !chart.IsL2 || now.TodayOpen == 0) {
        TLinePen pen(canvas, chart.GetAvePriceColor());
        pen.MoveTo(g.L, y(items[0].AvePrice));
        trace.value = [&items](int slot) { return items[std::size_t(slot)].AvePrice; };
        TraceSeries(pen, trace);
    }
    if (std::any_of(items.begin(), items.end(), [](const auto& item) { return item.Price != 0; })) {
        ResetMineBoxes(chart);
        TLinePen pen(canvas, chart.GetPriceLineColor());
        // The first stroke is vertical at the left edge, from the first minute's price to the
        // open, and the trace goes on from the open. With a first price of 10.20 and an open of
        // 10.00 it spans these two levels.
        pen.MoveTo(g.L, y(items[0].Price));
        pen.LineTo(g.L, y(now.TodayOpen));
        trace.value = [&items](int slot) { return items[std::size_t(slot)].Price; };
        // onPoint is set only now, after the average's pass, so the markers go with the price line
        // alone; an IsAHCode chart gets none.
        if (!chart.IsAHCode)
            trace.onPoint = MarkersOfDay(chart, canvas, chart.RecDate);
        TraceSeries(pen, trace);
    }
    CheckSelBuyAvgPrice(chart, canvas, g.L, g.W);
}

void drawOneDayIndex(TMinuteData& chart, QPainter& canvas)
{
    const float base = chart.PreClose;
    const TLocadIndexNowData& now = chart.FIndexNowData[0];
    const auto series = chart.FIndexMinuteData[0];
    if (chart.LastOffset <= 0 || !isPrice(base) || now.TodayOpen == 0 || now.NowPrice == 0 || !series ||
        series->empty())
        return;
    const TIndexMinuteDataItems& items = *series;
    // Bounds both the search below and the trace. The search ends at last + 1, so LastLineSlot has
    // to return less than the series size, and a nonzero price after the drawn slots does not
    // count.
    const int last = LastLineSlot(chart, int(items.size()));
    if (std::none_of(items.begin(), items.begin() + last + 1, [](const auto& item) { return item.Price != 0; }))
        return;
    const TMinuteGeometry g = MinuteGeometry(chart);
    const int slotCount = chart.SessionCount();
    TSeriesTrace trace;
    trace.last = last;
    trace.x = [g, slotCount, last](int slot) { return IndexMinuteX({g.L + 1, g.W, g.R - 1}, slot, slotCount, last); };

    ResetMineBoxes(chart);
    TLinePen pen(canvas, chart.GetPriceLineColor());
    trace.y = [&chart, base](float price) { return CalcNowPriceY(chart, price, base, true); };
    pen.MoveTo(g.L + 1, trace.y(now.TodayOpen));
    pen.LineTo(g.L + 1, trace.y(items[0].Price));
    trace.value = [&items](int slot) { return items[std::size_t(slot)].Price; };
    trace.onPoint = MarkersOfDay(chart, canvas, chart.RecDate);
    TraceSeries(pen, trace);

    if (chart.IsNoQuanIndex) {
        TLinePen twin(canvas, chart.GetAvePriceColor());
        // The twin keeps x and last of the main line and replaces y, value and onPoint. Clearing
        // onPoint stops the markers from being drawn a second time.
        trace.y = [&chart, base](float price) { return CalcNowPriceY(chart, price, base, false); };
        // A first NPrice of 0 falls back to the previous close, so the line starts at the base
        // level and not at price 0. A 0 in a later slot is passed on as it is.
        const float first = items[0].NPrice != 0 ? items[0].NPrice : base;
        trace.value = [&items, first](int slot) { return slot == 0 ? first : items[std::size_t(slot)].NPrice; };
        trace.onPoint = nullptr;
        twin.MoveTo(trace.x(0), trace.y(first));
        TraceSeries(twin, trace);
    }
}

void drawOverlays(TMinuteData& chart, QPainter& canvas)
{
    // Slots from MinuteSlotCount on are left out even if MaxMultStock is larger. An empty slot is
    // passed over without closing the gap, so slot 2 keeps its own colour when slot 1 is empty.
    const int overlayCount = std::min(chart.MaxMultStock, MinuteSlotCount);
    for (int slot = 0; slot < overlayCount; ++slot) {
        const QString& code = chart.FMultStock[std::size_t(slot)];
        if (code.isEmpty())
            continue;
        const TColor color = chart.GetPriceLineListColor(slot);
        // toInt reads the code as a decimal number: "000123" arrives as 123, and text that is no
        // number as 0.
        if (chart.GetMultStockIndex(slot))
            DrawMultStockMultDaysIndexPrices(chart, canvas, code.toInt(), color, slot);
        else
            DrawMultStockMultDaysStockPrices(chart, canvas, code.toInt(), color, slot);
    }
}

}  // namespace

void DrawPriceLines(TMinuteData& chart, QPainter& canvas)
{
    // Emptied here too, because the line functions can return before their own reset, and the
    // boxes of the previous paint would then stay in the chart.
    ResetMineBoxes(chart);
    if (chart.IsIndex) {
        // The bars go first so that the index line is painted over them.
        if (chart.GetMinuteGraphDays() == 1 && !chart.IsHIndexCode)
            DrawLingXian(chart, canvas);
        DrawIndexPrices(chart, canvas);
    } else {
        if (chart.GetTabIndex() == mtGatherCompetePrice && !chart.FStockJHJJData.empty())
            DrawCompetePrice(chart, canvas);
        DrawStockPrices(chart, canvas);
    }
    if (chart.MultStockMultDays && !chart.IsAHCode)
        drawOverlays(chart, canvas);
}

// The early return mirrors the condition for the overlays in DrawPriceLines, so a stock is drawn
// by one of the two, never by both.
void DrawStockPrices(TMinuteData& chart, QPainter& canvas)
{
    if (chart.MultStockMultDays && !chart.IsAHCode)
        return;
    if (multiDay(chart))
        DrawMultDaysStockPrices(chart, canvas);
    else
        drawOneDayStock(chart, canvas);
}

void DrawIndexPrices(TMinuteData& chart, QPainter& canvas)
{
    if (chart.MultStockMultDays)
        return;
    if (multiDay(chart))
        DrawMultDaysIndexPrices(chart, canvas);
    else
        drawOneDayIndex(chart, canvas);
}

void DrawCompetePrice(TMinuteData& chart, QPainter& canvas)
{
    if (chart.MultStockMultDays && !chart.IsAHCode)
        return;
    const TStockJHJJData& steps = chart.FStockJHJJData;
    // A number of steps, limited by the time in Moment and by the data at hand, so the last index
    // traced is count - 1.
    const int count = std::min(MinuteSlots::JHJJMomentToOffset(chart.Moment), int(steps.size()));
    if (count <= 0 || std::none_of(steps.begin(), steps.begin() + count, [](const auto& s) { return s.Price != 0; }))
        return;
    ResetMineBoxes(chart);
    const TMinuteGeometry g = MinuteGeometry(chart);
    const int stripWidth = CallAuctionStripWidth(chart);
    const int parts = chart.OffSet + 100;
    TSeriesTrace trace;
    trace.last = count - 1;
    trace.value = [&steps](int step) { return steps[std::size_t(step)].Price; };
    // Step 99 is set on the strip's right edge, and so is every step when parts is 0, which avoids
    // the division. With a strip of 200 pixels and OffSet 0, step 50 lies 100 pixels in and step
    // 99 at 200, where the formula would give 198.
    trace.x = [&g, stripWidth, parts](int step) {
        if (step == 99 || parts == 0)
            return g.L + stripWidth;
        return g.L + RoundReal(double(stripWidth) * step / parts);
    };
    trace.y = [&chart](float price) { return CalcNowPriceY(chart, price, chart.PreClose, false); };
    TLinePen pen(canvas, chart.GetPriceLineColor());
    pen.MoveTo(g.L, trace.y(steps[0].Price));
    TraceSeries(pen, trace);
}

void CheckSelBuyAvgPrice(TMinuteData& chart, QPainter& canvas, int x0, int width)
{
    if (chart.GetTabIndex() != mtBuySaleAvgPrice || chart.TechNA)
        return;
    const TMinuteGeometry g = MinuteGeometry(chart);
    // lastX comes from the pane's right edge and not from x0 + width, so the session's last slot
    // lands there whatever day was passed in.
    const TSelBuyAvgSpan span{x0, width, chart.SessionCount() + chart.OffSet, chart.SessionCount(), g.R - 2,
                              chart.LastOffset};
    DrawSelBuyAvgLines(canvas, chart.FL2RealMinInfos, span,
                       [&chart](float price) { return CalcNowPriceY(chart, price, chart.PreClose, false); },
                       chart.Color_SelBuyAvg);
}

// Slot 0 is never drawn: index 0 of the trace stands for slot 1, which is why two entries are the
// minimum. With last 10 and 6 entries, trace.last is min(10, 5) - 1 = 4, the index of slot 5.
void DrawSelBuyAvgLines(QPainter& canvas, const TL2RealMinInfoItems& infos, const TSelBuyAvgSpan& span,
                        const std::function<int(float)>& y, TColor color)
{
    if (infos.size() < 2 || span.parts <= 0)
        return;
    TSeriesTrace trace;
    trace.last = std::min(span.last, int(infos.size()) - 1) - 1;  // slots from 1 on
    // For x0 10, width 480 and parts 240, slot 5 falls on 10 + 10 + 1 = 21. The cast to double
    // keeps fractions of a pixel until the rounding.
    trace.x = [span](int index) {
        const int slot = index + 1;
        return slot == span.slotCount - 1 ? span.lastX : RoundReal(span.x0 + double(slot) * span.width / span.parts) + 1;
    };
    trace.y = y;
    // A pointer to member selects the average, sell first and then buy, so both lines share the
    // code and the colour. Each starts at x0 on the level of slot 1.
    for (const auto field : {&TL2RealMinInfo::SelPriceAve, &TL2RealMinInfo::BuyPriceAve}) {
        trace.value = [&infos, field](int index) { return infos[std::size_t(index + 1)].*field; };
        TLinePen pen(canvas, color);
        pen.MoveTo(span.x0, y(infos[1].*field));
        TraceSeries(pen, trace);
    }
}

}  // namespace ZorControl
