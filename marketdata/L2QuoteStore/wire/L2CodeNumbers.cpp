/*
 * Maps the code and market type of a level-2 reply to one code number, by the rule its caller
 * names. Integrated goes straight to QuoteStore; the other rules need a numeric code and then
 * differ only in which market types they prefix or refuse.
 */
#include "L2QuoteStore/wire/L2CodeNumbers.h"

#include "QuoteStore/codes/CodeNumbers.h"
#include "QuoteStore/codes/MarketClass.h"

namespace L2QuoteStore {

namespace {

constexpr int ShenzhenPrefix = 1000000;
constexpr int ShanghaiIndexType = 19;

int Prefixed(bool shenzhen, int code)
{
    return shenzhen ? ShenzhenPrefix + code : code;
}

}  // namespace

int ReplyCodeNum(TReplyCodeRule rule, int marketType, const QString& code)
{
    // Handled before the text check, so GetIntegratedCodeNum alone decides what counts as a code.
    if (rule == TReplyCodeRule::Integrated)
        return QuoteStore::GetIntegratedCodeNum(marketType, code);
    if (!QuoteStore::IsCodeText(code))
        return 0;
    const int number = code.toInt();
    switch (rule) {
    case TReplyCodeRule::StockOnly:
        // Code "000001" converts to 1, so a Shenzhen stock becomes 1000001 and cannot collide with
        // the same digits from Shanghai.
        if (QuoteStore::IsSzNoIdxByType(marketType))
            return ShenzhenPrefix + number;
        return QuoteStore::IsShNoIdxByType(marketType) ? number : 0;
    case TReplyCodeRule::ShenzhenPrefixed:
        return Prefixed(QuoteStore::IsSzByType(marketType), number);
    case TReplyCodeRule::Plain:
        return number;
    case TReplyCodeRule::ShanghaiIndexOnly:
        return marketType == ShanghaiIndexType ? number : 0;
    case TReplyCodeRule::ShenzhenStockPrefixed:
        return Prefixed(QuoteStore::IsSzNoIdxByType(marketType), number);
    // Already answered above; listed so that the switch names every rule.
    case TReplyCodeRule::Integrated:
        break;
    }
    return 0;
}

}  // namespace L2QuoteStore
