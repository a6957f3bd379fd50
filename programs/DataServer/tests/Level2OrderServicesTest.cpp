/*
 * Drives a running server through a client and compares its level-2 order replies and pushes with
 * a model built in the test from the same seed. The client asks a service for a message, and the
 * answer is checked field by field against queues, day orders or cancellations computed for the
 * same moment. Moving the clock forward makes the server push to the channels that asked before,
 * so the push tests set a time, ask, set a later time and then wait. A second fixture replaces the
 * process-wide China clock to carry subscriptions over a night.
 */
#include "ReplayedServer.h"

#include "DataServer/l2orders/Level2OrderServices.h"
#include "DataServer/market/DayPath.h"
#include "DataServer/market/Market.h"
#include "DataServer/market/MarketClock.h"
#include "DataServer/market/MarketQuotes.h"
#include "DataServer/market/MarketType.h"
#include "DataServer/market/TradingCalendar.h"
#include "DataServer/market/level2/CancelledOrders.h"
#include "DataServer/market/level2/DayOrders.h"
#include "DataServer/market/level2/OrderQueues.h"

#include "FieldSetTesting.h"
#include "FullMarket.h"
#include "MarketMoments.h"

#include "classlib/ChinaClock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <set>

using namespace dataserver;
using namespace dataserver::test;

namespace level2_order_services_test {

// The services are divided by exchange: a code of the other exchange is refused, as
// BadRequestsAreRefused checks.
const QString Shanghai = QStringLiteral("L2_SH_DIST");
const QString Shenzhen = QStringLiteral("L2_SZ_DIST");

// A request without codes, for the message that covers a whole exchange instead of single
// securities.
qpl::TDFieldSet commandOnly(std::uint32_t command)
{
    qpl::TDFieldSet fields;
    fields.AddUInt32(QStringLiteral("CommandType"), command);
    return fields;
}

std::vector<qpl::TDFieldSet> entriesOf(const qpl::TDFieldSet& fields, const char* sequence)
{
    return qpl_testing::entriesOf(fields.GetSequence(QString::fromLatin1(sequence)));
}

// Writes a time as the digits of hours, minutes and seconds in one number: 10:03:30 becomes
// 100330. A morning hour loses its leading zero, so 9:20:07 becomes 92007.
quint32 hhmmss(QTime time)
{
    return quint32(time.hour() * 10000 + time.minute() * 100 + time.second());
}

// The records as the replies write them: moment, price, volume, order type, kind, function code and number.
using RecordRow = std::tuple<quint32, double, double, quint32, QString, QString, quint64>;

// Keeps the order of the reply, so comparing two lists also checks the sequence of the records.
std::vector<RecordRow> rowsOf(const qpl::TDFieldSet& reply)
{
    std::vector<RecordRow> rows;
    // The field names must be spelled as the server writes them, "OderType" included, or the
    // lookup would miss the field.
    for (const qpl::TDFieldSet& entry : entriesOf(reply, "L2OrderDataSeq"))
        rows.emplace_back(entry.GetUInt32(QStringLiteral("FlagMoment")), entry.GetDecimal(QStringLiteral("Price")),
                          entry.GetDecimal(QStringLiteral("Volume")), entry.GetUInt32(QStringLiteral("OderType")),
                          entry.GetAscii(QStringLiteral("OrderKind")), entry.GetAscii(QStringLiteral("FunctionCode")),
                          entry.GetUInt64(QStringLiteral("RecNo")));
    return rows;
}

// The model's side of the comparison: turns a record into the same tuple that rowsOf reads from a
// reply, so the two lists can be compared as a whole.
RecordRow rowOf(const OrderRecord& record)
{
    // A cancellation is tested for first: a withdrawn buy order is written as 'C' and not as 'B'.
    const char function = record.cancel ? 'C' : record.side == OrderSide::Buy ? 'B' : 'S';
    return {hhmmss(record.time),       record.price,
            double(record.volume),     quint32(record.type),
            QString(QChar(record.kind)), QString(QChar(function)),
            quint64(record.recNo)};
}

// Holds the means to wait for pushes, and a model of the market beside the server's. Server and
// model do not share objects; they agree because both start from MarketSeed.
class Level2OrderServicesTest : public ReplayedServerTest {
protected:
    // The next push of a message, skipping others.
    std::optional<qpl::Frame> nextPush(std::uint32_t messageId)
    {
        // Gives up after 40 batches, or as soon as a wait ends with nothing received. Pushes that
        // came in the same batch after the wanted one are dropped, so a test that must see several
        // messages needs pushesUntil instead.
        for (int round = 0; round < 40 && client_.waitForPublications(1); ++round)
            for (const qpl::Frame& push : client_.takePublications())
                if (push.messageId == messageId)
                    return push;
        return std::nullopt;
    }

