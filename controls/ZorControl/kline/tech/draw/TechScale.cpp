#include "ZorControl/kline/tech/draw/detail/TechScale.h"

#include "ZorControl/general/paint/detail/RoundReal.h"
#include "ZorControl/kline/tech/model/TechPaneData.h"

namespace ZorControl::TechDraw {

namespace {

// Round((h x max - h x v) / (max - min)) in single precision; 0 for an empty range.
int scaled(float height, float maxValue, float minValue, float value)
{
    const float range = maxValue - minValue;
    if (!(range != 0))
        return 0;
    const float numerator = height * maxValue - height * value;
    const float quotient = numerator / range;
    return RoundReal(quotient);
}

}  // namespace

int TLineScale::Y(float value) const
{
    const float clamped = value < Min ? Min : (value > Max ? Max : value);
    return Top + scaled(Height, Max, Min, clamped);
}

int TLineScale::ZeroOffset() const
{
    return scaled(Height, Max, Min, 0.0F);
}

int TBarScale::Y(float value) const
{
    return Top + scaled(Height, Max, Min, value);
}

int LineHeight(const TTechPaneData& pane)
{
    const auto& r = pane.PaneRect;
    return r.Bottom - r.Top - pane.RectDateHight - pane.TechTitleHeight - 2;
}

TLineScale LineScale(const TTechPaneData& pane, int top)
{
    return LineScale(pane, top, LineHeight(pane));
}

TLineScale LineScale(const TTechPaneData& pane, int top, int height)
{
    return {top, float(height), pane.MaxTech, pane.MinTech};
}

TBarScale BarScale(const TTechPaneData& pane)
{
    const auto& r = pane.PaneRect;
    return {r.Top + pane.TechTitleHeight, float(r.Bottom - r.Top - pane.TechTitleHeight - pane.RectDateHight),
            pane.MaxTech, pane.MinTech};
}

int ZeroLineY(const TTechPaneData& pane)
{
    const int top = pane.PaneRect.Top + pane.TechTitleHeight;
    return top + LineScale(pane, top).ZeroOffset();
}

}  // namespace ZorControl::TechDraw
