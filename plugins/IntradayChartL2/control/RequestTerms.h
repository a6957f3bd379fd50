#pragma once

#include <QString>

namespace IntradayChartL2 {

// The market type of a request that is the code's own.
inline constexpr int OwnMarket = -1;
// Tabs of the level-2 panel that decide what the pages ask.
inline constexpr int TicksTab = 1;
inline constexpr int MinutesTab = 2;
inline constexpr int OrderStatisticsTab = 4;
inline constexpr int ShortLineTab = 7;

// The key a now-data subscription names a security by: the code number itself
// for the markets that take it (30 to 33, 40, 50 to 54 and 60, A+H codes
// excepted), else the market type followed by the six-digit code.
QString SubscriptionKey(int codeNum, int marketType, bool isAHCode);

// The market type followed by the six-digit code.
QString MarketCode(int codeNum, int marketType);

// The indicators whose level-2 big-order data and DDE data the pages ask for.
bool IsBigOrderIndicator(const QString& name);
bool IsDDEIndicator(const QString& name);

}  // namespace IntradayChartL2
