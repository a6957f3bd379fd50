#pragma once

#include "ZorControl_export.h"

#include <QString>

#include <cstdint>
#include <vector>

// The tagged value every field read and write of the data-model framework
// passes through.
namespace ZorControl {

class TDMDataBase;

enum TVariantType : std::uint8_t { vtNull, vtInteger, vtInt64, vtChar, vtFloat, vtString, vtClass };

// "Null", "Integer", ... as the framework's messages name the kinds.
ZORCONTROL_EXPORT QString VariantTypeName(TVariantType kind);

// A value of one kind; starts as Null. A value made Null keeps its stored part.
// A conversion a kind does not allow writes CInvalidTypeCast and gives the
// neutral value; a text that is not a number throws classlib::ConvertError.
class ZORCONTROL_EXPORT TCommonData {
public:
    TCommonData() = default;
    TCommonData(qint32 value) : kind_(vtInteger), integer_(value) {}
    TCommonData(qint64 value) : kind_(vtInt64), int64_(value) {}
    TCommonData(char value) : kind_(vtChar), char_(value) {}
    TCommonData(long double value) : kind_(vtFloat), float_(value) {}
    TCommonData(double value) : TCommonData(static_cast<long double>(value)) {}
    TCommonData(QString value) : text_(std::move(value)), kind_(vtString) {}
    TCommonData(TDMDataBase* value) : kind_(vtClass), object_(value) {}

    TVariantType Kind() const { return kind_; }
    bool IsNull() const { return kind_ == vtNull; }
    void SetNull() { kind_ = vtNull; }

    qint32 AsInteger() const;
    qint64 AsInt64() const;
    char AsChar() const;
    long double AsExtended() const;
    QString AsString() const;
    TDMDataBase* AsObject() const;

    // Null only matches Null; otherwise both are read as A's kind and compared.
    static bool SameValue(const TCommonData& a, const TCommonData& b);
    // Equal kinds and values; two Null values are not equal.
    friend ZORCONTROL_EXPORT bool operator==(const TCommonData& a, const TCommonData& b);
    // False for different kinds, Null and objects.
    friend ZORCONTROL_EXPORT bool operator<(const TCommonData& a, const TCommonData& b);
    friend bool operator>(const TCommonData& a, const TCommonData& b) { return b < a; }

private:
    void castError(TVariantType target) const;

    QString text_;
    TVariantType kind_ = vtNull;
    char char_ = 0;
    union {
        qint32 integer_;
        qint64 int64_;
        long double float_ = 0;
        TDMDataBase* object_;
    };
};

using TCommonDatas = std::vector<TCommonData>;

}  // namespace ZorControl
