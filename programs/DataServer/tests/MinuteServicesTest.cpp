/*
 * Asks a running server for minute series, call auctions and deals, and compares the replies with
 * paths, auctions, deals and snapshots worked out here from the same seed. The server's answers
 * depend on its clock, so a test sets the time first, then asks, and where it has subscribed moves
 * the time on and collects the pushes. Request builders make the messages, and entriesOf checks a
 * reply's frame before handing over its list. Fields are compared with the figures exactly or to
 * within double rounding.
 */
#include "ReplayedServer.h"

#include "ReplayedServices.h"

#include "classlib/ChinaClock.h"
#include "DataServer/market/CallAuction.h"
#include "DataServer/market/DayDeals.h"
#include "DataServer/market/DayPath.h"
#include "DataServer/market/Market.h"
#include "DataServer/market/MarketClock.h"
#include "DataServer/market/MarketQuotes.h"
#include "DataServer/market/MarketType.h"
#include "DataServer/market/TradingCalendar.h"
#include "DataServer/services/MarketServices.h"

#include "FullMarket.h"

#include "FieldSetTesting.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>

using namespace dataserver;
using namespace dataserver::test;

namespace {

const QString L1 = QStringLiteral("L1_DIST");
// The message id selects the service. Pushes carry the id of the request that subscribed to them,
// which is how the auction test recognises them.
constexpr std::uint32_t MinuteSeries = 67028;
constexpr std::uint32_t Auction = 67038;
constexpr std::uint32_t Deals = 67011;
constexpr std::uint32_t IndexSnapshots = 67019;

// The times are numbers, either hhmm or hhmmss, so 930 and 93000 mean the same moment.
qpl::TDFieldSet minuteRequest(const char* code, int marketType, qint32 begin, qint32 end)
{
    qpl::TDFieldSet fields = securityFields(code, marketType);
    fields.AddInt32(QStringLiteral("BeginTime"), begin);
    fields.AddInt32(QStringLiteral("EndTime"), end);
    return fields;
}

// An openDate of 0 asks for the auction of the current day. Command 0 asks for it and, while it is
// still running, subscribes to its pushes; command 1 ends the subscription.
qpl::TDFieldSet auctionRequest(const char* code, int marketType, std::uint32_t openDate, std::uint32_t command = 0)
{
    qpl::TDFieldSet fields;
    fields.AddUInt32(QStringLiteral("OpenDate"), openDate);
    const qpl::TDFieldSet security = securityFields(code, marketType);
    // The fields are copied one by one so that OpenDate stands in front of those naming the
    // security.
    for (int i = 0; i < security.FieldCount(); ++i)
        fields.addFieldOf(security, i);
    fields.AddUInt32(QStringLiteral("CommandType"), command);
    return fields;
}

// The count is an upper bound on the latest deals returned. Zero is allowed and gives an empty
// list, while a negative count is answered with an error.
qpl::TDFieldSet dealRequest(const char* code, int marketType, qint32 count)
{
    qpl::TDFieldSet fields = securityFields(code, marketType);
    fields.AddInt32(QStringLiteral("DealCount"), count);
    return fields;
}

// A successful reply names the security and carries the list, whose entries
// each hold the fields the client reads.
std::vector<qpl::TDFieldSet> entriesOf(const qpl::TDFieldSet& reply, const QString& list,
                                       const std::vector<QString>& entryFields)
{
    EXPECT_EQ(reply.GetUInt32(QStringLiteral("ErrCode")), 0u) << GetStringOptional(reply, QStringLiteral("ErrMsg"))
                                                                     .toStdString();
    EXPECT_TRUE(reply.IsHasField(QStringLiteral("CodeNum")));
    EXPECT_TRUE(reply.IsHasField(QStringLiteral("MarketType")));
    // A missing list is recorded as a failure before the empty result is returned, so a test that
    // expects no entries cannot pass on a reply without a list.
    if (!reply.IsHasField(list)) {
        ADD_FAILURE() << "no " << list.toStdString();
        return {};
    }
    const qpl::TDSequence sequence = reply.GetSequence(list);
    for (const qpl::TDFieldSet& entry : sequence.entries()) {
        for (const QString& name : entryFields)
            EXPECT_TRUE(entry.IsHasField(name)) << name.toStdString();
    }
    // Qualified because the function of that name in qpl_testing is meant, not this one.
    return qpl_testing::entriesOf(sequence);
}

const std::vector<QString> stockMinuteFields{"Price", "AvePrice", "Volume"};
const std::vector<QString> indexMinuteFields{"Price", "NPrice", "Volume", "Amount", "UpCount", "DownCount"};
const std::vector<QString> auctionFields{"Price", "AvePrice", "Volume", "Direction"};
const std::vector<QString> dealFields{"FlagMoment", "Price", "Volume", "DealCount"};

// Sends each request to the L1 service and waits for its reply. Channel 1 is the default; tests
// that subscribe choose other channels so that pushes can be told apart.
class MinuteServicesTest : public ReplayedServerTest {
protected:
    qpl::TDFieldSet ask(std::uint32_t messageId, const qpl::TDFieldSet& fields, std::uint32_t channel = 1)
    {
        return client_.ask(L1, messageId, fields, channel);
    }
};

TEST_F(MinuteServicesTest, MinuteSeriesRunsToTheClocksSlotInBothEndForms)
{
    const DayPath path = DayPath::make(security("600000", 10), replayDay, MarketSeed);
    // Half a minute into slot 30, so the series has the 31 slots from 0 to 30, the running minute
    // included.
    setTime(QTime(10, 0, 30));
    // The end is cut at the clock: 1500 yields no more than 1000 does. Numbers of both lengths are
    // tried, because 1000 and 95959 can only be told apart by their size.
    const struct {
        qint32 end;
        size_t entries;
    } cases[] = {
        {1500, 31},    // up to the clock's slot 30
        {1000, 31},    // hhmm 10:00 is slot 30
        {95959, 30},   // hhmmss 09:59:59 is slot 29
        {100030, 31},  // the clock's moment
        {92500, 0},    // before the first slot
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.end);
        const std::vector<qpl::TDFieldSet> entries =
            entriesOf(ask(MinuteSeries, minuteRequest("600000", 10, 930, c.end)),
                      QStringLiteral("REAL_STOCKDATALIST"), stockMinuteFields);
        ASSERT_EQ(entries.size(), c.entries);
        for (size_t slot = 0; slot < entries.size(); ++slot) {
            const MinuteSlot& minute = path.minutes()[slot];
            EXPECT_DOUBLE_EQ(entries[slot].GetDecimal(QStringLiteral("Price")), minute.price);
            EXPECT_DOUBLE_EQ(entries[slot].GetDecimal(QStringLiteral("Volume")), double(minute.volume));
            // Amount and volume are running totals, so their quotient is the average price since
            // the start of the day. Without any volume the price itself is expected, which avoids
            // a division by zero.
            EXPECT_DOUBLE_EQ(entries[slot].GetDecimal(QStringLiteral("AvePrice")),
                             minute.volume ? minute.amount / double(minute.volume) : minute.price);
        }
    }
    // One second before the first slot the reply is still a success, with an empty list.
    setTime(QTime(9, 29, 59));
    EXPECT_TRUE(entriesOf(ask(MinuteSeries, minuteRequest("600000", 10, 930, 1500)),
                          QStringLiteral("REAL_STOCKDATALIST"), stockMinuteFields)
                    .empty());
    // At 15:00 the last slot has been reached and the list is complete.
    setTime(QTime(15, 0));
    EXPECT_EQ(entriesOf(ask(MinuteSeries, minuteRequest("600000", 10, 930, 1500)),
                        QStringLiteral("REAL_STOCKDATALIST"), stockMinuteFields)
                  .size(),
              size_t(minuteSlotCount));
}

