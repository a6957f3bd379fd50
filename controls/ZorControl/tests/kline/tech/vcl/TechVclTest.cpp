/*
 * Drives a TTechVcl pane with direct calls and synthetic mouse events, then checks pixels of its
 * Bitmap, its cursor and window fields, and the events its owner receives. The fixture puts 60
 * bars at known places, so a bar number converts to an x and back. Cursor tests compare whole
 * pictures, drag tests use 200 bars and record the window steps reported to the owner, and the
 * rest cover clicks, resizing and redraws requested from inside a redraw.
 */
#include "ZorControl/kline/tech/vcl/TechVcl.h"

#include "../readouts/TechPaneFixture.h"

#include <QApplication>
#include <QMouseEvent>

#include <gtest/gtest.h>

namespace ZorControl {
namespace {

using TechTest::TShareKinds;

// A pane 600 x 200 with its date strip (16 high, from y 184): the axis at
// 60, bars 8 pixels apart, x(i) = 64 + 8 (i - ViewStartPos). 67 bars fit.
class TechVclTest : public ::testing::Test {
protected:
    // BarSpacing8 is in eighths of a pixel: 64 / 8 = 8 pixels. setBars comes last because it draws
    // with the size, spacing and period set before it.
    TechVclTest()
    {
        pane.SetCodeNum(TechTest::AShareCode);
        pane.resize(600, 200);
        pane.show();
        pane.BarSpacing8 = 64;
        pane.CandleHalf = 3;
        pane.Period = hpDay;
        pane.Color_CursorColor = 0xFFFFFF;
        pane.SetShowRectDate(true);
        setBars(60);
    }

    void setBars(int count)
    {
        std::vector<THisDataItem> bars(std::size_t(count), THisDataItem{});
        // Dates are consecutive numbers, not calendar days: bar 59 gets 20240160. Tests rely on
        // date minus 20240101 being the bar.
        for (int i = 0; i < count; ++i)
            bars[std::size_t(i)] = {std::uint32_t(20240101 + i), 1, 1, 1, 1, 1, 1};
        pane.ViewEndPos = count - 1;
        pane.SetHisData(bars);
        pane.SetDrawPos(count - pane.KLineDrawNum, count - 1);
        pane.DrawInterface();
    }

    // A move carries no button, even in the middle of a drag, so the drag tests depend on what the
    // pane remembers from the press.
    void send(QEvent::Type type, int x, int y, Qt::MouseButton button = Qt::LeftButton)
    {
        const Qt::MouseButtons held = type == QEvent::MouseMove ? Qt::MouseButtons() : Qt::MouseButtons(button);
        QMouseEvent event(type, QPointF(x, y), QPointF(x, y), type == QEvent::MouseMove ? Qt::NoButton : button,
                          held, Qt::NoModifier);
        QApplication::sendEvent(&pane, &event);
    }
    void press(int x, int y, Qt::MouseButton button = Qt::LeftButton) { send(QEvent::MouseButtonPress, x, y, button); }
    void move(int x, int y) { send(QEvent::MouseMove, x, y); }
    void release(int x, int y) { send(QEvent::MouseButtonRelease, x, y); }

    // The mask drops the alpha byte, so opaque black compares equal to 0.
    QRgb pixel(int x, int y) const { return pane.Bitmap.pixel(x, y) & 0xFFFFFF; }
    static QRgb rgbOf(TColor color) { return colorOf(color).rgb() & 0xFFFFFF; }

    // Leaves the cursor switched off and all bars in view from bar 0, so bar b stands at 64 + 8 b.
    // A test then calls DrawCursor itself or switches the cursor on.
    void cursorOn(int bar)
    {
        pane.SetShowCursor(false);
        pane.ViewStartPos = 0;
        pane.ViewEndPos = int(pane.HisData.size()) - 1;
        pane.SetCursorPos(bar);
    }

