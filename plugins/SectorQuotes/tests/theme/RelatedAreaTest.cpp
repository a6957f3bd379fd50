// The division of the related-information area.
#include "SectorQuotes/theme/RelatedArea.h"

#include <QFont>
#include <QFontMetrics>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

using namespace SectorQuotes;

TEST(RelatedAreaTest, HalvesAndCentredTitles)
{
    struct TCase {
        int area, title;
        TRelatedAreaLayout layout;
    };
    // The odd width 1001 and the even 1000 give the same halves, since 1001 / 2 truncates to 500,
    // and the title widths 49 and 48 both halve to 24. The area 3 wide gives halves of 1 and -1:
    // RelatedAreaLayout may return negative widths, and InitBottonAir is where they are clamped.
    const TCase cases[] = {
        {1001, 49, {500, 498, 500, 498, 500, 226, 725}},
        {1000, 48, {500, 498, 500, 498, 500, 226, 725}},
        {3, 48, {1, -1, 1, -1, 1, -24, -23}},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(RelatedAreaLayout(c.area, c.title), c.layout) << c.area;
}

TEST(RelatedAreaTest, SizesThePanelsAndMovesTheLabels)
{
    QWidget area;
    QWidget left(&area), right(&area), grid(&area), block(&area), stocks(&area), title1(&area), title3(&area);
    title1.move(5, 3);
    title3.move(5, 4);
    QFont font;
    font.setPixelSize(13);
    InitBottonAir({&left, &right, &grid, &block, &stocks, &title1, &title3}, 801, font);
    const int half = QFontMetrics(font).horizontalAdvance(RelatedAreaTitleSample()) / 2;
    EXPECT_EQ(left.width(), 400);
    EXPECT_EQ(right.width(), 398);
    EXPECT_EQ(grid.width(), 400);
    EXPECT_EQ(block.width(), 398);
    EXPECT_EQ(stocks.width(), 400);
    // The left title is centred on 400 / 2, the right one on the narrower 398 / 2 and then shifted
    // by 400. The heights 3 and 4 set above must survive.
    EXPECT_EQ(title1.pos(), QPoint(200 - half, 3));
    EXPECT_EQ(title3.pos(), QPoint(199 - half + 400, 4));
    InitBottonAir({}, 801, font);  // no parts: nothing
}

}  // namespace
