/*
 * Works out how many bars fit the pane, which ones are in view and where each is drawn. Widths are
 * reckoned in eighths of a pixel, so spacings such as 3.5 pixels stay exact in integers. A new
 * zoom factor changes the fitting count at once, but the drawing widths follow only at the next
 * SetKLineDrawPos.
 */
#include "ZorControl/kline/klinedata/KLineView.h"

#include "ZorControl/general/paint/RoundReal.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace ZorControl {

namespace {

// Eighths of a pixel the pane holds between its edges; 0 for no pane.
std::int64_t PaneWidth8(int paneWidth)
{
    return (std::int64_t(std::max(paneWidth, 1)) - 1) * 8;
}

}  // namespace

void TKLineView::SetZoomFactor(int value)
{
    zoomFactor_ = std::clamp(value, 0, KLineMaxZoom);
}

int TKLineView::GetKLineDrawNum(THistoryPeriod period) const
{
    if (KLineLen < 2)
        return KLineLen;
    if (period < hpDay || period > hpMin60)
        return 1;
    const std::int64_t fitting = PaneWidth8(KPaneWidth) / KLineZoomTable[zoomFactor_].BarSpacing8;
    return int(std::min<std::int64_t>(KLineLen, fitting));
}

void TKLineView::SetKLineDrawPos(int a, int b)
{
    // In 64 bits: the offset, like a and b, may be any int.
    std::int64_t offset = MoveOffset;
    std::int64_t start = std::int64_t(a) + offset;
    if (start < 0) {
        offset = -std::int64_t(a);
        start = 0;
    }
    // Uses the offset already corrected at the left edge, so the window keeps its length. With 100
    // bars, window 70..99 and offset -80, the offset becomes -70 and bars 0..29 show.
    std::int64_t end = std::int64_t(b) + offset;
    if (end > KLineLen - 1) {
        end = KLineLen - 1;
        offset = std::int64_t(KLineLen) - b - 1;
        start = std::max<std::int64_t>(a + offset, 0);
    }
    ViewStartPos = ClampToInt(start);
    ViewEndPos = ClampToInt(end);
    MoveOffset = ClampToInt(offset);
    const TKLineZoom& zoom = KLineZoomTable[zoomFactor_];
    CandleWidth = zoom.CandleWidth;
    BarSpacing8 = zoom.BarSpacing8;
    CandleHalf = CandleWidth / 2;
}

void TKLineView::CalcFZoomFactor()
{
    const std::int64_t bars = std::int64_t(DayNum) + 5;
    if (DayNum == -1 || bars <= 0)
        return;
    const std::int64_t available = PaneWidth8(KPaneWidth) / bars;
    // Spacings grow with the row number, so the first fit from the top is the widest.
    for (int zoom = KLineMaxZoom; zoom >= 0; --zoom)
        if (KLineZoomTable[zoom].BarSpacing8 <= available) {
            zoomFactor_ = zoom;
            return;
        }
}

int TKLineView::BarLeft(int paneLeft, int index) const
{
    // Multiplied before dividing, so rounding does not add up from bar to bar.
    return ClampToInt(paneLeft + (std::int64_t(index) - ViewStartPos) * BarSpacing8 / 8 + 1);
}

}  // namespace ZorControl
