/*
 * Tests the generated files for Hong Kong, currency, futures and world index securities: day bars,
 * five-minute bars, minutes and snapshots. The fixture freezes the China clock at 10:00:30 on a
 * Friday, and addFiles registers the files of a seeded market. Most tests then ask for a path,
 * parse the bytes into a packet and look values up by field name. Expected minutes come from a
 * second price source built from the same seed, so a served file can be checked against prices
 * drawn apart from it. One test calls the generator directly, and the last one goes through a
 * running server.
 */
#include "FullMarket.h"

#include "ContentReads.h"
#include "TestServer.h"

#include "ZorCommandKey/HqCommandType.h"

#include "classlib/ChinaClock.h"
#include "classlib/DataPacket.h"
#include "DataServer/ContentFiles.h"
#include "DataServer/market/Market.h"
#include "DataServer/market/MarketClock.h"
#include "DataServer/market/OtherMarkets.h"
#include "DataServer/market/OtherPrices.h"
#include "DataServer/market/OtherQuote.h"
#include "DataServer/market/TradingCalendar.h"
#include "DataServer/files/MultiMarketFiles.h"

#include <gtest/gtest.h>

#include <limits>

using namespace dataserver;
using namespace dataserver::test;

namespace {


// Keeps the packet's own order, so comparing the result with a list checks the order of the
// columns as well as their names.
QStringList fieldNames(const classlib::DataPacket& packet)
{
    QStringList names;
    for (const classlib::FieldDef& field : packet.fields)
        names << field.name;
    return names;
}

// The value of a named field of a record.
double valueOf(const classlib::DataPacket& packet, std::size_t row, const QString& name)
{
    // Fields and row values run in parallel, so the index of the name is also the column in the
    // row. An unknown name or a row past the end throws, which fails the test instead of reading
    // outside the packet.
    const QStringList names = fieldNames(packet);
    const qsizetype column = names.indexOf(name);
    if (column < 0)
        throw std::runtime_error("no field " + name.toStdString());
    return classlib::valueAsFloat(packet.fields[column].type, packet.rows.at(row).at(column));
}

// Day bars and five-minute bars share these columns. Their Date differs: days hold a number such
// as 20240614, five-minute bars hold month, day, hour and minute.
const QStringList DayBarFields{"Date", "Open", "High", "Low", "Close", "Amount", "Volume"};

// The China clock is shared by the whole process, so it is set before each test and given up after
// it. No file is registered until a test calls addFiles.
class MultiMarketFilesTest : public testing::Test {
protected:
    void SetUp() override { setTime(QTime(10, 0, 30)); }
    void TearDown() override { classlib::setChinaClock({}); }

    static void setTime(QTime time, QDate date = Friday)
    {
        // The lambda copies date and time, so the clock stands still until the next call. A test
        // may call this again to move the moment of its later reads.
        classlib::setChinaClock([=] { return QDateTime(date, time, classlib::chinaZone()); });
    }

    classlib::DataPacket read(const QString& path) const
    {
        // A path that is not found throws with its name. Tests that expect a missing file
        // therefore ask files_ directly and look at the outcome.
        const ContentFiles::File file = files_.read(path, AnySize);
        if (file.outcome != ContentFiles::Outcome::Found)
            throw std::runtime_error("not found: " + path.toStdString());
        return classlib::readDataPacket(file.bytes);
    }

    static const OtherSecurity& security(const char* shortCode)
    {
        // The short code must be a listed one, since the result is dereferenced unchecked. Hong
        // Kong codes carry letters here, as in HK02318, where the path has 31_02318.
        return *OtherMarkets::shipped().byShortCode(QString::fromLatin1(shortCode));
    }

    // Members are built in this order: market_ takes clock_, and files_ takes the folder of
    // content_.
    MarketClock clock_{TradingCalendar::shipped()};
    Market market_{MarketSeed, clock_};
    TestContent content_;
    ContentFiles files_{content_.folder()};
    OtherPrices prices_{MarketSeed, TradingCalendar::shipped()};

