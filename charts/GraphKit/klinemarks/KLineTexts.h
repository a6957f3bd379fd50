#pragma once

#include "GraphKit_export.h"

#include "GraphKit/klinemarks/KLineLookup.h"

#include <QString>

#include <cstdint>

// The K-line graph's period and date texts.
namespace GraphKit {

// "日K线" ... "自定义"; empty for hpNone and outside the periods.
GRAPHKIT_EXPORT QString GetKLinePeriodTitle(::THistoryPeriod period);
// "hh:nn" of a minute bar's stamp (MMddhhmm in its last eight digits).
GRAPHKIT_EXPORT QString MinuteDayLineTitleString(std::int32_t stamp);
// "yyyymmdd" of the first and the last bar in view; empty for a bar that does not exist.
GRAPHKIT_EXPORT void GetDatePeriod(TBarSpan bars, int viewStartPos, int viewEndPos, QString& first, QString& last);
// "yyyy-mm-dd" of the bar under an information mine.
GRAPHKIT_EXPORT QString MineDateText(std::int32_t date);

}  // namespace GraphKit
