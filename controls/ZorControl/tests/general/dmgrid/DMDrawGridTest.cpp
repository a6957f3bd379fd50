/*
 * Binds a TDMDrawGrid to the quotes under Items and checks its row count, fixed cells, scrolling
 * and painted text as replies arrive. A reply changes the list at once, but the grid's row count
 * follows only when the posted notice is handled. In between the two can differ, so painting has
 * to cope with rows the list no longer has. Text is detected by pixels that differ from the cell's
 * background.
 */
#include "ZorControl/general/dmgrid/DMDrawGrid.h"

#include "DMGridTestSupport.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <memory>
#include <thread>

using namespace dmgridtest;
using classlib::EInvalidGridOperation;

namespace {

const QColor GridBackground(Qt::white);
const QColor FixedBackground(Qt::lightGray);

// A grid of 60 x 20 cells showing Name and Count of the quotes at Items.
class DMDrawGridTest : public DataFixture {
protected:
    DMDrawGridTest()
    {
        // Both backgrounds are set here because showsText compares pixels with exactly these
        // colours.
        grid.SetColor(GridBackground);
        grid.SetFixedColor(FixedBackground);
        grid.SetDefaultColWidth(60);
        grid.SetDefaultRowHeight(20);
        grid.SetFields({QStringLiteral("Name"), QStringLiteral("Count")});
        grid.SetFieldPath(QStringLiteral("Items"));
        grid.SetDMDataSource(&source);
        showAt(grid, 300, 200);
    }

    // Whether the cell shows anything but its background (some text).
    bool showsText(int col, int row, const QColor& background = GridBackground)
    {
        const QRect cell = grid.CellRect(col, row);
        // An empty rectangle has no pixels to compare and would pass for a cell without text, so
        // it counts as a failure.
        EXPECT_FALSE(cell.isEmpty()) << col << "," << row;
        // One pixel is trimmed from each side to keep the cell's border out of the comparison.
        return anyPixelOtherThan(shot(grid), cell.adjusted(1, 1, -1, -1), background);
    }

