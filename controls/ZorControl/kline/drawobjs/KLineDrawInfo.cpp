/*
 * Converts between bar index and x and between price and y, using the view geometry held in the
 * object's public fields. The fields are read afresh on each call, so a result holds only until
 * the chart changes them.
 */
#include "ZorControl/kline/drawobjs/KLineDrawInfo.h"

#include "ZorControl/general/paint/RoundReal.h"

#include "classlib/DelphiMath.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace ZorControl {

void TKLineDrawInfoObj::SetCodeNum(int value)
{
    CodeNum = value;
    if (OnCodeNumChange)
        OnCodeNumChange();
}

int TKLineDrawInfoObj::ConvertNtoX(int n) const
{
    // Multiplying before dividing keeps fractional spacing from drifting: at BarSpacing8 = 12,
    // three bars give 36 / 8 = 4 pixels.
    const std::int64_t offset = (std::int64_t(n) - ViewStartPos) * BarSpacing8 / 8;
    return ClampToInt(CandleWidth / 2 + std::int64_t(DrawRect.Left) + 1 + offset);
}

int TKLineDrawInfoObj::ConvertXtoN(int x) const
{
    if (BarSpacing8 <= 0)
        return ViewStartPos;
    return ClampToInt((std::int64_t(x) - DrawRect.Left - 1) * 8 / BarSpacing8 + ViewStartPos);
}

int TKLineDrawInfoObj::ConvertPtoY(float price) const
{
    const float range = MaxPrice - MinPrice;
    // The negated test also catches a NaN range, which must not reach the division.
    if (!(range > 0))
        return 1;
    const double height = double(DrawRect.Bottom) - DrawRect.Top;
    // Prices grow upwards and rows downwards: with Top 0, Bottom 100 and prices 10 to 20, price 15
    // gives (2000 - 1500) / 10 = row 50.
    return ClampToInt(DrawRect.Top + RoundReal(float((height * MaxPrice - height * price) / range)));
}

float TKLineDrawInfoObj::ConvertYtoP(int y) const
{
    const double height = double(DrawRect.Bottom) - DrawRect.Top;
    if (height <= 0)
        return 1.0F;
    const float range = MaxPrice - MinPrice;
    return float((height * MaxPrice - (double(y) - DrawRect.Top) * range) / height);
}

bool TKLineDrawInfoObj::IsInIt(int x, int y) const
{
    return DrawRect.Left < x && x < DrawRect.Right && DrawRect.Top < y && y < DrawRect.Bottom;
}

std::int64_t TKLineDrawInfoObj::RoundReal(float value)
{
    return classlib::roundToInt<std::int64_t>(value);
}

int RoundPixel(double value)
{
    return ClampToInt(classlib::roundToInt<std::int64_t>(value));
}

}  // namespace ZorControl
