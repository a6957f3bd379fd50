// The borderless grid window: its grid, frame and the hand over its first row.
#include "IntradayChartL2/rangestat/BaseFly.h"

#include "theme/TestPalette.h"

#include "GraphKit/gridbase/SGridExBase.h"
#include "ZorControl/general/paint/Colors.h"

#include <QCoreApplication>
#include <QImage>
#include <QMouseEvent>

#include <gtest/gtest.h>

namespace {

using IntradayChartL2::FlyGridCursor;
using IntradayChartL2::TfmBaseFly;

// Checks the cursor rule first as a plain function and then through real mouse events, with the
// window's setup and painting in between. FlyGridCursor gets the pointer, the row, the grid's
// width, the row height and the current cursor, and returns the next cursor. The form applies that
// answer to its grid as the mouse moves over the viewport. The painting test reads pixels at the
// outer edges and at the cell borders.
TEST(BaseFly, HandShowsInsideTheGrabAreaOfTheFirstRowOnly)
{
    constexpr Qt::CursorShape hand = Qt::PointingHandCursor;
    constexpr Qt::CursorShape arrow = Qt::ArrowCursor;
    // In row 0 any cursor outside the grab area becomes the arrow, even an I-beam. In another row,
    // or with row -1, a hand is taken back but a different cursor stays as it is. The point (163,
    // 15) is the last one inside, as 164 and 16 are already out.
    struct Case {
        QPoint at;
        int row;
        Qt::CursorShape current;
        Qt::CursorShape next;
    };
    // A grid 166 wide whose first row is 20 high: the grab area is (2, 2) to (164, 16), right and bottom out.
    const Case cases[] = {
        {{2, 2}, 0, arrow, hand},
        {{163, 15}, 0, arrow, hand},
        {{164, 10}, 0, hand, arrow},
        {{10, 16}, 0, hand, arrow},
        {{1, 10}, 0, arrow, arrow},
        {{10, 18}, 0, Qt::IBeamCursor, arrow},
        {{10, 30}, 1, hand, arrow},
        {{10, 30}, 1, Qt::IBeamCursor, Qt::IBeamCursor},
        {{10, 30}, -1, hand, arrow},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FlyGridCursor(c.at, c.row, 166, 20, c.current), c.next) << c.at.x() << "," << c.at.y();
}

TEST(BaseFly, IsABorderlessWindowAboveTheOthersFilledByItsGrid)
{
    TfmBaseFly form;
    EXPECT_EQ(TfmBaseFly::Tag, 99);
    EXPECT_TRUE(form.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(form.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    const GraphKit::TSGridExBase& grid = form.sgrdBase();
    EXPECT_EQ(grid.GetColCount(), 2);
    EXPECT_EQ(grid.GetColWidths(0), 89);
    EXPECT_EQ(grid.GetColWidths(1), 77);
    EXPECT_EQ(grid.GetDefaultRowHeight(), 20);
    EXPECT_EQ(grid.GetFixedRows() + grid.GetFixedCols(), 0);
    EXPECT_EQ(grid.GetOptions(), classlib::TGridOptions{});
    EXPECT_EQ(grid.geometry(), form.rect());
    // A hidden widget gets its resize event when it is shown, so the grid's geometry is compared
    // after show().
    form.resize(300, 140);
    form.show();
    EXPECT_EQ(grid.geometry(), form.rect());
}

TEST(BaseFly, CellsTakeTheWindowColourInsideTheDragGridsOuterLines)
{
    // The theme has to be in place before the form is built, because LineColor is compared with
    // its Border entry straight after construction.
    testpalette::Current theme;
    TfmBaseFly form;
    const QColor line = ZorControl::colorOf(ZorControl::TColor(testpalette::Set1(QStringLiteral("Border"))));
    EXPECT_EQ(form.LineColor(), ZorControl::TColor(testpalette::Set1(QStringLiteral("Border"))));
    form.SetColor(0x102030);
    // The width is the two columns together, 89 + 77 = 166, and the height is five rows of 20. The
    // outer lines therefore fall on x 165 and y 99.
    form.resize(166, 100);
    form.show();
    const QImage image = form.sgrdBase().grab().toImage();
    EXPECT_EQ(image.pixelColor(50, 0), line) << "top of row 0";
    EXPECT_EQ(image.pixelColor(50, 99), line) << "bottom of the last row";
    EXPECT_EQ(image.pixelColor(0, 50), line) << "left of column 0";
    EXPECT_EQ(image.pixelColor(165, 50), line) << "right of the last column";
    // x 88 is the last pixel of column 0 and, below, y 19 the last of row 0: the places where an
    // inner grid line would show.
    EXPECT_EQ(image.pixelColor(88, 50), ZorControl::colorOf(0x102030)) << "no line between the columns";
    EXPECT_EQ(image.pixelColor(50, 19), ZorControl::colorOf(0x102030)) << "no line between the rows";
}

TEST(BaseFly, PointerOverTheFirstRowShowsTheHandAndOtherRowsTakeItBack)
{
    TfmBaseFly form;
    form.show();
    QWidget* viewport = form.sgrdBase().viewport();
    // sendEvent delivers the move before it returns, so the cursor read next is already the result
    // of this move.
    const auto moveTo = [&](QPoint at) {
        QMouseEvent move(QEvent::MouseMove, at, viewport->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QCoreApplication::sendEvent(viewport, &move);
        return form.sgrdBase().cursor().shape();
    };
    EXPECT_EQ(moveTo({10, 10}), Qt::PointingHandCursor);
    EXPECT_EQ(moveTo({10, 50}), Qt::ArrowCursor);
    EXPECT_EQ(moveTo({10, 10}), Qt::PointingHandCursor);
    // y 17 is still in row 0, which is 20 high, but below the grab area that ends at 16.
    EXPECT_EQ(moveTo({10, 17}), Qt::ArrowCursor);
}

}  // namespace
