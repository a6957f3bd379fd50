/*
 * Builds the text under which a security is requested or subscribed: usually its market type
 * followed by its code text, but the bare code number for certain market types.
 */
#include "IntradayChartL2/states/detail/RequestTerms.h"

#include "ZorPlugInterface/contract/ServiceGlobals.h"

namespace IntradayChartL2 {

namespace {

bool TakesCodeNumber(int marketType)
{
    return (marketType >= 30 && marketType <= 33) || marketType == 40 || (marketType >= 50 && marketType <= 54) ||
           marketType == 60;
}

}  // namespace

QString MarketCode(int codeNum, int marketType)
{
    const auto codes = ZorPlugInterface::CodeNumServices.get();
    // Without the code service just the market type remains.
    return QString::number(marketType) + (codes ? codes->IntCodeNumToStr(codeNum) : QString());
}

QString SubscriptionKey(int codeNum, int marketType, bool isAHCode)
{
    // Market type 31 with code number 700 gives "700"; flagged as an AH code it gives "31"
    // followed by the code text.
    if (TakesCodeNumber(marketType) && !isAHCode)
        return QString::number(codeNum);
    return MarketCode(codeNum, marketType);
}

}  // namespace IntradayChartL2
