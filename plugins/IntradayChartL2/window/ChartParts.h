#pragma once

// The parts record lives in parts/. This name stays only for range
// statistics, which is being rewritten elsewhere; remove it once rangestat/
// includes parts/ChartParts.h.
#include "IntradayChartL2/parts/ChartParts.h"
