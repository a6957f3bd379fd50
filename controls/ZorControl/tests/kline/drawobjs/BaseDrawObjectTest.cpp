/*
 * Checks how drawing items put pixels on the chart, through a line tool and through the XorCanvas
 * functions it is tested beside. The tests lean on one property: drawing is an XOR, so a second
 * identical call restores the picture. A typical test therefore copies the canvas, draws, looks at
 * a few regions or pixels, draws again and compares with the copy. The chart rectangle runs from
 * (10, 20) to (410, 320) inside a 430 by 340 canvas, which leaves a border where stray pixels show
 * up.
 */
#include "ZorControl/kline/drawobjs/BaseDrawObject.h"
#include "ZorControl/kline/drawobjs/XorCanvas.h"
#include "ZorControl/kline/drawtools/DrawLineObj.h"

#include "DrawTestChart.h"

#include <gtest/gtest.h>

namespace ZorControl {
namespace {

class BaseDrawObjectTest : public ::testing::Test {
protected:
    BaseDrawObjectTest() { tool.SetDrawInfo(&chart.info); }

    // Whether any pixel in the columns x0..x1 and rows y0..y1 differs from before.
    bool changedIn(const QImage& before, int x0, int x1, int y0, int y1) const
    {
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                if (before.pixel(x, y) != chart.canvas.pixel(x, y))
                    return true;
        return false;
    }

