#pragma once

#include <QtGlobal>

#include <functional>

class QObject;

// What every one-row tab strip shares: ZorControl's TKvtTabSet and GraphKit's
// indicator strip TTechIndexTabs lay tabs out, measure and select them by the
// same rules.
namespace ZorControl {

using TMeasureTabEvent = std::function<void(QObject* sender, int aIndex, int& aTabWidth)>;
using TTabChangeEvent = std::function<void(QObject* sender, int aNewTab, bool& allowChange)>;

// A laid-out tab as one word: its start along the strip in the high 16 bits,
// its width in the low 16 bits, both in pixels.
constexpr quint32 packTabPosition(int start, int width)
{
    return quint32(start) << 16 | (quint32(width) & 0xFFFFu);
}
constexpr int tabStartOf(quint32 position) { return int(position >> 16); }
constexpr int tabWidthOf(quint32 position) { return int(position & 0xFFFFu); }

// Asks the strip's change handler whether the selection may move to newTab.
inline bool tabChangeAllowed(const TTabChangeEvent& onChange, QObject* sender, int newTab)
{
    bool allowChange = true;
    if (onChange)
        onChange(sender, newTab, allowChange);
    return allowChange;
}

// A selection a strip of count tabs accepts: a tab, or -1 for none.
constexpr bool isSelectableTabIndex(int value, int count) { return value >= -1 && value < count; }

// The tab after (forward) or before current, wrapping at both ends; -1 when
// fewer than two tabs leave nothing to move to.
constexpr int wrappedNextTab(int current, int count, bool forward)
{
    if (count < 2)
        return -1;
    const int next = current + (forward ? 1 : -1);
    if (next >= count)
        return 0;
    return next < 0 ? count - 1 : next;
}

}  // namespace ZorControl
