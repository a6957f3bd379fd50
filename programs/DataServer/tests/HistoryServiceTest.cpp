/*
 * Tests the history service through a logged-in client against a running test server whose market
 * stands past the close of 2024-03-05. The helpers range and count build requests, the fixture's
 * ask sends them, and bars checks each entry of a reply before a test looks at dates, stop bits or
 * prices. Expected figures come from the server's own market, from the replies of its other
 * services and from files made with the same seed. The whole suite shares one server and one
 * client, so a test must leave both usable for the next.
 */
#include "TestServer.h"

#include "FullMarket.h"

#include "classlib/DataPacket.h"
#include "DataServer/files/MultiMarketFiles.h"
#include "DataServer/market/DayPath.h"
#include "DataServer/market/ExRights.h"
#include "DataServer/market/IndexDay.h"
#include "DataServer/market/Market.h"
#include "DataServer/market/MarketClock.h"
#include "DataServer/market/MarketQuotes.h"
#include "DataServer/market/MarketType.h"
#include "DataServer/market/OtherMarkets.h"
#include "DataServer/market/OtherPrices.h"
#include "DataServer/market/TradingCalendar.h"
#include "DataServer/services/HistoryService.h"
#include "DataServer/services/QuoteFeedService.h"

#include <QTcpSocket>

#include "FieldSetTesting.h"

#include <gtest/gtest.h>

#include <atomic>
#include <limits>
#include <memory>
#include <variant>

using namespace dataserver;
using namespace dataserver::test;

