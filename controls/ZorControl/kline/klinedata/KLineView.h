#pragma once

#include "ZorControl_export.h"

#include "ZorControl/kline/klinedata/KLineTypes.h"

namespace ZorControl {

// Which bars the K pane shows and how wide each is drawn. The owner sets the
// pane width; MoveOffset counts bars back from the newest window (0 the newest).
class ZORCONTROL_EXPORT TKLineView {
public:
    int KPaneWidth = 0;
    int KLineLen = 0;
    int KLineDrawNum = 0;
    int ViewStartPos = 0;
    int ViewEndPos = -1;
    int MoveOffset = 0;
    int CandleWidth = KLineZoomTable[KLineDefaultZoom].CandleWidth;
    int BarSpacing8 = KLineZoomTable[KLineDefaultZoom].BarSpacing8;
    int CandleHalf = KLineZoomTable[KLineDefaultZoom].CandleWidth / 2;
    int DayNum = -1;  // bars the zoom should fit, -1 for none

    int GetZoomFactor() const { return zoomFactor_; }
    // Clamped to 0..KLineMaxZoom.
    void SetZoomFactor(int value);
    void ResetZoom() { zoomFactor_ = KLineDefaultZoom; }

    // The bars the pane holds at the current zoom: all of fewer than 2, one
    // for periods 0 and 8, else as many as fit, at most KLineLen.
    int GetKLineDrawNum(THistoryPeriod period) const;
    // Shows bars a..b shifted by MoveOffset, kept within the bars (MoveOffset
    // corrected to match), and loads the zoom row's widths.
    void SetKLineDrawPos(int a, int b);
    // Picks the widest zoom that fits DayNum + 5 bars in the pane; unchanged
    // when DayNum is -1 or even the narrowest zoom does not fit.
    void CalcFZoomFactor();
    // Left edge of bar index's body; its wick lies CandleHalf further right.
    int BarLeft(int paneLeft, int index) const;
    bool HasBarsInView() const { return KLineLen > 0 && ViewStartPos <= ViewEndPos; }

private:
    int zoomFactor_ = KLineDefaultZoom;
};

}  // namespace ZorControl
