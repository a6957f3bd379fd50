#pragma once

#include "ZorControl_export.h"

#include "ZorControl/general/paint/RoundReal.h"

#include <algorithm>

// The grid and section rules both intraday charts follow (TMinuteVcl's and
// GraphKit's): how many grid rows a height takes, how the drawing height is
// cut into the two price halves and the bottom area, and the y of a price.
namespace ZorControl {

struct TMinuteGridRows {
    int priceRows = 0;   // rows of each price half
    int bottomRows = 0;  // rows of the volume (bottom) area
};
// Rows for the chart's height inside its margins.
ZORCONTROL_EXPORT TMinuteGridRows MinuteGridRows(int height);
// The grid lines drawn in each price half: every row boundary on a 3-row chart
// and on a compact 5-row one (the last on the previous-close line), else all
// but the last, which the border draws.
ZORCONTROL_EXPORT int PriceGridLineCount(int priceRows, bool compact);

struct TMinuteSections {
    int price = 0;   // each half above and below the previous-close line
    int bottom = 0;  // the rest of the drawing height
};
// Without grid rows every section is 0 high.
ZORCONTROL_EXPORT TMinuteSections MinuteSections(int drawHeight, const TMinuteGridRows& rows);

// The x extent of a day's minutes: the first minute's x, the plotting width
// and the x of the session's last minute.
struct TMinuteSpan {
    int left = 0;
    int width = 0;
    int lastX = 0;
};
// The x of an index line's minute: a day that has not passed noon (`last` the
// last minute) spreads its morning over the left half.
ZORCONTROL_EXPORT int IndexMinuteX(const TMinuteSpan& span, int minute, int minuteCount, int last);

// The y of a price on a scale symmetric around base: range is the price
// distance of one section (0 becomes base / 80, then 1); a zero price lies on
// the base line zeroY. The result is held within highest..lowest.
// Inline: the chart lines take the y of every point through it.
inline int PriceToY(double price, double base, double range, int zeroY, int section, int highest, int lowest)
{
    if (range == 0)
        range = base / 80;
    if (range == 0)
        range = 1;
    if (price == 0)
        price = base;
    const int y = RoundReal(zeroY - section * (price - base) / range);
    return std::max(highest, std::min(y, lowest));
}

// PriceToY's scale, worked out once for a whole series.
struct ZORCONTROL_EXPORT TPriceScale {
    double base = 0;
    double range = 0;
    int zeroY = 0;
    int section = 0;
    int highest = 0;
    int lowest = 0;
    int Y(float price) const { return PriceToY(price, base, range, zeroY, section, highest, lowest); }
};

}  // namespace ZorControl