    // The message ids and "Time" of the pushes that came until one of messageId at time.
    std::set<std::pair<std::uint32_t, quint32>> pushesUntil(std::uint32_t messageId, quint32 time)
    {
        std::set<std::pair<std::uint32_t, quint32>> pushed;
        // The set is looked at before waiting, so no further wait follows once the wanted push is
        // in. A batch is always recorded to its end.
        for (int round = 0; !pushed.contains({messageId, time}) && round < 40 && client_.waitForPublications(1); ++round)
            for (const qpl::Frame& push : client_.takePublications())
                pushed.emplace(push.messageId, push.fields.GetUInt32(QStringLiteral("Time")));
        // What was gathered is returned even if the wanted push never came, so the caller has to
        // check for it.
        return pushed;
    }

    // The latest records of a message's kind up to time, as the server lists them.
    std::vector<OrderRecord> records(const Security& stock, QTime time, std::uint32_t messageId) const
    {
        // Makes the whole day first and then cuts it at the minute of the given time, which must
        // therefore lie in a minute slot.
        const DayOrders day = DayOrders::make(stock, DayPath::make(stock, replayDay, MarketSeed), replayDay, MarketSeed);
        std::vector<OrderRecord> picked;
        for (const OrderRecord& record : day.upTo(*minuteSlotAt(time)))
            if (messageId == 61041 ? record.cancel
                                   : !record.cancel && record.side == (messageId == 61037 ? OrderSide::Buy
                                                                                          : OrderSide::Sell))
                picked.push_back(record);
        if (picked.size() > Level2OrderServices::mostRecords)
            picked.erase(picked.begin(), picked.end() - std::ptrdiff_t(Level2OrderServices::mostRecords));
        return picked;
    }

