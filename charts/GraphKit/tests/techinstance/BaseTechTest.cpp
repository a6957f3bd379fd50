/*
 * Feeds TBaseTech from an in-memory engine and checks the lines and markers that SetData stores,
 * then the bounds that GetMaxMinValue leaves for GetMinValue and GetMaxValue. The fake engine
 * records the bars, code and name that reach it, so the tests can follow that path. The range
 * cases also depend on the global GDDEXYZStep, which their fixture resets and restores. A last
 * table checks TechWarmUpCount on its own.
 */
#include "GraphKit/techinstance/BaseTech.h"
#include "GraphKit/techinstance/TechWarmUp.h"
#include "GraphKit/techparam/TechParam.h"

#include <gtest/gtest.h>

#include <limits>

namespace GraphKit {
namespace {

// Answers every name with fixed lines and one marker, and records what it was given.
class FakeEngine : public ITechCalcEngine {
public:
    // Ignores the bars, so the lines are the same even after empty bars were set. An empty
    // GetData() therefore has to come from the tech, not from here.
    void Calc(const QString& name, TTechValue& values) override
    {
        calcName = name;
        values = lines;
    }
    void CalcMarkers(const QString& name, const TTechValue& values, TTechMarkerData& markers) override
    {
        markerName = name;
        markerInput = values;
        markers.Items = {{20240102, 1}};
    }
    void SetData(const THisData& bars, std::int32_t codeNum) override
    {
        barsSet = bars;
        codeSet = codeNum;
    }
    std::shared_ptr<const THisData> GetHisData() const override { return std::make_shared<THisData>(barsSet); }
    void SetHisData(std::shared_ptr<const THisData>, std::int32_t) override {}
    void SetTechParam(const ITechParamSource*) override {}
    THistoryPeriod GetPeriod() const override { return {}; }
    void SetPeriod(THistoryPeriod) override {}

    TTechValue lines{{1.0f, 2.0f}, {3.0f, 4.0f}};
    QString calcName, markerName;
    TTechValue markerInput;
    THisData barsSet;
    std::int32_t codeSet = -1;
};

const THisData twoBars{{20240102, 10, 11, 9, 10, 100, 10}, {20240103, 10, 12, 9, 11, 100, 10}};

class BaseTechData : public ::testing::Test {
protected:
    BaseTechData()
    {
        tech.SetTechCalcEngine(engine);
        tech.SetTechName(QStringLiteral("MACD"));
    }
    std::shared_ptr<FakeEngine> engine = std::make_shared<FakeEngine>();
    TBaseTech tech;
};

TEST_F(BaseTechData, BarsGiveTheLinesAndTheirMarkersOfTheName)
{
    tech.SetData(twoBars, 600000);
    EXPECT_EQ(engine->barsSet.size(), 2u);
    EXPECT_EQ(engine->codeSet, 600000);
    EXPECT_EQ(engine->calcName, QStringLiteral("MACD"));
    EXPECT_EQ(engine->markerName, QStringLiteral("MACD"));
    // Holds only if Calc ran before CalcMarkers and its result was passed on, since markerInput
    // starts out empty.
    EXPECT_EQ(engine->markerInput, engine->lines);
    EXPECT_EQ(tech.GetData(), engine->lines);
    ASSERT_EQ(tech.GetTechMarkerData().Items.size(), 1u);
}

TEST_F(BaseTechData, NoBarsEmptyTheLinesButKeepTheMarkers)
{
    tech.SetData(twoBars);
    tech.SetData({});
    EXPECT_TRUE(engine->barsSet.empty());
    EXPECT_TRUE(tech.GetData().empty());
    EXPECT_EQ(tech.GetTechMarkerData().Items.size(), 1u);
}

TEST(BaseTechWithoutEngine, SetDataDoesNothing)
{
    TBaseTech tech;
    tech.SetTechName(QStringLiteral("MACD"));
    tech.SetData(twoBars);
    EXPECT_TRUE(tech.GetData().empty());
    EXPECT_TRUE(tech.GetTechMarkerData().Items.empty());
}

// --- Value range -------------------------------------------------------------

// A tech with the given lines. The cases start from the program's first line
// selection (GDDEXYZStep 0), whatever a drawing left it at; it is restored after each.
class BaseTechRange : public ::testing::Test {
protected:
    // savedStep has a member initialiser, so it reads the global before this body sets it to 0.
    // Saving after the assignment would restore 0 instead.
    BaseTechRange() { GDDEXYZStep = 0; }
    ~BaseTechRange() override { GDDEXYZStep = savedStep; }

    // The lines must be in place before SetData, where the tech takes them over. Their length need
    // not match twoBars, but the bars must not be empty, or the tech ends up without lines.
    void Load(const QString& name, TTechValue lines)
    {
        auto engine = std::make_shared<FakeEngine>();
        engine->lines = std::move(lines);
        tech.SetTechCalcEngine(engine);
        tech.SetTechName(name);
        tech.SetData(twoBars);
    }
    void ExpectRange(float min, float max) const
    {
        EXPECT_EQ(tech.GetMinValue(), min);
        EXPECT_EQ(tech.GetMaxValue(), max);
    }

