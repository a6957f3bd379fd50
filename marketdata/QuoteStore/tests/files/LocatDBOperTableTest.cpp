/*
 * Exercises the database half of TLocatDBOper on a temporary copy of the user data template. Quote
 * records, minute rows and history rows are written through the store and read back through it,
 * with direct counts on the tables where reading back would hide duplicates. The store reaches the
 * database through the UserDataServices global at the time of a call, which is why it needs no
 * constructor argument here and why resetting that global makes its operations fail.
 * RecordingDebug collects the log lines that such failures leave.
 */
#include "ServiceFakes.h"
#include "TemplateDatabases.h"

#include "QuoteStore/files/LocatDBOper.h"

#include "ZorPlugInterface/database/DatabaseProc.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace QuoteStore;
using namespace ZorPlugInterface;

namespace {

// One slot for each trading minute, both ends included: 0 to 120 cover 930 to 1130, and 121 to 241
// cover 1300 to 1500.
constexpr int Slots = 242;
const QString Code = QStringLiteral("1600000");
const QString TableMarket = QStringLiteral("10");

class LocatDBOperTableTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        DebugServers.set(debug);
        // The pools must be in place before the template copy is opened, as the copy is opened
        // through them.
        ZorDatabaseProcPools.set(std::make_shared<TZorDatabaseProcPools>());
        users = testsupport::openTemplateCopy(*ZorDatabaseProcPools.get(), testsupport::TemplateDatabase::UserData,
                                              folder.filePath(QStringLiteral("UserData.Suc2")), 3);
        UserDataServices.set(users);
    }
    void TearDown() override
    {
        UserDataServices.reset();
        ZorDatabaseProcPools.reset();
        DebugServers.reset();
    }

    // Counts with the test's own connection, so a result does not depend on the store's reading
    // methods.
    int count(const QString& sql, const QVariantList& params = {})
    {
        return users->GetSQLIntegerValue(sql, params);
    }

    // Declared first and therefore destroyed last: users gives up its hold on the database before
    // the folder with the database file is removed.
    QTemporaryDir folder;
    std::shared_ptr<servicefakes::RecordingDebug> debug = std::make_shared<servicefakes::RecordingDebug>();
    std::shared_ptr<IZORDatabaseProc> users;
    TLocatDBOper store;
};

// All values derive from close, so a column that was swapped shows up at once. A close of 12 gives
// a high of 13, a low of 10 and an Amount of 12000.
THisDataItem tableBar(std::uint32_t date, float close)
{
    return {date, close - 1, close + 1, close - 2, close, close * 1000, close * 10};
}

TEST_F(LocatDBOperTableTest, NowRecordsAreReplacedAndReadBack)
{
    TLocadStockNowData stock{};
    // Prices come back with four decimals, so 10.123449 is expected as 10.1234. The volume beside
    // it must survive with all the precision a float has.
    stock.NowPrice = 10.123449f;
    stock.Volume = 123456789.0f;
    stock.SellVol5 = 300;
    stock.ChangeRate = 1.5f;
    // An all-zero record goes in first for the same code and day. The second insert must replace
    // it, leaving one row with the new values.
    ASSERT_TRUE(store.InsertStockNowData(Code, 20240105, TLocadStockNowData{}));
    ASSERT_TRUE(store.InsertStockNowData(Code, 20240105, stock));
    EXPECT_EQ(count(QStringLiteral("select count(*) from STOCKNOWDATALIST")), 1);

    TLocadStockNowData read{};
    ASSERT_TRUE(store.LoadNowStockMinute(Code, 20240105, read));
    EXPECT_FLOAT_EQ(read.NowPrice, 10.1234f);
    EXPECT_FLOAT_EQ(read.Volume, 123456789.0f);
    EXPECT_FLOAT_EQ(read.SellVol5, 300);
    EXPECT_FLOAT_EQ(read.ChangeRate, 1.5f);
    EXPECT_FALSE(store.LoadNowStockMinute(Code, 20240108, read));

    TLocadIndexNowData index{};
    index.ToDayClose = 3000.5f;
    index.Amount = 1.5e9f;
    index.UpNum = 1200;
    // The largest value of an unsigned 16-bit number, which would come back negative if it passed
    // through a signed 16-bit column or variable.
    index.SameNum = 65535;
    ASSERT_TRUE(store.InsertIndexNowData(QStringLiteral("1000001"), 20240105, index));
    TLocadIndexNowData readIndex{};
    ASSERT_TRUE(store.LoadNowIndexMinute(QStringLiteral("1000001"), 20240105, readIndex));
    EXPECT_FLOAT_EQ(readIndex.ToDayClose, 3000.5f);
    EXPECT_FLOAT_EQ(readIndex.Amount, 1.5e9f);
    EXPECT_EQ(readIndex.UpNum, 1200);
    EXPECT_EQ(readIndex.SameNum, 65535);
    EXPECT_TRUE(debug->lines().isEmpty());
}

