/*
 * Reads the market's files through ContentFiles at chosen times and compares them with expected
 * bytes or outcomes. MarketFilesTest runs a replay clock on an elapsed time the tests store, so
 * one store moves the clock and what the files show. TradingDayFileTest sets the China clock
 * instead and wraps a counting maker in ofTradingDay, so the counter tells a newly made file from
 * one served again. Both keep their counters in shared pointers, because the lambdas using them
 * are handed to the clock or the files.
 */
#include "DataServer/files/MarketFiles.h"

#include "ContentReads.h"

#include "DataServer/ContentFiles.h"
#include "DataServer/files/AccountFiles.h"
#include "DataServer/files/SortDataFile.h"
#include "DataServer/files/StockRelations.h"

#include "FilesMarket.h"

#include "classlib/ChinaClock.h"

#include <gtest/gtest.h>

#include <atomic>
#include <limits>
#include <memory>
#include <stdexcept>

using namespace dataserver;
using namespace dataserver::test;

namespace {


// The files of a market replaying 2024-03-05, stopped at 10:00.
class MarketFilesTest : public testing::Test {
protected:
    MarketFilesTest()
    {
        QString error;
        // The lambda holds its own copy of the shared pointer, so the clock reads whatever
        // elapsed_ was last set to, not the value at construction.
        clock_ = MarketClock::replay(TradingCalendar::shipped(), QStringLiteral("2024-03-05"), 1, &error,
                                     [elapsed = elapsed_] { return std::chrono::milliseconds(elapsed->load()); });
        // 45 minutes of replay reach 10:00, so the replay begins at 09:15.
        elapsed_->store(45 * 60 * 1000);
        market_ = std::make_unique<Market>(MarketSeed, *clock_);
        addMarketFiles(files_, *market_);
    }

    QByteArray read(const char* path) const
    {
        // EXPECT rather than ASSERT, since a function that returns a value cannot use ASSERT.
        // After a failure the bytes are still returned and the caller's comparison runs.
        const ContentFiles::File file = files_.read(QString::fromLatin1(path), AnySize);
        EXPECT_EQ(file.outcome, ContentFiles::Outcome::Found) << path;
        return file.bytes;
    }

    const QDate day_{2024, 3, 5};
    std::shared_ptr<std::atomic<std::int64_t>> elapsed_ = std::make_shared<std::atomic<std::int64_t>>(0);
    // Members are destroyed in reverse order: the files go before the market, and the market
    // before the clock it was built on. Keep these declarations in this order.
    std::optional<MarketClock> clock_;
    std::unique_ptr<Market> market_;
    ContentFiles files_{QString()};
};

TEST_F(MarketFilesTest, EachFileIsServedAtItsPathAsTheClockShowsTheMarket)
{
    // Slot 30 is 10:00 counted from 09:30. Checked first, so that a wrong clock is not taken for
    // wrong files.
    ASSERT_EQ(clock_->now().minuteSlot, 30);
    EXPECT_EQ(read("Public\\StockRela.dat"), stockRelationFile(*market_));
    EXPECT_EQ(read("BaseData\\SecuAccount.dat"), financialDataset(*market_, day_));
    EXPECT_EQ(read("FLBJ\\Account\\AccountData.dat"), accountDataset(*market_, day_));
    EXPECT_EQ(read("sys\\AccountEPSData.dat"), epsList(*market_, day_));
    // The rankings are made for a moment, the other files here for a day or for no time at all.
    EXPECT_EQ(read("SORT\\SortData.dat"), sortDataFile(*market_, clock_->now()));
    EXPECT_EQ(read("Account\\Sh\\10600000.dat"), stockAccountFile(*market_, day_, AccountFolder::Shanghai, u"10600000.dat"));
    EXPECT_EQ(read("Account\\Sz\\0000002.dat"), stockAccountFile(*market_, day_, AccountFolder::Shenzhen, u"0000002.dat"));
}

TEST_F(MarketFilesTest, TheRankingsFollowTheClocksMinute)
{
    // The times are 10:00, half a minute later, 10:01, 14:15 and 10:00 again. The last step back
    // would catch rankings kept from a later minute.
    for (const std::int64_t elapsedMs : {45 * 60'000, 45 * 60'000 + 30'000, 46 * 60'000, 5 * 3600'000, 45 * 60'000}) {
        elapsed_->store(elapsedMs);
        EXPECT_EQ(read("SORT\\SortData.dat"), sortDataFile(*market_, clock_->now())) << elapsedMs;
    }
}

TEST_F(MarketFilesTest, PathsMatchInAnySpelling)
{
    EXPECT_EQ(read("public/stockrela.DAT"), read("Public\\StockRela.dat"));
    EXPECT_EQ(read("SORT/sortdata.dat").size(), 6912);
    EXPECT_EQ(read("account\\SH\\10600000.dat").size(), 280);
}

TEST_F(MarketFilesTest, UnknownStockAccountFilesAreNoFile)
{
    // In turn: a stock not in the market, a Shanghai stock in the Shenzhen folder, a name that is
    // no code, a detour through ".." to a file that does exist, an unknown folder, and no folder.
    for (const char* path : {"Account\\Sh\\19000001.dat", "Account\\Sz\\10600000.dat", "Account\\Sh\\x.dat",
                             "Account\\Sh\\..\\Sz\\0000002.dat", "Account\\Hk\\3000700.dat", "Account\\10600000.dat"}) {
        EXPECT_EQ(files_.read(QString::fromLatin1(path), AnySize).outcome, ContentFiles::Outcome::NoFile) << path;
    }
}

// A file of the trading day, served from the shared market at China times the
// test sets, by a maker that counts how often it is called.
class TradingDayFileTest : public testing::Test {
protected:
    TradingDayFileTest()
    {
        // Returns the day as its bytes, so a read shows which day the file was made for as well as
        // how often it was made.
        const auto countedMake = [calls = calls_](const Market&, QDate day) -> std::optional<QByteArray> {
            ++*calls;
            return day.toString(Qt::ISODate).toLatin1();
        };
        files_.addFile(QStringLiteral("Day.dat"), ofTradingDay(filesMarket(), countedMake));
    }
    // The China clock is shared by the whole process. Left set, it would hold later tests at this
    // test's last time.
    ~TradingDayFileTest() override { classlib::setChinaClock({}); }

