#pragma once

#include <QWidget>

namespace IntradayChartL2 {

// A part's own visibility flag, whether or not its window is on the screen.
inline bool IsShown(const QWidget* part)
{
    return part->parentWidget() ? part->isVisibleTo(part->parentWidget()) : !part->isHidden();
}

// A part shown and wider than nothing.
inline bool IsShownWide(const QWidget* part)
{
    return IsShown(part) && part->width() > 0;
}

inline void SetPartWidth(QWidget* part, int width)
{
    part->resize(width, part->height());
}

}  // namespace IntradayChartL2