namespace {

const QString HistoryServiceName = QStringLiteral("HISDATA_L1_DIST");

enum : std::uint32_t {
    DayRange = 65011,
    DayCount = 65032,
    AhDayRange = 65007,
    WeekRange = 65018,
    WeekCount = 65034,
    MonthRange = 65021,
    MonthCount = 65036,
    // One id with two uses: a request with BeginDate and EndDate gets monthly bars, one with
    // BeginDateTime and EndDateTime gets bars of five minutes.
    AhMonthByMinuteId = 65009,
    AhMonthCount = 65062,
    MinuteRange = 65013,
    MinuteCount = 65041,
    PastDay = 65015,
    AhPastDay = 65058,
};

// Requests carry the market type as toServer gives it. Lookups in the universe take the plain
// number, as in find(19, ...) further down, so the two must not be mixed.
const std::uint32_t shanghai = market_type::toServer(10);
const std::uint32_t shanghaiIndex = market_type::toServer(19);
const std::uint32_t shenzhenIndex = market_type::toServer(9);
const std::uint32_t hongKong = market_type::toServer(30);

// A server whose market stands at the close of 2024-03-05: a replay of the
// day whose time source has run on past its close.
std::unique_ptr<TestServer> closedServer()
{
    // Shared with the clock's time source, which lives on in the server after this function has
    // returned. It is atomic because the server may read it while this function stores to it.
    auto elapsed = std::make_shared<std::atomic<std::int64_t>>(0);
    auto server = std::make_unique<TestServer>([elapsed](ServerConfig& config) {
        QString error;
        std::optional<MarketClock> replay =
            MarketClock::replay(TradingCalendar::shipped(), QStringLiteral("2024-03-05"), MarketClock::fastestReplay,
                                &error, [elapsed] { return std::chrono::milliseconds(elapsed->load()); });
        // An ASSERT in a lambda ends only the lambda, so a failed replay is recorded here but does
        // not stop closedServer.
        ASSERT_TRUE(replay) << error.toStdString();
        config.marketClock = *replay;
    });
    // Set only after the server is built, so the replay starts at zero and then finds an hour gone
    // by. At the fastest replay speed that hour is more than the trading day.
    elapsed->store(3'600'000);
    return server;
}

// A sequence of one entry, as each request in these tests names a single security.
qpl::TDSequence codes(const QByteArray& code, std::uint32_t marketType)
{
    qpl::TDFieldSet entry;
    entry.AddAscii(QStringLiteral("CodeNum"), code);
    entry.AddUInt32(QStringLiteral("MarketType"), marketType);
    qpl::TDSequence sequence;
    sequence.AddEntry(entry);
    return sequence;
}

// A range request for bars or past days, with both ends included. The minutes flag changes all
// three field names, and the bounds are then month, day, hour and minute without a year: 3050935
// is 09:35 on 5 March.
qpl::TDFieldSet range(std::uint32_t begin, std::uint32_t end, const QByteArray& code, std::uint32_t marketType,
                      bool minutes = false)
{
    qpl::TDFieldSet fields;
    fields.AddUInt32(minutes ? QStringLiteral("BeginDateTime") : QStringLiteral("BeginDate"), begin);
    fields.AddUInt32(minutes ? QStringLiteral("EndDateTime") : QStringLiteral("EndDate"), end);
    fields.AddSequence(minutes ? QStringLiteral("L2_SECUCODESEQ") : QStringLiteral("HISDATA_SECUCODESEQ"),
                       codes(code, marketType));
    return fields;
}

// The sign of days gives the direction: -450 means the 450 bars that end at base, 5 means up to
// five bars from base on. The base is counted either way. It is 64 bits wide, so a test can also
// send values far beyond any date.
qpl::TDFieldSet count(std::uint64_t base, std::int32_t days, const QByteArray& code, std::uint32_t marketType)
{
    qpl::TDFieldSet fields;
    fields.AddUInt64(QStringLiteral("BaseDate"), base);
    fields.AddInt32(QStringLiteral("NoOfDays"), days);
    fields.AddUInt32(QStringLiteral("ExType"), 1);
    fields.AddSequence(QStringLiteral("HISDATA_SECUCODESEQ"), codes(code, marketType));
    return fields;
}

// A request to the services that give the current day's minutes. The code and market stand
// directly in the request and not in a sequence, and the times are hours and minutes, so 930 is
// 09:30.
qpl::TDFieldSet minuteSeriesRequest(const QByteArray& code, std::uint32_t marketType, qint32 begin, qint32 end)
{
    qpl::TDFieldSet fields;
    fields.AddAscii(QStringLiteral("CodeNum"), code);
    fields.AddUInt32(QStringLiteral("MarketType"), marketType);
    fields.AddInt32(QStringLiteral("BeginTime"), begin);
    fields.AddInt32(QStringLiteral("EndTime"), end);
    return fields;
}

// The figures of a day bar that a series of minutes gives, oldest first.
struct DayFigures {
    double open = 0;
    double high = 0;
    double low = 0;
    double close = 0;
    double volume = 0;
};

// Needs at least one minute, since the first sets open, high and low. Volume runs on from the
// open, so the day's volume is the last minute's and not a sum. Prices 10.0, 10.3, 9.9, 10.1 with
// volumes 100, 250, 300, 420 give open 10.0, high 10.3, low 9.9, close 10.1 and volume 420.
DayFigures figuresOf(const qpl::TDSequence& minutes)
{
    DayFigures day;
    day.open = day.high = day.low = minutes.GetEntryByIndex(0).GetDecimal("Price");
    for (const qpl::TDFieldSet& minute : minutes.entries()) {
        day.high = std::max(day.high, minute.GetDecimal("Price"));
        day.low = std::min(day.low, minute.GetDecimal("Price"));
    }
    const qpl::TDFieldSet& last = minutes.GetEntryByIndex(minutes.Size() - 1);
    day.close = last.GetDecimal("Price");
    day.volume = last.GetDecimal("Volume");
    return day;
}

// Leaves the amount out, as DayFigures has none; the index test compares that separately.
void expectBarOf(const qpl::TDFieldSet& bar, const DayFigures& day)
{
    EXPECT_DOUBLE_EQ(bar.GetDecimal("Open"), day.open);
    EXPECT_DOUBLE_EQ(bar.GetDecimal("High"), day.high);
    EXPECT_DOUBLE_EQ(bar.GetDecimal("Low"), day.low);
    EXPECT_DOUBLE_EQ(bar.GetDecimal("Close"), day.close);
    EXPECT_DOUBLE_EQ(bar.GetDecimal("Volume"), day.volume);
}

// Building a server is done once for the suite. What the tests share is therefore its market,
// fixed at one moment, and one client connection on which they send their requests in turn.
class HistoryServiceTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // The suite owns both objects through raw pointers from here on. The server has to come
        // first, as the client needs its port, and the login has to come before any request.
        server_ = closedServer().release();
        client_ = new RawClient(server_->port());
        client_->logIn(QString::fromLatin1(Active));
    }
    static void TearDownTestSuite()
    {
        // The client goes first, while the server it is connected to still exists.
        delete client_;
        delete server_;
    }

    static qpl::TDFieldSet ask(std::uint32_t messageId, const qpl::TDFieldSet& fields)
    {
        return client_->ask(HistoryServiceName, messageId, fields);
    }

    // The "HISLIST" of a reply that succeeded, checked for the fields of every entry.
    static std::vector<qpl::TDFieldSet> bars(const qpl::TDFieldSet& reply)
    {
        // The error text is printed only if the code is not 0. The checks here are EXPECTs, so the
        // entries are returned even after a failure, and a caller that indexes them should assert
        // their number.
        EXPECT_EQ(reply.GetUInt32("ErrCode"), 0u) << qpl::GetStringOptional(reply, "ErrMsg").toStdString();
        const qpl::TDSequence list = reply.GetSequence("HISLIST");
        const std::vector<qpl::TDFieldSet> entries = qpl_testing::entriesOf(list);
        for (const qpl::TDFieldSet& entry : entries) {
            // One date, six decimals and the stop bit make the eight fields, so an extra field
            // fails here even if the known ones are right.
            EXPECT_EQ(entry.FieldCount(), 8);
            EXPECT_EQ(entry.typeOf("Date"), qpl::FieldType::UInt32);
            for (const char* name : {"Open", "High", "Low", "Close", "Amount", "Volume"})
                EXPECT_EQ(entry.typeOf(QString::fromLatin1(name)), qpl::FieldType::Decimal) << name;
            EXPECT_EQ(entry.typeOf("StopBit"), qpl::FieldType::UInt32);
            // A bar must enclose its own open and close; every bar that passes through this helper
            // is held to that.
            EXPECT_LE(entry.GetDecimal("Low"), std::min(entry.GetDecimal("Open"), entry.GetDecimal("Close")));
            EXPECT_GE(entry.GetDecimal("High"), std::max(entry.GetDecimal("Open"), entry.GetDecimal("Close")));
        }
        return entries;
    }

    // The Date field as it was sent: year, month and day for daily and longer bars, month, day and
    // time for bars of minutes.
    static std::vector<std::uint32_t> dates(const std::vector<qpl::TDFieldSet>& entries)
    {
        std::vector<std::uint32_t> result;
        for (const qpl::TDFieldSet& entry : entries)
            result.push_back(entry.GetUInt32("Date"));
        return result;
    }

    // The address is fetched through call() and used after it has returned, so call() must have
    // run the lambda by then. The reference is good only as long as the suite's server lives.
    static const Market& serverMarket()
    {
        const Market* market = nullptr;
        server_->call([&market](DataServer& server) { market = &server.market(); });
        return *market;
    }

    // Static because SetUpTestSuite fills them before the first test's fixture object exists.
    static TestServer* server_;
    static RawClient* client_;
};

