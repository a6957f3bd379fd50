#pragma once

#include "ZorControl_export.h"

#include <QPoint>
#include <QString>

class QPainter;

// Text written along an angle, as the side tabs of a tab set write their captions.
namespace ZorControl {

// The angle a text is written at: one above 360 degrees loses whole turns until it is
// 360 or less; any other is kept (750 is written at 30, 360 at 360, -90 at -90).
ZORCONTROL_EXPORT int reducedDegree(int degree);

// Writes text in the painter's font and pen along degree (counter-clockwise from
// the horizontal), origin being the top-left corner of the line's first
// character cell. The whole line is turned, or with uprightChars every character
// stands upright, centred on the place the turned line gives it. The painter's
// state is restored afterwards.
ZORCONTROL_EXPORT void drawTextAlong(QPainter& painter, QPoint origin, const QString& text, int degree,
                                     bool uprightChars);

}  // namespace ZorControl
