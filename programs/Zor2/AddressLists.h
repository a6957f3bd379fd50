#pragma once

#include "host_export.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace ZorPlugInterface {
class IAddressServices;
}

namespace host {

// The small lists the terminal ships beside its program (DefaultHotKeys.txt,
// StartPage.txt): one entry a line, its fields separated by '|'; empty lines
// and lines starting with # hold no entry.

// An address by name and the parameter it is entered with.
struct AddressEntry {
    QString AddressName;
    QString Param;
};

// The entries of a list, each line trimmed.
HOST_EXPORT QStringList ListEntries(const QString& text);
// The list's text; empty when the file is missing, is no regular file or is
// too large for a list.
HOST_EXPORT QString ReadListFile(const QString& fileName);
// The fields of an entry.
HOST_EXPORT QStringList EntryFields(const QString& entry);
// "address name|parameter" or "address name", each trimmed; none when the
// name is empty or further fields follow.
HOST_EXPORT std::optional<AddressEntry> ParseAddressEntry(const QStringList& fields);

// The lists name addresses, and the host numbers an address by its name on
// first request. Asking for the listed names before any package registers
// gives them the same numbers at every start, so the rows the lists were
// turned into (the hot-key table, the key-process list) keep pointing at the
// same pages. Entries: anything with an AddressName.
HOST_EXPORT void NumberAddress(const QString& addressName, ZorPlugInterface::IAddressServices& addresses);
template <typename Entries>
void NumberDefaultAddresses(const Entries& entries, ZorPlugInterface::IAddressServices& addresses)
{
    for (const auto& entry : entries)
        NumberAddress(entry.AddressName, addresses);
}

}  // namespace host
