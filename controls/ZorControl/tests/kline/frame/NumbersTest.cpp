/*
 * Checks how a number is split into runs of text: the integer part, the fraction, and a suffix for
 * the unit or percent sign. The caller picks a rule, and TwoPartsRuns applies it to the value. One
 * test body serves two tables, the first for Float0Rule and the second for the other rules, so
 * their answers to similar values can be compared.
 */
#include "ZorControl/kline/frame/KLineNumbers.h"

#include "NotANumber.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace ZorControl::KLineFrame {
namespace {

// The member text only labels a case in failure messages and takes no part in the checks.
struct RunsCase {
    const char* member;
    TTwoPartsRule rule;
    double value;
    const char* integer;
    const char* fraction;
    const char* suffix;
};

std::ostream& operator<<(std::ostream& out, const RunsCase& c)
{
    return out << c.member << " " << c.value;
}

class KLineNumberRuns : public ::testing::TestWithParam<RunsCase> {};

TEST_P(KLineNumberRuns, SplitsIntoIntegerFractionAndSuffix)
{
    const RunsCase& c = GetParam();
    const TTwoPartsRuns runs = TwoPartsRuns(c.value, c.rule);
    // The decimal point belongs to Integer, so a number shown without decimals has neither a point
    // nor a fraction.
    EXPECT_EQ(runs.Integer, QString::fromUtf8(c.integer));
    EXPECT_EQ(runs.Fraction, QString::fromUtf8(c.fraction));
    EXPECT_EQ(runs.Suffix(), QString::fromUtf8(c.suffix));
}

using testsupport::NaN;
const double Inf = std::numeric_limits<double>::infinity();

// Units begin above their limits, not at them: 100000 stays whole, and 100000000 still counts in
// 万. 2500.5 loses its decimals, yet 999.999 keeps two and reads 1000.00, as the choice depends on
// the value before rounding. Digit counts of 1 and 5 give empty runs, while percentages get two
// decimals with counts of 4 and 0 alike. -123456.78 is not scaled, and NaN and infinity read 0.00.
INSTANTIATE_TEST_SUITE_P(
    Float0, KLineNumberRuns,
    ::testing::Values(RunsCase{"float0", Float0Rule(2, false), 123456.78, "12.", "35", "万"},
                      RunsCase{"float0", Float0Rule(2, false), 1234567890, "12.", "35", "亿"},
                      RunsCase{"float0", Float0Rule(2, false), 2500.5, "2500", "", ""},
                      RunsCase{"float0", Float0Rule(2, false), 10.5, "10.", "50", ""},
                      RunsCase{"float0", Float0Rule(2, false), 999.999, "1000.", "00", ""},
                      RunsCase{"float0", Float0Rule(2, false), 100000, "100000", "", ""},
                      RunsCase{"float0", Float0Rule(2, false), 100000000, "10000", "", "万"},
                      RunsCase{"float0", Float0Rule(3, false), 9.8766, "9.", "877", ""},
                      RunsCase{"float0", Float0Rule(4, false), 1.23456, "1.", "2346", ""},
                      RunsCase{"float0", Float0Rule(4, true), 3.14159, "3.", "14", "%"},
                      RunsCase{"float0", Float0Rule(0, true), 3.14159, "3.", "14", "%"},
                      RunsCase{"float0", Float0Rule(1, false), 10.5, "", "", ""},
                      RunsCase{"float0", Float0Rule(5, false), 10.5, "", "", ""},
                      RunsCase{"float0", Float0Rule(2, false), -2.5, "-2.", "50", ""},
                      RunsCase{"float0", Float0Rule(2, false), -123456.78, "-123456.", "78", ""},
                      RunsCase{"float0", Float0Rule(2, false), NaN, "0.", "00", ""},
                      RunsCase{"float0", Float0Rule(2, false), Inf, "0.", "00", ""},
                      RunsCase{"float0", Float0Rule(2, false), 1e30, "10000000000000000000000", "", "亿"}));

// The percent flag of Float0PointRule comes first and wins over three decimals. Float1PointRule
// keeps the decimals of 2500.5 that Float0Rule drops. NotBoldRule scales negative values too, so
// -123456.78 becomes -12.35万, and its last flag cuts the fraction without rounding: 10.56 gives
// 10.
INSTANTIATE_TEST_SUITE_P(
    OtherMembers, KLineNumberRuns,
    ::testing::Values(RunsCase{"float0point", Float0PointRule(false, false), 10.5, "10.", "50", ""},
                      RunsCase{"float0point", Float0PointRule(false, true), 10.5, "10.", "500", ""},
                      RunsCase{"float0point", Float0PointRule(true, true), 10.5, "10.", "50", "%"},
                      RunsCase{"float0point", Float0PointRule(false, false), 250000, "25.", "00", "万"},
                      RunsCase{"float1point", Float1PointRule(2, false), 2500.5, "2500.", "50", ""},
                      RunsCase{"float1point", Float1PointRule(2, false), 123456.78, "12.", "35", "万"},
                      RunsCase{"notbold", NotBoldRule(2, false, false), -123456.78, "-12.", "35", "万"},
                      RunsCase{"notbold", NotBoldRule(2, false, false), -1234567890, "-12.", "35", "亿"},
                      RunsCase{"notbold", NotBoldRule(3, false, false), 10.0049, "10.", "005", ""},
                      RunsCase{"notbold", NotBoldRule(2, false, true), 10.56, "10", "", ""},
                      RunsCase{"notbold", NotBoldRule(2, true, false), 5.5, "5.", "50", "%"}));

}  // namespace
}  // namespace ZorControl::KLineFrame
