/*
 * Drives the drawing centre the way a chart does, with mode changes, presses, moves and releases,
 * and checks the items, the selection and the canvas afterwards. A drag with a tool adds an item
 * for the current security and hands over to selection mode; a hit test followed by a press then
 * selects an item, which can be moved, resized or deleted. Items are kept per security, and a
 * change of code reaches the centre through the callback set in the fixture. Since drawing is its
 * own inverse, many tests end by comparing the canvas with a copy taken at the start.
 */
#include "ZorControl/kline/drawobjs/DrawCenter.h"
#include "ZorControl/kline/drawobjs/detail/DrawRecords.h"
#include "ZorControl/kline/drawtools/DrawLineObj.h"

#include "DrawTestChart.h"

#include <gtest/gtest.h>

namespace ZorControl {
namespace {

using DrawTest::Left;

class DrawCenterTest : public ::testing::Test {
protected:
    DrawCenterTest()
    {
        // The callback has to be in place before the code is set, or the centre would not hear of
        // the change.
        chart.info.OnCodeNumChange = [this] { center.CodeNumChanged(); };
        chart.info.SetCodeNum(600000);
    }

    // Draws an item with the tool of mode by dragging from one point to another.
    void drag(TDrawingMode mode, QPoint from, QPoint to)
    {
        // Set again for every drag, because finishing an item switches the centre to selection
        // mode.
        center.SetDrawingMode(mode);
        center.MouseDown(Left, Left, from.x(), from.y());
        center.MouseMove(Left, to.x(), to.y());
        center.MouseUp(Left, {}, to.x(), to.y());
    }

    // A button-less move (the hit test), then a press, as the chart sends them.
    QString pressAt(QPoint p)
    {
        QString mode;
        // The hit test comes first because it records which item lies under the pointer, and the
        // press that follows acts on that. Without it the press would work from an older hit.
        center.HasSelectedObject(p.x(), p.y(), mode);
        center.MouseDown(Left, Left, p.x(), p.y());
        return mode;
    }

    // The reference points into the tool's own list, so read it before the item is deleted.
    const TDrawLineData& line(int i) const
    {
        return *static_cast<TDrawLineObj*>(center.GetDrawObj(TDrawingMode::dmLine))->Item(i);
    }

