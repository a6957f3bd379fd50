/*
 * Checks how daily bars are recalculated for bonus shares, transfers, cash dividends and rights
 * issues, so that prices stay comparable across an ex-rights date. Small builders make bars and
 * events, one table runs AdjustHisData over cases with written-out results, and a last test drives
 * ApplyQuanEvent, which applies a single event in place. Forward adjustment changes the bars
 * before the ex-rights bar, backward adjustment that bar and the later ones. The base date decides
 * which events count: forward takes those up to it, backward those from it on.
 */
#include "QuoteStore/exrights/detail/AdjustedHistory.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

using namespace QuoteStore;

// Given and expected bars share this one value, so the comparison also proves that an adjustment
// leaves Amount alone.
constexpr float amount = 5000;

// A bar whose four prices differ, so that a step applied to the wrong price shows.
THisDataItem bar(std::uint32_t date, float close, float volume)
{
    // A close of 20 gives open 19.5, high 21 and low 19.
    return {date, close - 0.5f, close + 1, close - 1, close, amount, volume};
}

// Scaling breaks the fixed spacing that bar builds in: halving 19.5, 21, 19 and 20 gives 9.75,
// 10.5, 9.5 and 10. Adjusted bars are therefore spelled out price by price.
THisDataItem priced(std::uint32_t date, float open, float high, float low, float close, float volume)
{
    return {date, open, high, low, close, amount, volume};
}

// Counted per ten shares held, so 10 means one new share for each old one: prices halve and
// volumes double.
TQuanDataItem bonus(std::uint32_t date, float per10)
{
    return {0, date, per10, 0, 0, 0, 0};
}

// Has a field of its own beside the bonus, but the same effect on the share count.
TQuanDataItem transfer(std::uint32_t date, float per10)
{
    return {0, date, 0, per10, 0, 0, 0};
}

// Given per share, unlike the ratios, so 0.5 is taken off or added to each price as it stands, and
// the volume does not change.
TQuanDataItem cash(std::uint32_t date, float perShare)
{
    return {0, date, 0, 0, perShare, 0, 0};
}

// For three per ten at 5, the forward price is (11.5 + 0.3 * 5) / 1.3 = 10 and the volume 1000 *
// 1.3 = 1300. Backward is the inverse: 10 * 1.3 - 0.3 * 5 = 11.5, with volume 1300 / 1.3 = 1000.
// With a price of 0 the event has no effect.
TQuanDataItem rights(std::uint32_t date, float per10, float price)
{
    return {0, date, 0, 0, 0, per10, price};
}

void expectBarsEqual(const THisData& actual, const THisData& expected)
{
    // Has to be fatal, because the loop indexes both lists by the expected length. It ends this
    // helper, not the calling test.
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE("bar " + std::to_string(i));
        const THisDataItem a = actual[i];
        const THisDataItem e = expected[i];
        EXPECT_EQ(a.Date, e.Date);
        // FLOAT_EQ tolerates a few units in the last place, which rounding in steps such as the
        // division by 1.3 can use up.
        EXPECT_FLOAT_EQ(a.Open, e.Open);
        EXPECT_FLOAT_EQ(a.High, e.High);
        EXPECT_FLOAT_EQ(a.Low, e.Low);
        EXPECT_FLOAT_EQ(a.Close, e.Close);
        EXPECT_FLOAT_EQ(a.Amount, e.Amount);
        EXPECT_FLOAT_EQ(a.Volume, e.Volume);
    }
}

// Four days around a weekend; ex-rights events fall on 2024-01-06, between bars 1 and 2.
const THisData fourDays = {bar(20240102, 20, 100), bar(20240103, 22, 200), bar(20240108, 12, 300),
                           bar(20240109, 11, 400)};

// expected holds the whole series, untouched bars included, so a change on the wrong side of the
// ex-rights bar shows as well.
struct AdjustCase {
    const char* what;
    THisData bars;
    TQuanData events;  // newest first, as the quan file gives them
    // The base date is compared with the event dates, both ends inclusive: for an event on
    // 20240106, forward applies it with base 20240106 and skips it with 20240103, while backward
    // applies it with 20240106 and skips it with 20240107.
    int date;
    TUseQuanMethod method;
    THisData expected;
};

// GoogleTest finds this function through argument-dependent lookup and prints the description
// instead of the raw bytes of the case.
void PrintTo(const AdjustCase& c, std::ostream* out)
{
    *out << c.what;
}

// Several events compound. With two ten-for-ten events forward, the bar before both is divided by
// 4, so a close of 40 becomes 10 and a volume of 100 becomes 400, while the bar between them is
// divided by 2.
class AdjustHisDataTest : public testing::TestWithParam<AdjustCase> {};

