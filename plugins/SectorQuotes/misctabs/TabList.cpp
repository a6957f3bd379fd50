/*
 * Keeps tab captions and their visibility flags in two parallel lists, so that one index addresses
 * both. Edits of the captions change both lists first and then correct the bar's selected index
 * where needed. Only when all three agree is tabsEdited called.
 */
#include "SectorQuotes/misctabs/TabList.h"

#include "SectorQuotes/misctabs/MiscTabs.h"

namespace SectorQuotes {

int TTabList::Add(const QString& caption)
{
    captions_.append(caption);
    visible_.push_back(true);
    tabs_.tabsEdited();
    return Count() - 1;
}

void TTabList::Insert(int index, const QString& caption)
{
    if (index < 0 || index > Count())
        return;
    captions_.insert(index, caption);
    visible_.insert(visible_.begin() + index, true);
    // With tab 2 selected, an insert at 1 makes it 3. No selection is -1, below any index accepted
    // here, so it stays.
    if (tabs_.GetTabIndex() >= index)
        tabs_.setTabIndexDirectly(tabs_.GetTabIndex() + 1);
    tabs_.tabsEdited();
}

void TTabList::Delete(int index)
{
    if (!contains(index))
        return;
    // Read before the selection is corrected, since afterwards the index may already name another
    // tab.
    const bool selectedGone = tabs_.GetTabIndex() == index;
    captions_.removeAt(index);
    visible_.erase(visible_.begin() + index);
    if (tabs_.GetTabIndex() >= Count())
        tabs_.setTabIndexDirectly(Count() - 1);
    tabs_.tabsEdited();
    if (selectedGone)
        tabs_.reportClick();
}

void TTabList::Put(int index, const QString& caption)
{
    if (!contains(index))
        return;
    captions_[index] = caption;
    visible_[index] = true;
    tabs_.tabsEdited();
}

void TTabList::Clear()
{
    captions_.clear();
    visible_.clear();
    tabs_.setTabIndexDirectly(-1);
    tabs_.tabsEdited();
}

void TTabList::AddStrings(const QStringList& captions)
{
    tabs_.setUpdatesEnabled(false);
    captions_.append(captions);
    // Only the new entries become true; flags already held keep their values.
    visible_.resize(captions_.size(), true);
    tabs_.setUpdatesEnabled(true);
    tabs_.tabsEdited();
}

void TTabList::SetVisibles(int index, bool value)
{
    if (contains(index))
        visible_[index] = value;
}

}  // namespace SectorQuotes
