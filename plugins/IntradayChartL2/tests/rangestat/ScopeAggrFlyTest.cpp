// The floating big-order table: its figures, rows, escape and bars.
#include "IntradayChartL2/rangestat/RangeStatWindow.h"
#include "IntradayChartL2/rangestat/ScopeAggrFly.h"
#include "window/RealWindow.h"

#include "GraphKit/gridbase/SGridExBase.h"
#include "classlib/ChinaClock.h"
#include "ZorControl/general/paint/Colors.h"

#include <QCoreApplication>
#include <QImage>
#include <QKeyEvent>

#include <gtest/gtest.h>

namespace {

using IntradayChartL2::TfmScopeAggr;

// Tests the floating table from its figures to its pixels. SetBillValues takes two dates and
// eleven figures, from which the form gives the period text, the day count and three groups of
// four sizes. AdjustSpace divides the height among the rows, and the bars are then drawn in rows
// 3, 9 and 15 from those groups. The painting tests grab the grid as an image and measure runs of
// red or green pixels.
TEST(ScopeAggrFly, StartsWithTheMarketsTodayNoFiguresAndItsColours)
{
    classlib::setChinaClock([] { return QDateTime(QDate(2013, 1, 9), QTime(23, 59), classlib::chinaZone()); });
    TfmScopeAggr form;
    // The clock is cleared as soon as the form exists, so the period checked below shows that the
    // date was taken during construction.
    classlib::setChinaClock({});
    const GraphKit::TSGridExBase& grid = form.sgrdBase();
    EXPECT_EQ(grid.GetRowCount(), 19);
    EXPECT_EQ(grid.GetColCount(), 1);
    EXPECT_EQ(grid.GetColWidths(0), form.width());
    EXPECT_EQ(form.Days(), 0);
    EXPECT_EQ(form.PeriodText(), QStringLiteral("(2013/01/09－2013/01/09)"));
    EXPECT_EQ(form.Figures(), TfmScopeAggr::TBillFigures{});
    EXPECT_EQ(form.HighlighColor(), ZorControl::clYellow);
    EXPECT_EQ(form.NormalColor(), ZorControl::clWhite);
    EXPECT_EQ(form.UpColor(), ZorControl::clRed);
    EXPECT_EQ(form.DownColor(), ZorControl::TColor(0x00FF00));
    EXPECT_EQ(form.Image1().size(), QSize(52, 6));
}

TEST(ScopeAggrFly, BillValuesGivePeriodTextDayCountAndTheGroupsFigures)
{
    struct Case {
        QDate a;
        QDate b;
        int days;
        const char* text;
    };
    const Case cases[] = {
        {QDate(2012, 5, 2), QDate(2012, 6, 1), 30, "(2012/05/02－2012/06/01)"},
        {QDate(2013, 1, 9), QDate(2012, 12, 31), 9, "(2013/01/09－2012/12/31)"},
        {QDate(2012, 2, 28), QDate(2012, 2, 28), 0, "(2012/02/28－2012/02/28)"},
    };
    TfmScopeAggr form;
    // Figures 0 to 3 are the first group and 4 to 7 the second; the last three belong to no group.
    // The smallest int is written as a subtraction because 2147483648 itself does not fit an int.
    const TfmScopeAggr::TBillFigures figures{10, 20, 30, 40, 15, 5, 30, -2147483647 - 1, 90, 100, 110};
    for (const Case& c : cases) {
        form.SetBillValues(c.a, c.b, figures);
        // The day count ignores the order of the dates, 9 for 2013/01/09 and 2012/12/31, while the
        // text keeps them as given.
        EXPECT_EQ(form.Days(), c.days);
        EXPECT_EQ(form.PeriodText(), QString::fromUtf8(c.text));
    }
    EXPECT_EQ(form.GroupFigures(0), (TfmScopeAggr::TSizeFigures{10, 20, 30, 40}));
    EXPECT_EQ(form.GroupFigures(1), (TfmScopeAggr::TSizeFigures{15, 5, 30, -2147483648LL}));
    // The third group is the first minus the second, size by size: 10 - 15 = -5, 20 - 5 = 15, 30 -
    // 30 = 0. The last, 40 + 2147483648 = 2147483688, is beyond the int range and needs 64 bits.
    EXPECT_EQ(form.GroupFigures(2), (TfmScopeAggr::TSizeFigures{-5, 15, 0, 2147483688LL})) << "no 32-bit wrap";
    EXPECT_EQ(form.Figures()[8], 90);
    EXPECT_EQ(form.Figures()[9], 100);
    EXPECT_EQ(form.Figures()[10], 110);
}

TEST(ScopeAggrFly, AdjustSpaceSharesTheRestAmongTheBarRowsWithTheRemainderToRow15)
{
    TfmScopeAggr form;
    // Sixteen rows keep 20 pixels, 320 together, and the three bar rows share the rest. 500 leaves
    // 180, so 60 each. 381 leaves 61, so 20, 20 and 21 for row 15. 383 leaves 63, which divides
    // evenly.
    struct Case {
        int height;
        int share;
        int row15;
    };
    for (const Case c : {Case{500, 60, 60}, Case{381, 20, 21}, Case{383, 21, 21}}) {
        form.resize(200, c.height);
        form.AdjustSpace();
        for (int row = 0; row < 19; ++row) {
            const int expected = row == 3 || row == 9 ? c.share : row == 15 ? c.row15 : 20;
            EXPECT_EQ(form.sgrdBase().GetRowHeights(row), expected) << c.height << " row " << row;
        }
    }
}

TEST(ScopeAggrFly, EscapeHidesTheWindowAndIsTaken)
{
    TfmScopeAggr form;
    form.show();
    QKeyEvent other(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    // The result tells whether the key was taken. Another key is refused and leaves the window
    // open.
    EXPECT_FALSE(form.FormKeyPress(other));
    EXPECT_FALSE(form.isHidden());

    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // The key goes to the grid, not to the form, since the grid is the widget that would have the
    // focus. The form must catch it there.
    EXPECT_TRUE(QCoreApplication::sendEvent(&form.sgrdBase(), &escape)) << "the grid never sees it";
    EXPECT_TRUE(form.isHidden());
}

// The margin of 80 over both other channels rules out greys, whose channels are equal, while still
// accepting shaded reds.
bool Reddish(QColor c) { return c.red() > c.green() + 80 && c.red() > c.blue() + 80; }
bool Greenish(QColor c) { return c.green() > c.red() + 80 && c.green() > c.blue() + 80; }

// How many pixels up from y the column x holds colours of kind.
template <typename Kind>
int RunUp(const QImage& image, int x, int y, Kind kind)
{
    // Counts y itself, so a bar that does not reach the starting pixel gives 0. The y check stops
    // the run at the top of the image.
    int run = 0;
    while (y - run >= 0 && kind(image.pixelColor(x, y - run)))
        ++run;
    return run;
}

// 200 x 500: the bar rows 3, 9 and 15 are 60 high at y 60, 220 and 380, bars
// up to 32 high standing on their row's bottom, 25 wide from x 6 + 48 i.
TEST(ScopeAggrFly, BarsStandAgainstTheGroupsLargestInTheHalfOfTheirSign)
{
    TfmScopeAggr form;
    // A grey background counts as neither reddish nor greenish, so it ends a run.
    form.SetColor(0x404040);
    // Buys are 100, 50, 0, 0 and sales 0, 0, 0, 200.
    form.SetBillValues(QDate(2012, 5, 2), QDate(2012, 6, 1), {100, 50, 0, 0, 0, 0, 0, 200, 0, 0, 7});
    form.show();
    const QImage image = form.sgrdBase().grab().toImage();

    // Row 3 covers y 60 to 119, so the count starts on its bottom pixel. x 18 is the middle of the
    // first bar, 6 + 12, and the next bars follow 48 further on at 66, 114 and 162.
    EXPECT_EQ(RunUp(image, 18, 119, Reddish), 32) << "buy 100 of 100: the full bar";
    // Half of the group's largest gives half the height: 32 * 50 / 100 = 16.
    EXPECT_EQ(RunUp(image, 66, 119, Reddish), 16) << "buy 50 of 100";
    EXPECT_EQ(RunUp(image, 114, 119, Reddish), 0) << "no bar for 0";
    EXPECT_EQ(RunUp(image, 162, 279, Greenish), 32) << "sell 200 of 200";
    // Net: 100, 50, 0, -200 against the largest size, 200.
    EXPECT_EQ(RunUp(image, 18, 439, Reddish), 16) << "a net buy takes the buy half";
    // The net sale is scaled by its absolute size, 200 of 200. On the same scale the net buy of
    // 100 above reaches 32 * 100 / 200 = 16.
    EXPECT_EQ(RunUp(image, 162, 439, Greenish), 32) << "a net sale takes the sell half";
    int width = 0;
    // Starts at the second bar's left edge, 6 + 48 = 54, at a height inside its 16 pixels, and
    // walks right until the red ends.
    while (Reddish(image.pixelColor(54 + width, 112)))
        ++width;
    EXPECT_EQ(width, TfmScopeAggr::BarWidth);
}

TEST(ScopeAggrFly, NoBarsWithoutFigures)
{
    TfmScopeAggr form;
    form.show();
    const QImage image = form.sgrdBase().grab().toImage();
    // These are bottom pixels where the test above finds bars. With every figure 0 the group's
    // largest is 0 too, and nothing may be drawn.
    for (const QPoint at : {QPoint(18, 119), QPoint(162, 279), QPoint(18, 439)}) {
        EXPECT_EQ(RunUp(image, at.x(), at.y(), Reddish), 0) << at.y();
        EXPECT_EQ(RunUp(image, at.x(), at.y(), Greenish), 0) << at.y();
    }
}

using ScopeAggrPoleWindow = realwindow::RealWindowTest;

TEST_F(ScopeAggrPoleWindow, TheWindowGivesTheGridTheSamePoleAsTheFloatingTable)
{
    IntradayChartL2::IRangeStatWindow& window = Window();
    // QImage compares size and pixels, so two separately made images can be equal. The temporary
    // form lives until the comparison is done.
    EXPECT_EQ(window.ScopeAggrPole(), TfmScopeAggr().Image1());
}

}  // namespace
