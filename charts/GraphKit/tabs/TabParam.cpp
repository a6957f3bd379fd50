/*
 * Keeps one group's captions, selection, scroll place and tab layout, and sends its repaints and
 * click events through the strip that owns it. CalcTabPositions stores which tabs fit from a given
 * first one, and FixTabPos later reads that result to judge whether the selected tab is in view,
 * so its answer rests on the last layout. SetPosition feeds the scroll range into the first index,
 * while FixTabPos moves the first index without touching the range. Margins, font and width are
 * read from the strip, which must outlive the group.
 */
#include "GraphKit/tabs/TabParam.h"

#include "GraphKit/gridbase/OwnerEvents.h"
#include "GraphKit/tabs/CompositeTabs.h"

#include "ZorControl/general/paint/Fonts.h"
#include "ZorControl/general/paint/RoundReal.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace GraphKit {

namespace {

constexpr int SingleFlatTabWidth = 100;
constexpr qint64 MaxPackedPosition = 0xFFFF;

}  // namespace

TTabParam::TTabParam(TCompositeTabs& owner)
    : owner_(owner)
{
}

void TTabParam::SetTabList(const QStringList& captions)
{
    tabs_.Clear();
    tabs_.AddStrings(captions);
    if (tabs_.Count() > 0)
        SetTabIndex(0);
    else
        Invalidate();
}

void TTabParam::SetTabIndex(int index)
{
    // Selecting the current tab again skips the range check, the OnChange question and OnClick.
    if (index == tabIndex_)
        return;
    if (!ZorControl::isSelectableTabIndex(index, tabs_.Count()))
        throw std::out_of_range("页标签索引越界");
    if (!CanChange(index))
        return;
    // Stored only once OnChange has agreed, and before FixTabPos, which scrolls to the stored
    // index.
    tabIndex_ = index;
    FixTabPos();
    owner_.InvalidateTabArea();
    // last: the handler may free the strip and with it this group
    ZorControl::fireEvent(owner_.OnClick, &owner_);
}

bool TTabParam::CanChange(int index) const
{
    return OwnerAllowsTabChange(owner_, OnChange, &owner_, index);
}

void TTabParam::SetFirstIndex(int index)
{
    if (index < 0 || index >= tabs_.Count())
        return;
    firstIndex_ = index;
    Invalidate();
}

void TTabParam::SetActive(bool value)
{
    if (std::exchange(active_, value) != value)
        Invalidate();
}

void TTabParam::SetPosition(int value)
{
    if (!range_.SetPosition(value))
        return;
    Invalidate();
    ScrollClick();
}

void TTabParam::SetTabWidthDelta(int value)
{
    if (std::exchange(tabWidthDelta_, value) != value)
        Invalidate();
}

int TTabParam::ItemWidth(int index) const
{
    return ZorControl::textWidth(owner_.font(), tabs_.Get(index), &owner_) + tabWidthDelta_;
}

QRect TTabParam::MinClientRect(int count) const
{
    qint64 width = qint64(owner_.GetStartMargin()) + owner_.GetEndMargin();
    for (int i = 0; i < std::min(count, tabs_.Count()); ++i)
        width += qint64(ItemWidth(i)) + TTabEdges::EdgeWidth;
    return {0, 0, std::max(0, ZorControl::ClampToInt(width)), owner_.GetTabHeight() + 5};
}

// A strip too narrow for its equal tabs gives them no width rather than a negative one.
int TTabParam::equalTabWidth() const
{
    // With a width of 400, margins of 50 and 30 and four tabs, each tab gets 320 / 4 - 3 = 77. An
    // empty list divides by one instead of zero.
    const qint64 room = qint64(owner_.width()) - owner_.GetStartMargin() - owner_.GetEndMargin();
    return std::max(0, ZorControl::ClampToInt(room / std::max(tabs_.Count(), 1) - 3));
}

// The positions are packed into 16 bits each: a tab that would reach past them is not placed.
int TTabParam::CalcTabPositions(int left, int right, int first)
{
    positions_.clear();
    // A lone flat tab gets its fixed width whatever right and first say.
    if (!AutoWidth && tabs_.Count() == 1) {
        positions_.push_back(ZorControl::packTabPosition(left, SingleFlatTabWidth));
        return 1;
    }
    const int equalWidth = AutoWidth ? 0 : equalTabWidth();
    qint64 x = left;
    // Only whole tabs are placed, and the first that does not fit ends the row, so entry k belongs
    // to tab first + k.
    for (int i = std::max(first, 0); i < tabs_.Count() && x < right; ++i) {
        const int width = AutoWidth ? ItemWidth(i) : equalWidth;
        const qint64 end = x + width + (AutoWidth ? TTabEdges::EdgeWidth : 0);
        if (end > right || end > MaxPackedPosition || x < 0 || width < 0)
            break;
        positions_.push_back(ZorControl::packTabPosition(int(x), width));
        x = end;
    }
    return VisibleTabs();
}

void TTabParam::FixTabPos()
{
    if (tabIndex_ < 0)
        return;
    // Here the selected tab is in view or left of it; only the latter moves the first index.
    if (tabIndex_ < firstIndex_ + VisibleTabs()) {
        firstIndex_ = std::min(firstIndex_, tabIndex_);
        return;
    }
    qint64 room = qint64(owner_.width()) - owner_.GetEndMargin() - (owner_.GetStartMargin() + TTabEdges::EdgeWidth);
    int first = tabIndex_;
    // Walks back from the selected tab while its predecessors still fit. With room for 100 and
    // tabs taking 40 each, selecting tab 5 leaves 60, then 20, then -20, so tab 4 comes first. A
    // selected tab too wide for the strip still becomes the first.
    for (int i = tabIndex_; i >= 0; --i) {
        room -= qint64(ZorControl::textWidth(owner_.font(), tabs_.Get(i), &owner_)) + TTabEdges::EdgeWidth;
        if (room < 0)
            break;
        first = i;
    }
    firstIndex_ = first;
}

void TTabParam::Invalidate()
{
    owner_.update();
}

void TTabParam::SelectedTabDeleted()
{
    // Uses the same event as SetTabIndex, but OnChange is not asked.
    ZorControl::fireEvent(owner_.OnClick, &owner_);
}

void TTabParam::CaptionsEdited()
{
    owner_.captionsEdited(*this);
}

QWidget& TTabParam::ListStrip()
{
    return owner_;
}

}  // namespace GraphKit