TEST_F(LocatDBOperTableTest, StockMinutesTakeOneRowPerSlotWithTheSessionMoments)
{
    std::vector<TStockMinuteDataItem> minutes(Slots);
    // Slots 100 to 241 stay zero on purpose: they are stored as rows too, so the count below is
    // 242 and not 100.
    for (int i = 0; i < 100; ++i)
        minutes[i] = {10.0f + i / 100.0f, 10.0f, static_cast<float>(i * 100)};
    ASSERT_TRUE(store.InsertStockMinute(Code, 20240105, minutes));
    // Inserting the same day again replaces its rows, so the count does not double.
    ASSERT_TRUE(store.InsertStockMinute(Code, 20240105, minutes));
    EXPECT_EQ(count(QStringLiteral("select count(*) from STOCKMINUTELIST")), Slots);
    // These are the first and last slots of both sessions, where an error of one in the slot
    // arithmetic would show: slot 120 is 1130 and slot 121 jumps to 1300.
    const std::vector<std::pair<int, int>> moments{{0, 930}, {120, 1130}, {121, 1300}, {241, 1500}};
    for (const auto& [slot, moment] : moments) {
        EXPECT_EQ(count(QStringLiteral("select count(*) from STOCKMINUTELIST where MOMENT = ?"), {moment}), 1)
            << slot;
    }
    EXPECT_TRUE(store.CheckSameData(Code, QStringLiteral("20240105"), false));
    EXPECT_FALSE(store.CheckSameData(Code, QStringLiteral("20240104"), false));
    EXPECT_EQ(store.GetMaxMoment(Code, 20240105, false), 1500);

    // Changes the last row, slot 241, in place. It also takes that row out of GetMaxMoment's
    // answer, which falls from 1500 to 1459, the moment of slot 240.
    ASSERT_TRUE(store.UpdateStockMinute(Code, 20240105, 1500, 11.5f, 10.5f, 777));
    std::vector<TStockMinuteDataItem> read(Slots);
    ASSERT_TRUE(store.LoadStockMinute(Code, 20240105, read));
    EXPECT_FLOAT_EQ(read[1].Price, 10.01f);
    EXPECT_FLOAT_EQ(read[99].Volume, 9900);
    EXPECT_FLOAT_EQ(read[241].Price, 11.5f);
    EXPECT_FLOAT_EQ(read[241].Volume, 777);
    EXPECT_EQ(store.GetMaxMoment(Code, 20240105, false), 1459);

    // A buffer shorter than the day takes what fits.
    std::vector<TStockMinuteDataItem> few(3);
    // With room for three items, slots 0 to 2 are filled and the rest of the day is dropped
    // without an error. Slot 2 holds 10 + 2 / 100 = 10.02.
    EXPECT_TRUE(store.LoadStockMinute(Code, 20240105, few));
    EXPECT_FLOAT_EQ(few[2].Price, 10.02f);
}

TEST_F(LocatDBOperTableTest, IndexMinutesKeepTheirCounts)
{
    std::vector<TIndexMinuteDataItem> minutes(Slots);
    minutes[5] = {3000, 2999, 100, 2e8f, 800, 600};
    ASSERT_TRUE(store.InsertIndexMinute(QStringLiteral("1000001"), 20240105, minutes));
    // Moment 936 is slot 6, as slot 0 is 930. Slot 5, filled by the insert, must keep its values,
    // and the day's largest moment stays 1500.
    ASSERT_TRUE(store.UpdateIndexMinute(QStringLiteral("1000001"), 20240105, 936, 3001, 5, 6, 7, 8));
    std::vector<TIndexMinuteDataItem> read(Slots);
    ASSERT_TRUE(store.LoadIndexMinute(QStringLiteral("1000001"), 20240105, read));
    EXPECT_FLOAT_EQ(read[5].NPrice, 2999);
    EXPECT_FLOAT_EQ(read[5].Amount, 2e8f);
    EXPECT_FLOAT_EQ(read[6].Price, 3001);
    EXPECT_FLOAT_EQ(read[6].UpCount, 7);
    EXPECT_FLOAT_EQ(read[6].DownCount, 8);
    EXPECT_EQ(store.GetMaxMoment(QStringLiteral("1000001"), 20240105, true), 1500);
}

