#pragma once

#include "GraphKit/datamodule/MinuteGraphDM.h"
#include "ZorControl/kline/vcl/KLineVcl.h"

namespace IntradayChartL2 {

// The indicator modules of KLineOne (its TechModuleType).
inline constexpr int MainHoldModule = 1;
inline constexpr int DDEModule = 2;

// The indicator group's tabs of the two monthly indicators of an index, shown
// with the translucent panel.
inline const QString LinkageTabCaption = QStringLiteral("联动系数");
inline const QString ConfidenceTabCaption = QStringLiteral("ICI");

// The DDE module on a level-2 code: the order statistics are wanted.
inline bool DDEOnLevel2Code(const ZorControl::TKLineVcl& kLine, const GraphKit::TMinuteGraphDM& dm)
{
    return kLine.TechModuleType == DDEModule && dm.GetIsLevle2(0);
}

}  // namespace IntradayChartL2
