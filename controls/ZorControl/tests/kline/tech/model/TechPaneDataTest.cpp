/*
 * Checks the pane's state without drawing anything: initial values, the scan for the value range,
 * setters, data import and the arithmetic of the view window. Each test builds its own pane, sets
 * the public fields a calculation reads, calls one method and compares the fields it wrote. Where
 * setters or imports must ask for a repaint, a pane whose redraw hook counts the calls is used.
 * Range and window position run through tables of named cases.
 */
#include "ZorControl/kline/tech/model/TechPaneData.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace ZorControl {
namespace {

// The range scan starts with its maximum at Smallest and its minimum at Largest. When nothing is
// counted they come back unchanged, and a line of negative values keeps Smallest as its maximum.
// Largest is a rounded figure slightly below the real float limit, so numeric_limits::max() would
// not compare equal.
constexpr float Smallest = std::numeric_limits<float>::denorm_min();
constexpr float Largest = 3.4e38F;

// High and low are taken from open and close, so the bar is consistent whichever way it moves.
THisDataItem bar(std::uint32_t date, float open, float close)
{
    return {date, open, std::max(open, close), std::min(open, close), close, 0, 0};
}

// A pane counting the redraws its setters ask for.
struct TCountingPane : TTechPaneData {
    // The hook holds a pointer to this object, so a copy of the pane would count on the original.
    TCountingPane() { Hooks.Redraw = [this] { ++redraws; }; }
    int redraws = 0;
};

TEST(TechPaneData, StartsWithTheInitialState)
{
    const TTechPaneData pane;
    // A new pane is not empty: it holds 20 zeroed bars and 21 parameter entries, of which MACD is
    // the first and the last has no name. Code that looks at bar or entry counts cannot take them
    // as a sign of loaded data.
    EXPECT_EQ(pane.HisData.size(), 20U);
    EXPECT_EQ(pane.HisData[19].Date, 0U);
    ASSERT_EQ(pane.TechParamSet.size(), 21U);
    EXPECT_EQ(pane.TechParamSet[0].Name, QStringLiteral("MACD"));
    EXPECT_EQ(pane.TechParamSet[0].Values, std::vector<double>{1});
    EXPECT_EQ(pane.TechParamSet[0].Attribute, QStringLiteral("D"));
    EXPECT_TRUE(pane.TechParamSet[20].Name.isEmpty());
    EXPECT_EQ(pane.TechColor.size(), 5U);
    EXPECT_EQ(pane.GetMAX_MA_IN_GROUP(), 7);
    EXPECT_EQ(pane.GetTechName(), QStringLiteral("MACD"));
    EXPECT_EQ(pane.MarginLeft, 60);
    EXPECT_EQ(pane.RectDateHight, 16);
    EXPECT_EQ(pane.TechTitleHeight, 12);
    EXPECT_EQ(pane.MaxTech, 20.0F);
    EXPECT_EQ(pane.RangeLines, RangeAllLines);
    EXPECT_EQ(pane.Color_Border, 0x0400BDU);
    EXPECT_EQ(pane.Color_Normal, clSilver);
}

// --- Value range ---

struct TRangeCase {
    // techName is both the current indicator and the name of the one parameter entry, so the
    // lookup succeeds and params set the warm-up. start and end are inclusive bar indexes.
    // rangeLines -1 scans all lines, 0 the first line and 1 the lines after it.
    const char* name;
    const char* techName;
    std::vector<double> params;
    TTechValue values;
    int rangeLines;
    int start;
    int end;
    float max;
    float min;
};

class TechRangeCases : public testing::TestWithParam<TRangeCase> {};

TEST_P(TechRangeCases, CountsTheValuesAfterTheWarmUp)
{
    const TRangeCase& c = GetParam();
    TTechPaneData pane;
    pane.TechParamSet = {TTechParamData{QString::fromUtf8(c.techName), {}, c.params, {}, {}}};
    pane.SetTechName(QString::fromUtf8(c.techName));
    pane.TechValue = c.values;
    pane.RangeLines = c.rangeLines;
    // Writes its result to MaxTechValue and MinTechValue; the scale of the picture, MaxTech and
    // MinTech, is not looked at here.
    pane.GetMaxMinValue(c.start, c.end);
    EXPECT_EQ(pane.MaxTechValue, c.max);
    EXPECT_EQ(pane.MinTechValue, c.min);
}

// Ten bars: the warm-up bars hold 100 and -100, the rest 1..k.
TTechLine warmLine(int warm, int length)
{
    TTechLine line(std::size_t(length), 0.0F);
    for (int i = 0; i < length; ++i)
        line[std::size_t(i)] = i < warm ? (i % 2 ? 100.0F : -100.0F) : float(i - warm + 1);
    return line;
}

// The warm-up depends on the indicator: MACD with 2, 3, 1 skips max(2, 3) + 1 = 4 bars, DMA with
// 2, 3 skips 3 + 2 = 5, BOLL with 3 skips 6, and others skip their largest parameter. A later
// window start wins: from bar 5 with two warm-up bars the values are 4..8. The huge parameters add
// up to 4e9, more than an int holds, and must end as an empty scan, not wrap to a negative start.
// Two indicators leave zeros out of the minimum: 0, 4, 0, 2 gives 2.
INSTANTIATE_TEST_SUITE_P(
    TechPaneData, TechRangeCases,
    testing::Values(
        TRangeCase{"MacdWarmsUpMaxOfFirstTwoPlusThird", "MACD", {2, 3, 1}, {warmLine(4, 10)}, -1, 0, 9, 6, 1},
        TRangeCase{"DmaWarmsUpMaxPlusFirst", "DMA", {2, 3}, {warmLine(5, 10)}, -1, 0, 9, 5, 1},
        TRangeCase{"BollWarmsUpTwiceTheLargest", "BOLL", {3}, {warmLine(6, 10)}, -1, 0, 9, 4, 1},
        TRangeCase{"OthersWarmUpTheLargest", "KDJ", {2, 4, 1}, {warmLine(4, 10)}, -1, 0, 9, 6, 1},
        TRangeCase{"StartAfterTheWarmUp", "KDJ", {2}, {warmLine(2, 10)}, -1, 5, 9, 8, 4},
        TRangeCase{"AllNegativeKeepsMaxAboveZero", "OBV", {0}, {{-3, -1, -2}}, -1, 0, 2, Smallest, -3},
        TRangeCase{"MajorHoldIgnoresZerosForMin", "主力持仓", {0}, {{0, 4, 0, 2}}, -1, 0, 3, 4, 2},
        TRangeCase{"RetailIgnoresZerosForMin", "散户线", {0}, {{0, -4, 0}}, -1, 0, 2, Smallest, -4},
        TRangeCase{"OthersCountZeros", "OBV", {0}, {{0, 4, 2}}, -1, 0, 2, 4, 0},
        TRangeCase{"RangeLinesZeroTakesLineZero", "OBV", {0}, {{1, 2}, {9, -9}}, 0, 0, 1, 2, 1},
        TRangeCase{"RangeLinesOneTakesTheOthers", "OBV", {0}, {{1, 2}, {9, 3}, {-5}}, 1, 0, 1, 9, -5},
        TRangeCase{"AllLines", "OBV", {0}, {{1, 2}, {9, 3}}, -1, 0, 1, 9, 1},
        TRangeCase{"EndPastTheLineIsClamped", "OBV", {0}, {{1, 2}}, -1, 0, 50, 2, 1},
        TRangeCase{"NaNIsNotCounted", "OBV", {0}, {{1, std::nanf(""), 3}}, -1, 0, 2, 3, 1},
        TRangeCase{"InfinitiesAreNotCounted", "OBV", {0}, {{1, INFINITY, -INFINITY, 3}}, -1, 0, 3, 3, 1},
        TRangeCase{"WarmUpPastTheWindowScansNothing", "XYZ", {50}, {{1, 2}}, -1, 0, 1, Smallest, Largest},
        TRangeCase{"HugeWarmUpScansNothing", "MACD", {2e9, 1, 2e9}, {{1, 2}}, -1, 0, 1, Smallest, Largest},
        TRangeCase{"HugeBollWarmUpScansNothing", "BOLL", {2e9}, {{1, 2}}, -1, 0, 1, Smallest, Largest},
        TRangeCase{"NoValuesLeavesTheStartingRange", "OBV", {0}, {}, -1, 0, 5, Smallest, Largest}),
    [](const testing::TestParamInfo<TRangeCase>& info) { return info.param.name; });

TEST(TechPaneData, UnknownNameScansFromTheStart)
{
    TTechPaneData pane;
    // The only entry is for another name. Its 5 must not be used as a warm-up: with it the three
    // values would all be skipped, whereas the result includes the 7 of bar 0.
    pane.TechParamSet = {TTechParamData{QStringLiteral("KDJ"), {}, {5}, {}, {}}};
    pane.SetTechName(QStringLiteral("XYZ"));
    pane.TechValue = {{7, 1, 2}};
    pane.GetMaxMinValue(0, 2);
    EXPECT_EQ(pane.MaxTechValue, 7.0F);
    EXPECT_EQ(pane.MinTechValue, 1.0F);
}

TEST(TechPaneData, RangeIsLeftAloneForAnEmptyWindowOrSet)
{
    TTechPaneData pane;
    pane.TechValue = {{1, 2, 3}};
    // A marker value: it stays if the method returns early, whereas a scan would have replaced it
    // at least with the starting value.
    pane.MaxTechValue = 77;
    // The end lies before the start, so the window holds no bar.
    pane.GetMaxMinValue(2, 1);
    EXPECT_EQ(pane.MaxTechValue, 77.0F);
    pane.TechParamSet.clear();
    pane.GetMaxMinValue(0, 2);
    EXPECT_EQ(pane.MaxTechValue, 77.0F);
}

// --- Data operations ---

TEST(TechPaneData, SetDataRejectsIndexesOutsideTheBars)
{
    TTechPaneData pane;
    pane.HisData.assign(3, THisDataItem{});
    // 3 is the first index past three bars, and the largest int would overflow in a check that
    // adds one to it.
    for (const int index : {-1, 3, std::numeric_limits<int>::max()})
        EXPECT_FALSE(pane.SetData(index, bar(1, 1, 2))) << index;
    EXPECT_TRUE(pane.SetData(2, bar(20200102, 1, 2)));
    EXPECT_EQ(pane.HisData[2].Date, 20200102U);
}

TEST(TechPaneData, GetDataZeroesBeyondTheBarsAndLeavesNegativeIndexes)
{
    TTechPaneData pane;
    pane.HisData = {bar(20200102, 1, 2)};
    // The date 7 is put into the item first, to tell an untouched item from a zeroed one. A
    // negative index leaves the caller's item as it was; an index past the bars overwrites it with
    // zeros.
    const struct {
        int index;
        std::uint32_t date;
    } cases[] = {{-1, 7}, {0, 20200102}, {1, 0}, {99, 0}};
    for (const auto& c : cases) {
        THisDataItem item = bar(7, 1, 1);
        pane.GetData(c.index, item);
        EXPECT_EQ(item.Date, c.date) << c.index;
    }
}

TEST(TechPaneData, MultTechValueEntriesWithinTheTableOnly)
{
    TTechPaneData pane;
    // The table does not grow by itself: entry 3 of three is refused, and reading outside it gives
    // an empty value.
    pane.MultTechValue.resize(3);
    EXPECT_TRUE(pane.SetMultTechValue(2, {{1, 2}}));
    EXPECT_FALSE(pane.SetMultTechValue(3, {{1}}));
    EXPECT_FALSE(pane.SetMultTechValue(-1, {{1}}));
    EXPECT_EQ(pane.GetMultTechValue(2), (TTechValue{{1, 2}}));
    EXPECT_TRUE(pane.GetMultTechValue(3).empty());
    EXPECT_TRUE(pane.GetMultTechValue(-1).empty());
}

TEST(TechPaneData, TechColorsWithinTheGroupAndTheTable)
{
    TTechPaneData pane;
    // Two limits apply at once. The table has eight colours, but MAX_TECH_GROUP stops writes after
    // index 5, which is itself still allowed; 6 fails on the group although the table has room,
    // and 8 fails on both. A refused index reads back as 0.
    pane.SetMAX_MA_IN_GROUP(8);
    pane.MAX_TECH_GROUP = 5;
    const struct {
        int index;
        bool kept;
    } cases[] = {{-1, false}, {0, true}, {5, true}, {6, false}, {8, false}};
    for (const auto& c : cases) {
        pane.SetTechColor(c.index, 0x123456);
        EXPECT_EQ(pane.GetTechColor(c.index), c.kept ? 0x123456U : 0U) << c.index;
    }
    // Shrinking cuts the table, so a colour stored at 4 before is gone and reads as 0.
    pane.SetMAX_MA_IN_GROUP(3);
    EXPECT_EQ(pane.TechColor.size(), 3U);
    EXPECT_EQ(pane.GetTechColor(4), 0U);
}

TEST(TechPaneData, ParameterEntriesByExactName)
{
    TTechPaneData pane;
    // Two names that differ only in case are separate entries, and a third spelling matches
    // neither.
    pane.TechParamSet = {TTechParamData{QStringLiteral("KDJ"), QStringLiteral("KDJ full"), {9, 3, 3}, {"K"}, "f"},
                         TTechParamData{QStringLiteral("kdj"), {}, {1}, {}, {}}};
    EXPECT_EQ(TTechPaneData::LookUp(QStringLiteral("kdj"), pane.TechParamSet), 1);
    EXPECT_EQ(TTechPaneData::LookUp(QStringLiteral("Kdj"), pane.TechParamSet), -1);

    // The name passed first selects the entry. The name and full name inside the data are ignored,
    // while values and attribute are taken over, so an entry cannot be renamed this way.
    pane.SetTechParamData(QStringLiteral("KDJ"), TTechParamData{QStringLiteral("other"), {}, {5}, {"J"}, "d"});
    TTechParamData got;
    pane.GetTechParamData(QStringLiteral("KDJ"), got);
    EXPECT_EQ(got.Name, QStringLiteral("KDJ"));
    EXPECT_EQ(got.FullName, QStringLiteral("KDJ full"));
    EXPECT_EQ(got.Values, std::vector<double>{5});
    EXPECT_EQ(got.Attribute, QStringLiteral("d"));

    // An unknown name clears name and values of the caller's record but not its attribute, so a
    // record that is used again can carry the attribute of the entry read before.
    pane.GetTechParamData(QStringLiteral("none"), got);
    EXPECT_TRUE(got.Name.isEmpty());
    EXPECT_TRUE(got.Values.empty());
    EXPECT_EQ(got.Attribute, QStringLiteral("d"));  // the rest stays

    // With an empty set the record is not touched at all, unlike the unknown name above.
    pane.TechParamSet.clear();
    got.Name = QStringLiteral("kept");
    pane.GetTechParamData(QStringLiteral("KDJ"), got);
    EXPECT_EQ(got.Name, QStringLiteral("kept"));
}

TEST(TechPaneData, TechNameChangeFiresOncePerChange)
{
    TTechPaneData pane;
    QStringList fired;
    // The handler writes to a local list by reference, so the list has to live as long as name
    // changes can happen.
    pane.OnTechNameChange = [&fired](QObject*, const QString& name, QPainter*) { fired << name; };
    pane.SetTechName(QStringLiteral("KDJ"));
    pane.SetTechName(QStringLiteral("KDJ"));
    // MACD is the name a new pane starts with, yet it fires here because the current name is KDJ
    // by then: the comparison is with the last name, not the initial one.
    pane.SetTechName(QStringLiteral("MACD"));
    EXPECT_EQ(fired, (QStringList{"KDJ", "MACD"}));
}

TEST(TechPaneData, ChangedCodeZeroesTheBarsSameCodeOnlyResetsTheMargin)
{
    TTechPaneData pane;
    pane.HisData = {bar(20200102, 1, 2), bar(20200103, 2, 3)};
    // The bars are zeroed in place: their number stays 2 while their data is gone. Whoever needs
    // them after a code change has to store them again.
    pane.SetCodeNum(600000);
    EXPECT_EQ(pane.HisData.size(), 2U);
    EXPECT_EQ(pane.HisData[1].Date, 0U);

    pane.HisData = {bar(20200102, 1, 2)};
    // The margin depends on the mark type: 70 with 40 and 60 with 1. It is set to 10 first to show
    // that even an unchanged code writes it anew.
    pane.MarkType = 40;
    pane.MarginLeft = 10;
    pane.SetCodeNum(600000);
    EXPECT_EQ(pane.MarginLeft, 70);
    EXPECT_EQ(pane.HisData[0].Date, 20200102U);
    pane.MarkType = 1;
    pane.SetCodeNum(600000);
    EXPECT_EQ(pane.MarginLeft, 60);
}

TEST(TechPaneData, SettersRedrawOnlyWhenTheValueChanges)
{
    TCountingPane pane;
    const std::pair<const char*, std::function<void()>> setters[] = {
        {"TechNA", [&pane] { pane.SetTechNA(true); }},
        {"ShowCursor", [&pane] { pane.SetShowCursor(true); }},
        {"ShowRectDate", [&pane] { pane.SetShowRectDate(true); }},
        {"CursorPos", [&pane] { pane.SetCursorPos(5); }},
        {"DockBtnType", [&pane] { pane.SetDockBtnType({dbtL2}); }},
    };
    for (const auto& [name, set] : setters) {
        // The count starts again for each setter, and each is called twice with the same value:
        // the first call changes the pane, the second must stay silent.
        pane.redraws = 0;
        set();
        set();
        EXPECT_EQ(pane.redraws, 1) << name;
    }
}

TEST(TechPaneData, HidingTheDateStripClearsItsHeight)
{
    TCountingPane pane;
    pane.SetShowRectDate(true);
    EXPECT_EQ(pane.RectDateHight, 16);
    pane.SetShowRectDate(false);
    EXPECT_EQ(pane.RectDateHight, 0);
}

TEST(TechPaneData, SetHisDataKeepsTheWindowOnTheBarsTakesTheRangeAndRedraws)
{
    TCountingPane pane;
    // Zero parameters mean no warm-up, so the value of bar 0 counts and the minimum is 1.
    pane.TechParamSet = {TTechParamData{QStringLiteral("MACD"), {}, {0, 0, 0}, {}, {}}};
    pane.TechValue = {{1, 5, 3}};
    pane.ViewEndPos = 10;
    pane.SetHisData({bar(1, 1, 1), bar(2, 1, 1), bar(3, 1, 1)});
    // The end was 10 with three bars, so it is pulled back to the last index, 2. This has to
    // happen whatever window was set before, or later loops would run past the bars.
    EXPECT_EQ(pane.ViewEndPos, 2);
    EXPECT_EQ(pane.MaxTech, 5.0F);
    EXPECT_EQ(pane.MinTech, 1.0F);
    // Bars, window and range change together but ask for a single repaint.
    EXPECT_EQ(pane.redraws, 1);
}

TEST(TechPaneData, RedGreenIsKeptSortedAndRedraws)
{
    TCountingPane pane;
    TRedGreenTriangle late;
    late.TriggerDateTime = 20200105093000;
    TRedGreenTriangle early;
    early.TriggerDateTime = 202001030930;
    // Passed in the wrong order on purpose. Finding the last triangle not after a bar relies on
    // the list being sorted.
    pane.SetRedGreen({late, early});
    ASSERT_EQ(pane.RedGreen.size(), 2U);
    EXPECT_EQ(pane.RedGreen[0].TriggerDateTime, 202001030930U);
    EXPECT_EQ(pane.redraws, 1);
    pane.ClearRedGreen();
    EXPECT_TRUE(pane.RedGreen.empty());
}

TEST(TechPaneData, ClearDataEmptiesBarsAndValues)
{
    TTechPaneData pane;
    pane.TechValue = {{1}};
    pane.ICITechValue = {{1}};
    pane.WWLDTechValue = {{1}};
    pane.TechMarkerData.Items = {{20200101, 1}};
    // Empties the lists, where a change of code keeps the bar count and zeroes the entries.
    pane.ClearData();
    EXPECT_TRUE(pane.HisData.empty());
    EXPECT_TRUE(pane.TechValue.empty());
    EXPECT_TRUE(pane.ICITechValue.empty());
    EXPECT_TRUE(pane.WWLDTechValue.empty());
    EXPECT_TRUE(pane.TechMarkerData.Items.empty());
}

TEST(TechPaneData, IciTakesTheFirstItemOfTheBarsMonthTimesHundred)
{
    TCountingPane pane;
    pane.TechParamSet = {TTechParamData{QStringLiteral("x"), {}, {}, {}, {}}};
    pane.HisData = {bar(20200115, 1, 1), bar(20200203, 1, 1), bar(20200302, 1, 1), bar(20200401, 1, 1)};
    pane.ViewEndPos = 3;
    // January has two items, of which the first counts: 1.5 becomes 150. "abc" is no number and
    // gives 0, March has no item and gives 0 too, and -0.25 becomes -25. A missing month and
    // unreadable text therefore look the same afterwards.
    pane.ICIDataList = {{"1.5", 202001}, {"9", 202001}, {"abc", 202002}, {"-0.25", 202004}};
    pane.RefreshICIData();
    EXPECT_EQ(pane.ICITechValue, (TTechValue{{150, 0, 0, -25}}));
    EXPECT_EQ(pane.TechValue, pane.ICITechValue);
    // The parameter set has no entry for the current name, so there is no warm-up and the 150 of
    // bar 0 counts for the range.
    EXPECT_EQ(pane.MaxTech, 150.0F);
    EXPECT_EQ(pane.MinTech, -25.0F);
    EXPECT_EQ(pane.redraws, 1);
}

TEST(TechPaneData, LinkageBuildsTwoLinesWithoutFactor)
{
    TCountingPane pane;
    pane.HisData = {bar(20200115, 1, 1), bar(20200203, 1, 1)};
    // One list for each line, matched by the month of the bar. Each covers a single month, so the
    // other bar shows the filler 0.
    pane.WWLDDataList = {{"0.5", 202001}};
    pane.WWLDDataList2 = {{"-0.75", 202002}};
    pane.RefreshWWLDData();
    EXPECT_EQ(pane.WWLDTechValue, (TTechValue{{0.5F, 0}, {0, -0.75F}}));
    EXPECT_EQ(pane.TechValue, pane.WWLDTechValue);
    EXPECT_EQ(pane.redraws, 1);
}

// --- View window ---

struct TTechDrawPosCase {
    // The offset shifts the requested window before it is clamped; moveOffsetAfter is what remains
    // of it once the window has met an end of the bars.
    const char* name;
    int klineLen;
    int moveOffset;
    int start;
    int end;
    int viewStart;
    int viewEnd;
    int moveOffsetAfter;
};

class TechDrawPosCases : public testing::TestWithParam<TTechDrawPosCase> {};

TEST_P(TechDrawPosCases, KeepsTheWindowOnTheBars)
{
    const TTechDrawPosCase& c = GetParam();
    TTechPaneData pane;
    pane.KLineLen = c.klineLen;
    pane.MoveOffset = c.moveOffset;
    pane.SetDrawPos(c.start, c.end);
    EXPECT_EQ(pane.ViewStartPos, c.viewStart);
    EXPECT_EQ(pane.ViewEndPos, c.viewEnd);
    EXPECT_EQ(pane.MoveOffset, c.moveOffsetAfter);
}

// At the first bar the whole window is pushed back: 60..99 shifted by -80 is -20..19, so 20 is
// added to both ends and to the offset, giving 0..39 and -60. At the last bar only the end is cut:
// 65..104 becomes 65..99, and the offset changes by 100 - 104 - 1 = -5 to 0. Without bars the end
// is -1, before the start, which marks an empty window.
INSTANTIATE_TEST_SUITE_P(TechPaneData, TechDrawPosCases,
                         testing::Values(TTechDrawPosCase{"NoOffset", 100, 0, 60, 99, 60, 99, 0},
                                         TTechDrawPosCase{"ShiftedBack", 100, -10, 60, 99, 50, 89, -10},
                                         TTechDrawPosCase{"PastTheFirstBar", 100, -80, 60, 99, 0, 39, -60},
                                         TTechDrawPosCase{"PastTheLastBar", 100, 5, 60, 99, 65, 99, 0},
                                         TTechDrawPosCase{"NoBars", 0, 0, 0, 0, 0, -1, -1}),
                         [](const testing::TestParamInfo<TTechDrawPosCase>& info) { return info.param.name; });

TEST(TechPaneData, KLineDrawPosOnlyClamps)
{
    // The offset is not applied to the window here, only corrected. A start of -5 becomes 0 and
    // the offset goes from -8 to -3, while the end stays at 50, where SetDrawPos would move it as
    // well. For the end, 100 - 120 - 1 = -21 takes the offset from 4 to -17.
    const struct {
        int klineLen, viewStart, viewEnd, moveOffset;
        int viewStartAfter, viewEndAfter, moveOffsetAfter;
    } cases[] = {
        {100, 10, 50, -3, 10, 50, -3},  // inside: untouched
        {100, -5, 50, -8, 0, 50, -3},   // the shortfall goes back to the offset
        {100, 10, 120, 4, 10, 99, -17}, // the offset grows by KLineLen - old end - 1
    };
    for (const auto& c : cases) {
        TTechPaneData pane;
        pane.KLineLen = c.klineLen;
        pane.ViewStartPos = c.viewStart;
        pane.ViewEndPos = c.viewEnd;
        pane.MoveOffset = c.moveOffset;
        pane.SetKLineDrawPos();
        EXPECT_EQ(pane.ViewStartPos, c.viewStartAfter);
        EXPECT_EQ(pane.ViewEndPos, c.viewEndAfter);
        EXPECT_EQ(pane.MoveOffset, c.moveOffsetAfter);
    }
}

TEST(TechPaneData, DrawNumFitsThePlot)
{
    // barSpacing8 counts eighths of a pixel, so 8 is one pixel for each bar. With spacing 0 the
    // same 400 pixels give 400 x 8 div 48 = 66. The result is capped by the number of bars, is 1
    // for a custom or unknown period, and is 0 when the right edge lies left of the margin.
    const struct {
        int right, barSpacing8, klineLen;
        THistoryPeriod period;
        int drawNum;
    } cases[] = {
        {461, 8, 1000, hpDay, 400},   // (461 - 60 - 1) x 8 div 8
        {461, 0, 1000, hpMin60, 66},  // spacing 0 counts as 48
        {461, 8, 100, hpWeek, 100},   // fewer bars than fit
        {461, 8, 1, hpDay, 1},        // one bar
        {461, 8, 0, hpDay, 0},
        {461, 8, 100, hpCustom, 1},
        {461, 8, 100, 0, 1},
        {30, 8, 100, hpDay, 0},       // no plot
    };
    for (const auto& c : cases) {
        TTechPaneData pane;
        pane.PaneRect = {0, 0, c.right, 100};
        pane.BarSpacing8 = c.barSpacing8;
        pane.KLineLen = c.klineLen;
        pane.Period = c.period;
        EXPECT_EQ(pane.GetKLineDrawNum(), c.drawNum) << c.right << " " << c.klineLen << " " << c.period;
    }
}

TEST(TechPaneData, IsUpAtPosLooksBackForAMovingBar)
{
    TTechPaneData pane;
    // The results fit a position counted from one. Position 1 is the first bar, falling from 2 to
    // 1; position 3 is flat, so the search goes back to the rise from 1 to 3, and position 4
    // passes two flat bars to reach it. Positions outside the bars count as up.
    pane.HisData = {bar(1, 2, 1), bar(2, 1, 3), bar(3, 2, 2), bar(4, 5, 5)};
    const struct {
        int index;
        bool up;
    } cases[] = {{4, true}, {99, true}, {0, true}, {1, false}, {2, true}, {3, true}, {-3, true}};
    for (const auto& c : cases)
        EXPECT_EQ(pane.GetIsUpAtPos(c.index), c.up) << c.index;
    pane.HisData = {bar(1, 1, 1), bar(2, 2, 1), bar(3, 1, 1)};
    // Position 2 is the bar falling from 2 to 1; its own direction decides, so the flat bars
    // around it do not matter.
    EXPECT_FALSE(pane.GetIsUpAtPos(2));
}

TEST(TechPaneData, ThirdsOfThePlotAboveTheDateStrip)
{
    TTechPaneData pane;
    // The pane starts at row 10 so that a forgotten top offset would show.
    pane.PaneRect = {0, 10, 400, 210};
    pane.RectDateHight = 16;
    EXPECT_EQ(pane.TechTopOfPart3H(), 61);  // (200 - 16) div 3
    EXPECT_EQ(pane.TechTopOfPart3(0), 10);
    EXPECT_EQ(pane.TechTopOfPart3(1), 71);
    // Tops are 10 plus a multiple of the whole-number height, 10 + 2 x 61 = 132, so the row lost
    // in the division stays below the last third. An index past the thirds falls back to the top
    // of the pane.
    EXPECT_EQ(pane.TechTopOfPart3(2), 132);
    EXPECT_EQ(pane.TechTopOfPart3(3), 10);
}

}  // namespace
}  // namespace ZorControl