TestServer* HistoryServiceTest::server_ = nullptr;
RawClient* HistoryServiceTest::client_ = nullptr;

// The range runs on to 10 March, but the bars stop at the market's day, the 5th, and the weekend
// of 2 and 3 March is left out.
TEST_F(HistoryServiceTest, ADayRangeGivesTheTradingDaysOfTheRangeUpToToday)
{
    const qpl::TDFieldSet reply = ask(DayRange, range(20240226, 20240310, "600000", shanghai));
    EXPECT_EQ(reply.GetAscii("CodeNum"), QStringLiteral("600000"));
    EXPECT_EQ(reply.GetUInt32("MarketType"), shanghai);
    const std::vector<qpl::TDFieldSet> entries = bars(reply);
    EXPECT_EQ(dates(entries), (std::vector<std::uint32_t>{20240226, 20240227, 20240228, 20240229, 20240301,
                                                          20240304, 20240305}));
    // The stop bits tell a client whether more can be loaded. The first bar says that older data
    // exist, the last that nothing newer does, and those between carry 0.
    EXPECT_EQ(entries.front().GetUInt32("StopBit"), stop_bit::loadPreviousYear);
    EXPECT_EQ(entries.back().GetUInt32("StopBit"), stop_bit::upToDate);
    for (std::size_t i = 1; i + 1 < entries.size(); ++i)
        EXPECT_EQ(entries[i].GetUInt32("StopBit"), 0u);
}

// Asks for the same range as the stock above and expects the same seven days, so a board index
// follows the same calendar.
TEST_F(HistoryServiceTest, ABoardIndexHasItsHistoryLikeAnyIndex)
{
    const std::vector<qpl::TDFieldSet> entries = bars(ask(DayRange, range(20240226, 20240310, "888001", shanghaiIndex)));
    EXPECT_EQ(dates(entries), (std::vector<std::uint32_t>{20240226, 20240227, 20240228, 20240229, 20240301,
                                                          20240304, 20240305}));
    for (const qpl::TDFieldSet& bar : entries)
        EXPECT_GT(bar.GetDecimal("Close"), 0);
}

// Covers both signs of the count, and counts that run out at either end of the history.
TEST_F(HistoryServiceTest, ADayCountGoesBackFromItsBaseOrOnFromIt)
{
    const std::vector<qpl::TDFieldSet> back = bars(ask(DayCount, count(20240304, -450, "600000", shanghai)));
    ASSERT_EQ(back.size(), 450u);
    // The base is itself the last bar. It is the day before the market's day, so its stop bit must
    // not claim to be up to date.
    EXPECT_EQ(back.back().GetUInt32("Date"), 20240304u);
    EXPECT_EQ(back.back().GetUInt32("StopBit"), 0u);

    // From 2016-02-01 back there are far fewer than 450 trading days. The reply is cut short at
    // the first one, 2016-01-04, and the stop bit there says that nothing older exists.
    const std::vector<qpl::TDFieldSet> oldest = bars(ask(DayCount, count(20160201, -450, "600000", shanghai)));
    ASSERT_FALSE(oldest.empty());
    EXPECT_EQ(oldest.front().GetUInt32("Date"), 20160104u);
    EXPECT_EQ(oldest.front().GetUInt32("StopBit"), stop_bit::noOlderData);

    // Five days are asked for, but only three exist from 1 March to the market's day. The short
    // reply is no error.
    const std::vector<qpl::TDFieldSet> on = bars(ask(DayCount, count(20240301, 5, "600000", shanghai)));
    EXPECT_EQ(dates(on), (std::vector<std::uint32_t>{20240301, 20240304, 20240305}));
    EXPECT_EQ(on.back().GetUInt32("StopBit"), stop_bit::upToDate);

    // A count far beyond the history gives the whole history, so the first and last bars carry the
    // stop bits of both ends.
    const std::vector<qpl::TDFieldSet> all = bars(ask(DayCount, count(20240305, -100000, "000001", shanghaiIndex)));
    EXPECT_GT(all.size(), 1900u);
    EXPECT_EQ(all.front().GetUInt32("StopBit"), stop_bit::noOlderData);
    EXPECT_EQ(all.back().GetUInt32("StopBit"), stop_bit::upToDate);
}

// A week or month is dated by the last day on which it traded. The week with 8 February ends on
// that Thursday, and the next one, which has no trading day, gets no bar. The running week and
// month are dated by the market's day, a Tuesday.
TEST_F(HistoryServiceTest, WeeksAndMonthsAreDatedByTheirLastTradingDay)
{
    EXPECT_EQ(dates(bars(ask(WeekRange, range(20240201, 20240305, "600000", shanghai)))),
              (std::vector<std::uint32_t>{20240202, 20240208, 20240223, 20240301, 20240305}));
    // The calendar starts in January 2016, a little over eight years before, so the history ends
    // before 450 weeks are reached.
    const std::vector<qpl::TDFieldSet> weeks = bars(ask(WeekCount, count(20240305, -450, "600000", shanghai)));
    EXPECT_GT(weeks.size(), 400u);  // every week since the calendar's first
    EXPECT_LT(weeks.size(), 450u);
    EXPECT_EQ(weeks.front().GetUInt32("StopBit"), stop_bit::noOlderData);
    EXPECT_EQ(dates(bars(ask(MonthRange, range(20231201, 20240305, "600000", shanghai)))),
              (std::vector<std::uint32_t>{20231229, 20240131, 20240229, 20240305}));
    // The running month counts as one of the twelve.
    EXPECT_EQ(bars(ask(MonthCount, count(20240305, -12, "600000", shanghai))).size(), 12u);
}

