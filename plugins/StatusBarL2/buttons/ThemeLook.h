#pragma once

#include "ZorControl/general/paint/Colors.h"

#include <QImage>
#include <QString>

#include <optional>

class QWidget;

// What the package's windows and controls read of the current theme.
namespace StatusBarL2 {

// The colour the theme's and the package's pictures leave out.
inline constexpr ZorControl::TColor PictureKey = 0xFF00FF;

// The current colour set's colour of a key; none without a theme.
std::optional<ZorControl::TColor> ThemeColor(const QString& key);
// The same, or fallback without a theme.
ZorControl::TColor ThemeColorOr(const QString& key, ZorControl::TColor fallback);
// The current image set's picture of a key; an empty picture when the theme
// lacks it or it does not decode.
QImage ThemePicture(const QString& key);

// The widget's text, or its background, takes the theme colour of a key; left
// alone without a theme.
void SetThemeTextColor(QWidget& widget, const QString& key);
void SetThemeBackground(QWidget& widget, const QString& key);

}  // namespace StatusBarL2
