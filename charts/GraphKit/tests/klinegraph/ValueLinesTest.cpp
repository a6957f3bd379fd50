/*
 * Pins down the texts, slot sizes and pixel points used for value lines and their labels. The
 * functions are called directly with plain numbers, without a graph or canvas. The tables sit on
 * the limits where a result changes, such as five against six averages or values just below 10000.
 */
#include "GraphKit/klinegraph/LinePoints.h"
#include "GraphKit/klinegraph/ValueLineTexts.h"

#include <gtest/gtest.h>

namespace valuelinestest {
namespace {

using namespace GraphKit;

TEST(PriceAverageSlots, MoreThanFiveAveragesNarrowTheSlotsAndLowerTheLabelsOnePixel)
{
    // The change comes between five and six averages; zero averages get the same slots as five.
    EXPECT_EQ(PriceAverageSlots(7), (TPriceAverageSlots{80, 12}));
    EXPECT_EQ(PriceAverageSlots(6), (TPriceAverageSlots{80, 12}));
    EXPECT_EQ(PriceAverageSlots(5), (TPriceAverageSlots{90, 13}));
    EXPECT_EQ(PriceAverageSlots(0), (TPriceAverageSlots{90, 13}));
}

TEST(AverageLabels, PeriodFirstWithPriceDecimalsOrVolumeHundreds)
{
    // The flag switches from two decimals to three, and the two trailing spaces belong to the
    // label.
    EXPECT_EQ(PriceAverageLabel(5, 10.254, false), QStringLiteral("5MA: 10.25  "));
    EXPECT_EQ(PriceAverageLabel(10, 0.5, true), QStringLiteral("10MA: 0.500  "));
    // 123456 / 100 = 1234.56 rounds to 1235; with the flag set the figure is a hundred times
    // smaller again, 12.35 printed as 12.
    EXPECT_EQ(VolumeAverageLabel(5, 123456, false), QStringLiteral("5MA: 1235"));
    EXPECT_EQ(VolumeAverageLabel(5, 123456, true), QStringLiteral("5MA: 12"));
}

TEST(TechValueSlotWidth, LevelTwoIndicatorsGetWiderSlots)
{
    EXPECT_EQ(TechValueSlotWidth(4, true), 130);
    EXPECT_EQ(TechValueSlotWidth(4, false), 100);
    EXPECT_EQ(TechValueSlotWidth(5, true), 99);
    EXPECT_EQ(TechValueSlotWidth(5, false), 85);
}

TEST(TechValueText, OnlyTheLargeOrderShareAndDifferenceAreScaledInto亿And万)
{
    // The size without its sign picks the unit, so -123456789 becomes -1.23亿. 9999 stays below the
    // 万 step and is printed in full, as are values under other names.
    const struct {
        const char16_t* name;
        double value;
        const char16_t* text;
    } cases[] = {
        {u"大单量差", 123456789, u"L: 1.23亿"}, {u"大单量差", 12345, u"L: 1.23万"},
        {u"大单占比", -123456789, u"L: -1.23亿"}, {u"大单占比", 9999, u"L: 9999.00"},
        {u"MACD", 123456789, u"L: 123456789.00"}, {u"MACD", 12345, u"L: 12345.00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TechValueText(QString::fromUtf16(c.name), QStringLiteral("L"), c.value), QString::fromUtf16(c.text))
            << QString::fromUtf16(c.name).toStdString() << ' ' << c.value;
}

TEST(AddLinePoints, OnePointPerNewColumnAfterTheStartAppendedToWhatIsThere)
{
    // The start is never added. From (0,0) to (1,3) column 1 is first reached at y 2, so (1,2) is
    // kept and the end point is not; a vertical line adds nothing.
    const struct {
        QPoint from;
        QPoint to;
        std::vector<QPoint> added;
    } cases[] = {
        {{0, 0}, {3, 1}, {{1, 0}, {2, 1}, {3, 1}}},
        {{0, 0}, {0, 5}, {}},
        {{0, 0}, {1, 3}, {{1, 2}}},
        {{3, 3}, {0, 0}, {{2, 2}, {1, 1}, {0, 0}}},
        {{2, 2}, {2, 2}, {}},
    };
    for (const auto& c : cases) {
        // The odd point already present shows that the call appends and neither clears nor changes
        // what it finds.
        std::vector<QPoint> points{{-9, -9}};
        AddLinePoints(c.from.x(), c.from.y(), c.to.x(), c.to.y(), points);
        std::vector<QPoint> expected{{-9, -9}};
        expected.insert(expected.end(), c.added.begin(), c.added.end());
        EXPECT_EQ(points, expected) << c.to.x() << ',' << c.to.y();
    }
}

}  // namespace
}  // namespace valuelinestest