TEST_F(LocatDBOperTableTest, CheckSameMomentClampsIntoTheSessions)
{
    std::vector<TStockMinuteDataItem> minutes(Slots);
    ASSERT_TRUE(store.InsertStockMinute(Code, 20240105, minutes));
    // A moment in the midday gap falls back to 1130, the end of the morning, and one after the
    // close falls back to 1500. Moments inside a session, including both edges, stay unchanged.
    const std::vector<std::pair<int, int>> cases{{1200, 1130}, {1131, 1130}, {1299, 1130}, {1300, 1300},
                                                 {1130, 1130}, {1501, 1500}, {1500, 1500}, {1000, 1000}};
    for (const auto& [given, clamped] : cases) {
        // CheckSameMoment writes the clamped moment back into its argument, so it gets a copy and
        // the given value stays available for the failure message.
        int moment = given;
        const bool same = store.CheckSameMoment(Code, QStringLiteral("20240105"), moment, false);
        EXPECT_EQ(moment, clamped) << given;
        // A freshly inserted day has 1500 as its largest moment, so the answer is true just for
        // the cases that clamp to 1500.
        EXPECT_EQ(same, clamped == 1500) << given;
    }
}

TEST_F(LocatDBOperTableTest, HistoryRowsSplitAndJoinTheNoOlderDataMark)
{
    // The first date carries the mark added to it. Saving splits it into FLAG 1 and the plain date
    // 20240102, and loading adds the mark again. The bar dated 0 is skipped, so three of the four
    // bars return.
    const THisData items{tableBar(NoOlderDataMark + 20240102, 10), tableBar(0, 99), tableBar(20240103, 11), tableBar(20240104, 12)};
    ASSERT_TRUE(store.SaveHisData(Code, TableMarket, items));
    EXPECT_EQ(count(QStringLiteral("select count(*) from HISTORYDATALIST where FLAG = 1 and CDATE = '20240102'")), 1);

    THisData read;
    ASSERT_TRUE(store.LoadHisData(Code, TableMarket, read));
    ASSERT_EQ(read.size(), 3u);
    EXPECT_EQ(read[0].Date, NoOlderDataMark + 20240102);
    EXPECT_EQ(read[2].Date, 20240104u);
    EXPECT_FLOAT_EQ(read[2].Close, 12);
    EXPECT_FLOAT_EQ(read[2].Amount, 12000);
    EXPECT_EQ(store.GetLastData(Code, TableMarket, THistoryPeriod::Day), QStringLiteral("20240104"));
    // Code and date are the same in both calls; the last argument alone turns the answer from true
    // to false.
    EXPECT_TRUE(store.CheckHistSameData(Code, QStringLiteral("20240103"), true));
    EXPECT_FALSE(store.CheckHistSameData(Code, QStringLiteral("20240103"), false));

    // Saving the same rows again is refused row by row.
    EXPECT_FALSE(store.SaveHisData(Code, TableMarket, items));
}

TEST_F(LocatDBOperTableTest, EachPeriodHasItsTable)
{
    // Rows are saved under one code and market for week and month only. The empty day result shows
    // that the periods do not share a table.
    ASSERT_TRUE(store.SaveWeekHisData(Code, TableMarket, {tableBar(20240105, 1)}));
    ASSERT_TRUE(store.SaveMonthHisData(Code, TableMarket, {tableBar(20240131, 2), tableBar(20240229, 3)}));
    THisData week, month, day;
    ASSERT_TRUE(store.LoadHisWeekData(Code, TableMarket, week));
    ASSERT_TRUE(store.LoadHisMonthData(Code, TableMarket, month));
    ASSERT_TRUE(store.LoadHisData(Code, TableMarket, day));
    EXPECT_EQ(week.size(), 1u);
    EXPECT_EQ(month.size(), 2u);
    EXPECT_TRUE(day.empty());
    EXPECT_EQ(store.GetLastData(Code, TableMarket, THistoryPeriod::Month), QStringLiteral("20240229"));
    EXPECT_EQ(store.GetLastData(Code, TableMarket, THistoryPeriod::Week), QStringLiteral("20240105"));
}

