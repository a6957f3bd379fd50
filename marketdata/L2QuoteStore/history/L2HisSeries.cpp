/*
 * Translates a day history's flag digit into info fields and back, and totals order figures over a
 * span of dates. Nothing is shared: each function works on its arguments and returns a new value.
 */
#include "L2QuoteStore/history/detail/L2HisSeries.h"

namespace L2QuoteStore {

namespace {

constexpr std::int32_t yearOf(std::int32_t date) { return date / 10000; }

}  // namespace

// With firstDate 20240315, flag 1 gives LoadYear 2024 and flag 2 gives 2023; other non-zero flags
// leave info unchanged. firstDate must be plain, or its flag digit would enter the year.
THisDataInfo WithDayFlag(THisDataInfo info, std::int32_t flag, std::int32_t firstDate)
{
    switch (flag) {
    case 0:
    case NoOlderHistoryFlag:
        info.LoadYear = yearOf(firstDate);
        info.NoOlderData = flag == NoOlderHistoryFlag;
        break;
    case YearBeforeFlag:
        info.LoadYear = yearOf(firstDate) - 1;
        info.NoOlderData = false;
        break;
    default:
        break;
    }
    return info;
}

std::int32_t DayFlagOf(const THisDataInfo& info, std::int32_t firstDate)
{
    // Tested first, since one digit cannot carry both this and the loaded year.
    if (info.NoOlderData)
        return NoOlderHistoryFlag;
    return info.LoadYear == yearOf(firstDate) - 1 ? YearBeforeFlag : 0;
}

TL2ParaItem SumOrders(const std::vector<TL2ParaItem>& records, std::int32_t fromDate, std::int32_t toDate)
{
    const std::int32_t low = std::min(fromDate, toDate);
    const std::int32_t high = std::max(fromDate, toDate);
    TL2ParaItem sum{};
    for (const TL2ParaItem& record : records) {
        const std::int32_t date = L2PlainDate(record.Date);
        // Ending the scan at the first later date is right only for records sorted oldest first.
        if (date > high)
            break;
        if (date < low)
            continue;
        sum.BuyBigOrder += record.BuyBigOrder;
        sum.SelBigOrder += record.SelBigOrder;
        sum.BuyMinOrder += record.BuyMinOrder;
        sum.SelMinOrder += record.SelMinOrder;
        sum.BuyMidOrder += record.BuyMidOrder;
        sum.SelMidOrder += record.SelMidOrder;
        sum.BuyLargeOrder += record.BuyLargeOrder;
        sum.SelLargeOrder += record.SelLargeOrder;
        sum.DealCount += record.DealCount;
    }
    return sum;
}

}  // namespace L2QuoteStore
