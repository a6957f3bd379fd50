/*
 * Checks how ex-rights events reach the stocks and how price history is adjusted with them. The
 * functions under test find stocks through a lookup passed in, which the fixture backs with a
 * small map, so most tests need no store. Events come either from a table file in a temporary work
 * folder or from text lines, and the tests then read them back from the stock. Failures are
 * observed through the return value, the global StockQuanLoaded flag and a recording log.
 */
#include "QuoteStore/exrights/detail/StockQuans.h"

#include "QuoteStore/module/QuoteStore.h"
#include "QuoteStore/quotes/BaseData.h"

#include "ServiceFakes.h"

#include "classlib/ClientDataSet.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>

namespace {

using namespace QuoteStore;

// Every fixture stock starts with this event, so a test can tell events left alone from events
// cleared or replaced.
const TQuanData earlierEvents = {{1, 20100101, 1, 0, 0, 0, 0}};

class StockQuansTest : public testing::Test {
protected:
    StockQuansTest()
    {
        for (int codeNum : {1000001, 600000, 600036}) {
            auto stock = std::make_shared<TNStockData>();
            stock->SetQuan(earlierEvents);
            stocks_[codeNum] = stock;
        }
        // The flag is global and outlives a test, so it is reset here; otherwise a successful load
        // in one test would hide a failed one in the next.
        StockQuanLoaded = false;
    }

    // The returned function captures this and reads the map at call time, so it must not outlive
    // the fixture. An unknown code gives a null pointer.
    TNStockLookUp lookUp() const
    {
        return [this](int codeNum) -> std::shared_ptr<TNStockData> {
            const auto found = stocks_.find(codeNum);
            return found == stocks_.end() ? nullptr : found->second;
        };
    }

    TQuanData quanOf(int codeNum) const { return stocks_.at(codeNum)->GetQuan(); }

    // Builds the table the loader reads. Values in a row follow the column order below, and there
    // is no mark column, which is why events loaded from the file are expected with mark 0.
    void writeQuanFile(const std::vector<QVariantList>& rows) const
    {
        using classlib::FieldType;
        classlib::ClientDataSet table;
        table.setFieldDefs({{QStringLiteral("SecuCode"), FieldType::String, 6},
                            {QStringLiteral("ExRightDate"), FieldType::Integer},
                            {QStringLiteral("BonusShareRatio"), FieldType::Float},
                            {QStringLiteral("TranAddShareRaio"), FieldType::Float},
                            {QStringLiteral("CashDivi"), FieldType::Float},
                            {QStringLiteral("ActualplaRatio"), FieldType::Float},
                            {QStringLiteral("PlaPrice"), FieldType::Float}});
        for (const QVariantList& row : rows)
            table.appendRecord(row);
        writeQuanBytes(table.saveToPacket());
    }

