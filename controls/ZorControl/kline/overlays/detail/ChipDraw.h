#pragma once

#include "ZorControl_export.h"

#include "ZorControl/kline/klinedata/KLineTypes.h"

#include <vector>

class QPainter;

// The chip (cost) distribution drawn at the right of the bars it covers.
namespace ZorControl {
struct TKLineChartState;
}

namespace ZorControl::KLineOverlays {

// The bars whose volume is distributed and the pixels the chips span.
struct TChipWindow {
    int From = 0;
    int To = -1;
    int Left = 0;   // the chips end at Right and reach at most half of Right - Left to the left
    int Right = 0;
    bool IsEmpty() const { return To < From; }
};
// With the cursor shown: from the window's first bar (with a stock-info
// statistic the selection's first bar) to the cursor bar, x(from)..x(to), empty
// below 3 bars; without it the whole window across the K pane.
ZORCONTROL_EXPORT TChipWindow ChipWindowOf(const TKLineChartState& state);

// A run of neighbouring buckets of one value and one colour: cents FromCent up
// to ToCent (the last run of the distribution up to ChipHigh itself).
struct TChipRun {
    int FromCent = 0;
    int ToCent = 0;
    float Value = 0;
    bool AtOrAboveCursor = false;
};
// The runs from the lowest price up; with splitAtCursor a run also ends where
// the buckets reach cursorPrice.
ZORCONTROL_EXPORT std::vector<TChipRun> ChipRuns(const TVolumeChip& chip, bool splitAtCursor, float cursorPrice);

// The chips of the volume up to and above the cursor price.
struct TChipTotals {
    float Above = 0;  // buckets at or above the cursor price
    float Below = 0;
};
ZORCONTROL_EXPORT TChipTotals ChipTotalsOf(const TVolumeChip& chip, float cursorPrice);

// Clamps the cursor bar into the window, draws the distribution of
// ChipWindowOf into the K pane and, with the cross cursor, keeps the totals
// above and below the cursor price in state.Cursor (0 when nothing is drawn).
ZORCONTROL_EXPORT void DrawChip(TKLineChartState& state, QPainter& canvas);

}  // namespace ZorControl::KLineOverlays
