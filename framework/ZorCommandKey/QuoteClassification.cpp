/*
 * Looks up quote kinds and quote groups by id with a linear scan of fixed tables; the result
 * points into the table itself, and an unknown id gives nullptr.
 */
#include "ZorCommandKey/QuoteClassification.h"

#include <algorithm>

namespace ZorCommandKey::classification {

namespace {

template <typename Row, std::size_t Count>
const Row* findById(const std::array<Row, Count>& rows, std::uint32_t id)
{
  const auto found = std::ranges::find(rows, id, &Row::id);
  return found == rows.end() ? nullptr : &*found;
}

}  // namespace

const TQuoteKind* findKind(std::uint32_t id) { return findById(QuoteKinds, id); }

const TQuoteGroup* findGroup(std::uint32_t id) { return findById(QuoteGroups, id); }

}  // namespace ZorCommandKey::classification
