#include "ZorControl/kline/klinedata/KLineView.h"

#include <algorithm>

namespace ZorControl {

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
    const int fitting = std::max(KPaneWidth - 1, 0) * 8 / KLineZoomTable[zoomFactor_].BarSpacing8;
    return std::min(KLineLen, fitting);
}

void TKLineView::SetKLineDrawPos(int a, int b)
{
    ViewStartPos = a + MoveOffset;
    if (ViewStartPos < 0) {
        MoveOffset = -a;
        ViewStartPos = 0;
    }
    ViewEndPos = b + MoveOffset;
    if (ViewEndPos > KLineLen - 1) {
        ViewEndPos = KLineLen - 1;
        MoveOffset = KLineLen - b - 1;
        ViewStartPos = std::max(a + MoveOffset, 0);
    }
    const TKLineZoom& zoom = KLineZoomTable[zoomFactor_];
    CandleWidth = zoom.CandleWidth;
    BarSpacing8 = zoom.BarSpacing8;
    CandleHalf = CandleWidth / 2;
}

void TKLineView::CalcFZoomFactor()
{
    if (DayNum == -1 || DayNum + 5 <= 0)
        return;
    const int available = std::max(KPaneWidth - 1, 0) * 8 / (DayNum + 5);
    for (int zoom = KLineMaxZoom; zoom >= 0; --zoom)
        if (KLineZoomTable[zoom].BarSpacing8 <= available) {
            zoomFactor_ = zoom;
            return;
        }
}

int TKLineView::BarLeft(int paneLeft, int index) const
{
    return paneLeft + (index - ViewStartPos) * BarSpacing8 / 8 + 1;
}

}  // namespace ZorControl
