/*
 * Builds the text keys that name a security in requests and sorts indicator names into the
 * big-order and DDE groups. SubscriptionKey chooses between the plain code number and the
 * MarketCode form, and only the latter needs the code-number service. Nothing is kept between
 * calls except a constant list of names.
 */
#include "IntradayChartL2/control/RequestTerms.h"

#include "ZorPlugInterface/contract/ServiceGlobals.h"

#include <QStringList>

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
    // Without the service the result is the market type alone, so type 33 gives "33" with no code
    // after it.
    const auto codes = ZorPlugInterface::CodeNumServices.get();
    return QString::number(marketType) + (codes ? codes->IntCodeNumToStr(codeNum) : QString());
}

QString SubscriptionKey(int codeNum, int marketType, bool isAHCode)
{
    if (TakesCodeNumber(marketType) && !isAHCode)
        return QString::number(codeNum);
    return MarketCode(codeNum, marketType);
}

bool IsBigOrderIndicator(const QString& name)
{
    static const QStringList names{QStringLiteral("大单买入"), QStringLiteral("大单卖出"), QStringLiteral("大单动能"),
                                   QStringLiteral("累计大单"), QStringLiteral("当日增量"), QStringLiteral("大单占比"),
                                   QStringLiteral("大单量差")};
    return names.contains(name);
}

bool IsDDEIndicator(const QString& name)
{
    return name == QLatin1String("DDX") || name == QLatin1String("DDY") || name == QLatin1String("DDZ");
}

}  // namespace IntradayChartL2
