#pragma once

#include "QuoteStore/history/detail/FundsFlowItems.h"

#include <cstdint>
#include <vector>

namespace quotestoretest {

// The amount fields of a day of money-flow detail, in the order of the record.
inline const char* const AmountNames[] = {"BuyBigOrder", "SelBigOrder", "BuyMinOrder", "SelMinOrder",
                                          "BuyMidOrder", "SelMidOrder", "BuyLargeOrder", "SelLargeOrder"};

// The dates of the days held; none for no list.
inline std::vector<std::int32_t> DatesOf(const QuoteStore::TStockFinaItemnDays& days)
{
    std::vector<std::int32_t> dates;
    if (days) {
        for (const QuoteStore::TStockFinaItemnDay& day : *days)
            dates.push_back(day.Date);
    }
    return dates;
}

}  // namespace quotestoretest
