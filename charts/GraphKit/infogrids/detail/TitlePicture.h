#pragma once

#include "ZorControl/general/paint/Colors.h"

#include <QImage>
#include <QRect>

class QAbstractScrollArea;
class QPainter;

// How the list grids paint their title row from a title picture: caps copied
// at the ends with a key colour left out, the middle stretched between them.
namespace GraphKit {

// The key colour of the title pictures.
inline constexpr ZorControl::TColor TitleKeyColor = 0xFF00FF;

// Copies the part source of picture (clipped to it) with its top-left corner
// at target, leaving out the key colour.
void CopyTitleCap(QPainter& canvas, const QImage& picture, const QRect& source, QPoint target);
// Stretches the picture's pixel columns first to last, whole height, over target.
void StretchTitleColumns(QPainter& canvas, const QImage& picture, int first, int last, const QRect& target);
// The width the grid's own vertical scroll bar takes from its columns: the
// system's bar width while it shows a vertical and no horizontal bar, else 0.
int OwnVerticalScrollBarWidth(const QAbstractScrollArea& grid);

}  // namespace GraphKit
