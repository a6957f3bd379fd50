/*
 * Works out grid rows, section heights and an index minute's x from the arguments alone, keeping
 * no state.
 */
#include "ZorControl/quote/intraday/layout/MinuteGridRules.h"

#include "ZorControl/general/paint/RoundReal.h"

#include <algorithm>

namespace ZorControl {

TMinuteGridRows MinuteGridRows(int height)
{
    if (height >= 570)
        return {7, 10};
    if (height < 370)
        return {3, 4};
    return {5, 7};
}

TMinuteSections MinuteSections(int drawHeight, const TMinuteGridRows& rows)
{
    const int all = 2 * rows.priceRows + rows.bottomRows;
    if (all == 0)
        return {};
    const float ratio = float(rows.priceRows) / float(all);
    const int price = RoundReal(double(drawHeight) * ratio);
    // The bottom takes what rounding leaves, so the three parts add up to the height: 510 with 5
    // and 7 rows gives 150, 150 and 210.
    return {price, drawHeight - 2 * price};
}

int PriceGridLineCount(int priceRows, bool compact)
{
    return priceRows == 3 || (compact && priceRows == 5) ? priceRows : priceRows - 1;
}

int IndexMinuteX(const TMinuteSpan& span, int minute, int minuteCount, int last)
{
    // Pinned to lastX, so rounding cannot leave the session's last minute short of it.
    if (minute == minuteCount - 1)
        return span.lastX;
    const int half = minuteCount / 2;
    if (last > half)
        return span.left + RoundReal(double(span.width) * minute / minuteCount);
    return half > 0 ? span.left + RoundReal(minute * (span.width / 2.0) / half) : span.left;
}

}  // namespace ZorControl
