/*
 * Does the pixel arithmetic for second-row tabs and stretches tab pictures over tabs. The width
 * and the layout count the same gaps, so a tab sized by GroupTabWidth has room for the parts that
 * LayOutTabText places.
 */
#include "L2MainMenu/rows/TabFaces.h"

#include <QImage>
#include <QPainter>

namespace L2MainMenu {

namespace {

constexpr int TabFacesIconGap = 4;
constexpr int TabFacesMarkerGap = 5;

}  // namespace

// For a 100 by 43 tab at (0, 0), a 48 by 12 text and a 7 by 4 marker, the line is 48 + 7 + 5 = 60
// wide. It starts at (100 - 60) / 2 - 1 = 19, the text at (19, 15) and the marker at (72, 19).
TTabTextLayout LayOutTabText(const QRect& tab, const TTabTextParts& parts)
{
    const int left = tab.x();
    const int right = tab.x() + tab.width();
    const int top = tab.y();
    const int bottom = tab.y() + tab.height();
    const bool withIcon = !parts.icon.isEmpty();
    int width = parts.text.width();
    if (parts.group)
        width += parts.marker.width() + TabFacesMarkerGap;
    if (withIcon)
        width += parts.icon.width() + TabFacesIconGap;
    // Halves round toward zero, as integer division does.
    int x = (left + right - width) / 2 - 1;
    TTabTextLayout layout;
    if (withIcon) {
        layout.icon = QRect(QPoint(x, (top + bottom - parts.icon.height()) / 2), parts.icon);
        x += parts.icon.width() + TabFacesIconGap;
    }
    layout.text = QPoint(x, (top + bottom - parts.text.height()) / 2);
    if (parts.group)
        layout.marker = QPoint(x + parts.text.width() + TabFacesMarkerGap, (top + bottom - parts.marker.height()) / 2);
    return layout;
}

// textWidth still includes the mark, so it is taken off when the icon replaces it. Text 60, indent
// 30, marker 7, icon 16 and mark 12 give 102 + 16 + 4 - 12 = 110.
int GroupTabWidth(int textWidth, int indentWidth, int markerWidth, int iconWidth, int markWidth)
{
    const int width = textWidth + indentWidth + markerWidth + TabFacesMarkerGap;
    return iconWidth > 0 ? width + iconWidth + TabFacesIconGap - markWidth : width;
}

// The outer columns are not stretched sideways, so a border line stays one pixel wide. A picture
// 10 wide on a tab at x = 20, 70 wide, puts column 0 at 20, column 9 at 89 and columns 1 to 8 over
// 21 to 88.
void DrawTabPicture(QPainter& canvas, const QRect& tab, const QImage& picture, int tabHeight)
{
    const int width = picture.width();
    const int height = picture.height();
    const int right = tab.x() + tab.width();
    canvas.drawImage(QRect(tab.x(), tab.y(), 1, tabHeight), picture, QRect(0, 0, 1, height));
    canvas.drawImage(QRect(right - 1, tab.y(), 1, tabHeight), picture, QRect(width - 1, 0, 1, height));
    canvas.drawImage(QRect(tab.x() + 1, tab.y(), tab.width() - 2, tab.height()), picture,
                     QRect(1, 0, width - 2, height));
}

}  // namespace L2MainMenu
