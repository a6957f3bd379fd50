#pragma once

#include "ZorControl/general/paint/Colors.h"

#include <QImage>
#include <QString>

namespace palettehub {
class IColorSet;
class IImageSet2;
}  // namespace palettehub

// The colours and pictures of the menu rows that come from the colour theme.
namespace L2MainMenu {

using ZorControl::TColor;

struct TRowsTheme {
    TColor firstSelectedFont = 0;
    TColor firstFont = 0;
    TColor secondFont = 0;  // selected and unselected tabs
    TColor secondHotFont = 0;  // the tab under the mouse
    QImage firstBackground;  // also the first row's unselected tab picture
    QImage firstSelected;
    QImage firstHot;
    QImage secondHot;  // the icon of "/*" captions
    QImage thirdHot;  // the custom buttons' picture
    QImage secondBackground;
    QImage secondSelected;
    QImage secondUnselected;
    QImage secondLastMouse;
    QImage dropMarker;
    QImage separator;  // read with the theme, never drawn
    QImage logo;
};

// The theme's values over previous: a picture the image set lacks stays as
// it was, except the three hot pictures, which are then empty. The logo's
// key ends with the product number.
TRowsTheme ReadRowsTheme(palettehub::IColorSet& colors, palettehub::IImageSet2& images, const QString& productNo,
                         const TRowsTheme& previous);

// The look of the second row's pop-up menus: at least 130 pixels wide, items
// 25 pixels high, in the second row's colours.
QString PopupStyleSheet(const TRowsTheme& theme);

}  // namespace L2MainMenu
