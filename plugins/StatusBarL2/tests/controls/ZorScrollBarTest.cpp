// The skinned scroll bar: its areas for a cell of 17 pixels, what its
// properties accept, the repeat, the thumb drag and the master it follows.
#include "StatusBarL2/controls/ZorScrollBar.h"

#include "EventWait.h"
#include "MouseEvents.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QProxyStyle>
#include <QScrollBar>
#include <QStyleFactory>

#include <gtest/gtest.h>

namespace {

using namespace StatusBarL2;
using namespace StatusBarL2Test;

// Drives a skinned scroll bar through its setters, mouse events and hand-called timer ticks, and
// compares its position, its area rectangles and the scroll area it follows with worked-out
// numbers. The style installed for a suite reports S as the scroll-bar width, and the lengths
// written as 17, 34 or 82 rest on the same value. That style has to be in place before a fixture
// builds its bar, whose width and cell size are expected to equal S. The master tests add a window
// with a scroll area and check that values travel both ways between it and the bar.
constexpr int S = 17;

// The desktop's scroll-bar width, 17 pixels as on the classic desktop.
class SeventeenPixelScrollBars : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override
    {
        // Other metrics pass through to the wrapped style, so just the scroll-bar extent is fixed
        // here.
        return metric == PM_ScrollBarExtent ? S : QProxyStyle::pixelMetric(metric, option, widget);
    }
};

// A bar whose repeat timer the test ticks.
class TickedScrollBar : public TZorScrollBar {
public:
    using TZorScrollBar::DoScrollTimer;
    using TZorScrollBar::TZorScrollBar;
};

// The area and master fixtures derive from this one, so they get the same style set-up and a new
// bar for each test.
class ZorScrollBarTest : public testing::Test {
protected:
    // Shown, a bar is told of its size changes.
    ZorScrollBarTest() { bar.show(); }

    static void SetUpTestSuite()
    {
        // The name is kept instead of the pointer because setStyle deletes the style it replaces;
        // tear-down makes a new style from the name.
        styleName = QApplication::style()->name();
        // The proxy takes ownership of the created style and the application takes ownership of
        // the proxy, so nothing is left to delete here.
        QApplication::setStyle(new SeventeenPixelScrollBars(QStyleFactory::create(styleName)));
    }
    static void TearDownTestSuite() { QApplication::setStyle(QStyleFactory::create(styleName)); }

    QRect area(TZorScrollbarArea which) const { return bar.Model().AreaRect(which); }
    // The model's rectangles are in the bar's own coordinates, so a centre serves directly as a
    // mouse position; the first arrow, 17 by 17 at the origin, gives (8, 8).
    QPoint middleOf(TZorScrollbarArea which) const { return area(which).center(); }

    static inline QString styleName;
    TickedScrollBar bar;
};

TEST_F(ZorScrollBarTest, ANewBarIsVerticalOneCellWideAnd150High)
{
    EXPECT_EQ(bar.GetKind(), sbVertical);
    EXPECT_EQ(bar.size(), QSize(S, 150));
    EXPECT_EQ(bar.GetMin(), 0);
    EXPECT_EQ(bar.GetMax(), 100);
    EXPECT_EQ(bar.GetPosition(), 0);
    EXPECT_EQ(bar.GetSmallChange(), 8);
    EXPECT_EQ(bar.GetLargeChange(), 16);
    EXPECT_EQ(bar.GetScrollInterval(), 20);
    EXPECT_EQ(bar.GetTrackColor(), ZorControl::clBlack);
    // Fourteen square cells side by side, 238 by 17 pixels.
    EXPECT_EQ(bar.GetStyleBitmap().size(), QSize(14 * S, S));
    EXPECT_EQ(bar.GetMaster(), nullptr);
    EXPECT_EQ(bar.Model().PressedArea(), GraphKit::saNone);
}

struct AreaCase {
    // Becomes part of the test's name, so it has to be unique and made of letters, digits or
    // underscores.
    const char* name;
    TScrollBarKind kind;
    int position;
    // In order from the low end to the high end, without gaps: in the middle case 17 + 41 + 34 +
    // 41 + 17 = 150.
    QRect arrowDown, trackDown, thumb, trackUp, arrowUp;
};

class ZorScrollBarAreas : public ZorScrollBarTest, public testing::WithParamInterface<AreaCase> {};

