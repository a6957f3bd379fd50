#include "GraphKit/techtabs/TabList.h"

#include "GraphKit/techtabs/TechIndexTabs.h"

#include <algorithm>
#include <stdexcept>

namespace GraphKit {

QString TTabList::Get(int index) const
{
    return contains(index) ? items_[index] : QString();
}

void TTabList::Put(int index, const QString& text)
{
    if (!contains(index))
        return;
    items_[index] = text;
    TabSet.captionsEdited();
}

int TTabList::Add(const QString& text)
{
    items_.append(text);
    TabSet.captionsEdited();
    return Count() - 1;
}

void TTabList::AddStrings(const QStringList& texts)
{
    TabSet.setUpdatesEnabled(false);
    items_.append(texts);
    TabSet.setUpdatesEnabled(true);
    TabSet.captionsEdited();
}

void TTabList::Insert(int index, const QString& text)
{
    if (index < 0 || index > Count())
        throw std::out_of_range("TTabList.Insert: index outside the list");
    items_.insert(index, text);
    if (TabSet.tabIndex_ >= index)
        ++TabSet.tabIndex_;
    TabSet.captionsEdited();
}

void TTabList::Delete(int index)
{
    if (!contains(index))
        throw std::out_of_range("TTabList.Delete: index outside the list");
    items_.removeAt(index);
    const bool selectedWent = index == TabSet.tabIndex_;
    TabSet.tabIndex_ = std::min(TabSet.tabIndex_, Count() - 1);
    if (selectedWent)
        ZorControl::fireEvent(TabSet.OnClick, &TabSet);
    TabSet.captionsEdited();
}

void TTabList::Clear()
{
    items_.clear();
    TabSet.tabIndex_ = -1;
    TabSet.captionsEdited();
}

}  // namespace GraphKit
