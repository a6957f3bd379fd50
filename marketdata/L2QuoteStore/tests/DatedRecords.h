#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

namespace L2QuoteStore::testsupport {

// Zero records of a kind with the given dates, in that order.
template <typename Item>
std::vector<Item> dated(std::initializer_list<std::int32_t> dates)
{
    std::vector<Item> items;
    for (const std::int32_t date : dates) {
        Item item{};
        item.Date = date;
        items.push_back(item);
    }
    return items;
}

}  // namespace L2QuoteStore::testsupport
