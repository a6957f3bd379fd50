/*
 * Turns a list text into an optional address entry and then enters it. An empty text, an entry
 * that doesn't parse and an unregistered address all end in the same fallback.
 */
#include "host/StartPage.h"

#include "host/AddressServicesImpl.h"

namespace host {

std::optional<AddressEntry> ParseStartPage(const QString& text)
{
    const QStringList entries = ListEntries(text);
    if (entries.isEmpty())
        return std::nullopt;
    // Only the first entry counts: if it is invalid, later ones are not tried.
    return ParseAddressEntry(EntryFields(entries.first()));
}

void EnterStartPage(const std::optional<AddressEntry>& startPage, AddressServicesImpl& addresses)
{
    if (startPage && addresses.AddressExists(startPage->AddressName)) {
        addresses.EnterAddressByName(startPage->AddressName, startPage->Param);
        return;
    }
    const int first = addresses.FirstMainPanelAddressNo();
    // Without a main-panel address nothing is entered.
    if (first != AddressServicesImpl::NoAddress)
        addresses.EnterAddress(first, {});
}

}  // namespace host
