/*
 * Builds short history series for tests and reads single columns back, so a test can give its
 * input as a list of dates and compare the result as a plain vector.
 */
#pragma once

#include "sharedtypes/Structure.h"

#include <cstdint>
#include <initializer_list>
#include <vector>

namespace QuoteStore::historytest {

// One close fills all four price fields, so a mix-up between them would not show in bars made
// here.
inline THisDataItem Bar(std::uint32_t date, float close = 10, float amount = 1000, float volume = 100)
{
    return {date, close, close, close, close, amount, volume};
}

// Keeps the dates in the order given, repeats included, which lets a test feed unsorted or doubled
// days.
inline THisData Bars(std::initializer_list<std::uint32_t> dates, float close = 10)
{
    THisData result;
    for (std::uint32_t date : dates)
        result.push_back(Bar(date, close));
    return result;
}

inline std::vector<std::uint32_t> DatesOf(const THisData& data)
{
    std::vector<std::uint32_t> dates;
    for (const THisDataItem& item : data)
        dates.push_back(item.Date);
    return dates;
}

inline std::vector<float> ClosesOf(const THisData& data)
{
    std::vector<float> closes;
    for (const THisDataItem& item : data)
        closes.push_back(item.Close);
    return closes;
}

using Dates = std::vector<std::uint32_t>;

}  // namespace QuoteStore::historytest
