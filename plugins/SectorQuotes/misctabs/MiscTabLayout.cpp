/*
 * Computes where vertical tabs lie, which of them fit into a view and which one a point meets, as
 * free functions without state. LayOutMiscTabs turns body heights into packed positions, one per
 * tab, and the other functions read these. A hidden tab keeps its entry with height 0, so indices
 * here match the caller's tab list. FitMiscTabs picks one of two fill directions, and the hit
 * tests work on positions shifted by the first tab's start.
 */
#include "SectorQuotes/misctabs/MiscTabLayout.h"

#include "ZorControl/general/tabs/TabStrip.h"

#include <algorithm>

namespace SectorQuotes {

using ZorControl::packTabPosition;
using ZorControl::tabStartOf;
using ZorControl::tabWidthOf;

namespace {

constexpr int MiscTabsPackLimit = 0xFFFF;

bool MiscTabsHidden(quint32 position) { return tabWidthOf(position) == 0; }

int MiscTabsSlot(quint32 position) { return tabWidthOf(position) + MiscTabEdgeHeight; }

// Adds tabs from top to bottom while their slots fit in the view.
TMiscTabView MiscTabsFromTop(const std::vector<quint32>& positions, int room)
{
    TMiscTabView view;
    int total = 0;
    int count = 0;
    for (int i = 0; i < int(positions.size()); ++i) {
        if (MiscTabsHidden(positions[i]))
            continue;
        total += MiscTabsSlot(positions[i]);
        ++count;
        if (total == room) {
            view.showTabs = count;
            break;
        }
        if (total > room) {
            // The tab that overflowed is taken off the count again, except at index 0, where it
            // counts as the one tab shown.
            view.showTabs = i == 0 ? count : count - 1;
            break;
        }
        view.showTabs = count;
    }
    return view;
}

// Adds tabs from the anchor upwards while their slots fit in the view. The
// view starts at the last tab that fitted, so that neither a hidden tab nor a
// tab below the anchor starts it; an anchor taller than the view is shown alone.
TMiscTabView MiscTabsUpFrom(const std::vector<quint32>& positions, int anchor, int room, TMiscTabView view)
{
    int total = 0;
    int count = 0;
    for (int i = anchor; i >= 0; --i) {
        if (MiscTabsHidden(positions[i]))
            continue;
        total += MiscTabsSlot(positions[i]);
        ++count;
        // With slots of 59 and a room of 130, anchor 3 takes 59, tab 2 makes 118 and tab 1 would
        // make 177, so the view is {2, 2}.
        if (total > room)
            return count == 1 ? TMiscTabView{i, 1} : TMiscTabView{view.firstIndex, count - 1};
        view = {i, count};
        if (total == room)
            break;
    }
    return view;
}

}  // namespace

TMiscTabLayout LayOutMiscTabs(const std::vector<int>& bodyHeights, int startMargin)
{
    TMiscTabLayout layout;
    layout.positions.reserve(bodyHeights.size());
    qint64 start = qint64(startMargin) + MiscTabEdgeHeight;
    for (const int height : bodyHeights) {
        // Bodies of 40, 0 and 50 with no margin get the starts 19, none and 78: a refused tab does
        // not advance start, so the next one takes its place.
        if (height <= 0 || height > MiscTabsPackLimit || start < 0 || start > MiscTabsPackLimit) {
            layout.positions.push_back(0);
            continue;
        }
        layout.positions.push_back(packTabPosition(int(start), height));
        start += height + MiscTabEdgeHeight;
        ++layout.visibleTabs;
    }
    return layout;
}

TMiscTabView FitMiscTabs(const std::vector<quint32>& positions, int anchor, int clientHeight, TMiscTabView current)
{
    if (positions.empty())
        return {0, current.showTabs};
    if (anchor < 0 || anchor >= int(positions.size()))
        anchor = int(positions.size()) - 1;
    const int room = clientHeight - MiscTabBottomRoom;
    const quint32 anchored = positions[anchor];
    // In a bar 440 high the anchor must end before 371 for the view to start at the top.
    if (tabStartOf(anchored) + tabWidthOf(anchored) + 9 < clientHeight - 60)
        return MiscTabsFromTop(positions, room);
    return MiscTabsUpFrom(positions, anchor, room, current);
}

int MiscTabRelativeStart(const std::vector<quint32>& positions, int first, int index)
{
    const int origin = first >= 0 && first < int(positions.size()) ? tabStartOf(positions[first]) : 0;
    return tabStartOf(positions[index]) - origin;
}

int MiscTabAtY(const std::vector<quint32>& positions, int first, int y)
{
    for (int i = std::max(first, 0); i < int(positions.size()); ++i) {
        const int top = MiscTabRelativeStart(positions, first, i);
        if (y >= top && y <= top + tabWidthOf(positions[i]))
            return i;
    }
    return -1;
}

int MiscTabUnderMouse(const std::vector<quint32>& positions, int first, int x, int y, int tabWidth)
{
    if (x > tabWidth)
        return -1;
    const int reach = MiscTabMouseReach(x, tabWidth);
    for (int i = std::max(first, 0); i < int(positions.size()); ++i) {
        if (MiscTabsHidden(positions[i]))
            continue;
        // Neighbouring bodies lie 19 pixels apart. A reach of 9 covers that gap without overlap: a
        // body ending at 59 reaches to 68, the next one, from 78, up to 69. A reach of 6 leaves 66
        // to 71 to no tab.
        const int bodyTop = MiscTabRelativeStart(positions, first, i) + MiscTabEdgeHeight;
        if (y >= bodyTop - reach && y <= bodyTop + tabWidthOf(positions[i]) + reach)
            return i;
    }
    return -1;
}

}  // namespace SectorQuotes
