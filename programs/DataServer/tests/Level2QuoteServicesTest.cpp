/*
 * Drives the level-2 now messages and the day-name messages through client connections to a
 * running server and checks the replies and the pushes. The first fixture moves a replayed clock
 * with setTime and holds the answers against the level-1 messages, the error codes and the item
 * caps. The second builds its own server on a clock whose day is an atomic shared with the test,
 * so that a name can change while a channel holds it. Where the order of work matters, a test
 * holds the server's workers at a gate, observes the other side, and opens the gate. Server state
 * is reached through call(), which hands a lambda the DataServer.
 */
#include "ReplayedServer.h"

#include "DataServer/DataServer.h"
#include "DataServer/l2quotes/Level2QuoteServices.h"
#include "DataServer/market/Market.h"
#include "DataServer/market/MarketClock.h"
#include "DataServer/market/TradingCalendar.h"
#include "DataServer/market/ExRights.h"
#include "DataServer/market/level2/DayNames.h"
#include "DataServer/services/Level2Service.h"
#include "DataServer/services/MarketServices.h"

#include "FullMarket.h"
#include "WorkerGate.h"

#include "FieldSetTesting.h"

#include "classlib/ChinaClock.h"
#include "classlib/Gbk.h"

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QSet>

#include <atomic>
#include <memory>
#include <optional>

using namespace dataserver;
using namespace dataserver::test;

namespace level2_quote_services_test {
namespace {

const QString Shanghai = QStringLiteral("L2_SH_DIST");
const QString Shenzhen = QStringLiteral("L2_SZ_DIST");
// Both services take the two now ids, so what a request is answered with depends on the pair of
// service name and id, not on the id alone.
constexpr std::uint32_t StockNow = 61002;
constexpr std::uint32_t IndexNow = 61026;
constexpr std::uint32_t DayNames = 61034;

// The fields a reader takes as decimals, and as UInt32.
const QStringList StockDecimals = {
    "NowPrice", "PrevClose", "TodayOpen", "TodayHigh", "TodayLow", "Volume", "Amount", "DeltaVol",
    "AvePrice", "Swing", "BuyVol", "SellVol", "TotalBuyVol", "TotalSellVol", "Weibi", "Weicha",
    "Liangbi", "ChangeRate", "SellPriceAll", "BuyPriceAll", "SellPriceAve", "BuyPriceAve", "VolAll", "VolAve"};
const QStringList StockCounts = {"ErrCode", "MarketType", "Moment", "SellPriceAllDir", "BuyPriceAllDir",
                                 "SellPriceAveDir", "BuyPriceAveDir"};
const QStringList IndexDecimals = {"NowValue", "PrevClose", "TodayOpen", "TodayHigh",    "TodayLow",
                                   "Amount",   "Volume",    "TotalBuyVol", "TotalSellVol", "NPrice"};
const QStringList IndexCounts = {"ErrCode", "MarketType", "Moment", "UpNum", "DownNum", "SameNum"};

class Level2QuoteServicesTest : public ReplayedServerTest {
protected:
    // This time lies in the morning session, where the stocks asked for below have ten filled
    // levels a side. A test that needs another time sets it itself.
    Level2QuoteServicesTest() { setTime(QTime(10, 0, 30)); }

    // Sends the type name along, which tells the day-name roles apart. A missing reply is recorded
    // as a failure and gives an empty field set, so the caller needs no check of its own before
    // reading the error.
    qpl::TDFieldSet askNames(const QString& typeName, const qpl::TDFieldSet& fields, std::uint32_t channel)
    {
        const std::uint64_t sent =
            client_.send(qpl::FrameKind::Request, channel, Shenzhen, DayNames, fields, typeName);
        const std::optional<qpl::Frame> reply = client_.reply(sent);
        EXPECT_TRUE(reply);
        return reply ? reply->fields : qpl::TDFieldSet{};
    }

