/*
 * Checks the drawing tools at their limits: a scale without height or price range, lines outside
 * or across the border, and figures too small to show in full. The painting tests add items
 * straight to a tool without the mouse, paint once and compare the canvas with its background.
 */
#include "GraphKit/drawobjects/DrawObjects.h"

#include "drawobjects/DrawTestGraph.h"

#include <QLine>

#include <gtest/gtest.h>

namespace {

using GraphKit::TDrawingMode;
using graphkittest::TDrawTestGraph;

class DrawObjectsTest : public ::testing::Test, public TDrawTestGraph {
protected:
    template <typename Tool>
    Tool& tool(TDrawingMode mode)
    {
        // The cast is unchecked, so Tool has to be the class the centre keeps for this mode.
        return static_cast<Tool&>(*centre.GetDrawObj(mode));
    }

    GraphKit::TDrawLineObj& line() { return tool<GraphKit::TDrawLineObj>(TDrawingMode::dmLine); }

    bool unchangedIn(const QRect& rect) const { return canvas.copy(rect) == background.copy(rect); }
};

TEST(KLineDrawInfoObj, ADegenerateScaleMapsToOne)
{
    GraphKit::TKLineDrawInfoObj info;
    // Height and price span are both zero, and each would be a divisor in one of the conversions.
    info.DrawRect = {10, 20, 410, 20};
    info.MinPrice = 12.5F;
    info.MaxPrice = 12.5F;
    for (float price : {0.0F, 12.5F, 1e9F})
        EXPECT_EQ(info.ConvertPtoY(price), 1) << price;
    for (int y : {0, 20, 500})
        EXPECT_EQ(info.ConvertYtoP(y), 1.0F) << y;
}

TEST_F(DrawObjectsTest, ALineWhollyOutsideThePriceAreaPaintsNothing)
{
    // One line each above, below, left and right of the area, which starts at (10, 20) and
    // measures 400 x 300.
    const QLine outside[] = {{50, 5, 300, 15}, {50, 330, 300, 335}, {-40, 50, -20, 300}, {420, 50, 440, 300}};
    for (const QLine& l : outside)
        line().Add(l.x1(), l.y1(), l.x2(), l.y2(), 0, 0);
    centre.Draw();
    EXPECT_TRUE(clean());
}

TEST_F(DrawObjectsTest, ALineCrossingTheBorderIsCutThere)
{
    line().Add(-40, 100, 100, 100, 0, 0);
    centre.Draw();
    // Columns 0 to 9 lie outside the area and stay untouched; column 10 is the first that may
    // carry ink.
    EXPECT_TRUE(unchangedIn({0, 0, 10, 340}));
    EXPECT_NE(canvas.pixel(10, 100), background.pixel(10, 100));
    EXPECT_NE(canvas.pixel(50, 100), background.pixel(50, 100));
}

TEST_F(DrawObjectsTest, AGoldenSectionWithItsFirstLevelsOnOneRowPaintsNothingButHitsOnItsRows)
{
    tool<GraphKit::TDrawGoldLineObj>(TDrawingMode::dmGoldLine).Add({100, 102, 101, 101, 101, 103, 104, 106, 110});
    centre.Draw();
    EXPECT_TRUE(clean());
    EXPECT_EQ(centre.HasSelectedObject(300, 110), QStringLiteral("rmMove"));
    EXPECT_EQ(centre.HasSelectedObject(300, 100), QStringLiteral("rmMove"));
    // Row 105 lies between the levels at 104 and 106, so a hit needs the exact row.
    EXPECT_EQ(centre.HasSelectedObject(300, 105), QString());
}

TEST_F(DrawObjectsTest, AFanNarrowerOrShorterThanFourPixelsPaintsOnlyItsMainLine)
{
    const QPoint ends[] = {{98, 200}, {200, 102}};  // bar 117 to bar 117; rows 100 to 102
    for (const QPoint& end : ends) {
        SCOPED_TRACE(end.x());
        tool<GraphKit::TDrawGanLineObj>(TDrawingMode::dmGanLine).Add(100, 100, end.x(), end.y());
        // The same line is added through the line tool as well. Two equal paints cancel out, so a
        // clean canvas proves that the fan painted its main line and nothing more.
        line().Add(100, 100, end.x(), end.y(), 0, 0);
        centre.Draw();
        EXPECT_TRUE(clean());
        centre.DeleteAll();
    }
}

TEST_F(DrawObjectsTest, LoadingAndSavingKeepTheDrawingsInMemory)
{
    drag(TDrawingMode::dmLine, {50, 100}, {150, 100});
    centre.SaveData();
    // Loading after a save must neither drop the line nor add it a second time.
    centre.LoadData();
    EXPECT_EQ(count(TDrawingMode::dmLine), 1);
}

}  // namespace
