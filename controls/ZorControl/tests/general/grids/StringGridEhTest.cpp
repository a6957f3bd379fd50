/*
 * Checks the limits and notifications of TStringGridEh: which counts, fixed counts and current
 * cells it accepts, how it corrects or refuses the rest, when it scrolls and whom it tells.
 * Setting a size adjusts dependent values quietly, while an invalid fixed count or current cell
 * throws EInvalidGridOperation. The tests use a new grid each and rely on its defaults, such as
 * five rows and five columns.
 */
#include "ZorControl/general/grids/detail/StringGridEh.h"

#include "GridsTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace ZorControl;
using classlib::EInvalidGridOperation;
using classlib::TGridRect;

namespace {

constexpr int RowPitch = 25;  // default row height and line

// Records each change it is told about. It derives from QObject, and the grid drops its
// registration when it is destroyed.
class ChangeListener : public QObject {
public:
    std::vector<ZorControl::TChangeType> changes;
    void Changed(ZorControl::TChangeType type) { changes.push_back(type); }
};

}  // namespace

TEST(StringGridEh, ColumnCountBelowTheFixedCountLowersIt)
{
    TStringGridEh grid;
    // One column leaves no fixed column by itself, but a fixed count of 1 can still be set
    // afterwards.
    grid.SetColCount(1);
    EXPECT_EQ(grid.GetFixedCols(), 0);
    grid.SetFixedCols(1);
    EXPECT_EQ(grid.GetFixedCols(), 1);
}

TEST(StringGridEh, ZeroRowsAndColumnsAreAllowed)
{
    TStringGridEh grid;
    grid.SetColCount(0);
    grid.SetRowCount(-4);
    EXPECT_EQ(grid.GetColCount(), 0);
    EXPECT_EQ(grid.GetRowCount(), 0);
    EXPECT_EQ(grid.GetFixedCols(), 0);  // never -1
    EXPECT_EQ(grid.GetFixedRows(), 0);
    // The current cell stays at 0 although no cell exists, and the width of a missing column reads
    // as 0 without an exception.
    EXPECT_EQ(grid.GetCol(), 0);
    EXPECT_EQ(grid.GetRow(), 0);
    EXPECT_EQ(grid.GetColWidths(0), 0);
    showAt(grid, 200, 100);
    (void)shot(grid);  // paints nothing but the background
}

TEST(StringGridEh, RowCountBelowTheFixedRowsLowersThemToIt)
{
    TStringGridEh grid;
    grid.SetFixedRows(3);
    // The fixed rows drop from 3 to 2, equal to the new row count and not one below it.
    grid.SetRowCount(2);
    EXPECT_EQ(grid.GetFixedRows(), 2);
}

TEST(StringGridEh, FixedCountsMayEqualTheCounts)
{
    TStringGridEh grid;
    struct Case {
        void (TStringGridEh::*set)(int);
        int value;
        bool refused;
    };
    // With five rows and columns, 5 is still allowed, while 6 and -1 are refused. The accepted
    // value comes first for each setter, so the checks after the loop also show that a refused
    // call changes nothing.
    for (const Case& c : {Case{&TStringGridEh::SetFixedCols, 5, false}, Case{&TStringGridEh::SetFixedCols, 6, true},
                          Case{&TStringGridEh::SetFixedCols, -1, true}, Case{&TStringGridEh::SetFixedRows, 5, false},
                          Case{&TStringGridEh::SetFixedRows, 6, true}, Case{&TStringGridEh::SetFixedRows, -1, true}}) {
        if (c.refused)
            EXPECT_THROW((grid.*c.set)(c.value), EInvalidGridOperation) << c.value;
        else
            EXPECT_NO_THROW((grid.*c.set)(c.value)) << c.value;
    }
    EXPECT_EQ(grid.GetFixedCols(), 5);
    EXPECT_EQ(grid.GetFixedRows(), 5);
}