TEST_P(AdjustHisDataTest, GivesTheAdjustedCopy)
{
    const AdjustCase& c = GetParam();
    // Kept for the second comparison below: the call has to return a copy and leave its source
    // bars as they were.
    const THisData input = c.bars;
    expectBarsEqual(AdjustHisData(c.bars, c.events, c.date, c.method), c.expected);
    expectBarsEqual(c.bars, input);
}

// The ex-rights bar is the first one dated on or after the event, so 20240106 falls on the bar of
// 20240108. An event needs that bar and one before it: dates outside the series, or a series of
// one bar, change nothing. With cash and free shares together, forward gives (21 - 1) / 2 = 10 and
// backward 10 * 2 + 1 = 21, so the order of the steps matters. Minus ten per ten gives the factor
// 1 - 1 = 0, which cannot be divided by. Tests are named by index because the descriptions contain
// blanks.
INSTANTIATE_TEST_SUITE_P(
    Cases, AdjustHisDataTest,
    testing::Values(
        AdjustCase{"no events", fourDays, {}, 20991231, TUseQuanMethod::Forward, fourDays},
        AdjustCase{"fixed-date forward leaves the bars", fourDays, {bonus(20240106, 10)}, 20991231,
                   TUseQuanMethod::FixedForward, fourDays},
        AdjustCase{"fixed-date backward leaves the bars", fourDays, {bonus(20240106, 10)}, 19900101,
                   TUseQuanMethod::FixedBackward, fourDays},
        AdjustCase{"the chart's 'none' leaves the bars", fourDays, {bonus(20240106, 10)}, 20991231,
                   TUseQuanMethod{4}, fourDays},
        AdjustCase{"ten for ten forward halves prices and doubles volumes before the ex-rights bar",
                   fourDays,
                   {bonus(20240106, 10)},
                   20240109,
                   TUseQuanMethod::Forward,
                   {priced(20240102, 9.75f, 10.5f, 9.5f, 10, 200), priced(20240103, 10.75f, 11.5f, 10.5f, 11, 400),
                    fourDays[2], fourDays[3]}},
        AdjustCase{"an event on a bar's date makes that bar the ex-rights bar", fourDays, {transfer(20240103, 10)},
                   20240109, TUseQuanMethod::Forward,
                   {priced(20240102, 9.75f, 10.5f, 9.5f, 10, 200), fourDays[1], fourDays[2], fourDays[3]}},
        AdjustCase{"forward adjusts up to an event on the base date", fourDays, {bonus(20240106, 10)}, 20240106,
                   TUseQuanMethod::Forward,
                   {priced(20240102, 9.75f, 10.5f, 9.5f, 10, 200), priced(20240103, 10.75f, 11.5f, 10.5f, 11, 400),
                    fourDays[2], fourDays[3]}},
        AdjustCase{"forward skips an event after the base date", fourDays, {bonus(20240106, 10)}, 20240103,
                   TUseQuanMethod::Forward, fourDays},
        AdjustCase{"ten for ten backward doubles prices and halves volumes from the ex-rights bar",
                   fourDays,
                   {bonus(20240106, 10)},
                   20240106,
                   TUseQuanMethod::Backward,
                   {fourDays[0], fourDays[1], priced(20240108, 23, 26, 22, 24, 150),
                    priced(20240109, 21, 24, 20, 22, 200)}},
        AdjustCase{"backward skips an event before the base date", fourDays, {bonus(20240106, 10)}, 20240107,
                   TUseQuanMethod::Backward, fourDays},
        AdjustCase{"cash forward takes the dividend off the prices, not the volume",
                   {priced(20240102, 0.5f, 1, 0.5f, 0.75f, 100), bar(20240103, 10.5f, 200), bar(20240104, 10, 300)},
                   {cash(20240104, 0.5f)},
                   20240105,
                   TUseQuanMethod::Forward,
                   {priced(20240102, 0.5f, 1, 0.5f, 0.75f, 100), bar(20240103, 10, 200), bar(20240104, 10, 300)}},
        AdjustCase{"cash backward adds the dividend from the ex-rights bar", fourDays, {cash(20240106, 0.5f)}, 20240101,
                   TUseQuanMethod::Backward,
                   {fourDays[0], fourDays[1], bar(20240108, 12.5f, 300), bar(20240109, 11.5f, 400)}},
        AdjustCase{"three rights per ten at 5 forward",
                   {priced(20240102, 11.5f, 11.5f, 11.5f, 11.5f, 1000), priced(20240103, 10, 10, 10, 10, 1000)},
                   {rights(20240103, 3, 5)},
                   20240105,
                   TUseQuanMethod::Forward,
                   {priced(20240102, 10, 10, 10, 10, 1300), priced(20240103, 10, 10, 10, 10, 1000)}},
        AdjustCase{"three rights per ten at 5 backward",
                   {priced(20240102, 11.5f, 11.5f, 11.5f, 11.5f, 1300), priced(20240103, 10, 10, 10, 10, 1300)},
                   {rights(20240103, 3, 5)},
                   20240101,
                   TUseQuanMethod::Backward,
                   {priced(20240102, 11.5f, 11.5f, 11.5f, 11.5f, 1300), priced(20240103, 11.5f, 11.5f, 11.5f, 11.5f, 1000)}},
        AdjustCase{"rights without a price change nothing", fourDays, {rights(20240106, 3, 0)}, 20240109,
                   TUseQuanMethod::Forward, fourDays},
        AdjustCase{"forward takes the cash off before spreading over the free shares",
                   {priced(20240102, 21, 21, 21, 21, 100), priced(20240103, 10, 10, 10, 10, 200)},
                   {{0, 20240103, 10, 0, 1, 0, 0}},
                   20240105,
                   TUseQuanMethod::Forward,
                   {priced(20240102, 10, 10, 10, 10, 200), priced(20240103, 10, 10, 10, 10, 200)}},
        AdjustCase{"backward multiplies by the free shares before adding the cash",
                   {priced(20240102, 21, 21, 21, 21, 200), priced(20240103, 10, 10, 10, 10, 200)},
                   {{0, 20240103, 10, 0, 1, 0, 0}},
                   20240101,
                   TUseQuanMethod::Backward,
                   {priced(20240102, 21, 21, 21, 21, 200), priced(20240103, 21, 21, 21, 21, 100)}},
        AdjustCase{"two ten-for-ten events forward compound before the earlier one",
                   {bar(20230102, 40, 100), bar(20230601, 20, 100), bar(20240601, 10, 100)},
                   {bonus(20240601, 10), bonus(20230601, 10)},
                   20240701,
                   TUseQuanMethod::Forward,
                   {priced(20230102, 9.875f, 10.25f, 9.75f, 10, 400), priced(20230601, 9.75f, 10.5f, 9.5f, 10, 200),
                    bar(20240601, 10, 100)}},
        AdjustCase{"two ten-for-ten events backward compound after the later one",
                   {bar(20230102, 10, 400), bar(20230601, 10, 200), bar(20240601, 10, 100)},
                   {bonus(20240601, 10), bonus(20230601, 10)},
                   20230101,
                   TUseQuanMethod::Backward,
                   {bar(20230102, 10, 400), priced(20230601, 19, 22, 18, 20, 100), priced(20240601, 38, 44, 36, 40, 25)}},
        AdjustCase{"an event on the first bar's date changes nothing forward", fourDays, {bonus(20240102, 10)},
                   20991231, TUseQuanMethod::Forward, fourDays},
        AdjustCase{"an event before the first bar changes nothing backward", fourDays, {bonus(20231229, 10)},
                   19900101, TUseQuanMethod::Backward, fourDays},
        AdjustCase{"an event after the last bar changes nothing forward", fourDays, {bonus(20240110, 10)}, 20991231,
                   TUseQuanMethod::Forward, fourDays},
        AdjustCase{"an event after the last bar changes nothing backward", fourDays, {bonus(20240110, 10)}, 19900101,
                   TUseQuanMethod::Backward, fourDays},
        AdjustCase{"one bar has no ex-rights bar", {fourDays[3]}, {bonus(20240109, 10)}, 20991231,
                   TUseQuanMethod::Forward, {fourDays[3]}},
        AdjustCase{"minus ten per ten would scale by zero and changes nothing", fourDays, {bonus(20240106, -10)},
                   20991231, TUseQuanMethod::Forward, fourDays}),
    [](const testing::TestParamInfo<AdjustCase>& info) { return std::to_string(info.index); });

// Taking 0.5 off would bring the first bar's open from 0.5 to 0, so the whole bar stays as it is,
// even its high of 0.8. The pass goes on after that: the second bar's open still drops from 1 to
// 0.5. The third bar is the ex-rights bar, which forward adjustment does not touch.
TEST(ApplyQuanEvent, KeepsABarWhoseOpenWouldBecomeZero)
{
    THisData bars = {priced(20240102, 0.5f, 0.8f, 0.5f, 0.6f, 100), priced(20240103, 1, 1.5f, 1, 1.5f, 100),
                     priced(20240104, 1, 1, 1, 1, 100)};
    // ApplyQuanEvent overwrites bars, so the original values are saved for the expected list.
    const THisData before = bars;
    ApplyQuanEvent(bars, cash(20240104, 0.5f), QuanDirection::Forward);
    expectBarsEqual(bars, {before[0], priced(20240103, 0.5f, 1, 0.5f, 1, 100), before[2]});
}

}  // namespace
