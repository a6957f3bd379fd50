/*
 * Exercises the pop-up list of related securities: its fixed layout, the code a click reports,
 * hiding, colour slots and painting. Most tests share a fixture that fills a shown grid and gives
 * it a click handler, so synthetic mouse and key events go in and come out as visibility, the
 * selected row or entries in the clicked list. The painting tests install a fake code service
 * before they take a picture, then compare single pixels or the codes the service was asked for.
 */
#include "GraphKit/newsgrids/StringgridRela.h"

#include "GridTestSupport.h"
#include "CodeNumFakes.h"
#include "ServiceFakes.h"
#include "PointerEvents.h"

#include <QCoreApplication>
#include <QCursor>
#include <QKeyEvent>

#include <gtest/gtest.h>

#include <stdexcept>

namespace GraphKit {
namespace {

using GraphKitTest::clickAt;
using GraphKitTest::moveTo;

// The display code of a code number is "C" followed by it.
class DisplayCodes : public servicefakes::NullCodeNumServices {
public:
    using servicefakes::NullCodeNumServices::GetCodeCNum;
    QString GetCodeCNum(const QString& codeNum) override
    {
        // Noted before answering, so a test can tell which cells were sent for translation and
        // which were not.
        asked << codeNum;
        return QStringLiteral("C") + codeNum;
    }
    QStringList asked;
};

// A service that is present but throws on the lookup, to show that painting survives the
// exception.
class FailingCodes : public servicefakes::NullCodeNumServices {
public:
    using servicefakes::NullCodeNumServices::GetCodeCNum;
    QString GetCodeCNum(const QString&) override { throw std::runtime_error("no code table"); }
};

// Makes CheckPointer public, so a test can run the pointer check itself at a known moment.
class WatchedRelaGrid : public TStringgridRela {
public:
    using TStringgridRela::CheckPointer;
};

// An initialised list with two related securities, shown, that records the codes clicked.
class StringgridRelaTest : public ::testing::Test {
protected:
    StringgridRelaTest()
    {
        grid.Init();
        // The three codes cover the conversions of AClickReportsTheRowsCodeAndHides: one reported
        // unchanged in both modes, one shortened in H-code mode, and one that is not a number. Row
        // 0 keeps the title set by Init, and row 4 is not filled here.
        grid.SetCells(0, 1, QStringLiteral("600000"));
        grid.SetCells(1, 1, QStringLiteral("浦发银行"));
        grid.SetCells(0, 2, QStringLiteral("3000700"));
        grid.SetCells(0, 3, QStringLiteral("abc"));
        grid.SetOnClickRow([this](QObject*, const QString& code) { clicked << code; });
        grid.show();
    }

    // Rows are 22 pixels high from the top.
    static QPoint onRow(int row) { return {30, row * TStringgridRela::RowHeight + 5}; }
    QWidget& viewport() { return *grid.viewport(); }