TEST_F(LocatDBOperTableTest, MinuteHistoryIsReplacedAndKeepsItsOrder)
{
    ASSERT_TRUE(store.SaveMinHisData(Code, TableMarket, {tableBar(1051000, 1), tableBar(1051005, 2), tableBar(1051010, 3)}));
    // The second save removes the three earlier rows of this code and market, so two are left,
    // still in the order in which they were given.
    ASSERT_TRUE(store.SaveMinHisData(Code, TableMarket, {tableBar(1081455, 4), tableBar(1081500, 5)}));
    THisData read;
    ASSERT_TRUE(store.LoadMinHisData(Code, TableMarket, read));
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[0].Date, 1081455u);
    EXPECT_EQ(read[1].Date, 1081500u);
    EXPECT_EQ(store.GetLastData(Code, TableMarket, THistoryPeriod::Min5), QStringLiteral("1081500"));
}

TEST_F(LocatDBOperTableTest, CodeTextIsAValueNeverSql)
{
    // Pasted into the SQL text, these quotes would end the literal and make the condition true for
    // any row. Bound as a parameter, the text matches just the row saved under it.
    const QString hostile = QStringLiteral("1' or '1'='1");
    ASSERT_TRUE(store.SaveHisData(Code, TableMarket, {tableBar(20240102, 1)}));
    ASSERT_TRUE(store.SaveHisData(hostile, TableMarket, {tableBar(20240103, 2)}));
    THisData read;
    ASSERT_TRUE(store.LoadHisData(hostile, TableMarket, read));
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0].Date, 20240103u);
    EXPECT_FALSE(store.CheckSameData(hostile, QStringLiteral("20240102"), false));
}

TEST_F(LocatDBOperTableTest, DoQueryOpensTheRows)
{
    ASSERT_TRUE(store.SaveHisData(Code, TableMarket, {tableBar(20240102, 1), tableBar(20240103, 2)}));
    classlib::ClientDataSet rows;
    ASSERT_TRUE(store.DoQuery(QStringLiteral("select CDATE from HISTORYDATALIST where CODENUM = ? order by CDATE"),
                              {Code}, rows));
    EXPECT_EQ(rows.recordCount(), 2);
}

TEST_F(LocatDBOperTableTest, WithoutADatabaseEveryOperationFailsAndLogs)
{
    // The test still holds the database in users, but the store looks it up through the global and
    // finds none. Each of the five calls below then returns its failure value and logs one line.
    UserDataServices.reset();
    classlib::ClientDataSet rows;
    EXPECT_FALSE(store.DoQuery(QStringLiteral("select 1 from rdb$database"), {}, rows));
    EXPECT_EQ(store.GetMaxMoment(Code, 20240105, false), -1);
    EXPECT_EQ(store.GetLastData(Code, TableMarket, THistoryPeriod::Day), QString());
    THisData read;
    EXPECT_FALSE(store.LoadHisWeekData(Code, TableMarket, read));
    EXPECT_FALSE(store.SaveMonthHisData(Code, TableMarket, {tableBar(20240131, 1)}));
    const QStringList lines = debug->lines();
    ASSERT_EQ(lines.size(), 5);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("QuoteStore.bpl->LocatDBOperUnit->DoQuery 发生错误!错误信息:")));
    // Lines follow the order of the calls. The week load logs under the name LoadHisData and the
    // month save under SaveHisData, the names of the day methods.
    EXPECT_TRUE(lines[3].startsWith(QStringLiteral("QuoteStore.bpl->LocatDBOperUnit->LoadHisData 发生错误!")));
    EXPECT_TRUE(lines[4].startsWith(QStringLiteral("QuoteStore.bpl->LocatDBOperUnit->SaveHisData 发生错误!")));
}

}  // namespace
