#pragma once

#include "ZorControl_export.h"

#include "ZorControl/general/paint/Colors.h"

#include <cstdint>

class QImage;
class QPainter;
class QPoint;

// What the titled panels and the information pages' extended grid paint alike.
namespace ZorControl {

// Which sides of a frame are drawn: a set of the members below.
using TBorderLine = std::uint8_t;
inline constexpr TBorderLine blLeft = 1, blTop = 2, blRight = 4, blBottom = 8;
inline constexpr TBorderLine blAll = blLeft | blTop | blRight | blBottom;

// A line as the desktop draws it: from `from` up to, not including, `to`
// (horizontal or vertical).
ZORCONTROL_EXPORT void panelLine(QPainter& painter, QPoint from, QPoint to);
// The picture at its own size, keyed by its bottom-left pixel.
ZORCONTROL_EXPORT void drawPanelIcon(QPainter& painter, QPoint at, const QImage& icon);
// The sides of a frame around (0, 0, width, height) in color: each stops one
// pixel short of its far end, except the bottom, which runs to the right edge.
ZORCONTROL_EXPORT void drawBorderLines(QPainter& painter, int width, int height, TBorderLine lines, TColor color);

}  // namespace ZorControl