    ContentFiles::File readAt(QDate date, QTime time) const
    {
        // Captures by copy, because the clock function stays in place after readAt has returned
        // and its parameters are gone.
        classlib::setChinaClock([=] { return QDateTime(date, time, classlib::chinaZone()); });
        return files_.read(QStringLiteral("Day.dat"), AnySize);
    }

    std::shared_ptr<std::atomic<int>> calls_ = std::make_shared<std::atomic<int>>(0);
    ContentFiles files_{QString()};
};

TEST_F(TradingDayFileTest, IsMadeOnceADayAndSharedUntilTheDayChanges)
{
    const QDate monday(2024, 6, 17);
    // calls is the running total after each read. The three Friday reads share one make and
    // Monday's two share the second. Going back to Friday makes a third, so the earlier day's
    // bytes are not kept once the day has changed.
    const struct {
        QDate date;
        QTime time;
        const char* bytes;
        int calls;
    } reads[] = {
        {Friday, QTime(9, 0), "2024-06-14", 1},  {Friday, QTime(10, 0), "2024-06-14", 1},
        {Friday, QTime(15, 30), "2024-06-14", 1}, {monday, QTime(9, 31), "2024-06-17", 2},
        {monday, QTime(14, 0), "2024-06-17", 2},  {Friday, QTime(11, 0), "2024-06-14", 3},
    };
    for (const auto& r : reads) {
        SCOPED_TRACE(r.date.toString(Qt::ISODate).toStdString() + " " + r.time.toString().toStdString());
        const ContentFiles::File file = readAt(r.date, r.time);
        EXPECT_EQ(file.outcome, ContentFiles::Outcome::Found);
        EXPECT_EQ(file.bytes, r.bytes);
        EXPECT_EQ(calls_->load(), r.calls);
    }
}

TEST_F(TradingDayFileTest, AMakeThatFailsLeavesTheFileUnreadableAndIsTriedAgain)
{
    const auto failingOnce = [calls = calls_](const Market&, QDate) -> std::optional<QByteArray> {
        // Only the first call throws. The read must then report Unreadable, not NoFile, and the
        // failure must not be remembered: the second read calls the maker again, which gives the
        // total of 2.
        if (++*calls == 1)
            throw std::runtime_error("no prices");
        return QByteArray("made");
    };
    files_.addFile(QStringLiteral("Failing.dat"), ofTradingDay(filesMarket(), failingOnce));
    classlib::setChinaClock([] { return QDateTime(Friday, QTime(10, 0), classlib::chinaZone()); });
    EXPECT_EQ(files_.read(QStringLiteral("Failing.dat"), AnySize).outcome, ContentFiles::Outcome::Unreadable);
    const ContentFiles::File again = files_.read(QStringLiteral("Failing.dat"), AnySize);
    EXPECT_EQ(again.outcome, ContentFiles::Outcome::Found);
    EXPECT_EQ(again.bytes, "made");
    EXPECT_EQ(calls_->load(), 2);
}

TEST_F(TradingDayFileTest, OutsideTheCalendarThereIsNoFileAndNothingIsMade)
{
    // A count of 0 shows that the day is checked before the maker is called.
    EXPECT_EQ(readAt(QDate(1980, 1, 2), QTime(10, 0)).outcome, ContentFiles::Outcome::NoFile);
    EXPECT_EQ(calls_->load(), 0);
}

}  // namespace
