/*
 * Checks the chart drawing helpers pixel by pixel. Each test paints through a callback onto a
 * fresh white image and then looks at the result, either as a list of the pixels that changed or
 * at chosen points. Those points mostly sit on both sides of an edge, which pins down whether the
 * edge is included.
 */
#include "GraphKit/drawing/Canvas.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

using namespace GraphKit;

// TColor keeps red in its lowest byte, while QRgb has it above green and blue, so the same red is
// written in two ways here.
constexpr TColor Red = 0x0000FF;
constexpr QRgb White = 0xFFFFFFFF;
constexpr QRgb RedRgb = 0xFFFF0000;

QImage render(const std::function<void(QPainter&)>& paint, QSize size = {40, 40})
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(White);
    QPainter canvas(&image);
    paint(canvas);
    return image;
}

// Scans row by row, so expected points have to be listed by y and then by x. Colours aren't
// compared; anything but white counts as ink.
std::vector<QPoint> inked(const QImage& image)
{
    std::vector<QPoint> points;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != White)
                points.emplace_back(x, y);
    return points;
}

TEST(GraphKitCanvas, DotHorzLineIgnoresTheOrderOfItsEnds)
{
    const auto dots = [](int x1, int x2) {
        return inked(render([&](QPainter& c) { DotHorzLine(c, x1, 5, x2, Red, 2); }));
    };
    // Gap 2 gives a step of 2 + 4 = 6 pixels. The 18 pixels from 3 to 21 are exactly three steps,
    // so both ends get a dot and the list is the same from either side.
    const std::vector<QPoint> expected{{3, 5}, {9, 5}, {15, 5}, {21, 5}};
    EXPECT_EQ(dots(3, 21), expected);
    EXPECT_EQ(dots(21, 3), expected);
    // Gap -10 would make the step -6, which would never reach the end; it is raised to 1, so every
    // pixel from 0 to 2 is drawn.
    const auto negativeGap = inked(render([](QPainter& c) { DotHorzLine(c, 0, 5, 2, Red, -10); }));
    EXPECT_EQ(negativeGap, (std::vector<QPoint>{{0, 5}, {1, 5}, {2, 5}})) << "a step below one pixel is one pixel";
}

TEST(GraphKitCanvas, DotVertLinesStepByGapPlusFourAndPlusOne)
{
    const auto wide = inked(render([](QPainter& c) { DotVertLine(c, 4, 2, 12, Red, 1); }));
    EXPECT_EQ(wide, (std::vector<QPoint>{{4, 2}, {4, 7}, {4, 12}}));
    const auto close = inked(render([](QPainter& c) { DotVertLineT(c, 4, 2, 6, Red, 1); }));
    EXPECT_EQ(close, (std::vector<QPoint>{{4, 2}, {4, 4}, {4, 6}}));
    // The vertical lines run downward only: with the start below the end nothing is drawn, whereas
    // the horizontal line swaps its ends.
    EXPECT_TRUE(inked(render([](QPainter& c) { DotVertLine(c, 4, 12, 2, Red, 1); })).empty());
}

TEST(GraphKitCanvas, FrameRectFillsWithTheBrushAndFillRectClearsIt)
{
    const QImage image = render([](QPainter& c) {
        c.setBrush(QColor(Qt::blue));
        // Has to come before FillRect, which leaves the painter without a brush; the frame's
        // inside would otherwise stay white.
        FrameRect(c, 2, 2, 10, 10, Red);
        FillRect(c, {20, 20, 4, 4}, Red);
        EXPECT_EQ(c.brush().style(), Qt::NoBrush);
    });
    EXPECT_EQ(image.pixel(2, 2), RedRgb);
    EXPECT_EQ(image.pixel(9, 9), RedRgb);
    EXPECT_EQ(image.pixel(10, 10), White) << "the right and bottom edges stay out";
    EXPECT_EQ(image.pixel(5, 5), QColor(Qt::blue).rgb());
    EXPECT_EQ(image.pixel(23, 23), RedRgb);
    EXPECT_EQ(image.pixel(24, 24), White);
}

TEST(GraphKitCanvas, ArrowPointsTheAskedWay)
{
    const QImage right = render([](QPainter& c) { DrawArrow(c, 20, 20, true, Red); });
    // The given point is the tip, with one barb pixel above and one below, a column behind it. The
    // shaft runs back nine pixels to x 11; for the left arrow all of this is mirrored, up to x 29.
    for (QPoint p : {QPoint(20, 20), QPoint(19, 19), QPoint(19, 21), QPoint(11, 20)})
        EXPECT_EQ(right.pixel(p), RedRgb) << p.x() << "," << p.y();
    EXPECT_EQ(right.pixel(10, 20), White) << "the shaft leaves out its end";
    EXPECT_EQ(right.pixel(21, 20), White);
    const QImage left = render([](QPainter& c) { DrawArrow(c, 20, 20, false, Red); });
    for (QPoint p : {QPoint(20, 20), QPoint(21, 19), QPoint(21, 21), QPoint(29, 20)})
        EXPECT_EQ(left.pixel(p), RedRgb) << p.x() << "," << p.y();
    EXPECT_EQ(left.pixel(19, 20), White);
}

TEST(GraphKitCanvas, BackgroundTilesFromTheOriginPastTheBottom)
{
    QImage tile(8, 8, QImage::Format_RGB32);
    tile.fill(Qt::black);
    // One red pixel marks where each copy of the otherwise black tile begins.
    tile.setPixel(0, 0, RedRgb);
    const QImage image = render([&](QPainter& c) { DrawBackground(c, {4, 4, 12, 12}, tile); });
    // The copies start at the canvas origin, not at the rectangle's corner (4, 4). The rectangle
    // ends at 16 both ways: columns begin at 0 and 8, but rows at 0, 8 and also 16.
    for (QPoint p : {QPoint(0, 0), QPoint(8, 8), QPoint(8, 16), QPoint(0, 16)})
        EXPECT_EQ(image.pixel(p), RedRgb) << p.x() << "," << p.y();
    EXPECT_EQ(image.pixel(16, 0), White) << "no column at or past the right edge";
    EXPECT_EQ(image.pixel(0, 24), White) << "rows stop after the first at or past the bottom";
}

TEST(GraphKitCanvas, FrameControlCutsTheSkinAroundTheRect)
{
    QImage skin(48, 48, QImage::Format_RGB32);
    skin.fill(QColor(Qt::green));
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            skin.setPixel(x, y, RedRgb);     // the top-left corner
    skin.setPixel(47, 47, 0xFFFF00FF);       // a key pixel in the bottom-right corner
    // The frame reaches 12 pixels beyond the rectangle, which spans 20 to 40: the skin's first
    // pixel lands on 20 - 12 = 8 and its last on 40 + 12 - 1 = 51. That is past the default
    // 40-pixel image, hence the larger one.
    const QImage image = render([&](QPainter& c) { FrameControl(c, {20, 20, 20, 20}, skin); }, {64, 64});
    EXPECT_EQ(image.pixel(8, 8), RedRgb);
    EXPECT_EQ(image.pixel(8, 30), QColor(Qt::green).rgb()) << "left edge";
    EXPECT_EQ(image.pixel(44, 44), QColor(Qt::green).rgb()) << "bottom-right corner";
    EXPECT_EQ(image.pixel(51, 51), White) << "the key colour stays transparent";
    EXPECT_EQ(image.pixel(30, 30), White) << "the inside is left alone";
}

}  // namespace
