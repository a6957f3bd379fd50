/*
 * Drives the static engine with two small test routines and checks what reaches the caller's
 * values: bars, parameters, period and code go in through the setters, and Calc looks up the
 * routine by name and runs it. Values stay as given without bars, are emptied for a name without a
 * routine, and keep whatever a failing routine had written. The rest covers who owns the bars,
 * which engines the factory shares, and the dynamic engine, which takes a period but neither bars
 * nor calculations.
 */
#include "GraphKit/techengine/DynamicTechCalcEngine.h"
#include "GraphKit/techengine/StaticTechCalcEngine.h"
#include "GraphKit/techengine/TechEngineFactory.h"
#include "GraphKit/techengine/TechValueFields.h"
#include "IndicatorFixture.h"

#include <gtest/gtest.h>

namespace GraphKit {
namespace {

using testing::BarsClosingAt;
using testing::FixedParams;

// Line 0: the closes; line 1: item 0 of "MACD", the period and the code number.
void EchoRoutine(const TTechCalcInput& input, TTechValue& values)
{
    // The lines are built apart and moved out at the end. When ParamItem throws, the caller's
    // values are therefore still untouched, which the failure test relies on.
    TTechValue result{GetFieldArray(input.Bars, QStringLiteral("Close")), {}};
    // A float holds whole numbers exactly up to 2^24, so a code such as 600000 survives the
    // conversion.
    result[1] = {static_cast<float>(input.ParamItem(QStringLiteral("MACD"), 0)),
                 static_cast<float>(input.Period), static_cast<float>(input.CodeNum)};
    values = std::move(result);
}

// Sizes its lines in place, writes one value, then fails.
void FailingInPlaceRoutine(const TTechCalcInput& input, TTechValue& values)
{
    SizeTechValue(values, 2, input.Bars.size());
    values[0][0] = 7.0f;
    throw ETechCalcError("window past the bars");
}

class TechEngineCalc : public ::testing::Test {
protected:
    TechEngineCalc()
    {
        routines.Register(QStringLiteral("MACD"), EchoRoutine);
        routines.Register(QStringLiteral("KDJ"), FailingInPlaceRoutine);
        params.entries[QStringLiteral("MACD")] = {12, 26, 9};
        // The engine keeps the pointer, so a later change to the entries is seen by the next Calc
        // without setting it again.
        engine.SetTechParam(&params);
    }

