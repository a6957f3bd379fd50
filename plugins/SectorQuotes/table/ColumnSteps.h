#pragma once

// How far the movable columns of the quote table step on the left and right
// keys, and how the window's horizontal scroll bar maps to their offset.

#include <vector>

namespace SectorQuotes {

class TColumnSteps {
public:
    // widths: the movable columns from the first on; offset: how far they are scrolled.
    // Back to the start of the column the offset is in, or just after it; 1 when none.
    static int LeftStep(const std::vector<int>& widths, int offset);
    // On to the end of the column the offset is in; 1 when none.
    static int RightStep(const std::vector<int>& widths, int offset);
    // The scroll bar's move for a step of the columns. scrollRange: how far the
    // columns can scroll (the header's scrollable band width less its visible
    // width); span: the bar's Max - Min. 0 when the columns do not scroll.
    static int BarDelta(int step, int scrollRange, int span);
    // The columns' offset for a bar position: position / (max - pageSize) of
    // scrollRange, truncated, within 0 and scrollRange. 0 when the bar cannot
    // move (max not above pageSize) or the columns are narrower than the view.
    static int BarOffset(int position, int max, int pageSize, int scrollRange);
};

}  // namespace SectorQuotes