    // The model the server answers from, over the same market.
    const MarketClock clock_{TradingCalendar::shipped()};
    // Each of these is built from the one before it, so their order of declaration matters.
    const Market market_{MarketSeed, clock_};
    const MarketQuotes quotes_{market_};
    const OrderQueues queues_{quotes_};
};

TEST_F(Level2OrderServicesTest, QueuesListTheOrdersOfTheBooksFirstLevel)
{
    // Half past the minute, so that the minute's start can be told apart from the current time in
    // the reply.
    const QTime now(10, 0, 30);
    setTime(now);
    const struct {
        const QString& service;
        std::uint32_t messageId;
        const char* code;
        int marketType;
        OrderSide side;
    } cases[] = {
        {Shanghai, 61046, "600000", 10, OrderSide::Buy}, {Shanghai, 61048, "600519", 10, OrderSide::Sell},
        {Shenzhen, 61046, "000001", 0, OrderSide::Buy},  {Shenzhen, 61048, "300750", 0, OrderSide::Sell},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        const qpl::TDFieldSet reply = ask(c.service, c.messageId, codesRequest({{c.code, c.marketType}}));
        ASSERT_EQ(errorOf(reply), 0u);
        const Security& stock = security(c.code, c.marketType);
        // The quote gives the price and volume the queue has to match, taken at the same moment
        // the server's clock was set to.
        const QuoteSnapshot quote = quotes_.snapshot(stock, momentAt(replayDay, now)).value();
        const BookLevel& first = c.side == OrderSide::Buy ? quote.bids.front() : quote.asks.front();
        const OrderQueue queue = queues_.at(stock, momentAt(replayDay, now), c.side).value();
        EXPECT_EQ(reply.GetAscii(QStringLiteral("CodeNum")), stock.code);
        EXPECT_EQ(reply.GetUInt32(QStringLiteral("MarketType")), market_type::toServer(c.marketType));
        // The stamp is the start of the book's minute, not the time of asking: 10:00:30 gives
        // 100000.
        EXPECT_EQ(reply.GetUInt32(QStringLiteral("Time")), 100000u);
        EXPECT_EQ(reply.GetUInt32(QStringLiteral("Direction")), quint32(c.side));
        const auto levels = entriesOf(reply, "L2orderQueueItemsEx");
        // A queue is given for the best price alone, so one level is all there is.
        ASSERT_EQ(levels.size(), 1u);
        EXPECT_EQ(levels[0].GetDecimal(QStringLiteral("Price")), first.price);
        // The count covers the whole queue, while the list is cut at 50. A queue of 73 orders
        // gives a count of 73 and 50 items.
        EXPECT_EQ(levels[0].GetUInt32(QStringLiteral("AllOrderCount")), queue.orders.size());
        const auto orders = entriesOf(levels[0], "L2OrderQueueItemArray");
        ASSERT_EQ(orders.size(), std::min<std::size_t>(queue.orders.size(), 50));
        double listed = 0;
        for (std::size_t i = 0; i < orders.size(); ++i) {
            EXPECT_EQ(orders[i].GetDecimal(QStringLiteral("Volume")), double(queue.orders[i].volume));
            EXPECT_EQ(orders[i].GetUInt32(QStringLiteral("Ordertype")), quint32(queue.orders[i].type));
            listed += orders[i].GetDecimal(QStringLiteral("Volume"));
        }
        // Only a queue listed in full adds up to the volume of the level. With more than 50 orders
        // the items are just a part of it.
        if (queue.orders.size() <= orders.size()) {
            EXPECT_EQ(listed, double(first.volume));
        }
    }
}

TEST_F(Level2OrderServicesTest, BigQueuesListTheDaysBigOrders)
{
    const QTime now(10, 20, 30);
    setTime(now);
    // The first entry fixes the type of the list, and the second is converted to the same tuple
    // from its braces.
    for (const auto& [service, messageId, code, marketType, side] :
         {std::tuple(Shanghai, 61018u, "600519", 10, OrderSide::Buy), {Shenzhen, 61020u, "000001", 0, OrderSide::Sell}}) {
        SCOPED_TRACE(code);
        const qpl::TDFieldSet reply = ask(service, messageId, codesRequest({{code, marketType}}));
        ASSERT_EQ(errorOf(reply), 0u);
        EXPECT_EQ(reply.GetAscii(QStringLiteral("CodeNum")), QString::fromLatin1(code));
        const std::vector<BigQueuedOrder> expected =
            queues_.bigOrders(security(code, marketType), momentAt(replayDay, now), side);
        const auto items = entriesOf(reply, "L2OrderQueueItemSeq");
        ASSERT_EQ(items.size(), expected.size());
        // Without this check two empty lists would agree, and the loop below would test nothing.
        ASSERT_FALSE(items.empty());
        for (std::size_t i = 0; i < items.size(); ++i) {
            EXPECT_EQ(items[i].GetUInt32(QStringLiteral("Time")), expected[i].time);
            EXPECT_EQ(items[i].GetDecimal(QStringLiteral("Price")), expected[i].price);
            EXPECT_EQ(items[i].GetDecimal(QStringLiteral("Volume")), double(expected[i].volume));
            EXPECT_EQ(items[i].GetUInt32(QStringLiteral("Direction")), quint32(side));
            EXPECT_EQ(items[i].GetUInt32(QStringLiteral("Ordertype")), quint32(expected[i].type));
        }
    }
}

TEST_F(Level2OrderServicesTest, OrderByOrderRepliesHoldTheLatestRecordsOfTheirKind)
{
    const QTime now(10, 0, 30);
    setTime(now);
    const Security& stock = security("000001", 0);
    // The three messages show one day's records in three selections: buy orders, sell orders and
    // cancellations.
    for (std::uint32_t messageId : {61037u, 61039u, 61041u}) {
        SCOPED_TRACE(messageId);
        const qpl::TDFieldSet reply = ask(Shenzhen, messageId, codesRequest({{"000001", 0}}));
        ASSERT_EQ(errorOf(reply), 0u);
        EXPECT_EQ(reply.GetAscii(QStringLiteral("CodeNum")), stock.code);
        std::vector<RecordRow> expected;
        for (const OrderRecord& record : records(stock, now, messageId))
            expected.push_back(rowOf(record));
        // Makes sure the equality below compares real records and not two empty lists.
        EXPECT_FALSE(expected.empty());
        EXPECT_EQ(rowsOf(reply), expected);
    }
}

// The client replaces its list with each message: a push carries the whole latest list.
TEST_F(Level2OrderServicesTest, OrderByOrderPushesCarryTheLatestRecords)
{
    // The first request does two things: it gives the list as of 10:00 and leaves a subscription
    // that the later push answers.
    setTime(QTime(10, 0, 30));
    const qpl::TDFieldSet reply = ask(Shenzhen, 61039, codesRequest({{"000001", 0}}));
    ASSERT_EQ(errorOf(reply), 0u);
    // Element 6 of a row is the record number. Numbers rise through the day, so the last one marks
    // how far the list has come.
    const quint64 lastNumber = std::get<6>(rowsOf(reply).back());
    // Three minutes on, new records exist, and the server has something to push.
    setTime(QTime(10, 3, 30));
    const std::optional<qpl::Frame> push = nextPush(61039);
    ASSERT_TRUE(push);
    std::vector<RecordRow> expected;
    for (const OrderRecord& record : records(security("000001", 0), QTime(10, 3, 30), 61039))
        expected.push_back(rowOf(record));
    const std::vector<RecordRow> pushed = rowsOf(push->fields);
    EXPECT_EQ(pushed, expected);
    ASSERT_FALSE(pushed.empty());
    // A higher last number shows that the list moved on and is not the first reply sent again.
    EXPECT_GT(std::get<6>(pushed.back()), lastNumber);
}

TEST_F(Level2OrderServicesTest, CancelledOrdersAreTheExchangesLargest)
{
    const QTime now(11, 0, 30);
    setTime(now);
    // A model over the test's own market, asked for the same exchange and moment as the server.
    const CancelledOrders cancelled(market_);
    // Each service answers for its own exchange, so the pairs tie a service name to the exchange
    // its list must come from.
    for (const auto& [service, exchange] : {std::pair(Shanghai, Exchange::Shanghai),
                                            {Shenzhen, Exchange::Shenzhen}}) {
        SCOPED_TRACE(service.toStdString());
        const qpl::TDFieldSet reply = ask(service, 61011, commandOnly(0));
        ASSERT_EQ(errorOf(reply), 0u);
        const std::vector<CancelledOrder> expected = cancelled.largest(exchange, momentAt(replayDay, now));
        const auto items = entriesOf(reply, "L2LeaveOrder");
        ASSERT_EQ(items.size(), expected.size());
        ASSERT_FALSE(items.empty());
        for (std::size_t i = 0; i < items.size(); ++i) {
            const OrderRecord& record = expected[i].record;
            EXPECT_EQ(items[i].GetAscii(QStringLiteral("CodeNum")), expected[i].security->code);
            EXPECT_EQ(items[i].GetUInt32(QStringLiteral("MarketType")),
                      market_type::toServer(expected[i].security->marketType));
            // A cancellation carries two times: when it was withdrawn, and below it when the order
            // was first placed.
            EXPECT_EQ(items[i].GetUInt32(QStringLiteral("Time")), hhmmss(record.time));
            EXPECT_EQ(items[i].GetUInt32(QStringLiteral("OrderTime")), hhmmss(record.orderTime));
            EXPECT_EQ(items[i].GetDecimal(QStringLiteral("Price")), record.price);
            EXPECT_EQ(items[i].GetDecimal(QStringLiteral("Volume")), double(record.volume));
            // The direction is that of the withdrawn order, since a cancellation has no side of
            // its own.
            EXPECT_EQ(items[i].GetUInt32(QStringLiteral("Direction")), quint32(record.side));
        }
    }
}

TEST_F(Level2OrderServicesTest, CancelledOrdersArePushedAsTheDayGoesOn)
{
    setTime(QTime(10, 0, 30));
    ASSERT_EQ(errorOf(ask(Shanghai, 61011, commandOnly(0), 1)), 0u);
    // The jump to the afternoon leaves hours in which larger cancellations can enter the list and
    // change it.
    setTime(QTime(13, 30, 30));
    EXPECT_TRUE(nextPush(61011));
}

// The queue's subscription is pushed when the minute moves, until it is
// given up; the sell queue of the same round shows the round went out.
TEST_F(Level2OrderServicesTest, QueuesArePushedUntilUnsubscribed)
{
    setTime(QTime(10, 0, 30));
    // The two queues go on channels of their own, 1 and 2, so that one can be given up while the
    // other stays.
    ASSERT_EQ(errorOf(ask(Shanghai, 61046, codesRequest({{"600000", 10}}), 1)), 0u);
    ASSERT_EQ(errorOf(ask(Shanghai, 61048, codesRequest({{"600000", 10}}), 2)), 0u);
    setTime(QTime(10, 1, 30));
    // A push of the earlier minute may come first.
    ASSERT_TRUE(pushesUntil(61046, 100100).contains({61046, 100100}));

    // Names the channel, service and message of the buy queue only; the sell queue on channel 2
    // must go on.
    client_.send(qpl::FrameKind::Unsubscribe, 1, Shanghai, 61046);
    // Asking again and waiting for the answer puts a full exchange with the server between the
    // unsubscribing and the next move of the clock.
    ASSERT_EQ(errorOf(ask(Shanghai, 61048, codesRequest({{"600000", 10}}), 2)), 0u);
    // Throws away what has already arrived, so a buy queue pushed before the unsubscribing is not
    // counted against the check below.
    client_.takePublications();
    setTime(QTime(10, 2, 30));
    const std::set<std::pair<std::uint32_t, quint32>> pushed = pushesUntil(61048, 100200);
    EXPECT_TRUE(pushed.contains({61048, 100200}));
    EXPECT_TRUE(std::ranges::none_of(pushed, [](const auto& push) { return push.first == 61046; }));
}

// The reply answers for the first code; every other code's figures follow
// it at once, as they stand, without waiting for the market to move.
TEST_F(Level2OrderServicesTest, TheOtherCodesOfARequestFollowItsReply)
{
    setTime(QTime(10, 0, 30));
    // This subscription only serves as a signal: its push for 10:01 tells that the server has
    // dealt with the new minute.
    ASSERT_EQ(errorOf(ask(Shanghai, 61048, codesRequest({{"600000", 10}}), 2)), 0u);
    setTime(QTime(10, 1, 30));
    ASSERT_TRUE(nextPush(61048));  // the round of this minute is done

    // Asked after that signal and with the clock left alone, so a push that follows is owed to the
    // request itself and not to a new minute.
    ASSERT_EQ(errorOf(ask(Shanghai, 61046, codesRequest({{"600000", 10}, {"600519", 10}}), 1)), 0u);
    const std::optional<qpl::Frame> push = nextPush(61046);
    ASSERT_TRUE(push);
    // The figures of the second code come on the channel of the request that named it.
    EXPECT_EQ(push->channel, 1u);
    // The push must hold just what a direct request for the second code alone returns. That
    // request uses channel 3, apart from the two subscriptions.
    EXPECT_EQ(push->fields, ask(Shanghai, 61046, codesRequest({{"600519", 10}}), 3));
}

TEST_F(Level2OrderServicesTest, TwoServersWithOneSeedGiveTheSameReplies)
{
    const QTime now(14, 10, 30);
    setTime(now);
    // A separate server with its own client. It has to be set to the same time, since replies
    // depend on the seed and the moment together.
    ReplayedServer other;
    other.setTime(now);
    const struct {
        const QString& service;
        std::uint32_t messageId;
        const char* code;
        int marketType;
    } cases[] = {
        {Shanghai, 61046, "600000", 10}, {Shenzhen, 61048, "000001", 0}, {Shanghai, 61020, "600519", 10},
        {Shenzhen, 61037, "002594", 0},  {Shenzhen, 61041, "000001", 0},
    };
    for (const auto& c : cases) {
        // The same fields go to both servers, so any difference between the replies comes from the
        // servers.
        const qpl::TDFieldSet fields = codesRequest({{c.code, c.marketType}});
        const qpl::TDFieldSet reply = ask(c.service, c.messageId, fields);
        EXPECT_EQ(errorOf(reply), 0u);
        EXPECT_EQ(reply, other.client().ask(c.service, c.messageId, fields)) << c.messageId;
    }
}

TEST_F(Level2OrderServicesTest, BadRequestsAreRefused)
{
    setTime(QTime(10, 0, 30));
    // The 404 cases name securities the service does not answer for: a code of the other exchange,
    // an index, an unknown code, and a Shanghai stock for order-by-order records. The 400 cases
    // are requests that cannot be read as valid: no code at all, or a command that is not
    // accepted.
    const struct {
        const QString& service;
        std::uint32_t messageId;
        qpl::TDFieldSet fields;
        std::uint32_t error;
    } cases[] = {
        {Shanghai, 61046, codesRequest({{"000001", 0}}), 404},
        {Shenzhen, 61048, codesRequest({{"600000", 10}}), 404},
        {Shanghai, 61018, codesRequest({{"000001", market_type::shanghaiIndex}}), 404},
        {Shenzhen, 61037, codesRequest({{"999999", 0}}), 404},
        {Shanghai, 61046, codesRequest({}), 400},
        {Shanghai, 61046, codesRequest({{"600000", 10}}, "L2_SECUCODESEQ", 2), 400},
        {Shanghai, 61011, commandOnly(3), 400},
        {Shanghai, 61037, codesRequest({{"600000", 10}}), 404},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.service.toStdString() + " " + std::to_string(c.messageId));
        const qpl::TDFieldSet reply = ask(c.service, c.messageId, c.fields);
        EXPECT_EQ(errorOf(reply), c.error);
        // A refusal also carries a text, besides the number of the error.
        EXPECT_TRUE(reply.IsHasField(QStringLiteral("ErrMsg")));
    }
}

