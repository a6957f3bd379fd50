/*
 * Binds a list of Qt values to a statement's parameters. For each parameter bindParameters() makes
 * a ParameterSlot, which restores the declared type, and then sets NULL or lets bindValue() choose
 * a type. That choice rewrites the variable's description to match the value, so the engine sees
 * what is really in the storage and converts it itself. Blobs and booleans are the exceptions,
 * where the declared type decides.
 */
#include "firebird/detail/Parameters.h"

#include "firebird/detail/Blob.h"
#include "firebird/detail/SqlDescriptor.h"
#include "firebird/detail/Status.h"

#include <QDateTime>

#include <cstring>
#include <ctime>
#include <limits>

namespace firebird {

namespace {

// Character sets of text parameters.
constexpr short OctetsCharset = 1;
constexpr short Utf8Charset = 4;

// One parameter: its declared type, the variable to fill and its storage.
class ParameterSlot {
public:
    ParameterSlot(SqlDescriptor& parameters, int index, const XSQLVAR& declared)
        : FParameters(parameters), FIndex(index), FVar(parameters[index])
    {
        // An earlier execution may have left the type of its own value here, so each binding
        // starts from the declared one.
        FVar = declared;
    }

    void setNull()
    {
        // Must come before the indicator is set to -1, as allocate() resets it to 0. The declared
        // type stays, with the nullable bit added so that the engine reads the indicator.
        FParameters.allocate(FIndex, storageSizeOf(FVar));
        FVar.sqltype = static_cast<short>(FVar.sqltype | 1);
        *FVar.sqlind = -1;
    }

    // The bytes of T are copied as they are, so T must be the engine's own representation of
    // sqlType.
    template <typename T>
    void set(short sqlType, const T& value)
    {
        describe(sqlType, sizeof value, 0);
        std::memcpy(FParameters.allocate(FIndex, sizeof value), &value, sizeof value);
    }

    void setText(const QByteArray& bytes, short charset)
    {
        // The length field is a signed 16-bit number: 32767 bytes fit, 32768 throw. The limit
        // counts encoded bytes, not characters.
        if (bytes.size() > std::numeric_limits<ISC_SHORT>::max())
            throw Error(QStringLiteral("Parameter %1 is longer than %2 bytes")
                                     .arg(FIndex + 1)
                                     .arg(std::numeric_limits<ISC_SHORT>::max()));
        describe(SQL_TEXT, static_cast<int>(bytes.size()), charset);
        std::memcpy(FParameters.allocate(FIndex, static_cast<int>(bytes.size())), bytes.constData(),
                    static_cast<size_t>(bytes.size()));
    }

private:
    void describe(short sqlType, int length, short subType)
    {
        FVar.sqltype = static_cast<short>(sqlType | 1);
        FVar.sqllen = static_cast<ISC_SHORT>(length);
        // For text this field carries the character set, from which the engine converts to the
        // column's own.
        FVar.sqlsubtype = subType;
        FVar.sqlscale = 0;
    }

