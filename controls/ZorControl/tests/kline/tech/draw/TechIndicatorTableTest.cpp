/*
 * Checks the table that says how each indicator is drawn, without painting anything. PlanSteps
 * turns a row, its parameter values and the period into steps with start bars, which describe()
 * writes as a short text to compare. IndicatorMinIndiPos gives the warm-up of the same row.
 * Further tests cover entries with too few values, lookup by name and the small expression
 * language behind the start bars.
 */
#include "ZorControl/kline/tech/draw/TechIndicatorTable.h"

#include <gtest/gtest.h>

#include <map>

namespace ZorControl::TechDraw {
namespace {

// Steps written as Z<colour> (zero line: g grid, z zero-line, p percent grid),
// L<line>@<start> (r or g after it for a fixed red or green), D dotted line,
// P plain line, S sticks, C<k> candles, B<k> bars, O@<start> dots, X boxes.
QString describe(const std::vector<TPlannedStep>& steps)
{
    QStringList parts;
    for (const auto& [step, start] : steps) {
        const QString at = QStringLiteral("%1@%2").arg(step.Line).arg(start);
        // A step kind without a case here adds no text, so a new kind needs its own letter before
        // the expectations can show it.
        switch (step.Kind) {
        case TStepKind::Zero:
            // The letter is picked by the enum's number, so the order of "gzp" must match the
            // order of the zero-line colours.
            parts << QStringLiteral("Z") + QString("gzp").at(int(step.Zero));
            break;
        case TStepKind::Line:
            // Only the fixed red and green are marked; a line in any other colour gets no suffix.
            parts << QStringLiteral("L") + at + (step.Color == clRed ? "r" : step.Color == clGreen ? "g" : "");
            break;
        case TStepKind::DottedLine:
            parts << QStringLiteral("D") + at;
            break;
        case TStepKind::PlainLine:
            parts << QStringLiteral("P") + at;
            break;
        case TStepKind::Sticks:
            parts << QStringLiteral("S") + at;
            break;
        case TStepKind::Candles:
            // The start is left out for candles, bars and boxes, so a change to it would not show
            // in the expectations.
            parts << QStringLiteral("C%1").arg(step.Line);
            break;
        case TStepKind::Bars:
            parts << QStringLiteral("B%1").arg(step.Line);
            break;
        case TStepKind::Dots:
            parts << QStringLiteral("O@%1").arg(start);
            break;
        case TStepKind::Boxes:
            parts << QStringLiteral("X");
            break;
        }
    }
    return parts.join(' ');
}

TTechParamData entry(const QString& name, std::vector<double> values)
{
    return {name, name, std::move(values), {}, {}};
}

struct TRowExpectation {
    const char* steps;
    // The warm-up is not simply the latest start: RSI has 4 although its last line starts at 7,
    // and SAR has 0 although its dots start at 2.
    int minIndiPos;
};

// Every row with P0..P4 = 2, 3, 5, 7, 11 in the day period.
const std::map<QString, TRowExpectation>& expectedRows()
{
    // With these values MACD's first line starts at P1 = 3 and its sticks at P1 + P2 = 8, while
    // KDJ starts at P0 + P1 = 5 and goes on at P0 + P1 + P2 = 10. B3612 has the fixed starts 6 and
    // 12, whatever the values are.
    static const std::map<QString, TRowExpectation> rows{
        {"EXPMA", {"C2 L0@2 L1@3", 3}},
        {"MACD", {"Zg S2@8 L0@3 L1@8", 8}},
        {"MTM", {"Zz L0@2 L1@5", 5}},
        {"KDJ", {"L0@5 L1@10 L2@10", 10}},
        {"RSI", {"L0@3 L1@4 L2@7", 4}},
        {"OBV", {"L0@0", 0}},
        {"PSY", {"L0@3", 3}},
        {"BOLL", {"B3 L0@2 L1@5 L2@5", 5}},
        {"WR", {"P0@2", 2}},
        {"CCI", {"L0@2 L1@5", 5}},
        {"ROC", {"Zz L0@2 L1@5", 5}},
        {"BRAR", {"L0@2 L1@2", 2}},
        {"BIAS", {"Zz L0@2 L1@3 L2@5", 5}},
        {"CR", {"Zz L0@2 L1@3 L2@5 L3@7 L4@11", 11}},
        {"B3612", {"Zz L0@6 L1@12", 12}},
        {"OSC", {"Zz L0@2 L1@5", 5}},
        {"DMI", {"L0@2 L1@2 L2@2 L3@2", 2}},
        {"TREND", {"C3 L0@2 L1@2 L2@2", 2}},
        {"EMV", {"Zz L0@2 L1@5", 5}},
        {"TAPI", {"Zz L0@2 L1@2", 2}},
        {"SAR", {"B1 O@2", 0}},
        {"DMA", {"L0@3 L1@5", 5}},
        {"TRIX", {"L0@2 D1@5", 5}},
        {"WVAD", {"L0@2 L1@5", 5}},
        {"VR", {"L0@2 L1@3", 3}},
        {"ASI", {"L0@0", 0}},
        {"TWR", {"X L0@2", 2}},
        {"CHAIKIN", {"Zp L0@3", 3}},
        {"SLOWKD", {"L0@10 L1@17", 17}},
        {"MASS", {"L0@3", 3}},
        {"PMA1", {"L0@2 L1@3", 3}},
        {"PMA2", {"L0@2 L1@2", 2}},
        {"ACD", {"L0@1 L1@2", 2}},
        {"AMV", {"L0@2 L1@3", 3}},
        {"BDZX", {"L0@26 L1@31", 31}},
        {"CYHT", {"L0@5 L1@10", 10}},
        {"DKX", {"L0@20 L1@22", 22}},
        {"MFI", {"L0@2 L1@5", 5}},
        {"QLCX", {"L0@2 L1@9", 9}},
        {"VMA", {"L0@2 L1@3", 3}},
        {"大单动能", {"Zg S0@2 L1@3 L2@5 L3@7", 7}},
        {"大单占比", {"Zg S0@2 L0@3 L1@5 L2@7", 7}},
        {"大单量差", {"Zg L0@2", 0}},
        {"大单买入", {"Zg L0@2r", 0}},
        {"大单卖出", {"Zg L0@2g", 0}},
        {"当日增量", {"Zg L0@2", 0}},
        {"累计大单", {"Zg L0@2 L1@3 L2@5", 0}},
        {"DDX", {"", 0}},
        {"DDY", {"", 0}},
        {"DDZ", {"", 0}},
    };
    return rows;
}

TEST(TechIndicatorTable, EveryRowHasItsStartBarsAndWarmUp)
{
    const auto& expected = expectedRows();
    // The lookup in the loop finds a table row with no expectation; the size finds an expectation
    // with no row.
    EXPECT_EQ(IndicatorTable().size(), expected.size());
    for (const TTechIndicator& row : IndicatorTable()) {
        const auto found = expected.find(row.Name);
        ASSERT_NE(found, expected.end()) << row.Name.toStdString();
        const TTechParamData values = entry(row.Name, {2, 3, 5, 7, 11});
        EXPECT_EQ(describe(PlanSteps(row, values, hpDay)), QString::fromUtf8(found->second.steps))
            << row.Name.toStdString();
        EXPECT_EQ(IndicatorMinIndiPos(row, values), found->second.minIndiPos) << row.Name.toStdString();
    }
}

TEST(TechIndicatorTable, ShortEntriesSkipTheLinesTheyCannotStart)
{
    // A step whose start needs a missing value is dropped and the others stay: KDJ with 9 and 3
    // keeps its first line at 9 + 3 = 12. A warm-up that needs a missing value becomes 0. The
    // period affects only the steps, so 大单动能 by week plans nothing but still has a warm-up of 7.
    const struct {
        const char* name;
        std::vector<double> values;
        THistoryPeriod period;
        const char* steps;
        int minIndiPos;
    } cases[] = {
        {"CR", {2, 3, 5}, hpDay, "Zz L0@2 L1@3 L2@5", 0},
        {"MACD", {12, 26}, hpDay, "Zg", 0},
        {"MACD", {}, hpDay, "Zg", 0},
        {"EXPMA", {}, hpDay, "C2", 0},
        {"SAR", {}, hpDay, "B1", 0},
        {"B3612", {}, hpDay, "Zz L0@6 L1@12", 12},
        {"KDJ", {9, 3}, hpDay, "L0@12", 0},
        {"大单动能", {2, 3, 5, 7}, hpWeek, "", 7},
        {"累计大单", {2, 3, 5}, hpMin5, "", 0},
    };
    for (const auto& c : cases) {
        const QString name = QString::fromUtf8(c.name);
        const TTechIndicator* row = FindIndicator(name);
        // The row is dereferenced below, so a missing one must end the test here.
        ASSERT_NE(row, nullptr) << c.name;
        const TTechParamData values = entry(name, c.values);
        EXPECT_EQ(describe(PlanSteps(*row, values, c.period)), QString::fromUtf8(c.steps)) << c.name;
        EXPECT_EQ(IndicatorMinIndiPos(*row, values), c.minIndiPos) << c.name;
    }
}

TEST(TechIndicatorTable, NamesAreMatchedExactly)
{
    EXPECT_NE(FindIndicator(QStringLiteral("MACD")), nullptr);
    EXPECT_EQ(FindIndicator(QStringLiteral("macd")), nullptr);
    // ICI is drawn by the pane as a special name and has no row in the table.
    EXPECT_EQ(FindIndicator(QStringLiteral("ICI")), nullptr);
}

TEST(TechIndicatorTable, StartBarExpressions)
{
    // The last two values test the conversion to a bar: 7.6 rounds to 8 and NaN counts as 0.
    const TTechParamData values = entry("x", {2, 3, 5, 7.6, std::nan("")});
    const struct {
        const char* expr;
        // Empty means that the expression has no value, which differs from a start at bar 0. One
        // missing parameter is enough, as in max(P0,P9), and so is malformed or leftover text, as
        // in "P0 P1".
        std::optional<int> value;
    } cases[] = {
        {"0", 0},           {"21", 21},        {"P0", 2},           {"P0 + P1 + 21", 26},
        {"2*P0+1", 5},      {"max(P0,P2)", 5}, {"max(P0+1,P1+1)", 4}, {"max(P0,P1)+P0", 5},
        {"P3", 8},          {"P4", 0},         {"P5", std::nullopt}, {"max(P0,P9)", std::nullopt},
        {"", std::nullopt}, {"P", std::nullopt}, {"max(P0", std::nullopt}, {"P0+", std::nullopt},
        {"P0 P1", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(EvalBarExpr(c.expr, values), c.value) << c.expr;
}

}  // namespace
}  // namespace ZorControl::TechDraw
