#pragma once

#include "host_export.h"

#include "host/AddressLists.h"

#include <optional>

namespace host {

class AddressServicesImpl;

// The page the terminal opens on after the login, named in the list
// StartPage.txt beside the program by its one entry "address name|parameter"
// ("分类报价|801": the quote table of the A shares, sorted by change).
// None when the text holds no entry or no valid one.
HOST_EXPORT std::optional<AddressEntry> ParseStartPage(const QString& text);

// Enters the start page with its parameter when a package registered it;
// otherwise (no start page, an address nobody registered) the first
// main-panel page registered, without a parameter.
HOST_EXPORT void EnterStartPage(const std::optional<AddressEntry>& startPage, AddressServicesImpl& addresses);

}  // namespace host
