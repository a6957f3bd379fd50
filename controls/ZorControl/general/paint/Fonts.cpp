#include "ZorControl/general/paint/Fonts.h"

#include <QPainter>

namespace ZorControl {

TFont makeFont(const QString& family, int pointSize, TColor color)
{
    return TFont{QFont(family, pointSize), color};
}

void textOut(QPainter& painter, int x, int y, const QString& text)
{
    painter.save();
    painter.setBackgroundMode(Qt::TransparentMode);
    painter.drawText(x, y + painter.fontMetrics().ascent(), text);
    painter.restore();
}

}  // namespace ZorControl