    // The publications of the next rounds, until one matches or none comes.
    template <typename Matches>
    bool pushedSoon(Matches matches)
    {
        // Waits up to 40 times for at least one publication and gives up at the first wait that
        // brings none. Publications behind a match in the same batch are taken from the client and
        // dropped. The matcher sees them one at a time, so it may gather state over several
        // rounds.
        for (int round = 0; round < 40 && client_.waitForPublications(1); ++round)
            for (const qpl::Frame& push : client_.takePublications())
                if (matches(push))
                    return true;
        return false;
    }
};

// Every now message carries the fields its reader reads, of a type its
// getter takes, and a stock's book its ten levels.
TEST_F(Level2QuoteServicesTest, EveryNowRoleAnswersWithTheFieldsItsReaderReads)
{
    // The code 000001 stands here twice: with market type 0 it is a Shenzhen stock, with 19 a
    // Shanghai index. A code names a security only together with its market type.
    const struct {
        const QString& service;
        std::uint32_t messageId;
        const char* code;
        int marketType;
    } roles[] = {
        {Shanghai, StockNow, "600000", 10}, {Shenzhen, StockNow, "000001", 0},
        {Shanghai, IndexNow, "000001", 19}, {Shenzhen, IndexNow, "399001", 9},
    };
    for (const auto& role : roles) {
        SCOPED_TRACE(role.service.toStdString() + " " + role.code);
        const qpl::TDFieldSet reply = ask(role.service, role.messageId, codesRequest({{role.code, role.marketType}}));
        ASSERT_EQ(errorOf(reply), 0u) << reply.GetAscii(QStringLiteral("ErrMsg")).toStdString();
        EXPECT_EQ(reply.GetAscii(QStringLiteral("CodeNum")), QString::fromLatin1(role.code));
        const bool stock = role.messageId == StockNow;
        for (const QString& name : stock ? StockDecimals : IndexDecimals)
            EXPECT_NO_THROW(reply.GetDecimal(name)) << name.toStdString();
        for (const QString& name : stock ? StockCounts : IndexCounts)
            EXPECT_NO_THROW(reply.GetUInt32(name)) << name.toStdString();
        // An index reply is not checked for an industry code or a book, so the rest of the pass is
        // for stocks.
        if (!stock)
            continue;
        EXPECT_EQ(reply.GetAscii(QStringLiteral("IndustryCode")).size(), 4);
        // The side's word builds the field names: Buy gives the sequence BuyLevel with BuyPrice
        // and BuyVol in each entry.
        for (const char* side : {"Buy", "Sell"}) {
            const auto levels = qpl_testing::entriesOf(reply.GetSequence(QStringLiteral("%1Level").arg(side)));
            ASSERT_EQ(levels.size(), 10u);
            for (const qpl::TDFieldSet& level : levels) {
                // Strictly positive, because neither stock is at a price limit at this time. A
                // stock at its limit has an empty side.
                EXPECT_GT(level.GetDecimal(QStringLiteral("%1Price").arg(side)), 0);
                EXPECT_GT(level.GetDecimal(QStringLiteral("%1Vol").arg(side)), 0);
            }
        }
    }
}

// The level-2 figures of a moment are the level-1 snapshot's of that moment.
TEST_F(Level2QuoteServicesTest, NowDataAgreesWithTheLevelOneSnapshot)
{
    const QString level1 = QStringLiteral("L1_DIST");
    // One time between the opening match and continuous trading, one inside the morning session
    // and one after the close, so that the agreement is not a matter of the session.
    for (const QTime time : {QTime(9, 27), QTime(10, 41, 10), QTime(15, 10)}) {
        setTime(time);
        SCOPED_TRACE(time.toString().toStdString());
        const qpl::TDFieldSet stock = ask(Shanghai, StockNow, codesRequest({{"600000", 10}}), 1);
        const qpl::TDFieldSet stockL1 = ask(level1, 67009, codesRequest({{"600000", 10}}, "L1_SECUCODESEQ"), 2);
        // Moment is read as a UInt32 in the test above and as a decimal here. GetDecimal takes
        // both, which lets one loop compare every name in the list.
        for (const char* name : {"Moment", "NowPrice", "PrevClose", "TodayOpen", "TodayHigh", "TodayLow", "Volume",
                                 "Amount", "TotalBuyVol", "TotalSellVol"})
            EXPECT_EQ(stock.GetDecimal(QString::fromLatin1(name)), stockL1.GetDecimal(QString::fromLatin1(name)))
                << name;
        // The level-1 book has five levels a side. std::equal takes its length from them, so the
        // deeper level-2 levels stay out of the comparison.
        for (const char* side : {"BuyLevel", "SellLevel"}) {
            const auto levels = qpl_testing::entriesOf(stock.GetSequence(QString::fromLatin1(side)));
            const auto levelsL1 = qpl_testing::entriesOf(stockL1.GetSequence(QString::fromLatin1(side)));
            ASSERT_EQ(levelsL1.size(), 5u);
            EXPECT_TRUE(std::equal(levelsL1.begin(), levelsL1.end(), levels.begin()));
        }
        const qpl::TDFieldSet index = ask(Shanghai, IndexNow, codesRequest({{"000001", 19}}), 3);
        const qpl::TDFieldSet indexL1 = ask(level1, 67019, codesRequest({{"000001", 19}}, "L1_SECUCODESEQ"), 4);
        // The two messages name an index's latest value differently, NowValue in level 2 and
        // NowPrice in level 1, so it cannot join the loop over shared names below.
        EXPECT_EQ(index.GetDecimal(QStringLiteral("NowValue")), indexL1.GetDecimal(QStringLiteral("NowPrice")));
        for (const char* name : {"Moment", "PrevClose", "TodayHigh", "Volume", "Amount", "UpNum", "DownNum", "NPrice"})
            EXPECT_EQ(index.GetDecimal(QString::fromLatin1(name)), indexL1.GetDecimal(QString::fromLatin1(name)))
                << name;
    }
}

// A security the role does not serve gives 404, a request it cannot use gives 400. One foreign
// code refuses the whole request: 000001 and 600000 asked of Shenzhen together get 404, not a
// reply for 000001 alone.
TEST_F(Level2QuoteServicesTest, WhatARoleDoesNotServeIsRefused)
{
    // Among the 404 cases are an index asked of the stock message, a stock asked of the index
    // message, and a code that no security has. A list without codes is 400 instead, as there is
    // nothing to look up.
    const struct {
        const QString& service;
        std::uint32_t messageId;
        qpl::TDFieldSet fields;
        std::uint32_t error;
    } cases[] = {
        {Shanghai, StockNow, codesRequest({{"000001", 0}}), 404},
        {Shenzhen, StockNow, codesRequest({{"000001", 0}, {"600000", 10}}), 404},
        {Shanghai, StockNow, codesRequest({{"000001", 19}}), 404},
        {Shanghai, IndexNow, codesRequest({{"600000", 10}}), 404},
        {Shanghai, StockNow, codesRequest({{"999999", 10}}), 404},
        {Shanghai, StockNow, codesRequest({}), 400},
        {Shanghai, StockNow, codesRequest({{"600000", 10}}, "L2_SECUCODESEQ", 7), 400},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.service.toStdString() + " " + std::to_string(c.messageId));
        EXPECT_EQ(errorOf(ask(c.service, c.messageId, c.fields)), c.error);
    }
    EXPECT_EQ(errorOf(askNames(QStringLiteral("SUB_SZ_HQ_STOCKPRENAME"), codesRequest({{"600000", 10}}), 1)), 404u);
    // The security is one the names serve, so the 400 comes from the unknown type name alone.
    EXPECT_EQ(errorOf(askNames(QStringLiteral("SUB_OTHER"), codesRequest({{"000001", 0}}), 1)), 400u);
}

// A subscription of the first count securities of a market type, or of all.
qpl::TDFieldSet securitiesRequest(const char* sequence, int count, std::optional<int> marketType = 0)
{
    qpl::TDSequence securities;
    // Takes matching securities in the universe's order until count are in; nullopt lifts the
    // filter on the market type. With fewer matches than count the request is simply shorter, so a
    // test of a bound needs a market with at least one security of the type more than the bound.
    for (const Security& security : fullMarket().securities())
        if ((!marketType || security.marketType == *marketType) && securities.Size() < count)
            securities.AddEntry(securityFields(security));
    qpl::TDFieldSet fields;
    fields.AddUInt32(QStringLiteral("CommandType"), 0);
    fields.AddSequence(QString::fromLatin1(sequence), securities);
    return fields;
}

// A request names at most Level2QuoteServices::mostCodes codes, more get the error reply.
TEST_F(Level2QuoteServicesTest, ARequestNamesAFewCodesAtMost)
{
    // The two sizes lie on either side of the bound, the last that passes and the first that does
    // not, so a bound moved by one shows up in one of them.
    const auto shenzhenStocks = [](int count) { return securitiesRequest("L2_SECUCODESEQ", count); };
    const qpl::TDFieldSet most = shenzhenStocks(Level2QuoteServices::mostCodes);
    const qpl::TDFieldSet tooMany = shenzhenStocks(Level2QuoteServices::mostCodes + 1);
    EXPECT_EQ(errorOf(ask(Shenzhen, StockNow, most, 1)), 0u);
    // These are stocks, which an index message otherwise refuses with 404. The 400 from IndexNow
    // shows that the number of codes is judged before the codes are looked up.
    for (const std::uint32_t messageId : {StockNow, IndexNow}) {
        const qpl::TDFieldSet reply = ask(Shenzhen, messageId, tooMany, 3);
        EXPECT_EQ(errorOf(reply), 400u) << messageId;
        EXPECT_TRUE(reply.IsHasField(QStringLiteral("ErrMsg")));
    }
    // The quote tables ask for the names of every Shenzhen row on show.
    const QString nameList = QStringLiteral("SUB_SZ_HQ_STOCKPRENAMELIST");
    EXPECT_EQ(errorOf(askNames(nameList, shenzhenStocks(Level2QuoteServices::mostNamedCodes), 2)), 0u);
    EXPECT_EQ(errorOf(askNames(nameList, shenzhenStocks(Level2QuoteServices::mostNamedCodes + 1), 4)), 400u);
}

// One client keeps at most level2_service::itemCap's share of each level-2
// message's pushed items over all its channels: the same codes on ever more
// channels are refused, with the reason, once they would pass it.
TEST_F(Level2QuoteServicesTest, AClientKeepsAFewThousandLevelTwoItemsAtMost)
{
    struct Case {
        std::uint32_t messageId;
        const char* typeName;
        int codes;  // a request's
    };
    // Nothing is unsubscribed between the cases. The later ones can fill up from zero only because
    // the cap counts each message's items apart.
    const Case cases[] = {
        {StockNow, "", Level2QuoteServices::mostCodes},
        {DayNames, "SUB_SZ_HQ_STOCKPRENAMELIST", Level2QuoteServices::mostNamedCodes},
        {61015, "", 500},  // the order statistics, an item pushed by ItemPushes
    };
    // Counts on over the cases, so that each request adds a new channel's items instead of asking
    // again on a channel that already holds some.
    std::uint32_t channel = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.messageId);
        const qpl::TDFieldSet request = securitiesRequest("L2_SECUCODESEQ", c.codes);
        // Raises channel before it sends, so after a call channel still names the one just used.
        // The check of the refused channel below relies on that.
        const auto subscribe = [&] {
            const std::optional<qpl::Frame> reply = client_.reply(client_.send(
                qpl::FrameKind::Request, ++channel, Shenzhen, c.messageId, request, QString::fromLatin1(c.typeName)));
            return reply ? reply->fields : qpl::TDFieldSet{};
        };
        // Subscribes as long as one more request fits. Were the cap 1200 and a request 500 codes,
        // held would run through 0 and 500, and the third request, which would make 1500, is the
        // one refused below.
        for (int held = 0; held + c.codes <= level2_service::itemCap.ofAClient; held += c.codes)
            ASSERT_EQ(errorOf(subscribe()), 0u) << held << " held";
        const qpl::TDFieldSet refused = subscribe();
        // The request's own size is within its bound, as the same one was accepted before. What is
        // exceeded is the client's total, hence 429 and not 400.
        EXPECT_EQ(errorOf(refused), 429u);
        EXPECT_FALSE(refused.GetUtf8(QStringLiteral("ErrMsg")).isEmpty());
        replay_.call([&](DataServer& server) {
            EXPECT_TRUE(server.subscriptions().items({1, channel}).isEmpty()) << "the refused channel holds nothing";
        });
    }
}