    // The ASSERT macros return from the function they stand in, so this helper has to be void, and
    // a failure here does not stop the calling test by itself.
    void writeQuanBytes(const QByteArray& bytes) const
    {
        QDir(dir_.path()).mkpath(QStringLiteral("Config"));
        QFile file(dir_.filePath(QStringLiteral("Config/QG.dat")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The file is closed when this function returns, so the bytes are on disk before the
        // loader opens it.
        ASSERT_EQ(file.write(bytes), bytes.size());
    }

    QTemporaryDir dir_;
    std::map<int, std::shared_ptr<TNStockData>> stocks_;
    // Members are initialised in the order of declaration: debug_ and dir_ have to stay above the
    // two assignments that use them.
    std::shared_ptr<servicefakes::RecordingDebug> debug_ = std::make_shared<servicefakes::RecordingDebug>();
    servicefakes::Assigned<ZorPlugInterface::IDebugServers> assignedDebug_{ZorPlugInterface::DebugServers, debug_};
    servicefakes::Assigned<ZorPlugInterface::ISysWorkDataPath> assignedPaths_{
        ZorPlugInterface::SysWorkDataPath, std::make_shared<servicefakes::FolderWorkPaths>(dir_.path())};
};

TEST_F(StockQuansTest, InitGivesEachStockTheEventsOfItsCode)
{
    // The code 000001 leads to the stock numbered 1000001, while 600000 keeps its number. The last
    // three rows match no stock in the map and must be passed over without failing the load.
    writeQuanFile({{"000001", 20240612, 0.0, 0.0, 0.25, 0.0, 0.0},
                   {"000001", 20220610, 1.0, 0.0, 0.2, 0.0, 0.0},
                   {"600000", 20240520, 0.0, 3.0, 0.5, 0.0, 0.0},
                   {"000002", 20240701, 10.0, 0.0, 0.0, 0.0, 0.0},
                   {"000000", 20240701, 10.0, 0.0, 0.0, 0.0, 0.0},
                   {"ABCDEF", 20240701, 10.0, 0.0, 0.0, 0.0, 0.0}});

    EXPECT_TRUE(InitStockQuanData(lookUp()));

    // The file's events replace the earlier one and keep the row order, here the newer date first.
    // A stock without rows, 600036, keeps what it had.
    EXPECT_EQ(quanOf(1000001), (TQuanData{{0, 20240612, 0, 0, 0.25f, 0, 0}, {0, 20220610, 1, 0, 0.2f, 0, 0}}));
    EXPECT_EQ(quanOf(600000), (TQuanData{{0, 20240520, 0, 3, 0.5f, 0, 0}}));
    EXPECT_EQ(quanOf(600036), earlierEvents);
    EXPECT_TRUE(StockQuanLoaded);
}

TEST_F(StockQuansTest, InitWithoutAFileChangesNoStockAndCountsAsLoaded)
{
    // Nothing has been written to the work folder, so a missing file is a normal case and not an
    // error.
    EXPECT_TRUE(InitStockQuanData(lookUp()));
    EXPECT_EQ(quanOf(600000), earlierEvents);
    EXPECT_TRUE(StockQuanLoaded);
}

TEST_F(StockQuansTest, InitWithADamagedFileChangesNoStockAndIsLogged)
{
    // These bytes do not parse as a table, so the load fails before any stock is touched and the
    // flag stays false.
    writeQuanBytes("not a data packet");
    EXPECT_FALSE(InitStockQuanData(lookUp()));
    EXPECT_EQ(quanOf(600000), earlierEvents);
    EXPECT_FALSE(StockQuanLoaded);
    ASSERT_EQ(debug_->lines().size(), 1);
    EXPECT_TRUE(debug_->lines()[0].startsWith(QStringLiteral("QuoteStore.bpl->StockQuans->InitStockQuanData 发生错误!")));
}

TEST_F(StockQuansTest, InitSkipsAnOutOfRangeRowAndGivesTheRest)
{
    // The negative date cannot be held by the event's unsigned date. Only that row is dropped,
    // with one log line, and the load still succeeds.
    writeQuanFile({{"600000", 20240520, 0.0, 0.0, 0.5, 0.0, 0.0}, {"600000", -20230520, 0.0, 0.0, 0.4, 0.0, 0.0}});
    EXPECT_TRUE(InitStockQuanData(lookUp()));
    EXPECT_EQ(quanOf(600000), (TQuanData{{0, 20240520, 0, 0, 0.5f, 0, 0}}));
    EXPECT_TRUE(StockQuanLoaded);
    EXPECT_EQ(debug_->lines().size(), 1);
}

TEST_F(StockQuansTest, SetOneStockTakesTheFullCodeNumber)
{
    EXPECT_TRUE(SetOneStockQuanData(lookUp(), QStringLiteral("1000001"), {QStringLiteral("20240612,0,0,0.25,0,0,1")}));
    EXPECT_EQ(quanOf(1000001), (TQuanData{{1, 20240612, 0, 0, 0.25f, 0, 0}}));

    // None of these texts leads to a stock in the map, since the leading 1 of 1000001 is not added
    // here. The call still returns true, changes nothing and logs nothing.
    for (const char* code : {"000001", "1", "0", "abc", ""}) {
        SCOPED_TRACE(code);
        EXPECT_TRUE(SetOneStockQuanData(lookUp(), QString::fromUtf8(code), {QStringLiteral("20240612,0,0,0.5,0,0,0")}));
    }
    EXPECT_EQ(quanOf(1000001), (TQuanData{{1, 20240612, 0, 0, 0.25f, 0, 0}}));
    EXPECT_TRUE(debug_->lines().isEmpty());
}

TEST_F(StockQuansTest, SetOneStockWithABadLineKeepsTheEarlierEvents)
{
    // One line has an unreadable amount, the other a negative date. Both follow a good line, which
    // shows that a list is applied whole or not at all.
    for (const char* bad : {"20240612,0,0,x,0,0,0", "-20240612,0,0,0.5,0,0,0"}) {
        SCOPED_TRACE(bad);
        const qsizetype logged = debug_->lines().size();
        EXPECT_FALSE(SetOneStockQuanData(lookUp(), QStringLiteral("600000"),
                                         {QStringLiteral("20240612,0,0,0.5,0,0,0"), QString::fromUtf8(bad)}));
        EXPECT_EQ(quanOf(600000), earlierEvents);
        EXPECT_EQ(debug_->lines().size(), logged + 1);
    }
}

TEST_F(StockQuansTest, AdjustedHistoryUsesTheStocksEvents)
{
    // The event of 20240106 falls between the two bars, so only the first bar is adjusted.
    const THisData bars = {{20240102, 20, 22, 18, 20, 1000, 100}, {20240108, 10, 11, 9, 10, 1000, 100}};
    ASSERT_TRUE(SetOneStockQuanData(lookUp(), QStringLiteral("600000"), {QStringLiteral("20240106,10,0,0,0,0,0")}));
    const TQuanData stored = quanOf(600000);

    const THisData forward = GetRehabilitationHisData(lookUp(), 600000, bars, 20240109, TUseQuanMethod::Forward);

    ASSERT_EQ(forward.size(), 2u);
    // A bonus of 10 doubles the share count: the close goes from 20 to 20 / 2 = 10 and the volume
    // from 100 to 100 * 2 = 200.
    EXPECT_FLOAT_EQ(forward[0].Close, 10);
    EXPECT_FLOAT_EQ(forward[0].Volume, 200);
    EXPECT_FLOAT_EQ(forward[1].Close, 10);
    // The adjustment must work without changing the events held by the stock.
    EXPECT_EQ(quanOf(600000), stored);
}

TEST_F(StockQuansTest, AdjustedHistoryOfAStockWithoutEventsIsTheCopy)
{
    const THisData bars = {{20240102, 20, 22, 18, 20, 1000, 100}, {20240108, 10, 11, 9, 10, 1000, 100}};
    // An empty list is valid input and clears the fixture's earlier event, leaving nothing to
    // adjust by.
    ASSERT_TRUE(SetOneStockQuanData(lookUp(), QStringLiteral("600036"), {}));
    const THisData adjusted = GetRehabilitationHisData(lookUp(), 600036, bars, 20240109, TUseQuanMethod::Forward);
    ASSERT_EQ(adjusted.size(), bars.size());
    EXPECT_FLOAT_EQ(adjusted[0].Close, 20);
}

TEST_F(StockQuansTest, AdjustedHistoryOfACodeWithoutAStockIsEmpty)
{
    const THisData bars = {{20240102, 20, 22, 18, 20, 1000, 100}};
    EXPECT_TRUE(GetRehabilitationHisData(lookUp(), 600001, bars, 20240109, TUseQuanMethod::FixedForward).empty());
}

TEST(StockListLookUp, FindsStocksOfTheStockListOnly)
{
    TQuoteStore store;
    ASSERT_TRUE(store.AddSecurity(1, 600000, QStringLiteral("600000"), QStringLiteral("浦发银行")));
    // This entry is in the store under the number 1, yet the lookup must answer null for it, just
    // as for the number 600001 that was never added.
    ASSERT_TRUE(store.AddSecurity(9, 1, QStringLiteral("000001"), QStringLiteral("上证指数")));
    const TNStockLookUp stocks = StockListLookUp(store);

    ASSERT_NE(stocks(600000), nullptr);
    EXPECT_EQ(stocks(600000), store.GetNStockData(600000));
    EXPECT_EQ(stocks(1), nullptr);
    EXPECT_EQ(stocks(600001), nullptr);
}

}  // namespace