// 150 long: arrows 0-17 and 133-150, 116 between them, 82 of it free for the 34-long thumb.
TEST_P(ZorScrollBarAreas, TheThumbStandsAtPositionOverMaxOfTheFreeLength)
{
    const AreaCase& c = GetParam();
    bar.SetKind(c.kind);
    bar.SetPosition(c.position);
    // A refused position leaves the old one in place, and the rectangles below would then be
    // compared for the wrong position.
    ASSERT_EQ(bar.GetPosition(), c.position);
    EXPECT_EQ(area(GraphKit::saArrowDown), c.arrowDown);
    EXPECT_EQ(area(GraphKit::saTrackDown), c.trackDown);
    EXPECT_EQ(area(GraphKit::saScroller), c.thumb);
    EXPECT_EQ(area(GraphKit::saTrackUp), c.trackUp);
    EXPECT_EQ(area(GraphKit::saArrowUp), c.arrowUp);
}

// At 50 of 100 the thumb is 82 x 0.5 = 41 past the first arrow, at 17 + 41 = 58, and ends at 92,
// which leaves 41 up to the second arrow at 133. At either end of the range one track has length 0
// but keeps its place beside the thumb.
INSTANTIATE_TEST_SUITE_P(
    All, ZorScrollBarAreas,
    testing::Values(
        AreaCase{"Middle", sbVertical, 50, {0, 0, S, 17}, {0, 17, S, 41}, {0, 58, S, 34}, {0, 92, S, 41},
                 {0, 133, S, 17}},
        AreaCase{"Start", sbVertical, 0, {0, 0, S, 17}, {0, 17, S, 0}, {0, 17, S, 34}, {0, 51, S, 82},
                 {0, 133, S, 17}},
        AreaCase{"End", sbVertical, 100, {0, 0, S, 17}, {0, 17, S, 82}, {0, 99, S, 34}, {0, 133, S, 0},
                 {0, 133, S, 17}},
        // 82 x 0.25 = 20.5 rounds to the even 20.
        AreaCase{"HalfGoesToEven", sbVertical, 25, {0, 0, S, 17}, {0, 17, S, 20}, {0, 37, S, 34}, {0, 71, S, 62},
                 {0, 133, S, 17}},
        AreaCase{"Horizontal", sbHorizontal, 50, {0, 0, 17, S}, {17, 0, 41, S}, {58, 0, 34, S}, {92, 0, 41, S},
                 {133, 0, 17, S}}),
    [](const auto& info) { return info.param.name; });

TEST_F(ZorScrollBarTest, PropertiesTakeOnlyWhatTheirRulesAccept)
{
    bar.SetMax(0);
    EXPECT_EQ(bar.GetMax(), 1) << "a Max of 0 is stored as 1";
    bar.SetMax(-5);
    EXPECT_EQ(bar.GetMax(), 1);
    // Max goes back to 100 first, so that 101 is refused as a Min for lying above it and -1 for
    // being negative.
    bar.SetMax(100);
    bar.SetMin(101);
    EXPECT_EQ(bar.GetMin(), 0) << "Min above Max";
    bar.SetMin(-1);
    EXPECT_EQ(bar.GetMin(), 0);
    // Min stays at 10 from here on, which makes 9 too small both as a Max and as a position.
    bar.SetMin(10);
    bar.SetMax(9);
    EXPECT_EQ(bar.GetMax(), 100) << "Max below Min";

    // The rows build on one another, because a refused value leaves the position of the row
    // before: 150 and 9 keep 50, and 101 keeps 100. Nothing is clamped to the nearer end.
    const struct {
        int set;
        int expected;
    } positions[] = {{50, 50}, {150, 50}, {9, 50}, {10, 10}, {100, 100}, {101, 100}};
    for (const auto& c : positions) {
        bar.SetPosition(c.set);
        EXPECT_EQ(bar.GetPosition(), c.expected) << c.set;
    }

    // The two limits differ at equality: a SmallChange of 16 is refused while LargeChange is 16,
    // yet a LargeChange of 8 is accepted below while SmallChange is 8.
    bar.SetSmallChange(16);
    EXPECT_EQ(bar.GetSmallChange(), 8) << "not below LargeChange";
    bar.SetSmallChange(0);
    EXPECT_EQ(bar.GetSmallChange(), 8);
    bar.SetLargeChange(7);
    EXPECT_EQ(bar.GetLargeChange(), 16) << "below SmallChange";
    bar.SetLargeChange(8);
    EXPECT_EQ(bar.GetLargeChange(), 8);

    // The accepted intervals run from 1 to 9999, and a value outside them leaves the default of
    // 20.
    for (const int refused : {0, -1, 10000})
        bar.SetScrollInterval(refused);
    EXPECT_EQ(bar.GetScrollInterval(), 20);
    bar.SetScrollInterval(9999);
    EXPECT_EQ(bar.GetScrollInterval(), 9999);
    bar.SetScrollInterval(1);
    EXPECT_EQ(bar.GetScrollInterval(), 1);
}

