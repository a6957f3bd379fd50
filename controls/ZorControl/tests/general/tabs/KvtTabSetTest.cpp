/*
 * Drives a tab set control through its setters, its caption list and events sent straight to it,
 * then checks indices, rectangles, handler calls and pixels of grabbed pictures. The shared
 * fixture gives tabs a fixed width and one plain colour per state, so a single pixel tells how a
 * tab was painted. Layout has to be up to date before rectangles or hits are asked for: a test
 * either calls SetupTabPositions or takes a picture, which lays the tabs out as well. Tab indices
 * of the control count visible tabs from the first one shown, so scrolling changes the number of a
 * tab that stays selected.
 */
#include "ZorControl/general/paint/Pictures.h"
#include "ZorControl/general/tabs/KvtTabSet.h"

#include "PointerEvents.h"

#include <QCoreApplication>
#include <QEnterEvent>
#include <QKeySequence>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QShortcutEvent>

#include <gtest/gtest.h>

#include <climits>
#include <stdexcept>

using namespace ZorControl;

namespace {

using GraphKitTest::leave;

// Red sits in the lowest byte and blue in the highest, the reverse of QRgb, so these values go
// through colorOf before Qt gets them.
constexpr TColor White = 0xFFFFFF;
constexpr TColor TabRed = 0x0000FF;
constexpr TColor TabGreen = 0x00FF00;
constexpr TColor TabBlue = 0xFF0000;
constexpr TColor TabBlack = 0x000000;
constexpr TColor TabYellow = 0x00FFFF;
constexpr TColor Grey = 0x808080;
constexpr TColor Magenta = 0xFF00FF;

// Records the captions it writes, and can fail its Changed.
class ProbeTabSet : public TKvtTabSet {
public:
    using TKvtTabSet::TKvtTabSet;

    // One entry for each DrawTextRect call, in painting order. It is not emptied between
    // paintings, so a test that compares it should paint once.
    QStringList texts;
    bool failChanges = false;

protected:
    void Changed() override
    {
        // Thrown before the base class runs, so a setter sees its Changed fail with none of the
        // base's work done.
        if (failChanges)
            throw std::runtime_error("no change");
        TKvtTabSet::Changed();
    }

    void DrawTextRect(QPainter& canvas, const QRect& rect, const QString& text, bool selected) override
    {
        texts << text;
        TKvtTabSet::DrawTextRect(canvas, rect, text, selected);
    }
};

// The default format has no alpha channel; a picture that needs transparent pixels of its own must
// ask for one, such as Format_ARGB32.
QImage filled(QSize size, TColor color, QImage::Format format = QImage::Format_RGB32)
{
    QImage image(size, format);
    image.fill(colorOf(color));
    return image;
}

// Here button is the one that caused the event and buttons are those held down once it has
// happened, as Qt defines them. The event is delivered before the function returns, so a handler
// may already have deleted the widget by then; nothing touches it after sendEvent.
void sendMouseEvent(QWidget& widget, QEvent::Type type, QPoint at, Qt::MouseButton button = Qt::LeftButton,
               Qt::MouseButtons buttons = Qt::NoButton, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QMouseEvent event(type, at, widget.mapToGlobal(at), button, buttons, modifiers);
    QCoreApplication::sendEvent(&widget, &event);
}

// The button counts as held during the press and no longer during the release. Both events need
// the widget, so tests whose handler deletes it send a single event instead.
void click(QWidget& widget, QPoint at, Qt::MouseButton button = Qt::LeftButton)
{
    sendMouseEvent(widget, QEvent::MouseButtonPress, at, button, button);
    sendMouseEvent(widget, QEvent::MouseButtonRelease, at, button, Qt::NoButton);
}

// A move is caused by no button, so Qt::NoButton is passed and a drag shows up only in the held
// buttons.
void moveTo(QWidget& widget, QPoint at, Qt::MouseButtons buttons = Qt::NoButton)
{
    sendMouseEvent(widget, QEvent::MouseMove, at, Qt::NoButton, buttons);
}

TColor colourAt(const QImage& image, QPoint at)
{
    return pixelColor(image, at.x(), at.y());
}

// Tabs 50 pixels wide in plain colours: a 200 x 30 control lays out tabs at 5, 55, 105 and 155.
class KvtTabSetTest : public testing::Test {
protected:
    // The fixed width makes positions independent of the fonts installed: tab n starts at 5 + 50 *
    // n. Each state gets a colour of its own, so that a wrong state can't pass for the right one.
    KvtTabSetTest()
    {
        tabs.SetTabWidth(50);
        tabs.SetBackgroundColor(White);
        tabs.SetSelectedColor(TabRed);
        tabs.SetUnselectedColor(TabGreen);
        tabs.SetDisEnabledColor(TabBlue);
        tabs.SetEdgeColor(TabBlack);
    }

    // Grabbing renders the control without showing it, and the painting also lays out the tabs, so
    // GetVisibleTabs and ItemRect are current afterwards.
    QImage shot() { return tabs.grab().toImage(); }
    // Takes a new picture on every call, so it shows the state at that moment. It hides the free
    // function of the same name, which is why tests that read several pixels of one picture write
    // ::colourAt.
    TColor colourAt(QPoint at) { return ::colourAt(shot(), at); }

