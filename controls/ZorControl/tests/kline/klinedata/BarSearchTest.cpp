/*
 * Checks the lookups in a list of bars ordered by date: from date to index, from index to date,
 * and the direction of a bar without a body. QuickFind returns whether the date exists and passes
 * the index back by reference, while LookForPos and LookForDate report a miss as -1. Positions
 * outside the list are tried as well and must give a defined answer.
 */
#include "ZorControl/kline/klinedata/BarSearch.h"

#include "KLineBars.h"

#include <gtest/gtest.h>

#include <limits>

namespace ZorControl {
namespace {

using namespace KLineBars;

// Dates ascend, with 20240103 twice and 20240104 absent, to cover duplicates and insertion points.
const THisData SearchBars{Flat(20240102, 1), Flat(20240103, 1), Flat(20240103, 1), Flat(20240105, 1),
                          Flat(20240108, 1)};

struct TFindCase {
    std::int64_t date;
    bool found;
    int index;
};

class QuickFindCases : public ::testing::TestWithParam<TFindCase> {};

TEST_P(QuickFindCases, FindsTheFirstBarOrTheInsertionPoint)
{
    // No search can yield -7, so an index left unwritten would show. The 99 reaches past the five
    // bars, yet a date after the last one gives 5, the size of the list.
    int index = -7;
    EXPECT_EQ(BarSearch::QuickFind(SearchBars, GetParam().date, 0, index, 99), GetParam().found);
    EXPECT_EQ(index, GetParam().index);
}

INSTANTIATE_TEST_SUITE_P(BarSearch, QuickFindCases,
                         ::testing::Values(TFindCase{20240103, true, 1}, TFindCase{20240102, true, 0},
                                         TFindCase{20240108, true, 4}, TFindCase{20240104, false, 3},
                                         TFindCase{20240101, false, 0}, TFindCase{20240109, false, 5}));

TEST(BarSearch, LookForPosWithinBounds)
{
    EXPECT_EQ(BarSearch::LookForPos(SearchBars, 20240105), 3);
    EXPECT_EQ(BarSearch::LookForPos(SearchBars, 20240104), -1);
    EXPECT_EQ(BarSearch::LookForPos(THisData{}, 20240104), -1);
    EXPECT_EQ(BarSearch::LookForPos(SearchBars, 20240105, 1, 4), 3);
    EXPECT_EQ(BarSearch::LookForPos(SearchBars, 20240102, 1, 4), -1) << "before bar From";
    EXPECT_EQ(BarSearch::LookForPos(SearchBars, 20240105, 1, 5), -1) << "To past the end";
    EXPECT_EQ(BarSearch::LookForPos(SearchBars, 20240105, -1, 4), -1);
    EXPECT_EQ(BarSearch::LookForPos(SearchBars, 20240105, 4, 1), -1);
    EXPECT_EQ(BarSearch::LookForDate(SearchBars, 4), 20240108);
    EXPECT_EQ(BarSearch::LookForDate(SearchBars, 5), -1);
    EXPECT_EQ(BarSearch::LookForDate(SearchBars, -1), -1);
}

TEST(BarSearch, DojiBarsTakeTheDirectionOfTheLastBody)
{
    const THisData bars{Bar(1, 10, 12, 9, 9), Bar(2, 9, 9, 9, 9), Bar(3, 9, 10, 8, 9), Bar(4, 9, 9, 9, 9)};
    EXPECT_FALSE(BarSearch::GetIsUpAtPos(bars, 2)) << "bar 0 fell";
    // Bar 0 itself fell from 10 to 9 and still counts as up: the first and last positions do not
    // look at bodies.
    EXPECT_TRUE(BarSearch::GetIsUpAtPos(bars, 0)) << "nothing before";
    EXPECT_TRUE(BarSearch::GetIsUpAtPos(bars, 3)) << "the last bar";
    EXPECT_TRUE(BarSearch::GetIsUpAtPos(bars, -3));
    // Counting back from the smallest int would overflow.
    EXPECT_TRUE(BarSearch::GetIsUpAtPos(bars, std::numeric_limits<int>::min()));
    const THisData doji{Bar(1, 9, 9, 9, 9), Bar(2, 9, 9, 9, 9), Bar(3, 9, 9, 9, 9)};
    EXPECT_TRUE(BarSearch::GetIsUpAtPos(doji, 1));
    EXPECT_TRUE(BarSearch::GetIsUpAtPos(THisData{}, 0));
}

}  // namespace
}  // namespace ZorControl
