#pragma once

#include <QString>

#include <bitset>

namespace IntradayChartL2 {

// The user parameters' section of the short-line settings.
inline const QString ShortLineSection = QStringLiteral("L2短线岳筒");

// The short-line signal kinds 1 to 6 (big bid, big ask, big buy, big sell,
// tractor buy, tractor sell); bit k stands for kind k, bit 0 is unused.
using TShortLineKinds = std::bitset<7>;
inline constexpr int ShortLineKindCount = 6;

// The user parameter that turns kind k (1..6) on with "1".
QString ShortLineKindParam(int kind);

// The kinds the user turned on.
TShortLineKinds EnabledShortLineKinds();

}  // namespace IntradayChartL2
