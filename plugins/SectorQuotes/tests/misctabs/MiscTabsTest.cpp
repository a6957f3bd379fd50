/*
 * Drives the TMiscTabs widget through its list of captions, selection, painting and mouse input,
 * without ever showing it. Captions give the body heights, the layout turns these into positions,
 * and painting fits the view around the selected tab and shows or hides the scroller. For this
 * reason many tests grab the bar before they read positions, the first index or the scroller. A
 * change of selection can be refused in OnChange and is reported by OnClick, which the fixture
 * counts.
 */
#include "SectorQuotes/misctabs/MiscTabs.h"

#include "SectorQuotes/misctabs/ylScroller.h"

#include "PointerEvents.h"

#include "ZorControl/general/paint/Canvas.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QShortcutEvent>

#include <stdexcept>

#include <gtest/gtest.h>

namespace SectorQuotes {
namespace {

using GraphKitTest::clickAt;
using GraphKitTest::moveTo;

// Colours expected in the grabbed pixels: dark red for the outer lines and the selected tab, black
// for the background, navy for unselected tabs where a test sets it.
const QColor MiscTabsDarkRed(190, 0, 0);
const QColor MiscTabsBlack(0, 0, 0);
const QColor MiscTabsNavy(0, 0, 128);
// One double-byte character each, so the four tabs have equal heights and a test can measure one
// slot and multiply it.
const QStringList MiscTabsFour{"甲", "乙", "丙", "丁"};

struct MiscTabsFixture : testing::Test {
    MiscTabsFixture() { bar.OnClick = [this](QObject*) { ++clicks; }; }

    int lineHeight() const { return QFontMetrics(bar.font()).height(); }
    // Tab 0's body starts one edge cell down.
    int bodyMiddle(int index)
    {
        // Uses the positions of the last layout, so the bar has to be painted first. The result is
        // in the bar's coordinates: the slot's start in the current view, past the leading edge
        // cell, then half the body.
        const int rel = MiscTabRelativeStart(bar.TabPositions(), bar.GetFirstIndex(), index);
        return rel + MiscTabEdgeHeight + ZorControl::tabWidthOf(bar.TabPositions()[index]) / 2;
    }
    // Grabbing renders the widget at once although it is hidden. Tests also call this only for its
    // effect of laying out the tabs and fitting the view.
    QImage painted() { return bar.grab().toImage(); }

