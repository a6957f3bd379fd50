/*
 * Checks the number labels of a flow chart, the single series with its range and time lookup, and
 * the collection that owns several series. Values go into a series through SetData, which works
 * out count, high and low, and the collection then widens its own range from the series it is
 * given. Two range rules differ and are easy to mix up: a series starts from its first point,
 * while the collection's range includes 0. The collection frees the series it holds, so the tests
 * on replacing items are also about ownership.
 */
#include "ZorControl/quote/flowchart/detail/FlowItems.h"
#include "ZorControl/quote/flowchart/detail/FlowLabels.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <limits>
#include <memory>

using namespace ZorControl;

namespace {

// The moment is raised before it is used, so the first point is at 93500, the second at 94000. The
// sum is plain decimal: a sixth value would get 96000, which is no time of day, so keep the lists
// at five values or fewer if the moments matter.
std::unique_ptr<TFlowItem> series(std::initializer_list<double> values, const QString& name = {})
{
    auto item = std::make_unique<TFlowItem>();
    TArrData points;
    int moment = 93000;
    for (double value : values)
        points.push_back({moment += 500, value, false});
    item->SetData(points);
    item->name = name;
    return item;
}

struct AxisCase {
    double value;
    FlowLabels::TValueLabel label;
};

// Above 100000 the value is divided by 10000, above 100000000 by 100000000, and the bounds
// themselves stay in the lower unit. Results below 1000 get two decimals, larger ones none: 123456
// gives 12.3456 and so 12.35, 12345678 gives 1234.5678 and so 1235. Zero is a bare "0", while NaN
// reads 0.00.
TEST(FlowLabelsTest, AxisLabelsSplitIntoWholeDecimalsAndUnit)
{
    const AxisCase cases[] = {
        {0, {"0", "", ""}},
        {123456, {"12.", "35", "万"}},
        {250000000, {"2.", "50", "亿"}},
        {12345678, {"1235", "", "万"}},
        {-12345678, {"-1235", "", "万"}},
        {-123456, {"-12.", "35", "万"}},
        {100000, {"100000", "", ""}},  // at the bound: no unit yet
        {100001, {"10.", "00", "万"}},
        {100000000, {"10000", "", "万"}},
        {100000001, {"1.", "00", "亿"}},
        {999.994, {"999.", "99", ""}},
        {1000, {"1000", "", ""}},
        {12.5, {"12.", "50", ""}},
        {0.125, {"0.", "12", ""}},  // half to even
        {-0.001, {"-0.", "00", ""}},
        {std::numeric_limits<double>::quiet_NaN(), {"0.", "00", ""}},
    };
    for (const AxisCase& c : cases)
        EXPECT_EQ(FlowLabels::axisLabel(c.value), c.label) << c.value;
}

// Titles use the same units but come as one string, and zero reads "0.0" here. 2500.5 is a tie
// without decimals and goes to the even 2500.
TEST(FlowLabelsTest, TitleValues)
{
    const std::pair<double, QString> cases[] = {
        {0, "0.0"},         {123456, "12.35万"},  {-250000000, "-2.50亿"},
        {12345678, "1235万"}, {3.14159, "3.14"}, {2500.5, "2500"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(FlowLabels::titleValue(value), text) << value;
}

// 0.125 is exact in binary, so it is a true tie between 0.12 and 0.13; rounding that followed the
// upward mode would give 0.13.
TEST(FlowLabelsTest, RoundsHalfToEvenWhateverTheFloatingPointRoundingMode)
{
    const int mode = std::fegetround();
    std::fesetround(FE_UPWARD);
    const QString label = FlowLabels::titleValue(0.125);
    // Restored before the check, so neither the comparison nor later tests in the process run with
    // the changed mode.
    std::fesetround(mode);
    EXPECT_EQ(label, QStringLiteral("0.12"));
}

TEST(FlowItemTest, SetDataCountsAndFindsTheRange)
{
    auto item = series({3, -7, 12, 0});
    EXPECT_EQ(item->count, 4);
    EXPECT_EQ(item->high, 12);
    EXPECT_EQ(item->low, -7);
    auto positive = series({5, 9});
    EXPECT_EQ(positive->low, 5);  // from the first point, not from 0
    auto empty = series({});
    EXPECT_EQ(empty->count, 0);
    EXPECT_EQ(empty->high, 0);
    EXPECT_EQ(empty->low, 0);
}

// The digits are read as hours, minutes and seconds. Hour 25, minute 60, second 60 and negative
// numbers give midnight, while 1093000 loses its leading digit and reads as 9:30.
TEST(FlowItemTest, MomentToTime)
{
    const std::pair<int, QTime> cases[] = {
        {93000, QTime(9, 30)},     {250000, QTime(0, 0)},   {96000, QTime(0, 0)},  {93060, QTime(0, 0)},
        {1093000, QTime(9, 30)},  {235959, QTime(23, 59, 59)}, {-93000, QTime(0, 0)},
    };
    for (const auto& [moment, time] : cases)
        EXPECT_EQ(TFlowItem::Moment2Time(moment), time) << moment;
}

// Counts trading minutes since 9:30 and rounds up to whole points: 10:00 is 30 / 5 = 6, or 30 / 7
// rounded up to 5. The morning ends at 120 / 5 = 24, so 13:01 is 121 / 5 rounded up to 25. Times
// after the close stay at 48. The ten minutes before the open give 0 and five minutes either side
// of the break give 24; other times outside trading, and an interval of zero or less, give -1.
TEST(FlowItemTest, TimeOffsetFollowsTheAShareDay)
{
    struct Case {
        QTime time;
        int perPoint;
        int offset;
    };
    const Case cases[] = {
        {QTime(9, 19), 5, -1},  {QTime(9, 20), 5, 0},    {QTime(9, 29), 5, 0},    {QTime(9, 30), 5, 0},
        {QTime(9, 31), 5, 1},   {QTime(10, 0), 5, 6},    {QTime(11, 30), 5, 24},  {QTime(11, 31), 5, 24},
        {QTime(11, 35), 5, 24}, {QTime(11, 36), 5, -1},  {QTime(12, 0), 5, -1},   {QTime(12, 55), 5, 24},
        {QTime(12, 59), 5, 24}, {QTime(13, 0), 5, 24},   {QTime(13, 1), 5, 25},   {QTime(15, 0), 5, 48},
        {QTime(15, 1), 5, 48},  {QTime(23, 0), 5, 48},   {QTime(10, 0), 1, 30},   {QTime(10, 0), 7, 5},
        {QTime(0, 0), 5, -1},   {QTime(10, 0), 0, -1},   {QTime(15, 1), 0, -1},   {QTime(10, 0), -5, -1},
    };
    for (const Case& c : cases) {
        TFlowItem item;
        item.minutesPerPoint = c.perPoint;
        EXPECT_EQ(item.GetTimeOffset(c.time), c.offset) << c.time.toString().toStdString() << " / " << c.perPoint;
    }
}

// The result is the flag of the point, not whether one was found: 94000 returns false with index
// 2. Callers have to look for index -1 to learn that no point exists.
TEST(FlowItemTest, FindIndexGivesThePointsFlagOrMinusOne)
{
    TFlowItem item;
    item.SetData({{93000, 1, false}, {93500, 2, true}, {94000, 3, false}});
    // A value no lookup returns here, so the first check proves that the index was written.
    int index = 99;
    EXPECT_TRUE(item.FindIndex(93500, index));
    EXPECT_EQ(index, 1);
    EXPECT_FALSE(item.FindIndex(94000, index));
    EXPECT_EQ(index, 2);
    EXPECT_FALSE(item.FindIndex(100000, index));  // index 6, past the points
    EXPECT_EQ(index, -1);
    EXPECT_FALSE(item.FindIndex(120000, index));
    EXPECT_EQ(index, -1);
    item.minutesPerPoint = 0;
    EXPECT_FALSE(item.FindIndex(93500, index));
    EXPECT_EQ(index, -1);
}

// Add returns the index of the new series and calls the change handler once. The second series
// moves low to -20 and leaves high at 9, so the largest absolute value is 20.
TEST(FlowItemsTest, AddWidensTheRangeFromZeroAndReportsTheChange)
{
    TFlowItems items;
    int changes = 0;
    items.SetOnChange([&](TFlowItems* sender) {
        EXPECT_EQ(sender, &items);
        ++changes;
    });
    EXPECT_EQ(items.Add(series({5, 9})), 0);
    EXPECT_EQ(items.low, 0);  // the range always holds 0
    EXPECT_EQ(items.high, 9);
    EXPECT_EQ(items.Add(series({-20, 3})), 1);
    EXPECT_EQ(items.low, -20);
    EXPECT_EQ(items.AbsMax(), 20);
    EXPECT_EQ(changes, 2);
}

TEST(FlowItemsTest, SetItemByIndexWidensOnlyForAnIndexBelowTheCount)
{
    TFlowItems items;
    int changes = 0;
    items.SetOnChange([&](TFlowItems*) { ++changes; });
    items.Add(series({1}));
    TFlowItem* first = items.GetItemByIndex(0);
    // Changing a held series does not touch the collection's range; storing it again at its index
    // makes the collection look at the new values.
    first->SetData({{93000, 40, false}});
    items.SetItemByIndex(0, first);  // the same series stays
    EXPECT_EQ(items.GetItemByIndex(0), first);
    EXPECT_EQ(items.high, 40);

    auto outside = series({1000});
    // Passed with get() because an index outside the collection takes no ownership; the test still
    // frees this series.
    items.SetItemByIndex(1, outside.get());
    items.SetItemByIndex(-1, outside.get());
    EXPECT_EQ(items.high, 40);
    EXPECT_EQ(items.GetCount(), 1);
    // One change from Add, one from storing the same series and one from each of the two calls
    // outside the range: the handler runs even when nothing is stored.
    EXPECT_EQ(changes, 4);

    // release() hands the series over to the collection. The pointer held in first is dangling
    // from here on.
    items.SetItemByIndex(0, series({-50}).release());  // replaces and frees the old one
    EXPECT_EQ(items.GetItemByIndex(0)->low, -50);
    EXPECT_EQ(items.low, -50);
}

// Taking the second series at index 0 as well would leave two slots owning one object, and it
// would be freed twice. The call leaves both slots as they were.
TEST(FlowItemsTest, ASeriesHeldAtAnotherIndexIsNotTakenTwice)
{
    TFlowItems items;
    items.Add(series({1}));
    items.Add(series({-30}));
    TFlowItem* first = items.GetItemByIndex(0);
    TFlowItem* second = items.GetItemByIndex(1);
    items.SetItemByIndex(0, second);
    EXPECT_EQ(items.GetItemByIndex(0), first);
    EXPECT_EQ(items.GetItemByIndex(1), second);
    EXPECT_EQ(items.low, -30);
}  // freeing the collection frees each series once

// Clear does not empty the collection: the series stays at index 0 with its two points, and only
// the ranges of the collection and the series go to 0.
TEST(FlowItemsTest, ClearZeroesTheRangesButKeepsThePoints)
{
    TFlowItems items;
    items.Add(series({4, -8}));
    items.Clear();
    EXPECT_EQ(items.high, 0);
    EXPECT_EQ(items.low, 0);
    EXPECT_EQ(items.AbsMax(), 0);
    EXPECT_EQ(items.GetItemByIndex(0)->high, 0);
    EXPECT_EQ(items.GetItemByIndex(0)->points.size(), 2u);
}

// With a repeated name the last one wins, so the name held at 0 and 2 is found at 2. An unknown
// name gives -1, and an index outside the collection gives a null pointer.
TEST(FlowItemsTest, LookupsByIndexAndName)
{
    TFlowItems items;
    items.Add(series({1}, "主力净流量"));
    items.Add(series({1}, "资金净流量"));
    items.Add(series({1}, "主力净流量"));
    EXPECT_EQ(items.FindItemIndexByName("主力净流量"), 2);
    EXPECT_EQ(items.FindItemIndexByName("资金净流量"), 1);
    EXPECT_EQ(items.FindItemIndexByName("散户净流量"), -1);
    EXPECT_EQ(items.GetItemByIndex(3), nullptr);
    EXPECT_EQ(items.GetItemByIndex(-1), nullptr);
}

}  // namespace
