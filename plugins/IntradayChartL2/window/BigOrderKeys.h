#pragma once

#include "GraphKit/l2lower/L2LowerTypes.h"

#include <cstddef>
#include <cstdint>
#include <unordered_set>

namespace IntradayChartL2 {

// The (time, order type) pairs of a list of big orders, hashed: whether a big
// order read off an order queue is already listed costs the same however many
// the day has brought.
class TBigOrderKeys {
public:
    bool Contains(std::int32_t time, std::int32_t kind) const;
    void Add(const GraphKit::TUIDayDealHugeBill& bill);
    // Keeps the pairs those of a list that only grows between calls: what lies
    // beyond the part already read is added; a list that shrank or changed
    // within that part is read again whole.
    void Follow(const GraphKit::TUIDayDealHugeBillDynArray& list);

private:
    static std::uint64_t keyOf(std::int32_t time, std::int32_t kind);
    bool stillPrefixOf(const GraphKit::TUIDayDealHugeBillDynArray& list) const;

    std::unordered_set<std::uint64_t> keys_;
    std::size_t followed_ = 0;
    GraphKit::TUIDayDealHugeBill lastFollowed_;
};

}  // namespace IntradayChartL2
