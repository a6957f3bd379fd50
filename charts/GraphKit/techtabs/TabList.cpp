/*
 * Edits the tab texts and tells the owner about each change. The selection lives in the owner, so
 * Insert, Delete and Clear correct it through StoreListSelection before CaptionsEdited, which lets
 * the owner react to a matching pair of texts and selection.
 */
#include "GraphKit/techtabs/TabList.h"

#include <QWidget>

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
    owner_.CaptionsEdited();
}

int TTabList::Add(const QString& text)
{
    items_.append(text);
    owner_.CaptionsEdited();
    return Count() - 1;
}

void TTabList::AddStrings(const QStringList& texts)
{
    owner_.ListStrip().setUpdatesEnabled(false);
    items_.append(texts);
    owner_.ListStrip().setUpdatesEnabled(true);
    owner_.CaptionsEdited();
}

void TTabList::Insert(int index, const QString& text)
{
    if (index < 0 || index > Count())
        throw std::out_of_range("TTabList.Insert: index outside the list");
    items_.insert(index, text);
    // The same text stays selected: inserting at 1 with tab 1 selected moves the selection to 2.
    if (owner_.ListSelection() >= index)
        owner_.StoreListSelection(owner_.ListSelection() + 1);
    owner_.CaptionsEdited();
}

void TTabList::Delete(int index)
{
    if (!contains(index))
        throw std::out_of_range("TTabList.Delete: index outside the list");
    items_.removeAt(index);
    // Compared before the next line changes the selection. Deleting the last of three tabs while
    // it is selected stores 1; deleting a sole selected tab stores -1.
    const bool selectedWent = index == owner_.ListSelection();
    owner_.StoreListSelection(std::min(owner_.ListSelection(), Count() - 1));
    owner_.CaptionsEdited();
    // last: the strip's click handler may free the strip and this list
    if (selectedWent)
        owner_.SelectedTabDeleted();
}

void TTabList::Clear()
{
    items_.clear();
    owner_.StoreListSelection(-1);
    owner_.CaptionsEdited();
}

}  // namespace GraphKit
