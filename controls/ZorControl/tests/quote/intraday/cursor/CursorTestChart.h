#pragma once

#include "ZorControl/quote/intraday/layout/detail/MinuteLayout.h"
#include "ZorControl/quote/intraday/model/detail/MinuteData.h"
#include "ZorShare100/TradeTime.h"

namespace ZorControl::CursorTest {

// A one-day A-share chart 602 x 400: L 60, R 542, W 482 (two pixels a slot),
// price pane from y 25, plot bottom at 378.
struct TCursorChart : TMinuteData {
    TCursorChart()
    {
        ZorShare100::GTradeTimeFactory().TradeTimeCate = ZorShare100::ttcOrigin;
        ZorShare100::GTradeTimeFactory().TradeDistType = ZorShare100::tdCHN;
        FDataRect = QRect(0, 0, 602, 400);
    }
    void setShowCursor(bool value) { showCursor_ = value; }
    void setTab(TMinuteTab tab) { tabIndex_ = tab; }
    void setBotHeightEx(int value) { botHeightEx_ = value; }
    TMinuteGeometry geometry() const { return MinuteGeometry(*this); }
};

}  // namespace ZorControl::CursorTest
