/*
 * Pure geometry for the bar: one pass stacks the headers and finds the open area, and a second
 * function places the hosted control from header counts alone.
 */
#include "StatusBarL2/controls/detail/OutlookLayout.h"

#include "ZorControl/general/paint/Canvas.h"

namespace StatusBarL2 {

TOutlookLayout layoutOutlookHeaders(const QRect& client, int headerHeight, const std::vector<bool>& visible,
                                    int selected)
{
    TOutlookLayout layout;
    const int count = int(visible.size());
    const auto visibleAfter = [&](int index) {
        int after = 0;
        for (int i = index + 1; i < count; ++i)
            after += visible[std::size_t(i)] ? 1 : 0;
        return after;
    };
    QRect header(client.x(), client.y(), client.width(), headerHeight);
    for (int i = 0; i < count; ++i) {
        if (!visible[std::size_t(i)]) {
            // The placeholder keeps headers parallel to visible, so callers can index both by
            // section; being empty, it contains no point.
            layout.headers.emplace_back(-1, -1, 0, 0);
            continue;
        }
        layout.headers.push_back(header);
        const int bottom = ZorControl::BottomEdge(header);
        if (i != selected) {
            header.moveTop(bottom);
            continue;
        }
        // The class library's client height is the client rectangle's bottom edge.
        const int lowerHeaders = ZorControl::BottomEdge(client) - visibleAfter(i) * headerHeight;
        layout.selectedClient = ZorControl::EdgeRect(client.x(), bottom, ZorControl::RightEdge(client), lowerHeaders);
        // Headers after the selected one continue from here and end at the client's bottom edge.
        header.moveTop(lowerHeaders);
    }
    return layout;
}

QRect hostedControlRect(int barWidth, int clientBottom, int headerHeight, int visibleUpToSelected,
                        int visibleAfterSelected)
{
    // With headers of 20, one up to the selected, two after and a client bottom of 299, top is 20
    // and the height 299 - 40 - 20 = 239.
    const int top = headerHeight * visibleUpToSelected;
    return {0, top, barWidth, clientBottom - visibleAfterSelected * headerHeight - top};
}

}  // namespace StatusBarL2