// For these bars the base and the bounds are minutes instead of days, and Date holds a minute as
// well.
TEST_F(HistoryServiceTest, FiveMinuteBarsGoByMinute)
{
    // A day has 48 such bars, so 2000 of them take about 42 trading days and the reply must run
    // across many day boundaries. Older bars remain, as the first stop bit says.
    const std::vector<qpl::TDFieldSet> lastBars = bars(ask(MinuteCount, count(3051500, -2000, "600000", shanghai)));
    ASSERT_EQ(lastBars.size(), 2000u);
    EXPECT_EQ(lastBars.back().GetUInt32("Date"), 3051500u);
    EXPECT_EQ(lastBars.back().GetUInt32("StopBit"), stop_bit::upToDate);
    EXPECT_EQ(lastBars.front().GetUInt32("StopBit"), stop_bit::loadPreviousYear);

    // Bars are dated by the minute they end on. The morning's run from 09:35 to 11:30, which makes
    // 120 / 5 = 24, and both bounds belong to the range.
    const std::vector<qpl::TDFieldSet> morning =
        bars(ask(MinuteRange, range(3050935, 3051130, "600000", shanghai, true)));
    ASSERT_EQ(morning.size(), 24u);
    EXPECT_EQ(morning.front().GetUInt32("Date"), 3050935u);
    EXPECT_EQ(morning.back().GetUInt32("Date"), 3051130u);
}

// A past day is asked for as a range that begins and ends on it. The reply nests the minutes in an
// entry for the day, even when there is only one.
TEST_F(HistoryServiceTest, APastDaysMinutesComeWithTheirNames)
{
    qpl::TDFieldSet request = range(20240304, 20240304, "000001", shanghaiIndex);
    const qpl::TDFieldSet reply = ask(PastDay, request);
    ASSERT_EQ(reply.GetUInt32("ErrCode"), 0u);
    const qpl::TDSequence days = reply.GetSequence("HISDATA_LIST");
    ASSERT_EQ(days.Size(), 1);
    const qpl::TDFieldSet day = days.GetEntryByIndex(0);
    EXPECT_EQ(day.GetUInt32("Date"), 20240304u);
    const qpl::TDSequence minutes = day.GetSequence("HISDATA_MIN_LIST");
    ASSERT_EQ(minutes.Size(), 242);
    for (const char* name : {"Price", "AvgPrice", "Volume", "Amount", "UpCount", "DownCount"})
        EXPECT_TRUE(minutes.GetEntryByIndex(100).IsHasField(QString::fromLatin1(name))) << name;

}

// A date list is answered with its day beside the reply's head, the volume
// and the counts as integers.
TEST_F(HistoryServiceTest, ADateListsDayComesInTheDateListForm)
{
    // The other form of a past-day request: code and market stand at the top, and the wanted days
    // are in a sequence of their own.
    const auto dateList = [](const char* code, std::uint32_t marketType) {
        qpl::TDFieldSet list;
        list.AddAscii(QStringLiteral("CodeNum"), QByteArray(code));
        list.AddUInt32(QStringLiteral("MarketType"), marketType);
        qpl::TDSequence dates;
        qpl::TDFieldSet entry;
        entry.AddUInt32(QStringLiteral("Date"), 20240226);
        dates.AddEntry(entry);
        list.AddSequence(QStringLiteral("HISDATELIST"), dates);
        return list;
    };
    const qpl::TDFieldSet stock = ask(PastDay, dateList("600000", shanghai));
    ASSERT_EQ(stock.GetUInt32("ErrCode"), 0u);
    // Here the day is a field of the reply itself, where the range form puts it into an entry of
    // HISDATA_LIST. The list of minutes has a slightly different name too.
    EXPECT_EQ(stock.GetUInt32("Date"), 20240226u);
    EXPECT_FALSE(stock.IsHasField(QStringLiteral("HISDATA_LIST")));
    const qpl::TDSequence minutes = stock.GetSequence("HISDATE_MIN_LIST");
    ASSERT_EQ(minutes.Size(), 242);
    const qpl::TDFieldSet minute = minutes.GetEntryByIndex(100);
    // A stock's minute has just these three fields. The average is called AvePrice in this form
    // and AvgPrice in the other, so a reader of one can't be used for the other.
    EXPECT_EQ(minute.FieldCount(), 3);
    EXPECT_GT(minute.GetDecimal("Price"), 0);
    EXPECT_GT(minute.GetDecimal("AvePrice"), 0);
    EXPECT_GT(minute.GetUInt64("Volume"), 0u);

    // An index's minute carries an amount and the counts of risen and fallen members. The counts
    // are UInt32 here, while the range form sends them as decimals.
    const qpl::TDFieldSet index = ask(PastDay, dateList("000001", shanghaiIndex));
    ASSERT_EQ(index.GetUInt32("ErrCode"), 0u);
    const qpl::TDFieldSet indexMinute = index.GetSequence("HISDATE_MIN_LIST").GetEntryByIndex(100);
    EXPECT_GT(indexMinute.GetDecimal("Amount"), 0);
    EXPECT_GT(indexMinute.GetUInt32("UpCount") + indexMinute.GetUInt32("DownCount"), 0u);
}

