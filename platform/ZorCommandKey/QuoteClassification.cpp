/*
 * Searches the fixed classification tables by id and decides which kinds and groups the menus
 * show. A kind's visibility follows from that of its groups, or from its own id when it has none.
 */
#include "ZorCommandKey/QuoteClassification.h"

#include <algorithm>

namespace ZorCommandKey::classification {

namespace {

template <typename Row, std::size_t Count>
const Row* findById(const std::array<Row, Count>& rows, std::uint32_t id)
{
  const auto found = std::ranges::find(rows, id, &Row::id);
  // Points into the constant table itself, so the result stays valid for the whole run.
  return found == rows.end() ? nullptr : &*found;
}

// Pages of markets outside the terminal's code types: the international
// indexes, the futures exchanges and foreign exchange.
bool liesOutsideCodeTypes(std::uint32_t page)
{
  return page == 110 || (page >= 1401 && page <= 1405) || page == 1500;
}

}  // namespace

bool menusShowGroup(std::uint32_t group) { return !liesOutsideCodeTypes(group); }

bool menusShowKind(std::uint32_t kind)
{
  const auto ofKind = [kind](const TQuoteGroup& group) { return group.kind == kind; };
  // Kinds without groups are judged by their own id: 400 is shown, 1500 is not.
  if (std::ranges::none_of(QuoteGroups, ofKind))
    return !liesOutsideCodeTypes(kind);
  // One visible group is enough: 100 stays although its group 110 is hidden, while 1400 goes
  // because 1401 to 1405 are all hidden.
  return std::ranges::any_of(QuoteGroups,
                             [&](const TQuoteGroup& group) { return ofKind(group) && menusShowGroup(group.id); });
}

const TQuoteKind* findKind(std::uint32_t id) { return findById(QuoteKinds, id); }

const TQuoteGroup* findGroup(std::uint32_t id) { return findById(QuoteGroups, id); }

}  // namespace ZorCommandKey::classification