// The moment of a minute slot of the replayed day.
MarketMoment replayMoment(int slot)
{
    // The afternoon starts at slot 121, hence the shift: slot 121 is 13:00 and slot 241 is 15:00.
    const QTime time = slot <= 120 ? QTime(9, 30).addSecs(slot * 60) : QTime(13, 0).addSecs((slot - 121) * 60);
    return {QDateTime(replayDay, time), replayDay, sessionPhaseAt(time), slot};
}

// An index's minutes are what its snapshots show at each slot: the level, the
// second line and the counts of its members, which add up to the members.
TEST_F(MinuteServicesTest, AnIndexsMinutesAreItsSnapshotsAtEverySlot)
{
    // A market of the test's own, made from the same seed, supplies the expected snapshots without
    // asking the server.
    const MarketClock clock(TradingCalendar::shipped());
    const Market market(MarketSeed, clock);
    const MarketQuotes quotes(market);
    // At the close every slot is served, so a single reply covers the whole day.
    setTime(QTime(15, 0));
    for (const auto& [code, marketType] : {std::pair("000001", 19), {"399006", 9}}) {
        SCOPED_TRACE(code);
        const Security& index = *quotes.find(marketType, QString::fromLatin1(code));
        const int members = int(quotes.indexMembers().membersOf(index.codeNumber())->size());
        const std::vector<qpl::TDFieldSet> entries =
            entriesOf(ask(MinuteSeries, minuteRequest(code, marketType, 930, 1500)),
                      QStringLiteral("REAL_INDEXDATALIST"), indexMinuteFields);
        ASSERT_EQ(entries.size(), size_t(minuteSlotCount));
        int risingSlots = 0;
        for (int slot = 0; slot < minuteSlotCount; ++slot) {
            SCOPED_TRACE(slot);
            const QuoteSnapshot snapshot = *quotes.snapshot(index, replayMoment(slot));
            const qpl::TDFieldSet& entry = entries[size_t(slot)];
            // Compared without a tolerance: the value has to come through the message unchanged.
            EXPECT_EQ(entry.GetDecimal(QStringLiteral("Price")), snapshot.last);
            EXPECT_EQ(entry.GetDecimal(QStringLiteral("NPrice")), snapshot.equalWeighted);
            EXPECT_EQ(entry.GetDecimal(QStringLiteral("Volume")), double(snapshot.volume));
            EXPECT_EQ(entry.GetDecimal(QStringLiteral("Amount")), snapshot.amount);
            // In the minute list the counts travel as decimals, so they are read as such and
            // compared with the snapshot's whole numbers.
            const double up = entry.GetDecimal(QStringLiteral("UpCount"));
            const double down = entry.GetDecimal(QStringLiteral("DownCount"));
            EXPECT_EQ(up, snapshot.upCount);
            EXPECT_EQ(down, snapshot.downCount);
            // The entry has no count of unchanged members. The snapshot supplies it, and together
            // the three must account for every member.
            EXPECT_EQ(up + down + snapshot.sameCount, members);
            risingSlots += up > 0;
        }
        // If no member ever rose, comparing the counts would have meant comparing zeros.
        EXPECT_GT(risingSlots, 0);
    }
}

