/*
 * Pins down the rules behind the read-outs that need no pane: titles with parameters, warm-up
 * lengths, column widths, number texts and arrows. Each function gets plain values and returns a
 * plain result, so the tests are mostly tables of input and expected output. Many rules depend on
 * the indicator's name, which is why the same numbers appear under different names. The boundary
 * rows matter most when a threshold or a special case is changed.
 */
#include "ZorControl/kline/tech/readouts/ReadoutRules.h"

#include <gtest/gtest.h>

#include <climits>
#include <limits>
#include <vector>

namespace ZorControl::TechReadouts {
namespace {

TEST(TechReadoutRules, TitleWithParameters)
{
    // Without values, the colon and brackets go too. The large-order momentum entry skips its
    // first value, so with only 5 given nothing is left to list and the bare name remains.
    struct Case {
        const char* name;
        const char* fullName;
        std::vector<int> values;
        const char* title;
    } const cases[] = {
        {"MACD", "MACD", {12, 26, 9}, "MACD: (12,26,9)"},
        {"KDJ", "KDJ随机指标", {9}, "KDJ随机指标: (9)"},
        {"OBV", "OBV能量潮", {}, "OBV能量潮"},
        {"大单动能", "大单动能", {5, 10, 20, 30}, "大单动能: (10,20,30)"},  // its first value left out
        {"大单动能", "大单动能", {5}, "大单动能"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TitleWithParams(QString::fromUtf8(c.name), QString::fromUtf8(c.fullName), c.values), QString::fromUtf8(c.title)) << c.title;
    EXPECT_FALSE(HasParamTitle(QStringLiteral("ICI")));
    EXPECT_FALSE(HasParamTitle(QStringLiteral("操盘线")));
    EXPECT_TRUE(HasParamTitle(QStringLiteral("MACD")));
}

TEST(TechReadoutRules, WarmUpBeforeTheReadOuts)
{
    // MACD adds its second and third values, 26 + 9 = 35, and gives 0 when the third is missing.
    // BOLL doubles its value. For DMA the order counts: 10, 50 gives 60 but 50, 10 gives 100. CR
    // takes 62, its largest. The INT_MAX rows require sums and doublings to stop at INT_MAX
    // instead of overflowing.
    struct Case {
        const char* name;
        std::vector<int> values;
        int warmUp;
    } const cases[] = {
        {"KDJ", {9, 3, 3}, 9},   {"BOLL", {20}, 40},   {"MACD", {12, 26, 9}, 35}, {"MACD", {12, 26}, 0},
        {"DMA", {10, 50}, 60},   {"DMA", {50, 10}, 100}, {"DMA", {}, 0},         {"OBV", {}, 0},
        {"CR", {26, 10, 20, 40, 62}, 62},
        {"MACD", {INT_MAX, 1, INT_MAX}, INT_MAX}, {"BOLL", {INT_MAX}, INT_MAX}, {"DMA", {INT_MAX}, INT_MAX},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReadoutWarmUp(QString::fromUtf8(c.name), c.values), c.warmUp) << c.name << " " << c.values.size();
}

TEST(TechReadoutRules, ColumnWidthByLabelCount)
{
    // Up to four labels keep 100 pixels; from five on the width shrinks, and only there does the
    // level-2 flag make a difference, 99 against 85.
    struct Case {
        int labels;
        bool l2;
        int width;
    } const cases[] = {{0, false, 100}, {4, true, 100}, {5, true, 99}, {5, false, 85}, {8, false, 85}};
    for (const Case& c : cases)
        EXPECT_EQ(ReadoutColumnWidth(c.labels, c.l2), c.width) << c.labels << " " << c.l2;
}

TEST(TechReadoutRules, ReadoutTextsAndTheLargeOrderScaling)
{
    // The limits are strict and work on the magnitude, so a value exactly on a limit falls to the
    // smaller unit: 100000000 is divided by 100000 and reads 1000.00万.
    struct Case {
        const char* name;
        double value;
        const char* text;
    } const cases[] = {
        {"MACD", 1.234, "DIF: 1.23"},
        {"MACD", -0.005, "DIF: -0.01"},
        {"KDJ", 123456789.0, "DIF: 123456789.00"},  // only the large-order names scale
        {"大单占比", 2500000000.0, "DIF: 2.50亿"},   // above 100000000: / 1000000000
        {"大单占比", -300000000.0, "DIF: -0.30亿"},  // by magnitude
        {"大单占比", 100000000.0, "DIF: 1000.00万"}, // not above: 万
        {"大单占比", 50000.0, "DIF: 0.50万"},        // above 10000: / 100000
        {"大单量差", 10000.0, "DIF: 1000.00"},       // not above: / 10
        {"大单量差", 123.0, "DIF: 12.30"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReadoutText(QString::fromUtf8(c.name), QStringLiteral("DIF"), c.value), QString::fromUtf8(c.text)) << c.name << " " << c.value;
}

TEST(TechReadoutRules, ArrowsAgainstTheReference)
{
    // The first argument is the value and the second the reference. Equal values give an empty
    // text, so there is no sign for "unchanged".
    EXPECT_EQ(ArrowText(ArrowOf(0.5, 0.0001)), QStringLiteral("↑"));
    EXPECT_EQ(ArrowText(ArrowOf(0.0001, 0.0001)), QString());
    EXPECT_EQ(ArrowText(ArrowOf(-0.2, -0.0001)), QStringLiteral("↓"));
    // Three decimals after a leading space, which separates the value from the name before it.
    // Infinity and NaN have fixed capital spellings.
    EXPECT_EQ(L2ValueText(1.23456), QStringLiteral(" 1.235"));
    EXPECT_EQ(L2ValueText(-0.5), QStringLiteral(" -0.500"));
    EXPECT_EQ(L2ValueText(std::numeric_limits<double>::infinity()), QStringLiteral(" INF"));
    EXPECT_EQ(L2ValueText(std::numeric_limits<double>::quiet_NaN()), QStringLiteral(" NAN"));
}

}  // namespace
}  // namespace ZorControl::TechReadouts