// Requests that take a while, the names of a quote table's Shenzhen rows and
// the snapshots of the whole market, are made on workers: another client is
// answered meanwhile, before them. The workers are held until it is.
TEST_F(Level2QuoteServicesTest, CostlyRequestsLeaveTheServersThreadToOthers)
{
    // A second connection under another login, so that its answers do not queue behind the first
    // client's requests.
    RawClient other(replay_.port());
    other.logIn(QString::fromLatin1(SecondActive));
    // Waits for the reply, so when it returns true the server has served the other client while
    // the costly request was still open.
    const auto answersTheOther = [&other] { return errorOf(other.ask(QStringLiteral("L2_DIST"), 61030, {})) == 0; };

    WorkerGate namesGate;
    // The hold has to be in place before the request goes out. Set afterwards, the workers might
    // have finished the names already and the checks below would depend on timing.
    replay_.call([&namesGate](DataServer& server) { server.marketServices().level2Quotes().holdWorkers(namesGate.opened()); });
    const std::uint64_t names =
        client_.send(qpl::FrameKind::Request, 11, Shenzhen, DayNames,
                     securitiesRequest("L2_SECUCODESEQ", Level2QuoteServices::mostNamedCodes),
                     QStringLiteral("SUB_SZ_HQ_STOCKPRENAMELIST"));
    EXPECT_TRUE(answersTheOther());
    // The names were asked for first. With the workers held, bytes waiting on this connection now
    // would mean that the names were made somewhere else than on a worker.
    EXPECT_FALSE(client_.hasUnreadBytes()) << "the names came before the other client's answer";
    namesGate.open();
    const std::optional<qpl::Frame> named = client_.reply(names);
    ASSERT_TRUE(named);
    EXPECT_EQ(errorOf(named->fields), 0u);

    WorkerGate warmingGate;
    replay_.call([&warmingGate](DataServer& server) { server.marketServices().quoteFeed().holdWarmers(warmingGate.opened()); });
    const std::size_t market = fullMarket().securities().size();
    // The level-1 message takes the whole market in one request. The filter is lifted with
    // nullopt, and the count is the number of all securities.
    const std::uint64_t snapshots = client_.send(qpl::FrameKind::Request, 12, QStringLiteral("L1_DIST"), 67009,
                                                 securitiesRequest("L1_SECUCODESEQ", int(market), std::nullopt));
    EXPECT_TRUE(answersTheOther());
    // Unlike the names, this reply does not wait for the gate. It comes while the warmers are
    // held, and the snapshots follow it as publications.
    ASSERT_TRUE(client_.reply(snapshots));
    // A wait of zero asks whether the full number is there already. It does not rule out that a
    // few snapshots have come.
    EXPECT_FALSE(client_.waitForPublications(market, std::chrono::milliseconds(0)))
        << "the market's snapshots came before the other client's answer";
    warmingGate.open();
    EXPECT_TRUE(client_.waitForPublications(market));
}

