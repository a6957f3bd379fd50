/*
 * Runs the level-2 indicators by name over short series of day bars and checks the lines they give
 * for exact equality, mostly against small hand-worked figures. A test first stores dated records
 * in a stock's history, then calls Calc, which builds a new engine each time, so the records must
 * be in place before the call. Two results are kept apart throughout: starting values that come
 * back untouched mean the routine wrote nothing, while lines of zeros mean it sized its output but
 * found nothing to put there. The first-date variables and the published value sets are globals
 * that outlive a test, so the tests that use them set them first.
 */
#include "techengine/indicators/Level2HistoryFixture.h"

#include "GraphKit/techengine/Level2Globals.h"
#include "GraphKit/types/ChartGlobals.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <random>

namespace GraphKit::testing {
namespace {

using graphkittest::PingAn;
using graphkittest::Pufa;
using Line = std::vector<float>;

constexpr std::int32_t Day1 = 20240102;
constexpr std::int32_t Day2 = 20240103;
constexpr std::int32_t Day3 = 20240104;
constexpr std::int32_t Day4 = 20240105;
// The step from 5 to 8 leaves a gap in the dates, so the last bar's record can be found only by
// its date, not by counting days from the first bar.
constexpr std::int32_t Day5 = 20240108;

const THisData FiveDays = DayBars({Day1, Day2, Day3, Day4, Day5});

// Order statistics whose BIG / CIRC at Pufa's circulation is the given ratio, one per day of FiveDays.
std::vector<TL2ParaItem> RatioItems(std::initializer_list<float> ratios)
{
    // Takes at most five ratios, since each one uses up a day of FiveDays and the index is not
    // checked. A ratio of 2 becomes a big buy order of 2 * 2000 = 4000, which the indicators
    // divide by the circulation to get 2 again. Days beyond the given ratios have no record.
    std::vector<TL2ParaItem> items;
    std::size_t day = 0;
    for (const float ratio : ratios)
        items.push_back(ParaItem(std::int32_t(FiveDays[day++].Date), ratio * Level2Centre::PufaCirculation));
    return items;
}

// Each test gets its own data centre with level-2 loaded, so histories and circulations set in one
// test do not reach the next.
class Level2IndicatorsTest : public ::testing::Test, public Level2Centre {};

// --- Which security and which bars -------------------------------------------------

TEST_F(Level2IndicatorsTest, ReadsTheSecurityWhoseBarsTheEngineHoldsAndFallsBackToTheCurrentCode)
{
    // The two stocks hold different amounts for the same date, so the result tells which history
    // was read. The current code is set to the second stock, so the first check also shows that a
    // code given with the bars wins over it.
    History(Pufa).SetL2HisData(THistoryPeriod::Day, {ParaItem(Day1, 100)});
    History(PingAn).SetL2HisData(THistoryPeriod::Day, {ParaItem(Day1, 200)});
    centre.store->SetCurCodeNum(QString::number(PingAn));
    const THisData bars = DayBars({Day1});

    EXPECT_EQ(Calc("大单量差", bars, {}, Pufa), TTechValue{Line{100}});
    EXPECT_EQ(Calc("大单量差", bars, {}, ITechCalcEngine::CurrentCode), TTechValue{Line{200}});
}

TEST_F(Level2IndicatorsTest, EachBarGetsTheRecordOfItsDate)
{
    struct Case {
        const char* what;
        std::vector<TL2ParaItem> records;
        Line expected;
    };
    // Records are matched by date, not by position: a missing date leaves 0 on its bar and records
    // outside the bars are passed over. In the flag case the first record's date is 120240102, and
    // it must still land on the bar of 20240102.
    const Case cases[] = {
        {"gaps", {ParaItem(Day2, 2), ParaItem(Day4, 4), ParaItem(Day5, 5)}, {0, 2, 0, 4, 5}},
        {"more records than bars, before and after them",
         {ParaItem(20231229, 9), ParaItem(Day1, 1), ParaItem(Day2, 2), ParaItem(Day3, 3), ParaItem(Day4, 4),
          ParaItem(Day5, 5), ParaItem(20240109, 9), ParaItem(20240110, 9)},
         {1, 2, 3, 4, 5}},
        {"a history's first record carries flag digits", {ParaItem(100000000 + Day1, 1), ParaItem(Day3, 3)},
         {1, 0, 3, 0, 0}},
        {"no record of the bars' dates", {ParaItem(20230101, 9)}, {0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        History().SetL2HisData(THistoryPeriod::Day, c.records);
        EXPECT_EQ(Calc("大单量差", FiveDays), TTechValue{c.expected}) << c.what;
    }
}

TEST_F(Level2IndicatorsTest, DayIncrementsArePlacedOnTheBarsOfTheirDates)
{
    struct Case {
        const char* what;
        TBigOrderEnergyList records;
        Line expected;
    };
    // The increments follow the same date rule as the order statistics, but an empty list still
    // gives a line of five zeros here, where 大单量差 gives an empty line without records.
    const Case cases[] = {
        {"three on five bars", {{Day3, 1}, {Day4, 2}, {Day5, 3}}, {0, 0, 1, 2, 3}},
        {"more records than bars", {{20231228, 7}, {20231229, 8}, {Day1, 1}, {Day2, 2}, {Day3, 3}, {Day4, 4}, {Day5, 5},
                                    {20240109, 6}},
         {1, 2, 3, 4, 5}},
        {"none", {}, {0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        History().SetL2DayIncData(THistoryPeriod::Day, c.records);
        EXPECT_EQ(Calc("当日增量", FiveDays), TTechValue{c.expected}) << c.what;
    }
}

TEST_F(Level2IndicatorsTest, TheEnginesPeriodSelectsTheRecords)
{
    // Both periods hold a record of the same date, so only the period can decide between 5 and 1.
    // Calc sets the engine to day bars, hence 1.
    History().SetL2HisData(THistoryPeriod::Min5, {ParaItem(Day1, 5)});
    History().SetL2HisData(THistoryPeriod::Day, {ParaItem(Day1, 1)});
    EXPECT_EQ(Calc("大单量差", DayBars({Day1})), TTechValue{Line{1}});
}

// --- Without level-2 history, circulation or items ---------------------------------

TEST(Level2IndicatorsWithoutHistoryTest, EveryRoutineLeavesTheValuesAsTheyWere)
{
    // Two values against five bars: a routine that merely resized or zeroed its output before
    // giving up would be caught too.
    const TTechValue before{Line{7, 8}};
    for (const bool level2Loaded : {false, true}) {
        // Without the level-2 module no security has a level-2 object; with it, an index has none.
        const Level2Centre centre(level2Loaded);
        const std::int32_t code = level2Loaded ? graphkittest::Composite : Pufa;
        for (const char* name : {"大单买入", "大单卖出", "大单动能", "累计大单", "当日增量", "大单占比", "大单量差", "DDX",
                                 "DDY", "DDZ", "主力持仓", "散户线"})
            EXPECT_EQ(centre.Calc(name, FiveDays, {0, 1, 1, 1}, code, before), before) << name;
    }
}

TEST_F(Level2IndicatorsTest, WithoutCirculationTheBigOrderLinesStayZeroAndTheDDELinesAreNotTouched)
{
    // The circulation is the divisor of the ratios, so 0 must not reach a division. Records are
    // stored all the same, which shows that the zeros come from the circulation and not from a
    // lack of data.
    SetCirculation(0);
    History().SetL2HisData(THistoryPeriod::Day, RatioItems({1, 2, 3}));
    History().SetL2DDEData(THistoryPeriod::Day, {DDEItem(Day1, 10, 1, 2)});
    const Line zeros(5);
    EXPECT_EQ(Calc("大单买入", FiveDays), TTechValue{zeros});
    EXPECT_EQ(Calc("大单卖出", FiveDays), TTechValue{zeros});
    EXPECT_EQ(Calc("大单动能", FiveDays, {0, 1, 1, 1}), TTechValue(4, zeros));
    EXPECT_EQ(Calc("累计大单", FiveDays, {0, 1, 1}), TTechValue(4, zeros));
    EXPECT_EQ(Calc("大单占比", FiveDays, {0, 1, 1, 1}), TTechValue(4, zeros));
    const TTechValue before{Line{7}};
    for (const char* name : {"DDX", "DDY", "DDZ"})
        EXPECT_EQ(Calc(name, FiveDays, {}, Pufa, before), before) << name;
}

TEST_F(Level2IndicatorsTest, WithoutDDERecordsTheDDELinesAndFirstDatesAreNotTouched)
{
    // The DDY and DDZ routines store either a date or 0 in these variables, so -5 can only remain
    // if neither was written.
    GFirstDDYIdx = -5;
    GFirstDDZIdx = -5;
    const TTechValue before{Line{7, 8}};
    for (const char* name : {"DDX", "DDY", "DDZ"})
        EXPECT_EQ(Calc(name, FiveDays, {}, Pufa, before), before) << name;
    EXPECT_EQ(GFirstDDYIdx, -5);
    EXPECT_EQ(GFirstDDZIdx, -5);
}

TEST_F(Level2IndicatorsTest, WithoutOrderStatisticsTheLinesOfTheBarsStayZeroAndTheOthersAreEmpty)
{
    // 大单买入 and 大单占比 size their lines by the bars even without records, while the other three give
    // lines with no elements. Code that indexes these lines by bar has to allow for both.
    EXPECT_EQ(Calc("大单买入", FiveDays), TTechValue{Line(5)});
    EXPECT_EQ(Calc("大单占比", FiveDays, {0, 1, 1, 1}), TTechValue(4, Line(5)));
    EXPECT_EQ(Calc("大单卖出", FiveDays), TTechValue{Line{}});
    EXPECT_EQ(Calc("大单动能", FiveDays, {0, 1, 1, 1}), TTechValue(4, Line{}));
    EXPECT_EQ(Calc("大单量差", FiveDays), TTechValue{Line{}});
}

TEST_F(Level2IndicatorsTest, MissingPeriodItemsLeaveTheSizedLinesZero)
{
    History().SetL2HisData(THistoryPeriod::Day, RatioItems({1, 2, 3, 4, 5}));
    for (const char* name : {"大单动能", "累计大单", "大单占比"}) {
        for (const std::vector<std::int32_t>& items : {std::vector<std::int32_t>{}, {0, 2}})
            EXPECT_EQ(Calc(name, FiveDays, items), TTechValue(4, Line(5))) << name << " with " << items.size();
    }
}

TEST_F(Level2IndicatorsTest, PeriodsThatCannotAverageGiveZeroAverages)
{
    History().SetL2HisData(THistoryPeriod::Day, RatioItems({1, 2, 3, 4, 5}));
    const std::int32_t huge = std::numeric_limits<std::int32_t>::max();
    for (const std::int32_t period : {0, -1, 6, huge, std::numeric_limits<std::int32_t>::min()}) {
        const TTechValue energy = Calc("大单动能", FiveDays, {0, period, period, period});
        ASSERT_EQ(energy.size(), 4U) << period;
        EXPECT_EQ(energy[0], (Line{1, 2, 3, 4, 5})) << period;
        for (std::size_t k = 1; k < 4; ++k)
            EXPECT_EQ(energy[k], Line(5)) << period;
        EXPECT_EQ(Calc("累计大单", FiveDays, {0, period, period}),
                  (TTechValue{{0, 3, 5, 7, 9}, Line(5), Line(5), Line(5)}))
            << period;
    }
}

TEST_F(Level2IndicatorsTest, AveragesEqualTheirFloatSumsTakenTermByTerm)
{
    const THisData bars = ConsecutiveDayBars(400);
    std::mt19937 random(11);
    std::uniform_real_distribution<float> exponent(-6, 8);
    std::uniform_real_distribution<float> sign(-1, 1);
    TL2ParaItems records;
    for (const THisDataItem& bar : bars)
        records.push_back(ParaItem(std::int32_t(bar.Date), sign(random) * std::pow(10.0F, exponent(random))));
    History().SetL2HisData(THistoryPeriod::Day, records);
    const std::array<std::int32_t, 3> periods = {3, 7, 20};
    const TTechValue energy = Calc("大单动能", bars, {0, periods[0], periods[1], periods[2]});
    ASSERT_EQ(energy.size(), 4U);
    for (std::size_t k = 0; k < periods.size(); ++k) {
        const auto width = static_cast<std::size_t>(periods[k]);
        Line direct(bars.size());
        for (std::size_t i = width - 1; i < bars.size(); ++i) {
            float sum = 0;
            // The order is part of the result: the sum starts at the newest bar and goes back, and
            // is rounded to float after each addition. Summing from the oldest bar could differ in
            // the last bits and fail the exact comparison.
            for (std::size_t back = 0; back < width; ++back)
                sum = static_cast<float>(static_cast<long double>(sum) + energy[0][i - back]);
            direct[i] = static_cast<float>(static_cast<long double>(sum) / periods[k]);
        }
        EXPECT_EQ(energy[k + 1], direct) << periods[k];
    }
}

// --- Each indicator at its warm-up -------------------------------------------------

TEST_F(Level2IndicatorsTest, BigBuyAndBigSellAreTheOrdersOverTheCirculation)
{
    // Buying is (3000 + 1000) / 2000 = 2 and selling (500 + 300) / 2000 = 0.4. The difference 4000
    // - 800 = 3200 is not divided by the circulation.
    History().SetL2HisData(THistoryPeriod::Day, {ParaItem(Day2, 3000, 1000, 500, 300)});
    EXPECT_EQ(Calc("大单买入", FiveDays), TTechValue{Line({0, 2, 0, 0, 0})});
    EXPECT_EQ(Calc("大单卖出", FiveDays), TTechValue{Line({0, 0.4F, 0, 0, 0})});
    EXPECT_EQ(Calc("大单量差", FiveDays), TTechValue{Line({0, 3200, 0, 0, 0})});
}

TEST_F(Level2IndicatorsTest, BigOrderEnergyAveragesStartAtTheirPeriod)
{
    History().SetL2HisData(THistoryPeriod::Day, RatioItems({1, 2, 3, 4}));
    // The fifth day has no record and enters the averages as 0: over two bars (4 + 0) / 2 = 2,
    // over four (2 + 3 + 4 + 0) / 4 = 2.25, over five 10 / 5 = 2. Bars before a full window stay
    // 0.
    const TTechValue expected{{1, 2, 3, 4, 0}, {0, 1.5F, 2.5F, 3.5F, 2}, {0, 0, 0, 2.5F, 2.25F}, {0, 0, 0, 0, 2}};
    EXPECT_EQ(Calc("大单动能", FiveDays, {0, 2, 4, 5}), expected);
}

TEST_F(Level2IndicatorsTest, BigOrderTotalSumsEachLineOverItsOwnWindow)
{
    History().SetL2HisData(THistoryPeriod::Day, RatioItems({1, 2, 3, 4, 5}));
    const TTechValue expected{{0, 3, 5, 7, 9}, {0, 0, 4, 7.5F, 10.5F}, {0, 0, 0, 0, 15}, Line(5)};
    EXPECT_EQ(Calc("累计大单", FiveDays, {0, 2, 1}), expected);
}

TEST_F(Level2IndicatorsTest, BigOrderTotalOfOneItemIsZeroEverywhere)
{
    History().SetL2HisData(THistoryPeriod::Day, RatioItems({1}));
    const THisData oneDay = DayBars({Day1});
    EXPECT_EQ(Calc("累计大单", oneDay, {0, 2, 3}), TTechValue(4, Line{0}));
}

TEST_F(Level2IndicatorsTest, BigOrderShareWeighsTheNetOrdersByTheDaysTotalAndDeals)
{
    TL2ParaItem traded = ParaItem(Day2, 100, 100, 50, 50);
    // Medium and small orders count as well: buys come to 4 * 100 and sells to 4 * 50. The 1000 in
    // the total below is the big buy of the following day, so a record also affects the values of
    // other days.
    traded.BuyMidOrder = traded.BuyMinOrder = 100;
    traded.SelMidOrder = traded.SelMinOrder = 50;
    traded.DealCount = 10;
    TL2ParaItem noDeals = ParaItem(Day3, 1000);
    // A deal count this close to zero is treated as no deals and gives 0, instead of a huge
    // quotient.
    noDeals.DealCount = 0.0001F;
    History().SetL2HisData(THistoryPeriod::Day, {traded, noDeals});
    // T = 600 + 1000; (400 - 200) * 1600 / (2000 * 10) = 16.
    const TTechValue expected{{0, 16, 0, 0, 0}, {0, 16, 0, 0, 0}, {0, 8, 8, 0, 0}, Line(5)};
    EXPECT_EQ(Calc("大单占比", FiveDays, {0, 1, 2, 6}), expected);
}

TEST_F(Level2IndicatorsTest, DDXStartsItsSixtyPeriodLineAtTheSixtiethBar)
{
    const THisData bars = ConsecutiveDayBars(61);
    TL2DDEItems records;
    for (const THisDataItem& bar : bars)
        records.push_back(DDEItem(std::int32_t(bar.Date), PufaCirculation));
    History().SetL2DDEData(THistoryPeriod::Day, records);
    const TTechValue ddx = Calc("DDX", bars);
    ASSERT_EQ(ddx.size(), 4U);
    EXPECT_EQ(ddx[0], Line(61, 1.0F));
    EXPECT_EQ(ddx[1][58], 0);
    EXPECT_EQ(ddx[1][59], 60);
    EXPECT_EQ(ddx[1][60], 60);
    EXPECT_EQ((Line{ddx[2][58], ddx[2][59], ddx[2][60]}), (Line{0, 12, 24}));
    EXPECT_EQ((Line{ddx[3][58], ddx[3][59], ddx[3][60]}), (Line{0, 6, 12}));
}

TEST_F(Level2IndicatorsTest, DDELinesAreZeroOnBarsWithoutDDEData)
{
    // The history is not empty but its only record lies before the bars, so the routines run and
    // write zeros, unlike with no DDE records at all.
    History().SetL2DDEData(THistoryPeriod::Day, {DDEItem(20230101, 500, 1, 3)});
    for (const char* name : {"DDX", "DDY"})
        EXPECT_EQ(Calc(name, FiveDays), TTechValue(4, Line(5))) << name;
    EXPECT_EQ(Calc("DDZ", FiveDays), TTechValue(2, Line(5)));
}

TEST_F(Level2IndicatorsTest, DDYIsTheDealCountDifferenceAndMarksItsFirstDate)
{
    History().SetL2DDEData(THistoryPeriod::Day, {DDEItem(Day1, 0, 10, 30), DDEItem(Day3, 0, 40, 20)});
    GFirstDDYIdx = -1;
    const TTechValue ddy = Calc("DDY", FiveDays);
    ASSERT_EQ(ddy.size(), 4U);
    // Sells minus buys: 20 more sells give 1, 20 more buys give -1.
    EXPECT_EQ(ddy[0], (Line{1, 0, -1, 0, 0}));
    EXPECT_EQ(GFirstDDYIdx, Day1);
    // With no record on the first bar the variable becomes 0; it does not take the date of the
    // later record on Day3.
    History().SetL2DDEData(THistoryPeriod::Day, {DDEItem(Day3, 0, 40, 20)});
    Calc("DDY", FiveDays);
    EXPECT_EQ(GFirstDDYIdx, 0);
}

TEST_F(Level2IndicatorsTest, DDZScalesTheDealCountRatioTwiceAndGivesUndatedBarsZero)
{
    // The counts 10 against 30 and 30 against 10 are mirror images, so both lines must be
    // symmetric about 0, positive where sells outnumber buys. Bar 0 has no record, hence the first
    // date of 0.
    History().SetL2DDEData(THistoryPeriod::Day, {DDEItem(Day2, 0, 10, 30), DDEItem(Day4, 0, 30, 10)});
    GFirstDDZIdx = -1;
    const TTechValue expected{{0, 100, 0, -100, 0}, {0, 85, 0, -85, 0}};
    EXPECT_EQ(Calc("DDZ", FiveDays), expected);
    EXPECT_EQ(GFirstDDZIdx, 0);
}

TEST_F(Level2IndicatorsTest, HoldingLinesMapTheDayItemsOnTheBarsOfTheirDates)
{
    History().SetL2MainHoldItems(THistoryPeriod::Day, {{Day2, 5}, {Day5, 6}});
    History().SetL2DispHoldItems(THistoryPeriod::Day, {{Day1, 7}});
    EXPECT_EQ(Calc("主力持仓", FiveDays), TTechValue{Line({0, 5, 0, 0, 6})});
    EXPECT_EQ(Calc("散户线", FiveDays), TTechValue{Line({7, 0, 0, 0, 0})});
    // An empty list gives a line with no elements, not one zero per bar.
    History().SetL2DispHoldItems(THistoryPeriod::Day, {});
    EXPECT_EQ(Calc("散户线", FiveDays), TTechValue{Line{}});
}

// --- The published value sets -------------------------------------------------------

TEST_F(Level2IndicatorsTest, PublishedSetsAreHandedOutAsCopies)
{
    struct Case {
        const char* name;
        // A reference to the global itself, so what the test writes is what the routine reads.
        TTechValue& published;
    };
    for (const Case& c : {Case{"ICI", GICITechValues}, Case{"联动系数", GWWLDTechValues}}) {
        c.published.clear();
        // An empty published set replaces the starting values instead of leaving them alone.
        EXPECT_EQ(Calc(c.name, FiveDays, {}, Pufa, TTechValue{Line{1}}), TTechValue{}) << c.name;
        c.published = TTechValue{Line{1, 2}, Line{3}};
        TTechValue values = Calc(c.name, FiveDays);
        EXPECT_EQ(values, c.published) << c.name;
        // Each side is changed after the call; if the two shared storage, one of these writes
        // would show up in the other.
        c.published[0][0] = 9;
        values[1][0] = 8;
        EXPECT_EQ(values, (TTechValue{Line{1, 2}, Line{8}})) << c.name;
        EXPECT_EQ(c.published, (TTechValue{Line{9, 2}, Line{3}})) << c.name;
        // Emptied again because the global would otherwise carry its values into later tests.
        c.published.clear();
    }
}

}  // namespace
}  // namespace GraphKit::testing
