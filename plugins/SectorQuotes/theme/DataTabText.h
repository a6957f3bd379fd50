#pragma once

// How the data-tab bar on the form's left measures its tabs and writes their
// texts: one character after another, in a column on a bar at the left or
// right edge, in a row on a bar at the top or bottom.

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <vector>

class QPainter;

namespace ZorControl {
class TKvtTabSet;
enum class TTabPosition;
}  // namespace ZorControl

namespace SectorQuotes {

inline constexpr int DataTabWidth = 85;
inline constexpr int DataTabCount = 8;
// An unselected tab's text starts this far right of the tab's left edge.
inline constexpr int DataTabUnselectedIndent = 6;

// Tabs 0 to 7 are DataTabWidth wide; any other keeps the width proposed.
void MeasureDataTab(int index, int& tabWidth);

// The top-left corner of each character, given the characters' sizes: every
// character centred in a cell as wide as the widest and as high as the
// highest, the cells centred in the tab's rectangle.
std::vector<QPoint> DataTabTextPositions(QRect tabRect, const std::vector<QSize>& charSizes,
                                                             ZorControl::TTabPosition position, bool selected);

// Writes text in the tab set's selected or unselected font.
void DrawDataTabText(const ZorControl::TKvtTabSet& tabs, QPainter& canvas, const QRect& tabRect,
                                         const QString& text, bool selected);

// Makes the tab set measure and write its tabs as above.
void InstallDataTabText(ZorControl::TKvtTabSet& tabs);

}  // namespace SectorQuotes
