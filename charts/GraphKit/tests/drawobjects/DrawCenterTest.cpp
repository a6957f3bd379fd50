/*
 * Drives a drawing centre with simulated presses, moves and releases, then checks what its tools
 * hold, hit, select and paint. Results are read from the tools' items or by comparing the canvas
 * with a copy of its background. Painting works as a toggle: a second paint of an unchanged item
 * restores the background, so whether clean() holds depends on how many paints an item has had. A
 * finished drag leaves its item painted once, and the next Draw therefore erases it.
 */
#include "GraphKit/drawobjects/DrawCenter.h"

#include "drawobjects/DrawTestGraph.h"

#include <gtest/gtest.h>

namespace {

using GraphKit::TDrawingMode;
using GraphKit::TDrawResizeMode;
using graphkittest::TDrawTestGraph;

constexpr TDrawingMode LineTools[] = {TDrawingMode::dmLine, TDrawingMode::dmGoldLine, TDrawingMode::dmPLine,
                                      TDrawingMode::dmGanLine};

class DrawCenterTest : public ::testing::Test, public TDrawTestGraph {
protected:
    GraphKit::TBaseDrawObject& tool(TDrawingMode mode) { return *centre.GetDrawObj(mode); }

    // The cast is unchecked and relies on the centre keeping a TDrawLineObj under dmLine; a mode
    // that does not match the class would be undefined behaviour.
    const GraphKit::TDrawLineObj& line() { return static_cast<GraphKit::TDrawLineObj&>(tool(TDrawingMode::dmLine)); }

    const ZorControl::TDrawPLineData& channel()
    {
        return *static_cast<GraphKit::TDrawPLineObj&>(tool(TDrawingMode::dmPLine)).Item(0);
    }

    // Turns a stored bar number and price back into pixels. Bars are 5 pixels apart, so x snaps to
    // a bar and a press at (50, 100) reads back as (49, 100).
    QPoint pixel(int n, float price) const { return {info.ConvertNtoX(n), info.ConvertPtoY(price)}; }

