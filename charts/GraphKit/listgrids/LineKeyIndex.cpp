/*
 * Maps each key to the first and last row of an ascending linked chain whose links sit in one
 * vector indexed by row. Appending at either end is immediate, while inserting or unlinking in the
 * middle walks the chain.
 */
#include "GraphKit/listgrids/LineKeyIndex.h"

namespace GraphKit {

TLineKeyIndex::TLineKeyIndex(qsizetype expectedLines)
{
    chains_.reserve(expectedLines);
    next_.reserve(static_cast<std::size_t>(expectedLines));
}

std::int32_t& TLineKeyIndex::nextOf(std::int32_t row)
{
    if (next_.size() <= static_cast<std::size_t>(row))
        next_.resize(static_cast<std::size_t>(row) + 1, -1);
    return next_[static_cast<std::size_t>(row)];
}

void TLineKeyIndex::Add(const QString& key, std::int32_t row)
{
    // Row must not be in a chain yet, as its link is reset here. This also creates its slot, so
    // the paired nextOf calls below cannot resize the vector under each other's reference.
    nextOf(row) = -1;
    const auto found = chains_.find(key);
    if (found == chains_.end()) {
        chains_.insert(key, {row, row});
        return;
    }
    TChain& chain = *found;
    if (row > chain.last) {
        nextOf(chain.last) = row;
        chain.last = row;
    } else if (row < chain.first) {
        nextOf(row) = chain.first;
        chain.first = row;
    } else {
        // Adding 7 to 2, 5, 9 stops at 5, then links 7 to 9 and 5 to 7.
        std::int32_t before = chain.first;
        while (nextOf(before) >= 0 && nextOf(before) < row)
            before = nextOf(before);
        nextOf(row) = nextOf(before);
        nextOf(before) = row;
    }
}

std::int32_t TLineKeyIndex::First(const QString& key) const
{
    const auto found = chains_.constFind(key);
    return found == chains_.cend() ? -1 : found->first;
}

void TLineKeyIndex::Rekey(std::int32_t row, const QString& oldKey, const QString& newKey)
{
    if (oldKey == newKey)
        return;
    unlink(oldKey, row);
    Add(newKey, row);
}

void TLineKeyIndex::unlink(const QString& key, std::int32_t row)
{
    const auto found = chains_.find(key);
    if (found == chains_.end())
        return;
    TChain& chain = *found;
    if (chain.first == row) {
        // A key losing its only row is erased, so First answers -1.
        if (chain.last == row)
            chains_.erase(found);
        else
            chain.first = nextOf(row);
        return;
    }
    std::int32_t before = chain.first;
    while (nextOf(before) >= 0 && nextOf(before) != row)
        before = nextOf(before);
    if (nextOf(before) != row)
        return;
    nextOf(before) = nextOf(row);
    if (chain.last == row)
        chain.last = before;
}

}  // namespace GraphKit
