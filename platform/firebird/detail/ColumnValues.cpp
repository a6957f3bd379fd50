/*
 * Turns the engine's raw column data into Qt values. describeColumn() and allocateRow() work from
 * the description of a prepared statement, before there is a row; columnValue() decodes one
 * variable after a fetch has filled that storage. Both the type reported and the decoding go by
 * the engine's type without its nullable bit. A blob is the exception to decoding in place, as its
 * content is read from the database through the transaction.
 */
#include "firebird/detail/ColumnValues.h"

#include "firebird/detail/Blob.h"
#include "firebird/detail/SqlDescriptor.h"
#include "firebird/detail/Status.h"

#include <QDateTime>

#include <cmath>
#include <cstring>
#include <ctime>

namespace firebird {

namespace {

constexpr short TextBlob = 1;

// Copies the bytes instead of casting the pointer, which avoids alignment and aliasing trouble. T
// must have the size and layout the engine uses for the column's type.
template <typename T>
T read(const XSQLVAR& var)
{
    T value;
    std::memcpy(&value, var.sqldata, sizeof value);
    return value;
}

// An exact numeric: a whole number, or a double when it has a scale.
template <typename Whole, typename Raw>
QVariant exactNumber(const XSQLVAR& var)
{
    const Raw raw = read<Raw>(var);
    // The scale is a negative power of ten: raw 12345 with scale -2 gives 12345 / 100 = 123.45.
    if (var.sqlscale < 0)
        return static_cast<double>(raw) / std::pow(10.0, -var.sqlscale);
    return QVariant::fromValue(static_cast<Whole>(raw));
}

QString paddedText(const XSQLVAR& var)
{
    // CHAR arrives padded with spaces to its full length: "ab" in eight bytes is cut back to 2.
    // Spaces stored on purpose at the end look the same and go too.
    qsizetype length = var.sqllen;
    while (length > 0 && var.sqldata[length - 1] == ' ')
        --length;
    return QString::fromUtf8(var.sqldata, length);
}

QString varyingText(const XSQLVAR& var)
{
    // The data starts with a two-byte length, and the text follows it without a terminator.
    return QString::fromUtf8(var.sqldata + sizeof(ISC_SHORT), read<ISC_SHORT>(var));
}

QDate dateOf(ISC_DATE date)
{
    std::tm fields{};
    isc_decode_sql_date(&date, &fields);
    // The decoded year counts from 1900 and the month from 0: 124, 0, 15 is 15 January 2024.
    return QDate(fields.tm_year + 1900, fields.tm_mon + 1, fields.tm_mday);
}

// A time of 12345678 is 1234 s and 5678 ticks, so 00:20:34.567; the last tick digit is dropped.
QTime timeOf(ISC_TIME time)
{
    std::tm fields{};
    isc_decode_sql_time(&time, &fields);
    // The engine counts in 1/10000 s; the decoded fields stop at seconds.
    return QTime(fields.tm_hour, fields.tm_min, fields.tm_sec, static_cast<int>(time % 10000 / 10));
}

QVariant blobValue(const XSQLVAR& var, Transaction& transaction)
{
    // The row holds just the blob's id, so the transaction must still be running when the value is
    // read.
    const QByteArray content = readBlob(transaction, read<ISC_QUAD>(var));
    if (var.sqlsubtype == TextBlob)
        return QString::fromUtf8(content);
    return content;
}

}  // namespace

ColumnType columnTypeOf(const XSQLVAR& var)
{
    switch (sqlTypeOf(var)) {
    case SQL_TEXT:
    case SQL_VARYING:
        return ColumnType::Text;
    case SQL_SHORT:
        return ColumnType::Short;
    case SQL_LONG:
        return ColumnType::Long;
    case SQL_INT64:
        return ColumnType::Int64;
    case SQL_FLOAT:
        return ColumnType::Float;
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
        return ColumnType::Double;
    case SQL_TIMESTAMP:
        return ColumnType::Timestamp;
    case SQL_TYPE_DATE:
        return ColumnType::Date;
    case SQL_TYPE_TIME:
        return ColumnType::Time;
    case SQL_BLOB:
        return ColumnType::Blob;
    case SQL_BOOLEAN:
        return ColumnType::Boolean;
    case SQL_NULL:
        return ColumnType::Null;
    default:
        return ColumnType::Other;
    }
}

Column describeColumn(const XSQLVAR& var)
{
    // The name comes with its own length, as it need not be terminated.
    return {QString::fromUtf8(var.aliasname, var.aliasname_length), columnTypeOf(var), var.sqlscale};
}

void allocateRow(SqlDescriptor& row)
{
    for (int i = 0; i < row.count(); ++i)
        row.allocate(i, storageSizeOf(row[i]));
}

QVariant columnValue(const XSQLVAR& var, Transaction& transaction)
{
    // An odd sqltype marks a nullable column, whose indicator is negative for NULL. Tested before
    // decoding, because the data bytes then hold no value.
    if ((var.sqltype & 1) && *var.sqlind < 0)
        return {};
    switch (sqlTypeOf(var)) {
    case SQL_TEXT:
        return paddedText(var);
    case SQL_VARYING:
        return varyingText(var);
    case SQL_SHORT:
        return exactNumber<int, ISC_SHORT>(var);
    case SQL_LONG:
        return exactNumber<int, ISC_LONG>(var);
    case SQL_INT64:
        return exactNumber<qlonglong, ISC_INT64>(var);
    case SQL_FLOAT:
        return static_cast<double>(read<float>(var));
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
        return read<double>(var);
    case SQL_TIMESTAMP: {
        const auto moment = read<ISC_TIMESTAMP>(var);
        return QDateTime(dateOf(moment.timestamp_date), timeOf(moment.timestamp_time));
    }
    case SQL_TYPE_DATE:
        return dateOf(read<ISC_DATE>(var));
    case SQL_TYPE_TIME:
        return timeOf(read<ISC_TIME>(var));
    case SQL_BLOB:
        return blobValue(var, transaction);
    case SQL_BOOLEAN:
        return read<FB_BOOLEAN>(var) != 0;
    case SQL_NULL:
        return {};
    // columnTypeOf() reports such a column as Other, so the statement can still be prepared; the
    // failure comes when the value is read.
    default:
        throw Error(QStringLiteral("Column %1 has the unsupported type %2")
                                 .arg(QString::fromUtf8(var.aliasname, var.aliasname_length))
                                 .arg(sqlTypeOf(var)));
    }
}

}  // namespace firebird