    void addFiles() { addMultiMarketFiles(files_, market_); }
};

TEST_F(MultiMarketFilesTest, EveryMarketHasItsFilesAtItsPaths)
{
    addFiles();
    // The cases also vary the spelling: backslashes, slashes and lower case must all reach the
    // files. An index has other minute and snapshot fields than a stock.
    const struct {
        const char* path;
        QStringList fields;
    } cases[] = {
        {"KTLV\\GG\\KLine\\250D\\31_00700.Dat", DayBarFields},
        {"KTLV/GG/KLine/20D/32_HSI.Dat", DayBarFields},
        {"ktlv\\wh\\kline\\2023yd\\40_usdcny.dat", DayBarFields},
        {"KTLV11\\QH\\KLine\\20D5M\\51_IF2412.Dat", DayBarFields},
        {"KTLV\\ZS\\KLine\\250D\\60_FTSE.Dat", DayBarFields},
        {"KTLV\\GG\\Minute\\Latest\\31_01398.Dat", {"Date", "Price", "AvePrice", "Volume"}},
        {"KTLV\\GG\\Minute\\Latest\\32_HSI.Dat", {"Date", "Price", "NPrice", "Volume", "UpCount", "DownCount"}},
        {"KTLV\\GG\\Minute\\Real\\32_HSCEI.Dat",
         {"NowPrice", "PrevClose", "TodayOpen", "TodayHigh", "TodayLow", "TodayClose", "DeltaPrice", "DeltaPercent",
          "Volume", "Amount", "TotalBuyVol", "TotalSellVol", "UpNum", "DownNum", "SameNum"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const classlib::DataPacket packet = read(QString::fromLatin1(c.path));
        EXPECT_EQ(fieldNames(packet), c.fields);
        EXPECT_FALSE(packet.rows.empty());
    }
}

TEST_F(MultiMarketFilesTest, AStockSnapshotHasEveryField)
{
    addFiles();
    QStringList expected{"NowPrice", "PrevClose", "TodayOpen", "TodayHigh", "TodayLow", "Volume", "Amount",
                         "DeltaVol", "AvePrice", "DeltaPrice", "DeltaPercent", "Swing"};
    // The loops give BuyPrice1 to BuyPrice5, then BuyVol1 to BuyVol5, then the same for Sell.
    // These 20 names bring the 12 before them and the 8 after them to 40.
    for (const char* side : {"Buy", "Sell"}) {
        for (const char* what : {"Price", "Vol"})
            for (int level = 1; level <= 5; ++level)
                expected << QString::fromLatin1(side) + QString::fromLatin1(what) + QString::number(level);
    }
    expected << "BuyVol" << "SellVol" << "TotalBuyVol" << "TotalSellVol" << "Weibi" << "Weicha" << "Liangbi"
             << "ChangeRate";
    const classlib::DataPacket packet = read(QStringLiteral("KTLV\\GG\\Minute\\Real\\31_00700.Dat"));
    EXPECT_EQ(fieldNames(packet), expected);
    ASSERT_EQ(packet.rows.size(), 1u);
}

TEST_F(MultiMarketFilesTest, NoFileForWhatTheMarketLacks)
{
    addFiles();
    // Each path breaks one thing: an unlisted code, a stock in the currency folder, futures under
    // KTLV instead of KTLV11, years after the clock's 2024, no extension, and a wrong market
    // number before FTSE.
    for (const char* path : {"KTLV\\GG\\KLine\\250D\\31_99999.Dat", "KTLV\\WH\\KLine\\250D\\31_00700.Dat",
                             "KTLV\\QH\\KLine\\250D\\51_IF2412.Dat", "KTLV\\GG\\KLine\\2099YD\\31_00700.Dat",
                             "KTLV\\GG\\KLine\\2025YD\\31_00700.Dat", "KTLV\\GG\\KLine\\250D\\31_00700",
                             "KTLV\\ZS\\KLine\\250D\\61_FTSE.Dat"}) {
        EXPECT_EQ(files_.read(QString::fromLatin1(path), AnySize).outcome, ContentFiles::Outcome::NoFile) << path;
    }
}

TEST_F(MultiMarketFilesTest, HongKongMinutesCountUpTo302)
{
    addFiles();
    const QString path = QStringLiteral("KTLV\\GG\\Minute\\Latest\\31_02318.Dat");
    // From 9:30 to 10:00 with both ends counted makes 31 rows. The same path read again at 17:00
    // gives the whole day, so the content follows the clock at the time of the read.
    EXPECT_EQ(read(path).rows.size(), 31u);
    setTime(QTime(17, 0));
    const classlib::DataPacket day = read(path);
    ASSERT_EQ(day.rows.size(), 302u);
    const auto timeOf = [&](std::size_t row) { return classlib::fromDelphiDateTime(valueOf(day, row, "Date")); };
    EXPECT_EQ(timeOf(0), QDateTime(Friday, QTime(9, 30), classlib::chinaZone()));
    // The morning fills rows 0 to 150, 9:30 to 12:00 with both ends. The afternoon starts at row
    // 151 and has 151 rows too, which makes 302.
    EXPECT_EQ(timeOf(151), QDateTime(Friday, QTime(13, 30), classlib::chinaZone()));
    EXPECT_EQ(timeOf(301), QDateTime(Friday, QTime(16, 0), classlib::chinaZone()));
    const OtherDayPath path2318 = *prices_.day(security("HK02318"), Friday);
    for (std::size_t slot = 0; slot < 302; ++slot) {
        EXPECT_FLOAT_EQ(valueOf(day, slot, "Price"), path2318.minutes()[slot].price);
        EXPECT_FLOAT_EQ(valueOf(day, slot, "Volume"), path2318.minutes()[slot].volume);
    }
}

// The day bars end with the day being traded, which matches its snapshot and
// its minutes.
TEST_F(MultiMarketFilesTest, DayBarsAgreeWithTheSnapshotAndTheMinutes)
{
    addFiles();
    const classlib::DataPacket days = read(QStringLiteral("KTLV\\GG\\KLine\\250D\\31_01398.Dat"));
    const classlib::DataPacket snapshot = read(QStringLiteral("KTLV\\GG\\Minute\\Real\\31_01398.Dat"));
    const classlib::DataPacket minutes = read(QStringLiteral("KTLV\\GG\\Minute\\Latest\\31_01398.Dat"));
    ASSERT_EQ(days.rows.size(), 250u);
    const std::size_t today = days.rows.size() - 1;
    // The clock says 10:00:30, so this last row is a day still in progress and its Close is the
    // price of the moment.
    EXPECT_EQ(valueOf(days, today, "Date"), 20240614);
    EXPECT_EQ(valueOf(days, today, "Close"), valueOf(snapshot, 0, "NowPrice"));
    EXPECT_EQ(valueOf(days, today, "Open"), valueOf(snapshot, 0, "TodayOpen"));
    EXPECT_EQ(valueOf(days, today, "High"), valueOf(snapshot, 0, "TodayHigh"));
    EXPECT_EQ(valueOf(days, today, "Low"), valueOf(snapshot, 0, "TodayLow"));
    EXPECT_EQ(valueOf(days, today, "Volume"), valueOf(snapshot, 0, "Volume"));
    // The bar before today's must close where the snapshot says the previous day closed, or the
    // change shown for today would not fit the chart.
    EXPECT_EQ(valueOf(days, today - 1, "Close"), valueOf(snapshot, 0, "PrevClose"));
    EXPECT_EQ(valueOf(minutes, minutes.rows.size() - 1, "Price"), valueOf(snapshot, 0, "NowPrice"));
    for (std::size_t row = 1; row < days.rows.size(); ++row)
        EXPECT_LT(valueOf(days, row - 1, "Date"), valueOf(days, row, "Date"));
    // The shorter file must be the tail of the longer one, down to an equal last row.
    const classlib::DataPacket last20 = read(QStringLiteral("KTLV\\GG\\KLine\\20D\\31_01398.Dat"));
    ASSERT_EQ(last20.rows.size(), 20u);
    EXPECT_EQ(last20.rows.back(), days.rows.back());
}

TEST_F(MultiMarketFilesTest, TheFirstYearMarksThatNoOlderDataExists)
{
    addFiles();
    const TradingCalendar& calendar = TradingCalendar::shipped();
    const int firstYear = calendar.firstCovered().year();
    const classlib::DataPacket first =
        read(QStringLiteral("KTLV\\ZS\\KLine\\%1YD\\60_DJI.Dat").arg(firstYear));
    QDate firstDay = calendar.firstCovered();
    // The covered span may begin on a day without trading, and the first bar then belongs to the
    // next trading day.
    if (!calendar.isTradingDay(firstDay))
        firstDay = *calendar.nextTradingDay(firstDay);
    const int firstDate = firstDay.year() * 10000 + firstDay.month() * 100 + firstDay.day();
    // The first row of the first year has 100,000,000 added to its date: 20150105 would become
    // 120150105. The second row and the start of a later year stay below that limit.
    EXPECT_EQ(valueOf(first, 0, "Date"), 100'000'000 + firstDate);
    EXPECT_LT(valueOf(first, 1, "Date"), 100'000'000);

    const classlib::DataPacket year2023 = read(QStringLiteral("KTLV\\ZS\\KLine\\2023YD\\60_DJI.Dat"));
    const auto tradingDays2023 = calendar.tradingDays(QDate(2023, 1, 1), QDate(2023, 12, 31));
    ASSERT_TRUE(tradingDays2023);
    EXPECT_EQ(year2023.rows.size(), tradingDays2023->size());
    EXPECT_LT(valueOf(year2023, 0, "Date"), 100'000'000);
}

TEST_F(MultiMarketFilesTest, FiveMinuteBarsCoverTwentyDays)
{
    addFiles();
    setTime(QTime(18, 0));
    const classlib::DataPacket bars = read(QStringLiteral("KTLV11\\QH\\KLine\\20D5M\\51_IF2412.Dat"));
    // 242 futures minutes make 48 whole bars and one of two minutes.
    ASSERT_EQ(bars.rows.size(), 20u * 49);
    // The number is month, day, hour and minute: 6 * 1,000,000 + 14 * 10,000 + 1500 = 6141500. A
    // bar is named after its last minute, so the first bar of the day, 9:00 to 9:04, has 0904, and
    // the short last one follows 1458.
    EXPECT_EQ(valueOf(bars, bars.rows.size() - 1, "Date"), 6141500);
    EXPECT_EQ(valueOf(bars, bars.rows.size() - 2, "Date"), 6141458);
    EXPECT_EQ(valueOf(bars, bars.rows.size() - 49, "Date"), 6140904);
    const OtherDayPath day = *prices_.day(security("IF2412"), Friday);
    double volume = 0;
    for (std::size_t row = bars.rows.size() - 49; row < bars.rows.size(); ++row)
        volume += valueOf(bars, row, "Volume");
    // Minute volumes are running totals while bar volumes are amounts of their own, so the 49 bars
    // must add up to the last minute's volume.
    EXPECT_EQ(volume, day.minutes().back().volume);
}

TEST_F(MultiMarketFilesTest, TheSameSeedAndMomentMakeTheSameBytes)
{
    // The moment is taken once and passed to both calls, so that seed, security, kind and moment
    // are equal for the two results.
    const MarketMoment moment = clock_.now();
    for (const OtherSecurity& listed : OtherMarkets::shipped().securities()) {
        for (const MultiMarketFile kind : {MultiMarketFile::Days20, MultiMarketFile::FiveMinutes20,
                                           MultiMarketFile::Minutes, MultiMarketFile::Snapshot}) {
            const auto made = multiMarketFile(prices_, listed, kind, moment);
            ASSERT_TRUE(made) << listed.shortCode.toStdString();
            EXPECT_EQ(made, multiMarketFile(prices_, listed, kind, moment));
            EXPECT_NO_THROW(classlib::readDataPacket(*made));
        }
    }
}

TEST_F(MultiMarketFilesTest, ServedThroughTheServer)
{
    TestServer server;
    // The request goes over a socket to the server's own files, so neither addFiles nor files_ is
    // used here.
    RawClient client(server.port());
    client.logIn(QString::fromLatin1(Active));
    qpl::TDFieldSet request;
    request.AddUtf8(QStringLiteral("Path"), QStringLiteral("KTLV\\WH\\Minute\\Real\\40_HKDCNY.Dat"));
    const qpl::TDFieldSet reply = client.ask(QStringLiteral("FILE"), 1, request);
    ASSERT_EQ(reply.GetUInt32("ErrCode"), static_cast<std::uint32_t>(ZorCommandKey::GFE_NoError));
    const classlib::DataPacket packet = classlib::readDataPacket(reply.GetBytes(QStringLiteral("Data")));
    // The tolerance accepts 0.71 to 1.11, which leaves the seeded price room to move but catches
    // an inverted or wrongly scaled rate.
    EXPECT_NEAR(valueOf(packet, 0, "NowPrice"), 0.91, 0.2);
}

}  // namespace