TEST(StringGridEh, CurrentCellMayBeNoneOrAtTheCounts)
{
    TStringGridEh grid;
    grid.SetCol(-1);
    grid.SetRow(-1);
    EXPECT_EQ(grid.GetCol(), -1);
    EXPECT_EQ(grid.GetRow(), -1);
    // The row count itself, one past the last row, is allowed as a current row; the next value is
    // not.
    grid.SetRow(grid.GetRowCount());
    EXPECT_EQ(grid.GetRow(), 5);
    EXPECT_THROW(grid.SetRow(grid.GetRowCount() + 1), EInvalidGridOperation);
    EXPECT_THROW(grid.SetCol(-2), EInvalidGridOperation);
}

TEST(StringGridEh, ANewSizeClampsTheCurrentCell)
{
    TStringGridEh grid;
    grid.SetRowCount(10);
    grid.SetRow(9);
    grid.SetRowCount(4);
    EXPECT_EQ(grid.GetRow(), 3);
    // Without rows the current row becomes 0, not -1.
    grid.SetRowCount(0);
    EXPECT_EQ(grid.GetRow(), 0);
}

TEST(StringGridEh, OnlyRowsScrollToShowTheCurrentCell)
{
    TStringGridEh grid;
    // Ten rows fit in this height: one fixed row and nine that scroll.
    showAt(grid, 200, 10 * RowPitch);
    grid.SetColCount(30);
    grid.SetRowCount(5000);
    grid.SetCol(20);
    EXPECT_EQ(grid.GetLeftCol(), 1);
    grid.SetRow(300);
    // Row 300 becomes the last of nine visible rows, so the top is 292. Going back up to row 10
    // makes that row the top itself.
    EXPECT_EQ(grid.GetTopRow(), 300 - 8);
    EXPECT_EQ(grid.GetLeftCol(), 1);
    grid.SetRow(10);
    EXPECT_EQ(grid.GetTopRow(), 10);
}

TEST(StringGridEh, RowSelectionSpansEveryColumnWithoutMovingTheCurrentColumn)
{
    TStringGridEh grid;
    grid.SetOptions(grid.GetOptions() | classlib::goRowSelect);
    grid.SetCol(3);
    grid.SetRow(2);
    EXPECT_EQ(grid.GetCol(), 3);
    // The selection covers columns 0 to 4 of row 2, the fixed column included, while the current
    // column stays 3.
    EXPECT_EQ(grid.GetSelection(), (TGridRect{0, 2, 4, 2}));
}

TEST(StringGridEh, ScrollingTellsEveryListenerUntilItIsGone)
{
    TStringGridEh grid;
    showAt(grid, 200, 100);
    // Set before the listeners are added, so their lists hold only the scrolling.
    grid.SetRowCount(100);
    ChangeListener kept;
    auto gone = std::make_unique<ChangeListener>();
    grid.AddDataChangedEvent(&kept, &ChangeListener::Changed);
    grid.AddDataChangedEvent(gone.get(), &ChangeListener::Changed);
    grid.SetTopRow(20);
    EXPECT_EQ(kept.changes, (std::vector<ZorControl::TChangeType>{ctTopLeft}));
    EXPECT_EQ(gone->changes, (std::vector<ZorControl::TChangeType>{ctTopLeft}));
    // The listener dies without being removed by hand. The next scroll must not call it.
    gone.reset();
    EXPECT_EQ(grid.DataChangedListenerCount(), 1);
    grid.SetTopRow(30);
    EXPECT_EQ(kept.changes.size(), 2u);
    grid.RemoveDataChangedEvent(&kept, &ChangeListener::Changed);
    grid.SetTopRow(40);
    EXPECT_EQ(kept.changes.size(), 2u);
}

TEST(StringGridEh, KeepsItsFieldsAndReportsResizes)
{
    TStringGridEh grid;
    grid.SetFields({"a", "b"});
    EXPECT_EQ(grid.GetFields(), (QStringList{"a", "b"}));
    int resizes = 0;
    grid.SetOnResize([&](QObject* sender) {
        EXPECT_EQ(sender, &grid);
        ++resizes;
    });
    showAt(grid, 150, 80);
    // At least one, because showing the grid may resize it more than once.
    EXPECT_GE(resizes, 1);
}
