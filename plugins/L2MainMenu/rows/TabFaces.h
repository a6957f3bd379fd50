#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

class QImage;
class QPainter;

// Where the parts of a second-row tab go, and how the tab pictures of the
// second and third rows are laid over a tab.
namespace L2MainMenu {

// What a second-row tab shows besides its caption.
struct TTabTextParts {
    QSize text;
    bool group = false;  // a drop marker follows the text
    QSize marker;
    QSize icon;  // empty for a tab without the icon
};

struct TTabTextLayout {
    QRect icon;  // empty without one
    QPoint text;
    QPoint marker;
};

// The parts centred in the tab as one line: icon, 4 pixels, text, and for a
// group 5 pixels and the drop marker; each part centred across the tab.
TTabTextLayout LayOutTabText(const QRect& tab, const TTabTextParts& parts);

// The width of a group tab: its text, the row's indent, the drop marker and 5
// pixels; with the icon, the icon and 4 pixels in place of the mark's text.
int GroupTabWidth(int textWidth, int indentWidth, int markerWidth, int iconWidth, int markWidth);

// A tab picture over tab: its outer columns one pixel wide at the tab's edges,
// as high as the row's tabs, and the rest of it stretched between them.
void DrawTabPicture(QPainter& canvas, const QRect& tab, const QImage& picture, int tabHeight);

}  // namespace L2MainMenu
