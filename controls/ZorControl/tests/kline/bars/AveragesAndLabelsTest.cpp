#include "BarsTestChart.h"

#include "ZorControl/kline/bars/MaxMinLabels.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace ZorControl::KLineBarsFixture {
namespace {

// An average whose values are set by the test and kept through recalculations.
class TFixedMA : public TBaseMA {
public:
    TFixedMA(int n, std::vector<float> values) : TBaseMA(n) { FValues = std::move(values); }
    void SetData(std::span<const float>, std::span<const float>) override {}
};

constexpr TColor AverageColour = 0x00FFFF;

// Ten bars from 10 to 20 at zoom 12 (6 pixels apart) with price average slot 2 as given.
struct TAverageChart : TBarsTestChart {
    explicit TAverageChart(int n, std::vector<float> values)
    {
        THisData bars;
        for (int i = 0; i < 10; ++i)
            bars.push_back(Bar(i, 15, 20, 10, 15));
        show(bars, 12);
        chart.Data.SetMA(2, std::make_unique<TFixedMA>(n, std::move(values)));
        chart.Data.SetTechColor(2, AverageColour);
        chart.ScopeStatType = sstStockInfo;  // no highest and lowest labels
    }
    QRgb colour() const { return rgb(AverageColour); }
};

// The line starts at the first value within the scale from bar max(N,
// ViewStartPos) on, clamps later values into the pane and leaves out its last point.
TEST(KLineAverages, StartAtTheFirstValueInRangeAndClampTheRest)
{
    TAverageChart t(3, {15, 15, 15, 30, 12, 25, 15, 15, 15, 15});
    t.render();
    EXPECT_TRUE(t.columnFreeOf(t.x(2), t.colour())) << "before N, though in range";
    EXPECT_TRUE(t.columnFreeOf(t.x(3), t.colour())) << "above the scale before the first point";
    EXPECT_EQ(t.at(t.x(4), t.y(12)), t.colour()) << "the first point";
    EXPECT_EQ(t.at(t.x(5), t.chart.Geometry.KLineRect.Top), t.colour()) << "25 clamped to the top";
    EXPECT_EQ(t.at(t.x(8), t.y(15)), t.colour());
    EXPECT_NE(t.at(t.x(9), t.y(15)), t.colour()) << "the last point";
}

TEST(KLineAverages, AnAverageShorterThanTheBarsEndsAtItsLastValue)
{
    TAverageChart t(3, {15, 15, 15, 15, 15, 15, 15});
    t.render();
    EXPECT_EQ(t.at(t.x(5), t.y(15)), t.colour());
    for (int i = 7; i < 10; ++i)
        EXPECT_TRUE(t.columnFreeOf(t.x(i), t.colour())) << "bar " << i;
}

struct TNoLineCase {
    const char* name;
    int n;
    std::vector<float> values;
};

TEST(KLineAverages, DrawNothingForShortOrOutOfRangeAverages)
{
    const TNoLineCase cases[] = {
        {"length 1", 1, std::vector<float>(10, 15)},
        {"longer than the window", 10, std::vector<float>(10, 15)},
        {"no values", 3, {}},
        {"first value in range at the last bar", 3, {15, 15, 15, 9, 9, 9, 21, 21, 21, 15}},
    };
    for (const auto& c : cases) {
        TAverageChart t(c.n, c.values);
        t.render();
        for (int i = 0; i < 10; ++i)
            EXPECT_TRUE(t.columnFreeOf(t.x(i), t.colour())) << c.name << ", bar " << i;
    }
}

// Volume averages run in the volume pane in the colours of their slots and
// stay out of layouts without it.
TEST(KLineAverages, VolumeAveragesFollowTheVolumePane)
{
    for (TKLineDisplayMode mode : {kdmKVT, kdmK}) {
        TBarsTestChart t;
        t.chart.Data.SetTechParamName({TTechParamData{"VOLMA", "", {0, 3, 0}, {}, ""}});
        t.chart.Data.SetTechColor(1, AverageColour);
        THisData bars;
        for (int i = 0; i < 10; ++i)
            bars.push_back(Bar(i, 15, 20, 10, 15, 1000));
        t.chart.Data.SetKLineDisplayMode(mode);
        t.show(bars, 12);
        t.render();
        const QRgb expected = mode == kdmKVT ? TBarsTestChart::rgb(AverageColour) : t.background();
        EXPECT_EQ(t.at(t.x(5), t.chart.Geometry.VolumeRect.Top), expected) << mode;
    }
}

TEST(KLinePriceLabels, SitOnTheSideTowardsThePanesMiddle)
{
    using KLineBars::HighestLabelPlace;
    using KLineBars::LowestLabelPlace;
    using KLineBars::TPriceLabelPlace;
    const int middle = 300;
    EXPECT_EQ(HighestLabelPlace(100, 50, middle), (TPriceLabelPlace{{102, 50}, false, 112, 47}));
    EXPECT_EQ(HighestLabelPlace(300, 50, middle), (TPriceLabelPlace{{302, 50}, false, 312, 47})) << "at the middle";
    EXPECT_EQ(HighestLabelPlace(301, 50, middle), (TPriceLabelPlace{{299, 50}, true, 286, 47}));
    EXPECT_EQ(LowestLabelPlace(100, 200, middle), (TPriceLabelPlace{{102, 198}, false, 113, 185}));
    EXPECT_EQ(LowestLabelPlace(301, 200, middle), (TPriceLabelPlace{{299, 198}, true, 289, 185}));
}

struct TLabelCase {
    const char* name;
    TScopeStatType scope;
    bool suppressAverages;
    bool labels;
    bool averages;
};

// The labels' arrows point at the highest and lowest bars; a range statistic
// hides the labels, the owner's flag the average lines.
TEST(KLinePriceLabels, ArrowsPointAtTheExtremesUnlessAStatisticShows)
{
    const TLabelCase cases[] = {
        {"plain", sstNone, false, true, true},
        {"range statistic", sstStockInfo, false, false, true},
        {"averages suppressed", sstNone, true, true, false},
    };
    for (const auto& c : cases) {
        TAverageChart t(3, std::vector<float>(10, 15));
        // The highest bar left of the middle, the lowest right of it.
        t.chart.Data.HisData[1].High = 22;
        t.chart.Data.HisData[8].Low = 8;
        t.show(THisData(t.chart.Data.HisData), 12);
        t.chart.Data.SetMA(2, std::make_unique<TFixedMA>(3, std::vector<float>(10, 15)));
        t.chart.ScopeStatType = c.scope;
        t.chart.ISOUT_MARKET_RELA_TITLE = c.suppressAverages;
        t.chart.Geometry.KLineRect.Right = t.x(5) * 2 - t.chart.Geometry.KLineRect.Left;  // middle at bar 5
        t.render();
        const QRgb arrow = TBarsTestChart::rgb(KLineMaxMinArrowColor);
        const QRgb none = t.background();
        const int top = t.chart.Geometry.KLineRect.Top;
        const int bottom = t.chart.Geometry.KLineRect.Bottom;
        EXPECT_EQ(t.at(t.x(1) + 2, top), c.labels ? arrow : none) << c.name << ": tip right of the highest bar";
        EXPECT_EQ(t.at(t.x(1) + 11, top), c.labels ? arrow : none) << c.name << ": shaft";
        EXPECT_EQ(t.at(t.x(8) - 2, bottom - 2), c.labels ? arrow : none) << c.name << ": tip left of the lowest bar";
        EXPECT_EQ(t.at(t.x(8) - 3, bottom - 3), c.labels ? arrow : none) << c.name << ": upper head stroke";
        EXPECT_EQ(t.at(t.x(6) + 3, t.y(15)), c.averages ? t.colour() : none) << c.name << ": between two bars";
    }
}

// Through a clipped painter the arrows are painter lines; the labels after
// them are still written in the label colour.
TEST(KLinePriceLabels, TextKeepsItsColourWhenThePainterDrawsTheArrows)
{
    TAverageChart t(3, std::vector<float>(10, 15));
    t.chart.Colors.Color_Normal = 0x123456;
    t.chart.ScopeStatType = sstNone;
    QPainter canvas(&t.chart.BackBuffer);
    canvas.setClipRect(t.chart.BackBuffer.rect());
    KLineBars::DrawMaxMinPrice(canvas, t.chart);
    EXPECT_EQ(canvas.pen().color().rgb(), TBarsTestChart::rgb(0x123456));
}

}  // namespace
}  // namespace ZorControl::KLineBarsFixture
