#pragma once

#include "ZorControl_export.h"

#include "ZorControl/general/paint/Colors.h"
#include "ZorControl/kline/tech/model/TechPaneData.h"

#include <vector>

// What the indicator marks read: the values, the bars, the view window, the
// bar geometry and the mark colours. ZorControl's indicator pane fills one from
// its own data (MarkFrame); GraphKit's K-line graph fills one for its
// indicator area, so that both draw their marks with the same routines.
namespace ZorControl::TechDraw {

struct TMarkFrame {
    const TTechValue* Values = nullptr;
    const std::vector<THisDataItem>* Bars = nullptr;
    int ViewStartPos = 0;
    int ViewEndPos = -1;
    int BarLeft = 0;  // the x bars are laid out from (TechBarX)
    int CandleHalf = 0;
    int CandleWidth = 0;
    int BarSpacing8 = 0;  // bar step in eighths of a pixel
    TColor CandleUp = 0;    // candles, American bars, boxes
    TColor CandleDown = 0;
    TColor PriceUp = 0;     // sticks and stop-and-reverse dots
    TColor PriceDown = 0;
    // ZorControl's pane draws a line only when it reaches ViewEndPos; the
    // K-line graph's indicator area draws one that ends a bar short of it, and
    // stops every mark at the end of the lines it reads.
    bool StopAtLineEnd = false;

    const TTechLine* Line(int k) const
    {
        return Values && k >= 0 && k < int(Values->size()) ? &(*Values)[std::size_t(k)] : nullptr;
    }
    int BarCount() const { return Bars ? int(Bars->size()) : 0; }
    int BarX(int index) const { return TechBarX(BarLeft, CandleHalf, BarSpacing8, ViewStartPos, index); }
    bool IsUpAtPos(int index) const { return Bars ? BarsRiseBefore(*Bars, index) : true; }
};

// The frame of ZorControl's indicator pane: its values and bars, bars laid out
// from L0, Color_PriceUp and Color_PriceDown for every mark.
ZORCONTROL_EXPORT TMarkFrame MarkFrame(const TTechPaneData& pane);

}  // namespace ZorControl::TechDraw
