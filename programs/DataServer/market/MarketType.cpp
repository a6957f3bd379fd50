#include "DataServer/market/MarketType.h"

#include <QString>

#include <algorithm>
#include <array>

namespace dataserver::market_type {
namespace {

// The last digit of an internal market type and the server sub-type are two
// numberings of one list: digit 7 is sub-type 0, digits 0..6 are 1..7, and
// 8..10 map to themselves.
constexpr std::array<int, 11> digitOfSubType{7, 0, 1, 2, 3, 4, 5, 6, 8, 9, 10};
constexpr std::array<quint32, 11> subTypeOfDigit{1, 2, 3, 4, 5, 6, 7, 0, 8, 9, 10};

constexpr quint32 shanghaiExchange = 0x10000;
constexpr quint32 shenzhenExchange = 0x20000;
constexpr quint32 ahExchange = 0x30000;

// Code numbers are made for every row of every sort: a plain code of digits
// is read without building a text.
qint32 prefixed(QStringView prefix, QStringView code)
{
    constexpr qsizetype longestPlainCode = 8;
    const auto isDigit = [](QChar c) { return c >= u'0' && c <= u'9'; };
    if (prefix.size() <= 1 && !code.isEmpty() && code.size() <= longestPlainCode
        && std::all_of(prefix.begin(), prefix.end(), isDigit) && std::all_of(code.begin(), code.end(), isDigit)) {
        qint32 number = prefix.isEmpty() ? 0 : prefix.front().unicode() - u'0';
        for (const QChar digit : code)
            number = number * 10 + (digit.unicode() - u'0');
        return number;
    }
    bool ok = false;
    const qint32 number = (prefix.toString() + code.toString()).toInt(&ok);
    return ok ? number : 0;
}

}  // namespace

qint32 codeNumber(int marketType, QStringView code)
{
    if (isShenzhen(marketType))
        return prefixed(u"1", code);
    if (isShanghai(marketType))
        return prefixed(u"", code);
    // Hong Kong's stocks and indexes share the A+H prefix, as the terminal numbers them.
    if (marketType >= 30 && marketType <= 33)
        return prefixed(u"3", code);
    if (marketType == 40)
        return prefixed(u"4", code);
    if (marketType >= 50 && marketType <= 54)
        return prefixed(u"5", code);
    if (marketType >= 60 && marketType <= 62)
        return prefixed(u"6", code);
    return 600000;
}

quint32 toServer(int marketType)
{
    const int tens = marketType / 10;
    const int digit = tens == 2 ? marketType - 20 : marketType % 10;
    quint32 exchange = 0;
    switch (tens) {
    case 0: exchange = shenzhenExchange; break;
    case 1:
    case 2: exchange = shanghaiExchange; break;
    case 3: exchange = ahExchange; break;
    default: return subTypeOfDigit[0];
    }
    if (digit < 0)
        return 0;
    return exchange + subTypeOfDigit[digit];
}

int fromServer(quint32 serverMarketType)
{
    int base = 0;
    switch (serverMarketType >> 16) {
    case 1: base = 10; break;
    case 2: base = 0; break;
    case 3: base = 30; break;
    default: return 0;
    }
    const quint32 subType = serverMarketType & 0xFFFF;
    if (subType >= digitOfSubType.size())
        return 0;
    return base + digitOfSubType[subType];
}

}  // namespace dataserver::market_type
