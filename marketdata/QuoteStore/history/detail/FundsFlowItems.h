#pragma once

// The funds-flow records that a history container keeps for its security.
// Only the fields named here are read; the stores that fill them own their meaning.

#include "QuoteStore_export.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace QuoteStore {

#pragma pack(push, 1)

// One funds-flow item: a moment (hhmmss) or a date (yyyymmdd), then the amounts.
struct TStockOneFinaItem {
    std::uint32_t Moment;
    float BuyBigOrder;
    float SelBigOrder;
    float BuyMinOrder;
    float SelMinOrder;
    float BuyMidOrder;
    float SelMidOrder;
    float BuyLargeOrder;
    float SelLargeOrder;
};

// One day of funds-flow history: the date, the amounts and one further value.
struct TStockFinaItemnDay {
    std::int32_t Date;
    float BuyBigOrder;
    float SelBigOrder;
    float BuyMinOrder;
    float SelMinOrder;
    float BuyMidOrder;
    float SelMidOrder;
    float BuyLargeOrder;
    float SelLargeOrder;
    float Extra;
};

#pragma pack(pop)

static_assert(sizeof(TStockOneFinaItem) == 36);
static_assert(sizeof(TStockFinaItemnDay) == 40);

// Shared by reference: a holder keeps the array it was given while the owner
// installs a new one.
using TStockOneFinaItems = std::shared_ptr<const std::vector<TStockOneFinaItem>>;
using TStockFinaItemnDays = std::shared_ptr<const std::vector<TStockFinaItemnDay>>;

// Today's funds-flow detail as the newest day of a day history of fixed
// length: it replaces the item of the record date, or else the window moves
// on by one day.
QUOTESTORE_EXPORT std::vector<TStockFinaItemnDay> FoldFundsFlowDetail(const std::vector<TStockFinaItemnDay>& days,
                                                                      const TStockOneFinaItem& detail,
                                                                      std::int32_t recordDate);

}  // namespace QuoteStore
