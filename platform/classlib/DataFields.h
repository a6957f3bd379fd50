#pragma once

#include "classlib_export.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <stdexcept>

// Fields and values of client datasets: the in-memory tables that the terminal
// loads from data packets, keeps in .suc4 files and fills from its database.
namespace classlib {

class CLASSLIB_EXPORT DataSetError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class FieldType : quint8 { String, Integer, Int64, Float, Currency, DateTime, Boolean, Memo, Blob };

struct FieldDef {
    QString name;
    FieldType type = FieldType::String;
    int size = 0;  // strings: the most GBK bytes kept; 0 keeps everything
    bool required = false;

    bool operator==(const FieldDef&) const = default;
};

struct IndexDef {
    QString name;
    QStringList fields;
    bool descending = false;
    bool caseInsensitive = false;

    bool operator==(const IndexDef&) const = default;
};

// "A;B" -> {"A", "B"}, blanks around names dropped.
CLASSLIB_EXPORT QStringList splitFieldNames(QStringView fieldNames);

// Date-times are held as days since 1899-12-30 in China time, the fraction
// being the time of day.
CLASSLIB_EXPORT double toDelphiDateTime(const QDateTime& moment);
CLASSLIB_EXPORT QDateTime fromDelphiDateTime(double days);

// Currency values are held as integers of 1/10000, rounded half to even.
CLASSLIB_EXPORT qint64 currencyFromDouble(double value);
CLASSLIB_EXPORT double currencyToDouble(qint64 scaled);

// The stored form of a value for a field of `def`: QString (String, Memo),
// int (Integer), qint64 (Int64, Currency scaled), double (Float, DateTime),
// bool (Boolean), QByteArray (Blob); an invalid QVariant is null. Values of
// another type are converted; throws DataSetError when that is impossible.
CLASSLIB_EXPORT QVariant storedValue(const FieldDef& def, const QVariant& value);

// Reading a stored value as another type, as the class library's fields do.
// Null reads as "", 0 or false. Throws DataSetError when the value does not
// convert (a text that is no number read as a number, say).
CLASSLIB_EXPORT QString valueAsString(FieldType type, const QVariant& stored);
CLASSLIB_EXPORT qint64 valueAsInt64(FieldType type, const QVariant& stored);
CLASSLIB_EXPORT double valueAsFloat(FieldType type, const QVariant& stored);
CLASSLIB_EXPORT bool valueAsBoolean(FieldType type, const QVariant& stored);

}  // namespace classlib