    WatchedRelaGrid grid;
    QStringList clicked;
};

TEST_F(StringgridRelaTest, InitSizesTheListAndTitlesIt)
{
    // The columns add up to 52 + 100 = 152, but five rows of 22 need 110 pixels, so a height of
    // 108 cuts two pixels off the last row.
    EXPECT_EQ(grid.size(), QSize(152, 108));
    EXPECT_EQ(grid.GetColCount(), 2);
    EXPECT_EQ(grid.GetRowCount(), 5);
    EXPECT_EQ(grid.GetColWidths(0), 52);
    EXPECT_EQ(grid.GetColWidths(1), 100);
    EXPECT_EQ(grid.GetRowHeights(3), 22);
    EXPECT_EQ(grid.GetFixedRows(), 0);
    EXPECT_EQ(grid.GetFixedCols(), 0);
    EXPECT_EQ(grid.GetCells(0, 0), QStringLiteral("关联品种"));
}

TEST_F(StringgridRelaTest, AClickReportsTheRowsCodeAndHides)
{
    // In H-code mode 3000700 is reported as 700 and abc as 0, while 600000 stays as it is; with
    // the mode off, 3000700 is reported whole.
    const struct {
        bool isHCode;
        int row;
        const char* code;
    } cases[] = {
        {false, 1, "600000"}, {false, 2, "3000700"}, {true, 2, "700"}, {true, 3, "0"}, {true, 1, "600000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        // The click of the previous case hid the grid and left its code in the list, so both are
        // reset before the next click.
        clicked.clear();
        grid.SetIsHCode(c.isHCode);
        grid.show();
        clickAt(viewport(), onRow(c.row));
        EXPECT_FALSE(grid.isVisible());
        EXPECT_EQ(clicked, QStringList{QString::fromLatin1(c.code)});
    }
}

TEST_F(StringgridRelaTest, AClickOnTheTitleHidesAndReportsNothing)
{
    clickAt(viewport(), onRow(0));
    EXPECT_FALSE(grid.isVisible());
    EXPECT_TRUE(clicked.isEmpty());
}

TEST_F(StringgridRelaTest, ThePointerSelectsDataRowsWithoutScrolling)
{
    moveTo(viewport(), onRow(2));
    EXPECT_EQ(grid.GetRow(), 2);
    EXPECT_EQ(grid.cursor().shape(), Qt::PointingHandCursor);
    // The title is not a data row: moving onto it leaves row 2 selected.
    moveTo(viewport(), onRow(0));
    EXPECT_EQ(grid.GetRow(), 2);
    moveTo(viewport(), onRow(4));  // cut off at the bottom
    EXPECT_EQ(grid.GetRow(), 4);
    // Selecting or clicking the partly visible row 4 must not scroll it into view, because the
    // rows would then move under the pointer.
    EXPECT_EQ(grid.GetTopRow(), 0);
    clickAt(viewport(), onRow(4));
    EXPECT_EQ(grid.GetTopRow(), 0);
}

TEST_F(StringgridRelaTest, EscHides)
{
    QKeyEvent key(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b"));
    // Sent straight to the grid, so the result doesn't depend on which widget has the keyboard
    // focus.
    QCoreApplication::sendEvent(&grid, &key);
    EXPECT_FALSE(grid.isVisible());
}

TEST_F(StringgridRelaTest, HidesOnceThePointerHasLeft)
{
    grid.move(100, 100);
    // The grid is 152 x 108, so (500, 500) in its own coordinates is well outside it.
    QCursor::setPos(grid.mapToGlobal(QPoint(500, 500)));
    grid.ShowX();
    EXPECT_TRUE(grid.IsWatchingPointer());
    // ShowX has started the watch; one check with the pointer outside both hides the grid and ends
    // the watch.
    grid.CheckPointer();
    EXPECT_FALSE(grid.isVisible());
    EXPECT_FALSE(grid.IsWatchingPointer());
}

TEST(StringgridRela, IsAvailableWithAtLeastOneRelatedCode)
{
    TStringgridRela grid;
    EXPECT_FALSE(grid.GetAvailable());
    // An explicitly set empty list counts the same as no list.
    grid.SetRelaList({});
    EXPECT_FALSE(grid.GetAvailable());
    grid.SetRelaList({QStringLiteral("600000")});
    EXPECT_TRUE(grid.GetAvailable());
    EXPECT_EQ(grid.GetRelaList(), QStringList{QStringLiteral("600000")});
}

TEST(StringgridRela, KeepsSevenColourSlots)
{
    TStringgridRela grid;
    // Each slot is read before it is written, so this pass also shows that filling one slot leaves
    // the later ones at 0.
    for (int slot = rctColor; slot <= rctLineColor; ++slot) {
        EXPECT_EQ(grid.GetThemeColor(TRelaColorType2(slot)), 0);
        grid.SetThemeColor(TRelaColorType2(slot), 0x10 + slot);
    }
    // The values differ by slot, 0x10 for slot 0 and 0x11 for slot 1, so a second pass finds slots
    // that share storage.
    for (int slot = rctColor; slot <= rctLineColor; ++slot)
        EXPECT_EQ(grid.GetThemeColor(TRelaColorType2(slot)), 0x10 + slot);
    // 7 lies past the last slot: the write has no effect and the read gives 0.
    grid.SetThemeColor(TRelaColorType2(7), 0x99);
    EXPECT_EQ(grid.GetThemeColor(TRelaColorType2(7)), 0);
}

TEST_F(StringgridRelaTest, PaintsTitleSelectionAndLinesInTheirSlots)
{
    const auto codes = std::make_shared<DisplayCodes>();
    servicefakes::Assigned<ZorPlugInterface::ICodeNumServices> assigned(ZorPlugInterface::CodeNumServices, codes);
    // Colour values hold red in the low byte, so 0x0000FF is expected as red and 0xFF0000 as blue
    // in the picture.
    grid.SetThemeColor(rctColor, 0x000000);
    grid.SetThemeColor(rctTitleColor, 0x0000FF);
    grid.SetThemeColor(rctSelectColor, 0x00FF00);
    grid.SetThemeColor(rctLineColor, 0xFF0000);
    // The pointer has to select row 2 before the picture is taken, or the selection colour would
    // not be on that row.
    moveTo(viewport(), onRow(2));
    const QImage picture = shot(grid);
    const auto at = [&](int x, int y) { return QColor(picture.pixel(x, y)); };
    EXPECT_EQ(at(0, 0), QColor(Qt::blue));      // the title's top line
    EXPECT_EQ(at(60, 10), QColor(Qt::red));     // the title's background
    // Row 0 covers y = 0 to 21 and row 1 y = 22 to 43, so 21 and 43 are the last pixel lines of
    // their rows.
    EXPECT_EQ(at(60, 21), QColor(Qt::red));     // the title has no bottom line
    EXPECT_EQ(at(60, 43), QColor(Qt::blue));    // row 1's bottom line
    EXPECT_EQ(at(60, 30), QColor(Qt::black));   // row 1
    EXPECT_EQ(at(60, 50), QColor(Qt::green));   // row 2, selected
    EXPECT_EQ(at(0, 30), QColor(Qt::blue));     // the left edge
    EXPECT_EQ(at(151, 30), QColor(Qt::blue));   // the right edge
    // Column 0 is 52 wide, so x = 51 is its last pixel, where a column line would be.
    EXPECT_EQ(at(51, 30), QColor(Qt::black));   // no line between the columns
    // Codes below the title go through the service for display; the name column and the title are
    // painted without asking it.
    EXPECT_TRUE(codes->asked.contains(QStringLiteral("600000")));
    EXPECT_FALSE(codes->asked.contains(QStringLiteral("浦发银行")));
    EXPECT_FALSE(codes->asked.contains(QStringLiteral("关联品种")));
}

TEST_F(StringgridRelaTest, PaintsWithoutACodeServiceOrWithAFailingOne)
{
    // This picture has to come before the assignment below, while no service is set.
    EXPECT_NO_THROW(shot(grid));
    servicefakes::Assigned<ZorPlugInterface::ICodeNumServices> assigned(ZorPlugInterface::CodeNumServices,
                                                                         std::make_shared<FailingCodes>());
    EXPECT_NO_THROW(shot(grid));
}

}  // namespace
}  // namespace GraphKit