    // The straight line from (49, 100) to (149, 100) and the channel on (49, 250)
    // to (149, 250), shifted towards (69, 270).
    void drawLineAndChannel()
    {
        drag(TDrawingMode::dmLine, {50, 100}, {150, 100});
        // The drag supplies two points and the tool adds the third itself, here 20 pixels right of
        // and below the first.
        drag(TDrawingMode::dmPLine, {50, 250}, {150, 250});
    }
};

TEST_F(DrawCenterTest, EachLineToolDrawsOneItemAndHandsOverToSelection)
{
    struct TStroke {
        QPoint to;
        // The release decides whether an item is kept. The third stroke moves as far as (220,
        // 200), but going back to the press point leaves nothing.
        QPoint release;
        int items;
    };
    // From (120, 150): a press and release in place, a drag, a drag released back at the press.
    const TStroke strokes[] = {{{120, 150}, {120, 150}, 0}, {{220, 200}, {220, 200}, 1}, {{220, 200}, {120, 150}, 0}};
    for (TDrawingMode mode : LineTools) {
        for (const TStroke& stroke : strokes) {
            // Packs two values into one number: the thousands give the mode and the rest the
            // release column.
            SCOPED_TRACE(int(mode) * 1000 + stroke.release.x());
            press(mode, {120, 150});
            centre.MouseMove(graphkittest::LeftButton, stroke.to.x(), stroke.to.y());
            centre.MouseUp(graphkittest::LeftButton, {}, stroke.release.x(), stroke.release.y());
            EXPECT_EQ(count(mode), stroke.items);
            EXPECT_EQ(centre.GetDrawingMode(), TDrawingMode::dmSelect);
            // A kept item is still on the canvas, while a dropped stroke must have erased its own
            // preview.
            EXPECT_EQ(clean(), stroke.items == 0);
            centre.Draw();  // a second paint erases what the stroke left
            EXPECT_TRUE(clean());
            centre.DeleteAll();
        }
    }
}

TEST_F(DrawCenterTest, ItemsShowOnlyWhileTheirCodeIsShown)
{
    drag(TDrawingMode::dmLine, {50, 100}, {150, 100});
    // The drag left the line painted, so this paint takes it off and the canvas is bare before the
    // code changes. The paint for CodeB must then add nothing, and the one after the return to
    // CodeA shows the line again.
    centre.Draw();
    info.SetCodeNum(graphkittest::CodeB);
    centre.Draw();
    EXPECT_TRUE(clean());
    EXPECT_EQ(centre.HasSelectedObject(100, 100), QString());
    info.SetCodeNum(graphkittest::CodeA);
    EXPECT_EQ(centre.HasSelectedObject(100, 100), QStringLiteral("rmMove"));
    centre.Draw();
    EXPECT_FALSE(clean());
}

TEST_F(DrawCenterTest, HitTestsNameTheMode)
{
    drawLineAndChannel();
    drag(TDrawingMode::dmGoldLine, {200, 60}, {200, 90});
    drag(TDrawingMode::dmGanLine, {250, 150}, {330, 230});
    struct THit {
        TDrawingMode tool;
        QPoint at;
        TDrawResizeMode mode;
        const char* name;
    };
    // Handles accept a near miss: (50, 100) hits the start stored at (49, 100), and (202, 62) the
    // golden section's start. The golden section is also hit at x = 300, far from its drag at x =
    // 200, because its rows run across the area. The channel resizes at its third point and moves
    // elsewhere on the line through that point.
    const THit hits[] = {
        {TDrawingMode::dmLine, {50, 100}, TDrawResizeMode::rmStart, "rmStart"},
        {TDrawingMode::dmLine, {150, 100}, TDrawResizeMode::rmEnd, "rmEnd"},
        {TDrawingMode::dmLine, {100, 100}, TDrawResizeMode::rmMove, "rmMove"},
        {TDrawingMode::dmLine, {100, 101}, TDrawResizeMode::rmNone, ""},  // off a flat line's box
        {TDrawingMode::dmGoldLine, {300, 79}, TDrawResizeMode::rmMove, "rmMove"},
        {TDrawingMode::dmGoldLine, {202, 62}, TDrawResizeMode::rmStart, "rmStart"},
        {TDrawingMode::dmGoldLine, {198, 88}, TDrawResizeMode::rmEnd, "rmEnd"},
        {TDrawingMode::dmPLine, {70, 270}, TDrawResizeMode::rmResize, "rmResize"},
        {TDrawingMode::dmPLine, {120, 270}, TDrawResizeMode::rmMove, "rmMove"},
        {TDrawingMode::dmGanLine, {250, 150}, TDrawResizeMode::rmStart, "rmStart"},
        {TDrawingMode::dmGanLine, {330, 230}, TDrawResizeMode::rmEnd, "rmEnd"},
        {TDrawingMode::dmGanLine, {290, 190}, TDrawResizeMode::rmMove, "rmMove"},
    };
    for (const THit& hit : hits) {
        SCOPED_TRACE(hit.at.x() * 1000 + hit.at.y());
        EXPECT_EQ(centre.HasSelectedObject(hit.at.x(), hit.at.y()), QLatin1String(hit.name));
        // The centre returns only a name; the mode itself is kept in the tool, which is what a
        // later press relies on.
        EXPECT_EQ(tool(hit.tool).ResizeMode(), hit.mode);
    }
}

TEST_F(DrawCenterTest, DraggingASelectedLineMovesOrResizesIt)
{
    struct TEdit {
        QPoint from;
        QPoint to;
        QPoint start;
        QPoint end;
    };
    // Moved and resized points snap to bars as well: a start dragged to x = 80 lands on 79, and a
    // move by 10 pixels is two bars, from 49 to 59. A resize leaves the other end where it was.
    const TEdit edits[] = {
        {{100, 100}, {110, 130}, {59, 130}, {159, 130}},  // rmMove by (10, 30)
        {{50, 100}, {80, 150}, {79, 150}, {149, 100}},    // rmStart
        {{150, 100}, {200, 60}, {49, 100}, {199, 60}},    // rmEnd
    };
    for (const TEdit& edit : edits) {
        SCOPED_TRACE(edit.from.x());
        drag(TDrawingMode::dmLine, {50, 100}, {150, 100});
        select(edit.from, edit.to);
        const ZorControl::TDrawLineData& data = *line().Item(0);
        EXPECT_EQ(pixel(data.N1, data.P1), edit.start);
        EXPECT_EQ(pixel(data.N2, data.P2), edit.end);
        centre.Draw();
        EXPECT_TRUE(clean());
        centre.DeleteAll();
    }
}

TEST_F(DrawCenterTest, APressSelectsTheItemOfEveryToolThatKeptItsHitAndADragMovesThemAll)
{
    drawLineAndChannel();
    // Leaves a hit stored in the channel's tool. Later searches at (100, 100) stop at the line
    // before they reach the channel, so the stored hit survives and the press selects both items.
    centre.HasSelectedObject(100, 250);  // the channel's base line
    centre.HasSelectedObject(100, 100);  // the line, found first: the channel keeps its hit
    select({100, 100}, {110, 120});
    EXPECT_EQ(line().SelIndex(), 0);
    EXPECT_EQ(tool(TDrawingMode::dmPLine).SelIndex(), 0);
    EXPECT_EQ(pixel(line().Item(0)->N1, line().Item(0)->P1), QPoint(59, 120));
    EXPECT_EQ(pixel(channel().N1, channel().P1), QPoint(59, 270));
    EXPECT_EQ(pixel(channel().N3, channel().P3), QPoint(79, 290));
}

TEST_F(DrawCenterTest, DeleteRemovesOnlyTheSelectedItemOfTheFirstToolWithOne)
{
    drawLineAndChannel();
    centre.HasSelectedObject(100, 250);
    centre.HasSelectedObject(100, 100);
    // Pressing and releasing on the same point selects without moving anything.
    select({100, 100}, {100, 100});
    centre.Delete();
    EXPECT_EQ(count(TDrawingMode::dmLine), 0);
    EXPECT_EQ(line().SelIndex(), -1);
    EXPECT_EQ(count(TDrawingMode::dmPLine), 1);
    EXPECT_EQ(tool(TDrawingMode::dmPLine).SelIndex(), 0);
    // Delete has already taken the line off the canvas, so this paint only has the channel left to
    // erase.
    centre.Draw();
    EXPECT_TRUE(clean());
}

TEST_F(DrawCenterTest, GoldenSectionHandlesShowOnlyWhileTheirRowIsInsideAtXTen)
{
    for (int left : {10, 0}) {
        SCOPED_TRACE(left);
        info.DrawRect.Left = left;
        drag(TDrawingMode::dmGoldLine, {200, 60}, {200, 90});
        // A QImage copy shares its pixels until one side is written to, so painting the selection
        // later does not change this copy.
        const QImage unselected = canvas;
        select({300, 60}, {300, 60});
        ASSERT_EQ(tool(TDrawingMode::dmGoldLine).SelIndex(), 0);
        // The handles sit at x = 10 and need that column strictly inside the rectangle. With Left
        // at 10 selecting changes no pixel; with Left at 0 the handles appear.
        EXPECT_EQ(canvas == unselected, left == 10);
        centre.Draw();
        EXPECT_TRUE(clean());
        centre.DeleteAll();
    }
}

TEST_F(DrawCenterTest, DeleteAllEmptiesEveryToolAndKeepsTheMode)
{
    drawLineAndChannel();
    centre.DeleteAll();
    EXPECT_EQ(count(TDrawingMode::dmLine) + count(TDrawingMode::dmPLine), 0);
    EXPECT_EQ(centre.GetDrawingMode(), TDrawingMode::dmSelect);
}

}  // namespace
