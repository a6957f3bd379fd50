#pragma once

// Minute slots of the active market's trading day.

#include <cstdint>

namespace QuoteStore {

// The slot of a moment (hhmmss) in the active market's day; negative outside it.
int ActiveSessionOffset(std::int32_t moment);
// The same for a trade-distribution type of the active market.
int ActiveSessionOffsetByTradeType(std::int32_t moment, int tradeType);

}  // namespace QuoteStore
