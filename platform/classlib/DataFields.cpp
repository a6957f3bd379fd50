/*
 * Converts field values on their way into and out of the datasets. On the write path storedValue()
 * picks a conversion by the field's type and by the type of the incoming variant, giving one fixed
 * representation for each field type. On the read path the valueAs functions turn that
 * representation into text, numbers or booleans, and expect the same FieldType that it was stored
 * under. Both paths share the parsing and rounding helpers, and values that do not convert end in
 * a DataSetError. The code keeps no changing state, so the calls need no particular order.
 */
#include "classlib/DataFields.h"

#include "classlib/ChinaClock.h"
#include "classlib/DelphiFormat.h"
#include "classlib/DelphiMath.h"
#include "classlib/Gbk.h"

#include <QTimeZone>

#include <cmath>
#include <limits>

namespace classlib {
namespace {

constexpr double msPerDay = 86'400'000.0;
const QDate delphiEpoch(1899, 12, 30);

// Being noreturn, it can end a function that returns a value, as in parseDateTime().
[[noreturn]] void failConversion(const QVariant& value, const char* target)
{
    throw DataSetError(QStringLiteral("'%1' is not a valid %2 value").arg(value.toString(), QLatin1String(target)).toStdString());
}

bool isText(const QVariant& v)
{
    return v.typeId() == QMetaType::QString;
}

// Bool is not counted as a whole number, so storedValue() tests for it separately.
bool isWholeNumber(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Short: case QMetaType::UShort: case QMetaType::Long: case QMetaType::ULong:
        return true;
    default:
        return false;
    }
}

bool isFraction(const QVariant& v)
{
    return v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float;
}

// The stored form holds exactly these types, read here without the variant's
// general conversion; anything else takes that conversion.
template <typename T>
const T* heldValue(const QVariant& v)
{
    // The pointer leads into the variant's own storage, so it must not outlive v or a change to
    // it.
    return v.metaType() == QMetaType::fromType<T>() ? static_cast<const T*>(v.constData()) : nullptr;
}

qint64 wholeNumberOf(const QVariant& v)
{
    if (const qint64* number = heldValue<qint64>(v))
        return *number;
    if (const int* number = heldValue<int>(v))
        return *number;
    return v.toLongLong();
}

double fractionOf(const QVariant& v)
{
    const double* number = heldValue<double>(v);
    return number ? *number : v.toDouble();
}

QString textOf(const QVariant& v)
{
    const QString* text = heldValue<QString>(v);
    return text ? *text : v.toString();
}

// Blank text fails here, unlike in parseFloat(), and so does "12.5". Callers that want blank to
// read as 0 must test for it first, as valueAsInt64() does.
qint64 parseInteger(const QVariant& value)
{
    bool ok = false;
    const qint64 number = value.toString().trimmed().toLongLong(&ok);
    if (!ok)
        failConversion(value, "integer");
    return number;
}

double parseFloat(const QVariant& value)
{
    const QString text = value.toString().trimmed();
    if (text.isEmpty())
        return 0;
    bool ok = false;
    const double number = text.toDouble(&ok);
    if (!ok)
        failConversion(value, "floating point");
    return number;
}

// The original value serves only for the error message.
qint64 roundedOrFail(double value, const QVariant& original)
{
    const auto rounded = roundHalfEven(value);
    if (!rounded)
        failConversion(original, "integer");
    return *rounded;
}

// A text with only a time gives a bare fraction of a day: "06:00:00" is 21,600,000 ms of
// 86,400,000, so 0.25.
double parseDateTime(const QVariant& value)
{
    const QString text = value.toString().trimmed();
    for (const char* format : {"yyyy-MM-dd HH:mm:ss.zzz", "yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd HH:mm", "yyyy-MM-dd"}) {
        const QDateTime moment = QDateTime::fromString(text, QLatin1String(format));
        // The text names no zone, so its date and time are taken as they stand and labelled as
        // China time, whatever zone the machine runs in.
        if (moment.isValid())
            return toDelphiDateTime(QDateTime(moment.date(), moment.time(), chinaZone()));
    }
    const QTime time = QTime::fromString(text, QStringLiteral("HH:mm:ss"));
    if (time.isValid())
        return time.msecsSinceStartOfDay() / msPerDay;
    failConversion(value, "date and time");
}

QString truncatedText(const FieldDef& def, QString text)
{
    // A character takes at most two GBK bytes, so most texts need no check.
    if (def.type != FieldType::String || def.size <= 0 || text.size() * 2 <= def.size)
        return text;
    // With size 10, a text of 5 UTF-16 units has already returned, while one of 6 is encoded and
    // measured. Text that fits comes back as it was; only longer text goes through GBK and back.
    const QByteArray gbk = toGbk(text);
    return gbk.size() <= def.size ? text : fromGbk(truncateGbk(gbk, def.size));
}

QString dateTimeText(double days)
{
    const QDateTime moment = fromDelphiDateTime(days);
    // This test comes first so that 0 counts as a date. A date-time at exactly midnight therefore
    // shows no time, and a stored "00:00:00" reads back as the date 1899-12-30.
    if (days == std::floor(days))
        return formatDateTime(u"yyyy-mm-dd", moment);
    if (std::fabs(days) < 1)
        return formatDateTime(u"hh:nn:ss", moment);
    return formatDateTime(u"yyyy-mm-dd hh:nn:ss", moment);
}

}  // namespace