TEST_F(MinuteServicesTest, TheMinuteOfTheMomentIsTheServedSnapshot)
{
    // A time inside a minute, to show that the running minute and the snapshot agree before the
    // minute is over.
    setTime(QTime(10, 0, 30));
    const std::vector<qpl::TDFieldSet> entries = entriesOf(
        ask(MinuteSeries, minuteRequest("000001", 19, 930, 1500)), QStringLiteral("REAL_INDEXDATALIST"),
        indexMinuteFields);
    ASSERT_EQ(entries.size(), 31u);
    // Snapshots are requested with a sequence of securities, even for one, unlike the minute
    // series, which names its security directly.
    qpl::TDSequence codes;
    codes.AddEntry(securityFields("000001", 19));
    qpl::TDFieldSet subscription;
    subscription.AddUInt32(QStringLiteral("CommandType"), 0);
    subscription.AddSequence(QStringLiteral("L1_SECUCODESEQ"), codes);
    // Channel 2 keeps this subscription apart from the minute request on channel 1.
    const qpl::TDFieldSet snapshot = ask(IndexSnapshots, subscription, 2);
    ASSERT_EQ(snapshot.GetUInt32(QStringLiteral("ErrCode")), 0u);
    // The last entry is slot 30, the minute the clock is in.
    const qpl::TDFieldSet& minute = entries.back();
    EXPECT_EQ(minute.GetDecimal(QStringLiteral("Price")), snapshot.GetDecimal(QStringLiteral("NowPrice")));
    EXPECT_EQ(minute.GetDecimal(QStringLiteral("NPrice")), snapshot.GetDecimal(QStringLiteral("NPrice")));
    EXPECT_EQ(minute.GetDecimal(QStringLiteral("UpCount")), snapshot.GetUInt32(QStringLiteral("UpNum")));
    EXPECT_EQ(minute.GetDecimal(QStringLiteral("DownCount")), snapshot.GetUInt32(QStringLiteral("DownNum")));
}

