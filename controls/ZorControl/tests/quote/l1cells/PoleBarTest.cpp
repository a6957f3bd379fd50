/*
 * Checks the bars of the level-1 quote cells that are cut from a pole picture: which third of the
 * picture a price picks, how long a bar gets, and how it is painted. The painting tests build a
 * pole with blue ends and a red inside, draw one bar on white and read a row of pixels back as
 * letters, so a misplaced cap shows as a shifted letter.
 */
#include "ZorControl/quote/l1cells/PoleBar.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <limits>

namespace polebartest {
namespace {

using namespace ZorControl;

TEST(PoleBar, BandFollowsThePriceAgainstThePreviousClose)
{
    // A NaN price takes the middle band, as an unchanged price does. The top is the band's number
    // times its height: 9.5 with bands of 7 gives 2 * 7 = 14.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        double price;
        int bandHeight;
        int top;
    } cases[] = {{10.5, 9, 0}, {10, 9, 9}, {9.5, 9, 18}, {nan, 9, 9}, {10.5, 7, 0}, {9.5, 7, 14}};
    for (const auto& c : cases)
        EXPECT_EQ(poleBand(c.price, 10, c.bandHeight), QRect(0, c.top, PoleWidth, c.bandHeight)) << c.price;
}

TEST(PoleBar, LengthScalesToTheLargestAndIsNoneWithoutOne)
{
    // Halves round to the even number: 1 * 40 / 80 = 0.5 gives 0 and 3 * 40 / 80 = 1.5 gives 2. A
    // largest of 0 has to give 0 instead of a division by zero.
    const struct {
        std::int64_t lots;
        std::int64_t largest;
        std::int64_t length;
    } cases[] = {{50, 100, 20}, {100, 100, 40}, {1, 80, 0}, {3, 80, 2}, {0, 0, 0}, {5, 0, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(poleBarLength(c.lots, c.largest, 40), c.length) << c.lots << " of " << c.largest;
}

// A pole of bands 9 pixels high: end columns blue, the inside red.
QImage Pole(int bands)
{
    QImage pole(PoleWidth, 9 * bands, QImage::Format_RGB32);
    pole.fill(Qt::red);
    for (int y = 0; y < pole.height(); ++y)
        for (const int x : {0, PoleWidth - 1})
            pole.setPixelColor(x, y, Qt::blue);
    return pole;
}

// Row 4 of a bar drawn at x 10 on white, as letters: b(lue), r(ed), .(white).
std::string BarRow(int length, TPoleRightCap rightCap, int poleBands = 3)
{
    QImage canvas(40, 9, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    {
        // The inner block ends the painter before the canvas is read.
        QPainter painter(&canvas);
        drawPoleBar(painter, Pole(poleBands), QPoint(10, 0), length, QRect(0, 0, PoleWidth, 9), rightCap);
    }
    std::string row;
    for (int x = 9; x < 10 + length + 2; ++x) {
        const QColor c = canvas.pixelColor(x, 4);
        row += c == Qt::white ? '.' : c.blue() > c.red() ? 'b' : 'r';
    }
    return row;
}

TEST(PoleBar, LongBarsKeepTheirCapsShortOnesStretchWhole)
{
    // With 12 columns from x 10 the right cap lands on x 21, or on x 22 when it goes past the end.
    EXPECT_EQ(BarRow(12, TPoleRightCap::OnLastColumn), ".brrrrrrrrrrb..");
    EXPECT_EQ(BarRow(12, TPoleRightCap::PastTheEnd), ".brrrrrrrrrrrb.");
    EXPECT_EQ(BarRow(0, TPoleRightCap::PastTheEnd), "...");
}

TEST(PoleBar, APictureShortOfTheThreeBandsDrawsNoBar)
{
    EXPECT_EQ(BarRow(5, TPoleRightCap::PastTheEnd, 1), "........");
    EXPECT_EQ(BarRow(5, TPoleRightCap::PastTheEnd, 2), "........");
    EXPECT_EQ(BarRow(5, TPoleRightCap::PastTheEnd, 3), ".brrrb..");
}

}  // namespace
}  // namespace polebartest