TEST_F(ZorScrollBarTest, WithoutMasterOnlyPositionChangesFireOnChange)
{
    int changes = 0;
    bar.OnChange = [&](QObject* sender) {
        EXPECT_EQ(sender, &bar);
        ++changes;
    };
    bar.SetMax(200);
    bar.SetMin(5);
    // 4 lies below the new Min of 5, so it is refused and reports nothing, just like the two range
    // changes before it.
    bar.SetPosition(4);
    EXPECT_EQ(changes, 0);
    bar.SetPosition(60);
    // Setting the position it already has is no change, so the count stays at one.
    bar.SetPosition(60);
    EXPECT_EQ(changes, 1);
}

TEST_F(ZorScrollBarTest, HoldingTheFirstArrowStepsDownEachIntervalAndStopsAtMin)
{
    bar.SetPosition(50);
    pressAt(bar, middleOf(GraphKit::saArrowDown));
    EXPECT_TRUE(bar.Repeating());
    EXPECT_EQ(bar.GetPosition(), 50) << "the first step comes with the first tick";
    std::vector<int> steps;
    // Ticks are called by hand, each taking off the SmallChange of 8. From 2 the step would reach
    // -6 and ends at 0 instead, and the eighth tick finds the bar already there without ending the
    // repeat.
    for (int tick = 0; tick < 8; ++tick) {
        bar.DoScrollTimer();
        steps.push_back(bar.GetPosition());
    }
    EXPECT_EQ(steps, (std::vector<int>{42, 34, 26, 18, 10, 2, 0, 0}));
    EXPECT_TRUE(bar.Repeating());

    // Releasing the button is what ends the repeat and clears the pressed area; reaching Min did
    // neither.
    releaseAt(bar, middleOf(GraphKit::saArrowDown));
    EXPECT_FALSE(bar.Repeating());
    EXPECT_EQ(bar.Model().PressedArea(), GraphKit::saNone);
}

TEST_F(ZorScrollBarTest, TheRepeatTimerRunsTheStepsOnTheEventLoop)
{
    bar.SetScrollInterval(1);
    bar.SetPosition(30);
    pressAt(bar, middleOf(GraphKit::saArrowDown));
    // Here the bar's own timer has to tick: four steps of 8 lead from 30 over 22, 14 and 6 to 0.
    EXPECT_TRUE(testsupport::waitUntil([&] { return bar.GetPosition() == 0; }));
}

TEST_F(ZorScrollBarTest, MovingOutOfTheHeldArrowStopsTheRepeat)
{
    bar.SetPosition(50);
    pressAt(bar, middleOf(GraphKit::saArrowDown));
    // The button stays down while the pointer goes to the far track. After one more tick the
    // repeat is over and the position is still 50, so neither the held arrow nor the area now
    // under the pointer has stepped.
    moveTo(bar, middleOf(GraphKit::saTrackUp), Qt::LeftButton);
    bar.DoScrollTimer();
    EXPECT_FALSE(bar.Repeating());
    EXPECT_EQ(bar.GetPosition(), 50);
}

TEST_F(ZorScrollBarTest, APageBeyondTheRangeIsDroppedWhileTheRepeatGoesOn)
{
    bar.SetPosition(10);  // thumb 25-59
    // At position 10 the first track covers 17 to 25, so y 20 falls into it. A page is 16, and 10
    // - 16 = -6 is dropped whole, whereas an arrow step past Min ends at Min.
    pressAt(bar, QPoint(8, 20));
    ASSERT_EQ(bar.Model().PressedArea(), GraphKit::saTrackDown);
    bar.DoScrollTimer();
    EXPECT_EQ(bar.GetPosition(), 10) << "10 - 16 lies below Min";
    EXPECT_TRUE(bar.Repeating());
}

