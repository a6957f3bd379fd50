/*
 * Turns a shipped list into addresses: the text is read, cut into entries, each entry into fields,
 * and the fields into a name with its parameter.
 */
#include "host/AddressLists.h"

#include "ZorPlugInterface/contract/ServiceInterfaces.h"

#include "classlib/RegularFile.h"

namespace host {

namespace {

// A list names a few addresses; a larger file is no list.
constexpr qint64 MostListBytes = 256 * 1024;

}  // namespace

QStringList ListEntries(const QString& text)
{
    QStringList entries;
    for (const QString& rawLine : text.split(u'\n')) {
        // Trimming also drops the '\r' of Windows line ends and lets an indented # start a
        // comment.
        const QString line = rawLine.trimmed();
        if (!line.isEmpty() && !line.startsWith(u'#'))
            entries << line;
    }
    return entries;
}

QString ReadListFile(const QString& fileName)
{
    return QString::fromUtf8(classlib::readRegularFile(fileName, MostListBytes).value_or(QByteArray()));
}

QStringList EntryFields(const QString& entry)
{
    return entry.split(u'|');
}

std::optional<AddressEntry> ParseAddressEntry(const QStringList& fields)
{
    if (fields.isEmpty() || fields.size() > 2)
        return std::nullopt;
    // value(1) is empty when there is no second field.
    AddressEntry entry{fields[0].trimmed(), fields.value(1).trimmed()};
    if (entry.AddressName.isEmpty())
        return std::nullopt;
    return entry;
}

void NumberAddress(const QString& addressName, ZorPlugInterface::IAddressServices& addresses)
{
    // Called for its effect, the numbering; the number itself is not needed.
    addresses.GetAddressNoByName(addressName);
}

}  // namespace host
