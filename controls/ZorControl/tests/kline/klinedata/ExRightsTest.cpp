/*
 * Checks how prices and volumes are adjusted for bonus shares, cash payouts and rights issues:
 * first with one entry, then with a list, then for a single marker price. The bar tests build a
 * small flat series, let UseOneQuan or UseQuans change it in place and compare whole columns.
 * RedGreenQuanPrice is held to the same results as the bars of its day, so a change to the formula
 * or the order in one has to be matched in the other.
 */
#include "ZorControl/kline/klinedata/ExRights.h"

#include "KLineBars.h"

#include <gtest/gtest.h>

#include <cmath>

namespace ZorControl {
namespace {

using namespace KLineBars;

// The third field counts free shares per ten held, so 10 gives the factor 1 + 10 / 10 = 2.
TQuanDataItem Bonus(std::uint32_t date, float perTen) { return TQuanDataItem{0, date, perTen, 0, 0, 0, 0}; }
// Cash comes off the price as it stands, without a division by ten: 1 turns 10 into 9.
TQuanDataItem Cash(std::uint32_t date, float cash) { return TQuanDataItem{0, date, 0, 0, cash, 0, 0}; }

std::vector<float> Column(const THisData& bars, float THisDataItem::*field)
{
    std::vector<float> column;
    for (const auto& bar : bars)
        column.push_back(bar.*field);
    return column;
}

std::vector<float> Closes(const THisData& bars) { return Column(bars, &THisDataItem::Close); }
std::vector<float> Volumes(const THisData& bars) { return Column(bars, &THisDataItem::Volume); }

// Price halves and volume doubles on 20240103, just as a ten-for-ten bonus would have it, so
// adjusting for that bonus levels the series.
THisData FourFlatBars()
{
    return {Flat(20240101, 10, 100), Flat(20240102, 10, 100), Flat(20240103, 5, 200), Flat(20240104, 5, 200)};
}

struct TOneQuanCase {
    const char* name;
    TQuanDataItem entry;
    // False changes the bars before the entry's date, true the bars from that date on.
    bool backward;
    std::vector<float> closes;
    std::vector<float> volumes;
};

class UseOneQuanCases : public testing::TestWithParam<TOneQuanCase> {};

TEST_P(UseOneQuanCases, AdjustsOneSideOfTheDate)
{
    THisData bars = FourFlatBars();
    ExRights::UseOneQuan(GetParam().entry, GetParam().backward, bars);
    EXPECT_EQ(Closes(bars), GetParam().closes);
    EXPECT_EQ(Volumes(bars), GetParam().volumes);
}

// An entry on or before the first bar, or after the last, leaves the series alone, even when one
// side would hold every bar. Forward cash of 10 on a price of 10 would give 0, so those bars keep
// their price and volume. GoogleTest builds test names from the name field, so names must be
// unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    ExRights, UseOneQuanCases,
    testing::Values(
        TOneQuanCase{"ForwardTenForTenHalvesEarlierPrices", Bonus(20240103, 10), false, {5, 5, 5, 5}, {200, 200, 200, 200}},
        TOneQuanCase{"BackwardTenForTenDoublesLaterPrices", Bonus(20240103, 10), true, {10, 10, 10, 10}, {100, 100, 100, 100}},
        TOneQuanCase{"DateBetweenBarsTakesTheNextBar", Bonus(20240102, 10), false, {5, 10, 5, 5}, {200, 100, 200, 200}},
        TOneQuanCase{"ForwardCash", Cash(20240103, 1), false, {9, 9, 5, 5}, {100, 100, 200, 200}},
        TOneQuanCase{"BackwardCash", Cash(20240103, 1), true, {10, 10, 6, 6}, {100, 100, 200, 200}},
        TOneQuanCase{"OnTheFirstBarChangesNothing", Bonus(20240101, 10), false, {10, 10, 5, 5}, {100, 100, 200, 200}},
        TOneQuanCase{"BeforeTheFirstBarChangesNothing", Bonus(20231201, 10), true, {10, 10, 5, 5}, {100, 100, 200, 200}},
        TOneQuanCase{"AfterTheLastBarChangesNothing", Bonus(20240201, 10), false, {10, 10, 5, 5}, {100, 100, 200, 200}},
        TOneQuanCase{"CashToZeroOpenKeepsTheBar", Cash(20240103, 10), false, {10, 10, 5, 5}, {100, 100, 200, 200}}),
    [](const testing::TestParamInfo<TOneQuanCase>& info) { return info.param.name; });

TEST(ExRights, RightsIssueForward)
{
    THisData bars = FourFlatBars();
    // Three rights at 5 per ten held: the factor is 1 + 3 / 10 = 1.3 and 3 * 5 / 10 = 1.5 is paid
    // in, so 10 becomes 11.5 / 1.3, about 8.85.
    ExRights::UseOneQuan(TQuanDataItem{0, 20240103, 0, 0, 0, 3, 5}, false, bars);
    EXPECT_FLOAT_EQ(bars[0].Close, (10 + 1.5F) / 1.3F);
    EXPECT_FLOAT_EQ(bars[0].Volume, 130);
    EXPECT_EQ(bars[2].Close, 5);
}

TEST(ExRights, EveryKindInOneEntryAppliesInItsOrder)
{
    // 10 free shares, 3 rights at 2 and 1 in cash per 10 held: g = 2, f = 1.3, e = 0.6.
    const TQuanDataItem entry{0, 20240103, 6, 4, 1, 3, 2};
    THisData forward = FourFlatBars();
    ExRights::UseOneQuan(entry, false, forward);
    EXPECT_FLOAT_EQ(forward[1].Close, (10 - 1 + 0.6F) / 1.3F / 2);
    EXPECT_FLOAT_EQ(forward[1].Volume, 100 * 1.3F * 2);
    EXPECT_EQ(forward[2].Close, 5);
    const TQuanData entries{entry};
    EXPECT_FLOAT_EQ(float(ExRights::RedGreenQuanPrice(202401021030, 10, entries, quanForward, 20240106)),
                    forward[1].Close);

    THisData backward = FourFlatBars();
    ExRights::UseOneQuan(entry, true, backward);
    EXPECT_EQ(backward[1].Close, 10);
    // Backward undoes the forward steps in reverse order: 5 * 2 * 1.3 = 13, less 0.6, plus 1 gives
    // 13.4.
    EXPECT_FLOAT_EQ(backward[2].Close, 5 * 2 * 1.3F - 0.6F + 1);
    EXPECT_FLOAT_EQ(backward[2].Volume, 200 / 2 / 1.3F);
    EXPECT_FLOAT_EQ(float(ExRights::RedGreenQuanPrice(202401031030, 5, entries, quanBackward, 19910101)),
                    backward[2].Close);
}

TEST(ExRights, DivisorOfZeroIsSkipped)
{
    THisData bars = FourFlatBars();
    // Minus ten per ten makes both factors 1 - 10 / 10 = 0. The whole step is dropped, not just
    // the division: adding -10 * 5 / 10 = -5 alone would turn 10 into 5.
    ExRights::UseOneQuan(TQuanDataItem{0, 20240103, -10, 0, 0, -10, 5}, false, bars);
    ExRights::UseOneQuan(TQuanDataItem{0, 20240103, -10, 0, 0, -10, 5}, true, bars);
    EXPECT_EQ(Closes(bars), Closes(FourFlatBars()));
}

// Newest entry first, as the data centre lists them.
const TQuanData TwoEntries{Bonus(20240105, 10), Cash(20240103, 1)};

THisData SixBars()
{
    return {Flat(20240101, 22), Flat(20240102, 22), Flat(20240103, 21),
            Flat(20240104, 21), Flat(20240105, 10.5F), Flat(20240106, 10.5F)};
}

struct TQuansCase {
    const char* name;
    int method;
    std::int32_t useQuanDate;
    // The expected return value: true for a known method with a base date. It does not tell
    // whether a bar changed, as an empty series also gives true.
    bool adjusted;
    std::vector<float> closes;
};

class UseQuansCases : public testing::TestWithParam<TQuansCase> {};

TEST_P(UseQuansCases, CompoundsEntriesInMethodOrder)
{
    THisData bars = SixBars();
    EXPECT_EQ(ExRights::UseQuans(TwoEntries, GetParam().method, GetParam().useQuanDate, bars), GetParam().adjusted);
    EXPECT_EQ(Closes(bars), GetParam().closes);
}

// Order matters because cash is a fixed sum. Forward runs from newest to oldest: 22 / 2 - 1 = 10,
// where cash first would give 10.5. Backward runs from oldest to newest: (10.5 + 1) * 2 = 23,
// where the bonus first would give 22. Base date 20240104 splits the list for the fixed methods:
// forward uses the cash of 20240103, backward the bonus of 20240105.
INSTANTIATE_TEST_SUITE_P(
    ExRights, UseQuansCases,
    testing::Values(
        // bonus first: 11, 11, 10.5, 10.5; then the cash on the first two
        TQuansCase{"ForwardBoth", quanForward, 20240106, true, {10, 10, 10.5F, 10.5F, 10.5F, 10.5F}},
        TQuansCase{"ForwardOnlyUpToTheBaseDate", quanFixedForward, 20240104, true, {21, 21, 21, 21, 10.5F, 10.5F}},
        // cash first: 22, 22, 11.5, 11.5; then the bonus on the last two
        TQuansCase{"BackwardBoth", quanBackward, 19910101, true, {22, 22, 22, 22, 23, 23}},
        TQuansCase{"BackwardOnlyFromTheBaseDate", quanFixedBackward, 20240104, true, {22, 22, 21, 21, 21, 21}},
        TQuansCase{"NoBaseDate", quanForward, 0, false, {22, 22, 21, 21, 10.5F, 10.5F}},
        TQuansCase{"MethodNone", quanNone, 20240106, false, {22, 22, 21, 21, 10.5F, 10.5F}},
        TQuansCase{"NoSuchMethod", 7, 20240106, false, {22, 22, 21, 21, 10.5F, 10.5F}},
        TQuansCase{"NegativeMethod", -1, 20240106, false, {22, 22, 21, 21, 10.5F, 10.5F}}),
    [](const testing::TestParamInfo<TQuansCase>& info) { return info.param.name; });

TEST(ExRights, EmptyAndSingleBarSeries)
{
    THisData none;
    EXPECT_TRUE(ExRights::UseQuans(TwoEntries, quanForward, 20240106, none));
    THisData one{Flat(20240105, 10)};
    ExRights::UseQuans(TwoEntries, quanBackward, 19910101, one);
    EXPECT_EQ(one[0].Close, 10);
}

struct TMarkerCase {
    const char* name;
    // Either yyyymmddhhmm or yyyymmddhhmmss; its day decides which entries apply.
    std::int64_t stamp;
    double basePrice;
    int method;
    std::int32_t useQuanDate;
    double price;
};

class RedGreenQuanCases : public testing::TestWithParam<TMarkerCase> {};

TEST_P(RedGreenQuanCases, FollowsTheBars)
{
    const auto& c = GetParam();
    EXPECT_DOUBLE_EQ(ExRights::RedGreenQuanPrice(c.stamp, c.basePrice, TwoEntries, c.method, c.useQuanDate), c.price);
}

INSTANTIATE_TEST_SUITE_P(
    ExRights, RedGreenQuanCases,
    testing::Values(TMarkerCase{"ForwardMinuteStamp", 202401021030, 22, quanForward, 20240106, 10},
                    TMarkerCase{"ForwardOnTheCashDay", 202401031030, 21, quanForward, 20240106, 10.5},
                    TMarkerCase{"BackwardSecondStamp", 20240106103000, 10.5, quanBackward, 19910101, 23},
                    TMarkerCase{"BackwardBeforeBothDates", 20240102103000, 22, quanBackward, 19910101, 22},
                    TMarkerCase{"MethodNone", 202401021030, 22, quanNone, 20240106, 22},
                    TMarkerCase{"NoSuchMethod", 202401021030, 22, 7, 20240106, 22},
                    TMarkerCase{"NoBaseDate", 202401021030, 22, quanForward, 0, 22}),
    [](const testing::TestParamInfo<TMarkerCase>& info) { return info.param.name; });

}  // namespace
}  // namespace ZorControl
