#include "SectorQuotes/table/ColumnSteps.h"

#include <gtest/gtest.h>

namespace {

using SectorQuotes::TColumnSteps;

const std::vector<int> Widths{60, 80, 100};

struct StepCase {
    int offset;
    int left;
    int right;
};

TEST(ColumnStepsTest, StepsToTheEdgesOfTheColumnUnderTheOffset)
{
    const StepCase cases[] = {
        {0, 1, 60},     // at the start: left has nowhere to go
        {30, 30, 30},   // inside the first column
        {60, 60, 80},   // on a boundary: left to the first's start, right over the second
        {100, 40, 40},  // inside the second
        {240, 100, 1},  // at the end: right finds no column
        {300, 1, 1},    // beyond every column
    };
    for (const StepCase& c : cases) {
        SCOPED_TRACE(c.offset);
        EXPECT_EQ(TColumnSteps::LeftStep(Widths, c.offset), c.left);
        EXPECT_EQ(TColumnSteps::RightStep(Widths, c.offset), c.right);
    }
}

TEST(ColumnStepsTest, BarMovesInProportionAndNotWhenNothingScrolls)
{
    EXPECT_EQ(TColumnSteps::BarDelta(60, 240, 100), 25);
    EXPECT_EQ(TColumnSteps::BarDelta(50, 300, 100), 16);  // truncated
    EXPECT_EQ(TColumnSteps::BarDelta(60, 0, 100), 0);
    EXPECT_EQ(TColumnSteps::BarDelta(60, -40, 100), 0);
}

struct BarCase {
    int position;
    int max;
    int pageSize;
    int scrollRange;
    int offset;
};

TEST(ColumnStepsTest, BarPositionGivesTheOffsetGuarded)
{
    const BarCase cases[] = {
        {50, 110, 10, 300, 150},  // half way
        {33, 110, 10, 100, 33},   // truncated
        {100, 110, 10, 300, 300}, // the right end
        {120, 110, 10, 300, 300}, // beyond the end: at most the range
        {-5, 110, 10, 300, 0},
        {5, 10, 10, 300, 0},      // max = page: the bar cannot move
        {5, 8, 10, 300, 0},       // max below page
        {50, 110, 10, 0, 0},      // the columns fit the view
        {50, 110, 10, -80, 0},    // narrower than the view
    };
    for (const BarCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.position << ' ' << c.max << ' ' << c.pageSize << ' ' << c.scrollRange);
        EXPECT_EQ(TColumnSteps::BarOffset(c.position, c.max, c.pageSize, c.scrollRange), c.offset);
    }
}

}  // namespace
