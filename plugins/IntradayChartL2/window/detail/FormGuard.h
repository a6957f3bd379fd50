#pragma once

// The form guard lives in parts/detail/. This name stays only for range
// statistics, which is being rewritten elsewhere; remove it once rangestat/
// includes parts/detail/FormGuard.h.
#include "IntradayChartL2/parts/detail/FormGuard.h"
