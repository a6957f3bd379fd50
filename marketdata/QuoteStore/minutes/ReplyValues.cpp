/*
 * Turns fields of the quote service's replies into checked numbers, and request keys into request
 * fields. The four Single readers differ in how they fetch the decimal and which sign they allow,
 * then share CheckedSingle. ReadReplySecurity joins a converted market type with ReadSixDigitCode,
 * and Level1CodeNum makes one number of that pair. Unusable input leaves as an exception, so a
 * caller never gets a half-read value.
 */
#include "QuoteStore/minutes/detail/ReplyValues.h"

#include "QuoteStore/codes/CodeNumbers.h"
#include "QuoteStore/history/QuoteFigures.h"
#include "QuoteStore/module/QuoteStore.h"

#include "ZorPlugInterface/contract/ServiceGlobals.h"
#include "qpl/FieldSet.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

namespace QuoteStore {

namespace {

enum class TValueSign { NonNegative, Either };

float CheckedSingle(double value, const QString& name, TValueSign sign = TValueSign::NonNegative)
{
    // For Either only the magnitude is tested, while the signed value is returned: -12.5 is tested
    // as 12.5 and comes back as -12.5. For NonNegative the same value is tested as it stands and
    // throws.
    if (!IsQuoteFigure(sign == TValueSign::NonNegative ? value : std::fabs(value)))
        throw std::range_error("\"" + name.toStdString() + "\" out of range: " + std::to_string(value));
    return static_cast<float>(value);
}

// Compares with the ASCII digits, so digits of other scripts, signs and blanks fail. The toInt in
// ReadSixDigitCode therefore always gets a number from 0 to 999999.
bool IsSixDigits(const QString& code)
{
    return code.size() == 6 &&
           std::all_of(code.begin(), code.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

}  // namespace

float RequiredSingle(const qpl::TDFieldSet& entry, const QString& name)
{
    return CheckedSingle(entry.GetDecimal(name), name);
}

float OptionalSingle(const qpl::TDFieldSet& entry, const QString& name)
{
    return CheckedSingle(qpl::GetDecimalOptional(entry, name), name);
}

float RequiredSignedSingle(const qpl::TDFieldSet& entry, const QString& name)
{
    return CheckedSingle(entry.GetDecimal(name), name, TValueSign::Either);
}

float OptionalSignedSingle(const qpl::TDFieldSet& entry, const QString& name)
{
    return CheckedSingle(qpl::GetDecimalOptional(entry, name), name, TValueSign::Either);
}

int ReadSixDigitCode(const qpl::TDFieldSet& entry)
{
    const QString code = entry.GetAscii(QStringLiteral("CodeNum"));
    if (!IsSixDigits(code))
        throw std::invalid_argument("a code that is none: " + code.left(20).toStdString());
    return code.toInt();
}

TReplySecurity ReadReplySecurity(const qpl::TDFieldSet& reply, TQuoteStore& store)
{
    const std::uint32_t serverType = reply.GetUInt32(QStringLiteral("MarketType"));
    // Must precede the casts to int below, which would turn a larger value negative.
    if (serverType > static_cast<std::uint32_t>(std::numeric_limits<int>::max()))
        throw std::range_error("server market type out of range: " + std::to_string(serverType));
    // An unknown server type converts to 0, a Shenzhen type: only a type that
    // converts back to itself names a market.
    const int marketType = store.ConvertQPLtoZORMarketType(static_cast<int>(serverType));
    if (store.ConvertZORtoQPLMarketType(marketType) != static_cast<int>(serverType))
        throw std::range_error("unknown server market type: " + std::to_string(serverType));
    return {marketType, ReadSixDigitCode(reply)};
}

// Keeps equal six digits of different markets apart: code 1 becomes 1000001 for market types 0 to
// 9 and stays 1 for the others.
int Level1CodeNum(const TReplySecurity& security)
{
    constexpr int ShenzhenPrefix = 1000000;
    return (security.marketType >= 0 && security.marketType <= 9 ? ShenzhenPrefix : 0) + security.code;
}

int RequestNumber(const QString& text, const char* what)
{
    // The flag is needed because toInt also returns 0 for text it cannot read.
    bool isNumber = false;
    const int value = text.toInt(&isNumber);
    if (!isNumber)
        throw std::invalid_argument(std::string(what) + " is no number: " + text.left(20).toStdString());
    return value;
}

void AddRequestSecurity(qpl::TDFieldSet& fields, const QString& key, TQuoteStore& store)
{
    const TRequestKey parts = SplitRequestKey(key);
    // Parsed before the first field is added, so a key without a numeric market type throws with
    // fields unchanged.
    const int marketType = RequestNumber(parts.marketType, "market type");
    fields.AddAscii(QStringLiteral("CodeNum"), parts.code);
    fields.AddUInt32(QStringLiteral("MarketType"), static_cast<std::uint32_t>(store.ConvertZORtoQPLMarketType(marketType)));
}

void ReportReadError(const QString& routine, const QString& message)
{
    ZorPlugInterface::WriteDebug(QStringLiteral("QuoteStore.bpl->QuoteStoreUnit->") + routine +
                                 QStringLiteral(" 读流发生错误!错误信息:") + message);
}

}  // namespace QuoteStore