TEST_F(MinuteServicesTest, TheCallAuctionRunsUpToNowAndPushesItsSteps)
{
    const Security& stock = security("600000", 10);
    const DayPath path = DayPath::make(stock, replayDay, MarketSeed);
    const CallAuction auction = CallAuction::make(stock, path, replayDay, MarketSeed);
    // Compares entries with the first count steps of the auction, so a list must start at the
    // first step even when it arrives as a push. A failed ASSERT leaves only this lambda, not the
    // test.
    const auto expectSteps = [&](const std::vector<qpl::TDFieldSet>& entries, size_t count) {
        ASSERT_EQ(entries.size(), count);
        for (size_t step = 0; step < count; ++step) {
            const AuctionFigures& figures = auction.steps()[step];
            EXPECT_DOUBLE_EQ(entries[step].GetDecimal(QStringLiteral("Price")), figures.price);
            EXPECT_DOUBLE_EQ(entries[step].GetDecimal(QStringLiteral("Volume")), double(figures.matchedVolume));
        }
    };

    setTime(QTime(9, 20));
    const std::uint32_t today = 20240305;
    // At 9:20 the auction is still running: 51 steps are there and the rest must follow as pushes
    // on channel 7.
    expectSteps(entriesOf(ask(Auction, auctionRequest("600000", 10, today), 7), QStringLiteral("CAMinuteDataList"),
                          auctionFields),
                51);

    // A past day's auction does not change: its subscriber gets no pushes.
    const std::uint32_t yesterday = 20240304;
    // Sent on channel 8, so that any push belonging to it would be caught by the channel check
    // below.
    ASSERT_EQ(ask(Auction, auctionRequest("000001", 0, yesterday), 8).GetUInt32(QStringLiteral("ErrCode")), 0u);

    // By 9:26 the auction is over, and the jump makes the server push what has been added since
    // 9:20.
    setTime(QTime(9, 26));
    ASSERT_TRUE(client_.waitForPublications(1));
    // A reply comes after the pushes of the round that was under way.
    ask(Deals, dealRequest("600000", 10, 1));
    const std::vector<qpl::Frame> pushes = client_.takePublications();
    for (const qpl::Frame& push : pushes) {
        EXPECT_EQ(push.channel, 7u);
        EXPECT_EQ(push.messageId, Auction);
    }
    // There is at least one push, as the wait above has confirmed. The last one must hold the
    // auction from its first step to its end, not just the new steps.
    const qpl::Frame& last = pushes.back();
    const std::vector<qpl::TDFieldSet> final =
        entriesOf(last.fields, QStringLiteral("CAMinuteDataList"), auctionFields);
    expectSteps(final, CallAuction::stepCount);
    // The auction's final price is the price at which the day opens.
    EXPECT_DOUBLE_EQ(final.back().GetDecimal(QStringLiteral("Price")), path.open());

    // Removing the subscription succeeds even though the auction has already ended.
    EXPECT_EQ(ask(Auction, auctionRequest("600000", 10, today, 1), 7).GetUInt32(QStringLiteral("ErrCode")), 0u);
}

TEST_F(MinuteServicesTest, APastDaysAuctionIsWhole)
{
    // The clock stands early in today's auction, so a reply cut off at the current time would be
    // too short for the past day.
    setTime(QTime(9, 16));
    const Security& stock = security("000001", 0);
    const QDate past(2024, 3, 4);
    const CallAuction auction =
        CallAuction::make(stock, DayPath::make(stock, past, MarketSeed), past, MarketSeed);
    const std::vector<qpl::TDFieldSet> entries = entriesOf(ask(Auction, auctionRequest("000001", 0, 20240304)),
                                                           QStringLiteral("CAMinuteDataList"), auctionFields);
    ASSERT_EQ(entries.size(), size_t(CallAuction::stepCount));
    // What the last step has matched is the volume with which the day opens.
    EXPECT_DOUBLE_EQ(entries.back().GetDecimal(QStringLiteral("Volume")), double(auction.openingVolume()));
}

