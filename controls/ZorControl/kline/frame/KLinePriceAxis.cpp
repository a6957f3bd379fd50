/*
 * Chooses a price step for the K pane and computes the values to label with their pixel rows.
 * PriceAxis takes the first step wide enough for the grid, counts the labels it would give, moves
 * at most one step finer or coarser, and walks again for the final ticks. The volume axis text is
 * a separate calculation.
 */
#include "ZorControl/kline/frame/KLinePriceAxis.h"

#include "ZorControl/general/paint/RoundReal.h"
#include "classlib/DelphiFormat.h"

#include <cmath>

namespace ZorControl::KLineFrame {

namespace {

constexpr int BottomClearance = 5;  // no label this close to the pane's bottom
constexpr int FewestLabels = 3;     // at most this many: one step finer
constexpr int MostLabels = 7;       // more than this many: one step coarser
// A walk over more values than this has lost its step to the range (a price
// far beyond the widest step); it stops there.
constexpr int WalkLimit = 2000;

double rangeOf(const TPriceAxisInput& input)
{
    return input.MaxPrice - input.MinPrice;
}

bool drawable(const TPriceAxisInput& input)
{
    const double range = rangeOf(input);
    return input.GridNum > 0 && std::isfinite(range) && range > 0 && std::isfinite(input.MinPrice) &&
           input.Bottom > input.Top;
}

}  // namespace

int AxisPriceY(const TPriceAxisInput& input, double price)
{
    const double range = rangeOf(input);
    // Written as a negation so that a NaN range also ends here.
    if (!(range > 0))
        return input.Bottom;
    return input.Bottom - RoundReal((price - input.MinPrice) / range * double(input.Bottom - input.Top));
}

int FirstPriceStep(const TPriceAxisInput& input, TAxisPass pass)
{
    if (!drawable(input))
        return -1;
    const double raw = rangeOf(input) / input.GridNum;
    for (int i = 0; i < PriceStepCount; ++i) {
        // With prices 10 to 20 and GridNum 4, raw is 2.5 and the step becomes 5.
        if (PriceSteps[i] >= raw)
            return i;
    }
    return pass == TAxisPass::Cursor ? PriceStepCount - 1 : -1;
}

std::vector<TPriceTick> PriceTicks(const TPriceAxisInput& input, int stepIndex)
{
    std::vector<TPriceTick> ticks;
    if (!drawable(input) || stepIndex < 0 || stepIndex >= PriceStepCount)
        return ticks;
    const double unit = PriceStepUnits[stepIndex];
    // A minimum of 23 with step 5 has unit 10, so the walk starts at 20; labels below the range
    // are dropped further down.
    const double start = std::trunc(input.MinPrice / unit) * unit;
    for (int k = 0; k < WalkLimit; ++k) {
        // Multiplying by k keeps rounding errors from adding up along the walk.
        const double value = start + k * PriceSteps[stepIndex];
        const int y = AxisPriceY(input, value);
        // Rows rise on screen as values grow, so nothing after this one can fit.
        if (y <= input.Top)
            break;
        if (y < input.Bottom - BottomClearance)
            ticks.push_back({value, y});
    }
    return ticks;
}

TPriceAxis PriceAxis(const TPriceAxisInput& input, TAxisPass pass)
{
    int index = FirstPriceStep(input, pass);
    if (index < 0)
        return {};
    const auto trial = PriceTicks(input, index).size();
    // The correction is made once. For prices 10 to 20 in a pane from 0 to 200, step 5 labels only
    // 15, so step 2 is taken and labels 12, 14, 16 and 18.
    if (trial <= FewestLabels && index > 0)
        --index;
    else if (trial > MostLabels && index < PriceStepCount - 1)
        ++index;
    return {index, PriceTicks(input, index)};
}

QString VolumeAxisText(double maxVolume, int k)
{
    if (!std::isfinite(maxVolume))
        maxVolume = 0;
    // A maximum of 3,000,000 gives 300, 200 and 100 for k 0, 1 and 2.
    return classlib::formatFloat(u"#########0", (maxVolume - k * maxVolume / 3) / 10000);
}

}  // namespace ZorControl::KLineFrame
