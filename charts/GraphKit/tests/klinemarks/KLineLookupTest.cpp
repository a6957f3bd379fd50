/*
 * Checks date-to-index and index-to-date lookups over a shared list of bars in rising date order.
 * Without a range LookForPos falls back to an earlier bar, with a range it demands an exact match,
 * and LookForDate goes the other way.
 */
#include "GraphKit/klinemarks/KLineLookup.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using GraphKit::LookForDate;
using GraphKit::LookForPos;

// The gaps after 20240103 and 20240105 give the lookups dates that fall between bars.
const std::vector<THisDataItem> Bars{
    {20240102, 0, 0, 0, 0, 0, 0}, {20240103, 0, 0, 0, 0, 0, 0}, {20240105, 0, 0, 0, 0, 0, 0}, {20240108, 0, 0, 0, 0, 0, 0}};

TEST(KLineLookup, LookForPosGivesTheLastBarNotAfterTheDate)
{
    struct Case {
        std::int32_t date;
        int bar;
    };
    for (const Case c : {Case{20240101, -1}, Case{20240102, 0}, Case{20240104, 1}, Case{20240105, 2},
                         Case{20240107, 2}, Case{20240201, 3}})
        EXPECT_EQ(LookForPos(Bars, c.date), c.bar) << c.date;
    EXPECT_EQ(LookForPos({}, 20240102), -1) << "no bars";
}

TEST(KLineLookup, LookForPosInARangeWantsTheExactDateInsideIt)
{
    struct Case {
        std::int32_t date;
        int from;
        int to;
        int bar;
    };
    // Date 20240104 would fall back to bar 1 without a range; here it gives -1, as do reversed or
    // overrunning bounds.
    for (const Case c : {Case{20240105, 1, 3, 2}, Case{20240104, 0, 3, -1}, Case{20240102, 1, 3, -1},
                         Case{20240108, 0, 2, -1}, Case{20240105, 3, 1, -1}, Case{20240105, -1, 9, -1}})
        EXPECT_EQ(LookForPos(Bars, c.date, c.from, c.to), c.bar) << c.date << " in " << c.from << ".." << c.to;
}

TEST(KLineLookup, LookForDateIsMinusOneOutsideTheBars)
{
    EXPECT_EQ(LookForDate(Bars, 0), 20240102);
    EXPECT_EQ(LookForDate(Bars, 3), 20240108);
    EXPECT_EQ(LookForDate(Bars, 4), -1);
    EXPECT_EQ(LookForDate(Bars, -1), -1);
}

}  // namespace