// Holds a stock and an index on two channels, moves the clock to see both pushed, then drops them
// and moves the clock again to see that nothing comes.
TEST_F(Level2QuoteServicesTest, SubscriptionsArePushedAsTheMarketMovesUntilUnsubscribed)
{
    ASSERT_EQ(errorOf(ask(Shenzhen, StockNow, codesRequest({{"000001", 0}}), 5)), 0u);
    ASSERT_EQ(errorOf(ask(Shenzhen, IndexNow, codesRequest({{"399001", 9}}), 6)), 0u);
    setTime(QTime(10, 30, 30));
    // Gathers message ids over several rounds, as the stock and the index arrive in separate
    // pushes. Moment is the time written as digits, 10:30:30 as 103030, so pushes still made for
    // 10:00:30 do not count.
    QSet<std::uint32_t> pushed;
    EXPECT_TRUE(pushedSoon([&pushed](const qpl::Frame& push) {
        if (push.fields.GetUInt32(QStringLiteral("Moment")) == 103030)
            pushed.insert(push.messageId);
        return pushed.size() == 2;
    }));
    client_.send(qpl::FrameKind::Unsubscribe, 5, Shenzhen, StockNow);
    client_.send(qpl::FrameKind::Unsubscribe, 6, Shenzhen, IndexNow);
    // No reply is awaited for the unsubscriptions. The answer to this later request on the same
    // connection shows that they were read, so what was pushed until then can be dropped and
    // anything after the next move of the clock would come from an item still held.
    ask(QStringLiteral("HQINIT_DIST"), 72006, {}, 9);  // after the unsubscriptions
    client_.takePublications();
    setTime(QTime(11, 0, 30));
    EXPECT_FALSE(client_.waitForPublications(1, std::chrono::milliseconds(300)));
}

