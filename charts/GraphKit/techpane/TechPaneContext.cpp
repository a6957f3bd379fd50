/*
 * Builds the per-paint context of the indicator area and converts it into the inputs of
 * ZorControl's drawing routines. Colours come from the caller and the current theme sets, while
 * values, bars and the view window come from the major series. The mark frame and the two scales
 * are then derived from those fields on each call, so a scale reflects the value range held at
 * that moment.
 */
#include "GraphKit/techpane/TechPaneContext.h"

#include "GraphKit/graphbase/detail/ThemeColors.h"
#include "GraphKit/klinemodel/BaseKLine.h"

#include "ZorControl/general/paint/RoundReal.h"

namespace GraphKit {

QString GWWLDDaoVal;
QString GWWLDHengVal;

TTechPaneColors ReadTechPaneColors(TColor candleUp, TColor candleDown, TColor grid, TColor labels)
{
    TTechPaneColors colors;
    colors.CandleUp = candleUp;
    colors.CandleDown = candleDown;
    colors.Grid = grid;
    colors.Labels = labels;
    // Without a current colour set, Backgd, PriceUp and PriceDown keep their default of 0.
    if (const auto set = CurrentColorSet()) {
        colors.Backgd = TColor(set->GetColor(QStringLiteral("Backgd")));
        colors.PriceUp = TColor(set->GetColor(QStringLiteral("PriceUp")));
        colors.PriceDown = TColor(set->GetColor(QStringLiteral("PriceDown")));
    }
    // The lookup captures its own copy of set2, because it is called after this function has
    // returned.
    if (auto set2 = CurrentColorSet2())
        colors.ByKey = [set2](const QString& key) { return TColor(set2->GetColor(key)); };
    return colors;
}

void TTechPaneContext::TakeSeries(TBaseKLine& kline)
{
    Values = &kline.GetTechValue();
    Bars = &kline.GetBars();
    Geometry.ViewStartPos = kline.GetViewStartPos();
    Geometry.ViewEndPos = kline.GetViewEndPos();
    Period = kline.Period;
    // The window is read from the series when the callable runs, not from the Geometry copied
    // above. GetMaxMinValue has to come first, as TechMax and TechMin are read for its result.
    SeriesRange = [&kline] {
        kline.GetMaxMinValue(kline.GetViewStartPos(), kline.GetViewEndPos());
        return std::pair{kline.TechMax, kline.TechMin};
    };
}

int TTechPaneContext::Height() const
{
    // The subtraction is done in 64 bits: a Bottom of 2000000000 and a Top of -2000000000 differ
    // by 4000000000, which an int cannot hold.
    return ZorControl::ClampToInt(std::int64_t(Geometry.TechRect.Bottom) - Geometry.TechRect.Top);
}

std::vector<int> TTechPaneContext::ParamValues() const
{
    std::vector<int> values;
    values.reserve(Param.ValueItems.size());
    for (const TTechParamValueItem& item : Param.ValueItems)
        values.push_back(item.DataValue);
    return values;
}

// The frame takes over the Values and Bars pointers without copying the data, so it is usable only
// as long as the series is.
ZorControl::TechDraw::TMarkFrame TTechPaneContext::MarkFrame() const
{
    ZorControl::TechDraw::TMarkFrame frame;
    frame.Values = Values;
    frame.Bars = Bars;
    frame.ViewStartPos = Geometry.ViewStartPos;
    frame.ViewEndPos = Geometry.ViewEndPos;
    frame.BarLeft = Geometry.TechRect.Left;
    frame.CandleHalf = Geometry.KLinePara;
    frame.CandleWidth = Geometry.CandleWidth;
    frame.BarSpacing8 = Geometry.KLineStep;
    frame.CandleUp = Colors.CandleUp;
    frame.CandleDown = Colors.CandleDown;
    frame.PriceUp = Colors.PriceUp;
    frame.PriceDown = Colors.PriceDown;
    frame.StopAtLineEnd = true;
    return frame;
}

ZorControl::TechDraw::TLineScale TTechPaneContext::LineScale(int base) const
{
    // Unlike ZorControl's pane, which skips them, the graph clamps values that
    // are not finite: NaN to the minimum.
    return {base, float(Height()), MaxTechValue, MinTechValue, ZorControl::TechDraw::TOddValues::Clamp};
}

// The base is fixed to the top of the area here, whereas LineScale leaves it to the caller.
ZorControl::TechDraw::TBarScale TTechPaneContext::BarScale() const
{
    return {Geometry.TechRect.Top, float(Height()), MaxTechValue, MinTechValue};
}

}  // namespace GraphKit