// The AH requests take a Hong Kong code filled up to six digits. In the five-minute request the
// bar of 09:34 lies before the begin of 09:35, so 09:39 to 11:29 leaves 110 / 5 + 1 = 23 bars.
TEST_F(HistoryServiceTest, AhSecuritiesAreTheHongKongSidesOfThePairs)
{
    const std::vector<qpl::TDFieldSet> days = bars(ask(AhDayRange, range(20240226, 20240305, "000939", hongKong)));
    EXPECT_EQ(days.size(), 7u);
    const std::vector<qpl::TDFieldSet> months = bars(ask(AhMonthByMinuteId, range(20231201, 20240305, "000939", hongKong)));
    EXPECT_EQ(dates(months), (std::vector<std::uint32_t>{20231229, 20240131, 20240229, 20240305}));
    // This id takes only the date range and must give the same four months as the shared id did
    // above.
    EXPECT_EQ(bars(ask(HistoryService::ahMonthRange, range(20231201, 20240305, "000939", hongKong))).size(), 4u);
    EXPECT_EQ(bars(ask(AhMonthCount, count(20240305, -3, "000939", hongKong))).size(), 3u);
    // Five Hong Kong minutes a bar from 09:30: 09:34, 09:39, ..., 11:29.
    EXPECT_EQ(bars(ask(AhMonthByMinuteId, range(3050935, 3051130, "000939", hongKong, true))).size(), 23u);

    const qpl::TDFieldSet pastDay = ask(AhPastDay, range(20240304, 20240304, "000939", hongKong));
    ASSERT_EQ(pastDay.GetUInt32("ErrCode"), 0u);
    // A Hong Kong day has 302 minutes against 242 for the mainland days, and its list has another
    // name.
    EXPECT_EQ(pastDay.GetSequence("HISDATA_LIST").GetEntryByIndex(0).GetSequence("STOCKLIST").Size(), 302);
}

// The current day of an index can be read in four ways: day bar, minute series, snapshot and
// five-minute bars. All must give the same figures, so a client may put them side by side.
TEST_F(HistoryServiceTest, AnIndexsTodayIsTheFigureOfItsMembersEverywhere)
{
    const std::vector<qpl::TDFieldSet> days = bars(ask(DayCount, count(20240305, -2, "000001", shanghaiIndex)));
    ASSERT_EQ(days.size(), 2u);
    const qpl::TDFieldSet& today = days[1];
    const qpl::TDFieldSet series =
        client_->ask(QStringLiteral("L1_DIST"), 67028, minuteSeriesRequest("000001", shanghaiIndex, 930, 1500));
    ASSERT_EQ(series.GetUInt32("ErrCode"), 0u);
    const qpl::TDSequence minutes = series.GetSequence("REAL_INDEXDATALIST");
    ASSERT_EQ(minutes.Size(), 242);
    expectBarOf(today, figuresOf(minutes));
    // The amount runs on from the open as the volume does, so the last of the 242 minutes, at
    // index 241, has the day's total.
    EXPECT_DOUBLE_EQ(today.GetDecimal("Amount"), minutes.GetEntryByIndex(241).GetDecimal("Amount"));

    // This local name hides the helper function codes, which is why the call below is written
    // ::codes.
    qpl::TDFieldSet codes;
    codes.AddUInt32(QStringLiteral("CommandType"), 0);
    codes.AddSequence(QStringLiteral("L1_SECUCODESEQ"), ::codes("000001", shanghaiIndex));
    const MessageKey snapshotKey = QuoteFeedService::indexNowKey();
    const qpl::TDFieldSet snapshot = client_->ask(snapshotKey.service, snapshotKey.messageId, codes, 7);
    ASSERT_EQ(snapshot.GetUInt32("ErrCode"), 0u);
    EXPECT_DOUBLE_EQ(snapshot.GetDecimal("NowPrice"), today.GetDecimal("Close"));
    EXPECT_DOUBLE_EQ(snapshot.GetDecimal("TodayOpen"), today.GetDecimal("Open"));
    EXPECT_DOUBLE_EQ(snapshot.GetDecimal("TodayHigh"), today.GetDecimal("High"));
    EXPECT_DOUBLE_EQ(snapshot.GetDecimal("TodayLow"), today.GetDecimal("Low"));
    EXPECT_DOUBLE_EQ(snapshot.GetDecimal("Volume"), today.GetDecimal("Volume"));
    // One previous close: the snapshot's, the history's and the previous-close
    // table's (the day path's).
    const Security& index = *serverMarket().universe().find(19, u"000001");
    // The day before must close at the same level in both replies; otherwise the change shown from
    // the snapshot would not fit the chart.
    EXPECT_DOUBLE_EQ(snapshot.GetDecimal("PrevClose"), days[0].GetDecimal("Close"));
    EXPECT_DOUBLE_EQ(snapshot.GetDecimal("PrevClose"),
                     DayPath::make(index, QDate(2024, 3, 5), serverMarket().seed()).previousClose());

    const std::vector<qpl::TDFieldSet> fiveMinutes =
        bars(ask(MinuteRange, range(3050930, 3051500, "000001", shanghaiIndex, true)));
    ASSERT_EQ(fiveMinutes.size(), 48u);
    // A five-minute bar holds only its own volume, unlike the minutes of the series, so here the
    // 48 bars have to be added up.
    double volume = 0;
    for (const qpl::TDFieldSet& bar : fiveMinutes)
        volume += bar.GetDecimal("Volume");
    EXPECT_DOUBLE_EQ(volume, today.GetDecimal("Volume"));
    EXPECT_DOUBLE_EQ(fiveMinutes.back().GetDecimal("Close"), today.GetDecimal("Close"));
}

