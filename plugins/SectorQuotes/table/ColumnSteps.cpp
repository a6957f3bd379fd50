/*
 * Computes column scrolling as plain arithmetic: a key step from column widths and offset, and
 * conversions between that offset and the scroll bar.
 */
#include "SectorQuotes/table/ColumnSteps.h"

#include <algorithm>

namespace SectorQuotes {

int TColumnSteps::LeftStep(const std::vector<int>& widths, int offset)
{
    int start = 0;
    for (const int width : widths) {
        // With widths 50 and 80, offset 60 steps back 10, and offset 50 a whole 50.
        if (start < offset && start + width >= offset)
            return offset - start;
        start += width;
    }
    return 1;
}

int TColumnSteps::RightStep(const std::vector<int>& widths, int offset)
{
    int start = 0;
    for (const int width : widths) {
        if (start <= offset && start + width > offset)
            return start + width - offset;
        start += width;
    }
    return 1;
}

int TColumnSteps::BarDelta(int step, int scrollRange, int span)
{
    if (scrollRange <= 0)
        return 0;
    return static_cast<int>(static_cast<double>(step) / scrollRange * span);
}

int TColumnSteps::BarOffset(int position, int max, int pageSize, int scrollRange)
{
    if (max <= pageSize || scrollRange <= 0)
        return 0;
    // Position 30, max 100, page 20 and range 200 give 30 / 80 * 200 = 75.
    const int offset = static_cast<int>(static_cast<double>(position) / (max - pageSize) * scrollRange);
    return std::clamp(offset, 0, scrollRange);
}

}  // namespace SectorQuotes
