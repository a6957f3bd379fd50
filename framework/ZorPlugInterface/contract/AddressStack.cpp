/*
 * Keeps visited addresses in a vector whose back is the top, and finds the neighbours of the
 * host's current entry. Entries are compared by pointer, so two entries for the same address
 * number are distinct. The relative lookups go through currentPosition, which asks AddressServices
 * each time, so their answers change with the host even when the stack does not. The int variants
 * wrap the item variants and give -1 for no entry or an entry without an address.
 */
#include "ZorPlugInterface/contract/AddressStack.h"

#include "ZorPlugInterface/contract/ServiceGlobals.h"

#include "classlib/ClientDataSet.h"

#include <algorithm>

namespace ZorPlugInterface {
namespace {

int numberOf(const TAddressInfoItemPtr& entry)
{
    return entry ? entry->number() : -1;
}

}  // namespace

// An entry already present is moved to the top instead of being stored twice: pushing A onto [A,
// B] gives [B, A].
void TAddressStack::Push(const TAddressInfoItemPtr& entry)
{
    std::erase(entries_, entry);
    entries_.push_back(entry);
}

// Returns the new top, not the removed entry: [A, B] becomes [A] and A is returned. A lone entry
// is returned and stays.
TAddressInfoItemPtr TAddressStack::PopItem()
{
    if (entries_.empty())
        return nullptr;
    if (entries_.size() > 1)
        entries_.pop_back();
    return entries_.back();
}

int TAddressStack::Pop() { return numberOf(PopItem()); }
TAddressInfoItemPtr TAddressStack::PeekItem() const { return entries_.empty() ? nullptr : entries_.back(); }
int TAddressStack::Peek() const { return numberOf(PeekItem()); }

// Also hands the current entry back through current, which is null when nullopt is returned.
std::optional<int> TAddressStack::currentPosition(TAddressInfoItemPtr& current) const
{
    const auto services = AddressServices.get();
    current = services ? services->GetCurAddressInfo() : nullptr;
    if (!current)
        return std::nullopt;
    const auto found = std::find(entries_.begin(), entries_.end(), current);
    return found == entries_.end() ? -1 : static_cast<int>(found - entries_.begin());
}

TAddressInfoItemPtr TAddressStack::InPirorItem(bool& inStack) const
{
    TAddressInfoItemPtr current;
    const std::optional<int> position = currentPosition(current);
    inStack = position && *position >= 0;
    if (!position)
        return nullptr;
    // The current entry was never pushed or was removed, so the top counts as the one before it.
    if (*position < 0)
        return PeekItem();
    return *position > 0 ? entries_[static_cast<size_t>(*position - 1)] : nullptr;
}

int TAddressStack::InPiror(bool& inStack) const { return numberOf(InPirorItem(inStack)); }

TAddressInfoItemPtr TAddressStack::PirorItem() const
{
    bool inStack = false;
    return InPirorItem(inStack);
}

int TAddressStack::Piror() const { return numberOf(PirorItem()); }

TAddressInfoItemPtr TAddressStack::InCyclePirorItem(bool& inStack) const
{
    TAddressInfoItemPtr current;
    const std::optional<int> position = currentPosition(current);
    inStack = position && *position >= 0;
    if (!position)
        return nullptr;
    // The bottom entry wraps round to the top: in [A, B, C] with A current, C is returned.
    if (*position < 0 || *position == 0)
        return PeekItem();
    return entries_[static_cast<size_t>(*position - 1)];
}

TAddressInfoItemPtr TAddressStack::NextItem() const
{
    TAddressInfoItemPtr current;
    const std::optional<int> position = currentPosition(current);
    if (!position || *position < 0 || *position + 1 >= Count())
        return nullptr;
    return entries_[static_cast<size_t>(*position + 1)];
}

int TAddressStack::Next() const { return numberOf(NextItem()); }

bool TAddressStack::DeleteItem(const TAddressInfoItemPtr& entry)
{
    const auto found = entry ? std::find(entries_.begin(), entries_.end(), entry) : entries_.end();
    if (found == entries_.end())
        return false;
    // The bottom entry is left in place, yet the result is still true because the entry was found.
    if (found != entries_.begin())
        entries_.erase(found);
    return true;
}

// Searches from the top, so the most recent entry in work state wins.
TAddressInfoItemPtr TAddressStack::FindEnabledAddressItem() const
{
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
        if (*it && (*it)->AddressItem && (*it)->AddressItem->GetIsWorkState())
            return *it;
    }
    return nullptr;
}

TAddressInfoItemPtr TAddressStack::FindEnabledAddressItem(const QStringList& names)
{
    // Drops null entries for good, which is why this overload is not const and why the loop can
    // dereference each entry.
    std::erase(entries_, nullptr);
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
        if ((*it)->AddressItem && names.contains((*it)->AddressItem->GetAddressName(), Qt::CaseSensitive))
            return *it;
    }
    return nullptr;
}

int TAddressStack::FindEnabledAddressNo(const QStringList& names) { return numberOf(FindEnabledAddressItem(names)); }

QByteArray TAddressStack::GetData() const
{
    using classlib::FieldType;
    classlib::ClientDataSet data;
    data.setFieldDefs({{"ID", FieldType::Integer}, {"AddressNo", FieldType::Integer}, {"AddressName", FieldType::String, 50}});
    data.addIndex({"IDIndex", {"ID"}});
    const auto services = AddressServices.get();
    int id = 0;
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
        // IDs count from 1 at the top: for [A, B], B gets 1 and A gets 2. An entry without an
        // address is listed with number -1.
        const int number = numberOf(*it);
        data.appendRecord({++id, number, services ? services->GetAddressNameByNo(number) : QString()});
    }
    return data.saveToPacket();
}

}  // namespace ZorPlugInterface
