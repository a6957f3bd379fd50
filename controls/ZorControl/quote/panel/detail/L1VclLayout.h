#pragma once

#include <QRect>

#include <array>

namespace ZorControl {

class TL1Vcl;

// Where a quote panel's cells, title icons, tabs and short-line buttons lie
// in each of its layouts.
class TL1VclLayout {
public:
    explicit TL1VclLayout(TL1Vcl& panel) : panel_(panel) {}

    // The level-1 layout: its width, cell count and cells.
    void LayOutL1();
    // The cells of the current layout, for the panel's current size.
    void Relayout();
    void LayOutL2();
    void PlaceIcons(bool relaAvailable, bool isL2Form, bool isL2);
    // Cell 10 in the level-2 layout, the last cell in the level-1 layouts.
    int TabStripCell() const;
    // The tab under x in the tab strip, -1 for none.
    int TabAt(int x) const;
    // The option icon of the short-line tab's caption.
    QRect ShortLineOptionRect() const;

private:
    void layOutStock();
    void layOutIndex();
    void setCellHeightsFromTop(const std::array<int, 7>& heights, int width);
    void placeShortLineButtons();

    TL1Vcl& panel_;
};

}  // namespace ZorControl
