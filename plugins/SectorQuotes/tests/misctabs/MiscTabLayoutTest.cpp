/*
 * Checks the arithmetic of a vertical tab strip without a widget. LayOutMiscTabs turns body
 * heights into packed positions, FitMiscTabs chooses from them the first tab and the number of
 * tabs to show, and MiscTabUnderMouse and MiscTabAtY turn a point back into a tab index. All of
 * them share one convention: a slot is 19 pixels of edge followed by the body, and a position of 0
 * marks a hidden tab, which takes no room.
 */
#include "SectorQuotes/misctabs/MiscTabLayout.h"

#include "ZorControl/general/tabs/TabStrip.h"

#include <gtest/gtest.h>

namespace SectorQuotes {
namespace {

using ZorControl::packTabPosition;

// Ten tabs with bodies of 40 pixels: slots of 59 from 19 on.
std::vector<quint32> TenLayoutTabs() { return LayOutMiscTabs(std::vector<int>(10, 40), 0).positions; }

// With a margin of 5 the first body starts at 5 + 19 = 24; the next visible one at 24 + 32 + 19 =
// 75, and the last at 75 + 48 + 19 = 142.
TEST(MiscTabLayout, SlotsFollowEachOtherAfterTheStartMarginAndHiddenTabsTakeNone)
{
    const TMiscTabLayout layout = LayOutMiscTabs({32, 0, 48, 16}, 5);
    EXPECT_EQ(layout.positions, (std::vector<quint32>{packTabPosition(24, 32), 0, packTabPosition(75, 48),
                                                      packTabPosition(142, 16)}));
    EXPECT_EQ(layout.visibleTabs, 3);
}

// Start and length are packed into 16 bits each, so neither may exceed 65535. A body of 70000 does
// not fit at all, while the third tab of the second layout would start at 65038 + 600 + 19 =
// 65657. Such tabs also drop out of visibleTabs.
TEST(MiscTabLayout, TabsBeyondSixteenBitPositionsAreLaidOutAsHidden)
{
    const TMiscTabLayout tooHigh = LayOutMiscTabs({70000, 40}, 0);
    EXPECT_EQ(tooHigh.positions, (std::vector<quint32>{0, packTabPosition(19, 40)}));
    const TMiscTabLayout tooFar = LayOutMiscTabs({65000, 600, 40}, 0);
    EXPECT_EQ(tooFar.positions,
              (std::vector<quint32>{packTabPosition(19, 65000), packTabPosition(65038, 600), 0}));
    EXPECT_EQ(tooFar.visibleTabs, 2);
}

struct MiscTabFitCase {
    // Shown in failure messages only; the instances are named by index because a test name cannot
    // hold spaces or commas.
    const char* name;
    int anchor;
    int clientHeight;
    TMiscTabView expected;
};

class MiscTabFitTest : public testing::TestWithParam<MiscTabFitCase> {};

// The view starts at the top if the anchor fits there, else it is filled upwards from the anchor.
// Anchor 5 at height 300 has 270 pixels of room but would need 6 * 59 = 354 from the top, so tabs
// 5, 4, 3 and 2 are taken, 236 pixels in all, and a fifth would need 295.
TEST_P(MiscTabFitTest, KeepsTheAnchorInView)
{
    const MiscTabFitCase& c = GetParam();
    // The view passed in is {7, 7}, which no case expects, so a result left unchanged fails.
    const TMiscTabView view = FitMiscTabs(TenLayoutTabs(), c.anchor, c.clientHeight, {7, 7});
    EXPECT_EQ(view.firstIndex, c.expected.firstIndex) << c.name;
    EXPECT_EQ(view.showTabs, c.expected.showTabs) << c.name;
}

// Room for slots is the client height less 30; slots are 59 pixels.
INSTANTIATE_TEST_SUITE_P(
    Cases, MiscTabFitTest,
    testing::Values(MiscTabFitCase{"anchor near the top: view from the top, 4 of 270", 2, 300, {0, 4}},
                    MiscTabFitCase{"from the top, exactly 4 slots in 236", 0, 266, {0, 4}},
                    MiscTabFitCase{"anchor low: filled upwards, the tab that overflows left out", 5, 300, {2, 4}},
                    MiscTabFitCase{"filled upwards, exactly 4 slots in 236", 9, 266, {6, 4}},
                    MiscTabFitCase{"no selection anchors the last tab", -1, 300, {6, 4}},
                    MiscTabFitCase{"an anchor beyond the list anchors the last tab", 12, 300, {6, 4}},
                    MiscTabFitCase{"a view taller than all tabs shows them all", 9, 1000, {0, 10}}),
    [](const testing::TestParamInfo<MiscTabFitCase>& info) { return std::to_string(info.index); });

// The view never starts at a hidden tab, which has no slot to start from.
TEST(MiscTabLayout, FittingSkipsHiddenTabs)
{
    const std::vector<quint32> positions = LayOutMiscTabs({40, 0, 0, 40, 40, 40}, 0).positions;
    // Tabs 5, 4 and 3 take 3 * 59 = 177 of the 178 pixels. The next visible tab upwards is 0,
    // which no longer fits, and the view must not begin at the hidden tabs 1 or 2 instead.
    EXPECT_EQ(FitMiscTabs(positions, 5, 178 + 30, {}).firstIndex, 3);
    EXPECT_EQ(FitMiscTabs(positions, 5, 178 + 30, {}).showTabs, 3);
    EXPECT_EQ(FitMiscTabs(positions, 5, 1000, {}).showTabs, 4);
}

// A body of 300 needs a slot of 319, but a client height of 200 leaves 170. The count still has to
// be 1, with or without a second tab behind it.
TEST(MiscTabLayout, ASingleTabTallerThanTheViewIsStillShown)
{
    for (const std::vector<int>& heights : {std::vector<int>{300}, std::vector<int>{300, 40}}) {
        const TMiscTabView view = FitMiscTabs(LayOutMiscTabs(heights, 0).positions, 0, 200, {});
        EXPECT_EQ(view.firstIndex, 0) << heights.size() << " tabs";
        EXPECT_EQ(view.showTabs, 1) << heights.size() << " tabs";
    }
}

// The old view {4, 2} must not survive, since its first index would point past the empty list.
TEST(MiscTabLayout, AnEmptyLayoutViewsFromTheFirstTab)
{
    EXPECT_EQ(FitMiscTabs({}, 3, 300, {4, 2}).firstIndex, 0);
}

struct MiscTabHitCase {
    int first;
    int x;
    int y;
    int expected;
};

class MiscTabMouseHitTest : public testing::TestWithParam<MiscTabHitCase> {};

// Bodies: tab 0 at 19..59, tab 1 hidden, tab 2 at 78..118 (relative to tab 0).
TEST_P(MiscTabMouseHitTest, ReachesBeyondTheBodyBySixOnTheLeftAndNineOnTheRight)
{
    const MiscTabHitCase& c = GetParam();
    const std::vector<quint32> positions = LayOutMiscTabs({40, 0, 40}, 0).positions;
    EXPECT_EQ(MiscTabUnderMouse(positions, c.first, c.x, c.y, 19), c.expected)
        << "first " << c.first << " at " << c.x << "," << c.y;
}

// At x = 18 the reach of tab 0 ends at 59 + 9 = 68 and that of tab 2 begins at 78 - 9 = 69, so
// they meet without a gap. At x = 8 they end at 65 and begin at 72, and the pixels between hit
// nothing. With tab 2 shown first it takes the place 19..59.
INSTANTIATE_TEST_SUITE_P(Cases, MiscTabMouseHitTest,
                         testing::Values(MiscTabHitCase{0, 19, 30, 0},   // x = tab width hits
                                         MiscTabHitCase{0, 20, 30, -1},  // one further right misses
                                         MiscTabHitCase{0, 0, 30, 0},
                                         MiscTabHitCase{0, 8, 13, 0},    // left half: 6 above the body
                                         MiscTabHitCase{0, 8, 12, -1},
                                         MiscTabHitCase{0, 9, 10, 0},    // right half: 9 above
                                         MiscTabHitCase{0, 9, 9, -1},
                                         MiscTabHitCase{0, 8, 65, 0},    // 6 below
                                         MiscTabHitCase{0, 8, 66, -1},
                                         MiscTabHitCase{0, 8, 72, 2},    // the next tab's reach
                                         MiscTabHitCase{0, 18, 68, 0},   // 9 below
                                         MiscTabHitCase{0, 18, 69, 2},   // the next tab's 9 above
                                         MiscTabHitCase{2, 8, 30, 2},    // relative to the first shown tab
                                         MiscTabHitCase{2, 8, 100, -1}));

// Here y counts from the slot start, with no edge added: tab 0 covers 0 to 40 with both ends
// included, and tab 1 starts one slot later, at 59, and ends at 99.
TEST(MiscTabLayout, TheTabAtYSpansTheBodyLengthFromItsSlotStart)
{
    const std::vector<quint32> positions = LayOutMiscTabs({40, 40}, 0).positions;
    const std::vector<std::pair<int, int>> cases{{0, 0}, {40, 0}, {41, -1}, {59, 1}, {99, 1}, {100, -1}};
    for (const auto& [y, expected] : cases)
        EXPECT_EQ(MiscTabAtY(positions, 0, y), expected) << "y " << y;
    EXPECT_EQ(MiscTabAtY(positions, 1, 0), 1);
}

}  // namespace
}  // namespace SectorQuotes
