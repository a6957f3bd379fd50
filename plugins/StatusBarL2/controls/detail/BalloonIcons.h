#pragma once

#include <QImage>
#include <QStringView>

namespace StatusBarL2 {

// The side of the balloon's message icons.
inline constexpr int BalloonIconSize = 16;

// The package's message icon of a name, "INFO", "ERROR" or "WARNING" in any
// letter case, drawn on a transparent square; a null image for other names.
QImage balloonIcon(QStringView name);

}  // namespace StatusBarL2