    // Declared before pane, so it is constructed first and destroyed after it: the assignment
    // covers the pane's whole life.
    servicefakes::Assigned<ZorPlugInterface::ICodeNumServices> codes{ZorPlugInterface::CodeNumServices,
                                                                        std::make_shared<TShareKinds>()};
    TTechVcl pane;
};

// The limit is 600 - 75 = 525. Bar 57 lies at 64 + 8 * 57 = 520 and keeps its tip there; bar 58
// lies at 528, so its tip starts at 453 and ends just left of the line.
TEST_F(TechVclTest, CursorTipNearTheRightEdgeMoves75PixelsLeft)
{
    struct Case {
        int bar;
        int lineX;
        int tipX;
    } const cases[] = {
        {10, 144, 144},
        {57, 520, 520},  // still left of 600 - 75
        {58, 528, 453},  // at or beyond it: 75 to the left
        {59, 536, 461},
    };
    const int tipTop = 200 - 16;
    for (const Case& c : cases) {
        cursorOn(c.bar);
        pane.DrawInterface();
        pane.DrawCursor();
        EXPECT_EQ(pane.PrevCursorX, c.lineX) << c.bar;
        EXPECT_EQ(pane.PrevTipX, c.tipX) << c.bar;
        EXPECT_EQ(pixel(c.tipX, tipTop + 8), rgbOf(TechCursor::TipFrameColor)) << c.bar;
        // The tip is 16 rows high and fills the strip: offset 14 is the last face row, offset 15
        // the bottom frame row and the pane's last row, 199.
        EXPECT_EQ(pixel(c.tipX + 1, tipTop + 14), rgbOf(TechCursor::TipFaceColor)) << c.bar;
        EXPECT_EQ(pixel(c.tipX + 1, tipTop + 15), rgbOf(TechCursor::TipFrameColor)) << c.bar;
        EXPECT_NE(pixel(c.tipX + 75, tipTop + 8), rgbOf(TechCursor::TipFrameColor)) << "75 wide";
        EXPECT_EQ(pixel(c.lineX, 100), 0xFFFFFFU) << "the line, black turned white";
        EXPECT_EQ(pixel(c.lineX, 11), 0U) << "not into the title row";
    }
}

TEST_F(TechVclTest, ACursorDrawnTwiceLeavesOneCursor)
{
    cursorOn(20);
    pane.DrawInterface();
    const QImage clean = pane.Bitmap.copy();
    pane.DrawCursor();
    const QImage once = pane.Bitmap.copy();
    EXPECT_NE(once, clean);
    pane.DrawCursor();
    // The first picture differs from the one without a cursor, so equality here also rules out a
    // second call that erases the first.
    EXPECT_EQ(pane.Bitmap, once) << "the same bar again: one cursor";
}

// The window then runs from 70 to 59 and holds no bar, so the answer is -1 although the cursor's
// bar 10 exists. A drawn line would stand at 64 or further right, so PrevCursorX 0 means none was
// drawn.
TEST_F(TechVclTest, AWindowStartingPastTheBarsDrawsNoCursor)
{
    cursorOn(10);
    pane.SetShowCursor(true);
    pane.ViewStartPos = 70;  // as the owner wrote it: past the 60 bars
    pane.DrawInterface();
    pane.DoDrawCursor();
    EXPECT_EQ(TechCursor::CursorBarInView(pane), -1);
    EXPECT_EQ(pane.PrevCursorX, 0);
}

// Below the title row the picture after a move is that of a cursor drawn
// there alone: the old line and tip are gone, the level-2 rows written again
// as the full redraw writes them.
class TechVclLayoutTest : public TechVclTest, public testing::WithParamInterface<int> {};

// The reference picture has the cursor on bar 40; the cursor then goes to bar 20 and comes back by
// a mouse move. Column 64 + 8 * 20 = 224 must turn from white to black again, and comparing the
// whole area also catches remains of the tip.
TEST_P(TechVclLayoutTest, MovingTheCursorLeavesNothingBehind)
{
    pane.IsNOWL2 = true;
    pane.TechModuleType = GetParam();
    pane.MultTechValue.assign(3, TechTest::TTestPane::Lines(4, 60));
    pane.SetTechValue(TechTest::TTestPane::Lines(3, 60));
    const QRect belowTitle(0, 12, 600, 188);
    cursorOn(40);
    pane.SetShowCursor(true);
    const QImage alone = pane.Bitmap.copy(belowTitle);
    pane.SetCursorPos(20);
    EXPECT_EQ(pixel(64 + 8 * 20, 100), 0xFFFFFFU);
    move(64 + 8 * 40, 100);
    EXPECT_EQ(pane.GetCursorPos(), 40);
    EXPECT_EQ(pixel(64 + 8 * 20, 100), 0U);
    EXPECT_EQ(pane.Bitmap.copy(belowTitle), alone);
    move(64 + 8 * 40 + 3, 100);
    EXPECT_EQ(pane.Bitmap.copy(belowTitle), alone) << "the same bar again";
}

INSTANTIATE_TEST_SUITE_P(TechVcl, TechVclLayoutTest,
                         testing::Values(TechLayoutSingle, TechLayoutMajorRetail, TechLayoutDDXYZ));

// After a resize the cursor is drawn on the new picture: moving it leaves
// the picture of a cursor drawn there alone, line and date tip included.
TEST_F(TechVclTest, ACursorMovedAfterAResizeLeavesNothingBehind)
{
    cursorOn(40);
    pane.SetShowCursor(true);
    // Bar 40 stays at 384 and its tip needs no shift, as the limit is now 500 - 75 = 425.
    pane.resize(500, 150);
    const QImage alone = pane.Bitmap.copy(0, 12, 500, 138);
    pane.SetCursorPos(20);
    move(64 + 8 * 40, 100);
    EXPECT_EQ(pane.GetCursorPos(), 40);
    EXPECT_EQ(pane.Bitmap.size(), QSize(500, 150));
    EXPECT_EQ(pane.Bitmap.copy(0, 12, 500, 138), alone);
}

// The report carries the x of the bar, not of the mouse: a move to 306 reports bar 30 at 304.
// Beyond the bars the nearest one counts, so x 599, where bar 66 would stand, gives the last bar,
// 59.
TEST_F(TechVclTest, TheCursorFollowsTheMouseAndReportsItsBar)
{
    struct Report {
        int pos = -1, x = -1;
        std::uint32_t date = 0;
    } report;
    pane.OnMouseMovePosEvent = [&](QObject* sender, int pos, int x, std::uint32_t date) {
        EXPECT_EQ(sender, &pane);
        report = {pos, x, date};
    };
    pane.SetShowCursor(true);
    struct Case {
        int mouseX;
        int bar;
    } const cases[] = {{64 + 8 * 30 + 2, 30}, {20, 0}, {599, 59}};
    for (const Case& c : cases) {
        move(c.mouseX, 100);
        EXPECT_EQ(report.pos, c.bar) << c.mouseX;
        EXPECT_EQ(report.x, 64 + 8 * c.bar) << c.mouseX;
        EXPECT_EQ(report.date, std::uint32_t(20240101 + c.bar)) << c.mouseX;
        EXPECT_EQ(pane.PrevCursorX, 64 + 8 * c.bar) << c.mouseX;
    }
}

// The bar is the window's start plus the steps from x 64, held between that start and the last
// bar: start 10 and x 104 give 10 + 40 / 8 = 15, and x 5000 gives 59. Spacing 0 leaves nothing to
// divide by, so it has an answer of its own.
TEST_F(TechVclTest, BarUnderTheMouseIsAlwaysABar)
{
    struct Case {
        int spacing8;
        int start;
        int x;
        int bar;
    } const cases[] = {
        {64, 0, 64 + 8 * 5, 5}, {64, 10, 64 + 8 * 5, 15}, {64, 10, 30, 10},  // left of the axis: the first bar
        {64, 10, -500, 10},     {64, 0, 5000, 59},        {0, 0, 300, 1},    // no spacing: bar 1
    };
    for (const Case& c : cases) {
        pane.BarSpacing8 = c.spacing8;
        pane.ViewStartPos = c.start;
        EXPECT_EQ(pane.GetCursorPos(c.x, 0), c.bar) << c.spacing8 << " " << c.start << " " << c.x;
    }
}

TEST_F(TechVclTest, SetCursorDateFindsTheFirstBarOnOrAfterTheDate)
{
    for (std::size_t i = 0; i < pane.HisData.size(); ++i)
        pane.HisData[i].Date = std::uint32_t(20240101 + 2 * i);  // every other day: 20240101 .. 20240219
    struct Case {
        std::uint32_t date;
        int cursor;
    } const cases[] = {
        {20240121, 10}, {20240122, 11},  // a date without a bar: the next bar
        {20240101, 0},  {20240219, 59},
        {20231231, 7},  {20240220, 7},   // outside the bars: the cursor stays
    };
    for (const Case& c : cases) {
        // No date inside the bars leads to bar 7, so a cursor still there has not moved.
        // SetCursorDate takes its date from the CursorDate field, which must be filled first.
        pane.SetCursorPos(7);
        pane.CursorDate = c.date;
        pane.SetCursorDate();
        EXPECT_EQ(pane.GetCursorPos(), c.cursor) << c.date;
    }
}

class TechVclDragTest : public TechVclTest {
protected:
    TechVclDragTest()
    {
        setBars(200);  // the newest 67 bars: 133 .. 199
        // Set after setBars, so steps holds nothing from the setup.
        pane.OnKLineDrawPosEvent = [this](QObject*, int start, int end, int offset) {
            steps.push_back({start, end, offset});
        };
    }
    struct TStep {
        int start, end, offset;
        friend bool operator==(const TStep&, const TStep&) = default;
    };
    std::vector<TStep> steps;
};

// The drag keeps the grabbed bar under the mouse. At x 312 the mouse is over bar 164 while 163 was
// grabbed, so the window goes back by one to 132 .. 198; 8 pixels more give 131 .. 197. The offset
// counts bars from the newest window, hence -1 and -2.
TEST_F(TechVclDragTest, DraggingRightOverTheDateStripShowsOlderBarsBarByBar)
{
    ASSERT_EQ(pane.ViewStartPos, 133);
    const int x = 64 + 8 * 30;  // bar 163
    press(x, 192);
    EXPECT_TRUE(pane.Dragging);
    move(x + 8, 192);
    move(x + 16, 192);
    move(x + 17, 192);  // the same bar: nothing
    EXPECT_EQ(steps, (std::vector<TStep>{{132, 198, -1}, {131, 197, -2}}));
    EXPECT_EQ(pane.ViewStartPos, 131);
    EXPECT_EQ(pane.MoveOffset, -2);
    EXPECT_EQ(pane.GetCursorPos(), 163) << "the cursor stays on the grabbed bar";
    EXPECT_EQ(pane.CursorDate, pane.HisData[163].Date);
    release(x + 16, 192);
    EXPECT_FALSE(pane.Dragging);
    move(x + 40, 192);
    EXPECT_EQ(steps.size(), 2U) << "no drag after the release";
}

// Pulling left asks for the window 134 .. 200, but bar 199 is the last, so the window stays and
// the owner hears nothing.
TEST_F(TechVclDragTest, DraggingPastTheNewestBarResetsTheOffset)
{
    const int x = 64 + 8 * 30;
    press(x, 192);
    move(x - 8, 192);
    EXPECT_TRUE(steps.empty());
    EXPECT_EQ(pane.MoveOffset, 0);
    EXPECT_EQ(pane.ViewEndPos, 199);
}

TEST_F(TechVclDragTest, AHiddenDateStripIsNoPlaceToDragFrom)
{
    pane.SetShowRectDate(false);
    press(64 + 8 * 30, 192);
    EXPECT_FALSE(pane.Dragging);
    move(64 + 8 * 32, 192);
    EXPECT_TRUE(steps.empty());
    EXPECT_NE(pane.cursor().shape(), Qt::SizeHorCursor);
}

// The press still puts the cursor on bar 133 + 30 = 163, but without Dragging the later move
// leaves the window alone.
TEST_F(TechVclDragTest, APressAboveTheDateStripDoesNotDrag)
{
    press(64 + 8 * 30, 100);
    EXPECT_FALSE(pane.Dragging);
    EXPECT_EQ(pane.GetCursorPos(), 163);
    move(64 + 8 * 35, 100);
    EXPECT_TRUE(steps.empty());
    EXPECT_EQ(pane.ViewStartPos, 133);
}

// With TechNA set, a click on MACD goes to the not-available event instead of the title event, in
// the plot as well as in the title row. The trading line's title stays silent in both states.
TEST_F(TechVclTest, TitleRowClicks)
{
    struct Case {
        const char* name;
        bool techNA;
        int y;
        const char* area;
        bool na;
    } const cases[] = {
        {"MACD", false, 5, "MACD", false},
        {"操盘线", false, 5, "", false},  // the trading line's title fires nothing
        {"操盘线", true, 5, "", false},
        {"MACD", true, 5, "", true},     // not available: the hand fires the not-available click
        {"MACD", true, 100, "", true},
        {"MACD", false, 100, "", false},  // the plot: the cursor moves
        {"MACD", false, 0, "", false},    // the pane's top edge is not the title row
    };
    for (const Case& c : cases) {
        QString area;
        bool na = false;
        pane.OnTechAreaClickEvent = [&](QObject*, const QString& name) { area = name; };
        pane.OnTechNAClickEvent = [&](QObject*) { na = true; };
        pane.SetTechName(QString::fromUtf8(c.name));
        pane.SetTechNA(c.techNA);
        press(300, c.y);
        release(300, c.y);
        EXPECT_EQ(area, QString::fromUtf8(c.area)) << c.name << " " << c.techNA << " " << c.y;
        EXPECT_EQ(na, c.na) << c.name << " " << c.techNA << " " << c.y;
    }
}

// The links sit at the right edge, x 597 of 600. With DDX, DDY and DDZ they repeat 61 rows apart,
// at 5, 66 and 127. The press alone fires the name; no release is sent.
TEST_F(TechVclTest, InfoLinkClicksFireTheirNames)
{
    struct Case {
        int layout;
        int y;
        Qt::MouseButton button;
        const char* name;
    } const cases[] = {
        {TechLayoutMajorRetail, 5, Qt::LeftButton, "mainhold"},
        {TechLayoutMajorRetail, 100, Qt::RightButton, "retailLine"},  // any button
        {TechLayoutMajorRetail, 50, Qt::LeftButton, ""},
        {TechLayoutDDXYZ, 5, Qt::LeftButton, "DDX"},
        {TechLayoutDDXYZ, 66, Qt::LeftButton, "DDY"},
        {TechLayoutDDXYZ, 127, Qt::LeftButton, "DDZ"},
        {TechLayoutSingle, 5, Qt::LeftButton, ""},
    };
    for (const Case& c : cases) {
        QString fired;
        pane.OnTechInfoClickEvent = [&](QObject*, const QString& name) { fired = name; };
        pane.TechModuleType = c.layout;
        press(597, c.y, c.button);
        EXPECT_EQ(fired, QString::fromLatin1(c.name)) << c.layout << " " << c.y;
    }
}

// The callback is set after the constructor's own resize, so the count starts at 0. Qt holds back
// the resize event of a hidden widget until it is shown, so the second resize adds nothing.
TEST_F(TechVclTest, ResizeWhileVisibleTellsTheOwnerAndRedraws)
{
    int before = 0;
    pane.OnBeforeResize = [&](QObject*) { ++before; };
    pane.resize(500, 150);
    EXPECT_EQ(before, 1);
    EXPECT_EQ(pane.Bitmap.size(), QSize(500, 150));
    pane.hide();
    pane.resize(400, 150);
    EXPECT_EQ(before, 1) << "hidden: no redraw";
}

// The level-2 redraw renames the pane as it goes; an owner that redraws on
// every new name must not start a redraw inside the one under way.
TEST_F(TechVclTest, RedrawsAskedForByItsOwnEventsWaitForTheOneUnderWay)
{
    pane.IsNOWL2 = true;
    pane.TechModuleType = TechLayoutDDXYZ;
    pane.MultTechValue.assign(3, TechTest::TTestPane::Lines(4, 60));
    QStringList names;
    // Were the inner DrawInterface to run at once, it would rename the pane and enter this handler
    // again without end. Exactly three names, in drawing order, show that it does not.
    pane.OnTechNameChange = [&](QObject*, const QString& name, QPainter*) {
        names << name;
        pane.DrawInterface();
        pane.DoDrawCursor();
    };
    pane.DrawInterface();
    EXPECT_EQ(names, (QStringList{"DDX", "DDY", "DDZ"}));
    EXPECT_EQ(pane.GetTechName(), QStringLiteral("DDZ"));
}

// The title area ends before row 12 and is gone in the DDX, DDY, DDZ layout. The not-available
// area reaches down to 183, the last row above the date strip, and leaves out the top edge.
TEST_F(TechVclTest, HitAreas)
{
    QString name;
    EXPECT_TRUE(pane.IsInTechParamArea(0, 1, name));
    EXPECT_EQ(name, QStringLiteral("MACD"));
    EXPECT_FALSE(pane.IsInTechParamArea(0, 12, name));
    pane.TechModuleType = TechLayoutDDXYZ;
    EXPECT_FALSE(pane.IsInTechParamArea(0, 5, name));
    EXPECT_TRUE(pane.IsInTechNAArea(0, 183));
    EXPECT_FALSE(pane.IsInTechNAArea(0, 184));
    EXPECT_FALSE(pane.IsInTechNAArea(0, 0));
}

}  // namespace
}  // namespace ZorControl
