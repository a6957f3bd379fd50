#pragma once

// How the board editors' forms look: theme colours as style-sheet colour
// names, text kept readable on its background, and placed buttons.

#include <QRect>
#include <QString>

class QWidget;

namespace SectorQuotes {

// A button or label of the editors' forms: caption and place in its parent.
template <typename Widget>
Widget* PlacedWidget(QWidget* parent, const QString& caption, QRect geometry)
{
    auto* widget = new Widget(parent);
    widget->setText(caption);
    widget->setGeometry(geometry);
    return widget;
}

// A colour of the theme's colour set (the second set with second) as a
// style-sheet colour name; empty when the theme lacks it.
QString ThemeColorName(const char* key, bool second = false);
// One property of a style sheet; none for an empty value.
QString StyleProperty(const QString& property, const QString& value);

// A one-pixel border of a colour; none for an empty colour.
QString BorderProperty(const QString& color);

// The theme's text colour for text on the theme's background colour: the
// text colour, or a plain light or dark one where the set pairs the two too
// closely to read (the black set's title font on its black lists).
QString ReadableTextColorName(const char* textKey, const char* backgroundKey);

}  // namespace SectorQuotes