// A server on a China clock that the test sets, pushing every 20 ms, with a client logged in to it.
class ChinaClockServerTest : public ::testing::Test {
protected:
    ChinaClockServerTest()
    {
        // The clock holds its own share of the time value, so the value lives as long as the clock
        // can be called. It is atomic because the server may read it on other threads while the
        // test sets it.
        classlib::setChinaClock([now = now_] { return QDateTime::fromMSecsSinceEpoch(now->load(), classlib::chinaZone()); });
    }
    // The clock belongs to the whole process, so the test's function is taken out here. The body
    // of a destructor runs before the members are destroyed, so the server is still there at this
    // point.
    ~ChinaClockServerTest() override { classlib::setChinaClock({}); }

    // The time is read as China time and stored as milliseconds since the epoch, so the zone of
    // the machine plays no part.
    void setTime(QDate day, QTime time) { now_->store(QDateTime(day, time, classlib::chinaZone()).toMSecsSinceEpoch()); }

    // Begins half a minute before the close of the replay day, while subscriptions can still be
    // made on a trading day.
    std::shared_ptr<std::atomic<qint64>> now_ =
        std::make_shared<std::atomic<qint64>>(QDateTime(replayDay, QTime(14, 59, 30), classlib::chinaZone()).toMSecsSinceEpoch());
    TestServer server_{[](ServerConfig& config) {
        config.marketSeed = MarketSeed;
        config.pushInterval = std::chrono::milliseconds(20);
    }};
    // Must come after server_, whose port it needs to connect.
    RawClient client_{server_.port()};
};