TEST_F(ZorScrollBarTest, DraggingTheThumbPastTheEndKeepsTheLastPositionInRange)
{
    bar.SetPosition(50);
    pressAt(bar, QPoint(8, 60));  // 2 pixels into the thumb at 58
    // Max x (y - 17 - 2) / (150 - 3 x 17)
    const struct {
        int y;
        int position;
    } moves[] = {{100, 82}, {116, 98}, {118, 100}, {119, 100}, {1000, 100}, {60, 41}, {18, 41}, {19, 0}, {-500, 0}};
    // The 2-pixel grip from the press holds for all the moves. At y 100 the result is 100 x 81 /
    // 99 = 81.8, rounded to 82. At 119 it is 101 and at 18 it is -1, both outside the range, so
    // the position of the move before stays; 19 gives exactly 0.
    for (const auto& move : moves) {
        moveTo(bar, QPoint(8, move.y), Qt::LeftButton);
        EXPECT_EQ(bar.GetPosition(), move.position) << move.y;
    }
}

TEST_F(ZorScrollBarTest, ABarThreeCellsLongIgnoresADrag)
{
    // With 51 pixels the divisor of the drag formula, length less three cells, is 51 - 51 = 0, so
    // no position can be worked out from a move.
    bar.resize(S, 3 * S);
    bar.SetPosition(50);
    pressAt(bar, middleOf(GraphKit::saScroller));
    for (const int y : {0, 20, 40, 51})
        moveTo(bar, QPoint(8, y), Qt::LeftButton);
    EXPECT_EQ(bar.GetPosition(), 50);
}

TEST_F(ZorScrollBarTest, AStylePictureOfAnotherSizeIsStretchedToFourteenCells)
{
    // Each cell is 2 by 2 pixels with a red value of ten times its index, which lets a cell be
    // recognised after the stretch.
    QImage style(28, 2, QImage::Format_RGB32);
    for (int cell = 0; cell < 14; ++cell)
        for (int y = 0; y < 2; ++y)
            for (int x = 2 * cell; x < 2 * cell + 2; ++x)
                style.setPixel(x, y, qRgb(10 * cell, 0, 0));
    bar.SetStyleBitmap(style);
    ASSERT_EQ(bar.GetStyleBitmap().size(), QSize(14 * S, S));
    // Samples the middle of the last cell, x 229 and y 8, away from the borders where scaling may
    // mix neighbours; 13 x 10 = 130.
    EXPECT_EQ(qRed(bar.GetStyleBitmap().pixel(13 * S + S / 2, S / 2)), 130) << "cell 13 stays cell 13";
    EXPECT_EQ(area(GraphKit::saArrowDown).height(), S);
}

// A scroll area whose vertical range the test sets, inside a window.
class MasterTest : public ZorScrollBarTest {
protected:
    MasterTest()
    {
        window.resize(400, 300);
        // The parent is set before the window is shown, so the master appears with it; the
        // geometry that follows is in the window's coordinates.
        master.setParent(&window);
        master.setGeometry(20, 30, 200, 120);
        window.show();
    }
    // The bar is the fixture's, not the window's.
    ~MasterTest() override { bar.setParent(nullptr); }
    QScrollBar& masterBar() { return *master.verticalScrollBar(); }
    // Renders the master's view, as the master paints it.
    void paintMaster() { master.viewport()->grab(); }

    // Declared before the master so that it is destroyed after it. The other way round the window
    // would delete its child, which is a member and not a heap object.
    QWidget window;
    QAbstractScrollArea master;
};

TEST_F(MasterTest, TheBarLiesOverTheMastersRightOrBottomEdgeInItsParent)
{
    bar.SetMaster(&master);
    EXPECT_EQ(bar.parentWidget(), &window);
    // The bar becomes a sibling of the master, so its place is counted in the window: x is 20 +
    // 200 - 17 = 203. Laid along the bottom, y is 30 + 120 - 17 = 133.
    EXPECT_EQ(bar.geometry(), QRect(20 + 200 - S, 30, S, 120));
    EXPECT_FALSE(bar.isHidden());

    bar.SetKind(sbHorizontal);
    EXPECT_EQ(bar.geometry(), QRect(20, 30 + 120 - S, 200, S));
}

