#pragma once

#include "GraphKit_export.h"

#include <QString>
#include <QStringView>

#include <array>
#include <cstdint>
#include <vector>

class QDate;
class QImage;

// What the big-order range tables have in common, the grid beside the chart
// and the floating window alike: a title row, then three groups of six rows
// (buy, sell, buy less sell), the third row of each holding bars drawn from
// a two-part pole picture.
namespace GraphKit {

inline constexpr int ScopeRowsPerGroup = 6;
inline constexpr int ScopeBarLine = 2;
inline constexpr int ScopeGroupCount = 3;
// The pole picture: its left half draws falling (sell) bars, its right half rising (buy) bars.
inline constexpr int ScopePoleHalfWidth = 26;
inline constexpr int ScopePoleHeight = 6;
inline constexpr int ScopeSellPoleColumn = 0;
inline constexpr int ScopeBuyPoleColumn = ScopePoleHalfWidth;

inline constexpr int ScopeSizeCount = 4;
// A group's figures for the four order sizes, largest first.
using TScopeSizeFigures = std::array<std::int32_t, ScopeSizeCount>;
// Wide: buy less sell of two 32-bit figures does not always fit 32 bits.
using TScopeGroupFigures = std::array<std::int64_t, ScopeSizeCount>;

// Group 0 the buy figures, 1 the sell figures, 2 each buy figure less the matching sell figure.
GRAPHKIT_EXPORT TScopeGroupFigures ScopeGroupFigures(int group, const TScopeSizeFigures& buy,
                                                     const TScopeSizeFigures& sell);

// The pole picture, 52 x 6: a green sell bar, then a red buy bar, each shaded
// round from the middle, a light top row and a dark foot.
GRAPHKIT_EXPORT QImage ScopeAggrPolePicture();
// The first column of the half a group's bar of figure takes: the buy half
// for the buy group and for net figures of 1 or more, else the sell half.
GRAPHKIT_EXPORT int ScopePoleColumn(int group, std::int64_t figure);

// "(YYYY/MM/DD－YYYY/MM/DD)".
GRAPHKIT_EXPORT QString ScopeRangeText(const QDate& start, const QDate& end);
// value in the format "####0.0" followed by unit.
GRAPHKIT_EXPORT QString ScopeShareText(double value, const QString& unit);
// 买入大单统计, 卖出大单统计, 大单净量统计.
GRAPHKIT_EXPORT QString ScopeGroupName(int group);
// The four size names (特大单, 大单, 中单, 小单) padded by format as 8-bit
// text is: a Chinese character takes two places of the widths, as it takes
// two character widths on screen.
GRAPHKIT_EXPORT QString ScopeSizeCaptions(QStringView format);

// The height of a bar of value over span pixels at full: value × span / whole
// rounded, halves to even; 0 when whole is 0.
GRAPHKIT_EXPORT int ScopeBarHeight(double value, double whole, int span);

// The row heights of a table of rowCount rows in clientHeight: every row the
// default height but the bar rows (3, 9, 15), which share what the others
// leave; the remainder of that share goes to row 15.
GRAPHKIT_EXPORT std::vector<int> ScopeRowHeights(int rowCount, int defaultRowHeight, int clientHeight);

}  // namespace GraphKit