// The two roles of one message are told apart by their type names: each gets
// its own reply and keeps its own items.
TEST_F(Level2QuoteServicesTest, DayNamesAnswerBothRolesByTypeName)
{
    // The expected prefixes come from a market made here, independently of the server's. They
    // agree only if the server runs on the same seed, MarketSeed.
    const MarketClock clock{TradingCalendar::shipped()};
    const Market market{MarketSeed, clock};
    for (const auto& [type, channel] : {std::pair("SUB_SZ_HQ_STOCKPRENAME", 1u), {"SUB_SZ_HQ_STOCKPRENAMELIST", 2u}}) {
        SCOPED_TRACE(type);
        const qpl::TDFieldSet reply =
            askNames(QString::fromLatin1(type), codesRequest({{"000001", 0}, {"399001", 9}}), channel);
        ASSERT_EQ(errorOf(reply), 0u);
        const auto entries = qpl_testing::entriesOf(reply.GetSequence(QStringLiteral("StockList")));
        ASSERT_EQ(entries.size(), 2u);
        // In the order of the request, since entry i of the reply is compared with the i-th code
        // asked for. The index shows that the names are not limited to stocks.
        const std::pair<const char*, int> named[] = {{"000001", 0}, {"399001", 9}};
        for (std::size_t i = 0; i < entries.size(); ++i) {
            const Security& security = *market.universe().find(named[i].second, QString::fromLatin1(named[i].first));
            EXPECT_EQ(entries[i].GetAscii(QStringLiteral("CodeNum")), security.code);
            const QString prefix = dayNamePrefix(security, market.calendar(), MarketSeed, replayDay);
            EXPECT_EQ(entries[i].GetAscii(QStringLiteral("PreName")), prefix);
            // A day without a mark sends no prefix, never the name itself.
            EXPECT_NE(entries[i].GetAscii(QStringLiteral("PreName")), QString::fromLatin1(classlib::toGbk(security.name)));
        }
    }
}

