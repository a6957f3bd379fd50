/*
 * Turns prices into chart ranges: it supplies tick sizes, checks that a snapshot is usable and
 * widens a top and bottom passed by reference. The widening goes through Raise and Lower, so an
 * edge moves only outwards and the steps can be chained.
 */
#include "ZorControl/quote/intraday/scale/RangeRules.h"

#include "ZorControl/quote/intraday/sessions/detail/MinuteSlots.h"

#include <algorithm>

namespace ZorControl::RangeRules {

double PriceTick(int marketType)
{
    switch (marketType) {
    case 1: case 2: case 8: case 11: case 12: case 18: case 40: return 0.001;
    default: return 0.01;
    }
}

bool VolumesPerMinute(int marketType)
{
    return marketType == 31 || marketType == 32 || marketType == 40 || (marketType >= 50 && marketType <= 54) ||
           (marketType >= 60 && marketType <= 62);
}

int CallAuctionStepsRun(int moment, int steps)
{
    // A moment before the auction yields -1 and counts as 0 steps. Flooring steps at 0 keeps the
    // upper bound from falling below the lower one, which std::clamp requires.
    return std::clamp(MinuteSlots::JHJJMomentToOffset(moment), 0, std::max(steps, 0));
}

bool SnapshotComplete(float price, float preClose, float high, float low)
{
    return price > 0 && preClose > 0 && high > 0 && low > 0 && low <= high;
}

void CenterOnPreClose(float& top, float& bottom, float preClose, float high, float low)
{
    const double pc = preClose;
    const double up = double(high) - pc;
    const double down = pc - double(low);
    // The larger move sets both edges: pc 10, high 10.5 and low 9.8 give 9.5 to 10.5. The negated
    // comparison keeps this branch when low is NaN.
    if (up > 0 && (down < 0 || !(up < down))) {
        Raise(top, high);
        Lower(bottom, pc - up);
    } else {
        Raise(top, pc + down);
        Lower(bottom, low);
    }
}

void EnsureOnePercent(float& top, float& bottom, float preClose)
{
    const double pc = preClose;
    // Testing for 0 first avoids the division. Only the top's distance is measured, so the range
    // should already be centred.
    if (pc == 0 || (top - pc) / pc < 0.01) {
        Raise(top, pc * 1.01);
        Lower(bottom, pc * 0.99);
    }
}

bool EnsureTickRange(float& top, float& bottom, float preClose, int rows, double tick)
{
    const double pc = preClose;
    // With pc 10, 4 rows, a tick of 0.01 and top 10.02, a row spans 0.005, so the range grows to
    // 9.96 and 10.04.
    if (rows <= 0 || !((top - pc) / rows < tick))
        return false;
    Raise(top, pc + rows * tick);
    Lower(bottom, pc - rows * tick);
    return true;
}

void EnsureMinimumRange(float& top, float& bottom, float preClose, int rows, double tick)
{
    EnsureTickRange(top, bottom, preClose, rows, tick);
    EnsureOnePercent(top, bottom, preClose);
}

void WidenByAverages(float& top, float& bottom, std::span<const TL2RealMinInfo> minutes)
{
    for (const TL2RealMinInfo& minute : minutes) {
        for (const float average : {minute.SelPriceAve, minute.BuyPriceAve}) {
            Raise(top, average);
            if (average > 0)
                Lower(bottom, average);
        }
    }
}

}  // namespace ZorControl::RangeRules
