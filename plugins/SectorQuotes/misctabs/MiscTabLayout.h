#pragma once

#include <QtGlobal>

#include <vector>

// The geometry of the vertical tab bar TMiscTabs, apart from its widget: where
// each tab's slot lies along the bar, which tabs the view shows, and which tab
// a point hits. Every slot is an edge cell of MiscTabEdgeHeight pixels followed
// by the tab's body; a tab position packs the slot's start (high 16 bits) and
// the body's height (low 16 bits), 0/0 for a hidden tab.
namespace SectorQuotes {

inline constexpr int MiscTabEdgeHeight = 19;
// The strip at the bottom of the bar that the tabs leave free (the scroller's place).
inline constexpr int MiscTabBottomRoom = 30;

struct TMiscTabLayout {
    std::vector<quint32> positions;
    int visibleTabs = 0;
};

// Lays out tabs of the given body heights from startMargin + one edge cell on.
// A height of 0 is a hidden tab. A tab whose slot start or body height does not
// fit in 16 bits is laid out as hidden too, so that packed positions never wrap.
TMiscTabLayout LayOutMiscTabs(const std::vector<int>& bodyHeights, int startMargin);

struct TMiscTabView {
    int firstIndex = 0;
    int showTabs = 0;
};

// The view that keeps the anchor tab in sight within clientHeight: from the top
// when the anchor ends well above the bottom, else filled upwards from the
// anchor, starting at the highest visible tab that still fits (the anchor
// itself when it alone is taller than the view). An anchor outside the list
// stands for its last tab. Fields the rule does not reach keep their value in
// current.
TMiscTabView FitMiscTabs(const std::vector<quint32>& positions, int anchor, int clientHeight,
                                             TMiscTabView current);

// The tab at y for ItemAtPos: from first on, the first tab whose body span
// (relative to tab first's slot start, both ends included) holds y; -1 for none.
int MiscTabAtY(const std::vector<quint32>& positions, int first, int y);

// The visible tab a mouse press or move at (x, y) reaches: the body widened by
// 6 pixels at both ends on the left half of the tab width and by 9 on the right
// half, following the slanted edges; -1 right of tabWidth or off every tab.
int MiscTabUnderMouse(const std::vector<quint32>& positions, int first, int x, int y,
                                          int tabWidth);

// How far beyond a body's ends the mouse still reaches it at x.
constexpr int MiscTabMouseReach(int x, int tabWidth) { return x < tabWidth / 2 ? 6 : 9; }

// A slot start relative to tab first's, as the view draws it; 0 for a first outside the list.
int MiscTabRelativeStart(const std::vector<quint32>& positions, int first, int index);

}  // namespace SectorQuotes