TEST_F(MasterTest, MovingTheBarScrollsTheMasterBeforeOnChange)
{
    masterBar().setRange(0, 100);
    bar.SetMaster(&master);
    // -1 lies outside the master's range, so it would show that OnChange did not run.
    int seenByOnChange = -1;
    bar.OnChange = [&](QObject*) { seenByOnChange = masterBar().value(); };
    bar.SetPosition(40);
    EXPECT_EQ(masterBar().value(), 40);
    EXPECT_EQ(seenByOnChange, 40);
}

TEST_F(MasterTest, APaintTakesThePositionBeforeTheRange)
{
    masterBar().setRange(0, 500);
    masterBar().setValue(300);
    bar.SetMaster(&master);
    // The bar still has its Max of 100 when this paint offers 300, so the position is refused and
    // Max then becomes 500. The second paint offers 300 again and now it fits.
    paintMaster();
    EXPECT_EQ(bar.GetMax(), 500);
    EXPECT_EQ(bar.GetPosition(), 0) << "300 lay outside the range held until then";
    paintMaster();
    EXPECT_EQ(bar.GetPosition(), 300);
}

TEST_F(MasterTest, TheMastersScrollBarIsFollowedAsItChanges)
{
    bar.SetMaster(&master);
    // The range goes first, because 250 would lie above the bar's initial Max of 100. No paint is
    // asked for here: the changes themselves reach the bar.
    masterBar().setRange(10, 400);
    masterBar().setValue(250);
    EXPECT_EQ(bar.GetMin(), 10);
    EXPECT_EQ(bar.GetMax(), 400);
    EXPECT_EQ(bar.GetPosition(), 250);
}

TEST_F(MasterTest, FixedRowsEndTheRangeAPageEarly)
{
    bar.SetFixedHeight(20);
    bar.SetMaster(&master);
    masterBar().setRange(0, 50);
    // 120 pixels hold 120 / 20 = 6 rows, so the last first row is 50 - 6 + 1 = 45.
    EXPECT_EQ(bar.GetMax(), 50 - 120 / 20 + 1);
}

TEST_F(MasterTest, ANewMasterReleasesThePrevious)
{
    // A local child of the window: it is destroyed when the test body ends, before the window, and
    // so takes itself off the window's children.
    QAbstractScrollArea other(&window);
    other.setGeometry(250, 30, 100, 100);
    bar.SetMaster(&master);
    bar.SetMaster(&other);
    EXPECT_EQ(bar.geometry(), QRect(250 + 100 - S, 30, S, 100));
    masterBar().setRange(0, 900);
    paintMaster();
    EXPECT_EQ(bar.GetMax(), 100) << "the old master is no longer followed";
    other.verticalScrollBar()->setRange(0, 60);
    EXPECT_EQ(bar.GetMax(), 60);

    // Without a master the bar keeps the last range it was given, here a Max of 60.
    bar.SetMaster(nullptr);
    other.verticalScrollBar()->setRange(0, 70);
    EXPECT_EQ(bar.GetMax(), 60);
}

TEST_F(MasterTest, AMasterThatIsNoScrollAreaOnlyHostsTheBar)
{
    QWidget plain(&window);
    plain.setGeometry(0, 0, 50, 50);
    // With no scroll bar to pass the position to, the bar still takes its place at the right edge,
    // x 50 - 17 = 33, and reports its own changes.
    bar.SetMaster(&plain);
    int changes = 0;
    bar.OnChange = [&](QObject*) { ++changes; };
    bar.SetPosition(20);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(bar.geometry(), QRect(50 - S, 0, S, 50));
}

TEST_F(MasterTest, AMasterDestroyedFirstIsForgotten)
{
    // On the heap, so that it can be deleted while the bar still has it as master.
    auto* doomed = new QAbstractScrollArea(&window);
    bar.SetMaster(doomed);
    delete doomed;
    EXPECT_EQ(bar.GetMaster(), nullptr);
    // The position has to change without reaching for the deleted scroll area.
    bar.SetPosition(30);
    EXPECT_EQ(bar.GetPosition(), 30);
}

}  // namespace
