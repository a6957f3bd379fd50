/*
 * Checks that drawing straight into an image's pixels gives the same result as drawing through
 * QPainter. One drawing function, written against TPixelSink, is run through TImageSink and
 * TPainterSink on equal black images, and the first differing pixel is reported. This is done for
 * single primitives and for the whole bar pass. Further tests hold clipped and extremely long
 * lines against unclipped or simpler drawings, and RoundReal against the class library's rounding.
 */
#include "KLineBarsFixture.h"

#include "ZorControl/kline/bars/BarPasses.h"
#include "ZorControl/kline/bars/PixelSink.h"
#include "ZorControl/kline/bars/detail/BarScale.h"
#include "classlib/DelphiMath.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace ZorControl::KLineBars {
namespace {

// The alpha byte is 0xFF because QImage::pixel reports pixels of an RGB32 image as opaque; with
// another alpha the direct comparison with Ink would fail.
constexpr QRgb Ink = 0xFF30C060;

// The fill is essential: a new QImage holds uninitialised memory, and two such images would differ
// at random.
QImage blank(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::black);
    return image;
}

// The drawing sees only the TPixelSink interface, so the same function can be passed here and to
// throughPainter.
QImage throughPixels(QSize size, const std::function<void(TPixelSink&)>& draw)
{
    QImage image = blank(size);
    TImageSink sink(image);
    draw(sink);
    return image;
}

QImage throughPainter(QSize size, const std::function<void(TPixelSink&)>& draw)
{
    QImage image = blank(size);
    QPainter canvas(&image);
    TPainterSink sink(canvas);
    draw(sink);
    return image;
}

// Where two images of one size first differ, or nothing.
std::string firstDifference(const QImage& a, const QImage& b)
{
    // Scans row by row, so the pixel reported is the topmost one and the leftmost in its row. The
    // bounds come from a alone, so b must not be smaller.
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                return QStringLiteral("(%1, %2): %3 against %4")
                    .arg(x)
                    .arg(y)
                    .arg(a.pixel(x, y), 8, 16)
                    .arg(b.pixel(x, y), 8, 16)
                    .toStdString();
    // Tests compare the result with an empty string, so a failure prints the place and both
    // colours, such as "(5, 9): ff000000 against ff30c060" when only the second image has ink
    // there.
    return {};
}

struct TPrimitiveCase {
    const char* name;
    std::function<void(TPixelSink&)> draw;
};

// Each primitive with the Windows pen's edges, also where the image clips it,
// drawn into the pixels and through the painter alike.
TEST(KLinePixelSink, PrimitivesMatchThePainterPixelForPixel)
{
    // Coordinates are chosen for an image of 40 x 30: column 39 is the last one, and the cases
    // that go below 0 or beyond 40 and 30 exercise the clipping. Empty and one-pixel shapes cover
    // the sizes at which the edges of a frame coincide.
    const TPrimitiveCase cases[] = {
        {"line down", [](TPixelSink& s) { s.VertLine(5, 2, 9, Ink); }},
        {"line up", [](TPixelSink& s) { s.VertLine(5, 9, 2, Ink); }},
        {"line of no length", [](TPixelSink& s) { s.VertLine(5, 4, 4, Ink); }},
        {"line through the top and bottom", [](TPixelSink& s) { s.VertLine(39, -5, 50, Ink); }},
        {"line right", [](TPixelSink& s) { s.HorzLine(3, 12, 7, Ink); }},
        {"line left", [](TPixelSink& s) { s.HorzLine(12, 3, 7, Ink); }},
        {"line past both sides", [](TPixelSink& s) { s.HorzLine(-9, 90, 29, Ink); }},
        {"filled box", [](TPixelSink& s) { s.FillRect(4, 3, 14, 9, Ink); }},
        {"empty box", [](TPixelSink& s) { s.FillRect(4, 3, 4, 9, Ink); }},
        {"box over the corner", [](TPixelSink& s) { s.FillRect(30, 20, 60, 60, Ink); }},
        {"frame", [](TPixelSink& s) { s.FrameRect(4, 3, 14, 9, Ink); }},
        {"frame of one pixel", [](TPixelSink& s) { s.FrameRect(4, 3, 5, 4, Ink); }},
        {"frame one pixel wide", [](TPixelSink& s) { s.FrameRect(4, 3, 5, 12, Ink); }},
        {"frame one pixel high", [](TPixelSink& s) { s.FrameRect(4, 3, 12, 4, Ink); }},
        {"frame two by two", [](TPixelSink& s) { s.FrameRect(4, 3, 6, 5, Ink); }},
        {"frame three by three", [](TPixelSink& s) { s.FrameRect(4, 3, 7, 6, Ink); }},
        {"frame over the edge", [](TPixelSink& s) { s.FrameRect(-3, 25, 10, 40, Ink); }},
        {"square polyline", [](TPixelSink& s) {
             // The segments run right, down, left and up, so each direction and the corners
             // between them are covered.
             const QPoint points[] = {{2, 2}, {20, 2}, {20, 15}, {6, 15}, {6, 5}};
             s.Polyline(points, Ink);
         }},
    };
    const QSize size(40, 30);
    for (const auto& c : cases)
        EXPECT_EQ(firstDifference(throughPixels(size, c.draw), throughPainter(size, c.draw)), "") << c.name;
}