    // Declared before center, which takes the addresses of its canvas and info.
    DrawTest::TDrawTestChart chart;
    TDrawCenter center{&chart.canvas, &chart.info};
};

TEST_F(DrawCenterTest, StartsWithoutAModeAndWithPointsFarAway)
{
    EXPECT_EQ(center.GetDrawingMode(), TDrawingMode::dmNone);
    // (2000, 2000) lies far outside the chart, so no item can be near the point before the mouse
    // has been used.
    EXPECT_EQ(center.CurPoint(), QPoint(2000, 2000));
    EXPECT_EQ(center.GetDrawObj(TDrawingMode::dmSelect), nullptr);
    EXPECT_EQ(center.GetDrawObj(TDrawingMode::dmNone), nullptr);
    EXPECT_EQ(center.GetDataCount(), 0);
}

TEST_F(DrawCenterTest, TheFirstPressWithAToolAddsTheSecuritysEntry)
{
    center.SetDrawingMode(TDrawingMode::dmPLine);
    center.MouseDown(Left, Left, 100, 100);
    const auto* tool = center.GetDrawObj(TDrawingMode::dmPLine);
    // The press alone creates both the security's entry and the item in it; no move is needed.
    EXPECT_EQ(tool->GetTotalData(), 1);
    EXPECT_EQ(tool->GetCodeNumAtPos(0), 600000);
    EXPECT_EQ(tool->CodeIndex(), 0);
    EXPECT_EQ(tool->GetDataCount(), 1);
    // The last point takes over the previous current point, which was still the far-away start
    // value.
    EXPECT_EQ(center.LastPoint(), QPoint(2000, 2000));
    EXPECT_EQ(center.CurPoint(), QPoint(100, 100));
}

TEST_F(DrawCenterTest, AClickWithoutADragLeavesNoItemAndHandsOverToSelection)
{
    const QImage before = chart.canvas.copy();
    for (auto mode : {TDrawingMode::dmLine, TDrawingMode::dmGoldLine, TDrawingMode::dmPLine, TDrawingMode::dmGanLine}) {
        center.SetDrawingMode(mode);
        center.MouseDown(Left, Left, 150, 120);
        center.MouseMove(Left, 250, 200);
        // Coming back to the starting point makes the drag empty, although the mouse moved in
        // between. The half-drawn item has to be erased as well as dropped, hence the canvas
        // check.
        center.MouseMove(Left, 150, 120);
        center.MouseUp(Left, {}, 150, 120);
        EXPECT_EQ(center.GetDrawObj(mode)->GetDataCount(), 0);
        EXPECT_EQ(center.GetDrawingMode(), TDrawingMode::dmSelect);
        EXPECT_EQ(chart.canvas, before);
    }
}

TEST_F(DrawCenterTest, DrawingEveryItemAgainRestoresThePicture)
{
    const QImage before = chart.canvas.copy();
    drag(TDrawingMode::dmLine, {50, 60}, {300, 250});
    drag(TDrawingMode::dmGoldLine, {60, 100}, {60, 140});
    drag(TDrawingMode::dmPLine, {70, 200}, {300, 180});
    drag(TDrawingMode::dmGanLine, {80, 250}, {200, 150});
    EXPECT_EQ(center.GetDataCount(), 4);
    EXPECT_NE(chart.canvas, before);
    // Every item is already on the canvas from its drag, so one more pass over all of them removes
    // them. A tool whose final drawing differed from what the drag left behind would leave pixels
    // here.
    center.Draw();
    EXPECT_EQ(chart.canvas, before);
}

TEST_F(DrawCenterTest, ALineIsSelectedAndMovedByWholeBars)
{
    const QImage before = chart.canvas.copy();
    // With 5 pixels per bar and 10 per price unit, x = 14 gives bar 100 and x = 64 gives (64 - 11)
    // * 8 / 40 = 10 bars more. Rows 170 and 120 give 40 - 15 = 25 and 40 - 10 = 30.
    drag(TDrawingMode::dmLine, {14, 170}, {64, 120});  // bars 100..110, prices 25..30
    EXPECT_EQ(pressAt({39, 145}), QStringLiteral("rmMove"));
    EXPECT_EQ(center.GetDrawObj(TDrawingMode::dmLine)->SelIndex(), 0);
    center.MouseMove(Left, 49, 135);
    // Ten pixels right are two bars and ten pixels up are one price unit, added to both ends
    // alike.
    EXPECT_EQ(line(0).N1, 102);
    EXPECT_EQ(line(0).N2, 112);
    EXPECT_FLOAT_EQ(line(0).P1, 26);
    EXPECT_FLOAT_EQ(line(0).P2, 31);
    EXPECT_EQ(center.CurPoint(), QPoint(49, 135));
    center.MouseUp(Left, {}, 49, 135);
    center.Draw();  // erases the moved item with its handles
    EXPECT_EQ(chart.canvas, before);
}

TEST_F(DrawCenterTest, AnEndHandleResizesTheLine)
{
    drag(TDrawingMode::dmLine, {14, 170}, {64, 120});
    // (64, 121) is one pixel below the end point, so it is also close to the line's body. The end
    // handle has to win over a move.
    EXPECT_EQ(pressAt({64, 121}), QStringLiteral("rmEnd"));
    center.MouseMove(Left, 114, 70);
    // The start stays fixed; the end goes to bar 100 + (114 - 11) * 8 / 40 = 120 and price 40 - 50
    // / 10 = 35.
    EXPECT_EQ(line(0).N1, 100);
    EXPECT_EQ(line(0).N2, 120);
    EXPECT_FLOAT_EQ(line(0).P2, 35);
    center.MouseMove(Left, 500, 70);  // outside the chart: ignored
    EXPECT_EQ(line(0).N2, 120);
}

TEST_F(DrawCenterTest, APressAwayFromTheSelectionDeselectsIt)
{
    drag(TDrawingMode::dmLine, {14, 170}, {64, 120});
    pressAt({39, 145});
    ASSERT_EQ(center.GetDrawObj(TDrawingMode::dmLine)->SelIndex(), 0);
    EXPECT_EQ(pressAt({300, 300}), QString());
    EXPECT_EQ(center.GetDrawObj(TDrawingMode::dmLine)->SelIndex(), -1);
}

TEST_F(DrawCenterTest, DeletingTheLastItemEndsTheMode)
{
    const QImage before = chart.canvas.copy();
    drag(TDrawingMode::dmLine, {14, 170}, {64, 120});
    drag(TDrawingMode::dmLine, {100, 200}, {200, 200});
    // Delete works on the selected item, so each one is selected by a press first.
    pressAt({39, 145});
    center.Delete();
    EXPECT_EQ(center.GetDataCount(), 1);
    EXPECT_EQ(center.GetDrawingMode(), TDrawingMode::dmSelect);
    pressAt({150, 200});
    center.Delete();
    EXPECT_EQ(center.GetDataCount(), 0);
    EXPECT_EQ(center.GetDrawingMode(), TDrawingMode::dmNone);
    EXPECT_EQ(chart.canvas, before);
}

TEST_F(DrawCenterTest, TheItemsFollowTheCurrentSecurity)
{
    drag(TDrawingMode::dmLine, {14, 170}, {64, 120});
    chart.info.SetCodeNum(1);
    EXPECT_EQ(center.GetDataCount(), 0);
    // An index of -1 means that the tool has no entry for the current security. The items of
    // 600000 are kept, as the count after switching back shows.
    EXPECT_EQ(center.GetDrawObj(TDrawingMode::dmLine)->CodeIndex(), -1);
    drag(TDrawingMode::dmLine, {14, 170}, {64, 120});
    chart.info.SetCodeNum(600000);
    EXPECT_EQ(center.GetDataCount(), 1);
    // This counts entries, one per security, whereas GetDataCount counts the current security's
    // items.
    EXPECT_EQ(center.GetDrawObj(TDrawingMode::dmLine)->GetTotalData(), 2);
    center.DeleteAll();
    // DeleteAll drops the entries of both securities, not only the current one.
    EXPECT_EQ(center.GetDrawObj(TDrawingMode::dmLine)->GetTotalData(), 0);
    EXPECT_EQ(center.GetDrawingMode(), TDrawingMode::dmNone);
}

TEST_F(DrawCenterTest, AHitTestStopsAtTheFirstToolThatIsHit)
{
    drag(TDrawingMode::dmLine, {14, 170}, {64, 120});
    // Both items share the same start point, so the order in which the tools are asked decides
    // which one is hit.
    drag(TDrawingMode::dmGanLine, {14, 170}, {64, 120});
    QString mode;
    EXPECT_TRUE(center.HasSelectedObject(14, 170, mode));
    EXPECT_EQ(mode, QStringLiteral("rmStart"));
    EXPECT_EQ(center.GetDrawObj(TDrawingMode::dmLine)->HitIndex(), 0);
    EXPECT_EQ(center.GetDrawObj(TDrawingMode::dmGanLine)->HitIndex(), -1);
}

}  // namespace
}  // namespace ZorControl