    const std::int32_t savedStep = GDDEXYZStep;
    TBaseTech tech;
};

TEST_F(BaseTechRange, WarmUpPastTheStartMovesTheStart)
{
    TTechValue lines(1, TTechValue::value_type(40, 1.0f));
    // Index 25 is the last one inside a warm-up of 26. The start becomes the larger of 10 and 26,
    // so 100 is left out and 7 is the maximum. With warm-up 0 the window starts at 10 and takes in
    // the 100.
    lines[0][25] = 100.0f;
    lines[0][26] = 7.0f;
    Load(QStringLiteral("MACD"), lines);
    tech.GetMaxMinValue(10, 39, 26);
    ExpectRange(1.0f, 7.0f);
    tech.GetMaxMinValue(10, 39, 0);
    ExpectRange(1.0f, 100.0f);
}

TEST_F(BaseTechRange, MainForceAndRetailLinesLeaveZerosOutOfTheMinimum)
{
    const struct {
        const char* name;
        float min;
    } cases[] = {{"散户线", 3.0f}, {"主力持仓", 3.0f}, {"MACD", 0.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Load(QString::fromUtf8(c.name), {{0.0f, 0.0f, 5.0f, 3.0f}});
        tech.GetMaxMinValue(0, 3, 0);
        ExpectRange(c.min, 5.0f);
    }
}

TEST_F(BaseTechRange, NoLinesLeaveTheStartingBounds)
{
    Load(QStringLiteral("MACD"), {});
    tech.GetMaxMinValue(0, 10, 0);
    // The minimum starts very high and the maximum at the smallest positive float, so without
    // values the minimum stays above the maximum.
    ExpectRange(3.4e38f, std::numeric_limits<float>::denorm_min());
    EXPECT_EQ(tech.GetMaxValue(), 1.401298e-45f);
}

TEST_F(BaseTechRange, StepSelectsTheLinesTaken)
{
    const struct {
        std::int32_t step;
        float min, max;
    } cases[] = {{-1, -3.0f, 30.0f}, {0, 1.0f, 2.0f}, {1, -3.0f, 30.0f}, {2, -3.0f, 30.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.step);
        GDDEXYZStep = c.step;
        Load(QStringLiteral("DDX"), {{1.0f, 2.0f}, {10.0f, 30.0f}, {-3.0f, 4.0f}});
        tech.GetMaxMinValue(0, 1, 0);
        ExpectRange(c.min, c.max);
    }
    GDDEXYZStep = -1;
    Load(QStringLiteral("DDX"), {{-9.0f, 2.0f}, {10.0f, 30.0f}});
    tech.GetMaxMinValue(0, 1, 0);
    ExpectRange(-9.0f, 30.0f);
}

TEST_F(BaseTechRange, WindowIsClampedToEachLine)
{
    GDDEXYZStep = -1;
    Load(QStringLiteral("MACD"), {{1.0f, 2.0f, 3.0f, 4.0f}, {50.0f}});
    tech.GetMaxMinValue(2, 100, 0);  // the short line starts past its end
    ExpectRange(3.0f, 4.0f);
    // Negative start and warm-up clamp to index 0, which leaves the first value of each line: 1
    // and 50.
    tech.GetMaxMinValue(-5, 0, -5);
    ExpectRange(1.0f, 50.0f);
    tech.GetMaxMinValue(3, 1, 0);  // an empty window
    ExpectRange(3.4e38f, std::numeric_limits<float>::denorm_min());
}

// --- Warm-up per indicator ---------------------------------------------------

TEST(TechWarmUp, FollowsTheIndicatorsPeriods)
{
    // MACD adds its third value to the larger of the first two: 26 + 9 = 35. DMA gives 50 + 10 =
    // 60 whether the third value is 10 or 30. BOLL gives 40 for 20, with or without a second
    // value.
    const struct {
        const char* name;
        std::vector<std::int32_t> values;
        std::int32_t warmUp;
    } cases[] = {
        {"MACD", {12, 26, 9}, 35},    // slower EMA, then the signal line
        {"MACD", {30, 12, 9}, 39},    // the larger of the two periods
        {"DMA", {10, 50, 10}, 60},    // the short period again, not item 2
        {"DMA", {10, 50, 30}, 60},
        {"BOLL", {20}, 40},
        {"BOLL", {20, 2}, 40},
        {"EXPMA", {5, 10, 20, 60}, 60},
        {"SAR", {10, 2, 20}, 20},
        {"KDJ", {9, 3, 3}, 9},
        {"MACD", {12}, 12},           // missing items count as 0
        {"VR", {}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TechWarmUpCount(ValueEntry(QString::fromUtf8(c.name), c.values)), c.warmUp);
    }
}

}  // namespace
}  // namespace GraphKit
