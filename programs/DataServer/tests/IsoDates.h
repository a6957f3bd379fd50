#pragma once

#include <QDate>
#include <QString>

namespace dataserver::test {

// The day an ISO date text such as "2024-06-03" names.
inline QDate isoDate(const char* text)
{
    return QDate::fromString(QString::fromLatin1(text), Qt::ISODate);
}

}  // namespace dataserver::test
