#pragma once

#include <QColor>
#include <QFont>

class QWidget;

namespace IntradayChartL2 {

// A font of family at pixels high.
QFont DialogFont(const QString& family, int pixels);
// The theme colour named key; invalid without a theme.
QColor DialogThemeColor(const char* key);
// The text of widget takes color.
void SetTextColor(QWidget& widget, const QColor& color);
// The text of widget takes the theme colour named key (left alone without a theme).
void SetThemeTextColor(QWidget& widget, const char* key);
// The background of widget takes the theme colour named key.
void SetThemeBackground(QWidget& widget, const char* key);
// Tells the host that a pop-up window of the package was closed.
void NotifyPopupClosed();

}  // namespace IntradayChartL2
