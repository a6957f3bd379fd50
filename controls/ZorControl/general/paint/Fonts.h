#pragma once

#include "ZorControl_export.h"

#include "ZorControl/general/paint/Colors.h"

#include <QFont>
#include <QString>

class QPaintDevice;
class QPainter;

namespace ZorControl {

// A font as the controls' font properties hold it: face, size and style, and
// the colour its text is drawn in.
struct TFont {
    QFont font;
    TColor color = clWindowText;

    friend bool operator==(const TFont&, const TFont&) = default;
};

ZORCONTROL_EXPORT TFont makeFont(const QString& family, int pointSize, TColor color);

// Draws text in the painter's font and pen with its top-left corner at (x, y),
// leaving the background between the letters as it is.
ZORCONTROL_EXPORT void textOut(QPainter& painter, int x, int y, const QString& text);

// The width of text in the painter's font, as its font metrics measure it. On
// the GUI thread the widths are remembered per font and text, so that a text
// drawn again and again is laid out for measuring once.
ZORCONTROL_EXPORT int textWidth(const QPainter& painter, const QString& text);
// The width of text in a font as a font property holds it, on device (the
// screen without one), remembered as above. A painter's font carries its
// device's resolution: measure it with the painter.
ZORCONTROL_EXPORT int textWidth(const QFont& font, const QString& text, const QPaintDevice* device = nullptr);

}  // namespace ZorControl