// Computes the index's past days from the server's own market and compares each minute of the
// reply, so the service may neither round nor reorder what MarketQuotes gives.
TEST_F(HistoryServiceTest, AnIndexsPastDaysCountItsMembersMinuteByMinute)
{
    const Market& market = serverMarket();
    const MarketQuotes quotes(market);
    const Security& index = *market.universe().find(19, u"000001");
    // In the order in which the reply lists them, since both are read with the same index. The two
    // are neighbouring trading days, with a weekend between them.
    const std::vector<QDate> dates{QDate(2024, 3, 1), QDate(2024, 3, 4)};
    const std::vector<IndexDay> expected = quotes.pastIndexDays(index, dates);
    const int members = int(quotes.indexMembers().membersOf(index.codeNumber())->size());

    const qpl::TDFieldSet reply = ask(PastDay, range(20240301, 20240304, "000001", shanghaiIndex));
    ASSERT_EQ(reply.GetUInt32("ErrCode"), 0u);
    const qpl::TDSequence days = reply.GetSequence("HISDATA_LIST");
    ASSERT_EQ(days.Size(), 2);
    for (std::size_t d = 0; d < dates.size(); ++d) {
        SCOPED_TRACE(d);
        EXPECT_EQ(expected[d].memberCount, members);
        const qpl::TDSequence minutes = days.GetEntryByIndex(qsizetype(d)).GetSequence("HISDATA_MIN_LIST");
        ASSERT_EQ(minutes.Size(), 242);
        int countedSlots = 0;
        for (int slot = 0; slot < 242; ++slot) {
            const IndexDay::Minute& minute = expected[d].minutes[size_t(slot)];
            const qpl::TDFieldSet& entry = minutes.GetEntryByIndex(slot);
            // Every member is either up, down or unchanged in each minute, so none is lost or
            // counted twice.
            EXPECT_EQ(minute.upCount + minute.downCount + minute.sameCount, members);
            EXPECT_DOUBLE_EQ(entry.GetDecimal("Price"), minute.level);
            EXPECT_DOUBLE_EQ(entry.GetDecimal("Volume"), double(minute.volume));
            EXPECT_DOUBLE_EQ(entry.GetDecimal("UpCount"), minute.upCount);
            EXPECT_DOUBLE_EQ(entry.GetDecimal("DownCount"), minute.downCount);
            // The unchanged members are not compared from the reply, so up and down together may
            // be fewer than all the members but never more.
            EXPECT_LE(entry.GetDecimal("UpCount") + entry.GetDecimal("DownCount"), members);
            // The comparison adds 1 for a minute in which at least one member stands above or
            // below its reference. All 242 must count, so no minute comes without figures.
            countedSlots += entry.GetDecimal("UpCount") + entry.GetDecimal("DownCount") > 0;
        }
        EXPECT_EQ(countedSlots, 242);
    }
}

namespace {

// Volume and amount of one day in the units of the day bars, so that the two can be compared.
struct DayTotals {
    double volume = 0;
    double amount = 0;
};

// A day's volume and amount: those of its last minute, cumulative from the open.
DayTotals totalsOf(const qpl::TDSequence& minutes)
{
    // Range replies give an average price for each minute, so the amount is worked out from it: an
    // average of 10.5 over 2,000 shares makes 21,000. The list must not be empty.
    const qpl::TDFieldSet& last = minutes.GetEntryByIndex(minutes.Size() - 1);
    const double volume = last.GetDecimal("Volume");
    return {volume, last.GetDecimal("AvgPrice") * volume};
}

// Within a factor of four either way: the walk's days and the members' days
// draw their trading apart.
void expectOfOneSize(double figure, double other)
{
    // For an other of 100 the figure must lie strictly between 25 and 400. That is wide enough for
    // separate draws and still catches a wrong unit, such as lots of 100 in place of shares.
    EXPECT_GT(figure, other / 4);
    EXPECT_LT(figure, other * 4);
}

}  // namespace

// An index's day bars before today come from its own walk, its today and its
// past days' minutes from its members: all of them are of one size, in shares
// and in yuan, as a stock's are.
TEST_F(HistoryServiceTest, AnIndexsPastBarsAreOfTheSizeOfItsMembersDays)
{
    // Four indexes of both exchanges and one stock. The stock goes through the same checks and
    // shows what they mean for an ordinary security.
    struct Case {
        const char* code;
        std::uint32_t marketType;
    };
    for (const Case& c : {Case{"000001", shanghaiIndex}, Case{"000002", shanghaiIndex}, Case{"000016", shanghaiIndex},
                          Case{"399001", shenzhenIndex}, Case{"600000", shanghai}}) {
        SCOPED_TRACE(c.code);
        const std::vector<qpl::TDFieldSet> days = bars(ask(DayRange, range(20240226, 20240305, c.code, c.marketType)));
        ASSERT_EQ(days.size(), 7u);
        // Ends a day earlier than the bars do, because the market's own day is not served as a
        // past day. That leaves six days against seven bars.
        const qpl::TDFieldSet reply = ask(PastDay, range(20240226, 20240304, c.code, c.marketType));
        ASSERT_EQ(reply.GetUInt32("ErrCode"), 0u);
        const qpl::TDSequence pastDays = reply.GetSequence("HISDATA_LIST");
        ASSERT_EQ(pastDays.Size(), 6);
        // Both lists are oldest first and begin on the same day, so one index pairs each bar with
        // its minutes.
        for (std::size_t d = 0; d < 6; ++d) {
            SCOPED_TRACE(days[d].GetUInt32("Date"));
            const DayTotals minutes = totalsOf(pastDays.GetEntryByIndex(qsizetype(d)).GetSequence("HISDATA_MIN_LIST"));
            expectOfOneSize(days[d].GetDecimal("Volume"), minutes.volume);
            expectOfOneSize(days[d].GetDecimal("Amount"), minutes.amount);
        }
        // Today's bar is the members' day, as the snapshot's volume is.
        expectOfOneSize(days[6].GetDecimal("Volume"), days[5].GetDecimal("Volume"));
        // Today's bar comes from another source than the bar before it, so the step between the
        // two is where a jump in size would show.
        expectOfOneSize(days[6].GetDecimal("Amount"), days[5].GetDecimal("Amount"));
    }
}