    ProbeTabSet tabs;
};

TEST_F(KvtTabSetTest, StartsWithTheDefaultsOfTheControl)
{
    const TKvtTabSet fresh;
    EXPECT_EQ(fresh.size(), QSize(200, 30));
    EXPECT_EQ(fresh.GetEdgeColor(), clBtnShadow);
    // The glyph test relies on this default when it uses Magenta as the transparent colour.
    EXPECT_EQ(fresh.GetPicTransColor(), 0xFF00FFu);
    EXPECT_EQ(fresh.GetEdgeWidth(), 1);
    EXPECT_EQ(fresh.GetSpaceGrap(), 0);
    EXPECT_TRUE(fresh.GetFullTabs());
    EXPECT_EQ(fresh.GetBackgroundColor(), clWhite);
    EXPECT_EQ(fresh.GetStartMargin(), 5);
    EXPECT_EQ(fresh.GetEndMargin(), 5);
    EXPECT_EQ(fresh.GetSelectedColor(), clBtnFace);
    EXPECT_EQ(fresh.GetUnselectedColor(), clWindow);
    EXPECT_EQ(fresh.GetDisEnabledColor(), clGrayText);
    EXPECT_EQ(fresh.GetTabHeight(), 20);
    EXPECT_EQ(fresh.GetTabWidth(), 0);
    EXPECT_EQ(fresh.GetTabHigher(), 0);
    EXPECT_EQ(fresh.GetTabIndex(), -1);
    EXPECT_EQ(fresh.GetTabPosition(), TTabPosition::tpBottom);
    EXPECT_EQ(fresh.GetVisibleTabs(), 0);
    EXPECT_EQ(fresh.GetIdentWidth(), 8);
    EXPECT_EQ(fresh.GetFirstTab(), 0);
    EXPECT_EQ(fresh.GetHotTab(), -1);
    EXPECT_FALSE(fresh.GetIsLockUpdate());
    EXPECT_FALSE(fresh.GetParentBackground());
    EXPECT_FALSE(hasPicture(fresh.GetGlaphSel()));
    EXPECT_EQ(fresh.GetFontSel().color, clWindowText);
}

// ---- layout

TEST_F(KvtTabSetTest, AMeasuredTabIsItsCaptionWidthPlusIdentWidth)
{
    tabs.SetTabs({"Caption", "B"});
    // A width of 0 switches to measuring the caption; the fixture had set 50.
    tabs.SetTabWidth(0);
    // Tab 0 is the selected one and is measured in the selected font, yet the expected width comes
    // from the unselected font. This holds as long as both fonts start out with the same metrics.
    const int captionWidth = QFontMetrics(tabs.GetFontNoSel().font).horizontalAdvance("Caption");
    EXPECT_EQ(tabs.ItemWidth(0), captionWidth + 8);
    tabs.SetIdentWidth(20);
    EXPECT_EQ(tabs.ItemWidth(0), captionWidth + 20);
    tabs.SetTabWidth(33);
    EXPECT_EQ(tabs.ItemWidth(0), 33);
}

TEST_F(KvtTabSetTest, TheSelectedAndDisabledTabsAreMeasuredInTheirFonts)
{
    TFont wide;
    wide.font.setPixelSize(40);
    // Equal captions leave the font as the only thing that can make the widths differ.
    tabs.SetTabs({"Wide", "Wide", "Wide"});
    tabs.SetTabWidth(0);
    tabs.SetFontSel(wide);
    tabs.SetFontDisEanbled(wide);
    tabs.SetEnabledTab(2, false);
    // Tab 1 is neither selected nor disabled, so it gives the width in the ordinary font.
    const int plain = tabs.ItemWidth(1);
    EXPECT_GT(tabs.ItemWidth(0), plain);
    // Nothing selected: no tab is measured as the selected one, scrolled or not.
    tabs.SetTabIndex(-1);
    EXPECT_EQ(tabs.ItemWidth(0), plain);
    // With the offset at 1, adding it to a selection of -1 would give 0 and make tab 0 look
    // selected. Its width must stay the plain one.
    tabs.SetFirstTab(1);
    EXPECT_EQ(tabs.ItemWidth(0), plain);
    EXPECT_EQ(tabs.ItemWidth(1), plain);
    tabs.SetFirstTab(0);
    EXPECT_GT(tabs.ItemWidth(2), plain);
    // A flag is measured with the caption.
    tabs.GetTabs().Put(1, "/*Wide");
    EXPECT_GT(tabs.ItemWidth(1), plain);
}

// lastStart is the left edge of the last tab laid out, for instance 5 + 3 * (50 + 10) = 185 for
// the fourth tab with gaps of 10.
struct LayoutCase {
    const char* name;
    int spaceGrap;
    bool fullTabs;
    int visibleTabs;
    int lastStart;
};

// KvtTabSetTest already derives from testing::Test, so the parameter is added with
// WithParamInterface; TestWithParam would bring in a second Test base.
class KvtTabSetLayoutTest : public KvtTabSetTest, public testing::WithParamInterface<LayoutCase> {};

// Six 50-pixel tabs on a strip that ends at 200 - 5.
TEST_P(KvtTabSetLayoutTest, TabsAreLaidOutUntilTheStripEnds)
{
    const LayoutCase& c = GetParam();
    tabs.SetTabs({"1", "2", "3", "4", "5", "6"});
    tabs.SetSpaceGrap(c.spaceGrap);
    tabs.SetFullTabs(c.fullTabs);
    tabs.SetupTabPositions();
    EXPECT_EQ(tabs.GetVisibleTabs(), c.visibleTabs);
    EXPECT_EQ(tabs.ItemRect(c.visibleTabs - 1).left(), c.lastStart);
    // Positions start at 0, so the count itself is the first position without a rectangle.
    EXPECT_TRUE(tabs.ItemRect(c.visibleTabs).isNull());
}

INSTANTIATE_TEST_SUITE_P(
    Strip, KvtTabSetLayoutTest,
    testing::Values(
        // The fourth tab ends at 205, past 195: laid out only as a part tab.
        LayoutCase{"PartTabShown", 0, true, 4, 155}, LayoutCase{"PartTabLeftOut", 0, false, 3, 105},
        // With gaps of 10 the strip may end at 205: the fourth tab (185..235) is a part tab.
        LayoutCase{"GapsPartTabShown", 10, true, 4, 185}, LayoutCase{"GapsPartTabLeftOut", 10, false, 3, 125},
        // Gaps of 20 put the third tab at 145..195, whose gap ends at 215: inside 195 + 20.
        LayoutCase{"WholeTabWithItsGap", 20, false, 3, 145}),
    [](const testing::TestParamInfo<LayoutCase>& info) { return std::string(info.param.name); });

TEST_F(KvtTabSetTest, HiddenTabsAndTabsScrolledOffAreNotLaidOut)
{
    tabs.SetTabs({"A", "B", "C", "D"});
    tabs.SetVisibles(1, false);
    tabs.SetupTabPositions();
    EXPECT_EQ(tabs.GetVisibleTabs(), 3);
    // B is hidden, so position 1 belongs to C, which has index 2 in the list.
    EXPECT_EQ(tabs.AbsIndex(1), 2);
    EXPECT_EQ(tabs.RelativeIndex(3), 2);

    // The offset counts visible tabs: 1 scrolls A off, and the next one shown is C because B is
    // hidden. C thus gets position 0 and starts at the start margin.
    tabs.SetFirstTab(1);
    tabs.SetupTabPositions();
    EXPECT_EQ(tabs.GetVisibleTabs(), 2);
    EXPECT_EQ(tabs.AbsIndex(0), 2);
    EXPECT_EQ(tabs.RelativeIndex(2), 0);
    EXPECT_EQ(tabs.ItemRect(0).left(), 5);
}

TEST_F(KvtTabSetTest, OnMeasureTabSetsATabsWidth)
{
    tabs.SetTabs({"A", "B", "C"});
    // The width arrives already filled in, so the tabs the handler leaves alone keep their 50
    // pixels. Tab 2 then starts at 5 + 50 + 30 = 85.
    tabs.SetOnMeasureTab([&](QObject* sender, int index, int& width) {
        EXPECT_EQ(sender, &tabs);
        if (index == 1)
            width = 30;
    });
    tabs.SetupTabPositions();
    EXPECT_EQ(tabs.ItemRect(1), QRect(55, 0, 30, 20));
    EXPECT_EQ(tabs.ItemRect(2).left(), 85);
}

struct BandCase {
    TTabPosition position;
    QSize size;
    QRect firstTab;
};

class KvtTabSetBandTest : public KvtTabSetTest, public testing::WithParamInterface<BandCase> {};

// The band is 20 thick in a control 30 across, so one that lies along the far edge starts at 30 -
// 20 = 10. On the sides the strip runs downwards and the tab width becomes the height of the
// rectangle.
TEST_P(KvtTabSetBandTest, TheBandLiesAlongTheEdgeOppositeToTheTabPosition)
{
    const BandCase& c = GetParam();
    tabs.resize(c.size);
    tabs.SetTabPosition(c.position);
    tabs.SetTabs({"A", "B"});
    tabs.SetupTabPositions();
    EXPECT_EQ(tabs.ItemRect(0), c.firstTab);
    EXPECT_TRUE(tabs.ItemRect(-1).isNull());
    EXPECT_TRUE(tabs.ItemRect(2).isNull());
}

// tpTop puts the band at the bottom edge, tpBottom at the top edge.
INSTANTIATE_TEST_SUITE_P(Edges, KvtTabSetBandTest,
                         testing::Values(BandCase{TTabPosition::tpBottom, {200, 30}, {5, 0, 50, 20}},
                                         BandCase{TTabPosition::tpTop, {200, 30}, {5, 10, 50, 20}},
                                         BandCase{TTabPosition::tpRight, {30, 200}, {0, 5, 20, 50}},
                                         BandCase{TTabPosition::tpLeft, {30, 200}, {10, 5, 20, 50}}));

// ---- hit tests

struct HitCase {
    const char* name;
    TTabPosition position;
    QPoint point;
    // With any set, a point beside the band still hits the tab whose span it falls in, provided
    // that it lies inside the control.
    bool any;
    int expected;
};

class KvtTabSetHitTest : public KvtTabSetTest, public testing::WithParamInterface<HitCase> {};

// Spans include both of their ends, so neighbours share a pixel: x = 55 lies in 5..55 and in
// 55..105, and the first match, tab 0, wins. Across the band the far edge counts as well, hence y
// = 20 hits and y = 21 does not.
TEST_P(KvtTabSetHitTest, APointHitsTheFirstTabWhoseSpanHoldsIt)
{
    const HitCase& c = GetParam();
    // Side positions need a tall control, so that the strip has 200 pixels to run along in both
    // directions.
    const bool vertical = c.position == TTabPosition::tpLeft || c.position == TTabPosition::tpRight;
    tabs.resize(vertical ? QSize(30, 200) : QSize(200, 30));
    tabs.SetTabPosition(c.position);
    tabs.SetTabs({"A", "B", "C"});
    tabs.SetupTabPositions();
    EXPECT_EQ(tabs.ItemAtPos(c.point, c.any), c.expected);
}

// The last of the three tabs ends at 155, so 170 hits nothing. The coordinates 200 and -1 lie
// outside the control, where any makes no difference.
INSTANTIATE_TEST_SUITE_P(
    Points, KvtTabSetHitTest,
    testing::Values(HitCase{"StartMargin", TTabPosition::tpBottom, {4, 5}, false, -1},
                    HitCase{"FirstTabStart", TTabPosition::tpBottom, {5, 5}, false, 0},
                    HitCase{"FirstTabEndBelongsToIt", TTabPosition::tpBottom, {55, 5}, false, 0},
                    HitCase{"SecondTab", TTabPosition::tpBottom, {56, 5}, false, 1},
                    HitCase{"BandEdgeInside", TTabPosition::tpBottom, {60, 20}, false, 1},
                    HitCase{"OffTheBand", TTabPosition::tpBottom, {60, 21}, false, -1},
                    HitCase{"OffTheBandAny", TTabPosition::tpBottom, {60, 21}, true, 1},
                    HitCase{"AfterTheLastTab", TTabPosition::tpBottom, {170, 5}, false, -1},
                    HitCase{"LeftOfTheControl", TTabPosition::tpBottom, {-1, 5}, true, -1},
                    HitCase{"RightOfTheControl", TTabPosition::tpBottom, {200, 5}, true, -1},
                    HitCase{"TopAboveTheBand", TTabPosition::tpTop, {60, 9}, false, -1},
                    HitCase{"TopInTheBand", TTabPosition::tpTop, {60, 10}, false, 1},
                    HitCase{"LeftInTheBand", TTabPosition::tpLeft, {15, 60}, false, 1},
                    HitCase{"LeftOffTheBand", TTabPosition::tpLeft, {5, 60}, false, -1},
                    HitCase{"RightInTheBand", TTabPosition::tpRight, {5, 110}, false, 2},
                    HitCase{"RightOffTheBand", TTabPosition::tpRight, {25, 60}, false, -1},
                    HitCase{"BelowTheControl", TTabPosition::tpRight, {5, 200}, true, -1}),
    [](const testing::TestParamInfo<HitCase>& info) { return std::string(info.param.name); });

TEST_F(KvtTabSetTest, OnTabHitProcAdjustsHitsInsideTheControlOnly)
{
    tabs.resize(30, 200);
    tabs.SetTabPosition(TTabPosition::tpRight);
    tabs.SetTabs({"A", "B", "C"});
    tabs.SetupTabPositions();
    QPoint seen;
    int calls = 0;
    tabs.SetOnTabHitProc([&](QObject*, int& index, QPoint point) {
        ++calls;
        seen = point;
        EXPECT_EQ(index, 1);
        index = 2;
    });
    // The span 55..105 holds y = 60, so the control finds tab 1; the index the handler writes back
    // is the one returned.
    EXPECT_EQ(tabs.ItemAtPos({5, 60}, false), 2);
    EXPECT_EQ(seen, QPoint(60, 5));  // along the strip
    // At y = 260 the point is below a control 200 high, so the handler is not asked and the count
    // stays at 1.
    EXPECT_EQ(tabs.ItemAtPos({5, 260}, false), -1);
    EXPECT_EQ(calls, 1);
}

// ---- selection

TEST_F(KvtTabSetTest, AnIndexOutOfRangeThrowsAndKeepsTheSelection)
{
    tabs.SetTabs({"A", "B", "C"});
    tabs.SetTabIndex(1);
    // With three tabs, 3 is the first index too high and -2 the first too low, since -1 stands for
    // no selection.
    for (int index : {5, 3, -2}) {
        SCOPED_TRACE(index);
        try {
            tabs.SetTabIndex(index);
            ADD_FAILURE() << "no exception";
        } catch (const std::out_of_range& error) {
            // The text is compared byte for byte, so this literal and the message thrown must be
            // compiled to the same encoding.
            EXPECT_STREQ(error.what(), "TKvtTabSet.SetTabIndex越界");
        }
        EXPECT_EQ(tabs.GetTabIndex(), 1);
    }
    tabs.SetTabIndex(-1);
    EXPECT_EQ(tabs.GetTabIndex(), -1);
}

TEST_F(KvtTabSetTest, OnChangeMayVetoAndEveryChangeFiresOnClick)
{
    tabs.SetTabs({"A", "B", "C"});
    int clicks = 0;
    bool allow = false;
    QList<int> asked;
    // Set after SetTabs, which selects the first tab and fires OnClick itself; set earlier, the
    // count would start at 1.
    tabs.SetOnClick([&](QObject*) { ++clicks; });
    tabs.SetOnChange([&](QObject*, int newTab, bool& allowChange) {
        asked << newTab;
        allowChange = allow;
    });
    tabs.SetTabIndex(2);
    EXPECT_EQ(tabs.GetTabIndex(), 0);
    EXPECT_EQ(clicks, 0);
    allow = true;
    tabs.SetTabIndex(2);
    tabs.SetTabIndex(2);  // unchanged: nothing asked
    EXPECT_EQ(tabs.GetTabIndex(), 2);
    EXPECT_EQ(clicks, 1);
    // Tab 2 was asked about twice, once refused and once allowed; the repeated selection of the
    // same tab adds no third entry.
    EXPECT_EQ(asked, QList<int>({2, 2}));
}

TEST_F(KvtTabSetTest, AHandlerMayClearItselfWhileItRuns)
{
    tabs.SetTabs({"A", "B"});
    int clicks = 0;
    tabs.SetOnClick([&](QObject*) {
        ++clicks;
        // This replaces the handler that is running at that moment, so the control must be able to
        // finish the call all the same. The second selection then finds no handler, which keeps
        // the count at 1.
        tabs.SetOnClick(nullptr);
    });
    tabs.SetTabIndex(1);
    tabs.SetTabIndex(0);
    EXPECT_EQ(clicks, 1);
}

TEST_F(KvtTabSetTest, SettingTabsSelectsTheFirstTabOrNone)
{
    int clicks = 0;
    tabs.SetOnClick([&](QObject*) { ++clicks; });
    // Filling the list selects its first tab, and this counts as a selection that fires OnClick
    // once. The marker in the string is stored as it comes, which makes B a hidden tab.
    tabs.SetTabs({"A", HiddenTabMarker.toString() + "B"});
    EXPECT_EQ(tabs.GetTabIndex(), 0);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(tabs.GetTabs().Raw(1), HiddenTabMarker.toString() + "B");
    tabs.SetTabs({});
    EXPECT_EQ(tabs.GetTabIndex(), -1);
    EXPECT_EQ(tabs.GetTabs().Count(), 0);
}

struct ListEditCase {
    const char* name;
    int selected;
    // Changes the list obtained from GetTabs directly, without a setter of the control.
    std::function<void(TKvtTabList&)> edit;
    int tabIndex;
};

class KvtTabSetListEditTest : public KvtTabSetTest, public testing::WithParamInterface<ListEditCase> {};

// The list has to tell its control about edits, since the selected index lives in the control.
// Keeping that index in step is no selection by the user, so OnClick must stay silent.
TEST_P(KvtTabSetListEditTest, EditsOfTheListKeepTheSelectionInStep)
{
    const ListEditCase& c = GetParam();
    tabs.SetTabs({"A", "B", "C"});
    tabs.SetTabIndex(c.selected);
    int clicks = 0;
    tabs.SetOnClick([&](QObject*) { ++clicks; });
    c.edit(tabs.GetTabs());
    EXPECT_EQ(tabs.GetTabIndex(), c.tabIndex);
    EXPECT_EQ(clicks, 0);
}

// An insert at or before the selected index moves it up by one, 2 to 3, so the same tab stays
// selected. Deleting the selected last tab moves it down, 2 to 1, and an empty list leaves -1.
// DeleteEveryTab goes from the back, so that each index is still valid when its turn comes.
INSTANTIATE_TEST_SUITE_P(
    Edits, KvtTabSetListEditTest,
    testing::Values(ListEditCase{"InsertBeforeTheSelected", 2, [](TKvtTabList& l) { l.Insert(0, "X"); }, 3},
                    ListEditCase{"InsertAtTheSelected", 2, [](TKvtTabList& l) { l.Insert(2, "X"); }, 3},
                    ListEditCase{"InsertAfterTheSelected", 1, [](TKvtTabList& l) { l.Insert(2, "X"); }, 1},
                    ListEditCase{"InsertWithoutSelection", -1, [](TKvtTabList& l) { l.Insert(0, "X"); }, -1},
                    ListEditCase{"DeleteTheSelectedLast", 2, [](TKvtTabList& l) { l.Delete(2); }, 1},
                    // The number stays: the next tab becomes the selected one.
                    ListEditCase{"DeleteBeforeTheSelected", 1, [](TKvtTabList& l) { l.Delete(0); }, 1},
                    ListEditCase{"DeleteEveryTab", 0, [](TKvtTabList& l) { l.Delete(2), l.Delete(1), l.Delete(0); }, -1},
                    ListEditCase{"Clear", 1, [](TKvtTabList& l) { l.Clear(); }, -1},
                    ListEditCase{"Put", 1, [](TKvtTabList& l) { l.Put(1, "Y"); }, 1},
                    ListEditCase{"AddStrings", 1, [](TKvtTabList& l) { l.AddStrings({"D", "E"}); }, 1}),
    [](const testing::TestParamInfo<ListEditCase>& info) { return std::string(info.param.name); });

struct NextCase {
    int from;
    bool forward;
    int to;
};

class KvtTabSetSelectNextTest : public KvtTabSetTest, public testing::WithParamInterface<NextCase> {};

// The step counts the hidden B too: forward from 0 gives 1, and from 2 it wraps to 0. Without a
// selection, forward starts at the first entry and backward at the last, 2.
TEST_P(KvtTabSetSelectNextTest, SelectNextWrapsAroundTheList)
{
    const NextCase& c = GetParam();
    tabs.SetTabs({"A", HiddenTabMarker.toString() + "B", "C"});
    tabs.SetTabIndex(c.from);
    tabs.SelectNext(c.forward);
    EXPECT_EQ(tabs.GetTabIndex(), c.to);
}

INSTANTIATE_TEST_SUITE_P(Wrap, KvtTabSetSelectNextTest,
                         testing::Values(NextCase{0, true, 1}, NextCase{2, true, 0}, NextCase{-1, true, 0},
                                         NextCase{1, false, 0}, NextCase{0, false, 2}, NextCase{-1, false, 2}));

// With one tab or none there is nowhere to go, so the index stays as it was, 0 or -1.
TEST_F(KvtTabSetTest, SelectNextNeedsTwoTabs)
{
    tabs.SetTabs({"A"});
    tabs.SelectNext(true);
    EXPECT_EQ(tabs.GetTabIndex(), 0);
    tabs.SetTabs({});
    tabs.SelectNext(false);
    EXPECT_EQ(tabs.GetTabIndex(), -1);
}

// The selected index counts from the first tab shown. Scrolling by one turns 2 into 1, and
// AbsIndex adds the offset again to give the same list index, 2.
TEST_F(KvtTabSetTest, ScrollingKeepsTheSelectedTabSelected)
{
    tabs.SetTabs({"A", "B", "C", "D", "E"});
    tabs.SetTabIndex(2);
    tabs.SetupTabPositions();
    tabs.SetFirstTab(1);
    EXPECT_EQ(tabs.GetFirstTab(), 1);
    EXPECT_EQ(tabs.GetTabIndex(), 1);
    EXPECT_EQ(tabs.AbsIndex(tabs.GetTabIndex()), 2);
}

TEST_F(KvtTabSetTest, ScrollingTheSelectedTabOffLeavesNoTabSelected)
{
    tabs.SetTabs({"A", "B", "C", "D", "E"});
    tabs.SetupTabPositions();
    // SetTabs had selected tab 0; with three tabs scrolled off it has no position left, so the
    // selection is dropped.
    tabs.SetFirstTab(3);
    EXPECT_EQ(tabs.GetTabIndex(), -1);
    tabs.SetupTabPositions();
    tabs.SetFirstTab(0);  // nothing selected: nothing to follow
    EXPECT_EQ(tabs.GetTabIndex(), -1);
}

// Two tabs are visible, so offsets from 0 to 2 are taken, while -1 and 3 leave the old one in
// place. Offset 2 scrolls off both tabs, and none is laid out.
TEST_F(KvtTabSetTest, TheScrollOffsetStaysWithinTheVisibleTabs)
{
    tabs.SetTabs({"A", HiddenTabMarker.toString() + "B", "C"});
    tabs.SetFirstTab(-1);
    EXPECT_EQ(tabs.GetFirstTab(), 0);
    tabs.SetFirstTab(3);
    EXPECT_EQ(tabs.GetFirstTab(), 0);
    tabs.SetFirstTab(2);
    EXPECT_EQ(tabs.GetFirstTab(), 2);
    tabs.SetupTabPositions();
    EXPECT_EQ(tabs.GetVisibleTabs(), 0);
}

TEST_F(KvtTabSetTest, AnAcceleratorSelectsItsCaptionsIndex)
{
    tabs.SetTabs({"&File", "&Edit", "View"});
    // The event is built by hand and sent directly, so neither focus nor a registered shortcut
    // matters; the key alone decides which caption matches.
    QShortcutEvent edit(QKeySequence::mnemonic("&Edit"), 0);
    QCoreApplication::sendEvent(&tabs, &edit);
    EXPECT_EQ(tabs.GetTabIndex(), 1);
    // No caption has this accelerator, so the selection must stay where it was.
    QShortcutEvent other(QKeySequence::mnemonic("&Quit"), 0);
    QCoreApplication::sendEvent(&tabs, &other);
    EXPECT_EQ(tabs.GetTabIndex(), 1);
}

// ---- mouse

class KvtTabSetMouseTest : public KvtTabSetTest {
protected:
    // Nothing paints the control before the first event, so the tabs are laid out here: A from 5,
    // B from 55 and the disabled C from 105, with A selected.
    KvtTabSetMouseTest()
    {
        tabs.SetTabs({"A", "B", "C"});
        tabs.SetEnabledTab(2, false);
        tabs.SetupTabPositions();
        tabs.SetOnMouseDown([this](QObject*, Qt::MouseButton, Qt::KeyboardModifiers, int, int) { ++mouseDowns; });
        tabs.SetOnMouseUp([this](QObject*, Qt::MouseButton, Qt::KeyboardModifiers, int, int) { ++mouseUps; });
        tabs.SetOnMouseMove([this](QObject*, Qt::MouseButtons, Qt::KeyboardModifiers, int, int) { ++mouseMoves; });
        tabs.SetOnTabClick([this](QObject*, int index) { tabClicks << index; });
    }