TEST_F(MinuteServicesTest, OpenDateMayBeWrittenAsText)
{
    setTime(QTime(9, 16));
    const qpl::TDFieldSet asNumber = ask(Auction, auctionRequest("000001", 0, 20240304));
    qpl::TDFieldSet asAscii = auctionRequest("000001", 0, 20240304);
    asAscii.AddAscii(QStringLiteral("OpenDate"), QByteArray("20240304"));
    qpl::TDFieldSet asUtf8 = auctionRequest("000001", 0, 20240304);
    asUtf8.AddUtf8(QStringLiteral("OpenDate"), QStringLiteral("20240304"));
    // Whole replies are compared, so the form of the date must leave no trace in the answer.
    EXPECT_EQ(ask(Auction, asAscii), asNumber);
    EXPECT_EQ(ask(Auction, asUtf8), asNumber);

    qpl::TDFieldSet zeroText = auctionRequest("000001", 0, 0);
    zeroText.AddAscii(QStringLiteral("OpenDate"), QByteArray("0"));
    // Zero written as text also means the current day, which is 5 March 2024 in the replay.
    EXPECT_EQ(ask(Auction, zeroText), ask(Auction, auctionRequest("000001", 0, 20240305)));
}

TEST_F(MinuteServicesTest, OnlyARunningAuctionIsKeptForItsPushes)
{
    // The count is read inside replay_.call, which passes the server to the lambda.
    const auto watched = [this] {
        std::size_t count = 0;
        replay_.call([&](DataServer& s) { count = s.marketServices().callAuction().watchedCount(); });
        return count;
    };
    setTime(QTime(9, 20));
    ASSERT_EQ(ask(Auction, auctionRequest("000001", 0, 20240304), 8).GetUInt32(QStringLiteral("ErrCode")), 0u);
    EXPECT_EQ(watched(), 0u) << "a past day is answered once";

    // Deliberately not in order of code, so that the order of the pushes checked below cannot
    // simply be the order of subscribing.
    const std::vector<std::pair<const char*, int>> codes = {{"600000", 10}, {"000001", 0}, {"601318", 10},
                                                            {"300750", 0}, {"000002", 0}};
    for (const auto& [code, marketType] : codes)
        ASSERT_EQ(ask(Auction, auctionRequest(code, marketType, 0), 7).GetUInt32(QStringLiteral("ErrCode")), 0u);
    EXPECT_EQ(watched(), codes.size());

    setTime(QTime(9, 26));
    // One push for each security is enough, because the jump to 9:26 takes every auction straight
    // to its end.
    ASSERT_TRUE(client_.waitForPublications(codes.size()));
    EXPECT_EQ(watched(), 0u) << "pushed to their end";
    // Every run pushes the securities in the same order.
    QStringList pushed;
    for (const qpl::Frame& push : client_.takePublications())
        pushed << push.fields.GetAscii(QStringLiteral("CodeNum"));
    // Ascending by code, whatever the market type. The exact list also shows that no security was
    // pushed twice.
    EXPECT_EQ(pushed, (QStringList{"000001", "000002", "300750", "600000", "601318"}));

    ASSERT_EQ(ask(Auction, auctionRequest("600036", 10, 0), 7).GetUInt32(QStringLiteral("ErrCode")), 0u);
    EXPECT_EQ(watched(), 0u) << "a finished auction is answered once";
}

// Uses a server and a client of its own and moves the clock from one day to the next, so the
// removal is sent on a later day than the subscription it has to end.
TEST(CallAuctionSubscription, ARemovalDropsTheSecuritysItemsOfEveryDay)
{
    TestServer server;
    RawClient client(server.port());
    client.logIn(QString::fromLatin1(Active));
    // The day is captured by value because the clock function goes on being called after this
    // lambda has returned.
    const auto at = [](QDate day) {
        classlib::setChinaClock([=] { return QDateTime(day, QTime(9, 20), classlib::chinaZone()); });
    };
    // An open date of 0 ties both subscriptions to 4 March, the day on show at that time.
    at(QDate(2024, 3, 4));
    ASSERT_EQ(client.ask(L1, Auction, auctionRequest("600000", 10, 0), 5).GetUInt32("ErrCode"), 0u);
    ASSERT_EQ(client.ask(L1, Auction, auctionRequest("000001", 0, 0), 5).GetUInt32("ErrCode"), 0u);
    at(QDate(2024, 3, 5));
    ASSERT_EQ(client.ask(L1, Auction, auctionRequest("600000", 10, 20240301), 5).GetUInt32("ErrCode"), 0u);
    // The day on show has moved on since the subscription.
    ASSERT_EQ(client.ask(L1, Auction, auctionRequest("600000", 10, 0, 1), 5).GetUInt32("ErrCode"), 0u);
    // Items consist of the code number and the day, and 1000001 is 000001 in market type 0. A
    // removal that looked only for 5 March would have left the item of 600000 for 4 March behind.
    server.call([](DataServer& s) { EXPECT_EQ(s.subscriptions().items({1, 5}), QStringList{"1000001|20240304"}); });
    // Clears the clock set above, which would otherwise stay in force for the tests that follow.
    classlib::setChinaClock({});
}

