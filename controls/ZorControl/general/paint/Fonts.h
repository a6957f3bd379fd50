#pragma once

#include "ZorControl/general/paint/Colors.h"

#include <QFont>

namespace ZorControl {

// A font as the controls' properties hold it: the face and the colour its text
// is drawn in. A default font is the application's font in the window text colour.
struct TFont {
    QFont font;
    TColor color = clWindowText;
};

}  // namespace ZorControl
