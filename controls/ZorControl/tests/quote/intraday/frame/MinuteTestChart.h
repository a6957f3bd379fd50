#pragma once

#include "ZorControl/quote/intraday/layout/detail/MinuteLayout.h"
#include "ZorControl/quote/intraday/lowerpane/detail/LowerPaneRect.h"
#include "ZorControl/quote/intraday/model/detail/MinuteData.h"
#include "ZorShare100/TradeTime.h"

#include <QColor>
#include <QImage>
#include <QPainter>

#include <memory>

namespace ZorControl::MinuteTest {

inline const QColor Black(0, 0, 0);

// A chart on the A-share day whose rows between the top and bottom margins are
// `rows` pixels, with a back buffer in its background colour and the lower pane
// set as a redraw sets it before drawing.
struct TTestChart : TMinuteData {
    explicit TTestChart(int width = 800, int rows = 400, int botHeightEx = 0)
    {
        FTradeTime.TradeTimeCate = ZorShare100::ttcOrigin;
        FTradeTime.TradeDistType = ZorShare100::tdCHN;
        botHeightEx_ = botHeightEx;
        resize(width, rows);
    }
    ~TTestChart() override
    {
        FTradeTime.TradeDistType = ZorShare100::tdCHN;
    }

    void resize(int width, int rows)
    {
        FDataRect = QRect(0, 0, width, rows + MarginTop() + MarginBottom());
        SetGridNum(*this);
        resetBuffer();
    }
    void resetBuffer()
    {
        FBackBuffer = QImage(FDataRect.size(), QImage::Format_RGB32);
        FBackBuffer.fill(colorOf(Color));
        const TMinuteGeometry g = MinuteGeometry(*this);
        FBottomRect = EdgeRect(g.L + 1, g.priceTop(), g.R - 1, g.plotBottom());
    }
    void setTab(TMinuteTab tab) { tabIndex_ = tab; }
    void setBotHeightEx(int value) { botHeightEx_ = value; }
    void setShowCursor(bool value) { showCursor_ = value; }
    void setCodeNum(const QString& value) { codeNum_ = value; }

    // Runs a drawing step on the back buffer.
    template <typename Step>
    void draw(Step step)
    {
        QPainter canvas(&FBackBuffer);
        step(static_cast<TMinuteData&>(*this), canvas);
    }
    QColor at(int x, int y) const { return FBackBuffer.pixelColor(x, y); }
    TMinuteGeometry geometry() const { return MinuteGeometry(*this); }
};

inline QColor colour(TColor color) { return colorOf(color); }

}  // namespace ZorControl::MinuteTest
