/*
 * Pins down which pixels of the intraday chart answer the pointer: overlaid stock names, lower
 * pane, data box, dock button and information mines. The tests fill the chart's rectangles and
 * positions by hand, then probe points near their edges. The last two go beyond geometry and check
 * what DrawIcon paints and what CheckMineHint leaves on the widget.
 */
#include "ZorControl/quote/intraday/cursor/HitTests.h"

#include "CursorTestChart.h"

#include <QPainter>
#include <QWidget>

#include <gtest/gtest.h>

namespace ZorControl::MinuteCursor {
namespace {

using CursorTest::TCursorChart;

TEST(MinuteHitTests, OverlayNamesAreHitStrictlyInsideAndAboveTheirTop)
{
    TCursorChart chart;
    // The two names meet at x 150, and that column belongs to neither: 120 lies within 100..150
    // and 160 within 150..200, but 150 itself misses. Row 25 is already outside, so y 24 hits and
    // y 25 does not.
    chart.MultStockInfoPos = {{600000, 100, 150, 25, 25}, {1, 150, 200, 25, 25}};
    struct Case {
        int x, y;
        bool hit;
        int code;
    } const cases[] = {{120, 10, true, 600000}, {160, 24, true, 1}, {100, 10, false, 0},
                       {150, 10, false, 0},     {120, 25, false, 0}};
    for (const Case& c : cases) {
        int code = 0;
        EXPECT_EQ(IsInMultStockInfoArea(chart, c.x, c.y, code), c.hit) << c.x << "," << c.y;
        EXPECT_EQ(code, c.code) << c.x << "," << c.y;
    }
}

TEST(MinuteHitTests, RectanglesOfTheLowerPaneDataBoxAndDockButton)
{
    TCursorChart chart;
    // A QRect built from two corner points includes both, so row 286 is inside and 285 is not. The
    // dock button likewise ends with row 19.
    chart.FBottomRect = QRect(QPoint(61, 286), QPoint(540, 377));
    chart.FDockIconRect = QRect(QPoint(583, 0), QPoint(601, 19));
    EXPECT_TRUE(IsInTabArea(chart, 61, 286));
    EXPECT_FALSE(IsInTabArea(chart, 61, 285));
    EXPECT_TRUE(PtInRect(chart, 583, 19));
    EXPECT_FALSE(PtInRect(chart, 583, 20));
    EXPECT_EQ(GetDataRect(chart), QRect(QPoint(1, 1), QPoint(61, 176)));
    EXPECT_TRUE(IsInFlyDataArea(chart, 61, 176));
    EXPECT_FALSE(IsInFlyDataArea(chart, 62, 176));
    EXPECT_FALSE(IsInFlyDataArea(chart, 0, 100));
}

TEST(MinuteHitTests, DockButtonImageFollowsDockStateAndPointer)
{
    struct Case {
        bool docked, mouseIn;
        // The dock state picks image 2 or 3, and a pointer over the button adds 8: undocked with
        // the pointer inside gives 3 + 8 = 11.
        int image;
    } const cases[] = {{true, false, 2}, {true, true, 10}, {false, false, 3}, {false, true, 11}};
    TCursorChart chart;
    chart.FDockIconRect = QRect(QPoint(583, 0), QPoint(601, 19));
    for (int i = 0; i < 12; ++i) {
        // Twelve images cover the highest index, 11, and each has its own shade of red, so one
        // pixel tells which was drawn.
        chart.DockIconList.emplace_back(19, 20, QImage::Format_RGB32);
        chart.DockIconList.back().fill(QColor(i * 20, 0, 0));
    }
    QImage canvasImage(602, 400, QImage::Format_RGB32);
    for (const Case& c : cases) {
        chart.FDocked = c.docked;
        chart.FMouseIn = c.mouseIn;
        QPainter canvas(&canvasImage);
        DrawIcon(chart, canvas);
        EXPECT_EQ(canvasImage.pixelColor(590, 10), QColor(c.image * 20, 0, 0)) << c.docked << c.mouseIn;
    }
    // Only images 0 to 2 remain, while the last case left FDocked false, so image 11 is wanted and
    // absent. The buffer must stay black.
    chart.DockIconList.resize(3);
    chart.FMouseIn = true;
    canvasImage.fill(Qt::black);
    QPainter canvas(&canvasImage);
    DrawIcon(chart, canvas);
    EXPECT_EQ(canvasImage.pixelColor(590, 10), QColor(Qt::black)) << "an image the page did not supply";
}

TEST(MinuteHitTests, MineHintShowsOverAMarkerAndGoesElsewhere)
{
    TCursorChart chart;
    chart.MineKmBmp = QImage(10, 12, QImage::Format_RGB32);
    chart.FMineX = {100, 200};
    QWidget widget;
    EXPECT_TRUE(CheckMineHint(chart, widget, 205, 40, QStringLiteral("[蒲发银行]信息地雷")));
    EXPECT_EQ(widget.toolTip(), QStringLiteral("[蒲发银行]信息地雷"));
    EXPECT_EQ(widget.cursor().shape(), Qt::PointingHandCursor);
    // A miss also has to remove the earlier hint, otherwise the tooltip would linger after the
    // pointer left the marker.
    EXPECT_FALSE(CheckMineHint(chart, widget, 205, 44, QStringLiteral("x"))) << "below the marker";
    EXPECT_TRUE(widget.toolTip().isEmpty());
}

}  // namespace
}  // namespace ZorControl::MinuteCursor