    SqlDescriptor& FParameters;
    int FIndex;
    XSQLVAR& FVar;
};

ISC_DATE engineDate(QDate date)
{
    std::tm fields{};
    // Years count from 1900 and months from 0: 3 March 1890 gives -10, 2 and 3.
    fields.tm_year = date.year() - 1900;
    fields.tm_mon = date.month() - 1;
    fields.tm_mday = date.day();
    ISC_DATE encoded = 0;
    isc_encode_sql_date(&fields, &encoded);
    return encoded;
}

ISC_TIME engineTime(QTime time)
{
    std::tm fields{};
    fields.tm_hour = time.hour();
    fields.tm_min = time.minute();
    fields.tm_sec = time.second();
    ISC_TIME encoded = 0;
    isc_encode_sql_time(&fields, &encoded);
    // The encoded fields stop at seconds, so the milliseconds are added afterwards: 00:00:01.250
    // is 10000 + 2500 = 12500.
    return encoded + static_cast<ISC_TIME>(time.msec()) * 10;  // in 1/10000 s
}

bool isNullValue(const QVariant& value)
{
    // In Qt 6 QVariant::isNull() does not ask the value it contains, so these types are unpacked
    // and tested themselves.
    switch (value.typeId()) {
    case QMetaType::QDate:
        return !value.toDate().isValid();
    case QMetaType::QTime:
        return !value.toTime().isValid();
    case QMetaType::QDateTime:
        return !value.toDateTime().isValid();
    // A null text or byte array is NULL, an empty one is not.
    case QMetaType::QString:
        return value.toString().isNull();
    case QMetaType::QByteArray:
        return value.toByteArray().isNull();
    default:
        return !value.isValid() || value.isNull();
    }
}

QByteArray blobContent(const QVariant& value)
{
    // Values other than byte arrays go in as their text: the number 42 becomes the two bytes "42".
    return value.typeId() == QMetaType::QByteArray ? value.toByteArray() : value.toString().toUtf8();
}

void bindValue(ParameterSlot& slot, short declaredType, const QVariant& value, Transaction& transaction)
{
    // A blob parameter takes an id, so the content is written first, in the transaction that will
    // run the statement.
    if (declaredType == SQL_BLOB)
        return slot.set(SQL_BLOB, writeBlob(transaction, blobContent(value)));
    // Goes by the column, so a number is accepted as well: 0 is false, another integer true.
    if (declaredType == SQL_BOOLEAN)
        return slot.set(SQL_BOOLEAN, static_cast<FB_BOOLEAN>(value.toBool()));
    switch (value.typeId()) {
    case QMetaType::Bool:
        // The engine turns no number into a boolean nor back; other columns take 0 or 1.
        return slot.set(SQL_SHORT, static_cast<ISC_SHORT>(value.toBool()));
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        return slot.set(SQL_LONG, static_cast<ISC_LONG>(value.toInt()));
    // An unsigned 32-bit value such as 3000000000 does not fit SQL_LONG, and the size of long
    // depends on the platform, so these travel as 64 bits.
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return slot.set(SQL_INT64, static_cast<ISC_INT64>(value.toLongLong()));
    case QMetaType::Double:
    case QMetaType::Float:
        return slot.set(SQL_DOUBLE, value.toDouble());
    case QMetaType::QDate:
        return slot.set(SQL_TYPE_DATE, engineDate(value.toDate()));
    case QMetaType::QTime:
        return slot.set(SQL_TYPE_TIME, engineTime(value.toTime()));
    case QMetaType::QDateTime: {
        const QDateTime moment = value.toDateTime();
        // Takes the date and time as the value shows them, without converting between time zones.
        return slot.set(SQL_TIMESTAMP, ISC_TIMESTAMP{engineDate(moment.date()), engineTime(moment.time())});
    }
    case QMetaType::QByteArray:
        // The octets character set keeps the engine from treating the bytes as encoded text.
        return slot.setText(value.toByteArray(), OctetsCharset);
    default:
        return slot.setText(value.toString().toUtf8(), Utf8Charset);
    }
}

}  // namespace

void bindParameters(SqlDescriptor& parameters, const std::vector<XSQLVAR>& declared,
                            const QVariantList& values, Transaction& transaction)
{
    // Checked before a slot is touched, so a wrong count changes no parameter and writes no blob.
    if (values.size() != static_cast<qsizetype>(declared.size())) {
        throw Error(
            QStringLiteral("The statement takes %1 parameters, %2 were given").arg(declared.size()).arg(values.size()));
    }
    for (int i = 0; i < static_cast<int>(declared.size()); ++i) {
        ParameterSlot slot(parameters, i, declared[static_cast<size_t>(i)]);
        if (isNullValue(values[i]))
            slot.setNull();
        else
            bindValue(slot, sqlTypeOf(declared[static_cast<size_t>(i)]), values[i], transaction);
    }
}

}  // namespace firebird
