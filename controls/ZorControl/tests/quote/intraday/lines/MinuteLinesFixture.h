/*
 * Sets up a chart and a black image of the same size for tests that draw lines and bars and then
 * read single pixels back. A test sets its data on the chart, calls render with a drawing function
 * and compares at with rgb. Setting the plot width renews image and g together, while the trading
 * session is global state that outlives the fixture.
 */
#pragma once

#include "ZorControl/quote/intraday/layout/detail/MinuteLayout.h"
#include "ZorControl/quote/intraday/model/detail/MinuteData.h"
#include "ZorShare100/TradeTime.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace ZorControl {

// The chart with the properties whose setters the widget owns.
struct TLinesChart : TMinuteData {
    void SetTab(TMinuteTab tab) { tabIndex_ = tab; }
    void SetCode(const QString& code) { codeNum_ = code; }
};

// A chart 484 pixels wide between the margins (two pixels a minute of the
// A-share day) and 400 high: 5 price and 7 volume rows, sections of 118.
class MinuteLinesFixture : public ::testing::Test {
protected:
    MinuteLinesFixture()
    {
        useSession(ZorShare100::tdCHN);
        setPlotWidth(484);
    }
    // Puts the global session back to the A-share day, so a test that switched to another district
    // leaves the next one unaffected.
    ~MinuteLinesFixture() override { useSession(ZorShare100::tdCHN); }

    static void useSession(ZorShare100::TTradeDistType district)
    {
        ZorShare100::GTradeTimeFactory().TradeTimeCate = ZorShare100::ttcOrigin;
        ZorShare100::GTradeTimeFactory().TradeDistType = district;
    }

    void setPlotWidth(int width)
    {
        chart.FDataRect = QRect(0, 0, chart.MarginLeft() + width + chart.MarginRight(),
                                chart.MarginTop() + 400 + chart.MarginBottom());
        // Anything drawn before is lost here, and values copied from g earlier are stale once the
        // width changes.
        image = QImage(chart.FDataRect.size(), QImage::Format_RGB32);
        image.fill(Qt::black);
        g = MinuteGeometry(chart);
    }

    template <typename Draw>
    void render(Draw draw)
    {
        // The painter has to end before the image is read, so it lives only for this call.
        QPainter canvas(&image);
        draw(chart, canvas);
    }

    QRgb at(int x, int y) const { return image.pixel(x, y); }
    static QRgb rgb(TColor color) { return colorOf(color).rgb(); }
    static QRgb black() { return QColor(Qt::black).rgb(); }
    bool blank() const
    {
        QImage empty(image.size(), image.format());
        empty.fill(Qt::black);
        return image == empty;
    }

    TLinesChart chart;
    QImage image;
    TMinuteGeometry g;
};

}  // namespace ZorControl
