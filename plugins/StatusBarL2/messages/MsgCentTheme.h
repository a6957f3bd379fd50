#pragma once

#include "palettehub/ColorThemeInterface.h"

#include <QColor>
#include <QImage>
#include <QString>

// The theme colours and pictures of the message centre's windows, by key.
namespace StatusBarL2 {

// The current colour set's colour; the theme's colour for a missing key when
// there is no theme.
palettehub::TColor MsgCentThemeColor(const QString& key);
QColor MsgCentColor(const QString& key);
// The current image set's picture; a null image when there is none.
QImage MsgCentPicture(const QString& key);

}  // namespace StatusBarL2