// Holds one Hong Kong share's history against the prices computed here, the A+H service's current
// minutes and the rows of the daily file.
TEST_F(HistoryServiceTest, AhHistoryIsTheHongKongMarketsOf302MinutesADay)
{
    const Market& market = serverMarket();
    // The shipped list has the code with five digits, while the requests below send it with six.
    const OtherSecurity& share = *OtherMarkets::shipped().hongKongStock(u"01398");
    // Made from the server's own seed and calendar, which is what lets the minutes be compared
    // value by value.
    const OtherPrices prices(market.seed(), market.calendar());

    const qpl::TDFieldSet pastDay = ask(AhPastDay, range(20240304, 20240304, "001398", hongKong));
    ASSERT_EQ(pastDay.GetUInt32("ErrCode"), 0u);
    const qpl::TDSequence pastMinutes = pastDay.GetSequence("HISDATA_LIST").GetEntryByIndex(0).GetSequence("STOCKLIST");
    const OtherDayPath day = *prices.day(share, QDate(2024, 3, 4));
    ASSERT_EQ(pastMinutes.Size(), 302);
    for (int slot = 0; slot < 302; ++slot) {
        EXPECT_DOUBLE_EQ(pastMinutes.GetEntryByIndex(slot).GetDecimal("Price"), day.minutes()[size_t(slot)].price);
        EXPECT_DOUBLE_EQ(pastMinutes.GetEntryByIndex(slot).GetDecimal("Volume"),
                         double(day.minutes()[size_t(slot)].volume));
    }

    // Today's bar is the A+H service's minutes so far.
    const std::vector<qpl::TDFieldSet> days = bars(ask(AhDayRange, range(20240201, 20240305, "001398", hongKong)));
    // Hong Kong trades until 16:00, so the end differs from the 1500 used for the index series.
    qpl::TDFieldSet minuteRequest = minuteSeriesRequest("001398", hongKong, 930, 1600);
    const qpl::TDSequence ahMinutes =
        client_->ask(QStringLiteral("AH_SH_DIST"), 60013, minuteRequest).GetSequence("AHREAL_STOCKDATALIST");
    // figuresOf reads the first entry, so an empty list has to stop the test here.
    ASSERT_GT(ahMinutes.Size(), 0);
    expectBarOf(days.back(), figuresOf(ahMinutes));

    // The days are those of the Hong Kong files.
    MarketMoment moment;
    // The moment is copied out within call(), so the file below is made for the time at which the
    // server's market stands.
    server_->call([&moment](DataServer& server) { moment = server.market().clock().now(); });
    const std::optional<QByteArray> file = multiMarketFile(prices, share, MultiMarketFile::Days20, moment, 0);
    ASSERT_TRUE(file);
    const classlib::DataPacket packet = classlib::readDataPacket(*file);
    ASSERT_GE(packet.rows.size(), days.size());
    // The file may reach further back than the bars do, and both end on the same day. Dropping the
    // surplus from the front lines them up: with 20 rows and 18 bars, bar 0 belongs to row 2.
    const std::size_t skipped = packet.rows.size() - days.size();
    for (std::size_t i = 0; i < days.size(); ++i) {
        const QVariantList& row = packet.rows[skipped + i];
        SCOPED_TRACE(days[i].GetUInt32("Date"));
        // Only the last eight digits of the first column are the date; the remainder drops
        // whatever stands before them, so 120240305 would leave 20240305.
        EXPECT_EQ(row.at(0).toLongLong() % 100'000'000, qint64(days[i].GetUInt32("Date")));
        EXPECT_DOUBLE_EQ(row.at(4).toDouble(), days[i].GetDecimal("Close"));
        EXPECT_DOUBLE_EQ(row.at(6).toDouble(), days[i].GetDecimal("Volume"));
    }
}

// A second server is built from scratch and asked the same things. The replies are compared whole,
// so any field that depended on timing or on earlier requests would show up.
TEST_F(HistoryServiceTest, TwoServersWithOneSeedGiveTheSameReplies)
{
    const std::unique_ptr<TestServer> other = closedServer();
    RawClient otherClient(other->port());
    otherClient.logIn(QString::fromLatin1(Active));
    const std::pair<std::uint32_t, qpl::TDFieldSet> requests[] = {
        {DayCount, count(20240305, -450, "600519", shanghai)},
        {WeekCount, count(20240305, -450, "000001", shanghaiIndex)},
        {MinuteCount, count(3051500, -2000, "300750", market_type::toServer(0))},
        {PastDay, range(20240301, 20240301, "510050", market_type::toServer(12))},
    };
    for (const auto& [id, fields] : requests) {
        SCOPED_TRACE(id);
        const qpl::TDFieldSet reply = ask(id, fields);
        // Two servers could also agree on an error, so success is checked before the replies are
        // compared.
        EXPECT_EQ(reply.GetUInt32("ErrCode"), 0u);
        EXPECT_EQ(reply, otherClient.ask(HistoryServiceName, id, fields));
    }
}

