/*
 * Runs parameterised SQL and turns result rows into a client-dataset packet. runStatement
 * prepares, binds and executes; queryToPacket then takes the field types from the query's record
 * and converts each column through packetValue. parameterValue goes the other way, from a stored
 * packet value to one that can be bound. Timestamps keep their date and time digits and are only
 * relabelled as China time for the packet.
 */
#include "ZorPlugInterface/SqlValues.h"

#include "ZorPlugInterface/DatabaseProc.h"
#include "ZorPlugInterface/ServiceGlobals.h"

#include "classlib/ChinaClock.h"
#include "classlib/DataPacket.h"

#include <QSqlError>
#include <QSqlField>
#include <QSqlRecord>

namespace ZorPlugInterface {

namespace {

// UShort fits a 32-bit Integer, but UInt can reach 4294967295, so it is widened to Int64. A type
// not listed becomes String.
classlib::FieldType fieldTypeOf(const QMetaType& type)
{
    switch (type.id()) {
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::UShort:
        return classlib::FieldType::Integer;
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::UInt:
        return classlib::FieldType::Int64;
    case QMetaType::Double:
    case QMetaType::Float:
        return classlib::FieldType::Float;
    case QMetaType::QDateTime:
    case QMetaType::QDate:
    case QMetaType::QTime:
        return classlib::FieldType::DateTime;
    case QMetaType::Bool:
        return classlib::FieldType::Boolean;
    case QMetaType::QByteArray:
        return classlib::FieldType::Blob;
    default:
        return classlib::FieldType::String;
    }
}

QList<classlib::FieldDef> fieldDefsOf(const QSqlRecord& record)
{
    QList<classlib::FieldDef> fields;
    for (int i = 0; i < record.count(); ++i) {
        const QSqlField field = record.field(i);
        fields.append({field.name(), fieldTypeOf(field.metaType())});
    }
    return fields;
}

}  // namespace

void logStatementError(const QString& sql, const QString& message)
{
    WriteDebug(QStringLiteral("数据库语句出错: ") + message + QStringLiteral(" SQL: ") + sql);
}

QSqlQuery runStatement(const QSqlDatabase& database, const QString& sql, const QVariantList& params)
{
    QSqlQuery query(database);
    // Has to be set before prepare; the rows can then only be walked forwards, which is all
    // queryToPacket does.
    query.setForwardOnly(true);
    bool done = query.prepare(sql);
    // Nothing is bound or executed after a failed prepare, so lastError below still describes that
    // failure.
    if (done) {
        for (const QVariant& value : params)
            query.addBindValue(value);
        done = query.exec();
    }
    if (!done) {
        logStatementError(sql, query.lastError().text());
        throw EDatabaseProcError("database statement failed");
    }
    return query;
}

QVariant packetValue(const QVariant& columnValue, classlib::FieldType type)
{
    if (!columnValue.isValid() || columnValue.isNull())
        return {};
    switch (columnValue.typeId()) {
    case QMetaType::QDateTime: {
        const QDateTime moment = columnValue.toDateTime();
        // Rebuilding from date and time drops the source zone without shifting the clock: 09:30
        // stays 09:30, now in the China zone.
        return classlib::toDelphiDateTime(QDateTime(moment.date(), moment.time(), classlib::chinaZone()));
    }
    case QMetaType::QDate:
        return classlib::toDelphiDateTime(QDateTime(columnValue.toDate(), QTime(0, 0), classlib::chinaZone()));
    case QMetaType::QTime:
        // A time alone is a fraction of a day: 12:00 is 43200000 ms, which gives 0.5.
        return columnValue.toTime().msecsSinceStartOfDay() / 86400000.0;
    default:
        return classlib::storedValue({QString(), type}, columnValue);
    }
}

QVariant parameterValue(const classlib::FieldDef& def, const QVariant& stored)
{
    if (!stored.isValid())
        return {};
    switch (def.type) {
    case classlib::FieldType::DateTime: {
        const QDateTime moment = classlib::fromDelphiDateTime(stored.toDouble());
        // The digits are kept and the zone is dropped, leaving a plain local date and time.
        return QDateTime(moment.date(), moment.time());
    }
    case classlib::FieldType::Currency:
        return classlib::currencyToDouble(stored.toLongLong());
    default:
        return stored;
    }
}

QByteArray queryToPacket(QSqlQuery& query)
{
    classlib::DataPacket packet;
    packet.fields = fieldDefsOf(query.record());
    // An empty result still gives a packet with its field definitions and no rows.
    while (query.next()) {
        QVariantList row;
        row.reserve(packet.fields.size());
        for (int i = 0; i < packet.fields.size(); ++i)
            row.append(query.isNull(i) ? QVariant() : packetValue(query.value(i), packet.fields[i].type));
        packet.rows.push_back(std::move(row));
    }
    return classlib::writeDataPacket(packet);
}

}  // namespace ZorPlugInterface
