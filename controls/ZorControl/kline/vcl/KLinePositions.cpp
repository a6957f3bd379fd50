/*
 * Converts between client pixels and bars or prices, using the view's first bar, the bar spacing
 * in eighths of a pixel and the K pane's rectangle. Sums are formed in 64 bits and then brought
 * back into int. Bar results may lie outside the data, so a caller that indexes the bars must
 * check the range or use ClampToBars first.
 */
#include "ZorControl/kline/vcl/KLinePositions.h"

#include "ZorControl/general/paint/RoundReal.h"
#include "ZorControl/kline/chartstate/KLineChartState.h"

#include <algorithm>

namespace ZorControl::KLineInteraction {

int GetCursorPos(const TKLineChartState& chart, int x)
{
    return chart.BarAt(x);
}

int SlotAt(const TKLineChartState& chart, int x)
{
    const TKLineView& view = chart.Data.View;
    // Without a spacing the division below would be by zero.
    if (view.BarSpacing8 == 0)
        return view.ViewStartPos;
    // With the pane's left at 50, a spacing of 60 and x at 81, 30 * 8 / 60 gives 4 slots after the
    // window's first bar.
    const std::int64_t offset = (std::int64_t(x) - chart.Geometry.KLineRect.Left - 1) * 8 / view.BarSpacing8;
    return ClampToInt(offset + view.ViewStartPos);
}

float GetCursorPrice(const TKLineChartState& chart, int y)
{
    const TPixelRect& pane = chart.Geometry.KLineRect;
    // Passing this test also means that the pane's height is not zero, which the division below
    // needs.
    if (y <= pane.Top || y >= pane.Bottom)
        return 0;
    const double height = double(pane.Bottom) - pane.Top;
    const double range = double(chart.Data.MaxPrice) - chart.Data.MinPrice;
    // For a pane from 100 to 300 and prices from 10 to 20, y 250 gives 10 + 50 * 10 / 200 = 12.5.
    return float(chart.Data.MinPrice + (double(pane.Bottom) - y) * range / height);
}

int GetCursorStep(const TKLineChartState& chart, Qt::KeyboardModifiers shift)
{
    return CursorStep(chart.Data.View.KLineDrawNum, shift);
}

int CursorStep(int drawNum, Qt::KeyboardModifiers shift)
{
    // With Ctrl, 120 bars give 13 and 5 bars give 1.
    return shift.testFlag(Qt::ControlModifier) ? drawNum / 10 + 1 : 1;
}

int XOfCursorPos(const TKLineChartState& chart)
{
    // In 64 bits: the owner may have put the cursor on any index.
    const TKLineView& view = chart.Data.View;
    const std::int64_t bars = std::int64_t(chart.Cursor.CursorPos) - view.ViewStartPos;
    // Multiplying before dividing by 8 keeps the fractions of a pixel: four bars at spacing 60 are
    // 30 pixels, not 4 * 7 = 28.
    return ClampToInt(chart.Geometry.KLineRect.Left + view.CandleHalf + bars * view.BarSpacing8 / 8 + 1);
}

int PosOfKLineIndex(const TKLineChartState& chart, int index)
{
    const TKLineView& view = chart.Data.View;
    return ClampToInt((std::int64_t(index) - view.ViewStartPos) * view.BarSpacing8 / 8 +
                      chart.Geometry.KLineRect.Left);
}

bool KVisible(const TKLineChartState& chart)
{
    const TKLineDisplayMode mode = chart.Data.GetKLineDisplayMode();
    return mode != kdmT && mode != kdmV && !chart.Data.NowIsMult;
}

int ClampToBars(const TKLineChartState& chart, int index)
{
    const int last = int(chart.Data.HisData.size()) - 1;
    // The 0 returned without bars is not a valid index, so callers must still test for an empty
    // list.
    return last < 0 ? 0 : std::clamp(index, 0, last);
}

TCandleHit InCandleRact(const TKLineChartState& chart, int x, int y)
{
    TCandleHit hit;
    hit.Bar = GetCursorPos(chart, x);
    const THisData& bars = chart.Data.HisData;
    // The bar found stays in the result even on this early return; only InCandle remains false.
    if (hit.Bar < 0 || hit.Bar >= int(bars.size()) || hit.Bar > chart.Data.View.ViewEndPos)
        return hit;
    const float price = GetCursorPrice(chart, y);
    const THisDataItem& bar = bars[hit.Bar];
    hit.InCandle = bar.Low <= price && price <= bar.High;
    return hit;
}

int BarOfCursorDate(const TKLineChartState& chart, std::int64_t date)
{
    return BarOfDate(chart.Data.HisData, date);
}

int BarOfDate(const THisData& bars, std::int64_t date)
{
    if (bars.empty() || date < bars.front().Date || date > bars.back().Date)
        return -1;
    // The binary search needs bars in ascending date order. For bars dated 10, 20 and 30, date 25
    // gives index 2 and date 31 has already given -1.
    const auto bar = std::lower_bound(bars.begin(), bars.end(), date,
                                      [](const THisDataItem& item, std::int64_t d) { return item.Date < d; });
    return int(bar - bars.begin());
}

}  // namespace ZorControl::KLineInteraction
