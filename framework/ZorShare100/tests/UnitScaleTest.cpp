/*
 * Checks how an amount is scaled into 万 (10,000) and 亿 (100,000,000) and turned into text. The
 * step tables in UnitTables drive it: scaleToUnit returns the scaled value with its unit, while
 * formatInUnit and wholeInUnit return finished text. The tables differ in their bounds, so one
 * number can get different units.
 */
#include "ZorShare100/UnitTables.h"

#include <gtest/gtest.h>

#include <limits>

using namespace ZorShare100;

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

}  // namespace

TEST(UnitScale, FirstStepThatTakesTheValue)
{
    struct Case {
        double value;
        double scaled;
        const char* unit;
    };
    // Quote: 亿 from above 10,000,000 for positives, below -100,000,000 for negatives.
    const Case cases[] = {
        {100000, 100000, ""},        {100001, 10.0001, "万"},   {10000000, 1000, "万"},
        {20000000, 0.2, "亿"},       {-100000, -100000, ""},    {-100001, -10.0001, "万"},
        {-100000000, -10000, "万"},  {-300000000, -3, "亿"},    {0, 0, ""},
    };
    for (const Case& c : cases) {
        // An empty unit means no step took the value, which then comes back unscaled: 100000
        // stays, 100001 becomes 10.0001万.
        const TUnitValue v = scaleToUnit(c.value, UnitTables::Quote);
        EXPECT_DOUBLE_EQ(v.value, c.scaled) << c.value;
        EXPECT_EQ(v.unit, QString::fromUtf8(c.unit)) << c.value;
    }
}

TEST(UnitScale, EachTestAgainstItsBound)
{
    EXPECT_EQ(scaleToUnit(1e8, UnitTables::QuoteWanUnderYi).unit, "亿") << "at least";
    EXPECT_EQ(scaleToUnit(99999999, UnitTables::QuoteWanUnderYi).unit, "万");
    EXPECT_EQ(scaleToUnit(1e8, UnitTables::WanYi).unit, "万") << "above";
    EXPECT_EQ(scaleToUnit(-2e8, UnitTables::WanYi).unit, "亿") << "beyond";
    EXPECT_EQ(scaleToUnit(-2e8, UnitTables::WanYiPositive).unit, "");
    EXPECT_EQ(scaleToUnit(5, UnitTables::IndexAmounts).unit, "万") << "always";
    EXPECT_EQ(scaleToUnit(NaN, UnitTables::WanYi).unit, "") << "a NaN passes no bound";
}

TEST(UnitScale, ChooserPicksTheStepForAnotherValue)
{
    // The second number selects the step, the first is scaled by it: 2e8 selects 亿, so 300000 /
    // 1e8 = 0.003.
    const TUnitValue v = scaleToUnit(300000, 2e8, UnitTables::TechAxis);
    EXPECT_DOUBLE_EQ(v.value, 0.003);
    EXPECT_EQ(v.unit, "亿");
    EXPECT_EQ(formatInUnit(u"0.00", 300000, 50000, UnitTables::TechAxis), "300000.00");
}

TEST(UnitScale, StepPatternOverridesTheCallers)
{
    // The 亿 step brings its own two decimals in place of the caller's "0"; the 万 step below keeps
    // the caller's pattern.
    EXPECT_EQ(formatInUnit(u"0", 250000000, UnitTables::NowRealAmounts), "2.50亿");
    EXPECT_EQ(formatInUnit(u"0.0", 15000, UnitTables::NowRealAmounts), "1.5万");
    EXPECT_EQ(formatInUnit(u"0", 123.4, UnitTables::WanYi), "123");
}

TEST(UnitScale, WholeInUnitRoundsHalvesAsAsked)
{
    struct Case {
        double value;
        THalves halves;
        const char* text;
    };
    const Case cases[] = {
        {25000, THalves::ToEven, "2万"},        {25000, THalves::AwayFromZero, "3万"},
        {35000, THalves::ToEven, "4万"},        {-25000, THalves::AwayFromZero, "-3万"},
        {NaN, THalves::ToEven, "0万"},
        {NaN, THalves::AwayFromZero, "0万"},    {1e30, THalves::ToEven, "0亿"},
    };
    // 25000 is 2.5万, a tie: 2 to even, 3 away from zero. NaN gives 0, and so does 1e30, whose
    // 1e22亿 exceeds a 64-bit integer.
    for (const Case& c : cases)
        EXPECT_EQ(wholeInUnit(c.value, UnitTables::IndexAmounts, c.halves), QString::fromUtf8(c.text))
            << c.value << " " << int(c.halves);
}
