/*
 * Tests the free functions that supply a statistics grid with bar heights, row heights, picture
 * columns, a default bar picture and texts. They are called directly with plain values, so no
 * widget or theme is needed.
 */
#include "GraphKit/infogrids/ScopeAggrParts.h"

#include <QColor>
#include <QDate>
#include <QImage>

#include <gtest/gtest.h>

namespace scopeaggrpartstest {
namespace {

using namespace GraphKit;

// The height is value / whole * span. Ties go to the even number, so 0.5 becomes 0 and 2.5 becomes
// 2; a zero whole gives 0 instead of a division, and a negative value keeps its sign.
TEST(ScopeAggrParts, BarHeightRoundsHalvesToEvenAndIsZeroWithoutWhole)
{
    struct Case {
        double value;
        double whole;
        int span;
        int height;
    };
    const Case cases[] = {
        {1, 4, 2, 0},     // 0.5
        {3, 4, 2, 2},     // 1.5
        {5, 4, 2, 2},     // 2.5
        {7, 4, 2, 4},     // 3.5
        {10, 10, 32, 32},
        {1, 3, 32, 11},
        {5, 0, 32, 0},
        {0, 0, 32, 0},
        {-4, 8, 32, -16},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ScopeBarHeight(c.value, c.whole, c.span), c.height) << c.value << "/" << c.whole;
}

TEST(ScopeAggrParts, RowHeightsShareTheSpareAmongTheBarRowsWithTheRemainderToRow15)
{
    struct Case {
        int clientHeight;
        int share;
        int row15;
    };
    for (const Case c : {Case{350, 10, 10}, Case{352, 10, 12}, Case{380, 20, 20}, Case{320, 0, 0}}) {
        const std::vector<int> heights = ScopeRowHeights(19, 20, c.clientHeight);
        // A wrong size must stop the test here, since the loop indexes all 19 entries.
        ASSERT_EQ(heights.size(), 19U);
        for (int row = 0; row < 19; ++row) {
            const int expected = row == 3 || row == 9 ? c.share : row == 15 ? c.row15 : 20;
            EXPECT_EQ(heights[std::size_t(row)], expected) << c.clientHeight << " row " << row;
        }
    }
    // With ten rows there is no row 15, so the spare is halved: 200 - 8 * 20 = 40 gives 20 each to
    // rows 3 and 9.
    EXPECT_EQ(ScopeRowHeights(10, 20, 200), (std::vector<int>{20, 20, 20, 20, 20, 20, 20, 20, 20, 20}))
        << "a short table has only its rows 3 and 9 as bar rows";
}

// Groups 0 and 1 have a fixed column whatever the sign, as -5 in group 0 shows. Group 2 goes by
// its figure, and zero counts with the negatives.
TEST(ScopeAggrParts, NetBarsTakeTheBuyHalfFromOneUp)
{
    struct Case {
        int group;
        std::int64_t figure;
        int column;
    };
    const Case cases[] = {{0, -5, ScopeBuyPoleColumn}, {1, 5, ScopeSellPoleColumn}, {2, 1, ScopeBuyPoleColumn},
                          {2, 0, ScopeSellPoleColumn}, {2, -3, ScopeSellPoleColumn}};
    for (const Case& c : cases)
        EXPECT_EQ(ScopePoleColumn(c.group, c.figure), c.column) << c.group << " " << c.figure;
}

TEST(ScopeAggrParts, PolePictureIsGreenOnTheSellSideAndRedOnTheBuySide)
{
    const QImage pole = ScopeAggrPolePicture();
    ASSERT_EQ(pole.size(), QSize(52, 6));
    // The top and bottom rows of the six are left out of the colour check.
    for (int row = 1; row < 5; ++row) {
        const QColor sell = pole.pixelColor(ScopeSellPoleColumn + 12, row);
        const QColor buy = pole.pixelColor(ScopeBuyPoleColumn + 12, row);
        EXPECT_GT(sell.green(), 200);
        EXPECT_EQ(sell.red(), 0);
        EXPECT_GT(buy.red(), 200);
        EXPECT_EQ(buy.green(), 0);
    }
}

TEST(ScopeAggrParts, Texts)
{
    EXPECT_EQ(ScopeRangeText(QDate(2012, 5, 2), QDate(2013, 11, 30)), QStringLiteral("(2012/05/02－2013/11/30)"));
    EXPECT_EQ(ScopeShareText(12.345, QStringLiteral("%")), QStringLiteral("12.3%"));
    EXPECT_EQ(ScopeShareText(0, QStringLiteral("%")), QStringLiteral("0.0%"));
    EXPECT_EQ(ScopeGroupName(2), QStringLiteral("大单净量统计"));
    // The width of 6 counts a Chinese character as two: three characters fill it, while two are
    // padded with two leading spaces.
    EXPECT_EQ(ScopeSizeCaptions(u"%6S%6S%6S%6S"), QStringLiteral("特大单  大单  中单  小单"));
}

}  // namespace
}  // namespace scopeaggrpartstest
