/*
 * Converts between mouse pixels and the bars and prices of the K-line graph, from the price area's
 * rectangle and the view's first bar. The step between bars is in eighths of a pixel, hence the
 * factors of 8.
 */
#include "GraphKit/klinegraph/GraphHistory.h"

#include "ZorControl/general/paint/RoundReal.h"

#include <cstdint>

// Bars and prices under the mouse of the K-line graph.
namespace GraphKit {

using ZorControl::ClampToInt;

int TGraphHistory::BarUnderX(int x) const
{
    const int step = KLineStep();
    if (step == 0)
        return View.ViewStartPos;
    // With a step of 60, Left 10 and x 40, 29 * 8 / 60 gives 3 whole bars after ViewStartPos.
    const std::int64_t barsIn = (std::int64_t(x) - Areas.KLineRect.Left - 1) * 8 / step;
    return ClampToInt(View.ViewStartPos + barsIn);
}

int TGraphHistory::GetCursorPos(int x, int) const
{
    if (KLineStep() == 0)
        return 1;
    int bar = BarUnderX(x);
    CheckAreaStatRange(bar);
    return bar;
}

float TGraphHistory::GetCursorPrice(int, int y) const
{
    const TPixelRect& price = Areas.KLineRect;
    // On or beyond the area's top and bottom edges the price is 0.
    if (y < std::int64_t(price.Top) + 1 || y > std::int64_t(price.Bottom) - 1)
        return 0;
    const float height = float(std::int64_t(price.Bottom) - price.Top);
    return MinPrice + float(std::int64_t(price.Bottom) - y) * (MaxPrice - MinPrice) / height;
}

int TGraphHistory::XOfCursorPos() const
{
    const std::int64_t offset = (std::int64_t(CursorPos) - View.ViewStartPos) * KLineStep() / 8;
    return ClampToInt(std::int64_t(Areas.KLineRect.Left) + KLinePara() + 1 + offset);
}

}  // namespace GraphKit
