/*
 * Builds the date strip under the pane and draws it in runs of one colour. PaneDateStrip turns the
 * pane's view into labels, DateLabelColors gives a colour for each label at the same index, and
 * DrawDate walks both lists together, so neither may be filtered or reordered alone.
 */
#include "ZorControl/kline/tech/readouts/detail/TechDateStrip.h"

#include "ZorControl/kline/tech/model/TechPaneData.h"
#include "ZorControl/kline/tech/readouts/TechDates.h"

namespace ZorControl::TechReadouts {

namespace {

using KLineFrame::TDateLabelKind;
using KLineFrame::TDateStrip;

constexpr int kMinuteStartBeyondRight = 60;

}  // namespace

// Strip positions count from the pane's left edge, not from the canvas's.
int DateStripX(const TTechPaneData& pane, int bar)
{
    return pane.BarX(bar) - pane.PaneRect.Left;
}

TDateStrip PaneDateStrip(const TTechPaneData& pane)
{
    // Periods outside the range from day bars to 7 give an empty strip, for which DrawDate paints
    // nothing.
    if (pane.Period < hpDay || pane.Period > 7)
        return {};
    KLineFrame::TDateStripInput input;
    input.Bars = pane.HisData;
    input.ViewStartPos = pane.ViewStartPos;
    input.ViewEndPos = pane.ViewEndPos;
    input.BarX = [&pane](int bar) { return DateStripX(pane, bar); };
    input.MinuteBars = IsMinutePeriod(pane.Period);
    input.RightLimit = pane.DateRect.Right;
    input.MinuteStartX = pane.PaneRect.Right - pane.MarginRight + kMinuteStartBeyondRight;
    return KLineFrame::DateStripLabels(input);
}

std::vector<TColor> DateLabelColors(const TTechPaneData& pane, const TDateStrip& strip)
{
    std::vector<TColor> colors;
    // On minute bars all labels share one colour. On longer bars the labels start in the up colour
    // and change after the first year label.
    TColor color = IsMinutePeriod(pane.Period) ? pane.Color_DatesColor : pane.Color_PriceUp;
    for (const KLineFrame::TDateLabel& label : strip.Labels) {
        colors.push_back(color);
        // The switch follows the push, so the year label itself keeps the old colour: month, year,
        // month gives up, up, dates colour.
        if (label.Kind == TDateLabelKind::Year)
            color = pane.Color_DatesColor;
    }
    return colors;
}

void DrawDate(QPainter& canvas, const TTechPaneData& pane)
{
    const TDateStrip strip = PaneDateStrip(pane);
    const std::vector<TColor> colors = DateLabelColors(pane, strip);
    // The shared drawing writes a strip in one text colour: one call per run of labels.
    std::size_t first = 0;
    while (first < strip.Labels.size()) {
        std::size_t end = first;
        // The first comparison is of a label with itself, so each pass takes at least one label
        // and the outer loop ends. Colours A, A, B give the ranges 0 to 2 and 2 to 3, the end
        // excluded.
        while (end < strip.Labels.size() && colors[end] == colors[first])
            ++end;
        TDateStrip part{strip.SmallFont, {strip.Labels.begin() + long(first), strip.Labels.begin() + long(end)}};
        KLineFrame::DrawDateStrip(canvas, part, pane.DateRect.Top, {colors[first], clGray, pane.Color_Border});
        first = end;
    }
}

}  // namespace ZorControl::TechReadouts
