/*
 * Checks the database side of the level-2 history: lists are saved and loaded by kind, period and
 * code text, in tables of the user database that the base fixture provides. A day save merges by
 * date with the rows already there, while a minute save replaces the code's rows. Loads must
 * return flag digits unchanged and put minute stamps, which carry no year, in true time order. The
 * tests count rows directly as well, so that a load cannot hide what a save left behind.
 */
#include "L2QuoteStore/files/L2LocatDBOper.h"

#include "UserDatabase.h"

#include "CodeNumFakes.h"
#include "ServiceFakes.h"

#include <gtest/gtest.h>

#include <vector>

using namespace L2QuoteStore;

namespace {

// A code text that a statement built by pasting it in would break on.
const QString Code = QStringLiteral("60'0000");

// Fixes the running day, from which the year of a minute stamp follows.
class TradingDay : public servicefakes::NullCodeNumServices {
public:
    int GetRecDate() override { return 20240110; }
};

// The base opens the user database first and closes it last, so the debug service is set after it
// and reset before it.
class L2HisTableStoreTest : public QuoteStore::storetest::UserDatabaseTest {
protected:
    void SetUp() override
    {
        UserDatabaseTest::SetUp();
        ZorPlugInterface::DebugServers.set(debug);
    }
    void TearDown() override
    {
        ZorPlugInterface::DebugServers.reset();
        UserDatabaseTest::TearDown();
    }

    int rows(const char* table)
    {
        // A table name cannot be bound as a parameter and is put into the text; the code is bound,
        // which its quote character requires.
        return users->GetSQLIntegerValue(QStringLiteral("select count(*) from %1 where CODENUM = ?").arg(QLatin1String(table)),
                                         {Code});
    }

    std::shared_ptr<servicefakes::RecordingDebug> debug = std::make_shared<servicefakes::RecordingDebug>();
    TL2LocatDBOper store;
    // Refers into the store above and must stay declared after it.
    TL2HisTableStore& tables = store.L2Tables();
};

// The values count up from 1 to 20, so a column bound or read in the wrong place shows as a wrong
// number. The empty third record has date 0 and is not stored.
TEST_F(L2HisTableStoreTest, DayRowsAreReadBackWithTheFirstFlagDigit)
{
    const TL2DDEItems items{TL2DDEItem{0, 100000000 + 20240102, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
                            TL2DDEItem{0, 20240103, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20}, TL2DDEItem{}};
    ASSERT_TRUE(tables.Save(TL2HisKind::DDE, TL2HisPeriod::Day, Code, items));
    EXPECT_EQ(rows("L2DDEDATALIST"), 2) << "a record dated 0 is no row";

    TL2DDEItems read;
    ASSERT_TRUE(tables.Load(TL2HisKind::DDE, TL2HisPeriod::Day, Code, read));
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[0].Date, 100000000 + 20240102);
    EXPECT_EQ(read[0].BuyBigOrder, 1.0f);
    EXPECT_EQ(read[0].SellCount, 10.0f);
    EXPECT_EQ(read[1].Date, 20240103);
    EXPECT_EQ(read[1].BuyMinOrder, 13.0f);
    // Nothing reported means that no statement failed on the way, quote in the code included.
    EXPECT_TRUE(debug->lines().isEmpty());
}

// The second save overlaps the first on 20240103: that row takes the new value 3, 20240102 stays
// and 20240104 is added.
TEST_F(L2HisTableStoreTest, ADaySaveKeepsOtherDatesAndReplacesItsOwn)
{
    ASSERT_TRUE(tables.Save(TL2HisKind::MainHold, TL2HisPeriod::Day, Code,
                            TStockMainHoldItems{{20240102, 1}, {20240103, 2}}));
    ASSERT_TRUE(tables.Save(TL2HisKind::MainHold, TL2HisPeriod::Day, Code,
                            TStockMainHoldItems{{20240103, 3}, {20240104, 4}}));
    TStockMainHoldItems read;
    ASSERT_TRUE(tables.Load(TL2HisKind::MainHold, TL2HisPeriod::Day, Code, read));
    ASSERT_EQ(read.size(), 3u);
    EXPECT_EQ(read[1].HoldValue, 3.0f);
    EXPECT_EQ(read[2].Date, 20240104);
    // The two hold kinds share a record type but not a table.
    EXPECT_EQ(rows("L2DISPHOLDLIST"), 0);
}

// Minute stamps are month, day, hour and minute, so 1020931 is 2 January 09:31. The second save
// has one row, and both rows of the first must be gone.
TEST_F(L2HisTableStoreTest, AMinuteSaveLeavesOnlyItsRows)
{
    ASSERT_TRUE(tables.Save(TL2HisKind::Para, TL2HisPeriod::Minute, Code,
                            TL2ParaItems{TL2ParaItem{1020931}, TL2ParaItem{1020932}}));
    ASSERT_TRUE(tables.Save(TL2HisKind::Para, TL2HisPeriod::Minute, Code, TL2ParaItems{TL2ParaItem{1030931}}));
    EXPECT_EQ(rows("L2MINHISTORYDATALIST"), 1);
    TL2ParaItems read;
    ASSERT_TRUE(tables.Load(TL2HisKind::Para, TL2HisPeriod::Minute, Code, read));
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0].Date, 1030931);
}

// Ordered by number, 1020931 of January would come before 10080931 of October, and the flagged 30
// September stamp would come last. Seen from 10 January 2024, the autumn and December stamps
// belong to 2023 and come first.
TEST_F(L2HisTableStoreTest, MinuteRowsComeBackInTimeOrderAcrossMonthsAndNewYear)
{
    const servicefakes::Assigned<ZorPlugInterface::ICodeNumServices> codes{ZorPlugInterface::CodeNumServices,
                                                                         std::make_shared<TradingDay>()};
    const std::vector<std::int32_t> stamps{100000000 + 9300931, 10080931, 12310931, 1020931, 1020932};
    TL2DDEItems items;
    for (const std::int32_t stamp : stamps)
        items.push_back(TL2DDEItem{0, stamp});
    ASSERT_TRUE(tables.Save(TL2HisKind::DDE, TL2HisPeriod::Minute, Code, items));

    TL2DDEItems read;
    ASSERT_TRUE(tables.Load(TL2HisKind::DDE, TL2HisPeriod::Minute, Code, read));
    std::vector<std::int32_t> dates;
    for (const TL2DDEItem& item : read)
        dates.push_back(item.Date);
    EXPECT_EQ(dates, stamps);
}

// No rows is reported as false, not as a successful load of an empty list.
TEST_F(L2HisTableStoreTest, ASecurityWithoutRowsLoadsNothing)
{
    TBigOrderEnergyList read;
    EXPECT_FALSE(tables.Load(TL2HisKind::DayInc, TL2HisPeriod::Minute, Code, read));
    EXPECT_TRUE(read.empty());
}

}  // namespace