    // Must stay declared before tool, whose initialiser takes the address of this canvas.
    DrawTest::TDrawTestChart chart;
    TDrawLineObj tool{&chart.canvas};
};

TEST_F(BaseDrawObjectTest, SegmentsAreClippedToTheChartAndErasedByDrawingThemAgain)
{
    // Each case starts or ends outside the chart, and between them they cross all four sides. The
    // last has both ends outside and still has to draw the part in the middle.
    const struct {
        QPoint from;
        QPoint to;
    } cases[] = {{{200, 100}, {1000, 100}},  {{200, 100}, {-900, 160}}, {{100, 200}, {100, -500}},
                 {{100, 100}, {130, 2000}},  {{-50, -40}, {900, 700}}};
    const QImage before = chart.canvas.copy();
    for (const auto& c : cases) {
        tool.Line(c.from.x(), c.from.y(), c.to.x(), c.to.y());
        EXPECT_NE(chart.canvas, before);
        // The four strips stop just short of the chart's edges: columns 9, 10, 410 and 411 and
        // rows 320 and 321 are not checked, so a line may touch the border itself.
        EXPECT_FALSE(changedIn(before, 0, 429, 0, 19)) << "above";
        EXPECT_FALSE(changedIn(before, 0, 429, 322, 339)) << "below";
        EXPECT_FALSE(changedIn(before, 412, 429, 0, 339)) << "right";
        EXPECT_FALSE(changedIn(before, 0, 8, 0, 339)) << "left";
        tool.Line(c.from.x(), c.from.y(), c.to.x(), c.to.y());
        EXPECT_EQ(chart.canvas, before);
    }
}

TEST_F(BaseDrawObjectTest, SegmentsWhollyOnOneSideOfTheChartDrawNothing)
{
    const QImage before = chart.canvas.copy();
    tool.Line(420, 30, 500, 300);
    tool.Line(0, 30, 9, 300);
    tool.Line(30, 0, 300, 19);
    tool.Line(30, 321, 300, 339);
    EXPECT_EQ(chart.canvas, before);
}

TEST_F(BaseDrawObjectTest, ItemsAreDrawnNotXorInBlue)
{
    const QRgb before = chart.canvas.pixel(50, 100);
    tool.Line(40, 100, 60, 100);
    // NOT-XOR with blue makes a white pixel blue: 0xFFFFFF ^ 0x0000FF is 0xFFFF00, and its
    // complement is 0x0000FF. The mask drops the alpha byte.
    EXPECT_EQ(chart.canvas.pixel(50, 100) & 0xFFFFFF, ~(before ^ 0x0000FF) & 0xFFFFFF);
}

TEST_F(BaseDrawObjectTest, LabelsAreInvertedInOnlyWhenTheirBoxFits)
{
    const QImage before = chart.canvas.copy();
    tool.TextOut(QStringLiteral("0.618"), 200);  // the left label starts at x = 2, left of this chart
    EXPECT_EQ(chart.canvas, before);
    // Moving the left edge to 0 makes room for the label that starts at x = 2. The next two labels
    // are still refused, because their boxes lie above row 22 and would cross the chart's top at
    // 20.
    chart.info.DrawRect.Left = 0;
    tool.TextOut(QStringLiteral("0.618"), 22);
    tool.DrawRightPrice(22, 12.5F);
    EXPECT_EQ(chart.canvas, before);
    tool.TextOut(QStringLiteral("0.618"), 200);
    tool.DrawRightPrice(200, 12.5F);
    // Both labels sit above the row they are given: pixels change between rows 150 and 198, and
    // nothing changes from row 199 down.
    EXPECT_TRUE(changedIn(before, 2, 60, 150, 198));
    EXPECT_TRUE(changedIn(before, 365, 409, 150, 198));
    EXPECT_FALSE(changedIn(before, 0, 429, 199, 339));
    tool.TextOut(QStringLiteral("0.618"), 200);
    tool.DrawRightPrice(200, 12.5F);
    EXPECT_EQ(chart.canvas, before);
}

TEST(XorCanvasTest, AFrameFlipsEachOutlinePixelOnce)
{
    QImage image(20, 20, QImage::Format_RGB32);
    image.fill(QColor(1, 2, 3));
    XorCanvas::Frame(image, {5, 5}, {14, 14}, XorCanvas::XorPen(0xFF0000));
    // 0x010203 ^ 0xFF0000 is 0xFE0203. A corner belongs to two sides, so flipping it once per side
    // would bring back 0x010203.
    EXPECT_EQ(image.pixel(5, 5) & 0xFFFFFF, 0xFE0203U);
    EXPECT_EQ(image.pixel(13, 9) & 0xFFFFFF, 0xFE0203U);
    // The right and bottom bounds are exclusive: with a second corner of (14, 14) the right side
    // is drawn in column 13.
    EXPECT_EQ(image.pixel(14, 9) & 0xFFFFFF, 0x010203U);
    EXPECT_EQ(image.pixel(9, 9) & 0xFFFFFF, 0x010203U);
}

TEST(XorCanvasTest, DashedLinesLeaveGaps)
{
    QImage image(100, 3, QImage::Format_RGB32);
    image.fill(Qt::black);
    XorCanvas::Line(image, {0, 1}, {99, 1}, XorCanvas::TXorPen{0xFFFFFF, true});
    EXPECT_EQ(image.pixel(17, 1) & 0xFFFFFF, 0xFFFFFFU);
    EXPECT_EQ(image.pixel(18, 1) & 0xFFFFFF, 0U);
    EXPECT_EQ(image.pixel(24, 1) & 0xFFFFFF, 0xFFFFFFU);
    // The pattern restarts every 24 pixels, so 99 is the fourth pixel of a dash that began at 96.
    // Only the excluded end point explains why it stays black.
    EXPECT_EQ(image.pixel(99, 1) & 0xFFFFFF, 0U);  // the last point is left out
}

TEST(XorCanvasTest, ALineFromFarAwayTouchesOnlyThePixelsItCrosses)
{
    QImage image(50, 50, QImage::Format_RGB32);
    image.fill(Qt::black);
    // The ends are 4000000000 apart, more than an int can hold, so the length can't be computed in
    // int arithmetic, nor can the line be walked pixel by pixel in reasonable time.
    XorCanvas::Line(image, {-2000000000, 25}, {2000000000, 25}, XorCanvas::XorPen(0xFFFFFF));
    XorCanvas::Line(image, {25, 2000000000}, {25, -2000000000}, XorCanvas::XorPen(0xFFFFFF));
    EXPECT_EQ(image.pixel(0, 25) & 0xFFFFFF, 0xFFFFFFU);
    EXPECT_EQ(image.pixel(49, 25) & 0xFFFFFF, 0xFFFFFFU);
    EXPECT_EQ(image.pixel(25, 0) & 0xFFFFFF, 0xFFFFFFU);
    EXPECT_EQ(image.pixel(25, 25) & 0xFFFFFF, 0U);  // crossed twice
    EXPECT_EQ(image.pixel(24, 24) & 0xFFFFFF, 0U);
}

TEST(XorCanvasTest, ImagesThatAreNot32BitAreLeftAlone)
{
    QImage image(10, 10, QImage::Format_Grayscale8);
    image.fill(0);
    const QImage before = image.copy();
    XorCanvas::Line(image, {0, 0}, {9, 9}, XorCanvas::XorPen(0xFF));
    EXPECT_EQ(image, before);
}

}  // namespace
}  // namespace ZorControl