// Works on its own copy and returns it, so it can wrap a request inside the table of cases.
qpl::TDFieldSet withCount(qpl::TDFieldSet fields)
{
    fields.AddUInt32(QStringLiteral("DataNum"), 10);
    return fields;
}

// Subscriptions kept over the night after a trading day go on with the next
// one: the order feeds' and the other level-2 pushes alike.
TEST_F(ChinaClockServerTest, SubscriptionsKeptOverTheNightArePushedTheNextDay)
{
    // This is the next day of the calendar and not a search for a trading day, so replayDay must
    // be followed by one.
    const QDate nextDay = replayDay.addDays(1);
    const struct {
        QString service;
        std::uint32_t messageId;
        qpl::TDFieldSet request;
    } cases[] = {
        {QStringLiteral("L2_SZ_DIST"), 61037, codesRequest({{"000001", 0}})},
        {QStringLiteral("L2_SH_DIST"), 61046, codesRequest({{"600000", 10}})},
        {QStringLiteral("L2_SH_DIST"), 61015, codesRequest({{"600000", 10}})},
        {QStringLiteral("L2_SH_DIST"), 61005, withCount(codesRequest({{"600000", 10}}))},
        {QStringLiteral("DDESORT_DIST"), 62014, codesRequest({{"600000", 10}}, "DDE_SECUCODESEQ")},
    };
    // The login comes before the requests, which belong to the logged-in client.
    client_.logIn(QString::fromLatin1(Active));
    std::uint32_t channel = 1;
    // Every request gets a new channel, 1 to 5, so no subscription takes the place of another.
    for (const auto& c : cases)
        ASSERT_EQ(errorOf(client_.ask(c.service, c.messageId, c.request, channel++)), 0u) << c.messageId;
    // The clock passes through the close first and then into the night, the way a server left
    // running would see it.
    setTime(replayDay, QTime(15, 30));
    setTime(nextDay, QTime(1, 0));
    // A hundred pushes are not expected; the call is there to let 200 ms go by. At one push round
    // every 20 ms that is about ten rounds in the night.
    client_.waitForPublications(100, std::chrono::milliseconds(200));  // rounds run in the night
    // Empties the list, so that what is counted below arrived after this point.
    client_.takePublications();

    setTime(nextDay, QTime(10, 0, 30));
    // The five cases have five different message ids, so ids are enough to tell them apart.
    // Repeated pushes of one message do not raise the count.
    std::set<std::uint32_t> pushed;
    for (int round = 0; pushed.size() < std::size(cases) && round < 40 && client_.waitForPublications(1); ++round)
        for (const qpl::Frame& push : client_.takePublications())
            pushed.insert(push.messageId);
    // Checks each case by itself, so a failure names the message that did not come.
    for (const auto& c : cases)
        EXPECT_TRUE(pushed.contains(c.messageId)) << c.messageId;
}

}  // namespace level2_order_services_test
