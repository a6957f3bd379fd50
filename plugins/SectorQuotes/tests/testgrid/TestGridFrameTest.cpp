/*
 * Tests a frame that copies the package's screen rows into a client data set shown by a grid.
 * Tests put rows into the shared package under its lock, then drive the frame by a load, a button
 * click or a direct call of the timer handler, and read the outcome back from the data set and the
 * grid cells. The data module has to exist before the frame, and the data set's fields are created
 * once per test before anything is loaded. Records are matched to screen rows by row number, which
 * the later tests probe with changed, unmatched and already copied rows.
 */
#include "SectorQuotes/testgrid/TestGridFrame.h"

#include "SectorQuotes/data/CPDataPackage.h"
#include "SectorQuotes/datamodule/SectorQuotesDM.h"
#include "SectorQuotes/package/DataModuleOwner.h"

#include "table/DrawDetailFixture.h"

#include "classlib/ClientDataSet.h"
#include "classlib/gui/StringGrid.h"

#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <mutex>

namespace {

using namespace SectorQuotes;
using namespace Qt::StringLiterals;
using classlib::FieldType;
using tablefakes::StockItem;

class TestGridFrameTest : public ::testing::Test {
protected:
    TestGridFrameTest()
    {
        Package().SetDataType(cdtHQ);
        frame.CreateStockDataSet();
    }
    ~TestGridFrameTest() override { FreeSectorQuotesDM(); }

    TCPDataPackage& Package() { return dm.CPDataPackage(); }
    // Replaces the whole list under the package's lock. The data set does not follow until
    // LoadStockList runs.
    void HoldStocks(const std::vector<THQStockGridData2Item>& rows)
    {
        std::lock_guard guard(Package());
        Package().Rows().FHQStockItems = rows;
    }
    // The screen row is marked changed, as a refresh leaves it.
    void ChangeScreenRow(std::size_t index, float price)
    {
        std::lock_guard guard(Package());
        // at() throws on an index outside the current list, so a test cannot change a row it did
        // not provide.
        THQStockGridData2Item& row = Package().Rows().FHQStockItems.at(index);
        row.现价 = price;
        row.名称 = u"改名"_s;
        row.变更 = true;
    }
    classlib::ClientDataSet& Data() const { return frame.ClientDataSet1(); }
    // The records' row numbers and prices, in dataset order.
    std::vector<std::pair<int, double>> Records() const
    {
        // Walks the live data set and leaves its cursor past the last record, so a test that reads
        // fields afterwards has to call first() or last() again.
        classlib::ClientDataSet& data = Data();
        std::vector<std::pair<int, double>> records;
        for (data.first(); !data.eof(); data.next())
            records.emplace_back(data.fieldByName(u"行号"_s).asInteger(), data.fieldByName(u"现价"_s).asFloat());
        return records;
    }

