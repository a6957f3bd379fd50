/*
 * Tests the free functions that keep a security's day series of order-statistics records in shape:
 * merging received days, moving the flag digit between a date and THisDataInfo, judging minute
 * coverage, writing the running day, aligning to bars and summing a range. Each test builds
 * records from bare dates plus one float, calls the function, and compares the dates and floats
 * that come back. The tests share the small builders but no state.
 */
#include "L2QuoteStore/history/detail/L2HisSeries.h"

#include <gtest/gtest.h>

#include <vector>

using namespace L2QuoteStore;

namespace l2hisseriestest {

// Order-statistics records whose date is given; the value tells which side a record came from.
std::vector<TL2ParaItem> records(std::initializer_list<std::int32_t> dates, float value)
{
    // The braces fill Date and BuyBigOrder, the first two members, so BuyBigOrder is where a test
    // later finds the marker value.
    std::vector<TL2ParaItem> items;
    for (const std::int32_t date : dates)
        items.push_back({date, value});
    return items;
}

std::vector<std::int32_t> datesOf(const std::vector<TL2ParaItem>& items)
{
    std::vector<std::int32_t> dates;
    for (const TL2ParaItem& item : items)
        dates.push_back(item.Date);
    return dates;
}

constexpr float Held = 1;
constexpr float Received = 2;

// The initializer lists refer to arrays that live as long as the local case table initialised from
// them; a case copied to a place that outlives the table would dangle.
struct TDayMergeCase {
    std::initializer_list<std::int32_t> held;
    std::initializer_list<std::int32_t> received;
    std::vector<std::int32_t> dates;
    std::vector<float> sides;
};

TEST(L2MergeDays, OneRecordPerDateWhereTheHeldRecordWins)
{
    // In the third case 2 and 4 are held and 1, 3, 3, 5 arrive: the double 3 gives one record and
    // all five days come out ascending. In the last, the received 20240102 loses to the held one,
    // while 120240103 keeps its flag digit.
    const TDayMergeCase cases[] = {
        {{1, 2, 3}, {4, 3}, {1, 2, 3, 4}, {Held, Held, Held, Received}},
        {{}, {5, 3}, {3, 5}, {Received, Received}},
        {{2, 4}, {1, 3, 3, 5}, {1, 2, 3, 4, 5}, {Received, Held, Received, Held, Received}},
        {{2}, {2, 2}, {2}, {Held}},
        {{}, {4, 4}, {4}, {Received}},
        {{20240102}, {120240103, 20240102}, {20240102, 120240103}, {Held, Received}},
    };
    for (const TDayMergeCase& c : cases) {
        // Received days are listed here in mixed or descending order, so they pass through
        // L2Ascending before the merge.
        const auto merged = L2MergeDays(records(c.held, Held), L2Ascending(records(c.received, Received)));
        EXPECT_EQ(datesOf(merged), c.dates);
        std::vector<float> sides;
        for (const TL2ParaItem& item : merged)
            sides.push_back(item.BuyBigOrder);
        EXPECT_EQ(sides, c.sides);
    }
}

TEST(L2DayFlags, TheFirstRecordsFlagDigitSaysWhatOlderHistoryExists)
{
    // The digit above the eight date digits is the flag: 1 sets NoOlderData, 2 puts LoadYear one
    // year before the first record, and 0 leaves LoadYear at that record's own year.
    struct TCase {
        std::int32_t stored;
        std::int32_t loadYear;
        bool noOlderData;
    } const cases[] = {
        {20100105, 2010, false},
        {120100105, 2010, true},
        {220100105, 2009, false},
    };
    for (const TCase& c : cases) {
        auto series = records({c.stored, 20100106}, Held);
        // The flag is cut from the first record in place, so the series holds a plain date
        // afterwards.
        const std::int32_t flag = TakeL2Flag(series);
        EXPECT_EQ(series.front().Date, 20100105);
        const THisDataInfo info = WithDayFlag(THisDataInfo{}, flag, series.front().Date);
        EXPECT_EQ(info.LoadYear, c.loadYear);
        EXPECT_EQ(info.NoOlderData, c.noOlderData);
        // The way back must rebuild the stored number: LoadYear 2009 with a first day in 2010
        // gives flag 2 again, hence 220100105.
        EXPECT_EQ(DayFlagOf(info, 20100105) * L2FlagUnit + 20100105, c.stored);
    }
    THisDataInfo held{};
    // An unknown flag such as 3 must leave the LoadYear already held.
    held.LoadYear = 2001;
    EXPECT_EQ(WithDayFlag(held, 3, 20100105).LoadYear, 2001);
}

TEST(MinutesReachLatestDay, TheNewestEarlierDayMustBeThePreviousTradingDate)
{
    // A stamp is month, day, hour and minute without a year: 12301459 is 30 December, 14:59.
    // Today's own stamps don't count, so the second case fails although it has minutes.
    struct TCase {
        std::initializer_list<std::int32_t> stamps;
        std::int32_t today;
        std::int32_t previous;
        bool reaches;
    } const cases[] = {
        {{12301459, 12310935, 12311500}, 20261231, 20261230, true},
        {{12310935, 12311500}, 20261231, 20261230, false},
        {{12291500, 12310935}, 20261231, 20261230, false},
        // Across New Year the stamps of December belong to the year before today's.
        {{12311500, 1040935}, 20270104, 20261231, true},
        {{}, 20270104, 20261231, false},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(MinutesReachLatestDay(records(c.stamps, Held), c.today, c.previous), c.reaches);
}

TEST(WithRunningDay, TheLiveValuesGoIntoTodaysRecord)
{
    const auto write = [](TL2ParaItem& record) { record.DealCount = 9; };
    struct TCase {
        std::initializer_list<std::int32_t> held;
        // Today's record is updated if present and appended if missing, but an empty series stays
        // empty.
        std::vector<std::int32_t> dates;
    } const cases[] = {
        {{20240108, 20240109}, {20240108, 20240109}},
        {{20240105, 20240108}, {20240105, 20240108, 20240109}},
        {{}, {}},
    };
    for (const TCase& c : cases) {
        const auto updated = WithRunningDay(records(c.held, Held), 20240109, write);
        EXPECT_EQ(datesOf(updated), c.dates);
        if (!updated.empty()) {
            EXPECT_EQ(updated.back().DealCount, 9);
        }
    }
}

THisData bars(std::initializer_list<std::uint32_t> dates)
{
    THisData items;
    for (const std::uint32_t date : dates)
        items.push_back({date, 1, 1, 1, 1, 1, 1});
    return items;
}

TEST(AlignToBars, EachBarGetsTheRecordOfItsDate)
{
    // The result has one record per bar. The flagged 120240103 matches the bar 20240103 and keeps
    // its digit, bars without a record get Date 0, and records without a bar (20240101, 20240106)
    // are dropped.
    const auto aligned = AlignToBars(bars({20240102, 20240103, 20240104, 20240105}),
                                     records({20240101, 120240103, 20240104, 20240106}, Received));
    EXPECT_EQ(datesOf(aligned), (std::vector<std::int32_t>{0, 120240103, 20240104, 0}));
    EXPECT_TRUE(AlignToBars(bars({}), records({20240102}, Received)).empty());
    EXPECT_EQ(datesOf(AlignToBars(bars({20240102}), records({}, Received))), std::vector<std::int32_t>{0});
}

TEST(SumOrders, SumsTheRecordsOfTheRangeInEitherOrder)
{
    auto items = records({20240102, 20240103, 20240104, 20240105}, 1);
    items[1].DealCount = 2;
    items[2].DealCount = 3;
    // Both ends of the range count, and swapped ends give the same sum: two records with
    // BuyBigOrder 1 make 2, and DealCount 2 + 3 makes 5.
    for (const auto& [from, to] : {std::pair{20240103, 20240104}, std::pair{20240104, 20240103}}) {
        const TL2ParaItem sum = SumOrders(items, from, to);
        EXPECT_EQ(sum.Date, 0);
        EXPECT_EQ(sum.BuyBigOrder, 2);
        EXPECT_EQ(sum.DealCount, 5);
    }
    const TL2ParaItem none = SumOrders(items, 20230101, 20231231);
    EXPECT_EQ(none.BuyBigOrder, 0);
}

}  // namespace l2hisseriestest
