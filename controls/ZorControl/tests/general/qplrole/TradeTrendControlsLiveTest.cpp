/*
 * Runs a data set against the live server fixture with a grid, a tree list and a grid header
 * attached, and compares what they show with the records themselves. Grid and tree share one data
 * source, so a single reply has to reach both. The header is tied to the grid alone; a click on it
 * travels through the grid to the data set's sort field. Records are read between BeginRead and
 * EndRead.
 */
#include "ZorControl/general/dmgrid/DMDrawGrid.h"
#include "ZorControl/general/dmgrid/DMGridHeader.h"
#include "ZorControl/general/dmgrid/detail/DMTreeList.h"

#include "LiveTradeTrend.h"

#include "../grids/GridsTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace ZorControl;
using namespace qplroletest;

namespace {

// The trade-trend list the server answers, shown as it arrives: the grid has a
// row per signal, the tree list a node per signal with its earlier signals
// below it; a title click of the grid's header re-sorts the dataset.
class TradeTrendControlsLiveTest : public LiveTradeTrend {
protected:
    // The base set-up comes first because the data set is made with its NewDataSet. Everything is
    // linked before the data set is opened, so the controls are already listening when the reply
    // arrives.
    void SetUp() override
    {
        LiveTradeTrend::SetUp();
        source.SetDMDataSet(&NewDataSet(TrendCodes()));
        grid.SetDefaultColWidth(60);
        grid.SetFields({QStringLiteral("CodeNum"), QStringLiteral("Earn")});
        grid.SetFieldPath(QStringLiteral("CampRecordDatas"));
        grid.SetDMDataSource(&source);
        showAt(grid, 300, 300);
        // The list of signals and the list of earlier signals within a signal have the same name.
        // The field path picks the top-level rows; the child field picks the list that hangs below
        // each node.
        tree.SetChildField(QStringLiteral("CampRecordDatas"));
        tree.SetFields({QStringLiteral("CodeNum"), QStringLiteral("TriggerDateTime")});
        tree.SetFieldPath(QStringLiteral("CampRecordDatas"));
        tree.SetDMDataSource(&source);
        showAt(tree, 300, 300);
        header.SetDMDrawGrid(&grid);
        header.SetTitle({QStringLiteral("代码"), QStringLiteral("收益")});
        header.SetOptions(ghoPartialPaint | ghoAutoSort);
        showAt(header, 300, 20);
    }
    void TearDown() override
    {
        // The controls and the source are members and live on after TearDown, so their links are
        // cut before the base class takes down what they point to.
        header.SetDMDrawGrid(nullptr);
        grid.SetDMDataSource(nullptr);
        tree.SetDMDataSource(nullptr);
        source.SetDMDataSet(nullptr);
        LiveTradeTrend::TearDown();
    }

    // Dereferences the source's data set, so it may be used only between SetUp and TearDown.
    TDMDataSet& dataSet() const { return *source.GetDMDataSet(); }

    bool bothShowTheReply()
    {
        const int count = RecordCount(dataSet());
        // The count must be above zero, or three empty views would agree before the reply has
        // come.
        return count > 0 && grid.GetRowCount() == count && tree.model()->rowCount() == count;
    }

    // The Earn of each record, in the dataset's order.
    QList<double> earnings()
    {
        QList<double> values;
        // With no root of this class the list stays empty; EndRead is called either way to match
        // BeginRead.
        if (auto* root = dm_cast<TCampRecord>(dataSet().BeginRead()))
            for (int i = 0; i < root->CampRecordDatas->GetCount(); ++i)
                values.append(double(static_cast<TCampRecordData*>(root->CampRecordDatas->GetItem(i))->Earn));
        dataSet().EndRead();
        return values;
    }

    TDMDataSource source;
    TDMDrawGrid grid;
    TDMTreeList tree;
    TDMGridHeader header;
};

TEST_F(TradeTrendControlsLiveTest, TheServedListShowsInTheGridAndTheTreeListAndATitleClickSortsIt)
{
    dataSet().Open();
    // The reply arrives some time after Open returns, so the test waits for it and prints the
    // debug lines if it never shows.
    ASSERT_TRUE(WaitUntil([&] { return bothShowTheReply(); })) << DebugLines().join(u'\n').toStdString();

    int withEarlierSignals = 0;
    auto* root = dm_cast<TCampRecord>(dataSet().BeginRead());
    ASSERT_TRUE(root);
    for (int i = 0; i < root->CampRecordDatas->GetCount(); ++i) {
        const auto& record = *static_cast<TCampRecordData*>(root->CampRecordDatas->GetItem(i));
        const QModelIndex node = tree.model()->index(i, 0);
        EXPECT_EQ(tree.GetCellText(node, 0), record.CodeNum);
        const int earlier = record.CampRecordDatas->GetCount();
        EXPECT_EQ(tree.model()->rowCount(node), earlier);
        if (earlier > 0) {
            ++withEarlierSignals;
            // Column 1 of the tree is TriggerDateTime, the second name given to SetFields, and the
            // first child row has to be the first earlier signal.
            EXPECT_EQ(tree.GetCellText(tree.model()->index(0, 1, node), 1),
                      static_cast<TCampRecordData*>(record.CampRecordDatas->GetItem(0))->TriggerDateTime);
        }
    }
    dataSet().EndRead();
    // Makes sure the comparison of child rows ran at least once; without this a reply with no
    // earlier signals would pass.
    EXPECT_GT(withEarlierSignals, 0);

    // Columns are 60 pixels wide, so x = 90 lies in the second one, Earn. The first click on a
    // title sorts downwards, and the next click on the same title turns the order round.
    sendMouse(header, QEvent::MouseButtonRelease, QPoint(90, 10));
    EXPECT_EQ(dataSet().GetSortField(), QStringLiteral("Earn"));
    EXPECT_EQ(dataSet().GetSortType(), stDown);
    QList<double> values = earnings();
    // Read from the back, a descending list is ascending: 5, 3, 1 becomes 1, 3, 5. Equal
    // neighbours are accepted.
    EXPECT_TRUE(std::is_sorted(values.rbegin(), values.rend()));
    sendMouse(header, QEvent::MouseButtonRelease, QPoint(90, 10));
    EXPECT_EQ(dataSet().GetSortType(), stUp);
    values = earnings();
    EXPECT_TRUE(std::is_sorted(values.begin(), values.end()));
}

}  // namespace
