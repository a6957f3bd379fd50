/*
 * Formats prices with two decimals through formatFloat, so 12.5 becomes 12.50.
 */
#include "ZorControl/quote/intraday/scale/detail/MinuteNumbers.h"

#include "classlib/DelphiFormat.h"

namespace ZorControl::MinuteNumbers {

QString FmtPrice(double value)
{
    return classlib::formatFloat(u"###0.00", value);
}

}  // namespace ZorControl::MinuteNumbers