    TDMDrawGrid grid;
};

TEST_F(DMDrawGridTest, ShowsOneColumnPerFieldAndFollowsThePostedRowCount)
{
    EXPECT_EQ(grid.GetColCount(), 2);
    EXPECT_EQ(grid.GetRowCount(), 0);
    reply({"a", "b", "c"});
    EXPECT_EQ(grid.GetRowCount(), 3);
    EXPECT_TRUE(showsText(0, 2));
    EXPECT_TRUE(showsText(1, 2));

    replyOnly({"a", "b"});
    EXPECT_EQ(grid.GetRowCount(), 3);  // until the notice is handled
    EXPECT_FALSE(showsText(0, 2));     // a row beyond the list shows no text
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(grid.GetRowCount(), 2);
}

TEST_F(DMDrawGridTest, ARowCountAheadOfTheListReadsNothingBeyondIt)
{
    reply({"a"});
    // Rows 1 to 3 have no record. Reading them from the list would add index errors, so the empty
    // log shows that the grid checks the list's length first.
    grid.SetRowCount(4);
    (void)shot(grid);
    EXPECT_TRUE(debug.lines().isEmpty()) << debug.lines().join(u'\n').toStdString();
}

// The columns come from the field list alone, so there is one even without data.
TEST_F(DMDrawGridTest, WithoutADataSourceThereAreNoRows)
{
    TDMDrawGrid unbound;
    unbound.SetFields({QStringLiteral("Name")});
    unbound.SetFieldPath(QStringLiteral("Items"));
    showAt(unbound, 100, 100);
    reply({"a", "b"});
    EXPECT_EQ(unbound.GetRowCount(), 0);
    EXPECT_EQ(unbound.GetColCount(), 1);
}

TEST_F(DMDrawGridTest, AFixedRowShowsTheFirstRecord)
{
    reply({"a", "b", "c", "d", "e"});
    // A fixed row is not a heading: row 0 still shows record "a", only on the fixed background.
    // With no rows left, the fixed count drops to 0 as well.
    grid.SetFixedRows(1);
    EXPECT_TRUE(showsText(0, 0, FixedBackground));
    grid.SetRowCount(0);
    EXPECT_EQ(grid.GetFixedRows(), 0);
}

// Fewer columns than fixed ones lower the fixed count to the new count; a
// count equal to it keeps every column fixed.
TEST_F(DMDrawGridTest, AColumnCountBelowTheFixedColumnsLowersThemToIt)
{
    grid.SetColCount(4);
    grid.SetFixedCols(2);
    grid.SetColCount(2);
    EXPECT_EQ(grid.GetFixedCols(), 2);
    grid.SetColCount(1);
    EXPECT_EQ(grid.GetFixedCols(), 1);
    grid.SetColCount(0);
    EXPECT_EQ(grid.GetFixedCols(), 0);
}

TEST_F(DMDrawGridTest, ACellOfAFieldTheRecordsLackIsEmptyAndReported)
{
    grid.SetFields({QStringLiteral("Name"), QStringLiteral("Missing")});
    reply({"a"});
    EXPECT_FALSE(showsText(1, 0));
    EXPECT_TRUE(debug.lines().contains(QStringLiteral("(Missing)无效的属性")));
}

TEST_F(DMDrawGridTest, APathThatLeadsToNoListGivesNoRows)
{
    // Title is a string and Best a single record, so neither path ends at a list.
    for (const char* path : {"Title", "Best"}) {
        grid.SetFieldPath(QString::fromLatin1(path));
        reply({"a", "b"});
        EXPECT_EQ(grid.GetRowCount(), 0) << path;
    }
    grid.SetFieldPath(QStringLiteral("Nowhere.Items"));
    reply({"a", "b"});
    EXPECT_EQ(grid.GetRowCount(), 0);
    EXPECT_TRUE(debug.lines().contains(QStringLiteral("()无效的字段")));
}

TEST_F(DMDrawGridTest, MovesTheCurrentCellFromNoneUpToTheCounts)
{
    reply({"a", "b", "c"});
    grid.SetCol(-1);
    grid.SetRow(-1);
    EXPECT_EQ(grid.GetCol(), -1);
    EXPECT_EQ(grid.GetRow(), -1);
    // The row count itself, 3 here, is accepted as a position and 4 throws; at the lower end -1
    // means no current cell and -2 throws.
    EXPECT_NO_THROW(grid.SetRow(grid.GetRowCount()));
    EXPECT_THROW(grid.SetRow(grid.GetRowCount() + 1), EInvalidGridOperation);
    EXPECT_THROW(grid.SetCol(-2), EInvalidGridOperation);
}

TEST_F(DMDrawGridTest, ShowingTheCurrentCellScrollsRowsOnly)
{
    QStringList fields;
    QStringList names;
    for (int i = 0; i < 20; ++i) {
        fields << QStringLiteral("Name");
        names << QString::number(i);
    }
    grid.SetFields(fields);
    reply(names);
    // At 60 pixels a column, column 15 starts about 900 pixels in, far outside the grid, yet the
    // left column stays. Row 18 is out of view too, and there the grid does scroll.
    grid.SetCol(15);
    EXPECT_EQ(grid.GetLeftCol(), 0);
    grid.SetRow(18);
    EXPECT_GT(grid.GetTopRow(), 0);
    EXPECT_EQ(grid.GetLeftCol(), 0);
}

TEST_F(DMDrawGridTest, TellsItsCallBackClientsWhenItScrolls)
{
    TCallBackClient client;
    std::vector<int> calls;
    client.OnCallBack = [&](int type) { calls.push_back(type); };
    // The client is attached before the reply, so the single expected call also shows that filling
    // the rows reports no scrolling.
    client.SetServer(&grid.GetCallBackServer());
    QStringList names;
    for (int i = 0; i < 30; ++i)
        names << QString::number(i);
    reply(names);
    grid.SetTopRow(5);
    EXPECT_EQ(calls, std::vector<int>{ctTopLeft});
}

TEST_F(DMDrawGridTest, ANoticeForAGridDestroyedMeanwhileIsDropped)
{
    auto doomed = std::make_unique<TDMDrawGrid>();
    doomed->SetFields({QStringLiteral("Name")});
    doomed->SetFieldPath(QStringLiteral("Items"));
    doomed->SetDMDataSource(&source);
    // This leaves a notice pending for both grids. Destroying one must withdraw it as a receiver,
    // so that handling the events no longer reaches it.
    replyOnly({"a"});
    doomed.reset();
    QCoreApplication::sendPostedEvents();
    reply({"a", "b"});
    EXPECT_EQ(source.GetReceiverCount(), 1);  // only the fixture's grid
}

TEST_F(DMDrawGridTest, PaintsWhileTheRoleWritesOnItsOwnThread)
{
    std::atomic<bool> done = false;
    std::thread writer([&] {
        for (int i = 0; i < 200; ++i)
            replyOnly(i % 2 ? QStringList{"a", "b", "c"} : QStringList{"a"});
        done = true;
    });
    // Painting and handling notices alternate here while the list switches between one and three
    // rows on the other thread.
    while (!done) {
        QCoreApplication::sendPostedEvents();
        (void)shot(grid);
    }
    writer.join();
    // Handles notices posted after the loop's last pass; without it the row count could lag behind
    // the final reply.
    QCoreApplication::sendPostedEvents();
    // The last reply has i = 199, which is odd and brings three names: 1 + 2 * 1 = 3.
    EXPECT_EQ(grid.GetRowCount(), 1 + 2 * (199 % 2));
    EXPECT_TRUE(debug.lines().isEmpty());
}

}  // namespace
