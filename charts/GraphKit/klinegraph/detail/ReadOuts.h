#pragma once

#include "ZorControl/general/paint/RoundReal.h"

#include <cstdint>
#include <memory>

namespace QuoteStore {
class TStockData;
}

// What the fly-data box and the range-statistics box read of a security.
namespace GraphKit {

// The stock's circulating shares; 0 without a stock.
float CirculationOf(const std::shared_ptr<QuoteStore::TStockData>& stock);
// The fly-data box shows three decimals where the range box does (never for an index).
bool ThreeDecimalPrices(bool isIndex, int marketType);
// A pixel delta pixels from base, clamped to int.
inline int OffsetPixel(int base, std::int64_t delta) { return ZorControl::ClampToInt(base + delta); }

}  // namespace GraphKit
