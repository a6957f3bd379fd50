/*
 * Checks the distribution of volume over price that GetChip builds from a range of bars. Prices
 * become whole cents, and a bar adds a hundredth of its volume to each one-cent bucket from its
 * low to its high, with bucket 0 standing for ChipLow. Small cases give exact buckets, random bars
 * are compared with a direct sum, and unusable input must give an empty chip.
 */
#include "ZorControl/kline/klinedata/Chip.h"

#include "KLineBars.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

namespace ZorControl {
namespace {

using namespace KLineBars;

// The distribution bucket by bucket, cent by cent, as the definition reads.
std::vector<float> ReferenceBuckets(const THisData& bars, int from, int to, std::int64_t lowCents, std::int64_t count)
{
    std::vector<float> buckets(count, 0);
    // Rounding takes a float price back to its cent, as 10.05F is not exactly 10.05. Both ends
    // count, so 10.00 to 10.05 covers six buckets.
    for (int j = from; j <= to; ++j)
        for (auto k = std::llround(bars[j].Low * 100.0); k <= std::llround(bars[j].High * 100.0); ++k)
            buckets[k - lowCents] += bars[j].Volume / 100;
    return buckets;
}

TEST(Chip, OneBarSpreadsItsWholeVolumeOverEveryCent)
{
    const THisData bars{Bar(20240102, 10, 10.05F, 10, 10.02F, 500)};
    const TVolumeChip chip = GetChip(bars, 0, 0);
    EXPECT_EQ(chip.ChipLow, 1000);
    EXPECT_EQ(chip.ChipBase, 1000);
    EXPECT_EQ(chip.ChipHigh, 1005);
    EXPECT_EQ(chip.ChipCount, 6);
    // 500 / 100 = 5 goes into each of the six buckets and is not divided among them.
    EXPECT_EQ(chip.ChipBuckets, std::vector<float>(6, 5));
    EXPECT_EQ(chip.ChipMax, 5);
}

TEST(Chip, MatchesTheCentByCentSumOnRandomBars)
{
    // The fixed seed makes a run repeatable. Lows up to 3000 and spans up to 300 cents keep the
    // whole range far below the 30000 cents at which the distribution is refused.
    std::mt19937 random(22);
    std::uniform_int_distribution<int> cents(500, 3000);
    std::uniform_int_distribution<int> span(0, 300);
    std::uniform_int_distribution<int> volume(0, 100000);
    THisData bars;
    for (int i = 0; i < 200; ++i) {
        const int low = cents(random);
        const float high = (low + span(random)) / 100.0F;
        bars.push_back(Bar(20240101 + i, high, high, low / 100.0F, high, float(volume(random))));
    }
    for (auto [from, to] : {std::pair{0, 199}, std::pair{37, 120}, std::pair{150, 150}}) {
        const TVolumeChip chip = GetChip(bars, from, to);
        const auto reference = ReferenceBuckets(bars, from, to, chip.ChipLow, chip.ChipCount);
        ASSERT_EQ(chip.ChipBuckets.size(), reference.size());
        float referenceMax = 0;
        for (std::size_t k = 0; k < reference.size(); ++k) {
            // The tolerance allows for float sums that are rounded differently; the floor of 1
            // keeps it above zero for buckets that no bar reaches.
            EXPECT_NEAR(chip.ChipBuckets[k], reference[k], 1e-4 * std::max(1.0F, reference[k])) << k;
            referenceMax = std::max(referenceMax, reference[k]);
        }
        EXPECT_NEAR(chip.ChipMax, referenceMax, 1e-4 * referenceMax);
    }
}

struct TEmptyChipCase {
    const char* name;
    THisData bars;
    int from;
    int to;
};

class EmptyChipCases : public testing::TestWithParam<TEmptyChipCase> {};

TEST_P(EmptyChipCases, GiveNoDistribution)
{
    const TVolumeChip chip = GetChip(GetParam().bars, GetParam().from, GetParam().to);
    EXPECT_EQ(chip.ChipCount, 0);
    EXPECT_TRUE(chip.ChipBuckets.empty());
    EXPECT_EQ(chip.ChipMax, 0);
}

// Prices from 1 to 400 span 39900 cents, over the limit of 30000. The names become part of the
// test names, for which GoogleTest accepts only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Chip, EmptyChipCases,
    testing::Values(TEmptyChipCase{"NoBars", {}, 0, 10},
                    TEmptyChipCase{"ToBeforeFrom", {Flat(20240102, 10)}, 1, 0},
                    TEmptyChipCase{"RangePastTheBars", {Flat(20240102, 10)}, 3, 9},
                    TEmptyChipCase{"WiderThan30000Cents", {Bar(20240102, 1, 400, 1, 2)}, 0, 0},
                    TEmptyChipCase{"NotANumber", {Flat(20240102, std::nanf(""))}, 0, 0}),
    [](const testing::TestParamInfo<TEmptyChipCase>& info) { return info.param.name; });

TEST(Chip, BarWithADamagedVolumeLeavesTheOtherBucketsAlone)
{
    // The damaged bar adds no volume, but its prices still widen the range, so its two buckets
    // exist and hold 0. NaN or infinity taken into a sum would never leave it again.
    for (const float damaged : {std::nanf(""), std::numeric_limits<float>::infinity()}) {
        const THisData bars{Bar(20240102, 10, 10.01F, 10, 10, damaged),
                            Bar(20240103, 10.02F, 10.03F, 10.02F, 10.03F, 100)};
        const TVolumeChip chip = GetChip(bars, 0, 1);
        EXPECT_EQ(chip.ChipBuckets, (std::vector<float>{0, 0, 1, 1})) << damaged;
        EXPECT_EQ(chip.ChipMax, 1) << damaged;
    }
}

TEST(Chip, ZeroAndNegativePricesStayWithinTheRange)
{
    const THisData bars{Bar(20240102, 0, 0, -0.03F, 0, 300), Bar(20240103, 0.01F, 0.02F, 0, 0.01F, 100)};
    // The range -5 to 50 is cut to the two bars. The first adds 3 to cents -3 to 0 and the second
    // adds 1 to cents 0 to 2, so they meet at cent 0 with 4.
    const TVolumeChip chip = GetChip(bars, -5, 50);
    EXPECT_EQ(chip.ChipLow, -3);
    EXPECT_EQ(chip.ChipHigh, 2);
    EXPECT_EQ(chip.ChipBuckets, (std::vector<float>{3, 3, 3, 4, 1, 1}));
}

}  // namespace
}  // namespace ZorControl
