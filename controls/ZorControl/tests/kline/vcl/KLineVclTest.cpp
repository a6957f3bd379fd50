/*
 * Drives a K-line chart through synthetic mouse events and direct key-handler calls, then checks
 * the view window, the cursor, the owner callbacks and the pixels of the back buffer. The fixture
 * supplies the chart, helpers that turn a bar index into a point, and helpers that send the
 * events. A mouse gesture runs as hover, press, drag, release, and several tests check the pointer
 * shape after the hover because it shows what the press will start. GoogleTest builds a new
 * fixture for each test, but table loops reuse one chart, so their passes set the state they
 * depend on again.
 */
#include "KLineVclFixture.h"

#include "ZorControl/kline/vcl/KLinePositions.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QTemporaryDir>

#include <optional>

namespace ZorControl {
namespace {

using KLineVclFixture::TKLineVclTest;

// --- Drag scroll --------------------------------------------------------------

struct TDragCase {
    const char* name;
    // Zero shows the newest bars and negative values go back in time: -100 puts bar 299 - 100 =
    // 199 at the right edge and bar 199 - 146 + 1 = 54 at the left.
    int moveOffset;  // 146 of the 300 bars are in view
    int fromBar;
    int toBar;
    int moveOffsetAfter;
};

class DragScrollTest : public TKLineVclTest, public testing::WithParamInterface<TDragCase> {};

// The strip has to be laid out before its rectangle is read, and the hover has to come before the
// press. The drag itself moves the window and fires the callback, so both are checked while the
// button is still down.
TEST_P(DragScrollTest, DateStripDragMovesTheWindowAndReportsIt)
{
    const auto& c = GetParam();
    chart.ShowRectDate = true;
    chart.Data.SetMoveOffset(c.moveOffset);
    chart.DrawInterface();  // places the date strip
    // Stays empty until the callback fires, so a drag that reports nothing fails at has_value()
    // instead of comparing stale numbers.
    std::optional<std::array<int, 3>> reported;
    chart.OnKLineDrawPosEvent = [&](QObject*, int start, int end, int offset) { reported = {start, end, offset}; };
    const int stripY = chart.Geometry.DateRect.Top + 8;
    const QPoint from(chart.BarX(c.fromBar), stripY);
    const int toX = chart.BarX(c.toBar);
    hover(from);
    ASSERT_EQ(chart.ScreenCursor, Qt::SizeHorCursor) << "the date strip arms the drag scroll";
    press(from);
    ASSERT_EQ(chart.MouseDragMode, mdmKLIne);
    drag(QPoint(toX, stripY));
    const TKLineView& view = chart.Data.View;
    EXPECT_EQ(view.MoveOffset, c.moveOffsetAfter);
    // Both ends are inclusive, hence the plus one: bars 54 to 199 are 146 bars.
    EXPECT_EQ(view.ViewEndPos - view.ViewStartPos + 1, view.KLineDrawNum);
    EXPECT_LE(view.ViewEndPos, 299);
    ASSERT_TRUE(reported.has_value());
    // The callback has to carry the state after the move, so an owner that reads the view gets the
    // same three numbers.
    EXPECT_EQ(*reported, (std::array<int, 3>{view.ViewStartPos, view.ViewEndPos, view.MoveOffset}));
    release(QPoint(toX, stripY));
    EXPECT_EQ(chart.MouseDragMode, mdmNone);
}

// The content follows the mouse: from bar 100 to bar 90 is ten bars left, which brings ten newer
// bars in and takes the offset from -100 to -90. The third case pulls the same way with the newest
// bar already in view, so the offset stays at 0.
INSTANTIATE_TEST_SUITE_P(KLineVcl, DragScrollTest,
                         testing::Values(TDragCase{"TenBarsLeft", -100, 100, 90, -90},
                                         TDragCase{"TenBarsRight", -100, 100, 110, -110},
                                         TDragCase{"NeverPastTheLastBar", 0, 250, 240, 0}),
                         [](const testing::TestParamInfo<TDragCase>& info) { return info.param.name; });

// --- Ex-rights markers --------------------------------------------------------

TEST_F(TKLineVclTest, ExRightsMarkerClickTogglesTheAdjustment)
{
    // A reference to the loaded bars, used to give the two ex-rights entries the dates of bars 200
    // and 250 so that their markers stand above bars in view.
    const auto& bars = chart.Data.RawHisData;
    const std::int32_t first = std::int32_t(bars[200].Date);
    const std::int32_t second = std::int32_t(bars[250].Date);
    // Clicking the entry that is already the base date turns the adjustment off and zeroes the
    // date. Clicking the other entry makes it the base date and turns the plain method into its
    // fixed variant, keeping the direction: forward stays forward, backward stays backward.
    struct {
        const char* name;
        int method;  // before the click, with the first entry as base date
        int clickedBar;
        std::int32_t baseDate;
        int methodAfter;
    } const cases[] = {{"SameEntrySwitchesOff", quanFixedForward, 200, 0, quanNone},
                       {"OtherEntryForward", quanForward, 250, second, quanFixedForward},
                       {"OtherEntryBackward", quanBackward, 250, second, quanFixedBackward}};
    for (const auto& c : cases) {
        // Each pass sets entries, method and base date again, because the click in the pass before
        // changed the method and the date.
        chart.Data.SetQuan({TQuanDataItem{0, std::uint32_t(first), 10}, TQuanDataItem{0, std::uint32_t(second), 5}});
        chart.Data.SetUseQuanMethod(c.method);
        chart.Data.SetUseQuanDate(first);
        // The markers lie just above the price pane, so the point is four pixels over its top
        // edge, at the x of the clicked bar.
        const QPoint marker(chart.BarX(c.clickedBar), chart.Geometry.KLineRect.Top - 4);
        hover(marker);
        ASSERT_EQ(chart.ScreenCursor, Qt::PointingHandCursor) << c.name;
        press(marker);
        release(marker);
        EXPECT_EQ(chart.Data.UseQuanDate, c.baseDate) << c.name;
        EXPECT_EQ(chart.Data.GetUseQuanMethod(), c.methodAfter) << c.name;
        // The marker click is a toggle only; a drag mode left behind would make later mouse moves
        // scroll or select.
        EXPECT_EQ(chart.MouseDragMode, mdmNone) << c.name;
    }
}

// --- Clicks the owner hears of -------------------------------------------------

TEST_F(TKLineVclTest, ClicksReachTheOwner)
{
    // The five callbacks write to this one string, so the comparison also fails when a later
    // callback overwrites the expected one.
    QString heard;
    chart.OnHideClick = [&](QObject*) { heard = QStringLiteral("hide"); };
    chart.OnTechAreaClickEvent = [&](QObject*, const QString& name) { heard = name; };
    chart.OnKShapeClick = [&](QObject*, int id, int isRight) { heard = QStringLiteral("shape %1 %2").arg(id).arg(isRight); };
    chart.OnQuanDoubleClickEvent = [&](QObject*, int entry) { heard = QStringLiteral("ex-rights %1").arg(entry); };
    chart.OnDblClick = [&](QObject*) { heard = QStringLiteral("double click"); };
    chart.Data.SetQuan({TQuanDataItem{0, chart.Data.HisData[200].Date, 10}});
    const TKLineGeometry& g = chart.Geometry;
    const QPoint marker(chart.BarX(200), g.KLineRect.Top - 4);
    // The first four rows need a single press and the last two a double click. The expected texts
    // carry the callback arguments: "shape 42 1" is id 42 with isRight 1, and "ex-rights 0" is the
    // index of the sole entry.
    struct {
        const char* name;
        QPoint at;
        bool doubleClick;
        const char* heard;
    } const cases[] = {{"DockButton", QPoint(g.DockBtnRect.Left + 5, 5), false, "hide"},
                       {"PriceAverages", QPoint(200, 10), false, "MA1"},
                       {"VolumeAverages", QPoint(200, g.VolumeRect.Top - 5), false, "VOLMA"},
                       {"ShapeLabel", QPoint(330, 50), false, "shape 42 1"},
                       {"ExRightsMarker", marker, true, "ex-rights 0"},
                       {"Bars", atBar(250), true, "double click"}};
    for (const auto& c : cases) {
        // Without this a row whose click raises nothing could pass on the text left by the row
        // before.
        heard.clear();
        // The shape engine is switched on only for the row that aims at the label, while the label
        // position is set in each pass. The point (330, 50) lies between 300 and 360 across and
        // between 45 and 60 down.
        chart.KShapeEngineType = c.at == QPoint(330, 50) ? KSDialyse : KSNone;
        chart.KShapeInfoPos = {TKShapeInfoPosItem{1, 42, 300, 360, 60, 45}};
        hover(c.at);
        if (c.doubleClick) {
            chart.SkipMouseDown = true;  // as the owner does before a double click
            send(QEvent::MouseButtonDblClick, c.at, Qt::LeftButton, Qt::LeftButton);
            // The flag covers one press only: the double click consumes it, so the next ordinary
            // press works again.
            EXPECT_FALSE(chart.SkipMouseDown) << c.name;
        } else {
            press(c.at);
        }
        release(c.at);
        EXPECT_EQ(heard, QString::fromUtf8(c.heard)) << c.name;
        // On the marker row a press that was not skipped would have made the entry the base date,
        // as a single click does.
        EXPECT_EQ(chart.Data.UseQuanDate, 0) << c.name << ": a skipped press toggles nothing";
    }
}

TEST_F(TKLineVclTest, PaneBorderDragKeepsThePanesShare)
{
    // Held by reference, so the checks below read the layout as it changes during the drag and
    // after the release.
    const TKLineGeometry& g = chart.Geometry;
    // Copied before the drag, because the expected ratio is worked out from the top edge as it was
    // at the start.
    const int kTop = g.KLineRect.Top;
    // The handle sits two marker units and one pixel below the price pane. The same gap returns
    // after the drop, where a border at y = 300 gives a pane bottom of 300 - 2 * MarkerUnit.
    const QPoint border(400, g.KLineRect.Bottom + 2 * g.MarkerUnit + 1);
    hover(border);
    ASSERT_EQ(chart.ScreenCursor, Qt::SplitVCursor);
    press(border);
    ASSERT_EQ(chart.MouseDragMode, mdmResize);
    // While the button is down the test looks only at the border position and the share derived
    // from it; the pane rectangle is checked after the release.
    drag(QPoint(400, 300));
    EXPECT_EQ(g.ResizeY, 300);
    EXPECT_FLOAT_EQ(g.KPaneRatio, float(300 - kTop) / (600 - 49));
    release(QPoint(400, 300));
    EXPECT_EQ(chart.MouseDragMode, mdmNone);
    EXPECT_EQ(g.KLineRect.Bottom, 300 - 2 * g.MarkerUnit) << "laid out from the share, 2m higher";
}

TEST_F(TKLineVclTest, WindowFitsThePaneAfterResizesAndMargins)
{
    // A bar takes 48 / 8 = 6 pixels. 400 pixels less width cost 66.7 bars, from 146 down to 79,
    // and 100 pixels more margin cost 16.7, down to 129. The last row repeats the first to show
    // that the count also grows back.
    struct {
        int width;
        int marginLeft;
        int drawNum;  // (pane width - 1) * 8 / 48 at the default zoom
    } const cases[] = {{1000, 60, 146}, {600, 60, 79}, {1000, 160, 129}, {1000, 60, 146}};
    for (const auto& c : cases) {
        chart.resize(c.width, 600);
        chart.Data.SetMargin(0, c.marginLeft);
        EXPECT_EQ(chart.Data.View.KLineDrawNum, c.drawNum) << c.width << " " << c.marginLeft;
        // The window gives up or gains bars at its old end; the newest bar stays at the right
        // edge.
        EXPECT_EQ(chart.Data.View.ViewEndPos, 299);
        EXPECT_EQ(chart.BackBuffer.width(), c.width);
    }
}

// A chart resized while hidden and then redrawn by its owner (here with its
// markers) still fits its window to the pane once shown.
TEST_F(TKLineVclTest, WindowFitsThePaneAfterAResizeWhileHidden)
{
    chart.hide();
    // Qt holds back the resize event of a hidden widget until it is shown, so the chart has not
    // yet heard of the new width when the next call redraws it.
    chart.resize(600, 600);
    chart.ClearRedGreen();
    chart.show();
    const TKLineView& view = chart.Data.View;
    EXPECT_EQ(view.KLineDrawNum, 79);
    // The bar count alone could be right while the window's ends still belonged to the old width,
    // so the span is checked too.
    EXPECT_EQ(view.ViewEndPos - view.ViewStartPos + 1, 79);
    EXPECT_EQ(view.ViewEndPos, 299);
    EXPECT_EQ(chart.BackBuffer.width(), 600);
}

// --- Keys ---------------------------------------------------------------------

TEST_F(TKLineVclTest, ArrowWithTheCursorHiddenShowsItAtTheWindowsEdge)
{
    // With no cursor on screen the arrow keys bring it in from the side they would come from: Left
    // puts it on the last bar in view, Right on the first.
    for (const bool left : {true, false}) {
        chart.SetShowCursor(false);
        // Read before the key, so that a scroll caused by the key would show up in both
        // comparisons.
        const int start = chart.Data.View.ViewStartPos;
        if (left)
            chart.MoveLeft(Qt::NoModifier, 1);
        else
            chart.MoveRight(Qt::NoModifier, 1);
        EXPECT_TRUE(chart.Cursor.ShowCursor);
        EXPECT_EQ(chart.Cursor.CursorPos, left ? chart.Data.View.ViewEndPos : start);
        EXPECT_EQ(chart.Data.View.ViewStartPos, start) << "no scrolling";
    }
}

// The step comes from the window, not from the count passed in: 60 / 10 + 1 = 7 bars, so 59
// becomes 52, although the call passes 5.
TEST_F(TKLineVclTest, CtrlLeftMovesATenthOfTheWindowPlusOne)
{
    // Sixty bars are fewer than the 146 that fit, so the window holds just the loaded bars and the
    // step is easy to work out.
    chart.SetHisData(KLineBarsFixture::RandomWalkBars(60));
    ASSERT_EQ(chart.Data.View.KLineDrawNum, 60);
    std::optional<int> reported;
    chart.CursorStateChanged = [&](QObject*, int pos, int) { reported = pos; };
    // The first Left only makes the cursor appear, on bar 59; the move under test starts from
    // there.
    chart.MoveLeft(Qt::NoModifier, 1);
    ASSERT_EQ(chart.Cursor.CursorPos, 59);
    chart.MoveLeft(Qt::ControlModifier, 5);
    EXPECT_EQ(chart.Cursor.CursorPos, 52);
    EXPECT_EQ(reported, 52);
}

// Both keys move the cursor within the window and leave the offset alone. With offset -100 the
// window runs from 54 to 199, and with offset 0 it ends at 299.
TEST_F(TKLineVclTest, HomeAndEndGoToTheWindowsEnds)
{
    struct {
        const char* name;
        bool shown;
        bool home;
        int moveOffset;
        int cursor;  // -1: unchanged
    } const cases[] = {{"Home", true, true, -100, 54},
                       {"End", true, false, -100, 199},
                       {"EndOfTheNewestWindow", true, false, 0, 299},
                       {"HomeNeedsTheCursor", false, true, -100, -1},
                       {"EndNeedsTheCursor", false, false, -100, -1}};
    for (const auto& c : cases) {
        chart.Data.SetMoveOffset(c.moveOffset);
        chart.SetShowCursor(c.shown);
        // A known start that differs from the targets 54, 199 and 299, so an unchanged cursor can
        // be told from a moved one. It is set after SetShowCursor, so nothing that call does to
        // the position matters.
        chart.Cursor.CursorPos = 120;
        if (c.home)
            chart.HomeKey();
        else
            chart.EndKey();
        EXPECT_EQ(chart.Cursor.CursorPos, c.cursor < 0 ? 120 : c.cursor) << c.name;
        EXPECT_EQ(chart.Cursor.ShowCursor, c.shown) << c.name;
        EXPECT_EQ(chart.Data.View.MoveOffset, c.moveOffset) << c.name;
    }
}

TEST_F(TKLineVclTest, ZoomAtItsLimitRaisesNothing)
{
    // The zoom runs from 0 to 20 in steps of one. Rows that start at a limit stay there, and rows
    // one step away reach it, which covers both sides of each bound.
    struct {
        int zoom;
        bool in;
        int zoomAfter;
    } const cases[] = {{20, true, 20}, {19, true, 20}, {0, false, 0}, {1, false, 0}};
    for (const auto& c : cases) {
        chart.Data.View.SetZoomFactor(c.zoom);
        chart.Data.CalcHisData(chart.Data.RawHisData);
        bool raised = false;
        // Installed after the recalculation, so only the zoom call can set the flag.
        chart.CursorStateChanged = [&](QObject*, int, int) { raised = true; };
        if (c.in)
            chart.ZoomIn();
        else
            chart.ZoomOut();
        EXPECT_EQ(chart.Data.View.GetZoomFactor(), c.zoomAfter) << c.zoom;
        // The event is tied to a real change: 19 to 20 raises it, 20 to 20 does not.
        EXPECT_EQ(raised, c.zoomAfter != c.zoom) << c.zoom;
        EXPECT_EQ(chart.Data.View.DayNum, -1);
    }
}

// --- Range selection ----------------------------------------------------------

TEST_F(TKLineVclTest, SelectionReleasedWithinTwoPixelsRaisesNothing)
{
    // A release counts as a selection once the mouse is more than two pixels away on either axis:
    // (2, 2) is still a click, while (3, 0) and (0, -3) are enough. The negative offsets show that
    // the distance is taken without its sign.
    struct {
        int dx;
        int dy;
        bool raised;
    } const cases[] = {{2, 2, false}, {1, -2, false}, {3, 0, true}, {0, -3, true}, {60, 40, true}};
    for (const auto& c : cases) {
        // Puts the chart back to no cursor and no selection, since rows that raise the event leave
        // an active selection behind.
        chart.SetShowCursor(false);
        chart.SetScopeStatType(sstNone);
        bool raised = false;
        chart.OnAreaStatMouseUp = [&](QObject*) { raised = true; };
        const QPoint from = atBar(200);
        dragAlong(from, from + QPoint(c.dx, c.dy));
        EXPECT_EQ(raised, c.raised) << c.dx << "," << c.dy;
        EXPECT_EQ(chart.Data.AreaStat.Active, c.raised) << c.dx << "," << c.dy;
        // Creation ends with the release in both outcomes; left on, it would let later moves go on
        // stretching a selection nobody holds.
        EXPECT_FALSE(chart.Data.AreaStat.Creating);
    }
}

// Where the press lands decides, not where the drag goes: the drag to the left ends nearer the
// bars, yet a press in the empty space starts nothing.
TEST_F(TKLineVclTest, SelectionStartsOnlyLeftOfTheLastBar)
{
    chart.SetHisData(KLineBarsFixture::RandomWalkBars(20));  // 20 bars fill a seventh of the pane
    chart.SetShowCursor(false);
    // At 6 pixels a bar, 30 pixels right of bar 19 is five bar widths into the empty part of the
    // pane.
    struct {
        const char* name;
        QPoint at;
        bool starts;
    } const cases[] = {{"OnTheBars", atBar(10), true},
                       {"RightOfTheLastBar", atBar(19) + QPoint(30, 0), false},
                       {"FarRight", QPoint(chart.Geometry.KLineRect.Right - 5, atBar(10).y()), false}};
    for (const auto& c : cases) {
        hover(c.at);
        press(c.at);
        EXPECT_EQ(chart.Data.AreaStat.Creating, c.starts) << c.name;
        bool raised = false;
        chart.OnAreaStatMouseUp = [&](QObject*) { raised = true; };
        // Far beyond the two-pixel limit, so whether the event comes depends on the start point
        // alone.
        drag(c.at - QPoint(40, 30));
        release(c.at - QPoint(40, 30));
        EXPECT_EQ(raised, c.starts) << c.name;
        chart.SetScopeStatType(sstNone);
    }
}

// --- The text tool ------------------------------------------------------------

TEST_F(TKLineVclTest, TextToolEnterPlacesAndEscCloses)
{
    // Return runs first and leaves one text, so the Escape pass begins with a count of 1 and has
    // to end with 1.
    for (const int closingKey : {int(Qt::Key_Return), int(Qt::Key_Escape)}) {
        chart.SetDrawingMode(TDrawingMode::dmText);
        const int before = chart.DrawCenter().GetDataCount();
        // Moves the second pass from bar 200 to bar 220, so its press does not land on the text
        // placed by the first.
        const QPoint at = atBar(200 + before * 20);
        hover(at);
        press(at);
        release(at);
        QLineEdit* edit = chart.TextEdit();
        ASSERT_NE(edit, nullptr);
        ASSERT_TRUE(edit->isVisible());
        EXPECT_EQ(QWidget::mouseGrabber(), edit) << "the mouse stays with the open edit";
        // The text tool serves one placement and falls back to selecting, which is why each pass
        // sets the mode again.
        EXPECT_EQ(chart.GetDrawingMode(), TDrawingMode::dmSelect);
        edit->setText(QStringLiteral("支撑位"));
        key(*edit, closingKey);
        EXPECT_FALSE(edit->isVisible());
        // The grab has to end with the edit; otherwise mouse events would keep going to a hidden
        // widget instead of the chart.
        EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
        EXPECT_EQ(chart.DrawCenter().GetDataCount(), before + (closingKey == Qt::Key_Return ? 1 : 0));
    }
}

TEST_F(TKLineVclTest, SecurityChangeClosesTheTextEdit)
{
    chart.SetDrawingMode(TDrawingMode::dmText);
    hover(atBar(200));
    press(atBar(200));
    release(atBar(200));
    ASSERT_TRUE(chart.TextEdit() && chart.TextEdit()->isVisible());
    // The open edit is dropped, not committed: it closes and the drawing count stays at 0.
    chart.SetCodeNum(600000);
    EXPECT_FALSE(chart.TextEdit()->isVisible());
    EXPECT_EQ(chart.DrawCenter().GetDataCount(), 0);
}

TEST_F(TKLineVclTest, SecurityChangeSavesAndLoadsTheDrawings)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // The folder and the automatic saving are set before the text is placed, so the first change
    // of code below already has somewhere to write.
    chart.SetDrawInfoPath(folder.path() + QStringLiteral("/SecuData/"));
    chart.SetAutoToFile(true);
    chart.SetDrawingMode(TDrawingMode::dmText);
    hover(atBar(200));
    press(atBar(200));
    release(atBar(200));
    chart.TextEdit()->setText(QStringLiteral("压力位"));
    key(*chart.TextEdit(), Qt::Key_Return);
    ASSERT_EQ(chart.DrawCenter().GetDataCount(), 1);

