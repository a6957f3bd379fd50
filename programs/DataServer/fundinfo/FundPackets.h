#pragma once

#include "classlib/DataFields.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>
#include <vector>

namespace dataserver {

// What every text the server writes about a fund starts with.
inline constexpr QStringView fundSimulatedMark = u"[模拟]";

// One field of a one-record packet, typed by its value: a text is a String
// (a Memo when long), a double a Float, a whole number an Int64, a date a
// DateTime.
struct FundField {
    QString name;
    QVariant value;
};
using FundRecord = std::vector<FundField>;

QByteArray fundRecordPacket(const FundRecord& record);

// A table of typed columns, one row of values a record.
QByteArray fundTablePacket(const QList<classlib::FieldDef>& columns, const std::vector<QVariantList>& rows);

// A list of report dates or years, one a record, in one String field.
QByteArray fundListPacket(const QString& fieldName, const QStringList& items);

// Not empty and nothing but the digits 0 to 9.
bool isDecimalDigits(QStringView text);


}  // namespace dataserver