    TMiscTabs bar;
    int clicks = 0;
};

TEST_F(MiscTabsFixture, StartsAsANarrowStripWithoutTabs)
{
    EXPECT_EQ(bar.size(), QSize(19, 440));
    EXPECT_EQ(bar.EdgeWidth(), 19);
    // The tab width is kept apart from the edge width: in the standard style the strip stays 19
    // wide, and only owner draw takes over the tab width.
    EXPECT_EQ(bar.GetTabWidth(), 20);
    EXPECT_EQ(bar.GetTabIndex(), -1);
    EXPECT_EQ(bar.ActiveTab(), QString());
    EXPECT_TRUE(bar.Scroller().isHidden());
}

// Two single-byte characters share a line: with a line height of 15, the four Chinese characters
// give 4 * 15 + 16 = 76 and "ab" gives 31. An empty caption keeps the bare delta, while a hidden
// tab has height 0 whatever its caption.
TEST_F(MiscTabsFixture, BodyHeightIsOneLinePerDoubleByteCharacterPlusTheDelta)
{
    bar.SetTabs({"", "中国平安", "ab", "三"});
    bar.SetVisibles(3, false);
    EXPECT_EQ(bar.ItemHeight(0), 16);
    EXPECT_EQ(bar.ItemHeight(1), 4 * lineHeight() + 16);
    EXPECT_EQ(bar.ItemHeight(2), lineHeight() + 16);
    EXPECT_EQ(bar.ItemHeight(3), 0);
    bar.SetTabHeightDelta(4);
    EXPECT_EQ(bar.ItemHeight(0), 4);
}

// The event receives the height the standard style would use and may overwrite it; whatever it
// leaves in the reference becomes the body height.
TEST_F(MiscTabsFixture, OwnerDrawSizesByTheMeasureEventFromTheStandardHeight)
{
    bar.SetTabs({"中国"});
    int handedIn = -1;
    bar.OnMeasureTab = [&](QObject*, int, int& height) {
        handedIn = height;
        height = 50;
    };
    bar.SetStyle(tsOwnerDraw);
    EXPECT_EQ(bar.ItemHeight(0), 50);
    EXPECT_EQ(handedIn, 2 * lineHeight() + 16);
}

struct MiscTabsDeleteCase {
    int count;
    int selected;
    int deleted;
    int expectedIndex;
    const char* expectedActive;
    int expectedClicks;
};

class MiscTabsDeleteTest : public MiscTabsFixture, public testing::WithParamInterface<MiscTabsDeleteCase> {};

// Deleting keeps the index, not the tab: with tab 2 selected, deleting tab 0 leaves index 2, which
// is now 丁, and no click is reported. Only deleting the selected tab reports one, even if the
// index stays the same, and the index steps back when it would lie past the end.
TEST_P(MiscTabsDeleteTest, KeepsTheIndexWhileItIsATabAndReportsDeletingTheSelectedOne)
{
    const MiscTabsDeleteCase& c = GetParam();
    bar.SetTabs(MiscTabsFour.mid(0, c.count));
    bar.SetTabIndex(c.selected);
    // Assigning the captions and selecting a tab raise clicks of their own, so the count starts
    // again just before the step under test.
    clicks = 0;
    bar.Tabs().Delete(c.deleted);
    EXPECT_EQ(bar.GetTabIndex(), c.expectedIndex);
    EXPECT_EQ(bar.ActiveTab(), QString::fromUtf8(c.expectedActive));
    EXPECT_EQ(clicks, c.expectedClicks);
}

INSTANTIATE_TEST_SUITE_P(Cases, MiscTabsDeleteTest,
                         testing::Values(MiscTabsDeleteCase{4, 3, 3, 2, "丙", 1},   // the selected last tab
                                         MiscTabsDeleteCase{4, 2, 0, 2, "丁", 0},   // a tab before the selected
                                         MiscTabsDeleteCase{4, 1, 1, 1, "丙", 1},   // the selected middle tab
                                         MiscTabsDeleteCase{4, 1, 3, 1, "乙", 0},   // a tab after the selected
                                         MiscTabsDeleteCase{1, 0, 0, -1, "", 1},    // the only tab
                                         MiscTabsDeleteCase{4, -1, 0, -1, "", 0},   // no selection
                                         MiscTabsDeleteCase{4, 1, 7, 1, "乙", 0})); // outside the list

// Unlike deletion, insertion keeps the selected tab: inserting at 1 pushes 乙 from 1 to 2, while
// inserting at 3 lies behind it and changes nothing. As the same tab stays selected, neither
// OnChange nor OnClick may be raised.
TEST_F(MiscTabsFixture, InsertingAtOrBeforeTheSelectionMovesItWithItsTabWithoutEvents)
{
    bar.SetTabs(MiscTabsFour);
    bar.SetTabIndex(1);
    clicks = 0;
    bool asked = false;
    bar.OnChange = [&](QObject*, int, bool&) { asked = true; };
    bar.Tabs().Insert(1, "戊");
    EXPECT_EQ(bar.GetTabIndex(), 2);
    EXPECT_EQ(bar.ActiveTab(), "乙");
    bar.Tabs().Insert(3, "己");
    EXPECT_EQ(bar.GetTabIndex(), 2);
    EXPECT_TRUE(bar.GetVisibles(1));
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(asked);
}

TEST_F(MiscTabsFixture, ListEditsMarkTabsVisibleAndClearDropsTheSelection)
{
    bar.SetTabs(MiscTabsFour);
    bar.SetVisibles(2, false);
    // Replacing a caption makes a hidden tab visible again, as if it were a new one.
    bar.Tabs().Put(2, "庚");
    EXPECT_TRUE(bar.GetVisibles(2));
    EXPECT_EQ(bar.Tabs().Add("辛"), 4);
    bar.Tabs().AddStrings({"壬", "癸"});
    EXPECT_TRUE(bar.GetVisibles(5) && bar.GetVisibles(6));
    // After the additions the indices run from 0 to 6; an index outside the list reads as not
    // visible instead of failing.
    EXPECT_FALSE(bar.GetVisibles(7));
    EXPECT_FALSE(bar.GetVisibles(-1));
    bar.Tabs().Clear();
    EXPECT_EQ(bar.Tabs().Count(), 0);
    EXPECT_EQ(bar.GetTabIndex(), -1);
}

TEST_F(MiscTabsFixture, AssigningTheCaptionsSelectsTheFirstTab)
{
    bar.SetTabs(MiscTabsFour);
    EXPECT_EQ(bar.GetTabIndex(), 0);
    // Assigning captions moves the selection to tab 0 and reports it like a click, so code that
    // fills the bar must be ready for the event.
    EXPECT_EQ(clicks, 1);
    bar.SetTabs({});
    EXPECT_EQ(bar.GetTabIndex(), -1);
}

struct MiscTabsNextCase {
    int count;
    int from;
    bool forward;
    int expected;
};

class MiscTabsNextTest : public MiscTabsFixture, public testing::WithParamInterface<MiscTabsNextCase> {};

// From 3 of four tabs forward leads to 0, and from 0 backward to 3. Without a selection, forward
// starts at 0, and a single tab leads back to itself.
TEST_P(MiscTabsNextTest, WrapsAtBothEnds)
{
    const MiscTabsNextCase& c = GetParam();
    bar.SetTabs(MiscTabsFour.mid(0, c.count));
    bar.SetTabIndex(c.from);
    bar.SelectNext(c.forward);
    EXPECT_EQ(bar.GetTabIndex(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, MiscTabsNextTest,
                         testing::Values(MiscTabsNextCase{4, 3, true, 0}, MiscTabsNextCase{4, 0, false, 3},
                                         MiscTabsNextCase{4, 1, true, 2}, MiscTabsNextCase{4, 1, false, 0},
                                         MiscTabsNextCase{4, -1, true, 0}, MiscTabsNextCase{1, 0, true, 0},
                                         MiscTabsNextCase{1, 0, false, 0}));

// Stepping goes by index alone, so a hidden tab can become the selected one.
TEST_F(MiscTabsFixture, SelectNextDoesNotSkipHiddenTabs)
{
    bar.SetTabs(MiscTabsFour);
    bar.SetVisibles(1, false);
    bar.SelectNext(true);
    EXPECT_EQ(bar.GetTabIndex(), 1);
}

// Valid indices run from -1, which means no selection, to the count less one. Any other value
// throws before the selection or the click count changes.
TEST_F(MiscTabsFixture, AnInvalidTabIndexThrowsAndChangesNothing)
{
    bar.SetTabs(MiscTabsFour);
    bar.SetTabIndex(2);
    clicks = 0;
    for (const int invalid : {-2, 4, 9}) {
        EXPECT_THROW(bar.SetTabIndex(invalid), std::out_of_range) << invalid;
        EXPECT_EQ(bar.GetTabIndex(), 2);
    }
    EXPECT_EQ(clicks, 0);
    bar.SetTabIndex(-1);
    EXPECT_EQ(bar.GetTabIndex(), -1);
}

// Ten tabs of two characters in a bar too short for them all.
struct MiscTabsCrowdedFixture : MiscTabsFixture {
    MiscTabsCrowdedFixture()
    {
        QStringList captions;
        for (int i = 0; i < 10; ++i)
            captions << "板块";
        bar.SetTabs(captions);
        // Room for exactly four slots, as the fitting sets aside 30 pixels: with a line height of
        // 15 and edge cells of 19, a slot is 30 + 16 + 19 = 65 and the bar 290 high.
        bar.resize(19, 4 * (2 * lineHeight() + 16 + MiscTabEdgeHeight) + 30);
        painted();
    }
};

// The question in OnChange comes before any effect. A refusal must leave the scrolled view alone
// too, not only the index, and must not count as a click.
TEST_F(MiscTabsCrowdedFixture, ARefusedChangeKeepsTheSelectionAndTheView)
{
    bar.SetTabIndex(9);
    const int firstForLast = bar.GetFirstIndex();
    ASSERT_GT(firstForLast, 0);
    clicks = 0;
    int asked = -1;
    bar.OnChange = [&](QObject*, int newTab, bool& allow) {
        asked = newTab;
        allow = false;
    };
    bar.SetTabIndex(0);
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(bar.GetTabIndex(), 9);
    EXPECT_EQ(bar.GetFirstIndex(), firstForLast);
    EXPECT_EQ(clicks, 0);
    bar.OnChange = nullptr;
    bar.SetTabIndex(0);
    EXPECT_EQ(bar.GetFirstIndex(), 0);
    EXPECT_EQ(clicks, 1);
}

TEST_F(MiscTabsCrowdedFixture, TheScrollerShowsWhenNotAllTabsFitAndItsArrowsMoveTheView)
{
    TylScroller& scroller = bar.Scroller();
    EXPECT_FALSE(scroller.isHidden());
    EXPECT_EQ(bar.GetVisibleTabs(), 10);
    EXPECT_EQ(bar.GetShowTabs(), 4);
    // The scroller's range is the number of first positions beyond the top: ten visible tabs less
    // four shown.
    EXPECT_EQ(scroller.GetMax(), 6);
    EXPECT_EQ(scroller.pos(), QPoint(19 - 12 - 4, bar.height() - 18 - 8));
    // A click in the lower part moves the view one tab down and one in the upper part moves it
    // back, so the first index goes 0, 1, 2, 1.
    clickAt(scroller, {5, 15});
    EXPECT_EQ(bar.GetFirstIndex(), 1);
    clickAt(scroller, {5, 15});
    clickAt(scroller, {5, 5});
    EXPECT_EQ(bar.GetFirstIndex(), 1);
    // Switching automatic scrolling off hides the scroller even though the tabs still do not fit.
    bar.SetAutoScroll(false);
    EXPECT_TRUE(scroller.isHidden());
}

// With room for all tabs a first index above 0 would leave tabs out of view for no reason, so the
// next paint returns to the top.
TEST_F(MiscTabsCrowdedFixture, GrowingTheBarBringsTheViewBackToTheTop)
{
    bar.SetTabIndex(9);
    painted();
    ASSERT_GT(bar.GetFirstIndex(), 0);
    bar.resize(19, 2000);
    painted();
    EXPECT_EQ(bar.GetFirstIndex(), 0);
    EXPECT_TRUE(bar.Scroller().isHidden());
}

TEST_F(MiscTabsCrowdedFixture, AResizeRefitsTheViewAtTheNextPaint)
{
    bar.SetTabIndex(3);
    EXPECT_EQ(bar.GetFirstIndex(), 0);
    // The height now holds two slots. Tab 3 was visible in the old view from 0 and would fall out
    // of it, so the paint refits around it and shows tabs 2 and 3.
    bar.resize(19, 2 * (2 * lineHeight() + 16 + MiscTabEdgeHeight) + 30);
    painted();
    EXPECT_EQ(bar.GetFirstIndex(), 2);
    EXPECT_EQ(bar.GetShowTabs(), 2);
}

TEST_F(MiscTabsFixture, AllTabsFittingHideTheScroller)
{
    bar.SetTabs(MiscTabsFour);
    painted();
    EXPECT_TRUE(bar.Scroller().isHidden());
    EXPECT_EQ(bar.GetShowTabs(), 4);
}

// With tab 2 already hidden, hiding 1 moves the selection on to 3. Hiding 3 then finds nothing
// visible after it and goes back past 2 and 1 to 0.
TEST_F(MiscTabsFixture, HidingTheSelectedTabSelectsTheNearestVisibleAfterItElseBeforeIt)
{
    bar.SetTabs(MiscTabsFour);
    bar.SetTabIndex(1);
    bar.SetVisibles(2, false);
    bar.SetVisibles(1, false);
    EXPECT_EQ(bar.GetTabIndex(), 3);
    bar.SetVisibles(3, false);
    EXPECT_EQ(bar.GetTabIndex(), 0);
}

TEST_F(MiscTabsFixture, HidingEveryTabKeepsTheSelectionAndPaintsNoTab)
{
    bar.SetTabs(MiscTabsFour);
    bar.SetTabIndex(2);
    // The selected tab goes last, when no visible tab is left to take over, so the index stays on
    // a hidden tab and painting has to cope with that.
    for (const int i : {0, 1, 3, 2})
        bar.SetVisibles(i, false);
    EXPECT_EQ(bar.GetTabIndex(), 2);
    const QImage image = painted();
    EXPECT_EQ(bar.GetVisibleTabs(), 0);
    for (const int y : {10, 30, 60, 100})
        EXPECT_EQ(image.pixelColor(9, y), MiscTabsBlack) << y;
}

TEST_F(MiscTabsFixture, ABarWithoutTabsPaintsItsBackgroundAndBordersOnly)
{
    const QImage image = painted();
    // The bar is 19 by 440, so its outer lines are columns 0 and 18 and rows 0 and 439; column 9
    // runs down the middle.
    EXPECT_EQ(image.pixelColor(0, 200), MiscTabsDarkRed);
    EXPECT_EQ(image.pixelColor(18, 200), MiscTabsDarkRed);
    EXPECT_EQ(image.pixelColor(9, 0), MiscTabsDarkRed);
    EXPECT_EQ(image.pixelColor(9, 439), MiscTabsDarkRed);
    for (const int y : {1, 20, 200, 438})
        EXPECT_EQ(image.pixelColor(9, y), MiscTabsBlack) << y;
    // With no tab to hit, neither a click nor a move may set an index.
    clickAt(bar, {9, 30});
    moveTo(bar, {9, 30});
    EXPECT_EQ(bar.GetTabIndex(), -1);
    EXPECT_EQ(bar.MouseMoveIndex(), -1);
    EXPECT_EQ(clicks, 0);
}

TEST_F(MiscTabsFixture, EdgeBordersChooseTheOuterLines)
{
    bar.SetEdgeBorders(TEdgeBorders().set(ebTop));
    const QImage image = painted();
    EXPECT_EQ(image.pixelColor(9, 0), MiscTabsDarkRed);
    EXPECT_EQ(image.pixelColor(0, 200), MiscTabsBlack);
    EXPECT_EQ(image.pixelColor(18, 200), MiscTabsBlack);
    EXPECT_EQ(image.pixelColor(9, 439), MiscTabsBlack);
}

TEST_F(MiscTabsFixture, TheSelectedTabStandsOutInItsColour)
{
    bar.SetUnselectedColor(ZorControl::clNavy);
    bar.SetTabs(MiscTabsFour);
    bar.SetTabIndex(1);
    const QImage image = painted();
    EXPECT_EQ(image.pixelColor(1, 10), MiscTabsNavy);  // the first tab's plain edge block
    // Column 1 lies just inside the border line of column 0, so it shows the tab's own colour.
    EXPECT_EQ(image.pixelColor(1, bodyMiddle(0)), MiscTabsNavy);
    EXPECT_EQ(image.pixelColor(1, bodyMiddle(1)), MiscTabsDarkRed);
    EXPECT_EQ(image.pixelColor(1, bodyMiddle(2)), MiscTabsNavy);
    // Below the last tab's trailing edge lies the background.
    const int belowLast = bar.ItemRect(3).bottom() + 2 * MiscTabEdgeHeight + 5;
    EXPECT_EQ(image.pixelColor(9, belowLast), MiscTabsBlack);
}

// The edge cells slant up towards the right edge: a selected tab's leading
// cell is its colour at the lower right, an unselected last tab's trailing
// cell at the upper right; the lower left of either is background.
TEST_F(MiscTabsFixture, EdgeCellsSlantTowardsTheRightEdge)
{
    bar.SetFrameColor(ZorControl::clGreen);  // stored only: the next edge rebuild takes it
    bar.SetUnselectedColor(ZorControl::clNavy);
    bar.SetTabs(MiscTabsFour);
    bar.SetTabIndex(1);
    const QImage image = painted();
    // The slot of tab 1 begins with its leading edge cell, so offsets from here address pixels
    // within that cell.
    const int leading = MiscTabRelativeStart(bar.TabPositions(), 0, 1);
    EXPECT_EQ(image.pixelColor(16, leading + 15), MiscTabsDarkRed);
    EXPECT_EQ(image.pixelColor(2, leading + 8), MiscTabsBlack);
    EXPECT_EQ(image.pixelColor(9, leading + 9), QColor(0, 128, 0));  // the diagonal
    const int slot = bar.ItemHeight(0) + MiscTabEdgeHeight;
    const int trailing = leading + 3 * slot;  // after tabs 1 and 2 and tab 3's body
    EXPECT_EQ(image.pixelColor(15, trailing + 3), MiscTabsNavy);
    EXPECT_EQ(image.pixelColor(3, trailing + 15), MiscTabsBlack);
}

struct MiscTabsClickCase {
    int xFromEdge;
    int expected;
};

class MiscTabsClickTest : public MiscTabsFixture, public testing::WithParamInterface<MiscTabsClickCase> {};

// The reach includes x equal to the edge width: offset 0 is x = 19 and hits, offset 1 is x = 20
// and misses. The miss leaves tab 0, which assigning the captions had selected, and reports no
// click.
TEST_P(MiscTabsClickTest, AClickSelectsTheTabUpToTheTabWidth)
{
    bar.SetTabs(MiscTabsFour);
    painted();
    clicks = 0;
    clickAt(bar, {bar.EdgeWidth() + GetParam().xFromEdge, bodyMiddle(2)});
    EXPECT_EQ(bar.GetTabIndex(), GetParam().expected);
    EXPECT_EQ(clicks, GetParam().expected == 2 ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, MiscTabsClickTest,
                         testing::Values(MiscTabsClickCase{-19, 2}, MiscTabsClickCase{-10, 2},
                                         MiscTabsClickCase{0, 2}, MiscTabsClickCase{1, 0}));

TEST_F(MiscTabsFixture, TheMouseHighlightsTheTabUnderIt)
{
    bar.SetTabs(MiscTabsFour);
    painted();
    moveTo(bar, {5, bodyMiddle(1)});
    EXPECT_EQ(bar.MouseMoveIndex(), 1);
    // The highlight starts 6 pixels above the body, as far as the mouse reaches it on the left
    // half.
    const int minTop = MiscTabRelativeStart(bar.TabPositions(), 0, 1) + MiscTabEdgeHeight - 6;
    const int captionWidth = QFontMetrics(bar.font()).horizontalAdvance("乙");
    EXPECT_EQ(bar.MouseRect(), ZorControl::EdgeRect(4, minTop, 15, minTop + 9 + captionWidth));
    // Past the tab width the move is ignored and the old highlight stays, although the point is
    // level with tab 2. A point within the width but on no tab clears it.
    moveTo(bar, {bar.EdgeWidth() + 1, bodyMiddle(2)});
    EXPECT_EQ(bar.MouseMoveIndex(), 1);
    moveTo(bar, {5, 430});
    EXPECT_EQ(bar.MouseMoveIndex(), -1);
}

TEST_F(MiscTabsFixture, ItemRectAndItemAtPosFollowTheLayout)
{
    bar.SetTabs(MiscTabsFour);
    // Computes the positions directly, so these lookups need no paint.
    bar.CalcTabPositions();
    const int body = bar.ItemHeight(0);
    EXPECT_EQ(bar.ItemRect(0), ZorControl::EdgeRect(2, -1, 17, body + 1));
    // Each rectangle overlaps its body length by one pixel at both ends, counted from the slot
    // start. With a body of 31, tab 1 starts at 50 and its rectangle runs from 49 to 82.
    EXPECT_EQ(bar.ItemRect(1), ZorControl::EdgeRect(2, body + 18, 17, 2 * body + 20));
    EXPECT_EQ(bar.ItemRect(4), QRect());
    EXPECT_EQ(bar.ItemAtPos({5, 0}), 0);
    EXPECT_EQ(bar.ItemAtPos({5, body + 19}), 1);
    EXPECT_EQ(bar.ItemAtPos({5, -1}), -1);
    EXPECT_EQ(bar.ItemAtPos({5, 441}), -1);
}

TEST_F(MiscTabsFixture, MinClientRectAddsTheSlotsMarginsAndScroller)
{
    bar.SetTabs(MiscTabsFour);
    bar.SetStartMargin(3);
    bar.SetEndMargin(4);
    // With a body of 31 and an edge of 19 this is 100, so two tabs need 3 + 100 + 4 = 107 in
    // height and 16 more with the scroller. Without arguments all four tabs count.
    const int twoSlots = 2 * (bar.ItemHeight(0) + MiscTabEdgeHeight);
    EXPECT_EQ(bar.MinClientRect(2, false), QRect(0, 0, 24, 3 + twoSlots + 4));
    EXPECT_EQ(bar.MinClientRect(2, true), QRect(0, 0, 24, 3 + twoSlots + 4 + 16));
    EXPECT_EQ(bar.MinClientRect(), QRect(0, 0, 24, 3 + 2 * twoSlots + 4));
}

TEST_F(MiscTabsFixture, AnAcceleratorSelectsItsTab)
{
    bar.SetTabs({"&A甲", "&B乙"});
    QShortcutEvent shortcut(QKeySequence(Qt::ALT | Qt::Key_B), 0);
    EXPECT_TRUE(QCoreApplication::sendEvent(&bar, &shortcut));
    EXPECT_EQ(bar.GetTabIndex(), 1);
    QShortcutEvent unknown(QKeySequence(Qt::ALT | Qt::Key_C), 0);
    // The event must be left unhandled when no caption carries the letter, and the selection stays
    // as it was.
    EXPECT_FALSE(QCoreApplication::sendEvent(&bar, &unknown));
    EXPECT_EQ(bar.GetTabIndex(), 1);
}

TEST_F(MiscTabsFixture, OwnerDrawPaintsEachShownTabByTheEventInTheBarWidth)
{
    bar.SetTabs({"甲", "乙"});
    std::vector<std::pair<QRect, bool>> drawn;
    bar.OnDrawTab = [&](QObject*, QPainter&, const QRect& r, int, bool selected) { drawn.emplace_back(r, selected); };
    bar.SetStyle(tsOwnerDraw);
    EXPECT_EQ(bar.EdgeWidth(), 20);
    painted();
    ASSERT_EQ(drawn.size(), 2u);
    // The event gets the body alone, without the leading edge cell of 19, across the full bar
    // width of 20.
    EXPECT_EQ(drawn[0].first, ZorControl::EdgeRect(0, 19, 20, 19 + bar.ItemHeight(0)));
    EXPECT_TRUE(drawn[0].second);
    EXPECT_FALSE(drawn[1].second);
}

TEST_F(MiscTabsFixture, ATabWidthTheEdgeImagesCannotTakeIsRefused)
{
    // Owner draw is needed here because only then does the edge width follow the tab width, so
    // both can be checked after the refusal.
    bar.SetStyle(tsOwnerDraw);
    EXPECT_TRUE(bar.SetTabWidth(30));
    EXPECT_EQ(bar.EdgeWidth(), 30);
    QString error;
    EXPECT_FALSE(bar.SetTabWidth(0, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(bar.GetTabWidth(), 30);
    EXPECT_EQ(bar.EdgeWidth(), 30);
}

}  // namespace
}  // namespace SectorQuotes
