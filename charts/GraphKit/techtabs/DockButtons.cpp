/*
 * Draws one dock button as an 18-pixel picture chosen by state and hover; callers check
 * HasDockIcons first, since icons.at is unguarded.
 */
#include "GraphKit/techtabs/DockButtons.h"

#include <QPainter>

namespace GraphKit {

bool HasDockIcons(const TDockIconList& icons)
{
    return icons && icons->size() >= 10;
}

void DrawDockButton(QPainter& canvas, const QList<QImage>& icons, QPoint at, bool on, bool hot)
{
    const int image = on ? (hot ? 9 : 1) : (hot ? 8 : 0);
    canvas.drawImage(at, icons.at(image), QRect(0, 0, DockIconSize, DockIconSize));
}

}  // namespace GraphKit
