#pragma once

#include "GraphKit_export.h"

#include <QColor>
#include <QFont>

class QWidget;

// The looks the package dialogs share: fonts by pixel size and theme colours.
namespace GraphKit {

// A font of family at pixels high.
GRAPHKIT_EXPORT QFont DialogFont(const QString& family, int pixels);
// The theme colour named key; invalid without a theme.
GRAPHKIT_EXPORT QColor DialogThemeColor(const char* key);
// The text of widget takes color.
GRAPHKIT_EXPORT void SetTextColor(QWidget& widget, const QColor& color);
// The text of widget takes the theme colour named key (left alone without a theme).
GRAPHKIT_EXPORT void SetThemeTextColor(QWidget& widget, const char* key);
// The background of widget takes the theme colour named key.
GRAPHKIT_EXPORT void SetThemeBackground(QWidget& widget, const char* key);
// Tells the host that a pop-up window of the package was closed.
GRAPHKIT_EXPORT void NotifyPopupClosed();

}  // namespace GraphKit
