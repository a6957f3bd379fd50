#pragma once

#include <QRect>

#include <vector>

namespace StatusBarL2 {

// Where the outlook bar's headers go: the visible ones up to the selected one
// stacked from the client rectangle's top, the rest stacked up to its bottom
// edge, and the selected section's area between them. A hidden section's
// header is (-1, -1) and empty.
struct TOutlookLayout {
    std::vector<QRect> headers;
    QRect selectedClient;
};
TOutlookLayout layoutOutlookHeaders(const QRect& client, int headerHeight, const std::vector<bool>& visible,
                                    int selected);

// The selected section's control: from the bottom of its header counted from
// the bar's top (the client rectangle's one-pixel inset left out) down to the
// headers below, across the whole bar.
QRect hostedControlRect(int barWidth, int clientBottom, int headerHeight, int visibleUpToSelected,
                        int visibleAfterSelected);

}  // namespace StatusBarL2