// A line clipped by the image keeps exactly the pixels it has on a larger one.
TEST(KLinePixelSink, ClippedLinesKeepTheirPixels)
{
    // Both directions of one line are included, as well as steep and shallow ones, a line that
    // misses the image entirely, and one from (39, 29) that touches only the last pixel. A slanted
    // line restarted at the image's edge could round its steps differently and shift pixels.
    const std::vector<std::pair<QPoint, QPoint>> lines = {
        {{-7, -3}, {30, 18}}, {{30, 18}, {-7, -3}}, {{5, 35}, {12, -9}},  {{45, 2}, {-4, 27}},
        {{-6, 10}, {46, 11}}, {{18, -8}, {19, 38}}, {{-20, -2}, {-2, -20}}, {{39, 29}, {60, 50}},
    };
    // Moves every end point inside the 100 x 90 image, so nothing is clipped there: (-20, -2)
    // becomes (10, 28) and (60, 50) becomes (90, 80).
    const QPoint offset(30, 30);
    for (const auto& line : lines) {
        const QPoint from = line.first;
        const QPoint to = line.second;
        QImage large = throughPixels({100, 90}, [&](TPixelSink& s) {
            const QPoint points[] = {from + offset, to + offset};
            s.Polyline(points, Ink);
        });
        QImage clipped = throughPixels({40, 30}, [&](TPixelSink& s) {
            const QPoint points[] = {from, to};
            s.Polyline(points, Ink);
        });
        // Cutting out 40 x 30 pixels at the offset brings the large drawing back to the
        // coordinates of the small one.
        EXPECT_EQ(firstDifference(clipped, large.copy(QRect(offset, QSize(40, 30)))), "")
            << from.x() << "," << from.y();
    }
}

TEST(KLinePixelSink, LinesFromFarAwayCrossTheImage)
{
    const QImage across = throughPixels({40, 30}, [](TPixelSink& s) {
        // The first segment is 2,000,000,000 pixels long, which still fits an int although its
        // double does not. The second lies far to the right and must leave no trace.
        const QPoint points[] = {{-1'000'000'000, 5}, {1'000'000'000, 5}, {1'000'000'000, 2'000'000'000}};
        s.Polyline(points, Ink);
    });
    // The end of HorzLine is exclusive, so 0 to 40 fills columns 0 to 39, the full width.
    EXPECT_EQ(across, throughPixels({40, 30}, [](TPixelSink& s) { s.HorzLine(0, 40, 5, Ink); }));
    const QImage diagonal = throughPixels({40, 30}, [](TPixelSink& s) {
        const QPoint points[] = {{-1'000'000'000, -1'000'000'000}, {1'000'000'000, 1'000'000'000}};
        s.Polyline(points, Ink);
    });
    for (int k = 0; k < 30; ++k)
        EXPECT_EQ(diagonal.pixel(k, k), Ink) << k;
    // The distance between these two is 4,294,967,295, more than an int can hold, so the line's
    // own extent has to be computed in a wider type. Being constexpr, both can be read in the
    // lambda without a capture.
    constexpr int low = std::numeric_limits<int>::min();
    constexpr int high = std::numeric_limits<int>::max();
    const QImage widest = throughPixels({40, 30}, [](TPixelSink& s) {
        const QPoint points[] = {{low, low}, {high, high}};
        s.Polyline(points, Ink);
    });
    EXPECT_EQ(widest, diagonal) << "from one end of int to the other";
}

TEST(KLinePixelSink, RoundRealIsTheClassLibrarysRoundWithinInt)
{
    // Ties go to the even neighbour: 0.5 gives 0, while 1.5 and 2.5 both give 2. The values near
    // the limits still fit after rounding, as -2147483647.6 becomes -2147483648, whereas 3e9 does
    // not.
    const double values[] = {0.5,  1.5,  2.5,   -0.5,          -1.5,          -2.5,
                             2.49, 2.51, 1e-300, 2147483647.4, -2147483647.6, 3e9,
                             -3e9, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()};
    for (double value : values)
    {
        const auto reference = classlib::roundHalfEven(value);
        // The reference may hold no value, so that is tested before it is read. Whatever has no
        // result within int is expected to give 0.
        const bool fits = reference && *reference >= INT32_MIN && *reference <= INT32_MAX;
        EXPECT_EQ(RoundReal(value), fits ? int(*reference) : 0) << value;
    }
}

// The bar pass over 2,000 bars written into the pixels equals the same pass
// through the painter's lines and rectangles: every edge and every +1 row.
TEST(KLinePixelSink, BarPassMatchesThePainterPixelForPixel)
{
    struct TPassCase {
        int zoom;
        TKLineType type;
    };
    const TPassCase cases[] = {{0, ktCandle}, {2, ktCandle}, {12, ktCandle}, {20, ktCandle},
                               {0, ktAmerican}, {12, ktAmerican}};
    TKLineChartState chart;
    KLineBarsFixture::FillRandomWalkChart(chart, 0);
    // A copy, because ShowBars pushes the bars into the same chart that owns the originals.
    const THisData bars = chart.Data.HisData;
    for (const auto& c : cases) {
        // Pushed again for each case so that the window and the scales suit the new zoom level:
        // zoom 0 shows all 2,000 bars, zoom 20 the newest 32.
        KLineBarsFixture::ShowBars(chart, bars, c.zoom);
        chart.Data.SetKLineType(c.type);
        // Draws into the sink's own image, not the chart's back buffer, which only lends its size.
        // The empty braces pass no visitor.
        const auto draw = [&chart](TPixelSink& sink) { DrawBars(sink, chart, {}); };
        EXPECT_EQ(firstDifference(throughPixels(chart.BackBuffer.size(), draw),
                                  throughPainter(chart.BackBuffer.size(), draw)),
                  "")
            << "zoom " << c.zoom << " type " << c.type;
    }
}

}  // namespace
}  // namespace ZorControl::KLineBars
