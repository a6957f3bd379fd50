#pragma once

#include "palettehub/pictures/ThemeKeyList.h"

#include <QColor>
#include <QImage>
#include <QString>

#include <functional>
#include <optional>

namespace palettehub {

// The colour of a key of the colour set a picture is drawn for; none for a
// key the set lacks (and for every key when the picture belongs to no set).
using ThemeColorOf = std::function<std::optional<QColor>(const QString& key)>;

// The picture its look describes (see themes/PageThemeKeys.txt). None, with
// the reason in *error, for an unknown look or glyph, a colour that is neither
// "#RRGGBB" nor a key colorOf knows, or a width the look cannot share out
// among its cells.
std::optional<QImage> drawThemePicture(const ThemePicture& picture, const ThemeColorOf& colorOf, QString* error);

// How many cells of equal width a picture holds side by side: one per glyph
// of a strip, four for caption-button frames, else 1.
int cellCountOf(const ThemePicture& picture);

}  // namespace palettehub