    // Must stay above frame, whose initializer takes this reference; members are initialized in
    // order of declaration.
    TSectorQuotesDM& dm = CreateSectorQuotesDM();
    TTestGridFrm frame{dm};
};

TEST_F(TestGridFrameTest, TheDataSetHoldsTheRowNumberCodeNameAndTheNumberFieldsInTheRecordsOrder)
{
    const QStringList numbers{u"前收"_s,     u"今开"_s,     u"现价"_s,     u"涨跌"_s,     u"涨跌幅"_s,   u"最高"_s,
                              u"最低"_s,     u"现手"_s,     u"成交量"_s,   u"成交额"_s,   u"买盘"_s,     u"卖盘"_s,
                              u"振幅"_s,     u"买一价"_s,   u"卖一价"_s,   u"买一量"_s,   u"卖一量"_s,   u"换手率"_s,
                              u"每股收益"_s, u"市盈率"_s,   u"流通股本"_s, u"流通市值"_s};
    // Three leading fields plus the 22 numbers make 25 columns, so the last title checked below is
    // in column 24. GetCells takes the column first, then the row; row 0 holds the titles.
    QList<classlib::FieldDef> expected{
        {u"行号"_s, FieldType::Integer}, {u"代码"_s, FieldType::String, 10}, {u"名称"_s, FieldType::String, 20}};
    for (const QString& name : numbers)
        expected.append({name, FieldType::Float});

    EXPECT_EQ(Data().fieldDefs(), expected);
    EXPECT_TRUE(Data().isEmpty());
    EXPECT_EQ(frame.DBGrid1().GetColCount(), expected.size());
    EXPECT_EQ(frame.DBGrid1().GetCells(0, 0), u"行号"_s);
    EXPECT_EQ(frame.DBGrid1().GetCells(24, 0), u"流通市值"_s);
}

TEST_F(TestGridFrameTest, APanelWithTheButtonTopsTheGridAndTheTimerWaitsForTheButton)
{
    // Shown before measuring, so that the layout has been applied. The grid takes what the
    // 33-pixel panel leaves of the height: 304 - 33 = 271.
    frame.show();

    EXPECT_EQ(frame.size(), QSize(451, 304));
    EXPECT_EQ(frame.Panel1().geometry(), QRect(0, 0, 451, 33));
    EXPECT_EQ(frame.Button1().geometry(), QRect(8, 5, 75, 25));
    EXPECT_EQ(frame.Button1().text(), u"Button1"_s);
    EXPECT_EQ(frame.DBGrid1().geometry(), QRect(0, 33, 451, 304 - 33));
    EXPECT_EQ(frame.Timer1().interval(), 100);
    EXPECT_FALSE(frame.Timer1().isActive());
}

TEST_F(TestGridFrameTest, EachLoadEmptiesTheDataSetAndTakesThePackagesCurrentList)
{
    // The prices are exact in binary, so the float values compare equal to the double literals
    // after the copy.
    HoldStocks({StockItem(1, 1600000, 10.5F), StockItem(2, 2000001, 8.0F), StockItem(3, 1600004, 7.0F)});
    frame.LoadStockList();
    EXPECT_EQ(Records(), (std::vector<std::pair<int, double>>{{1, 10.5}, {2, 8.0}, {3, 7.0}}));

    // One row after three: had the load appended instead of emptying first, four records would
    // remain.
    HoldStocks({StockItem(4, 1600036, 20.25F)});
    frame.LoadStockList();
    EXPECT_EQ(Records(), (std::vector<std::pair<int, double>>{{4, 20.25}}));
    classlib::ClientDataSet& data = Data();
    data.first();
    // The leading 1 of 1600036 is not part of the displayed code.
    EXPECT_EQ(data.fieldByName(u"代码"_s).asString(), u"600036"_s);
    EXPECT_EQ(data.fieldByName(u"名称"_s).asString(), u"股票4"_s);
    EXPECT_DOUBLE_EQ(data.fieldByName(u"前收"_s).asFloat(), 10.0);
    EXPECT_EQ(frame.DBGrid1().GetRowCount(), 2) << "a title row over the one record";
    EXPECT_EQ(frame.DBGrid1().GetCells(1, 1), u"600036"_s);
}

TEST_F(TestGridFrameTest, TheButtonStartsTheCustomBoardReloadsTheListAndStartsTheTimer)
{
    HoldStocks({StockItem(1, 1600000, 10.5F)});
    frame.LoadStockList();

    // The page start empties the screen; the custom board of this test has no codes.
    frame.Button1().click();

    EXPECT_EQ(Package().BoardID(), 1100);
    EXPECT_TRUE(Data().isEmpty()) << "the record loaded before is gone";
    // An empty data set still leaves two grid rows, the title and one blank row, so the row count
    // alone cannot tell empty from one record; the cell check below does.
    EXPECT_EQ(frame.DBGrid1().GetRowCount(), 2);
    EXPECT_EQ(frame.DBGrid1().GetCells(0, 1), QString());
    EXPECT_TRUE(frame.Timer1().isActive());
}

TEST_F(TestGridFrameTest, TheTimerEditsTheRecordOfAChangedScreenRowsNumber)
{
    HoldStocks({StockItem(1, 1600000, 10.5F), StockItem(2, 2000001, 8.0F)});
    frame.LoadStockList();

    // Index 1 is the screen row numbered 2, so the record with row number 2 has to change and the
    // first must keep 10.5.
    ChangeScreenRow(1, 8.5F);
    frame.Timer1Timer();

    EXPECT_EQ(Records(), (std::vector<std::pair<int, double>>{{1, 10.5}, {2, 8.5}}));
    classlib::ClientDataSet& data = Data();
    data.last();
    EXPECT_EQ(data.fieldByName(u"名称"_s).asString(), u"改名"_s);
    EXPECT_EQ(data.state(), classlib::ClientDataSet::State::Browse) << "the edit is posted";
    EXPECT_EQ(frame.DBGrid1().GetCells(2, 2), u"改名"_s);
}

TEST_F(TestGridFrameTest, ScreenRowsWithoutARecordChangeNothing)
{
    HoldStocks({StockItem(1, 1600000, 10.5F), StockItem(2, 2000001, 8.0F)});
    frame.LoadStockList();
    // The screen now carries numbers 7 and 0 while the records still hold 1 and 2. Codes and
    // positions are unchanged, so a match made by either of those instead of by number would show
    // up as 99.0 or 9.0.
    HoldStocks({StockItem(7, 1600000, 10.5F), StockItem(0, 2000001, 8.0F)});

    ChangeScreenRow(0, 99.0F);
    ChangeScreenRow(1, 9.0F);
    frame.Timer1Timer();

    EXPECT_EQ(Records(), (std::vector<std::pair<int, double>>{{1, 10.5}, {2, 8.0}}));
}

TEST_F(TestGridFrameTest, TheTimerTakesOnlyTheRowsChangedSinceItsLastRun)
{
    HoldStocks({StockItem(1, 1600000, 10.5F)});
    frame.LoadStockList();
    ChangeScreenRow(0, 11.0F);
    frame.Timer1Timer();

    // Overwrites the copied 11.0 by hand. If the second run copied the row again, 11.0 would
    // return; 1.0 surviving shows that the first run used up the change mark.
    Data().first();
    Data().edit();
    Data().fieldByName(u"现价"_s).setAsFloat(1.0);
    Data().post();
    frame.Timer1Timer();

    EXPECT_EQ(Records(), (std::vector<std::pair<int, double>>{{1, 1.0}})) << "an unchanged row is not copied again";
}

}  // namespace
