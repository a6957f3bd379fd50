/*
 * Checks how the price axis picks a step from PriceSteps, which values it labels and on which
 * pixel rows. FirstPriceStep makes the first choice from the range and the grid number, and
 * PriceAxis then moves to a neighbouring step if that choice gives too many or too few values. The
 * full and the cursor pass differ when no step is wide enough. The volume labels at the end are
 * plain thirds of a maximum and use no step.
 */
#include "ZorControl/kline/frame/KLinePriceAxis.h"

#include "NotANumber.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace ZorControl::KLineFrame {
namespace {

// A K pane 450 pixels high: top 40, bottom 490.
TPriceAxisInput pane(double min, double max, int gridNum)
{
    // The input takes the maximum before the minimum, the reverse of this helper's parameters.
    return {40, 490, max, min, gridNum};
}

void expectValues(const std::vector<TPriceTick>& ticks, const std::vector<double>& expected)
{
    // A fatal failure leaves only this helper, which keeps the loop from indexing past a shorter
    // list; the calling test goes on.
    ASSERT_EQ(ticks.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(ticks[i].Value, expected[i], 1e-9) << i;
}

TEST(KLinePriceAxis, TenToTwelveOnFourHundredFiftyPixelsMovesFromStep02To05)
{
    const TPriceAxisInput input = pane(10, 12, 10);
    // The range of 2 over a grid number of 10 asks for 0.2. Its nine values are too many, so
    // PriceAxis goes on to 0.5 and stays there, although three values remain.
    EXPECT_EQ(PriceSteps[FirstPriceStep(input, TAxisPass::Full)], 0.2);
    EXPECT_EQ(PriceTicks(input, FirstPriceStep(input, TAxisPass::Full)).size(), 9U) << "10.2 .. 11.8";

    const TPriceAxis axis = PriceAxis(input, TAxisPass::Full);
    EXPECT_EQ(PriceSteps[axis.StepIndex], 0.5);
    expectValues(axis.Ticks, {10.5, 11.0, 11.5});
    // 10.0 lies on the bottom edge and 12.0 on the top edge.
    const std::vector<int> ys{490 - 112, 490 - 225, 490 - 338};
    // One unit of price is 225 pixels, so 10.5 lies 112.5 above the bottom and 11.5 lies 337.5
    // above it; the halves go to the even neighbour, 112 and 338.
    for (std::size_t i = 0; i < ys.size(); ++i)
        EXPECT_EQ(axis.Ticks[i].Y, ys[i]);
}

struct AxisCase {
    const char* name;
    TPriceAxisInput input;
    TAxisPass pass;
    double step;  // 0: nothing labelled
    std::vector<double> values;
};

std::ostream& operator<<(std::ostream& out, const AxisCase& c)
{
    return out << c.name;
}

class KLinePriceAxisCases : public ::testing::TestWithParam<AxisCase> {};

TEST_P(KLinePriceAxisCases, ChoosesTheStepAndItsValues)
{
    const AxisCase& c = GetParam();
    const TPriceAxis axis = PriceAxis(c.input, c.pass);
    if (c.step == 0) {
        EXPECT_EQ(axis.StepIndex, -1);
        EXPECT_TRUE(axis.Ticks.empty());
        return;
    }
    // Stops the test before an index of -1 could be used on the table below.
    ASSERT_GE(axis.StepIndex, 0);
    EXPECT_EQ(PriceSteps[axis.StepIndex], c.step);
    expectValues(axis.Ticks, c.values);
}

using testsupport::NaN;

// From 10 to 11 a step of 0.5 would label only 10.5, so the axis takes 0.2. From 10 to 10.002 the
// single value stays, because no finer step than 0.001 exists. The cases with a step of 0 have a
// range that is too wide, zero, reversed or NaN, a grid number of 0, or a pane without height.
INSTANTIATE_TEST_SUITE_P(
    Ranges, KLinePriceAxisCases,
    ::testing::Values(
        AxisCase{"few values: one step finer", pane(10, 11, 4), TAxisPass::Full, 0.2, {10.2, 10.4, 10.6, 10.8}},
        AxisCase{"four to seven values: kept", pane(3.501, 3.559, 10), TAxisPass::Full, 0.01,
                 {3.51, 3.52, 3.53, 3.54, 3.55}},
        AxisCase{"finest step stays", pane(10, 10.002, 4), TAxisPass::Full, 0.001, {10.001}},
        AxisCase{"rounding unit below the range", pane(1234, 1530, 10), TAxisPass::Full, 50,
                 {1250, 1300, 1350, 1400, 1450, 1500}},
        AxisCase{"cursor pass alike", pane(10, 12, 10), TAxisPass::Cursor, 0.5, {10.5, 11.0, 11.5}},
        AxisCase{"no step wide enough", pane(0, 1e6, 10), TAxisPass::Full, 0, {}},
        AxisCase{"zero range", pane(10, 10, 10), TAxisPass::Full, 0, {}},
        AxisCase{"zero range, cursor", pane(10, 10, 10), TAxisPass::Cursor, 0, {}},
        AxisCase{"no grid", pane(10, 12, 0), TAxisPass::Cursor, 0, {}},
        AxisCase{"inverted range", pane(12, 10, 10), TAxisPass::Full, 0, {}},
        AxisCase{"not a number", pane(10, NaN, 10), TAxisPass::Cursor, 0, {}},
        AxisCase{"no pane", TPriceAxisInput{40, 40, 12, 10, 10}, TAxisPass::Full, 0, {}}));

TEST(KLinePriceAxis, CursorPassTakesTheWidestStepWhenNoneFits)
{
    // The full pass labels nothing for this range, while the cursor pass falls back to the last
    // step of the table. 20000 lies 9 pixels above the bottom, far enough to get a label.
    const TPriceAxis axis = PriceAxis(pane(0, 1e6, 10), TAxisPass::Cursor);
    EXPECT_EQ(axis.StepIndex, PriceStepCount - 1);
    ASSERT_FALSE(axis.Ticks.empty());
    EXPECT_EQ(axis.Ticks.front().Value, 20000) << "10000 lies 4 pixels above the bottom";
    EXPECT_GT(axis.Ticks.back().Y, 40);
}

TEST(KLinePriceAxis, ZeroRangeMapsToTheBottom)
{
    // With equal limits there is no range to scale by, so the price goes to the bottom row. In the
    // last check 11 is halfway from 10 to 12, which gives 490 - 225 = 265.
    EXPECT_EQ(AxisPriceY(pane(10, 10, 10), 10), 490);
    EXPECT_EQ(AxisPriceY(pane(10, 12, 10), 12), 40);
    EXPECT_EQ(AxisPriceY(pane(10, 12, 10), 11), 265);
}

struct VolumeCase {
    double maxVolume;
    std::vector<const char*> labels;
};

class KLineVolumeAxisTexts : public ::testing::TestWithParam<VolumeCase> {};

TEST_P(KLineVolumeAxisTexts, LabelsThirdsInUnitsOfTenThousand)
{
    const VolumeCase& c = GetParam();
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(VolumeAxisText(c.maxVolume, k), QString::fromUtf8(c.labels[k])) << k;
}

// Label k is (3 - k) thirds of the maximum, divided by 10000. 15000 gives 1.5, 1 and 0.5, whose
// halves round up to 2 and 1. NaN reads as 0.
INSTANTIATE_TEST_SUITE_P(Cases, KLineVolumeAxisTexts,
                         ::testing::Values(VolumeCase{3000000, {"300", "200", "100"}},
                                           VolumeCase{1234567, {"123", "82", "41"}},
                                           VolumeCase{15000, {"2", "1", "1"}}, VolumeCase{0, {"0", "0", "0"}},
                                           VolumeCase{NaN, {"0", "0", "0"}}));

}  // namespace
}  // namespace ZorControl::KLineFrame