// The deals of the whole minute the clock is in show, as its snapshot counts them.
TEST_F(MinuteServicesTest, DealsAreTheLatestOfTheMinutesShown)
{
    const Security& stock = security("600000", 10);
    const DayPath path = DayPath::make(stock, replayDay, MarketSeed);
    // The deals are built on both the path and the auction, so all three must use the same
    // security, day and seed to match the server's.
    const DayDeals deals =
        DayDeals::make(stock, path, CallAuction::make(stock, path, replayDay, MarketSeed), replayDay, MarketSeed);
    setTime(QTime(10, 0, 30));
    // Makes sure that deals exist between 10:00:30 and 10:00:59. Otherwise a server that stopped
    // at the clock's second would give the same list.
    ASSERT_GT(deals.latest(QTime(10, 0, 59), 100'000).size(), deals.latest(QTime(10, 0, 30), 100'000).size())
        << "the minute trades after the clock's second";
    // Covers none, one, a usual number and more than the day can hold; the largest count must
    // return all deals up to the end of the minute.
    for (const qint32 count : {0, 1, 20, std::numeric_limits<qint32>::max()}) {
        SCOPED_TRACE(count);
        const std::span<const Deal> expected = deals.latest(QTime(10, 0, 59), count);
        const std::vector<qpl::TDFieldSet> entries =
            entriesOf(ask(Deals, dealRequest("600000", 10, count)), QStringLiteral("DealData_List"), dealFields);
        ASSERT_EQ(entries.size(), expected.size());
        for (size_t i = 0; i < entries.size(); ++i) {
            // One number holds side and time: a sale at 10:00:05 is 1100005, and a deal of another
            // side at that second is 100005. The remainder by 1000000 gives hhmmss and the
            // quotient gives the side.
            const std::uint32_t flagMoment = entries[i].GetUInt32(QStringLiteral("FlagMoment"));
            const QTime& time = expected[i].time;
            EXPECT_EQ(flagMoment % 1000000, std::uint32_t(time.hour() * 10000 + time.minute() * 100 + time.second()));
            EXPECT_EQ(flagMoment / 1000000, expected[i].side == DealSide::Sell ? 1u : 0u);
            EXPECT_DOUBLE_EQ(entries[i].GetDecimal(QStringLiteral("Price")), expected[i].price);
            EXPECT_DOUBLE_EQ(entries[i].GetDecimal(QStringLiteral("Volume")), double(expected[i].volume));
        }
    }
    // The request succeeds and its list is empty; an index is not treated as an unknown security.
    EXPECT_TRUE(entriesOf(ask(Deals, dealRequest("000001", 19, 10)), QStringLiteral("DealData_List"), dealFields)
                    .empty())
        << "an index has no deals";
}

// The deal list and the snapshot say the same of where the market stands: the
// deals' volume adds up to the snapshot's, inside a minute and at its start.
TEST_F(MinuteServicesTest, DealsAddUpToTheSnapshotsVolume)
{
    const MarketClock clock(TradingCalendar::shipped());
    const Market market(MarketSeed, clock);
    const MarketQuotes quotes(market);
    const Security& stock = security("600000", 10);
    // The start, the middle and the last second of a minute. The first two lie in the same slot
    // and so must give the same volume.
    for (const QTime time : {QTime(10, 0), QTime(10, 0, 30), QTime(13, 45, 59)}) {
        SCOPED_TRACE(time.toString().toStdString());
        setTime(time);
        const std::vector<qpl::TDFieldSet> entries =
            entriesOf(ask(Deals, dealRequest("600000", 10, std::numeric_limits<qint32>::max())),
                      QStringLiteral("DealData_List"), dealFields);
        // Volumes are whole numbers, which a double adds without rounding at this size, so the sum
        // can be compared exactly.
        double volume = 0;
        for (const qpl::TDFieldSet& entry : entries)
            volume += entry.GetDecimal(QStringLiteral("Volume"));
        // The slot is derived from the time here, so all seconds of a minute lead to the same
        // snapshot volume.
        const QuoteSnapshot snapshot =
            *quotes.snapshot(stock, {QDateTime(replayDay, time), replayDay, sessionPhaseAt(time), minuteSlotAt(time)});
        EXPECT_EQ(volume, double(snapshot.volume));
    }
}

