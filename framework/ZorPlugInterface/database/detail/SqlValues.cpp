/*
 * Converts values between database columns and client-dataset packets. For reading, queryRows
 * derives the packet's fields once from the statement's columns, then passes every fetched value
 * through packetValue with the type of its field. For writing, parameterValue turns a packet's
 * encoded dates and currency amounts back into values a statement can bind. An empty field is an
 * invalid QVariant in both directions.
 */
#include "ZorPlugInterface/database/detail/SqlValues.h"

#include "ZorPlugInterface/contract/ServiceGlobals.h"

#include "classlib/ChinaClock.h"
#include "classlib/DataPacket.h"

namespace ZorPlugInterface {

namespace {

// The packet field type of a column: exact numerics with digits after the
// point are floats, every blob is a blob.
classlib::FieldType fieldTypeOf(const firebird::Column& column)
{
    using firebird::ColumnType;
    // A negative scale counts the digits after the point: a Long with scale -2 can hold 12.34 and
    // becomes Float, while with scale 0 it becomes Integer. A column type without a case here
    // falls to String.
    switch (column.type) {
    case ColumnType::Short:
    case ColumnType::Long:
        return column.scale < 0 ? classlib::FieldType::Float : classlib::FieldType::Integer;
    case ColumnType::Int64:
        return column.scale < 0 ? classlib::FieldType::Float : classlib::FieldType::Int64;
    case ColumnType::Float:
    case ColumnType::Double:
        return classlib::FieldType::Float;
    case ColumnType::Timestamp:
    case ColumnType::Date:
    case ColumnType::Time:
        return classlib::FieldType::DateTime;
    case ColumnType::Boolean:
        return classlib::FieldType::Boolean;
    case ColumnType::Blob:
        return classlib::FieldType::Blob;
    default:
        return classlib::FieldType::String;
    }
}

QList<classlib::FieldDef> fieldDefsOf(const QList<firebird::Column>& columns)
{
    QList<classlib::FieldDef> fields;
    for (const firebird::Column& column : columns)
        fields.append({column.name, fieldTypeOf(column)});
    return fields;
}

// Whether a column value has the type a packet stores the field's values
// as: storing it would give it back as it is.
bool inStoredForm(const QVariant& columnValue, classlib::FieldType type)
{
    using classlib::FieldType;
    // DateTime and Currency have no case because a packet holds them as encoded numbers, so their
    // values must be converted first.
    switch (type) {
    case FieldType::String:
        return columnValue.typeId() == QMetaType::QString;
    case FieldType::Integer:
        return columnValue.typeId() == QMetaType::Int;
    case FieldType::Int64:
        return columnValue.typeId() == QMetaType::LongLong;
    case FieldType::Float:
        return columnValue.typeId() == QMetaType::Double;
    case FieldType::Boolean:
        return columnValue.typeId() == QMetaType::Bool;
    case FieldType::Blob:
        return columnValue.typeId() == QMetaType::QByteArray;
    default:
        return false;
    }
}

// A column value as the packet stores it: timestamps are China time.
QVariant packetValue(const QVariant& columnValue, classlib::FieldType type)
{
    // A database null becomes an invalid QVariant, which parameterValue recognises with isValid.
    if (!columnValue.isValid() || columnValue.isNull())
        return {};
    // The value's own type decides here, not the field's.
    switch (columnValue.typeId()) {
    case QMetaType::QDateTime: {
        const QDateTime moment = columnValue.toDateTime();
        // Date and time are relabelled as China time without shifting: 09:30 in the column stays
        // 09:30 in that zone.
        return classlib::toDelphiDateTime(QDateTime(moment.date(), moment.time(), classlib::chinaZone()));
    }
    case QMetaType::QDate:
        return classlib::toDelphiDateTime(QDateTime(columnValue.toDate(), QTime(0, 0), classlib::chinaZone()));
    case QMetaType::QTime:
        // A time without a date is stored as a fraction of a day, which has 86400000 ms: 12:00
        // gives 43200000 / 86400000 = 0.5.
        return columnValue.toTime().msecsSinceStartOfDay() / 86400000.0;
    default:
        return inStoredForm(columnValue, type) ? columnValue : classlib::storedValue({QString(), type}, columnValue);
    }
}

}  // namespace

void logStatementError(const QString& sql, const QString& message)
{
    WriteDebug(QStringLiteral("数据库语句出错: ") + message + QStringLiteral(" SQL: ") + sql);
}

QVariant parameterValue(const classlib::FieldDef& def, const QVariant& stored)
{
    if (!stored.isValid())
        return {};
    switch (def.type) {
    case classlib::FieldType::DateTime: {
        // Only the date and the time are carried over, so the parameter has no explicit zone.
        const QDateTime moment = classlib::fromDelphiDateTime(stored.toDouble());
        return QDateTime(moment.date(), moment.time());
    }
    case classlib::FieldType::Currency:
        // The packet holds the amount as an encoded 64-bit integer; bound as it is, that integer
        // would be written instead of the amount.
        return classlib::currencyToDouble(stored.toLongLong());
    default:
        return stored;
    }
}

classlib::DataPacket queryRows(firebird::Statement& statement)
{
    classlib::DataPacket packet;
    // Set before fetching, so a select without rows still yields its fields. Field i and statement
    // value i belong to the same column.
    packet.fields = fieldDefsOf(statement.columns());
    while (statement.fetch()) {
        QVariantList row;
        row.reserve(packet.fields.size());
        for (int i = 0; i < packet.fields.size(); ++i)
            row.append(packetValue(statement.value(i), packet.fields[i].type));
        packet.rows.push_back(std::move(row));
    }
    return packet;
}

}  // namespace ZorPlugInterface
