/*
 * Converts indicator values into pixel rows and gathers what the mark routines need from a pane.
 * Both scales go through scaled and offsetFrom; the line scale first limits the value to its
 * range, the bar scale does not. The builder functions copy the pane's MaxTech and MinTech, so a
 * scale must be built after any change to them.
 */
#include "ZorControl/kline/tech/draw/TechScale.h"

#include "ZorControl/general/paint/RoundReal.h"
#include "ZorControl/kline/tech/draw/TechMarkFrame.h"
#include "ZorControl/kline/tech/model/TechPaneData.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace ZorControl::TechDraw {

namespace {

// Beyond any pixel a pane has, and inside what rounds into int.
constexpr float PixelLimit = 1e9F;

// Round((h x max - h x v) / (max - min)) in single precision; 0 for an empty
// range; an offset too large for a pixel is kept PixelLimit out.
int scaled(float height, float maxValue, float minValue, float value)
{
    const float range = maxValue - minValue;
    // Only a range of exactly 0 returns here; a NaN range goes on and ends as 0 in the rounding
    // below.
    if (!(range != 0))
        return 0;
    // With height 100, Max 10, Min -10 and value 5 this is 1000 - 500 = 500, and 500 / 20 puts the
    // value 25 pixels below the top. Factoring out height could change the float rounding and move
    // a pixel.
    const float numerator = height * maxValue - height * value;
    const float quotient = numerator / range;
    return RoundReal(std::clamp(quotient, -PixelLimit, PixelLimit));  // NaN passes and rounds to 0
}

int offsetFrom(int top, int offset)
{
    // The sum is taken in 64 bits, since top plus an offset near PixelLimit may not fit into int.
    return ClampToInt(std::int64_t(top) + offset);
}

}  // namespace

bool TLineScale::Skips(float value) const
{
    return OddValues == TOddValues::Skip && !std::isfinite(value);
}

float TLineScale::Clamped(float value) const
{
    if (value > Max)
        return Max;
    // The two returns differ only for NaN, which fails both comparisons: here it becomes Min,
    // below it stays NaN and Y places it at Top.
    if (OddValues == TOddValues::Clamp)
        return value >= Min ? value : Min;
    return value < Min ? Min : value;
}

int TLineScale::Y(float value) const
{
    return offsetFrom(Top, scaled(Height, Max, Min, Clamped(value)));
}

int TLineScale::ZeroOffset() const
{
    // Zero is not limited to the range, so the offset can leave the scale: Height 100, Max 10 and
    // Min 5 give 1000 / 5 = 200.
    return scaled(Height, Max, Min, 0.0F);
}

int TLineScale::ZeroY() const
{
    return offsetFrom(Top, ZeroOffset());
}

int TBarScale::Y(float value) const
{
    return offsetFrom(Top, scaled(Height, Max, Min, value));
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

TMarkFrame MarkFrame(const TTechPaneData& pane)
{
    TMarkFrame frame;
    // The frame borrows the pane's containers, so it must not outlive the pane.
    frame.Values = &pane.TechValue;
    frame.Bars = &pane.HisData;
    frame.ViewStartPos = pane.ViewStartPos;
    frame.ViewEndPos = pane.ViewEndPos;
    frame.BarLeft = pane.L0();
    frame.CandleHalf = pane.CandleHalf;
    frame.CandleWidth = pane.CandleWidth;
    frame.BarSpacing8 = pane.BarSpacing8;
    frame.CandleUp = frame.PriceUp = pane.Color_PriceUp;
    frame.CandleDown = frame.PriceDown = pane.Color_PriceDown;
    return frame;
}

int ZeroLineY(const TTechPaneData& pane)
{
    const int top = pane.PaneRect.Top + pane.TechTitleHeight;
    return LineScale(pane, top).ZeroY();
}

}  // namespace ZorControl::TechDraw
