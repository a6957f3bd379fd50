/*
 * Turns quote values into the texts and colours that grid cells are drawn with. No state is kept
 * here: the code service is fetched again on each lookup, and the market type 0 that stands in for
 * a missing service makes PriceFormat choose two decimals.
 */
#include "GraphKit/listgrids/QuoteTexts.h"

#include "ZorPlugInterface/contract/ServiceGlobals.h"
#include "classlib/DelphiFormat.h"
#include "classlib/DelphiMath.h"

#include <array>

namespace GraphKit::QuoteTexts {

QString PriceFormat(int marketType)
{
    static constexpr std::array ThreeDecimalMarkets{1, 2, 8, 11, 12, 18};
    for (const int market : ThreeDecimalMarkets) {
        if (market == marketType)
            return QStringLiteral("##0.000");
    }
    return QStringLiteral("##0.00");
}

QString ShortName(const QString& code)
{
    const auto codes = ZorPlugInterface::CodeNumServices.get();
    return codes ? codes->GetCodeName(code) : QString();
}

int MarketType(const QString& code)
{
    const auto codes = ZorPlugInterface::CodeNumServices.get();
    return codes ? codes->GetMarketType(code) : 0;
}

QString Percent(double value)
{
    // When the rounding yields no result, the value is formatted as it came. Otherwise 1.236
    // becomes 124 hundredths, then 1.24, and reads "1.24%".
    const auto hundredths = classlib::roundHalfEven<long long>(value * 100);
    const double rounded = hundredths ? static_cast<double>(*hundredths) / 100 : value;
    return classlib::formatFloat(u"##0.00", rounded) + u'%';
}

ZorControl::TColor TrendColor(double base, double value, ZorControl::TColor up, ZorControl::TColor same,
                              ZorControl::TColor down)
{
    return ZorControl::TPriceColors{up, same, down}.of(ZorControl::priceTrend(base, value));
}

}  // namespace GraphKit::QuoteTexts
