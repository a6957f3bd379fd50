/*
 * Translates the chart's selection into a span of bars and has GraphKit compute the figures of the
 * security and of the reference index over it.
 */
#include "IntradayChartL2/rangestat/AreaStatFigures.h"

#include "ZorControl/kline/chartstate/KLineChartState.h"
#include "ZorControl/kline/klinedata/BarSearch.h"
#include "ZorControl/kline/vcl/KLinePositions.h"

namespace IntradayChartL2 {

TAreaStatFigures AreaStatFigures(const ZorControl::THisData& bars, const ZorControl::THisData& indexBars,
                                 TAreaStatSelection selection, const TAreaStatInputs& inputs)
{
    TAreaStatFigures figures;
    // Added in 64 bits so that the sum cannot overflow before it is clamped. With LeftBar 40 and
    // indices 100 to 109 the span runs from bar 40 to 49, ten bars.
    const std::int64_t last = std::int64_t(selection.LeftBar) + selection.LastIndex - selection.FirstIndex;
    figures.Span = {selection.LeftBar, ZorControl::ClampToInt(last), selection.FirstIndex};
    const auto isUpAt = [&bars](std::int32_t pos) { return ZorControl::BarSearch::GetIsUpAtPos(bars, pos); };
    figures.Stock = GraphKit::RangeFigures(bars, inputs.UseQuanDate, isUpAt, figures.Span,
                                           inputs.IsIndex ? 0 : inputs.Circulation);
    if (inputs.IsIndex)
        figures.Stock.Mean = 0;
    // Must follow the stock figures, whose previous close it takes.
    figures.Index = GraphKit::IndexRangeFigures(bars, figures.Span, indexBars, THistoryPeriod(inputs.Period),
                                                figures.Stock.PrevClose, inputs.CurrentYear);
    return figures;
}

TAreaStatSelection SelectionOf(const ZorControl::TKLineChartState& chart)
{
    const auto& area = chart.Data.AreaStat;
    // The left bar comes from the selection's first bound, not from its indices.
    return {area.GetIndex(0), area.GetIndex(1), ZorControl::KLineInteraction::GetCursorPos(chart, area.GetBound(0))};
}

}  // namespace IntradayChartL2
