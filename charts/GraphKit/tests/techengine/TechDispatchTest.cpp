/*
 * Checks the table that maps indicator names to calculation routines, and the helpers that take
 * one field out of the bars or resize an indicator's lines. The dispatch tests register an empty
 * routine and compare function pointers, so nothing is calculated there. The value tests compare
 * whole lines with literals.
 */
#include "GraphKit/techengine/TechDispatch.h"
#include "GraphKit/techengine/TechValueFields.h"

#include <gtest/gtest.h>

#include <set>

namespace GraphKit {
namespace {

void NoRoutine(const TTechCalcInput&, TTechValue&) {}

TEST(TechDispatch, RegistersOnlyTheIndicatorNames)
{
    std::set<QString> names;
    for (const char16_t* name : TechIndicatorNames)
        names.insert(QString::fromUtf16(name));
    // A set drops duplicates, so equal sizes mean that no name is listed twice.
    EXPECT_EQ(names.size(), TechIndicatorNames.size());

    TTechDispatchTable table;
    table.Register(QStringLiteral("操盘线"), NoRoutine);
    table.Register(QStringLiteral("EXPMA"), NoRoutine);
    EXPECT_EQ(table.Find(QStringLiteral("操盘线")), &NoRoutine);
    // Lookup is case-sensitive and gives nullptr both for a wrong spelling and for an indicator
    // that was not registered in this table.
    EXPECT_EQ(table.Find(QStringLiteral("expma")), nullptr);
    EXPECT_EQ(table.Find(QStringLiteral("MACD")), nullptr);
    EXPECT_THROW(table.Register(QStringLiteral("Macd"), NoRoutine), std::invalid_argument);
    EXPECT_THROW(table.Register(QString(), NoRoutine), std::invalid_argument);
}

TEST(TechDispatch, EveryIndicatorNameHasItsRoutine)
{
    for (const char16_t* name : TechIndicatorNames)
        EXPECT_NE(DefaultTechDispatchTable().Find(QString::fromUtf16(name)), nullptr)
            << QString::fromUtf16(name).toStdString();
}

TEST(TechDispatch, ParamItemNeedsStoreAndItem)
{
    const THisData bars;
    EXPECT_THROW((TTechCalcInput{bars}.ParamItem(QStringLiteral("MACD"), 0)), ETechCalcError);
}

TEST(TechValueFields, FieldArrayBySelector)
{
    // Within a bar each price field has its own number and the second bar adds ten, so a wrong
    // field or bar shows at once.
    const THisData bars{{20240102, 1, 2, 3, 4, 5, 6}, {20240103, 11, 12, 13, 14, 15, 16}};
    struct Case {
        const char* selector;
        std::vector<float> values;
    } const cases[] = {{"Open", {1, 11}},   {"High", {2, 12}},   {"Low", {3, 13}},    {"Close", {4, 14}},
                       {"Amount", {5, 15}}, {"Volume", {6, 16}}, {"close", {0, 0}}, {"", {0, 0}}};
    for (const Case& c : cases)
        EXPECT_EQ(GetFieldArray(bars, QString::fromLatin1(c.selector)), c.values) << c.selector;
}

TEST(TechValueFields, SizingKeepsPresentValues)
{
    TTechValue values{{1, 2, 3}};
    SizeTechValue(values, 2, 4);
    // Growing pads with zeros behind the present values; shrinking cuts surplus lines and values.
    EXPECT_EQ(values, (TTechValue{{1, 2, 3, 0}, {0, 0, 0, 0}}));
    SizeTechValue(values, 1, 2);
    EXPECT_EQ(values, (TTechValue{{1, 2}}));
}

}  // namespace
}  // namespace GraphKit