// A Shenzhen stock with an ex-rights day of 2024, whose name on that day
// carries a mark it lacks the trading day before; the clock shows the day
// before, until the test moves it on.
class Level2DayNamesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Keeps the first stock of market type 0 that has such a day. The inner loop does not stop
        // at a hit, so of several days in 2024 the last one in the list becomes exDay_.
        for (const Security& security : market_.universe().securities()) {
            if (security.marketType != 0 || stock_)
                continue;
            for (const ExRightsEvent& event : exRightsEvents(security, market_.calendar(), MarketSeed))
                if (event.date.year() == 2024 && market_.calendar().isTradingDay(event.date)) {
                    stock_ = &security;
                    exDay_ = event.date;
                }
        }
        ASSERT_TRUE(stock_);
        // The day is kept as a Julian day number, a plain integer that an atomic can hold, so the
        // test can change it while the server reads it.
        shownDay_->store(market_.calendar().previousTradingDay(exDay_)->toJulianDay());
        // Installed before the server is made, so that the server starts on the day before. The
        // function holds its own share of the day, and the time stays at 10:00, so a change of the
        // day is the only change the server sees.
        classlib::setChinaClock([shownDay = shownDay_] {
            return QDateTime(QDate::fromJulianDay(shownDay->load()), QTime(10, 0), classlib::chinaZone());
        });
        // The server gets the seed of market_, without which exDayName() would not describe the
        // server's names.
        server_.emplace([pushInterval = pushInterval_](ServerConfig& config) {
            config.marketSeed = MarketSeed;
            config.pushInterval = pushInterval;
        });
        client_.emplace(server_->port());
        client_->logIn(QString::fromLatin1(Active));
    }
    void TearDown() override
    {
        // The client goes before the server it is connected to, and the clock function last, as
        // the server may ask for the time until it is gone.
        client_.reset();
        server_.reset();
        classlib::setChinaClock({});
    }

    // Returns once the request is sent, without waiting for the reply, so that a test can act
    // while the names are still being made.
    std::uint64_t subscribe(std::uint32_t channel, const QString& type)
    {
        qpl::TDSequence codes;
        codes.AddEntry(securityFields(*stock_));
        qpl::TDFieldSet request;
        request.AddUInt32(QStringLiteral("CommandType"), 0);
        request.AddSequence(QStringLiteral("L2_SECUCODESEQ"), codes);
        return client_->send(qpl::FrameKind::Request, channel, Shenzhen, DayNames, request, type);
    }
    // Changes the clock and nothing else. The server pushes the new names when its next round
    // runs, by the interval or by a call of pushRound().
    void showExDay() { shownDay_->store(exDay_.toJulianDay()); }
    QString exDayName() const { return dayNamePrefix(*stock_, market_.calendar(), MarketSeed, exDay_); }

    // The pushes until none comes for a while.
    std::vector<qpl::Frame> pushes()
    {
        // The first push may take up to Patience, after that 200 ms of silence end the collection.
        // At an interval of 20 ms about ten rounds fit into that silence, so a name pushed again
        // by a later round would be caught. Without any push the result is empty.
        std::vector<qpl::Frame> pushes;
        while (client_->waitForPublications(1, pushes.empty() ? Patience : std::chrono::milliseconds(200)))
            for (qpl::Frame& push : client_->takePublications())
                pushes.push_back(std::move(push));
        return pushes;
    }

    // Read in SetUp, which runs after the constructors, so a derived fixture can set it in its own
    // constructor.
    std::chrono::milliseconds pushInterval_{20};
    const MarketClock clock_{TradingCalendar::shipped()};
    // Declared after clock_, from which it is built. stock_ points into its universe.
    const Market market_{MarketSeed, clock_};
    const Security* stock_ = nullptr;
    QDate exDay_;
    std::shared_ptr<std::atomic<qint64>> shownDay_ = std::make_shared<std::atomic<qint64>>(0);
    std::optional<TestServer> server_;
    std::optional<RawClient> client_;
};

