#pragma once

#include "ZorControl_export.h"

#include <QRect>

#include <cstdint>

class QImage;
class QPainter;

// The volume bars of the order-book levels, cut from a pole picture: three bands of one height
// stacked for a price above, equal to and below the previous close, each band 8 pixels wide with a
// one-pixel end cap at either side.
namespace ZorControl {

inline constexpr int PoleWidth = 8;

// The band of a pole picture for price against preClose (a price that is no number counts as equal).
ZORCONTROL_EXPORT QRect poleBand(double price, double preClose, int bandHeight);

// A bar's length in pixels: lots / largest x scale, rounded; 0 while largest is 0 or below.
ZORCONTROL_EXPORT std::int64_t poleBarLength(std::int64_t lots, std::int64_t largest, int scale);

// Where the right cap of a bar longer than the picture goes: on the bar's last column, or on the
// column just past it (the bar then shows one column more than its length).
enum class TPoleRightCap { OnLastColumn, PastTheEnd };

// A bar of length pixels from (left, top): longer than the picture, the band's inner six columns are
// stretched over the bar and its end columns drawn as caps; otherwise the whole band is stretched.
// Nothing for a length below 1 or a picture without all three bands of band's height.
ZORCONTROL_EXPORT void drawPoleBar(QPainter& canvas, const QImage& pole, QPoint leftTop, int length, const QRect& band,
                                   TPoleRightCap rightCap);

}  // namespace ZorControl