TEST_F(MinuteServicesTest, TwoServersWithOneSeedGiveTheSameReplies)
{
    setTime(QTime(11, 0));
    // A second server beside the fixture's, with its own client. Its time must be set to the same
    // moment, or the lists would differ in length.
    ReplayedServer other;
    other.setTime(QTime(11, 0));
    const std::pair<std::uint32_t, qpl::TDFieldSet> requests[] = {
        {MinuteSeries, minuteRequest("300750", 0, 930, 1500)},
        {Auction, auctionRequest("300750", 0, 20240305)},
        {Deals, dealRequest("300750", 0, 100)},
    };
    for (const auto& [messageId, fields] : requests)
        EXPECT_EQ(ask(messageId, fields), other.client().ask(L1, messageId, fields)) << messageId;
}

using qpl_testing::with;
using qpl_testing::without;

// Most rows start from a request that is valid at 10:00 and change or remove a single field, so
// the error can only be due to that field.
TEST_F(MinuteServicesTest, BadInputIsAnsweredWithAnError)
{
    setTime(QTime(10, 0));
    const qpl::TDFieldSet minutes = minuteRequest("600000", 10, 930, 1500);
    const qpl::TDFieldSet auction = auctionRequest("600000", 10, 20240305);
    const qpl::TDFieldSet deals = dealRequest("600000", 10, 20);
    // Some rows have the right type but an impossible value: 961 would be minute 61, 246000 would
    // be 24:60:00, and 20241345 has a month 13. Others are real dates that cannot be served: 6
    // March is tomorrow in the replay and 9 March is a Saturday.
    const struct {
        const char* what;
        std::uint32_t messageId;
        qpl::TDFieldSet fields;
    } cases[] = {
        {"unknown code", MinuteSeries, minuteRequest("999998", 10, 930, 1500)},
        {"code of another market", Deals, dealRequest("600000", 0, 5)},
        {"no market of that type", Deals, with(deals, "MarketType", std::uint32_t(0x40001))},
        {"code not six digits", MinuteSeries, with(minutes, "CodeNum", QStringLiteral("60000"))},
        {"code missing", Deals, without(deals, "CodeNum")},
        {"code of the wrong type", Auction, with(auction, "CodeNum", std::uint32_t(600000))},
        {"market type negative", MinuteSeries, with(minutes, "MarketType", std::int32_t(-1))},
        {"begin time not a time", MinuteSeries, with(minutes, "BeginTime", std::int32_t(961))},
        {"end time negative", MinuteSeries, with(minutes, "EndTime", std::int32_t(-1500))},
        {"end time too large", MinuteSeries, with(minutes, "EndTime", std::int32_t(246000))},
        {"end time a text", MinuteSeries, with(minutes, "EndTime", QStringLiteral("1500"))},
        {"deal count negative", Deals, with(deals, "DealCount", std::int32_t(-5))},
        {"deal count missing", Deals, without(deals, "DealCount")},
        {"deal count a decimal", Deals, with(deals, "DealCount", 20.5)},
        {"command type unknown", Auction, with(auction, "CommandType", std::uint32_t(7))},
        {"open date not a date", Auction, with(auction, "OpenDate", QStringLiteral("yesterday"))},
        {"open date in the future", Auction, with(auction, "OpenDate", std::uint32_t(20240306))},
        {"open date a Saturday", Auction, with(auction, "OpenDate", std::uint32_t(20240309))},
        {"open date outside the calendar", Auction, with(auction, "OpenDate", std::uint32_t(19990104))},
        {"open date nonsense", Auction, with(auction, "OpenDate", std::uint32_t(20241345))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const qpl::TDFieldSet reply = ask(c.messageId, c.fields, 3);
        // Any code other than 0 will do, but a message must come with it.
        EXPECT_NE(reply.GetUInt32(QStringLiteral("ErrCode")), 0u);
        EXPECT_TRUE(reply.IsHasField(QStringLiteral("ErrMsg")));
    }
    // The session goes on being served.
    EXPECT_EQ(ask(Deals, deals).GetUInt32(QStringLiteral("ErrCode")), 0u);
}

}  // namespace