    // Members are initialised in declaration order: the table must stand before the engine that is
    // constructed from it.
    TTechDispatchTable routines;
    FixedParams params;
    TStaticTechCalcEngine engine{routines};
    const TTechValue previous{{1.0f, 2.0f}};
};

TEST_F(TechEngineCalc, WithoutBarsValuesStay)
{
    TTechValue values = previous;
    engine.Calc(QStringLiteral("MACD"), values);
    EXPECT_EQ(values, previous);
    // An empty set of bars counts the same as none set.
    engine.SetData({});
    engine.Calc(QStringLiteral("MACD"), values);
    EXPECT_EQ(values, previous);
}

TEST_F(TechEngineCalc, NameWithoutRoutineEmptiesValues)
{
    engine.SetData(BarsClosingAt({10}));
    // In turn: wrong case, empty name, an indicator left out of this table, and an arbitrary word.
    for (const QString& name : {QStringLiteral("macd"), QString(), QStringLiteral("EXPMA"), QStringLiteral("XYZ")}) {
        TTechValue values = previous;
        engine.Calc(name, values);
        EXPECT_TRUE(values.empty()) << name.toStdString();
    }
}

TEST_F(TechEngineCalc, RoutineReadsBarsParamsPeriodAndCode)
{
    engine.SetPeriod(THistoryPeriod::Week);
    engine.SetData(BarsClosingAt({10, 11}), 600000);
    TTechValue values;
    engine.Calc(QStringLiteral("MACD"), values);
    // 12 is item 0 of the entry, 2 is the weekly period as a number, and 600000 is the code given
    // with the bars.
    EXPECT_EQ(values, (TTechValue{{10, 11}, {12, 2, 600000}}));
    engine.SetHisData(std::make_shared<const THisData>(BarsClosingAt({9})));
    engine.Calc(QStringLiteral("MACD"), values);
    // Setting bars without a code puts CurrentCode in place of the earlier 600000, while the
    // period stays at Week.
    EXPECT_EQ(values, (TTechValue{{9}, {12, 2, ITechCalcEngine::CurrentCode}}));
}

TEST_F(TechEngineCalc, FailureKeepsWhatTheRoutineWrote)
{
    engine.SetData(BarsClosingAt({10, 11}));
    TTechValue values;
    engine.Calc(QStringLiteral("KDJ"), values);
    // The routine had sized two lines of two values and written the 7 before it threw; the engine
    // absorbs the exception and does not roll back.
    EXPECT_EQ(values, (TTechValue{{7, 0}, {0, 0}}));

    params.entries.clear();  // a new-set routine failing on its missing entry leaves values as given
    // The assignment yields values itself, so it is reset and passed to Calc in one expression.
    engine.Calc(QStringLiteral("MACD"), values = {});
    EXPECT_TRUE(values.empty());
    // With no parameter store the routine fails on its item in the same way as with a missing
    // entry.
    engine.SetTechParam(nullptr);
    engine.Calc(QStringLiteral("MACD"), values = previous);
    EXPECT_EQ(values, previous);
}

TEST_F(TechEngineCalc, UsersOfOneEngineGetTheBarsTheySetLast)
{
    const THisData first = BarsClosingAt({1, 2});
    const THisData second = BarsClosingAt({3});
    TTechValue firstValues, secondValues;
    // The second round returns to the first bars after the second were set, so a result kept from
    // an earlier call would show.
    for (int round = 0; round < 2; ++round) {
        engine.SetData(first);
        engine.Calc(QStringLiteral("MACD"), firstValues);
        engine.SetData(second);
        engine.Calc(QStringLiteral("MACD"), secondValues);
        EXPECT_EQ(firstValues[0], (std::vector<float>{1, 2}));
        EXPECT_EQ(secondValues[0], (std::vector<float>{3}));
    }
}

TEST(TechEngineBars, SetDataCopiesAndSetHisDataShares)
{
    TStaticTechCalcEngine engine;
    THisData bars = BarsClosingAt({10});
    engine.SetData(bars);
    // Changing the caller's bars afterwards must not reach the engine's copy, which still closes
    // at 10.
    bars[0].Close = 11;
    EXPECT_EQ(engine.GetHisData()->at(0).Close, 10);
    const auto shared = std::make_shared<const THisData>(bars);
    engine.SetHisData(shared);
    // Equal pointers mean that the engine holds the very same bars rather than a copy.
    EXPECT_EQ(engine.GetHisData(), shared);
}

TEST(TechEngineFactory, SharedEnginesAreCreatedOnce)
{
    const auto first = TTechEngineFactory::CreateStaticTechEngine();
    const auto second = TTechEngineFactory::CreateStaticTechEngine2();
    EXPECT_EQ(first, TTechEngineFactory::CreateStaticTechEngine());
    EXPECT_EQ(second, TTechEngineFactory::CreateStaticTechEngine2());
    EXPECT_NE(first, second);
    EXPECT_EQ(TTechEngineFactory::CreateDynamicTechEngine(), TTechEngineFactory::CreateDynamicTechEngine());

    // Bars set on one shared engine must not appear in the other: the first still has one bar
    // after the second got two.
    first->SetData(BarsClosingAt({10}));
    second->SetData(BarsClosingAt({20, 21}));
    EXPECT_EQ(first->GetHisData()->size(), 1u);
}

TEST(TechEngineDynamic, ComputesNothingAndHoldsNoBars)
{
    TDynamicTechCalcEngine engine;
    engine.SetData(BarsClosingAt({10}));
    engine.SetPeriod(THistoryPeriod::Month);
    // Both outputs start filled, so clearing them would be noticed as well as writing to them.
    TTechValue values{{1}};
    TTechMarkerData markers{{{1, 1}}};
    engine.Calc(QStringLiteral("MACD"), values);
    engine.CalcMarkers(QStringLiteral("MACD"), values, markers);
    EXPECT_EQ(values, (TTechValue{{1}}));
    EXPECT_EQ(markers.Items.size(), 1u);
    // The bars pointer is dereferenced here: it must point to an empty set, not be null.
    EXPECT_TRUE(engine.GetHisData()->empty());
    EXPECT_EQ(engine.GetPeriod(), THistoryPeriod::Month);
}

}  // namespace
}  // namespace GraphKit
