/*
 * Copies ranking blocks in and out under one lock; at() throws std::out_of_range outside 0..8, and
 * for -1 too, which the cast makes huge.
 */
#include "L2QuoteStore/lists/L2SortData.h"

namespace L2QuoteStore {

TL2SortBlocks TL2AllSortData::GetSortData() const
{
    std::lock_guard lock(lock_);
    return blocks_;
}

TL2SortBlock TL2AllSortData::Block(int sortType) const
{
    std::lock_guard lock(lock_);
    return blocks_.at(std::size_t(sortType));
}

void TL2AllSortData::SetBlock(int sortType, const TL2SortBlock& block)
{
    std::lock_guard lock(lock_);
    blocks_.at(std::size_t(sortType)) = block;
}

}  // namespace L2QuoteStore