    // Changing to 600001 gives an empty chart, and going back to 600000 loads the one text again.
    // Setting 600000 a second time must not add the stored text to the one already there.
    struct {
        int code;
        int drawings;
    } const steps[] = {{600001, 0}, {600000, 1}, {600000, 1}};
    for (const auto& step : steps) {
        chart.SetCodeNum(step.code);
        EXPECT_EQ(chart.GetCodeNum(), step.code);
        EXPECT_EQ(chart.DrawCenter().GetDataCount(), step.drawings) << step.code;
    }
    EXPECT_TRUE(QFileInfo::exists(folder.path() + QStringLiteral("/SecuData/DrawTextInfo/600000.dat")));
}

// --- Cursor -------------------------------------------------------------------

TEST_F(TKLineVclTest, CursorDrawnTwiceAtOneBarLeavesOneCursor)
{
    KLineBarsFixture::SetTenAverages(chart.Data);
    chart.ShowRectDate = true;
    chart.IsDrawLeaf = true;
    chart.SetHisData(KLineBarsFixture::RandomWalkBars(300));
    chart.SetShowCursor(false);
    const QImage without = chart.BackBuffer.copy();
    chart.Cursor.CursorY = atBar(0).y();  // with the horizontal line and the price box
    chart.MoveLeft(Qt::NoModifier, 1);    // shows the cursor on the last bar and redraws
    const QImage once = chart.BackBuffer.copy();
    // Drawing over an existing cursor must neither erase it nor take it for background.
    chart.DoDrawCursor();
    EXPECT_EQ(chart.BackBuffer, once) << "drawn again at the same bar";
    // Twenty bars away and back: the background under both positions has to be restored for the
    // buffer to match again.
    chart.SetCursorPos(chart.Cursor.CursorPos - 20);
    chart.SetCursorPos(chart.Cursor.CursorPos + 20);
    EXPECT_EQ(chart.BackBuffer, once) << "moved away and back";

    // The vertical line crosses the volume pane where no bar reaches.
    const int x = KLineInteraction::XOfCursorPos(chart);
    const int y = chart.Geometry.VolumeRect.Top + 2;
    EXPECT_NE(once.pixelColor(x, y), without.pixelColor(x, y));
    // Six pixels is one bar width, so the line must not reach the neighbouring bar.
    EXPECT_EQ(once.pixelColor(x - 6, y), without.pixelColor(x - 6, y));
    // Close to the left edge of the pane and far from the vertical line on the last bar, so a
    // difference here can come only from the horizontal line.
    const QPoint onHorizontal(chart.Geometry.KLineRect.Left + 3, chart.Cursor.CursorY);
    EXPECT_NE(once.pixelColor(onHorizontal), without.pixelColor(onHorizontal));
}

TEST_F(TKLineVclTest, CursorFollowsTheMouseWithoutAFullRedraw)
{
    // The key shows the cursor before the callbacks are installed, so its own redraw and report
    // are not counted.
    chart.MoveLeft(Qt::NoModifier, 1);
    bool fullRedraw = false;
    chart.OnBeforePaint = [&](QObject*) { fullRedraw = true; };
    std::optional<int> reported;
    chart.CursorStateChanged = [&](QObject*, int pos, int) { reported = pos; };
    hover(atBar(240));  // the move after a key is not followed
    EXPECT_EQ(reported, std::nullopt);
    // The second move is followed: the cursor goes to bar 250 and the owner is told, with
    // OnBeforePaint still silent.
    hover(atBar(250));
    EXPECT_FALSE(fullRedraw);
    EXPECT_EQ(chart.Cursor.CursorPos, 250);
    EXPECT_EQ(reported, 250);
    EXPECT_EQ(chart.Cursor.CursorDate, chart.Data.HisData[250].Date);
}

// --- Mouse events stay with the chart -----------------------------------------

TEST_F(TKLineVclTest, TakesEveryMouseEvent)
{
    // Qt passes a mouse event that a widget ignores on to its parent. The empty chart is the
    // harder case, since there is no bar under the pointer to act on.
    for (const int bars : {300, 0}) {
        chart.SetHisData(KLineBarsFixture::RandomWalkBars(bars));
        const QPoint at = atBar(100);
        EXPECT_TRUE(send(QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton)) << bars;
        EXPECT_TRUE(send(QEvent::MouseButtonPress, at, Qt::RightButton, Qt::RightButton)) << bars;
        EXPECT_TRUE(send(QEvent::MouseButtonRelease, at, Qt::RightButton, Qt::NoButton)) << bars;
        EXPECT_TRUE(send(QEvent::MouseButtonDblClick, at, Qt::LeftButton, Qt::LeftButton)) << bars;
    }
}

// --- Renders ------------------------------------------------------------------

enum class TBarsShown { Some, None, ZeroRange };


struct TRenderCase {
    TKLineDisplayMode mode;
    TKLineType type;
    TBarsShown bars;
};

class RenderTest : public TKLineVclTest, public testing::WithParamInterface<TRenderCase> {};

// ZeroRange leaves the switch and takes the random bars' dates, amounts and volumes but sets the
// four prices to 12. Highest and lowest price are then equal, which leaves a price scale nothing
// to divide by.
THisData BarsOf(TBarsShown shown)
{
    switch (shown) {
    case TBarsShown::Some:
        return KLineBarsFixture::RandomWalkBars(300);
    case TBarsShown::None:
        return {};
    case TBarsShown::ZeroRange:
        break;
    }
    THisData flat;
    for (const auto& bar : KLineBarsFixture::RandomWalkBars(300))
        flat.push_back(THisDataItem{bar.Date, 12, 12, 12, 12, bar.Amount, bar.Volume});
    return flat;
}

// The frame has to appear in each case, even without bars. Bars are looked for by colour: the pane
// holds one of the colours of the line type when there is a price pane and a real price range, and
// none of them otherwise.
TEST_P(RenderTest, DrawsTheFrameAndTheBarsItCan)
{
    const auto& c = GetParam();
    chart.ShowRectDate = true;
    chart.ShowChip = true;
    chart.Colors.Color_ChipsColor = 0x808080;
    chart.Colors.Color_CursorColor = 0x404040;  // its lines over any pixel give no bar colour
    KLineBarsFixture::SetTenAverages(chart.Data);
    chart.Data.SetKLineDisplayMode(c.mode);
    chart.Data.SetKLineType(c.type);
    chart.SetHisData(BarsOf(c.bars));
    chart.MoveLeft(Qt::NoModifier, 1);  // the cursor too, where there are bars

    const TKLineColors& colors = chart.Colors;
    EXPECT_EQ(pixel({chart.Data.GetMargin(0) - 1, 8}), colorOf(colors.Color_BoardColor)) << "the left axis line";
    EXPECT_EQ(pixel({5, 300}), colorOf(colors.Color)) << "the left axis area";
    const bool barsDrawn = c.bars == TBarsShown::Some && chart.HasKPane();
    // Candles have separate up and down colours, and finding either is enough; the other two types
    // are drawn in one colour each.
    const std::vector<TColor> barColors =
        c.type == ktCandle     ? std::vector<TColor>{colors.Color_CandleUpColor, colors.Color_CandleDownColor}
        : c.type == ktAmerican ? std::vector<TColor>{colors.Color_AmericanColor}
                               : std::vector<TColor>{colors.Color_PriceLineColor};
    // A copy, so narrowing it does not touch the chart's own layout.
    TPixelRect pane = chart.Geometry.KLineRect;
    pane.Right -= 1;  // the chips lie at the right edge
    EXPECT_EQ(holdsColor(pane, barColors), barsDrawn);
    // The volume check needs both panes. Flat prices are expected to show no volume colours
    // either, even though those bars still carry volumes.
    if (chart.HasKPane() && chart.HasVolumePane()) {
        EXPECT_EQ(holdsColor(chart.Geometry.VolumeRect, {colors.Color_CandleUpColor, colors.Color_CandleDownColor}),
                  c.bars == TBarsShown::Some);
    }
}

// Crosses 6 display modes, 3 line types and 3 kinds of data into 54 cases, so a new enumerator has
// to be added to these lists to be rendered at all.
std::vector<TRenderCase> AllRenderCases()
{
    std::vector<TRenderCase> cases;
    for (const TKLineDisplayMode mode : {kdmKVT, kdmKV, kdmK, kdmKT, kdmT, kdmV})
        for (const TKLineType type : {ktCandle, ktAmerican, ktSingle})
            for (const TBarsShown bars : {TBarsShown::Some, TBarsShown::None, TBarsShown::ZeroRange})
                cases.push_back({mode, type, bars});
    return cases;
}

// The enum values index the tables directly, so the order of the strings has to follow the
// enumerators; a mode added to the enum needs a string here too. GoogleTest also wants unique
// names of letters, digits and underscores, such as KTAmericanNoBars.
std::string RenderCaseName(const testing::TestParamInfo<TRenderCase>& info)
{
    static const char* const modes[] = {"KVT", "KV", "K", "KT", "T", "V"};
    static const char* const types[] = {"Candle", "American", "Single"};
    static const char* const bars[] = {"Bars", "NoBars", "ZeroRange"};
    return std::string(modes[info.param.mode]) + types[info.param.type] + bars[int(info.param.bars)];
}

INSTANTIATE_TEST_SUITE_P(KLineVcl, RenderTest, testing::ValuesIn(AllRenderCases()), RenderCaseName);

}  // namespace
}  // namespace ZorControl
