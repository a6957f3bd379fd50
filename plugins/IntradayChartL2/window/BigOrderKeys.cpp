/*
 * Keeps a hash set of big-order keys in step with a growing list by reading only its new tail.
 */
#include "IntradayChartL2/window/BigOrderKeys.h"

namespace IntradayChartL2 {

namespace {

bool bigOrderKeysSameBill(const GraphKit::TUIDayDealHugeBill& a, const GraphKit::TUIDayDealHugeBill& b)
{
    return a.Time == b.Time && a.Stamp == b.Stamp && a.Price == b.Price && a.Kind == b.Kind &&
           a.Volume == b.Volume && a.Direction == b.Direction;
}

}  // namespace

std::uint64_t TBigOrderKeys::keyOf(std::int32_t time, std::int32_t kind)
{
    // Time fills the upper 32 bits and kind the lower: time 1 with kind 2 gives 0x100000002. The
    // unsigned casts keep a negative kind from spreading into the time half.
    return (std::uint64_t(std::uint32_t(time)) << 32) | std::uint32_t(kind);
}

bool TBigOrderKeys::Contains(std::int32_t time, std::int32_t kind) const
{
    return keys_.contains(keyOf(time, kind));
}

void TBigOrderKeys::Add(const GraphKit::TUIDayDealHugeBill& bill)
{
    keys_.insert(keyOf(bill.Time, bill.Kind));
}

bool TBigOrderKeys::stillPrefixOf(const GraphKit::TUIDayDealHugeBillDynArray& list) const
{
    // The size test guards the index: with 3 bills followed, list[2] is compared with the kept
    // copy.
    return followed_ == 0 || (list.size() >= followed_ && bigOrderKeysSameBill(list[followed_ - 1], lastFollowed_));
}

void TBigOrderKeys::Follow(const GraphKit::TUIDayDealHugeBillDynArray& list)
{
    if (!stillPrefixOf(list)) {
        keys_.clear();
        followed_ = 0;
    }
    // After 3 bills, a list of 5 adds only indexes 3 and 4.
    for (std::size_t i = followed_; i < list.size(); ++i)
        Add(list[i]);
    followed_ = list.size();
    if (followed_ > 0)
        lastFollowed_ = list.back();
}

}  // namespace IntradayChartL2
