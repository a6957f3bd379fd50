/*
 * Reads an ini section into a hash once, on construction, and answers lookups from memory, so a
 * later change to the file shows only in a new object.
 */
#include "host/ServerAddressList.h"

#include "ZorShare100/Folders.h"

#include "classlib/IniFile.h"

namespace host {

namespace {

const QString listFileName = QStringLiteral("ServerAddressList.ini");
const QString namesSection = QStringLiteral("Names");

}  // namespace

ServerAddressList::ServerAddressList() : ServerAddressList(ZorShare100::FindProgramFile(listFileName).value_or(QString()))
{
}

ServerAddressList::ServerAddressList(const QString& fileName)
{
    if (fileName.isEmpty())
        return;
    const classlib::IniFile list(fileName);
    for (const QString& key : list.keys(namesSection)) {
        bool isNumber = false;
        const int id = key.toInt(&isNumber);
        const QString name = list.readString(namesSection, key, QString()).trimmed();
        // A key that is no integer or a blank name is skipped. Keys reading as the same number,
        // such as 7 and 07, share one entry, and the later one wins.
        if (isNumber && !name.isEmpty())
            names_.insert(id, name);
    }
}

QString ServerAddressList::GetNameByID(int id)
{
    return names_.value(id);
}

}  // namespace host
