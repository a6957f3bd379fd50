#include "ZorControl/general/datamodel/detail/CommonData.h"

#include "ZorControl/general/datamodel/detail/DMCommon.h"
#include "ZorControl/general/datamodel/detail/DMConst.h"

#include "classlib/DelphiFormat.h"

#include <cmath>
#include <limits>

namespace ZorControl {

namespace {

// Throws, unlike castError(), which reports and lets its caller return a fallback. Callers of the
// numeric conversions must expect ConvertError when the value holds text.
[[noreturn]] void notANumber(const QString& text, const char* kind)
{
    throw classlib::ConvertError(QStringLiteral("'%1' is not a valid %2 value").arg(text, QLatin1String(kind))
                                     .toStdString());
}

// StrToInt64: decimal, or hexadecimal after '$' or "0x"; leading blanks allowed.
qint64 textToInt64(const QString& text)
{
    // Only the view moves past the blanks; text stays whole for the error message.
    QStringView t(text);
    while (t.startsWith(u' '))
        t = t.mid(1);
    bool ok = false;
    qint64 value = 0;
    // "$1F" and "0x1F" both give 31.
    if (t.startsWith(u'$'))
        value = t.mid(1).toLongLong(&ok, 16);
    else if (t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        value = t.mid(2).toLongLong(&ok, 16);
    else
        value = t.toLongLong(&ok, 10);
    if (!ok)
        notANumber(text, "integer");
    return value;
}

qint32 textToInt(const QString& text)
{
    const qint64 value = textToInt64(text);
    // A number that fits 64 bits but not 32, such as "3000000000", throws like malformed text
    // instead of being cut down.
    if (value < std::numeric_limits<qint32>::min() || value > std::numeric_limits<qint32>::max())
        notANumber(text, "integer");
    return qint32(value);
}

long double textToFloat(const QString& text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok)
        notANumber(text, "floating point");
    return value;
}

// FloatToStr: up to 15 significant digits, exponent form "1E20" when shorter.
QString floatToText(long double value)
{
    // 1e20 is first written "1E+20" and ends as "1E20"; 0.00001 is first "1E-05" and ends as
    // "1E-5". Text without an 'E' is returned as it stands.
    QString text = QString::number(double(value), 'g', 15).toUpper();
    const auto e = text.indexOf(u'E');
    if (e < 0)
        return text;
    QString exponent = text.mid(e + 1);
    const bool negative = exponent.startsWith(u'-');
    if (exponent.startsWith(u'+') || negative)
        exponent.remove(0, 1);
    // The size check keeps one digit even if the exponent is all zeros.
    while (exponent.size() > 1 && exponent.startsWith(u'0'))
        exponent.remove(0, 1);
    return text.left(e + 1) + (negative ? QStringLiteral("-") : QString()) + exponent;
}

// Trunc, saturated to the target's range.
template <typename Int>
Int truncated(long double value)
{
    // NaN fails both range checks below and would reach the cast, whose result is then undefined.
    if (std::isnan(value))
        return 0;
    const long double t = std::trunc(value);
    if (t <= static_cast<long double>(std::numeric_limits<Int>::min()))
        return std::numeric_limits<Int>::min();
    // Where long double is no wider than double, the largest qint64 rounds up to 2^63. Comparing
    // with >= stops that value before the cast, which could not hold it.
    if (t >= static_cast<long double>(std::numeric_limits<Int>::max()))
        return std::numeric_limits<Int>::max();
    return static_cast<Int>(t);
}

}  // namespace

// The kind is used directly as the index, so the table must follow the order of TVariantType and
// have a name for each member.
QString VariantTypeName(TVariantType kind)
{
    static const char* const names[] = {"Null", "Integer", "Int64", "Char", "Float", "String", "Class"};
    return QString::fromLatin1(names[kind]);
}

void TCommonData::castError(TVariantType target) const
{
    DMCommon::WriteError(CInvalidTypeCast, {VariantTypeName(kind_), VariantTypeName(target)});
}

qint32 TCommonData::AsInteger() const
{
    switch (kind_) {
    case vtNull: return CUnSignedInteger;
    case vtInteger: return integer_;
    // Keeps the low 32 bits: 4294967297 gives 1. A float outside the range is held at the nearest
    // limit instead, and text outside it throws.
    case vtInt64: return qint32(quint32(quint64(int64_)));
    // Going through quint8 makes byte 0xE9 read as 233, also where char is signed.
    case vtChar: return qint32(quint8(char_));
    case vtFloat: return truncated<qint32>(float_);
    case vtString: return textToInt(text_);
    case vtClass: break;
    }
    castError(vtInteger);
    return 0;
}

qint64 TCommonData::AsInt64() const
{
    switch (kind_) {
    case vtNull: return CUnSignedInt64;
    case vtInteger: return integer_;
    case vtInt64: return int64_;
    case vtChar: return quint8(char_);
    case vtFloat: return truncated<qint64>(float_);
    case vtString: return textToInt64(text_);
    case vtClass: break;
    }
    castError(vtInt64);
    return 0;
}

char TCommonData::AsChar() const
{
    switch (kind_) {
    case vtNull: return CUnSignedChar;
    case vtInteger: return char(integer_ & 0xFF);
    case vtInt64: return char(int64_ & 0xFF);
    case vtChar: return char_;
    // Only a text of exactly one character below 0x100 converts: "A" gives 'A', while "" and "AB"
    // are reported and give 0.
    case vtString:
        if (text_.size() == 1 && text_.at(0).unicode() < 0x100)
            return char(text_.at(0).unicode());
        break;
    case vtFloat:
    case vtClass: break;
    }
    castError(vtChar);
    return 0;
}

long double TCommonData::AsExtended() const
{
    switch (kind_) {
    case vtNull: return CUnSignedFloat;
    case vtInteger: return integer_;
    case vtInt64: return int64_;
    case vtChar: return quint8(char_);
    case vtFloat: return float_;
    case vtString: return textToFloat(text_);
    case vtClass: break;
    }
    castError(vtFloat);
    return 0;
}

QString TCommonData::AsString() const
{
    switch (kind_) {
    case vtNull: return {};
    case vtInteger: return QString::number(integer_);
    case vtInt64: return QString::number(int64_);
    // The byte becomes the character with the same code, so AsChar() on the resulting text gives
    // the byte back.
    case vtChar: return QString(QChar(quint8(char_)));
    case vtFloat: return floatToText(float_);
    case vtString: return text_;
    case vtClass: break;
    }
    castError(vtString);
    return {};
}

// A null value gives nullptr without a report; the other kinds are reported as a bad cast first.
TDMDataBase* TCommonData::AsObject() const
{
    if (kind_ == vtClass)
        return object_;
    if (kind_ != vtNull)
        castError(vtClass);
    return nullptr;
}

// The kind of a decides and b is converted to it, so the order of the arguments matters: integer 1
// against float 1.5 compares 1 with 1 and is true, while the other way round compares 1.5 with 1
// and is false. Two nulls are the same here. Text in b that is not a number throws when a is
// numeric.
bool TCommonData::SameValue(const TCommonData& a, const TCommonData& b)
{
    if (a.IsNull() || b.IsNull())
        return a.IsNull() && b.IsNull();
    switch (a.kind_) {
    case vtInteger: return a.AsInteger() == b.AsInteger();
    case vtInt64: return a.AsInt64() == b.AsInt64();
    case vtChar: return a.AsChar() == b.AsChar();
    case vtFloat: return a.AsExtended() == b.AsExtended();
    case vtString: return a.AsString() == b.AsString();
    case vtClass: return a.AsObject() == b.AsObject();
    case vtNull: break;
    }
    return false;
}

// No conversion takes place: integer 5 and text "5" differ. Two nulls are not equal either, in
// contrast to SameValue(), so a search built on this operator does not find nulls.
bool operator==(const TCommonData& a, const TCommonData& b)
{
    if (a.kind_ != b.kind_)
        return false;
    switch (a.kind_) {
    case vtInteger: return a.integer_ == b.integer_;
    case vtInt64: return a.int64_ == b.int64_;
    case vtChar: return a.char_ == b.char_;
    case vtFloat: return a.float_ == b.float_;
    case vtString: return a.text_ == b.text_;
    case vtClass: return a.object_ == b.object_;
    case vtNull: break;
    }
    return false;
}

// Values of different kinds, nulls and objects are not less than one another in either direction.
// Chars compare as unsigned bytes, so 0xE9 comes after 'z'.
bool operator<(const TCommonData& a, const TCommonData& b)
{
    if (a.kind_ != b.kind_)
        return false;
    switch (a.kind_) {
    case vtInteger: return a.integer_ < b.integer_;
    case vtInt64: return a.int64_ < b.int64_;
    case vtChar: return quint8(a.char_) < quint8(b.char_);
    case vtFloat: return a.float_ < b.float_;
    case vtString: return a.text_ < b.text_;
    case vtNull:
    case vtClass: break;
    }
    return false;
}

}  // namespace ZorControl
