/*
 * Picks a band of the pole picture by price, scales a volume to a bar length and paints the bar
 * from that band.
 */
#include "ZorControl/quote/l1cells/PoleBar.h"

#include "classlib/DelphiMath.h"

#include <QImage>
#include <QPainter>

namespace ZorControl {

QRect poleBand(double price, double preClose, int bandHeight)
{
    // The middle band is the default, and NaN stays there because both comparisons fail. With a
    // height of 10, a lower price gives the band at y 20.
    int band = 1;
    if (price > preClose)
        band = 0;
    else if (price < preClose)
        band = 2;
    return {0, band * bandHeight, PoleWidth, bandHeight};
}

std::int64_t poleBarLength(std::int64_t lots, std::int64_t largest, int scale)
{
    if (largest <= 0)
        return 0;
    // Divides as doubles, since integer division would give 0 for every volume below the largest:
    // 50 of 200 at scale 80 gives 20.
    return classlib::roundToInt<std::int64_t>(static_cast<double>(lots) / static_cast<double>(largest) * scale);
}

void drawPoleBar(QPainter& canvas, const QImage& pole, QPoint leftTop, int length, const QRect& band,
                 TPoleRightCap rightCap)
{
    // A picture short of the three bands (up, same, down) is not a pole picture: no bar at all.
    if (length <= 0 || band.isEmpty() || pole.width() < PoleWidth || pole.height() < 3 * band.height() ||
        !pole.rect().contains(band))
        return;
    const QRect bar(leftTop, QSize(length, band.height()));
    if (length <= PoleWidth) {
        canvas.drawImage(bar, pole, band);
        return;
    }
    const int rightCapX = rightCap == TPoleRightCap::OnLastColumn ? bar.right() : bar.right() + 1;
    // The stretched body covers the full bar, so the caps must be drawn after it. From x 100 with
    // length 20, the right cap lands on 119, or on 120 when it goes past the end.
    canvas.drawImage(bar, pole, band.adjusted(1, 0, -1, 0));
    canvas.drawImage(leftTop, pole, QRect(band.left(), band.top(), 1, band.height()));
    canvas.drawImage(QPoint(rightCapX, leftTop.y()), pole, QRect(band.right(), band.top(), 1, band.height()));
}

}  // namespace ZorControl
