#pragma once

namespace IntradayChartL2 {

// The translucent panel's two kinds: the linkage coefficients ("联动系数")
// and the investor confidence index ("ICI").
enum TTransPanelType { tptOutMarket = 0, tptInvestIndex = 1 };

}  // namespace IntradayChartL2
