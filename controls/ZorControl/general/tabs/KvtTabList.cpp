/*
 * Keeps the captions of a tab strip together with each tab's hidden and disabled state, which is
 * stored as marker text in front of the caption. Readers strip the markers or test for them, and
 * the state setters add or remove them. Edits that take effect tell the owning tab set to rebuild
 * its accelerators and repaint, and some also adjust its tabIndex_ directly. Without a tab set the
 * list works as a plain container.
 */
#include "ZorControl/general/tabs/detail/KvtTabList.h"

#include "ZorControl/general/tabs/KvtTabSet.h"

#include <algorithm>

namespace ZorControl {

namespace {

bool isHidden(const QString& raw)
{
    return raw.startsWith(HiddenTabMarker);
}

// The hidden marker comes first when a caption has both, so the disabled marker is looked for at
// the start and right behind a hidden marker.
bool isDisabled(const QString& raw)
{
    return raw.startsWith(DisabledTabMarker)
        || (isHidden(raw) && QStringView(raw).sliced(HiddenTabMarker.size()).startsWith(DisabledTabMarker));
}

}  // namespace

TKvtTabList::TKvtTabList(TKvtTabSet* tabSet)
    : tabSet_(tabSet)
{
}

QString TKvtTabList::Get(int index) const
{
    if (!contains(index))
        return {};
    QString caption = items_[index];
    if (isHidden(caption))
        caption.remove(HiddenTabMarker.toString());
    // Tested on the stored text, because caption may have lost its hidden marker by now.
    if (isDisabled(items_[index]))
        caption.remove(DisabledTabMarker.toString());
    return caption;
}

QString TKvtTabList::Raw(int index) const
{
    return contains(index) ? items_[index] : QString();
}

QStringList TKvtTabList::Strings() const
{
    QStringList captions;
    captions.reserve(items_.size());
    for (int i = 0; i < Count(); ++i)
        captions << Get(i);
    return captions;
}

void TKvtTabList::Put(int index, const QString& caption)
{
    if (!contains(index))
        return;
    items_[index] = caption;
    tabSetChanged();
}

int TKvtTabList::Add(const QString& caption)
{
    items_ << caption;
    tabSetChanged();
    return Count() - 1;
}

void TKvtTabList::AddStrings(const QStringList& captions)
{
    // Updates are switched back on only if they were on before, so a caller that has switched them
    // off keeps them off.
    const bool redrawing = tabSet_ && tabSet_->updatesEnabled();
    if (redrawing)
        tabSet_->setUpdatesEnabled(false);
    items_ << captions;
    if (redrawing)
        tabSet_->setUpdatesEnabled(true);
    invalidateTabSet();
}

void TKvtTabList::Clear()
{
    items_.clear();
    // Written directly rather than through SetTabIndex, so neither the change check nor the click
    // event runs.
    if (tabSet_)
        tabSet_->tabIndex_ = -1;
    invalidateTabSet();
}

void TKvtTabList::Delete(int index)
{
    if (!contains(index))
        return;
    items_.removeAt(index);
    // Keeps the selection within the shortened list: with 2 selected of three tabs, deleting one
    // gives 1, and deleting the last remaining tab gives -1.
    if (tabSet_)
        tabSet_->tabIndex_ = std::min(tabSet_->tabIndex_, Count() - 1);
    tabSetChanged();
}

void TKvtTabList::Insert(int index, const QString& caption)
{
    // An index equal to Count() is allowed and appends.
    if (index < 0 || index > Count())
        return;
    items_.insert(index, caption);
    if (tabSet_ && index <= tabSet_->tabIndex_)
        ++tabSet_->tabIndex_;
    tabSetChanged();
}

bool TKvtTabList::GetVisibles(int index) const
{
    return !contains(index) || !isHidden(items_[index]);
}

void TKvtTabList::SetVisibles(int index, bool visible)
{
    if (!contains(index) || GetVisibles(index) == visible)
        return;
    // The check above guarantees that a tab being shown has the marker to slice off. A tab being
    // hidden gets it in front of any disabled marker, the order isDisabled expects.
    const QString& raw = items_[index];
    putMarked(index, visible ? raw.sliced(HiddenTabMarker.size()) : HiddenTabMarker.toString() + raw);
}

bool TKvtTabList::GetEnabled(int index) const
{
    return !contains(index) || !isDisabled(items_[index]);
}

void TKvtTabList::SetEnabled(int index, bool enabled)
{
    if (!contains(index) || GetEnabled(index) == enabled)
        return;
    QString raw = items_[index];
    if (enabled)
        raw.remove(DisabledTabMarker.toString());
    else
        raw.insert(isHidden(raw) ? HiddenTabMarker.size() : 0, DisabledTabMarker);
    putMarked(index, raw);
}

int TKvtTabList::GetVisCount() const
{
    return int(std::ranges::count_if(items_, [](const QString& raw) { return !isHidden(raw); }));
}

QString TKvtTabList::GetVisStr(int n) const
{
    return Get(AbsIndex(n));
}

int TKvtTabList::AbsIndex(int n) const
{
    if (n < 0)
        return -1;
    // n counts down on unhidden tabs only, as the hidden test comes first. With tab 1 of three
    // hidden, n = 1 gives index 2.
    for (int i = 0; i < Count(); ++i)
        if (!isHidden(items_[i]) && n-- == 0)
            return i;
    return -1;
}

// The reverse of AbsIndex, less the tabs scrolled off. Index 4 with one hidden tab before it and
// first = 2 gives 3 - 2 = 1; a tab scrolled off gives a negative number.
int TKvtTabList::RelativeIndex(int index, int first) const
{
    if (!contains(index))
        return -1;
    const auto visibleBefore = std::count_if(items_.begin(), items_.begin() + index,
                                             [](const QString& raw) { return !isHidden(raw); });
    return int(visibleBefore) - first;
}

void TKvtTabList::putMarked(int index, const QString& raw)
{
    items_[index] = raw;
    tabSetChanged();
}

void TKvtTabList::tabSetChanged() const
{
    if (!tabSet_)
        return;
    tabSet_->captionsEdited();
    tabSet_->Changed();
}

void TKvtTabList::invalidateTabSet() const
{
    if (!tabSet_)
        return;
    tabSet_->captionsEdited();
    tabSet_->update();
}

}  // namespace ZorControl
