#include "DataServer/files/MarketFiles.h"

#include "ContentReads.h"

#include "DataServer/ContentFiles.h"
#include "DataServer/files/AccountFiles.h"
#include "DataServer/files/SortDataFile.h"
#include "DataServer/files/StockRelations.h"

#include "FilesMarket.h"

#include <gtest/gtest.h>

#include <atomic>
#include <limits>
#include <memory>

using namespace dataserver;
using namespace dataserver::test;

namespace {


// The files of a market replaying 2024-03-05, stopped at 10:00.
class MarketFilesTest : public testing::Test {
protected:
    MarketFilesTest()
    {
        QString error;
        clock_ = MarketClock::replay(TradingCalendar::shipped(), QStringLiteral("2024-03-05"), 1, &error,
                                     [elapsed = elapsed_] { return std::chrono::milliseconds(elapsed->load()); });
        elapsed_->store(45 * 60 * 1000);
        market_ = std::make_unique<Market>(MarketSeed, *clock_);
        addMarketFiles(files_, *market_);
    }

    QByteArray read(const char* path) const
    {
        const ContentFiles::File file = files_.read(QString::fromLatin1(path), AnySize);
        EXPECT_EQ(file.outcome, ContentFiles::Outcome::Found) << path;
        return file.bytes;
    }

    const QDate day_{2024, 3, 5};
    std::shared_ptr<std::atomic<std::int64_t>> elapsed_ = std::make_shared<std::atomic<std::int64_t>>(0);
    std::optional<MarketClock> clock_;
    std::unique_ptr<Market> market_;
    ContentFiles files_{QString()};
};

TEST_F(MarketFilesTest, EachFileIsServedAtItsPathAsTheClockShowsTheMarket)
{
    ASSERT_EQ(clock_->now().minuteSlot, 30);
    EXPECT_EQ(read("Public\\StockRela.dat"), stockRelationFile(*market_));
    EXPECT_EQ(read("BaseData\\SecuAccount.dat"), financialDataset(*market_, day_));
    EXPECT_EQ(read("FLBJ\\Account\\AccountData.dat"), accountDataset(*market_, day_));
    EXPECT_EQ(read("sys\\AccountEPSData.dat"), epsList(*market_, day_));
    EXPECT_EQ(read("SORT\\SortData.dat"), sortDataFile(*market_, clock_->now()));
    EXPECT_EQ(read("Account\\Sh\\10600000.dat"), stockAccountFile(*market_, day_, AccountFolder::Shanghai, u"10600000.dat"));
    EXPECT_EQ(read("Account\\Sz\\0000002.dat"), stockAccountFile(*market_, day_, AccountFolder::Shenzhen, u"0000002.dat"));
}

TEST_F(MarketFilesTest, TheRankingsFollowTheClocksMinute)
{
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
    for (const char* path : {"Account\\Sh\\19000001.dat", "Account\\Sz\\10600000.dat", "Account\\Sh\\x.dat",
                             "Account\\Sh\\..\\Sz\\0000002.dat", "Account\\Hk\\3000700.dat", "Account\\10600000.dat"}) {
        EXPECT_EQ(files_.read(QString::fromLatin1(path), AnySize).outcome, ContentFiles::Outcome::NoFile) << path;
    }
}

}  // namespace
