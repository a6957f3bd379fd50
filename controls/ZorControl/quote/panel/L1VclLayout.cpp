/*
 * Computes the rectangles of the panel's cells, icons and scroll arrows, and maps an x position
 * back to a tab. The level-1 form stacks full-width cells from top to bottom, with one cell
 * absorbing the spare height; the level-2 form is a grid with mostly fixed edges. Results are
 * stored in panel_, where the painter and the mouse handling read them.
 */
#include "ZorControl/quote/panel/detail/L1VclLayout.h"

#include "ZorControl/quote/panel/L1Vcl.h"

#include <algorithm>

namespace ZorControl {

void TL1VclLayout::LayOutL1()
{
    panel_.resize(TL1Vcl::L1Width, panel_.height());
    // The cells must exist before they get rectangles, since TPanCells ignores an index beyond its
    // count.
    panel_.SetCellCount(TL1Vcl::L1CellCount);
    panel_.placeIcons();
    panel_.nowPriceArea_.resize(5);
    panel_.preCloseArea_.resize(4);
    panel_.upNumArea_.resize(4);
    if (panel_.isIndex_)
        layOutIndex();
    else
        layOutStock();
}

void TL1VclLayout::Relayout()
{
    if (panel_.isCurL2Form_)
        panel_.ResizeL2Stock();
    else if (panel_.isIndex_)
        layOutIndex();
    else
        layOutStock();
}

void TL1VclLayout::setCellHeightsFromTop(const std::array<int, TL1Vcl::L1CellCount>& heights, int width)
{
    int top = 0;
    for (int i = 0; i < TL1Vcl::L1CellCount; ++i) {
        panel_.SetCellRect(i, QRect(0, top, width, heights[static_cast<std::size_t>(i)]));
        top += heights[static_cast<std::size_t>(i)];
    }
}

// Cell `rest` takes what the fixed heights leave. At height 600 the normal layout leaves 600 - 453
// = 147 for cell 5. With gHistMult_ and no open tab, cell 3 gets 600 - 257 = 343; with an open
// tab, cells 1 to 4 collapse and cell 5 gets 600 - 57 = 543.
void TL1VclLayout::layOutStock()
{
    std::array<int, TL1Vcl::L1CellCount> h{41, 100, 100, 46, 150, 0, 16};
    int rest = 5;
    if (panel_.gHistMult_ && panel_.tabIndex_ < 0) {
        h[4] = 0;
        rest = 3;
    } else if (panel_.gHistMult_) {
        h[1] = h[2] = h[3] = h[4] = 0;
    }
    // Cell 3 starts at 46, so the chosen cell is zeroed before summing or its old height would be
    // counted among the others.
    h[static_cast<std::size_t>(rest)] = 0;
    int others = 0;
    for (int v : h)
        others += v;
    h[static_cast<std::size_t>(rest)] = std::max(0, panel_.height() - others);
    setCellHeightsFromTop(h, panel_.width());
}

void TL1VclLayout::layOutIndex()
{
    const int height = panel_.height();
    // The constants subtracted are the sums of the other heights: 442 here, 274 with no tab open
    // and 58 with one. The heights therefore add up to the panel height even when the difference
    // is negative, and the last cell still ends at the panel's bottom; the painter skips the
    // negative cell.
    std::array<int, TL1Vcl::L1CellCount> h{40, 120, 96, 96, 72, height - 442, 18};
    if (panel_.gHistMult_ && panel_.tabIndex_ == -1) {
        h[2] = 0;
        h[4] = height - 274;
        h[5] = 0;
    } else if (panel_.gHistMult_) {
        h[1] = h[2] = h[3] = h[4] = 0;
        h[5] = height - 58;
    }
    setCellHeightsFromTop(h, panel_.width());
}

// Columns break at x 19 and 218. Only cells 7 and 9 stretch with the height: at 600, cell 7 runs
// from 255 to 583 and cell 10 keeps the 17 pixels below it.
void TL1VclLayout::LayOutL2()
{
    const int w = panel_.width();
    const int h = panel_.height();
    panel_.SetCellRect(0, rectLTRB(0, 0, w, 25));
    panel_.SetCellRect(1, rectLTRB(0, 25, 19, 238));
    panel_.SetCellRect(2, rectLTRB(19, 25, 218, 238));
    panel_.SetCellRect(3, rectLTRB(218, 25, w, 238));
    panel_.SetCellRect(4, rectLTRB(0, 238, 19, 435));
    panel_.SetCellRect(5, rectLTRB(19, 238, 218, 435));
    panel_.SetCellRect(6, rectLTRB(218, 238, w, 255));
    panel_.SetCellRect(7, rectLTRB(218, 255, w, h - 17));
    panel_.SetCellRect(8, rectLTRB(0, 435, 218, 452));
    panel_.SetCellRect(9, rectLTRB(0, 452, 218, h));
    panel_.SetCellRect(10, rectLTRB(218, h - 17, w, h));
    // Must come last, as the arrows are anchored to the content cell set above.
    placeShortLineButtons();
}

// The up arrow sits 2 pixels in from the top right corner and the down arrow 2 pixels below it,
// both in the size of the up triangle. The drawn positions restart at rest, so a new layout also
// releases a pressed arrow.
void TL1VclLayout::placeShortLineButtons()
{
    const QRect content = panel_.GetCellRect(TL1Vcl::L2TabContentCell);
    const QSize size = panel_.upTriangle_.size();
    panel_.upButtonRest_ = QRect(QPoint(rightOf(content) - size.width() - 2, content.top() + 2), size);
    panel_.downButtonRest_ = QRect(QPoint(panel_.upButtonRest_.left(), bottomOf(panel_.upButtonRest_) + 2), size);
    panel_.upButtonDrawn_ = panel_.upButtonRest_;
    panel_.downButtonDrawn_ = panel_.downButtonRest_;
}

// The second icon goes to the right of the first in the level-2 form and below it in level 1. An
// icon that does not apply gets a null rectangle, which contains no point and so cannot be hit.
void TL1VclLayout::PlaceIcons(bool relaAvailable, bool isL2Form, bool isL2)
{
    panel_.hideIconRect_ = QRect();
    const QRect l1l2 = isL2Form || isL2 ? rectLTRB(1, 1, 19, 19) : QRect();
    panel_.l1l2IconRect_ = l1l2;
    if (!relaAvailable)
        panel_.relaIconRect_ = QRect();
    else if (isL2Form)
        panel_.relaIconRect_ = rectLTRB(rightOf(l1l2) + 1, l1l2.top(), rightOf(l1l2) + 19, l1l2.top() + 18);
    else
        panel_.relaIconRect_ = rectLTRB(l1l2.left(), bottomOf(l1l2) + 1, l1l2.left() + 18, bottomOf(l1l2) + 19);
}

int TL1VclLayout::TabStripCell() const
{
    return panel_.isCurL2Form_ ? TL1Vcl::L2TabStripCell : panel_.GetCellCount() - 1;
}

int TL1VclLayout::TabAt(int x) const
{
    const int left = panel_.GetCellRect(TabStripCell()).left();
    // Needed because integer division rounds toward zero: a point just left of the strip would
    // otherwise count as tab 0.
    if (x < left)
        return -1;
    const int tab = (x - left) / (panel_.isCurL2Form_ ? TL1Vcl::L2TabWidth : TL1Vcl::L1TabWidth);
    return tab < panel_.GetTabCount() ? tab : -1;
}

QRect TL1VclLayout::ShortLineOptionRect() const
{
    const QRect caption = panel_.GetCellRect(TL1Vcl::L2TabCaptionCell);
    const QSize size = panel_.shortLineOptIcon_.size();
    return QRect(QPoint(rightOf(caption) - 1 - size.width(), caption.top()), size);
}

}  // namespace ZorControl