// A name that changes with the day on show is pushed to each role that holds
// it, on that role's channel alone.
TEST_F(Level2DayNamesTest, ANameThatChangesWithTheDayIsPushedToEachRole)
{
    const QString types[] = {QStringLiteral("SUB_SZ_HQ_STOCKPRENAME"), QStringLiteral("SUB_SZ_HQ_STOCKPRENAMELIST")};
    for (std::uint32_t channel : {1u, 2u}) {
        // Each reply is awaited before the day changes, so both channels hold the name of the day
        // before when the next round finds a new one.
        const std::optional<qpl::Frame> reply = client_->reply(subscribe(channel, types[channel - 1]));
        ASSERT_TRUE(reply);
        ASSERT_EQ(errorOf(reply->fields), 0u);
    }
    showExDay();
    // An empty expected name would make the comparison below pass without showing a change.
    ASSERT_FALSE(exDayName().isEmpty());
    const std::vector<qpl::Frame> pushed = pushes();
    // Exactly one push a role: fewer means a role was missed, more means that later rounds sent
    // the same name again.
    ASSERT_EQ(pushed.size(), 2u);
    EXPECT_NE(pushed[0].channel, pushed[1].channel);
    for (const qpl::Frame& push : pushed) {
        EXPECT_EQ(push.typeName, types[push.channel - 1]);
        const auto entries = qpl_testing::entriesOf(push.fields.GetSequence(QStringLiteral("StockList")));
        ASSERT_EQ(entries.size(), 1u);
        EXPECT_EQ(entries[0].GetAscii(QStringLiteral("PreName")), exDayName());
    }
}