    int mouseDowns = 0;
    int mouseUps = 0;
    int mouseMoves = 0;
    QList<int> tabClicks;
};

TEST_F(KvtTabSetMouseTest, ALeftClickOnATabSelectsIt)
{
    click(tabs, {60, 5});
    EXPECT_EQ(tabs.GetTabIndex(), 1);
    EXPECT_EQ(tabClicks, QList<int>{1});
    EXPECT_EQ(mouseDowns, 1);
    EXPECT_EQ(mouseUps, 1);
}

// The press runs OnMouseDown and OnClick before OnTabClick. Once either has deleted the control,
// the rest of the press must not touch it, and a late OnTabClick would show up in tabClicked.
TEST(KvtTabSetClickTest, AHandlerOfTheClickMayFreeTheTabSet)
{
    for (const bool onMouseDown : {true, false}) {
        // Allocated on the heap because a handler deletes it; the QPointer turns null at that
        // moment, which is how the test sees the deletion.
        QPointer<TKvtTabSet> tabs = new TKvtTabSet;
        tabs->SetTabWidth(50);
        tabs->SetTabs({"A", "B"});
        tabs->SetupTabPositions();
        bool tabClicked = false;
        tabs->SetOnTabClick([&](QObject*, int) { tabClicked = true; });
        // The handlers are set after SetTabs because filling the list fires OnClick, which would
        // delete the control too early.
        if (onMouseDown)
            tabs->SetOnMouseDown([&](QObject*, Qt::MouseButton, Qt::KeyboardModifiers, int, int) { delete tabs; });
        else
            tabs->SetOnClick([&](QObject*) { delete tabs; });
        // The point lies on B while A is selected; pressing the selected tab would change nothing
        // and leave OnClick unfired. No release follows, as no widget is left to receive it.
        sendMouseEvent(*tabs, QEvent::MouseButtonPress, {60, 5}, Qt::LeftButton, Qt::LeftButton);
        EXPECT_TRUE(tabs.isNull()) << onMouseDown;
        EXPECT_FALSE(tabClicked) << onMouseDown;
    }
}

TEST(KvtTabSetClickTest, AMouseUpHandlerMayFreeTheTabSet)
{
    QPointer<TKvtTabSet> tabs = new TKvtTabSet;
    tabs->SetTabWidth(50);
    tabs->SetTabs({"A", "B"});
    tabs->SetupTabPositions();
    tabs->SetOnMouseUp([&](QObject*, Qt::MouseButton, Qt::KeyboardModifiers, int, int) { delete tabs; });
    // A release alone is enough to fire OnMouseUp, so no press needs to come first.
    sendMouseEvent(*tabs, QEvent::MouseButtonRelease, {60, 5});
    EXPECT_TRUE(tabs.isNull());
}

// The disabled tab C holds x = 110. Over it even the plain mouse handlers are withheld, unlike a
// click beside the tabs.
TEST_F(KvtTabSetMouseTest, AClickOnADisabledTabFiresNothing)
{
    click(tabs, {110, 5});
    EXPECT_EQ(tabs.GetTabIndex(), 0);
    EXPECT_TRUE(tabClicks.isEmpty());
    EXPECT_EQ(mouseDowns, 0);
    EXPECT_EQ(mouseUps, 0);
}

// The right click lands on tab B and the left click at 180, past the last tab's end at 155.
// Neither selects anything, but both reach OnMouseDown.
TEST_F(KvtTabSetMouseTest, OtherButtonsAndClicksOffTheTabsOnlyFireTheMouseEvents)
{
    click(tabs, {60, 5}, Qt::RightButton);
    click(tabs, {180, 5});
    EXPECT_EQ(tabs.GetTabIndex(), 0);
    EXPECT_TRUE(tabClicks.isEmpty());
    EXPECT_EQ(mouseDowns, 2);
}

// A click beside the tabs gives position -1, and adding the offset 1 would make it list index 0,
// the disabled tab A. The mouse events would then be withheld, so a position of -1 has to stay -1.
TEST_F(KvtTabSetMouseTest, AClickBesideTheTabsIsNotTakenForAScrolledOffTab)
{
    tabs.SetEnabledTab(0, false);
    tabs.SetFirstTab(1);
    tabs.SetupTabPositions();
    EXPECT_EQ(tabs.AbsIndex(-1), -1);
    click(tabs, {180, 5});
    EXPECT_EQ(mouseDowns, 1);
    EXPECT_EQ(mouseUps, 1);
}

TEST_F(KvtTabSetMouseTest, TheHotTabFollowsTheMouseWithoutButtonsUntilItLeaves)
{
    moveTo(tabs, {60, 5});
    EXPECT_EQ(tabs.GetHotTab(), 1);
    // With a button held the hot tab stays at 1 although the mouse is over A, but the move handler
    // still runs.
    moveTo(tabs, {10, 5}, Qt::LeftButton);
    EXPECT_EQ(tabs.GetHotTab(), 1);
    // A disabled tab can be the hot one, although its move event isn't passed on.
    moveTo(tabs, {110, 5});
    EXPECT_EQ(tabs.GetHotTab(), 2);
    EXPECT_EQ(mouseMoves, 2);  // over the disabled tab the move event is withheld
    leave(tabs);
    EXPECT_EQ(tabs.GetHotTab(), -1);
}

// ---- painting

TEST_F(KvtTabSetTest, TabsArePaintedInTheColoursOfTheirState)
{
    tabs.SetTabs({"A", "B", "C"});
    tabs.SetEnabledTab(2, false);
    const QImage image = shot();
    // A point 3 pixels in from the tab's corner is clear of the edge line and of the centred
    // caption, so it shows the fill colour alone.
    EXPECT_EQ(::colourAt(image, {8, 3}), TabRed);
    EXPECT_EQ(::colourAt(image, {58, 3}), TabGreen);
    EXPECT_EQ(::colourAt(image, {108, 3}), TabBlue);
    EXPECT_EQ(::colourAt(image, {5, 10}), TabBlack);   // left edge
    EXPECT_EQ(::colourAt(image, {54, 10}), TabBlack);  // right edge
    EXPECT_EQ(::colourAt(image, {2, 3}), White);    // margin
    EXPECT_EQ(::colourAt(image, {170, 3}), White);  // after the last tab
    EXPECT_EQ(::colourAt(image, {30, 25}), White);  // off the band
}

TEST_F(KvtTabSetTest, ADisabledTabIsNotPaintedSelected)
{
    tabs.SetTabs({"A", "B"});
    // Tab 0 was selected by SetTabs, so both states apply to it and the disabled colour has to
    // win.
    tabs.SetEnabledTab(0, false);
    EXPECT_EQ(colourAt({8, 3}), TabBlue);
}

TEST_F(KvtTabSetTest, TheBackgroundIsTheBackgroundPictureWhenThereIsOne)
{
    tabs.SetBackgroundColor(Grey);
    EXPECT_EQ(colourAt({100, 25}), Grey);
    // The picture is only 4 pixels wide, so the far corner at 199, 29 shows that it covers the
    // whole control. Its single colour makes no difference between stretching and tiling.
    tabs.SetBKPicture(filled({4, 4}, TabYellow));
    EXPECT_EQ(colourAt({100, 25}), TabYellow);
    EXPECT_EQ(colourAt({199, 29}), TabYellow);
}

struct GrowCase {
    TTabPosition position;
    QSize size;
    QPoint grown;  // inside the grown part of the first tab
    QPoint step;   // from the first tab to the second
};

class KvtTabSetGrowTest : public KvtTabSetTest, public testing::WithParamInterface<GrowCase> {};

// With a band 20 thick, growing by 5 puts y = 22 of a band at the top edge inside the selected
// tab. The same distance into the next tab is still background, since an unselected tab does not
// grow.
TEST_P(KvtTabSetGrowTest, TheSelectedTabGrowsOutwardByTabHigher)
{
    const GrowCase& c = GetParam();
    tabs.resize(c.size);
    tabs.SetTabPosition(c.position);
    tabs.SetTabs({"A", "B"});
    tabs.SetTabHigher(5);
    const QImage image = shot();
    EXPECT_EQ(::colourAt(image, c.grown), TabRed);
    EXPECT_EQ(::colourAt(image, c.grown + c.step), White);
    EXPECT_EQ(::colourAt(image, tabs.ItemRect(1).topLeft() + QPoint(3, 3)), TabGreen);
}

INSTANTIATE_TEST_SUITE_P(Edges, KvtTabSetGrowTest,
                         testing::Values(GrowCase{TTabPosition::tpBottom, {200, 30}, {8, 22}, {50, 0}},
                                         GrowCase{TTabPosition::tpTop, {200, 30}, {8, 7}, {50, 0}},
                                         GrowCase{TTabPosition::tpRight, {30, 200}, {22, 8}, {0, 50}},
                                         GrowCase{TTabPosition::tpLeft, {30, 200}, {7, 8}, {0, 50}}));

TEST_F(KvtTabSetTest, GlyphsReplaceTheRectangleWithTheirOwnTransparency)
{
    // Empty captions keep text out of the pixels that are read.
    tabs.SetTabs({"", ""});
    // Unselected: left half in the transparent colour.
    QImage keyed = filled({2, 1}, TabYellow);
    // This picture has no alpha channel, so its left half is see-through only because its colour
    // equals the control's transparent colour.
    keyed.setPixelColor(0, 0, colorOf(Magenta));
    tabs.SetGlaphNoSel(keyed);
    // Selected: left half fully transparent.
    QImage alpha = filled({2, 1}, Grey, QImage::Format_ARGB32);
    // Here the alpha channel itself makes the pixel transparent, with no transparent colour
    // involved.
    alpha.setPixel(0, 0, qRgba(0, 0, 0, 0));
    tabs.SetGlaphSel(alpha);
    const QImage image = shot();
    // The two-pixel picture is stretched over the tab, so each pixel covers about 25: x = 58 falls
    // in the left half of the second tab and x = 100 in the right. White in the left half shows
    // that no green rectangle lies beneath the glyph.
    EXPECT_EQ(::colourAt(image, {58, 10}), White);
    EXPECT_EQ(::colourAt(image, {100, 10}), TabYellow);
    EXPECT_EQ(::colourAt(image, {8, 10}), White);
    EXPECT_EQ(::colourAt(image, {50, 10}), Grey);
}

TEST_F(KvtTabSetTest, TheTabUnderTheMouseShowsGlaphLastMouse)
{
    tabs.SetTabs({"", ""});
    tabs.SetGlaphLastMouse(filled({2, 2}, Grey));
    EXPECT_EQ(colourAt({58, 3}), TabGreen);
    moveTo(tabs, {60, 5});
    EXPECT_EQ(colourAt({58, 3}), Grey);
    EXPECT_EQ(colourAt({8, 3}), TabRed);
    // Leaving clears the hot tab, and the next picture must show the ordinary colour again.
    leave(tabs);
    EXPECT_EQ(colourAt({58, 3}), TabGreen);
}

TEST_F(KvtTabSetTest, AFlaggedCaptionShowsGlaphHotAtTheRightEndAndItsTextWithoutTheFlag)
{
    tabs.SetTabs({"/*Hot", "B"});
    tabs.SetGlaphHot(filled({6, 6}, TabYellow));
    const QImage image = shot();
    EXPECT_EQ(::colourAt(image, {52, 2}), TabYellow);  // the tab ends at 54
    // The pixels left of the glyph and below it keep the tab's colour, so the 6 x 6 picture is
    // drawn at its own size and not stretched over the tab.
    EXPECT_EQ(::colourAt(image, {46, 2}), TabRed);
    EXPECT_EQ(::colourAt(image, {52, 9}), TabRed);
    EXPECT_EQ(tabs.texts, QStringList({"Hot", "B"}));
}

TEST_F(KvtTabSetTest, OnTabDrawTextWritesEveryCaptionAndAFlaggedOneWhole)
{
    tabs.SetTabs({"/*Hot", "B"});
    tabs.SetGlaphHot(filled({6, 6}, TabYellow));
    QStringList written;
    QList<QRect> rects;
    tabs.SetOnTabDrawText([&](QPainter&, const QRect& rect, int index, const QString& text, bool selected) {
        written << text;
        rects << rect;
        EXPECT_EQ(selected, index == 0);
    });
    // This call does the painting that fills both lists, so it has to come before they are
    // checked; another picture would add every entry again. The red pixel shows that the flag's
    // glyph is left out when the handler draws the text.
    EXPECT_EQ(colourAt({52, 2}), TabRed);
    EXPECT_EQ(written, QStringList({"/*Hot", "B"}));
    EXPECT_EQ(rects.value(1), QRect(55, 0, 50, 20));
    // The handler takes the place of DrawTextRect, so the probe records nothing.
    EXPECT_TRUE(tabs.texts.isEmpty());
}

TEST_F(KvtTabSetTest, TheDrawingHooksReplaceTheirPartOfTheTab)
{
    tabs.SetTabs({"A", "B", "C"});
    tabs.SetGlaphNoSel(filled({2, 2}, TabYellow));
    // Called for each tab, and handled decides per tab: the first two are painted as usual, while
    // tab 2 belongs entirely to the hook and gets neither glyph nor caption from the control.
    tabs.SetOnDrawTab([](QObject*, QPainter& canvas, const QRect& rect, int index, bool, bool& handled) {
        handled = index == 2;
        if (handled)
            canvas.fillRect(rect, colorOf(Grey));
    });
    QList<int> graphs;
    // Reached for tab 1 alone: tab 0 is selected and has no glyph for that state, and tab 2 has
    // been dealt with by the hook above.
    tabs.SetOnPaintGraph([&](QObject*, const QRect&, const QImage& graph, int index, bool, bool enabled) {
        EXPECT_TRUE(enabled);
        EXPECT_EQ(graph.size(), QSize(2, 2));
        graphs << index;
    });
    tabs.SetOnPaint([](QObject*, QPainter& canvas) { canvas.fillRect(QRect(190, 25, 10, 5), colorOf(TabBlue)); });
    const QImage image = shot();
    EXPECT_EQ(::colourAt(image, {108, 3}), Grey);
    EXPECT_EQ(::colourAt(image, {58, 3}), White);  // the glyph is left to the hook
    EXPECT_EQ(::colourAt(image, {195, 27}), TabBlue);
    EXPECT_EQ(graphs, QList<int>{1});
    // Tab 1 keeps its caption, as the glyph hook takes over the picture and not the text.
    EXPECT_EQ(tabs.texts, QStringList({"A", "B"}));
}

TEST_F(KvtTabSetTest, WhileLockedTheControlShowsThePreviousPicture)
{
    tabs.SetTabs({"A"});
    // This also paints the picture that the control goes on showing while it is locked.
    EXPECT_EQ(colourAt({100, 25}), White);
    // Locks do not add up: two calls are undone by the single UnLockUpdate below.
    tabs.LockUpdate();
    tabs.LockUpdate();
    EXPECT_TRUE(tabs.GetIsLockUpdate());
    tabs.SetBackgroundColor(TabBlue);
    tabs.SetSelectedColor(Grey);
    EXPECT_EQ(colourAt({100, 25}), White);
    EXPECT_EQ(colourAt({8, 3}), TabRed);
    tabs.UnLockUpdate();
    EXPECT_FALSE(tabs.GetIsLockUpdate());
    EXPECT_EQ(colourAt({100, 25}), TabBlue);
    EXPECT_EQ(colourAt({8, 3}), Grey);
}

TEST_F(KvtTabSetTest, UpdateIndexRepaintsOneTabIntoTheBitmap)
{
    tabs.SetTabs({"", ""});
    shot();
    // The lock keeps the next picture from being painted afresh, so whatever it shows was put into
    // the bitmap by UpdateIndex.
    tabs.LockUpdate();
    // The two flags say how to paint the tab, not how it is: false for both gives the disabled
    // blue although tab 1 is enabled.
    tabs.UpdateIndex(1, false, false);
    // There are two tabs, so index 7 has to be ignored.
    tabs.UpdateIndex(7, false, false);
    const QImage image = shot();
    EXPECT_EQ(::colourAt(image, {58, 3}), TabBlue);
    EXPECT_EQ(::colourAt(image, {8, 3}), TabRed);
}

TEST_F(KvtTabSetTest, ASideCaptionAt750DegreesIsWrittenAt30)
{
    tabs.resize(40, 200);
    tabs.SetTabPosition(TTabPosition::tpLeft);
    tabs.SetTabHeight(40);
    TFont font;
    font.color = TabBlack;
    tabs.SetFontSel(font);
    tabs.SetTabs({"WWW"});
    tabs.GetOrientationFontSet().SetIsOrientationChar(false);
    tabs.GetOrientationFontSet().SetOrientationDegree(30);
    const QImage at30 = shot();
    // 750 is two full turns and 30 degrees, 2 * 360 + 30, so both pictures must match pixel for
    // pixel.
    tabs.GetOrientationFontSet().SetOrientationDegree(750);
    EXPECT_EQ(shot(), at30);
    // Without a different angle that gives a different picture, the comparison above would also
    // pass if the angle had no effect.
    tabs.GetOrientationFontSet().SetOrientationDegree(270);
    EXPECT_NE(shot(), at30);
}

TEST_F(KvtTabSetTest, TheOrientationFontSetIsTakenOverByValue)
{
    TOrientationFontSet other;
    other.SetLeft(3);
    other.SetTop(4);
    other.SetOrientationDegree(90);
    other.SetIsOrientationChar(false);
    tabs.SetOrientationFontSet(other);
    // This is the control's own object, not the local one, so the values must have been carried
    // over into it.
    const TOrientationFontSet& own = tabs.GetOrientationFontSet();
    EXPECT_EQ(own.GetLeft(), 3);
    EXPECT_EQ(own.GetTop(), 4);
    EXPECT_EQ(own.GetOrientationDegree(), 90);
    EXPECT_FALSE(own.GetIsOrientationChar());
}

// ---- parent background

TEST(KvtTabSetBackgroundTest, TheParentAndTheEarlierSiblingsShowThroughWithParentBackground)
{
    // Declared first so that it is destroyed last: the children on the stack detach themselves
    // before the parent would try to delete them.
    QWidget parent;
    parent.resize(300, 100);
    parent.setAutoFillBackground(true);
    parent.setPalette(QPalette(colorOf(TabRed)));
    // Siblings are stacked in the order they are created, so this one lies beneath the tab set and
    // the one made after it lies above.
    QWidget below(&parent);
    below.setGeometry(0, 0, 40, 100);
    below.setAutoFillBackground(true);
    below.setPalette(QPalette(colorOf(TabBlue)));
    TKvtTabSet tabs(&parent);
    tabs.move(20, 10);
    tabs.SetTabWidth(50);
    tabs.SetSelectedColor(TabGreen);
    tabs.SetTabs({"A"});
    QWidget above(&parent);
    above.setGeometry(150, 0, 20, 100);
    above.setAutoFillBackground(true);
    above.setPalette(QPalette(colorOf(TabYellow)));

    tabs.SetParentBackground(true);
    const QImage image = tabs.grab().toImage();
    // The control sits at 20, 10, so its pixel 2, 25 is 22, 35 in the parent, inside the blue
    // sibling that covers x from 0 to 39.
    EXPECT_EQ(colourAt(image, {2, 25}), TabBlue);
    EXPECT_EQ(colourAt(image, {100, 25}), TabRed);
    EXPECT_EQ(colourAt(image, {140, 25}), TabRed);  // a later sibling is not below the control
    EXPECT_EQ(colourAt(image, {8, 3}), TabGreen);

    // The same spots are read again in a picture of the whole parent, shifted by 20, 10. There the
    // later sibling does cover the control, so 160, 35 is yellow.
    const QImage whole = parent.grab().toImage();
    EXPECT_EQ(colourAt(whole, {22, 35}), TabBlue);
    EXPECT_EQ(colourAt(whole, {120, 35}), TabRed);
    EXPECT_EQ(colourAt(whole, {28, 13}), TabGreen);
    EXPECT_EQ(colourAt(whole, {160, 35}), TabYellow);

    tabs.SetParentBackground(false);
    EXPECT_EQ(colourAt(tabs.grab().toImage(), {100, 25}), White);
}

// ---- degenerate sizes and lists

struct EmptyCase {
    const char* name;
    QSize size;
    TTabPosition position;
    QStringList captions;
};

class KvtTabSetDegenerateTest : public testing::TestWithParam<EmptyCase> {};

// Apart from the hit test there is nothing to compare: the test passes if the calls get through
// with no area or no tabs to work on.
TEST_P(KvtTabSetDegenerateTest, PaintsAndHitTestsWithoutFault)
{
    const EmptyCase& c = GetParam();
    TKvtTabSet tabs;
    tabs.resize(c.size);
    tabs.SetTabPosition(c.position);
    tabs.SetTabs(c.captions);
    tabs.grab();
    // QWidget::grab gives back an empty pixmap for a widget without area and paints nothing, so
    // PrePaint and UpdateIndex are called directly to reach the drawing code.
    tabs.PrePaint();
    tabs.UpdateIndex(0, true, true);
    tabs.UpdateIndex(-1);
    EXPECT_EQ(tabs.ItemAtPos({0, 0}, true), -1);
    tabs.SetFirstTab(1);
    tabs.SelectNext(true);
    tabs.grab();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KvtTabSetDegenerateTest,
    testing::Values(EmptyCase{"ZeroSize", {0, 0}, TTabPosition::tpBottom, {"A", "B"}},
                    EmptyCase{"ZeroHeight", {200, 0}, TTabPosition::tpBottom, {"A", "B"}},
                    EmptyCase{"ZeroWidth", {0, 30}, TTabPosition::tpTop, {"A", "B"}},
                    EmptyCase{"ZeroWidthSide", {0, 200}, TTabPosition::tpLeft, {"A", "B"}},
                    EmptyCase{"ZeroHeightSide", {30, 0}, TTabPosition::tpRight, {"A", "B"}},
                    EmptyCase{"NoTabs", {200, 30}, TTabPosition::tpBottom, {}},
                    EmptyCase{"NoTabsSide", {30, 200}, TTabPosition::tpLeft, {}}),
    [](const testing::TestParamInfo<EmptyCase>& info) { return std::string(info.param.name); });

TEST_F(KvtTabSetTest, AnEmptyListPaintsTheBackgroundOnly)
{
    const QImage image = shot();
    EXPECT_EQ(tabs.GetVisibleTabs(), 0);
    EXPECT_EQ(::colourAt(image, {8, 3}), White);
    EXPECT_EQ(tabs.ItemAtPos({8, 3}, false), -1);
}

// Selecting tab 5 does not scroll to it. Positions 0 to 3 are laid out, so the selected tab is not
// among them and all four are painted unselected.
TEST_F(KvtTabSetTest, ASelectionBeyondTheLaidOutTabsPaintsNoTabSelected)
{
    tabs.SetTabs({"1", "2", "3", "4", "5", "6"});
    tabs.SetTabIndex(5);
    const QImage image = shot();
    EXPECT_EQ(tabs.GetVisibleTabs(), 4);
    for (int x : {8, 58, 108, 158})
        EXPECT_EQ(::colourAt(image, {x, 3}), TabGreen) << x;
}

TEST_F(KvtTabSetTest, ExtremeArgumentsAnswerNoTabAndLayOutWithoutOverflow)
{
    tabs.SetTabs({"A", "B", "C"});
    tabs.SetFirstTab(1);
    // The offset of 1 is added to the position, which would overflow for INT_MAX.
    EXPECT_EQ(tabs.AbsIndex(INT_MAX), -1);
    EXPECT_EQ(tabs.AbsIndex(INT_MIN), -1);
    // A first tab below zero counts as the start of the list, so all three tabs are laid out; one
    // beyond the end leaves none.
    EXPECT_EQ(tabs.CalcTabPositions(5, 195, INT_MIN), 3);
    EXPECT_EQ(tabs.CalcTabPositions(5, 195, INT_MAX), 0);

    tabs.SetOnMeasureTab([](QObject*, int, int& width) { width = INT_MAX; });
    tabs.SetSpaceGrap(INT_MAX);
    // Start plus width, and end plus gap, both exceed an int here. The first tab still starts
    // inside the strip and is kept as a part tab, but no second one follows.
    EXPECT_EQ(tabs.CalcTabPositions(5, INT_MAX, 0), 1);
    tabs.SetFullTabs(false);
    // With part tabs left out, a tab that can never end inside the strip is not laid out at all.
    EXPECT_EQ(tabs.CalcTabPositions(5, 195, 0), 0);
}

// ---- setters

TEST_F(KvtTabSetTest, EdgeWidthBelowOneIsIgnored)
{
    tabs.SetEdgeWidth(3);
    tabs.SetEdgeWidth(0);
    tabs.SetEdgeWidth(-2);
    EXPECT_EQ(tabs.GetEdgeWidth(), 3);
}

// SetTabWidth and SetTabHeight put the old value back when Changed throws, while SetTabHigher
// keeps the new one, so 4 remains after the exception.
TEST_F(KvtTabSetTest, AFailedChangeRestoresTabWidthAndTabHeightOnly)
{
    tabs.failChanges = true;
    EXPECT_THROW(tabs.SetTabWidth(70), std::runtime_error);
    EXPECT_THROW(tabs.SetTabHeight(30), std::runtime_error);
    EXPECT_THROW(tabs.SetTabHigher(4), std::runtime_error);
    EXPECT_EQ(tabs.GetTabWidth(), 50);
    EXPECT_EQ(tabs.GetTabHeight(), 20);
    EXPECT_EQ(tabs.GetTabHigher(), 4);
    // Changed would still throw here, so getting through proves that an equal value returns before
    // it is called.
    EXPECT_NO_THROW(tabs.SetTabWidth(50));  // unchanged: no Changed
    tabs.failChanges = false;
}

}  // namespace
