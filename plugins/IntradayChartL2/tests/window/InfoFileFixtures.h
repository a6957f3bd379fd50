#pragma once

// Data packets of the information strip's and the indicator pane's
// downloaded files, built from records given as field values in file order.

#include "classlib/ChinaClock.h"
#include "classlib/ClientDataSet.h"

#include <QDateTime>

#include <QVariantList>

#include <vector>

namespace windowtest {

// A moment of the files: China time.
inline QDateTime ChinaMoment(int year, int month, int day, int hour = 0, int minute = 0)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute), classlib::chinaZone());
}

inline classlib::ClientDataSet InfoDataSet(const QList<classlib::FieldDef>& fields,
                                           const std::vector<QVariantList>& records)
{
    classlib::ClientDataSet data;
    data.setFieldDefs(fields);
    for (const QVariantList& record : records)
        data.appendRecord(record);
    return data;
}

// InfoTitle, InfoPublDate (a date-time), Media, ID.
inline QByteArray NewsListFile(const std::vector<QVariantList>& records)
{
    using classlib::FieldType;
    return InfoDataSet({{QStringLiteral("InfoTitle"), FieldType::String},
                        {QStringLiteral("InfoPublDate"), FieldType::DateTime},
                        {QStringLiteral("Media"), FieldType::String},
                        {QStringLiteral("ID"), FieldType::String}},
                       records)
        .saveToPacket();
}

// year, month, tzzxxzs.
inline classlib::ClientDataSet ICIData(const std::vector<QVariantList>& records)
{
    using classlib::FieldType;
    return InfoDataSet({{QStringLiteral("year"), FieldType::Integer},
                        {QStringLiteral("month"), FieldType::Integer},
                        {QStringLiteral("tzzxxzs"), FieldType::Float}},
                       records);
}

// HqDate, RelateCode, DCoefficient, WCoefficient, MCoefficient.
inline classlib::ClientDataSet LinkageData(const std::vector<QVariantList>& records)
{
    using classlib::FieldType;
    return InfoDataSet({{QStringLiteral("HqDate"), FieldType::DateTime},
                        {QStringLiteral("RelateCode"), FieldType::String},
                        {QStringLiteral("DCoefficient"), FieldType::Float},
                        {QStringLiteral("WCoefficient"), FieldType::Float},
                        {QStringLiteral("MCoefficient"), FieldType::Float}},
                       records);
}

}  // namespace windowtest
