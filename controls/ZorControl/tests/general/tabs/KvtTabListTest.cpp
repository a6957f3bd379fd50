/*
 * Checks how a tab list keeps a tab's hidden and disabled state as markers in front of its
 * caption. Raw shows the stored string with its markers, while Get, GetVisibles and GetEnabled
 * split it into caption and state. Indices come in two kinds, the place in the whole list and the
 * place among the visible tabs, and AbsIndex, GetVisStr and RelativeIndex lead from one to the
 * other. Comparing Raw with the reads pins down both the stored format and how it is understood.
 */
#include "ZorControl/general/tabs/detail/KvtTabList.h"

#include <gtest/gtest.h>

using namespace ZorControl;

namespace {

const QString Hidden = HiddenTabMarker.toString();
const QString Disabled = DisabledTabMarker.toString();

// Fills the list from raw strings, so a test can put markers anywhere in a caption without going
// through the setters.
struct ListOf : TKvtTabList {
    explicit ListOf(const QStringList& raw) { AddStrings(raw); }
};

TEST(KvtTabListTest, HidingATabMarksItsCaptionAndLeavesItOutOfTheVisibleTabs)
{
    ListOf list({"A", "B", "C"});
    list.SetVisibles(1, false);
    EXPECT_EQ(list.Raw(1), Hidden + "B");
    EXPECT_EQ(list.Get(1), "B");
    EXPECT_EQ(list[1], "B");
    EXPECT_FALSE(list.GetVisibles(1));
    EXPECT_EQ(list.GetVisCount(), 2);
    // With B hidden the visible tabs are A and C, so visible position 1 is list index 2.
    EXPECT_EQ(list.AbsIndex(1), 2);
    EXPECT_EQ(list.GetVisStr(1), "C");
}

TEST(KvtTabListTest, DisablingAHiddenTabThenEnablingAndShowingItGivesBackThePlainCaption)
{
    ListOf list({"A", "B"});
    list.SetVisibles(1, false);
    list.SetEnabled(1, false);
    // The disabled marker has to go behind the hidden one: a string that starts with the disabled
    // marker reads as visible.
    EXPECT_EQ(list.Raw(1), Hidden + Disabled + "B");
    EXPECT_FALSE(list.GetEnabled(1));
    EXPECT_EQ(list.Get(1), "B");

    // The tab is still hidden here, so enabling it has to take out a marker that is not at the
    // start of the string.
    list.SetEnabled(1, true);
    list.SetVisibles(1, true);
    EXPECT_EQ(list.Raw(1), "B");
    EXPECT_TRUE(list.GetVisibles(1));
    EXPECT_TRUE(list.GetEnabled(1));
}

TEST(KvtTabListTest, DisablingAVisibleTabPutsTheMarkerInFrontOnce)
{
    ListOf list({"A"});
    list.SetEnabled(0, false);
    list.SetEnabled(0, false);
    EXPECT_EQ(list.Raw(0), Disabled + "A");
    list.SetVisibles(0, true);  // already visible: unchanged
    EXPECT_EQ(list.Raw(0), Disabled + "A");
    // Hiding after disabling gives the same marker order as disabling after hiding.
    list.SetVisibles(0, false);
    EXPECT_EQ(list.Raw(0), Hidden + Disabled + "A");
}

// The raw string goes into the list; visible, enabled and caption are what the reads must answer
// for it.
struct MarkedCaption {
    const char* name;
    QString raw;
    bool visible;
    bool enabled;
    QString caption;
};

class KvtTabListMarkerTest : public testing::TestWithParam<MarkedCaption> {};

TEST_P(KvtTabListMarkerTest, TheMarkersAtTheStartGiveTheStateAndReadsLeaveThemOut)
{
    const MarkedCaption& c = GetParam();
    const ListOf list({c.raw});
    EXPECT_EQ(list.GetVisibles(0), c.visible);
    EXPECT_EQ(list.GetEnabled(0), c.enabled);
    EXPECT_EQ(list.Get(0), c.caption);
    EXPECT_EQ(list.Raw(0), c.raw);
}

INSTANTIATE_TEST_SUITE_P(
    Markers, KvtTabListMarkerTest,
    testing::Values(MarkedCaption{"Plain", "A", true, true, "A"},
                    MarkedCaption{"Empty", "", true, true, ""},
                    MarkedCaption{"Hidden", Hidden + "A", false, true, "A"},
                    MarkedCaption{"Disabled", Disabled + "A", true, false, "A"},
                    MarkedCaption{"HiddenAndDisabled", Hidden + Disabled + "A", false, false, "A"},
                    // Disabled first: visible, and a read only strips the disabled marker.
                    MarkedCaption{"DisabledBeforeHidden", Disabled + Hidden + "A", true, false, Hidden + "A"},
                    // A marker inside a caption counts for nothing and stays.
                    MarkedCaption{"MarkerInside", "A" + Hidden, true, true, "A" + Hidden},
                    // A hidden tab loses every occurrence of its marker.
                    MarkedCaption{"HiddenTwice", Hidden + "A" + Hidden, false, true, "A"},
                    // The disabled marker counts only right after the hidden one.
                    MarkedCaption{"DisabledLater", Hidden + "x" + Disabled, false, true, "x" + Disabled}),
    [](const testing::TestParamInfo<MarkedCaption>& info) { return std::string(info.param.name); });

// Where n names no visible tab, absIndex is -1 and the caption is empty.
struct VisibleIndex {
    int n;
    int absIndex;
    QString caption;
};

class KvtTabListIndexTest : public testing::TestWithParam<VisibleIndex> {};

// A, (B), C, (D), E with B and D hidden.
struct WithHiddenTabs : ListOf {
    WithHiddenTabs() : ListOf({"A", Hidden + "B", "C", Hidden + "D", "E"}) {}
};

TEST_P(KvtTabListIndexTest, VisiblePositionsSkipHiddenTabs)
{
    const VisibleIndex& c = GetParam();
    const WithHiddenTabs list;
    EXPECT_EQ(list.AbsIndex(c.n), c.absIndex);
    EXPECT_EQ(list.GetVisStr(c.n), c.caption);
}

INSTANTIATE_TEST_SUITE_P(Positions, KvtTabListIndexTest,
                         testing::Values(VisibleIndex{0, 0, "A"}, VisibleIndex{1, 2, "C"}, VisibleIndex{2, 4, "E"},
                                         VisibleIndex{3, -1, ""}, VisibleIndex{-1, -1, ""}));

// For RelativeIndex(4, 1) the visible tabs before E are A and C, which makes 2, less the 1 given
// as first tab: 1.
TEST(KvtTabListTest, RelativeIndexCountsTheVisibleTabsBeforeLessTheFirstOnes)
{
    const WithHiddenTabs list;
    EXPECT_EQ(list.GetVisCount(), 3);
    EXPECT_EQ(list.RelativeIndex(4, 0), 2);
    EXPECT_EQ(list.RelativeIndex(4, 1), 1);
    EXPECT_EQ(list.RelativeIndex(2, 0), 1);
    EXPECT_EQ(list.RelativeIndex(3, 0), 2);  // a hidden tab counts those before it
    // No visible tab stands before A, and 0 less 2 is not cut off at zero, so a tab before the
    // first one gets a negative number.
    EXPECT_EQ(list.RelativeIndex(0, 2), -2);
    EXPECT_EQ(list.RelativeIndex(5, 0), -1);
    EXPECT_EQ(list.RelativeIndex(-1, 0), -1);
}

TEST(KvtTabListTest, IndicesOutsideTheListReadAsVisibleEnabledEmptyTabsAndAreNotWritten)
{
    ListOf list({"A"});
    // With one entry, 1 is the count and so the first index past the end.
    for (int index : {-1, 1, 100}) {
        SCOPED_TRACE(index);
        EXPECT_TRUE(list.GetVisibles(index));
        EXPECT_TRUE(list.GetEnabled(index));
        EXPECT_EQ(list.Get(index), "");
        EXPECT_EQ(list.Raw(index), "");
        list.SetVisibles(index, false);
        list.SetEnabled(index, false);
        list.Put(index, "X");
        list.Delete(index);
    }
    // Insert takes the count itself as an append, so for one entry 2 is the lowest index past the
    // end that it refuses.
    list.Insert(2, "X");
    list.Insert(-1, "X");
    EXPECT_EQ(list.Strings(), QStringList{"A"});
}

TEST(KvtTabListTest, EditsWithoutATabSetChangeOnlyTheCaptions)
{
    TKvtTabList list;
    EXPECT_EQ(list.Add("B"), 0);
    list.Insert(0, "A");
    list.Insert(2, "C");
    list.Put(1, "b");
    EXPECT_EQ(list.Strings(), QStringList({"A", "b", "C"}));
    list.Delete(0);
    EXPECT_EQ(list.Strings(), QStringList({"b", "C"}));
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.GetVisCount(), 0);
    EXPECT_EQ(list.AbsIndex(0), -1);
}

}  // namespace