// Names made for the day before reach the channel after the round of the new
// day went by: the new day's name follows them.
TEST_F(Level2DayNamesTest, ANameMadeAcrossTheDaysChangeIsMadeAgainForTheNewDay)
{
    WorkerGate namesGate;
    server_->call([&namesGate](DataServer& server) { server.marketServices().level2Quotes().holdWorkers(namesGate.opened()); });
    const std::uint64_t sent = subscribe(1, QStringLiteral("SUB_SZ_HQ_STOCKPRENAME"));
    // Read once the channel holds the item; the names wait for the gate.
    const QString item = QStringLiteral("SUB_SZ_HQ_STOCKPRENAME/") + QString::number(stock_->codeNumber());
    bool read = false;
    // Asks the server again and again until the item is held. From then on the request is known to
    // have been read on the day before, with its names still at the gate. Turning the day sooner
    // could let it be read on the new day, and the case would not arise.
    for (const QDeadlineTimer patience(Patience); !read && !patience.hasExpired();)
        server_->call([&](DataServer& server) {
            read = server.subscriptions().holds({1, 1}, Level2QuoteServices::dayNameKey(), item);
        });
    ASSERT_TRUE(read);
    showExDay();
    // The round of the new day runs while the names are held, and the gate opens only after it. In
    // the other order the round could simply replace a name already delivered.
    server_->call([](DataServer& server) { server.marketServices().level2Quotes().pushRound(); });
    namesGate.open();
    const std::optional<qpl::Frame> reply = client_->reply(sent);
    ASSERT_TRUE(reply);
    ASSERT_EQ(errorOf(reply->fields), 0u);
    const std::vector<qpl::Frame> pushed = pushes();
    ASSERT_FALSE(pushed.empty()) << "the new day's name never came";
    // The last push decides what the client ends up showing, so more than one is allowed as long
    // as the last has the new day's name.
    const auto entries = qpl_testing::entriesOf(pushed.back().fields.GetSequence(QStringLiteral("StockList")));
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].GetAscii(QStringLiteral("PreName")), exDayName());
}

// Rounds run only when the test calls them, so that the clock can move on
// before the round of the new day comes.
class Level2DayNamesByHandTest : public Level2DayNamesTest {
protected:
    // An hour is far longer than the test runs, so the timer brings no round of its own while it
    // does.
    Level2DayNamesByHandTest() { pushInterval_ = std::chrono::hours(1); }
};

// Names made for a day the rounds have yet to reach are that day's names:
// neither the day before's name nor a second copy of them is pushed, before or
// after the round of that day.
TEST_F(Level2DayNamesByHandTest, ANameMadeForADayTheRoundsHaveYetToReachIsNotPushedAgain)
{
    // The day changes before the subscription and no round is called in between, so the names are
    // made for a day that the rounds have not seen.
    showExDay();
    const std::optional<qpl::Frame> reply = client_->reply(subscribe(1, QStringLiteral("SUB_SZ_HQ_STOCKPRENAME")));
    ASSERT_TRUE(reply);
    ASSERT_EQ(errorOf(reply->fields), 0u);
    const auto entries = qpl_testing::entriesOf(reply->fields.GetSequence(QStringLiteral("StockList")));
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].GetAscii(QStringLiteral("PreName")), exDayName());
    server_->call([](DataServer& server) { server.marketServices().level2Quotes().pushRound(); });
    // No publications were taken from the client so far, so this one wait covers a push from
    // before the round as well as one caused by it.
    EXPECT_FALSE(client_->waitForPublications(1, std::chrono::milliseconds(500)));
}

}  // namespace
}  // namespace level2_quote_services_test
