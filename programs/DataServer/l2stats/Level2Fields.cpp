/*
 * Turns level-2 days into the entries and lists that the history replies carry. The list functions
 * walk the days and leave the middle of each entry to a DayFields function, for which
 * addOrderStatistics and addDdeStatistics are ready choices. Both of those write the shares by
 * order size through one shared helper.
 */
#include "DataServer/l2stats/Level2Fields.h"

#include "DataServer/market/SecurityHistory.h"
#include "DataServer/market/level2/Level2Figures.h"
#include "DataServer/services/HistoryService.h"

namespace dataserver::level2_fields {

namespace {

const qpl::FieldName dateName(u"Date");
const qpl::FieldName stopBitName(u"StopBit");

// The day's own fields go between the date and the stop bit, and a stop bit of 0 is left out.
qpl::TDFieldSet dayEntry(const Level2Day& day, std::uint32_t stopBit, const DayFields& dayFields)
{
    qpl::TDFieldSet entry;
    entry.AddUInt32(dateName, std::uint32_t(dateStamp(day.date)));
    dayFields(entry, day);
    if (stopBit != 0)
        entry.AddUInt32(stopBitName, stopBit);
    return entry;
}

void addShares(qpl::TDFieldSet& fields, const OrderStatistics& orders)
{
    using Name = qpl::FieldName;
    // Rows are indexed by the value of OrderSize, so they must stay in its order. OrderSize::Large
    // therefore goes out as "Big", and ExtraLarge as "Large".
    static const Name names[][2] = {{Name(u"BuyMinOrder"), Name(u"SelMinOrder")},
                                    {Name(u"BuyMidOrder"), Name(u"SelMidOrder")},
                                    {Name(u"BuyBigOrder"), Name(u"SelBigOrder")},
                                    {Name(u"BuyLargeOrder"), Name(u"SelLargeOrder")}};
    // In the order the terminal's records hold them: big, small, medium, extra large.
    for (OrderSize size : {OrderSize::Large, OrderSize::Small, OrderSize::Medium, OrderSize::ExtraLarge}) {
        const std::size_t i = std::size_t(size);
        fields.AddDecimal(names[i][0], double(orders.bought[i]));
        fields.AddDecimal(names[i][1], double(orders.sold[i]));
    }
}

}  // namespace

void addOrderStatistics(qpl::TDFieldSet& fields, const Level2Day& day)
{
    static const qpl::FieldName dealCount(u"DealCount");
    addShares(fields, day.orders);
    fields.AddDecimal(dealCount, double(day.orders.deals));
}

void addDdeStatistics(qpl::TDFieldSet& fields, const Level2Day& day)
{
    static const qpl::FieldName buyCount(u"BuyCount"), sellCount(u"SellCount");
    addShares(fields, day.orders);
    fields.AddDecimal(buyCount, double(day.orders.buyOrders));
    fields.AddDecimal(sellCount, double(day.orders.sellOrders));
}

// Needs last to be no more than days.size(); equal bounds give an empty list. The index passed for
// the stop bits counts from the start of the whole history: of 10 days, [4, 7) passes 4, 5 and 6.
qpl::TDSequence dayList(std::span<const Level2Day> days, std::size_t first, std::size_t last,
                        const DayFields& dayFields)
{
    qpl::TDSequence list;
    for (std::size_t i = first; i < last; ++i)
        list.AddEntry(dayEntry(days[i], stop_bit::of(i, first, last, days.size()), dayFields));
    return list;
}

// The days must not be empty, as back() has no last day to give then; the caller checks this.
qpl::TDSequence lastDayList(std::span<const Level2Day> days, const DayFields& dayFields)
{
    qpl::TDSequence list;
    list.AddEntry(dayEntry(days.back(), stop_bit::upToDate, dayFields));
    return list;
}

}  // namespace dataserver::level2_fields
