/*
 * Checks the layout arithmetic of the K-line graph: the zoom chosen for a number of bars, the
 * areas after a border is dragged, and the notice shown in place of a level-2 indicator. The
 * resize tests start from one fixed 600-pixel layout and compare the edges ResizeRect leaves
 * behind. The notice is checked as text, as an x position and as pixels painted into an image.
 */
#include "GraphKit/klinemarks/KLineLayout.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

using namespace GraphKit;

TEST(CalcFZoomFactor, PicksTheWidestStepThatFitsTheBarsAndFive)
{
    // before is the zoom passed in and after the one expected back; they are equal where the
    // current zoom has to survive.
    struct Case {
        int width, dayNum, before, after;
    };
    // The dividend is (width - 1) x 8, so 600 pixels give 4792, and five bars are added to the
    // count before dividing.
    for (const Case c : {Case{600, 100, 3, 11},   // 4792 div 105 = 45: step 40
                         Case{600, 0, 3, 20},     // 958: step 440
                         Case{600, -1, 3, 3},     // keep the zoom
                         Case{600, 1000, 5, 5},   // 4 < 7: nothing fits
                         Case{601, 95, 0, 12}}) { // 4800 div 100 = 48
        EXPECT_EQ(CalcFZoomFactor(c.width, c.dayNum, c.before), c.after) << c.width << " px, " << c.dayNum << " bars";
    }
}

// A graph 600 pixels high: title 0..16, date line at 599.
TKLineAreaLayout layout600()
{
    TKLineAreaLayout layout;
    layout.GraphTop = 0;
    layout.GraphBottom = 600;
    layout.TitleBottom = 16;
    layout.DateTop = 599;
    // Left, top, right, bottom. The areas lie 14 pixels apart (352 to 366, 473 to 487), a gap
    // ResizeRect has to keep.
    layout.KLineRect = {0, 30, 500, 352};
    layout.VolumeRect = {0, 366, 500, 473};
    layout.TechRect = {0, 487, 500, 596};
    return layout;
}

TEST(ResizeRect, ThreeAreasKeepFortyPixelsOfPricesWhenDraggedAboveThem)
{
    TKLineAreaLayout layout = layout600();
    // Dragging to y 10, above the price area's top at 30, leaves it 40 high: bottom 70, volume top
    // 70 + 14 = 84, volume bottom 191, indicator top 205. The indicator area then runs to 598,
    // just above the date line.
    ResizeRect(layout, kdmKVT, 10, 0);
    EXPECT_EQ(layout.KLineRect.Top, 30);
    EXPECT_EQ(layout.KLineRect.Bottom, 70);
    EXPECT_EQ(layout.VolumeRect.Top, 84);
    EXPECT_EQ(layout.VolumeRect.Bottom, 84 + 107) << "round(537 x 0.2)";
    EXPECT_EQ(layout.TechRect.Top, 205);
    EXPECT_EQ(layout.TechRect.Bottom, 598);
    EXPECT_FLOAT_EQ(layout.KLineRatioKVT, 40.0F / 537.0F);
    EXPECT_FLOAT_EQ(layout.VolumeRatioKVT, 107.0F / 537.0F);
}

TEST(ResizeRect, BordersStopAboveTheGraphsBottom)
{
    struct Case {
        TKLineDisplayMode mode;
        int border, resizeY;
        int priceBottom, volumeBottom, techTop;
    };
    // Border 0 lies below the prices, border 1 below the volume. A drag to 590 stops at 480 with
    // three areas, 510 with volume only and 560 with the indicator only. Areas the mode does not
    // show keep their starting edges, and kdmK changes nothing.
    for (const Case c : {Case{kdmKVT, 0, 590, 480, 562, 576},
                         Case{kdmKVT, 1, 590, 352, 515, 529},
                         Case{kdmKVT, 1, 390, 352, 401, 415},   // 24 below the volume top: 35 high
                         Case{kdmKV, 0, 590, 510, 598, 487},
                         Case{kdmKT, 0, 590, 560, 473, 574},
                         Case{kdmK, 0, 100, 352, 473, 487}}) {
        TKLineAreaLayout layout = layout600();
        ResizeRect(layout, c.mode, c.resizeY, c.border);
        SCOPED_TRACE(::testing::Message() << "mode " << int(c.mode) << ", border " << c.border << " at " << c.resizeY);
        EXPECT_EQ(layout.KLineRect.Bottom, c.priceBottom);
        EXPECT_EQ(layout.VolumeRect.Bottom, c.volumeBottom);
        EXPECT_EQ(layout.TechRect.Top, c.techTop);
    }
}

TEST(CheckDrawL2IndexNA, ExplainsWhyALevel2IndicatorIsNotDrawn)
{
    const QString prefix = QStringLiteral("DDX");
    EXPECT_EQ(L2IndexNAText(false, ::THistoryPeriod::Day, prefix), prefix + QStringLiteral("技术指标仅用于上证A股Level2行情"));
    EXPECT_EQ(L2IndexNAText(true, ::THistoryPeriod::Week, prefix), prefix + QStringLiteral("技术指标仅适用于日线周期"));
    EXPECT_TRUE(L2IndexNAText(true, ::THistoryPeriod::Day, prefix).isEmpty());

    constexpr ZorControl::TColor Normal = 0xE0E0E0;
    // Returns the number of notice-coloured pixels and passes the function's own result out
    // through answer, so one call checks both.
    const auto draw = [&](::THistoryPeriod period, bool& answer) {
        QImage image(600, 40, QImage::Format_RGB32);
        image.fill(Qt::black);
        QPainter canvas(&image);
        answer = CheckDrawL2IndexNA(canvas, true, period, 10, prefix, {0, 0, 600, 40}, 60, Normal);
        // Painting has to be finished before the image is read.
        canvas.end();
        int inked = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                inked += image.pixelColor(x, y) == ZorControl::colorOf(Normal) ? 1 : 0;
        return inked;
    };
    // Starts as true so that the false expected after the week bars can only come from the call.
    bool answer = true;
    EXPECT_GT(draw(::THistoryPeriod::Week, answer), 0) << "week bars get the notice";
    EXPECT_FALSE(answer);
    EXPECT_EQ(draw(::THistoryPeriod::Day, answer), 0) << "day bars draw the indicator";
    EXPECT_TRUE(answer);
}

TEST(CheckDrawL2IndexNA, CentresTheNoticeShiftedByTheLeftMargin)
{
    // 60 + (600 - 100) / 2 = 310.
    EXPECT_EQ(L2IndexNAX({0, 0, 600, 40}, 60, 100), 310);
    EXPECT_EQ(L2IndexNAX({0, 0, 600, 40}, 60, 701), 10) << "-101 / 2 rounds toward zero";
    EXPECT_EQ(L2IndexNAX({100, 0, 600, 40}, 60, 900), 100) << "not left of the graph";
}

}  // namespace
