#pragma once

#include <QString>

namespace IntradayChartL2 {

// The key a now-data subscription names a security by: the code number itself
// for the markets that take it (30 to 33, 40, 50 to 54 and 60, A+H codes
// excepted), else the market type followed by the six-digit code.
QString SubscriptionKey(int codeNum, int marketType, bool isAHCode);

// The market type followed by the six-digit code.
QString MarketCode(int codeNum, int marketType);

}  // namespace IntradayChartL2
