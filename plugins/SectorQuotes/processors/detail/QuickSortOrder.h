#pragma once

#include <utility>
#include <vector>

namespace SectorQuotes {

// The class library's quicksort, step by step, over an order of item
// indexes: compare(a, b) compares the items a and b. Items that compare equal
// end where these steps put them; tables sorted again by the same column keep
// that order, so it is part of what the user sees.
//
// The loops stay within the range for any compare that gives 0 for an item
// and itself and the same answer for the same two items.
template <typename Compare>
void QuickSortOrder(std::vector<int>& order, int left, int right, const Compare& compare)
{
    if (right - left <= 0)
        return;
    int i = 0;
    do {
        i = left;
        int j = right;
        const int pivot = order[std::size_t(left + (right - left) / 2)];
        do {
            while (compare(order[std::size_t(i)], pivot) < 0)
                ++i;
            while (compare(order[std::size_t(j)], pivot) > 0)
                --j;
            if (i <= j) {
                if (i != j)
                    std::swap(order[std::size_t(i)], order[std::size_t(j)]);
                ++i;
                --j;
            }
        } while (i <= j);
        if (left < j)
            QuickSortOrder(order, left, j, compare);
        left = i;
    } while (i < right);
}

template <typename Compare>
void QuickSortOrder(std::vector<int>& order, const Compare& compare)
{
    QuickSortOrder(order, 0, int(order.size()) - 1, compare);
}

}  // namespace SectorQuotes
