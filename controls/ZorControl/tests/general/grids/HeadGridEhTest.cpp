/*
 * Checks how a THeadGridEh mirrors the columns of the TStringGridEh it is bound to: which cells it
 * draws, which column a click hits and how it registers as a listener. The fixture binds the two
 * and gives them known sizes, so each expected column follows from 40-pixel steps. Drawing is
 * observed by setting OnDrawCell and rendering the header.
 */
#include "ZorControl/general/grids/detail/HeadGridEh.h"

#include "GridsTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace ZorControl;

namespace {

// A grid of twelve 40-pixel columns, two of them fixed, under a 200-pixel header.
class HeadGridEhTest : public ::testing::Test {
protected:
    HeadGridEhTest()
    {
        showAt(grid, 300, 200);
        grid.SetColCount(12);
        grid.SetFixedCols(2);
        grid.SetDefaultColWidth(40);
        header.SetGrid(&grid);
        showAt(header, 200, 20);
    }

    // The handler only runs while the header paints, so the list is filled by the shot and gives
    // the cells in drawing order.
    std::vector<std::pair<int, classlib::TGridDrawState>> drawnCells()
    {
        std::vector<std::pair<int, classlib::TGridDrawState>> drawn;
        header.SetOnDrawCell([&](QObject* sender, int col, int row, const QRect&, classlib::TGridDrawState state) {
            EXPECT_EQ(sender, &header);
            EXPECT_EQ(row, 0);
            drawn.push_back({col, state});
        });
        (void)shot(header);
        return drawn;
    }

    // Declared before the header, so the header is destroyed first, while its grid still exists.
    TStringGridEh grid;
    THeadGridEh header;
};

}  // namespace

TEST_F(HeadGridEhTest, DrawsTheFixedColumnsThenFollowsTheGridsScrolling)
{
    // Scrolls three columns past the two fixed ones. The bar then shows 0 and 1 up to pixel 80,
    // followed by 5, 6 and 7 up to 200.
    grid.SetLeftCol(2 + 3);
    const auto drawn = drawnCells();
    ASSERT_EQ(drawn.size(), 6u);  // column 8 starts on the bar's right edge, not beyond it
    EXPECT_EQ(drawn[0], std::make_pair(0, classlib::TGridDrawState(classlib::gdFixed)));
    EXPECT_EQ(drawn[1].first, 1);
    EXPECT_EQ(drawn[2], std::make_pair(5, classlib::TGridDrawState()));
    EXPECT_EQ(drawn[5].first, 8);
}

TEST_F(HeadGridEhTest, RegistersWithOneGridAtATime)
{
    // The fixture's SetGrid made this one registration.
    EXPECT_EQ(grid.DataChangedListenerCount(), 1);
    TStringGridEh other;
    header.SetGrid(&other);
    EXPECT_EQ(grid.DataChangedListenerCount(), 0);
    EXPECT_EQ(other.DataChangedListenerCount(), 1);
    {
        // The inner scope destroys the second header, which must take its registration with it.
        THeadGridEh second;
        second.SetGrid(&other);
        EXPECT_EQ(other.DataChangedListenerCount(), 2);
    }
    EXPECT_EQ(other.DataChangedListenerCount(), 1);
}

TEST_F(HeadGridEhTest, ForgetsAGridThatGoesAway)
{
    auto owned = std::make_unique<TStringGridEh>();
    header.SetGrid(owned.get());
    owned.reset();
    EXPECT_EQ(header.GetGrid(), nullptr);
    EXPECT_TRUE(drawnCells().empty());
}

TEST_F(HeadGridEhTest, TitlesOutsideTheListAreEmpty)
{
    header.SetTitle({"代码", "名称"});
    // Index 1 is the last title; 2 equals the count and -1 lies below the range.
    EXPECT_EQ(header.GetTitleText(1), QStringLiteral("名称"));
    EXPECT_EQ(header.GetTitleText(2), QString());
    EXPECT_EQ(header.GetTitleText(-1), QString());
}

TEST_F(HeadGridEhTest, AClickReportsTheColumnUnderIt)
{
    grid.SetLeftCol(4);
    std::vector<int> clicked;
    header.SetOnCellClick([&](QObject*, Qt::MouseButton button, Qt::KeyboardModifiers, int col) {
        EXPECT_EQ(button, Qt::RightButton);
        clicked.push_back(col);
    });
    // With column 4 leftmost after the fixed pair, 10 hits column 0, 50 hits 1, 85 hits 4 and 199
    // hits 6. The click at 0 belongs to no column and reports nothing, so five clicks give four
    // entries.
    for (int x : {10, 50, 85, 0, 199})
        sendMouse(header, QEvent::MouseButtonRelease, QPoint(x, 5), Qt::RightButton);
    EXPECT_EQ(clicked, (std::vector<int>{0, 1, 4, 6}));
}

TEST_F(HeadGridEhTest, APartlyShownTitleIsDrawnOnlyWithPartialPaint)
{
    // An opaque white bar makes any other pixel inside a cell proof of title text.
    header.SetTransparent(false);
    header.SetColor(clWhite);
    header.SetFont(makeFont(header.font().family(), 10, clBlack));
    header.SetTitle(QStringList(12, QStringLiteral("WWWW")));
    grid.SetColWidths(4, 60);  // from 160 to 220, beyond the bar
    const QRect cut(160, 0, 40, 20);
    EXPECT_TRUE(anyPixelOtherThan(shot(header), cut, Qt::white));
    header.SetOptions(0);
    int drawnCut = 0;
    header.SetOnDrawCell([&](QObject*, int col, int, const QRect&, classlib::TGridDrawState) { drawnCut += col == 4; });
    EXPECT_FALSE(anyPixelOtherThan(shot(header), cut, Qt::white));
    // The cell itself is still drawn once without the option; only its title is left out.
    EXPECT_EQ(drawnCut, 1);
}