// Empty pieces are skipped, so "A;;B;" gives two names and a blank text gives an empty list.
QStringList splitFieldNames(QStringView fieldNames)
{
    QStringList names;
    for (QStringView name : fieldNames.split(u';')) {
        const QStringView trimmed = name.trimmed();
        if (!trimmed.isEmpty())
            names.append(trimmed.toString());
    }
    return names;
}

// The whole part selects the day and the size of the fraction the time, also for negative values:
// 1899-12-29 06:00 is day -1 plus a quarter, held as -1.25 and not as -0.75.
double toDelphiDateTime(const QDateTime& moment)
{
    const QDateTime local = moment.toTimeZone(chinaZone());
    const double days = delphiEpoch.daysTo(local.date());
    const double fraction = local.time().msecsSinceStartOfDay() / msPerDay;
    // Before the epoch the fraction still counts forward from midnight.
    return days >= 0 ? days + fraction : days - fraction;
}

QDateTime fromDelphiDateTime(double days)
{
    // Truncation undoes the sign rule of toDelphiDateTime(): -1.25 splits into day -1 and 0.25,
    // whereas floor would land on day -2.
    const double whole = std::trunc(days);
    const double fraction = std::fabs(days - whole);
    const QDate date = delphiEpoch.addDays(static_cast<qint64>(whole));
    // Rounding can reach 86,400,000 ms, which is no time of day. A fraction of 0.999999999 does so
    // and is held at 23:59:59.999 of the same day.
    const int ms = std::min(static_cast<int>(std::llround(fraction * msPerDay)), 86'399'999);
    return QDateTime(date, QTime::fromMSecsSinceStartOfDay(ms), chinaZone());
}

qint64 currencyFromDouble(double value)
{
    const auto scaled = roundHalfEven(value * 10000.0);
    if (!scaled)
        throw DataSetError("currency value out of range");
    return *scaled;
}

double currencyToDouble(qint64 scaled)
{
    return static_cast<double>(scaled) / 10000.0;
}

