/*
 * Converts between the forms in which a security is named: market type and code text, integer code
 * number, the server's market type, and request key. Market types map to the server's through a
 * pair of inverse tables, with the exchange held in the upper bits. Code numbers put a market
 * digit in front of six code digits, so taking the remainder gets the code back. The functions
 * keep no state; unusable input mostly gives 0 or empty text, and some out-of-range numbers throw.
 */
#include "QuoteStore/codes/CodeNumbers.h"

#include "ZorPlugInterface/contract/ServiceGlobals.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <stdexcept>

namespace QuoteStore {

namespace {

constexpr int SubTypeCount = 11;
// Server sub-type to the last digit of the market type, and back.
constexpr std::array<int, SubTypeCount> ServerToDigit{7, 0, 1, 2, 3, 4, 5, 6, 8, 9, 10};
// The inverse of the table above: server sub-type 0 becomes digit 7, and entry 7 here leads back
// to 0. Change both together.
constexpr std::array<int, SubTypeCount> DigitToServer{1, 2, 3, 4, 5, 6, 7, 0, 8, 9, 10};

constexpr int ShanghaiExchange = 0x10000;
constexpr int ShenzhenExchange = 0x20000;
constexpr int HongKongExchange = 0x30000;

// The prefix digit of the code numbers of a market type; nothing for the
// types without code numbers.
std::optional<int> CodeNumPrefix(int marketType)
{
    if (marketType >= 0 && marketType <= 9)
        return 1;
    if (marketType >= 10 && marketType <= 19)
        return 0;
    // A+H and Hong Kong share the prefix: the Hong Kong side of an A+H pair
    // is one security under either market type.
    if (marketType >= 30 && marketType <= 33)
        return 3;
    if (marketType == 40)
        return 4;
    if (marketType >= 50 && marketType <= 54)
        return 5;
    if (marketType >= 60 && marketType <= 62)
        return 6;
    return std::nullopt;
}

// The codes behind one prefix digit.
constexpr int CodeNumSpan = 1000000;

}  // namespace

bool IsCodeText(const QString& code)
{
    constexpr int MaxCodeDigits = 6;
    // Compares with the ASCII digits, so digits of other scripts are refused. The six-digit limit
    // keeps a code from spilling into the prefix digit of a code number.
    return !code.isEmpty() && code.size() <= MaxCodeDigits &&
           std::all_of(code.begin(), code.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

std::optional<int> ParseCodeNum(const QString& text)
{
    bool ok = false;
    // Surrounding blanks and a sign are accepted; a value beyond int fails like any other bad
    // text.
    const int value = text.trimmed().toInt(&ok);
    if (!ok)
        return std::nullopt;
    return value;
}

int GetIntegratedCodeNum(int marketType, const QString& code)
{
    const auto prefix = CodeNumPrefix(marketType);
    if (!prefix || !IsCodeText(code))
        return 0;
    // Code 000001 gives 1000001 for Shenzhen type 9 but 1 for Shanghai type 19, which keeps the
    // two apart.
    return *prefix * CodeNumSpan + code.toInt();
}

int ConvertQPLtoZORMarketType(int serverType)
{
    if (serverType < 0)
        throw std::range_error("server market type out of range");
    // For 0x10001 the exchange is 1 and the sub-type 1, which gives 10 + 0 = 10. Negative values
    // were refused above, so the shift and the mask work on a non-negative number.
    const int exchange = serverType >> 16;
    int base = 0;
    switch (exchange) {
    case 1:
        base = 10;
        break;
    case 2:
        base = 0;
        break;
    case 3:
        base = 30;
        break;
    default:
        return 0;
    }
    const int sub = serverType & 0xFFFF;
    // Must come before the table lookup, since the lower 16 bits can hold far more than the table
    // has entries.
    if (sub >= SubTypeCount) {
        ZorPlugInterface::WriteDebug(QStringLiteral("ConvertQPLtoZORMarketType转换错误: ") + QString::number(serverType));
        return 0;
    }
    return base + ServerToDigit[sub];
}

int ConvertZORtoQPLMarketType(int marketType)
{
    const int tens = marketType / 10;
    int exchange = 0;
    int digit = 0;
    switch (tens) {
    case 0:
        exchange = ShenzhenExchange;
        digit = marketType % 10;
        break;
    case 1:
        exchange = ShanghaiExchange;
        digit = marketType % 10;
        break;
    case 2:
        // Types 20..29 are Shanghai's with the digit counted from 20.
        exchange = ShanghaiExchange;
        digit = marketType - 20;
        break;
    case 3:
        exchange = HongKongExchange;
        digit = marketType % 10;
        break;
    default:
        break;
    }
    // Types -1 to -9 also divide to 0 tens but leave a negative remainder, which must not index
    // the table.
    if (digit < 0)
        return 0;
    // Type 10 gives 0x10000 + 1 = 0x10001, and type 19 gives 0x10009.
    return exchange + DigitToServer[digit];
}

int FormatMoment(int moment, int mode)
{
    switch (mode) {
    case 0:
        // 93015 becomes 930; the seconds are cut off, not rounded.
        return moment / 100;
    case 1: {
        // Widened before multiplying, so that an overflow can be detected instead of happening in
        // int.
        const std::int64_t result = std::int64_t{moment} * 100;
        if (result > std::numeric_limits<int>::max() || result < std::numeric_limits<int>::min())
            throw std::overflow_error("moment out of range");
        return static_cast<int>(result);
    }
    default:
        return 0;
    }
}

QString SixDigitCode(int code)
{
    if (code < 0 || code >= CodeNumSpan)
        return {};
    return QStringLiteral("%1").arg(code, 6, 10, QLatin1Char('0'));
}

QString IntCodeNumToStr(int codeNum)
{
    // 3600036 gives 600036. The remainder is taken first, so its absolute value always fits an
    // int.
    return SixDigitCode(std::abs(codeNum % CodeNumSpan));
}

QString IntCodeNumToStr(const QString& codeNum)
{
    const auto number = ParseCodeNum(codeNum);
    return number ? IntCodeNumToStr(*number) : QString();
}

QString AHIntCodeNumToStr(int codeNum)
{
    // Five digits here, not six: 3000700 gives HK00700.
    return QStringLiteral("HK%1").arg(std::abs(codeNum % 100000), 5, 10, QLatin1Char('0'));
}

QString AHIntCodeNumToStr(const QString& codeNum)
{
    const auto number = ParseCodeNum(codeNum);
    return number ? AHIntCodeNumToStr(*number) : QString();
}

QString MakeRequestKey(int marketType, const QString& code)
{
    // The code must have its full six digits, or SplitRequestKey cuts the key in the wrong place.
    return QString::number(marketType) + code;
}

TRequestKey SplitRequestKey(const QString& key)
{
    constexpr int CodeLength = 6;
    if (key.size() <= CodeLength)
        return {QString(), key};
    // Cut from the right because the market type varies in length: 10600000 gives 10 and 600000,
    // 0000001 gives 0 and 000001.
    return {key.left(key.size() - CodeLength), key.right(CodeLength)};
}

}  // namespace QuoteStore
