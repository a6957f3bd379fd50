// The range-statistics window: its size and the parts it paints.
#include "IntradayChartL2/rangestat/AreaStatWindow.h"

#include "ZorControl/kline/vcl/KLineVcl.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

using IntradayChartL2::TfmAreaStat;

// Draws the window's contents into an image through DrawAreaStatResult, without showing the
// window, and checks single pixels. The colours come from two places: the chart's Colors, filled
// in before the window is built, and the colour list given to the constructor.
TEST(AreaStatWindow, PaintsItsBackgroundBandAndIndexDivider)
{
    ZorControl::TKLineVcl chart;
    chart.Colors.Color_FlyDataBackgd = 0x000010;
    chart.Colors.Color_GridColor = 0x0000C0;
    TfmAreaStat window(chart, [] { return IntradayChartL2::TAreaStatSecurity{1000, 1}; }, {0, 0x0000FF, 0x303030, 0});
    EXPECT_EQ(window.size(), QSize(153, 377));
    EXPECT_TRUE(window.windowFlags().testFlag(Qt::FramelessWindowHint));

    QImage image(window.size(), QImage::Format_RGB32);
    // White is none of the colours handed in, so a pixel that is still white afterwards was not
    // painted.
    image.fill(Qt::white);
    QPainter canvas(&image);
    window.DrawAreaStatResult(canvas);
    canvas.end();
    EXPECT_EQ(image.pixelColor(3, 200), ZorControl::colorOf(0x000010)) << "background";
    EXPECT_EQ(image.pixelColor(3, 100), ZorControl::colorOf(0x303030)) << "band down to the panel top + 42";
    EXPECT_EQ(image.pixelColor(100, 293), ZorControl::colorOf(0x0000C0)) << "divider above the index rows";
    EXPECT_EQ(image.pixelColor(0, 0), QColor(Qt::white)) << "outside the frame";
}

}  // namespace