QVariant storedValue(const FieldDef& def, const QVariant& value)
{
    // A typed null is also reduced to an invalid variant, because the readers and Field::isNull()
    // test only isValid(). Null passes here even when def.required is set.
    if (!value.isValid() || value.isNull())
        return {};
    switch (def.type) {
    case FieldType::String:
    case FieldType::Memo:
        if (isText(value))
            return truncatedText(def, value.toString());
        if (isFraction(value))
            return truncatedText(def, formatFloat(u"", value.toDouble()));
        if (value.typeId() == QMetaType::Bool)
            return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
        return truncatedText(def, value.toString());
    case FieldType::Integer: {
        // Bool needs its own branch, since its text "true" would fail in parseInteger().
        const qint64 number = isWholeNumber(value) ? value.toLongLong()
                              : isFraction(value)  ? roundedOrFail(value.toDouble(), value)
                              : value.typeId() == QMetaType::Bool ? qint64{value.toBool()}
                                                                  : parseInteger(value);
        // The number is worked out in 64 bits first, so 2147483648 is rejected here instead of
        // wrapping in the cast below.
        if (number < std::numeric_limits<qint32>::min() || number > std::numeric_limits<qint32>::max())
            failConversion(value, "32-bit integer");
        return static_cast<int>(number);
    }
    case FieldType::Int64:
        return isWholeNumber(value) ? value.toLongLong()
               : isFraction(value)  ? roundedOrFail(value.toDouble(), value)
               : value.typeId() == QMetaType::Bool ? qint64{value.toBool()}
                                                   : parseInteger(value);
    case FieldType::Float:
        if (value.typeId() == QMetaType::QDateTime)
            return toDelphiDateTime(value.toDateTime());
        return isText(value) ? parseFloat(value) : value.toDouble();
    case FieldType::Currency:
        // The input counts in whole currency units, integers included: 5 is stored as 50000. A
        // value already in stored form would be scaled a second time, so pass it through
        // currencyToDouble() first.
        return currencyFromDouble(isText(value) ? parseFloat(value) : value.toDouble());
    case FieldType::DateTime:
        if (value.typeId() == QMetaType::QDateTime)
            return toDelphiDateTime(value.toDateTime());
        // A QDate carries no zone, so its days are counted without converting to China time.
        if (value.typeId() == QMetaType::QDate)
            return static_cast<double>(delphiEpoch.daysTo(value.toDate()));
        return isText(value) ? parseDateTime(value) : value.toDouble();
    case FieldType::Boolean:
        // Text follows the first-letter rule of valueAsBoolean(), so blank text is stored as
        // false, not as null.
        return isText(value) ? valueAsBoolean(FieldType::String, value) : value.toBool();
    case FieldType::Blob:
        // Text is kept as UTF-8, which valueAsString() decodes again.
        return value.typeId() == QMetaType::QByteArray ? value.toByteArray() : value.toString().toUtf8();
    }
    return {};
}

QString valueAsString(FieldType type, const QVariant& stored)
{
    if (!stored.isValid())
        return {};
    switch (type) {
    case FieldType::Float: return formatFloat(u"", fractionOf(stored));
    case FieldType::Currency: return formatFloat(u"0.####", currencyToDouble(wholeNumberOf(stored)));
    case FieldType::DateTime: return dateTimeText(fractionOf(stored));
    case FieldType::Boolean: return stored.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case FieldType::Blob: return QString::fromUtf8(stored.toByteArray());
    default: return textOf(stored);
    }
}

qint64 valueAsInt64(FieldType type, const QVariant& stored)
{
    if (!stored.isValid())
        return 0;
    switch (type) {
    case FieldType::Integer:
    case FieldType::Int64: return wholeNumberOf(stored);
    // Rounds to whole units: a stored 12500 is 1.25 and reads as 1.
    case FieldType::Currency: return roundedOrFail(currencyToDouble(wholeNumberOf(stored)), stored);
    case FieldType::Float:
    case FieldType::DateTime: return roundedOrFail(fractionOf(stored), stored);
    case FieldType::Boolean: return stored.toBool() ? 1 : 0;
    default: return stored.toString().trimmed().isEmpty() ? 0 : parseInteger(stored);
    }
}

double valueAsFloat(FieldType type, const QVariant& stored)
{
    if (!stored.isValid())
        return 0;
    switch (type) {
    case FieldType::Integer:
    case FieldType::Int64: return static_cast<double>(wholeNumberOf(stored));
    case FieldType::Currency: return currencyToDouble(wholeNumberOf(stored));
    case FieldType::Float:
    case FieldType::DateTime: return fractionOf(stored);
    case FieldType::Boolean: return stored.toBool() ? 1 : 0;
    default: return parseFloat(stored);
    }
}

// For text only the first character after trimming counts, in either case: "yes" and "10" are
// true, "no" is false, and "2" throws. Numbers are true when not zero.
bool valueAsBoolean(FieldType type, const QVariant& stored)
{
    if (!stored.isValid())
        return false;
    switch (type) {
    case FieldType::String:
    case FieldType::Memo: {
        const QString text = stored.toString().trimmed();
        if (text.isEmpty())
            return false;
        const QChar first = text.front().toUpper();
        if (first == u'T' || first == u'Y' || first == u'1')
            return true;
        if (first == u'F' || first == u'N' || first == u'0')
            return false;
        failConversion(stored, "boolean");
    }
    case FieldType::Boolean: return stored.toBool();
    // Going through double keeps fractions, so a currency of 0.0001 is true although
    // valueAsInt64() reads it as 0.
    default: return valueAsFloat(type, stored) != 0;
    }
}

}  // namespace classlib
