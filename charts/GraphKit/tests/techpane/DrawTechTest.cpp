/*
 * Paints a pane through DrawTech and checks single pixels, the values written back to the pane
 * (MinIndiPos and the range) and the global GDDEXYZStep. Lines, range, margins and the SeriesRange
 * callback have to be set before draw(), because it paints at once. With the range 10 to 0, a
 * value v lies at y = 120 - 10v, which is where most of the pixel positions come from.
 */
#include "GraphKit/techpane/DrawTech.h"

#include "GraphKit/techparam/TechParam.h"

#include "techpane/TechPaneFixture.h"

#include <stdexcept>

namespace graphkittest {
namespace {

// Drawing sets the program's line selection (GDDEXYZStep); each case gives it back.
class DrawTechTest : public TechPaneTest {
protected:
    ~DrawTechTest() override { GraphKit::GDDEXYZStep = savedStep_; }

    void draw(const char* name, const std::vector<std::int32_t>& params, THistoryPeriod period = THistoryPeriod::Day)
    {
        pane.TechName = QString::fromUtf8(name);
        pane.Param = GraphKit::ValueEntry(pane.TechName, params);
        pane.Period = period;
        paint([&](QPainter& canvas) { GraphKit::DrawTech(canvas, pane); });
    }

private:
    const std::int32_t savedStep_ = GraphKit::GDDEXYZStep;
};

TEST_F(DrawTechTest, WarmUpByName)
{
    struct Case {
        const char* name;
        std::vector<std::int32_t> params;
        THistoryPeriod period;
        int minIndiPos;
    };
    // BOLL with 20 gives 41 here but 40 from TechWarmUpCount, so the two counts are not
    // interchangeable.
    const Case cases[] = {
        {"MACD", {12, 26, 9}, THistoryPeriod::Day, 35},
        {"RSI", {6, 12, 24}, THistoryPeriod::Day, 13},
        {"BOLL", {20}, THistoryPeriod::Day, 41},
        {"B3612", {}, THistoryPeriod::Day, 12},
        {"DMA", {10, 50, 30}, THistoryPeriod::Day, 60},
        {"大单动能", {5, 10, 20, 30}, THistoryPeriod::Month, 30},
        {"大单买入", {5}, THistoryPeriod::Week, 0},
        {"累计大单", {5, 6, 7}, THistoryPeriod::Day, 0},
        {"NOROW", {5}, THistoryPeriod::Day, 0},
    };
    for (const Case& c : cases) {
        // Expected counts include 0, so -1 shows that DrawTech wrote the value and did not just
        // leave it.
        pane.MinIndiPos = -1;
        draw(c.name, c.params, c.period);
        EXPECT_EQ(pane.MinIndiPos, c.minIndiPos) << c.name;
    }
}

TEST_F(DrawTechTest, ShortParameterEntryReadsMissingValuesAsZero)
{
    // CR reads P0 to P4; the entry has two. Line k lies at k + 1: y = 110 - 10k.
    flatLines({1, 2, 3, 4, 5});
    draw("CR", {5, 10});
    EXPECT_EQ(pane.MinIndiPos, 10);
    EXPECT_TRUE(is(66, 90, KeyColour("tech[2]")));  // from bar 0
    EXPECT_TRUE(is(66, 70, KeyColour("tech[4]")));
    EXPECT_TRUE(is(66, 110, Page));                   // line 0 from bar 5
    EXPECT_TRUE(is(96, 110, KeyColour("tech[0]")));
}

TEST_F(DrawTechTest, ShortMacdEntryStillDrawsItsLines)
{
    pane.MinTechValue = -10;
    flatLines({2, 4, 6});
    draw("MACD", {1, 2});
    EXPECT_EQ(pane.MinIndiPos, 2);
    // On 10 to -10 the value 6 lies at y = 40 and zero at y = 70, so y = 45 falls inside the
    // stick. The value 2 lies at 20 + 100 x 8 / 20 = 60.
    EXPECT_TRUE(is(BarX(2), 45, PriceUp));          // the sticks of line 2
    EXPECT_TRUE(is(84, 60, KeyColour("tech[0]")));  // y(2) on 10 to -10
}

TEST_F(DrawTechTest, LargeOrderEnergyDrawsLinesZeroToTwoInTheDayPeriod)
{
    flatLines({1, 2, 3, 4});
    draw("大单动能", {0, 1, 1, 1});
    EXPECT_TRUE(is(72, 110, KeyColour("tech[0]")));
    EXPECT_TRUE(is(72, 80, Page));  // line 3 is not drawn
}

TEST_F(DrawTechTest, LinkageFixesItsRange)
{
    flatLines({0.5F, -0.5F});
    draw("联动系数", {});
    EXPECT_EQ(pane.MaxTechValue, 1);
    EXPECT_EQ(pane.MinTechValue, -1);
    EXPECT_TRUE(is(66, 47, KeyColour("MA[0]")));  // 20 + 2 + R(50 x 0.5)
}

TEST_F(DrawTechTest, NotAvailableDrawsOnlyThePicture)
{
    pane.TechNA = true;
    pane.LeftMargin = 40;
    flatLines({5});
    draw("MACD", {12, 26, 9});
    // The value 5 would lie at y = 70, so background colour there means no line was drawn over it.
    EXPECT_TRUE(is(150, 70, Backgd));
    EXPECT_TRUE(is(42, 7, Backgd));
    EXPECT_TRUE(is(41, 70, Page));
}

TEST_F(DrawTechTest, AnErrorOfTheSeriesLeavesThePaintWithoutThrowing)
{
    pane.SeriesRange = []() -> std::pair<float, float> { throw std::runtime_error("series gone"); };
    draw("DDX", {});
    EXPECT_TRUE(is(150, 70, Backgd));  // cleared before the series failed
    // The step is set to -1 before the first range is requested, so an error in that request
    // leaves it there.
    EXPECT_EQ(GraphKit::GDDEXYZStep, -1);
}

TEST_F(DrawTechTest, DDXTakesRangesForItsBarsAndItsLines)
{
    flatLines({5, 5, 2, 2});
    std::vector<int> steps;
    // Records the step in force at each request: DrawTech sets the global first and then asks for
    // the range, and the last step, 1, stays set after the paint.
    pane.SeriesRange = [&steps] {
        steps.push_back(GraphKit::GDDEXYZStep);
        return std::pair{10.0F, -10.0F};
    };
    draw("DDX", {});
    EXPECT_EQ(steps, (std::vector<int>{-1, 0, 1}));
    EXPECT_EQ(GraphKit::GDDEXYZStep, 1);
    EXPECT_TRUE(is(BarX(0), 31, CandleUp));            // a bar of 5 / 10 x 12 pixels above 32
    EXPECT_TRUE(is(66, 45, KeyColour("tech[1]")));  // y(5) on 10 to -10
}

TEST_F(DrawTechTest, TitleAppendsTheValueItems)
{
    GraphKit::TTechParamData entry = GraphKit::ValueEntry(QStringLiteral("MACD"), {12, 26, 9});
    entry.FullName = QStringLiteral("MACD指标");
    EXPECT_EQ(GraphKit::TechTitleText(entry), QStringLiteral("MACD指标: (12,26,9)"));
    entry.ValueItems.clear();
    EXPECT_EQ(GraphKit::TechTitleText(entry), QStringLiteral("MACD指标"));
}

}  // namespace
}  // namespace graphkittest
