#include "ZorControl/quote/intraday/scale/MinuteNumbers.h"

#include "classlib/DelphiFormat.h"

namespace ZorControl::MinuteNumbers {

QString FmtPrice(double value)
{
    return classlib::formatFloat(u"###0.00", value);
}

QString FmtVolume(double value)
{
    static constexpr auto whole = u"########0";
    if (value > 1e9 || value < -1e9)
        return classlib::formatFloat(whole, value / 1e8) + QStringLiteral("亿");
    if (value > 100000 || value < -100000)
        return classlib::formatFloat(whole, value / 10000) + QStringLiteral("万");
    return classlib::formatFloat(whole, value);
}

}  // namespace ZorControl::MinuteNumbers