// Sends requests that are wrong in one respect each and expects an error code for each of them.
// Which code it is doesn't matter here, only that it isn't 0.
TEST_F(HistoryServiceTest, BadRequestsGetAnError)
{
    qpl::TDFieldSet numericCode = range(20240226, 20240305, "600000", shanghai);
    qpl::TDSequence wrongCode;
    qpl::TDFieldSet wrongEntry;
    // The code as a number, where codes() sends text.
    wrongEntry.AddUInt32(QStringLiteral("CodeNum"), 600000);
    wrongEntry.AddUInt32(QStringLiteral("MarketType"), shanghai);
    wrongCode.AddEntry(wrongEntry);
    numericCode.AddSequence(QStringLiteral("HISDATA_SECUCODESEQ"), wrongCode);
    qpl::TDFieldSet textDate = count(20240305, -10, "600000", shanghai);
    textDate.AddUtf8(QStringLiteral("BaseDate"), QStringLiteral("20240305"));
    qpl::TDFieldSet noCodes = range(20240226, 20240305, "600000", shanghai);
    // The sequence is there but has no entry, which is a different case from the request without
    // any fields.
    noCodes.AddSequence(QStringLiteral("HISDATA_SECUCODESEQ"), qpl::TDSequence{});
    qpl::TDFieldSet hugeDateList;
    qpl::TDSequence manyDates;
    // The same day a thousand times over. That day can be served as a past day, so what is wrong
    // is the length of the list and not a date in it.
    for (int i = 0; i < 1000; ++i) {
        qpl::TDFieldSet entry;
        entry.AddUInt32(QStringLiteral("Date"), 20240304);
        manyDates.AddEntry(entry);
    }
    hugeDateList.AddAscii(QStringLiteral("CodeNum"), QByteArray("600000"));
    hugeDateList.AddUInt32(QStringLiteral("MarketType"), shanghai);
    hugeDateList.AddSequence(QStringLiteral("HISDATELIST"), manyDates);

    // The extreme counts and bases are aimed at the arithmetic: the lowest 32-bit value has no
    // positive counterpart in 32 bits, and the largest base fits no date. The impossible days and
    // minutes, such as month 13 or minute 75, are numbers like any other until they are taken
    // apart.
    const struct {
        const char* what;
        std::uint32_t messageId;
        qpl::TDFieldSet fields;
    } cases[] = {
        {"unknown code", DayRange, range(20240226, 20240305, "699999", shanghai)},
        {"code of the other exchange", DayRange, range(20240226, 20240305, "600000", market_type::toServer(0))},
        {"H code of no pair", AhDayRange, range(20240226, 20240305, "099999", hongKong)},
        {"begin before the calendar", DayRange, range(20100104, 20240305, "600000", shanghai)},
        {"end after the calendar", DayRange, range(20240226, 20300101, "600000", shanghai)},
        {"no such day", DayRange, range(20241301, 20241305, "600000", shanghai)},
        {"begin after end", DayRange, range(20240305, 20240226, "600000", shanghai)},
        {"zero days", DayCount, count(20240305, 0, "600000", shanghai)},
        {"most negative count", DayCount, count(20240305, std::numeric_limits<std::int32_t>::min(), "600000", shanghai)},
        {"largest count", WeekCount, count(20240305, std::numeric_limits<std::int32_t>::max(), "600000", shanghai)},
        {"base outside the calendar", MonthCount, count(99999999, -10, "600000", shanghai)},
        {"huge base", DayCount, count(std::numeric_limits<std::uint64_t>::max(), -10, "600000", shanghai)},
        {"no such minute", MinuteCount, count(13401500, -10, "600000", shanghai)},
        {"minute past the hour", MinuteRange, range(3050975, 3051130, "600000", shanghai, true)},
        {"code as a number", DayRange, numericCode},
        {"base as text", DayCount, textDate},
        {"no code", DayRange, noCodes},
        {"nothing at all", DayRange, qpl::TDFieldSet{}},
        {"past day kept no more", PastDay, range(20240102, 20240102, "600000", shanghai)},
        {"past day today", PastDay, range(20240305, 20240305, "600000", shanghai)},
        {"date list too long", PastDay, hugeDateList},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_NE(ask(c.messageId, c.fields).GetUInt32("ErrCode"), 0u);
    }
    // A good request after all the bad ones shows that the connection is still open and that the
    // service still answers.
    EXPECT_EQ(ask(DayRange, range(20240226, 20240305, "600000", shanghai)).GetUInt32("ErrCode"), 0u);
}

// The ex-rights table is served as made from the market, with the events up
// to the market's day.
TEST_F(HistoryServiceTest, TheExRightsTableIsServedUpToTheMarketsDay)
{
    // Talks to the server's HTTP port over a plain socket, because the table is a file and no
    // message of the history service.
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, server_->httpPort());
    ASSERT_TRUE(socket.waitForConnected(10000));
    socket.write("GET /basedata/qg.DAT HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
    QByteArray received;
    // The request doesn't ask for the connection to be closed, so the loop ends either when the
    // server closes it or when nothing has arrived for ten seconds.
    while (socket.state() == QAbstractSocket::ConnectedState && socket.waitForReadyRead(10000))
        received += socket.readAll();
    // Takes what came in together with the close, since the loop ends as soon as the state
    // changes.
    received += socket.readAll();
    // The body starts after the blank line that ends the headers; 4 is the length of that
    // separator.
    const QByteArray body = received.mid(received.indexOf("\r\n\r\n") + 4);
    EXPECT_TRUE(received.startsWith("HTTP/1.1 200"));
    EXPECT_EQ(body, exRightsTable(fullMarket(), TradingCalendar::shipped(), MarketSeed, QDate(2024, 3, 5)));
    // A table made up to a much later day has to differ. If it didn't, the check above would say
    // nothing about where the events stop.
    EXPECT_NE(body, exRightsTable(fullMarket(), TradingCalendar::shipped(), MarketSeed, QDate(2026, 12, 31)));
}

}  // namespace
