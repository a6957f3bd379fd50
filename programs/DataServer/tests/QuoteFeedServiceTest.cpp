/*
 * Drives the quote feed through real client connections: a request subscribes and gets a first
 * reply, and later rounds publish to the subscribers. In the fixture's tests market time stands
 * still until a test stores a new value in elapsed_, so the expected moments are exact.
 * Publications are taken from the client as they come, and waitForPublication keeps those that
 * don't match for later searches. The last two tests set the process-wide China clock instead,
 * push the rounds themselves and use GatedFeed to hold the warming of a new trading day.
 */
#include "TestServer.h"

#include "ReplayedServices.h"

#include "DataServer/market/MarketClock.h"
#include "DataServer/market/MarketType.h"
#include "DataServer/market/TradingCalendar.h"
#include "DataServer/services/QuoteFeedService.h"
#include "DataServer/services/QuoteFields.h"

#include "classlib/ChinaClock.h"

#include "FieldSetTesting.h"

#include <gtest/gtest.h>

#include <QScopeGuard>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <set>

using namespace dataserver;
using namespace dataserver::test;

namespace {

using Key = MessageKey;

const QString ErrCode = QStringLiteral("ErrCode");

// A code needs its market type to be unique: these tests use 000001 both in market type 0, as a
// stock, and in 19, as an index.
struct Code {
    int marketType;
    const char* code;
};

// The market type is translated to the server's numbering here, so tests write the local one and
// compare replies with market_type::toServer.
qpl::TDFieldSet codeEntry(const Code& code)
{
    qpl::TDFieldSet entry;
    entry.AddAscii(QStringLiteral("CodeNum"), QString::fromLatin1(code.code));
    entry.AddUInt32(QStringLiteral("MarketType"), market_type::toServer(code.marketType));
    return entry;
}

// Command 0 subscribes. An empty list of codes still adds the sequence field, which makes it a
// different request from commandOnly, where the field is absent; BadInputIsAnsweredWithAnError
// tries both.
qpl::TDFieldSet withCodes(std::initializer_list<Code> codes, std::uint32_t command = 0)
{
    qpl::TDSequence sequence;
    for (const Code& code : codes)
        sequence.AddEntry(codeEntry(code));
    qpl::TDFieldSet fields;
    fields.AddUInt32(QStringLiteral("CommandType"), command);
    fields.AddSequence(QStringLiteral("L1_SECUCODESEQ"), sequence);
    return fields;
}

qpl::TDFieldSet commandOnly(std::uint32_t command)
{
    qpl::TDFieldSet fields;
    fields.AddUInt32(QStringLiteral("CommandType"), command);
    return fields;
}

// Reports every missing name, since a failed EXPECT doesn't end the loop. Further fields in the
// set are no failure.
void expectFields(const qpl::TDFieldSet& fields, std::initializer_list<const char*> names)
{
    for (const char* name : names)
        EXPECT_TRUE(fields.IsHasField(QString::fromLatin1(name))) << "no " << name;
}

// The braces make this a std::initializer_list, as expectFields takes it. Its array lives as long
// as the program because the list is declared at namespace scope.
const auto nowFields = {"ErrCode",  "CodeNum",  "MarketType", "Moment", "NowPrice",    "PrevClose",   "TodayOpen",
                        "TodayHigh", "TodayLow", "Amount",     "Volume", "TotalBuyVol", "TotalSellVol"};
const auto stockGridFields = {"MarketType", "CodeNum", "PrevClose", "NowPrice", "TodayOpen", "TodayHigh", "TodayLow",
                              "BuyPrice1",  "SellPrice1", "Volume", "Amount",   "DeltaVol",  "BuyVol1",  "SellVol1"};
const auto indexGridFields = {"MarketType", "CodeNum",     "PrevClose",    "NowPrice", "TodayOpen",
                              "TodayHigh",  "TodayLow",    "Volume",       "Amount",   "TotalBuyVol",
                              "TotalSellVol", "UpNum",     "SameNum",      "DownNum",  "NPrice"};
// Columns checked on the stock rows of a sorted page in addition to stockGridFields.
const auto sortOnlyFields = {"EPS",       "TotalShare", "FlowValue", "PE",          "ChangeRate",   "UpDownRate",
                             "UpDown",    "UpSpeed",    "VolRate",   "MarketValue", "MarketNetRate"};

// A server replaying 2024-03-05 at 60 times real speed, with the replay's time
// in the test's hands: each second of it is a market minute, from 09:15 on.
class QuoteFeedServiceTest : public ::testing::Test {
protected:
    // Milliseconds of real time since the replay's begin: 20 seconds at 60 times real speed are 20
    // market minutes, and 09:15 plus 20 minutes is 09:35.
    static constexpr std::int64_t at0935 = 20'000;

    // Starts at 09:35.
    static std::unique_ptr<TestServer> replayServer(std::shared_ptr<std::atomic<std::int64_t>> elapsed)
    {
        // The elapsed time is zero while the server is made and jumps to 09:35 once it is there.
        // The clock's function shares ownership of the value, so it can be read for as long as the
        // clock lives, and the atomic lets the test change it while the server reads.
        elapsed->store(0);
        auto server = std::make_unique<TestServer>([elapsed](ServerConfig& config) {
            QString error;
            std::optional<MarketClock> replay =
                MarketClock::replay(TradingCalendar::shipped(), QStringLiteral("2024-03-05"), 60, &error,
                                    [elapsed] { return std::chrono::milliseconds(elapsed->load()); });
            // On failure this returns from the configuring function only, not from the test, which
            // is why that function must return void.
            ASSERT_TRUE(replay) << error.toStdString();
            config.marketClock = *replay;
            // Rounds follow each other quickly, so a test sees the effect of a new time soon after
            // it stores it.
            config.pushInterval = 20ms;
        });
        elapsed->store(at0935);
        return server;
    }

    void SetUp() override
    {
        server_ = replayServer(elapsed_);
        client_ = std::make_unique<RawClient>(server_->port());
        client_->logIn(QString::fromLatin1(Active));
    }

    qpl::TDFieldSet ask(const Key& key, const qpl::TDFieldSet& fields, std::uint32_t channel = 1)
    {
        return client_->ask(key.service, key.messageId, fields, channel);
    }

    // The first publication of key that satisfies found, of those received
    // so far or coming within a while; the others are kept for later.
    template <typename Found>
    std::optional<qpl::Frame> waitForPublication(const Key& key, Found found)
    {
        // Frames already received are searched before waiting for more. The limit of 200 turns
        // ends the search when other messages keep coming without a match; a wait that brings
        // nothing ends it sooner.
        for (int attempt = 0; attempt < 200; ++attempt) {
            for (qpl::Frame& frame : client_->takePublications())
                received_.push_back(std::move(frame));
            // Frames are kept in the order of their arrival, so the oldest match is returned. A
            // caller who wants a publication from after a change must say so in found, for example
            // by its Moment.
            const auto match = std::find_if(received_.begin(), received_.end(), [&](const qpl::Frame& frame) {
                return frame.messageId == key.messageId && frame.service == key.service && found(frame.fields);
            });
            if (match != received_.end()) {
                // Copied before the erase, which would leave match pointing at nothing valid.
                qpl::Frame frame = *match;
                received_.erase(match);
                return frame;
            }
            if (!client_->waitForPublications(1))
                return std::nullopt;
        }
        return std::nullopt;
    }

    std::shared_ptr<std::atomic<std::int64_t>> elapsed_ = std::make_shared<std::atomic<std::int64_t>>(0);
    // Declared before client_, so at the end of a test the client goes first and the server after
    // it.
    std::unique_ptr<TestServer> server_;
    std::unique_ptr<RawClient> client_;
    // Publications taken from the client that no search has claimed yet. A search for one message
    // thereby doesn't lose those of another.
    std::vector<qpl::Frame> received_;
};

TEST_F(QuoteFeedServiceTest, ASnapshotSubscriptionAnswersTheFirstCodeAndPublishesEveryOne)
{
    // Of the two codes, the reply itself holds only the first; the snapshots of both come as
    // publications.
    const qpl::TDFieldSet reply = ask(QuoteFeedService::nowKey(), withCodes({{10, "600000"}, {0, "000001"}}));
    ASSERT_EQ(reply.GetUInt32(ErrCode), 0u) << reply.GetUtf8(QStringLiteral("ErrMsg")).toStdString();
    expectFields(reply, nowFields);
    expectFields(reply, {"LastVolume", "BuyLevel", "SellLevel"});
    EXPECT_EQ(reply.GetAscii(QStringLiteral("CodeNum")), QStringLiteral("600000"));
    EXPECT_EQ(reply.GetUInt32(QStringLiteral("MarketType")), market_type::toServer(10));
    // The moment is the time of day as decimal digits, so 93500 is 09:35:00.
    EXPECT_EQ(reply.GetUInt32(QStringLiteral("Moment")), 93500u);
    const qpl::TDSequence bids = reply.GetSequence(QStringLiteral("BuyLevel"));
    ASSERT_EQ(bids.Size(), 5);
    expectFields(bids.GetEntryByIndex(0), {"BuyPrice", "BuyVol"});
    expectFields(reply.GetSequence(QStringLiteral("SellLevel")).GetEntryByIndex(0), {"SellPrice", "SellVol"});

    // The two snapshots may come in either order, hence the sorting before the comparison. If one
    // fails to come, the wait ends the loop and the comparison fails.
    QStringList published;
    while (published.size() < 2 && client_->waitForPublications(1))
        for (const qpl::Frame& frame : client_->takePublications())
            published << frame.fields.GetAscii(QStringLiteral("CodeNum"));
    published.sort();
    EXPECT_EQ(published, QStringList({QStringLiteral("000001"), QStringLiteral("600000")}));
}

TEST_F(QuoteFeedServiceTest, ANewSubscribersFirstSnapshotsGoToItAlone)
{
    ASSERT_EQ(ask(QuoteFeedService::nowKey(), withCodes({{10, "600000"}})).GetUInt32(ErrCode), 0u);
    // Its first snapshot, and the first round's push, which finds it new; the
    // quiet time is generous, since a loaded machine may hold that round back.
    while (client_->waitForPublications(1, std::chrono::milliseconds(1500)))
        client_->takePublications();

    RawClient other(server_->port());
    other.logIn(QString::fromLatin1(Active));
    const Key now = QuoteFeedService::nowKey();
    ASSERT_EQ(other.ask(now.service, now.messageId, withCodes({{10, "600000"}}), 1).GetUInt32(ErrCode), 0u);
    // The newcomer must have its snapshot before the first client is looked at, or a wrongly
    // shared push might still be on its way.
    ASSERT_TRUE(other.waitForPublications(1));
    // The market stands still in this test, so no further snapshot is pushed
    // (a notice of the account's second login may come).
    client_->waitForPublications(1, std::chrono::milliseconds(300));
    // Only the message id is compared, which lets the login notice pass.
    for (const qpl::Frame& frame : client_->takePublications())
        EXPECT_NE(frame.messageId, now.messageId);
}

TEST_F(QuoteFeedServiceTest, AnIndexSnapshotCarriesItsMemberCountsAndSecondLine)
{
    const qpl::TDFieldSet reply = ask(QuoteFeedService::indexNowKey(), withCodes({{19, "000001"}, {9, "399001"}}));
    ASSERT_EQ(reply.GetUInt32(ErrCode), 0u);
    expectFields(reply, nowFields);
    expectFields(reply, {"UpNum", "DownNum", "SameNum", "NPrice"});
    // A sum is checked because either count alone may rightly be zero; both at zero would mean
    // that no member moved or that the counts were not filled.
    EXPECT_GT(reply.GetUInt32(QStringLiteral("UpNum")) + reply.GetUInt32(QStringLiteral("DownNum")), 0u);
    EXPECT_GT(reply.GetDecimal(QStringLiteral("NPrice")), 0);
}

TEST_F(QuoteFeedServiceTest, AGridSubscriptionAnswersARowPerCode)
{
    // The reply sorts the codes by kind: the two stocks become rows of the stock list, and the
    // index 000300 the single row of the index list.
    const qpl::TDFieldSet reply =
        ask(QuoteFeedService::gridKey(), withCodes({{10, "600000"}, {0, "300750"}, {19, "000300"}}));
    ASSERT_EQ(reply.GetUInt32(ErrCode), 0u);
    const qpl::TDSequence stocks = reply.GetSequence(QStringLiteral("StockGridDataList"));
    ASSERT_EQ(stocks.Size(), 2);
    for (const qpl::TDFieldSet& row : stocks.entries()) {
        expectFields(row, stockGridFields);
        expectFields(row, {"ChangeRate"});
    }
    const qpl::TDSequence indexes = reply.GetSequence(QStringLiteral("IndexGridDataList"));
    ASSERT_EQ(indexes.Size(), 1);
    expectFields(indexes.GetEntryByIndex(0), indexGridFields);
}

TEST_F(QuoteFeedServiceTest, TheMarketClockIsTheReplayedMoment)
{
    // This request also subscribes to the clock, which the push awaited below depends on. The two
    // clock messages spell their field differently, MOMENT here and Moment in the level-2 one.
    EXPECT_EQ(ask(QuoteFeedService::momentKey(), commandOnly(0)).GetUInt32(QStringLiteral("MOMENT")), 93500u);
    EXPECT_EQ(ask(QuoteFeedService::level2MomentKey(), {}).GetUInt32(QStringLiteral("Moment")), 93500u);
    // 25 seconds into the replay are 25 market minutes after 09:15, so the clock must show 09:40,
    // or 94000.
    elapsed_->store(at0935 + 5'000);
    const std::optional<qpl::Frame> pushed = waitForPublication(QuoteFeedService::momentKey(), [](const auto& fields) {
        return fields.GetUInt32(QStringLiteral("MOMENT")) == 94000u;
    });
    EXPECT_TRUE(pushed);
}

TEST_F(QuoteFeedServiceTest, ASortedPageIsOrderedByItsColumn)
{
    // In these requests the first argument picks the column: 103 goes with UpDownRate, 106 with
    // NowPrice and 107 with Volume. The next two pick the board, then come the first row, counted
    // from 1, and the number of rows. The last is the direction, 1 rising and 2 falling. So 21 and
    // 30 ask for rows 21 to 50.
    const struct {
        const char* what;
        qpl::TDFieldSet request;
        const char* list;
        const char* value;
        bool descending;
        // The exact number of rows expected, or -1 where the count is left unchecked, as an
        // industry may have fewer members than the page asks for. A page past the end is no error
        // and has no rows.
        int rows;
    } cases[] = {
        {"Shanghai A by change, falling", sortRequest(103, 200, "201", 1, 20, 2), "StockGridDataList", "UpDownRate",
         true, 20},
        {"A shares by price, second page", sortRequest(106, 200, "203", 21, 30, 1), "StockGridDataList", "NowPrice",
         false, 30},
        {"an industry by volume", sortRequest(107, 901, "1", 1, 10, 2), "StockGridDataList", "Volume", true, -1},
        {"indexes by level", sortRequest(106, 100, "103", 1, 5, 1), "IndexGridDataList", "NowPrice", false, 5},
        {"past the end", sortRequest(106, 200, "201", 100000, 5, 1), "StockGridDataList", "NowPrice", false, 0},
    };
    std::uint32_t channel = 10;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const qpl::TDFieldSet reply = ask(QuoteFeedService::sortKey(), c.request, ++channel);
        ASSERT_EQ(reply.GetUInt32(ErrCode), 0u) << reply.GetUtf8(QStringLiteral("ErrMsg")).toStdString();
        const qpl::TDSequence rows = reply.GetSequence(QString::fromLatin1(c.list));
        if (c.rows >= 0) {
            EXPECT_EQ(rows.Size(), c.rows);
        }
        double previous = 0;
        for (int i = 0; i < rows.Size(); ++i) {
            const qpl::TDFieldSet row = rows.GetEntryByIndex(i);
            // Comparing with a std::string compares the text; two plain char pointers would be
            // compared by address.
            if (c.list == std::string("StockGridDataList")) {
                expectFields(row, stockGridFields);
                expectFields(row, sortOnlyFields);
            } else {
                expectFields(row, indexGridFields);
                expectFields(row, {"UpDownRate", "UpDown"});
            }
            const double value = row.GetDecimal(QString::fromLatin1(c.value));
            // The first row has nothing before it to compare with. Equal neighbours are in order
            // in both directions.
            if (i > 0) {
                EXPECT_TRUE(c.descending ? value <= previous : value >= previous) << i;
            }
            previous = value;
        }
    }
}

TEST_F(QuoteFeedServiceTest, OneClientKeepsNoMoreSortedPagesThanItsShare)
{
    const auto page = [](std::uint32_t from) { return sortRequest(103, 200, "201", from, 10, 2); };
    // Each request starts one row further on, rows 1 to 10, then 2 to 11, and so counts as a page
    // of its own. All use channel 5, so pages on one channel add up and don't replace each other.
    for (std::uint32_t i = 0; i < std::uint32_t(QuoteFeedService::pages.ofAClient); ++i)
        ASSERT_EQ(ask(QuoteFeedService::sortKey(), page(1 + i), 5).GetUInt32(ErrCode), 0u) << i;
    // The page at 1000 must not be among those held already, so this test needs a share of fewer
    // than 1000 pages.
    EXPECT_EQ(ask(QuoteFeedService::sortKey(), page(1000), 6).GetUInt32(ErrCode), 429u);
    EXPECT_EQ(ask(QuoteFeedService::sortKey(), page(1), 5).GetUInt32(ErrCode), 0u) << "a page it holds already";

    // The same account on a second connection still gets its page: the share belongs to the
    // client, not to the account.
    RawClient other(server_->port());
    other.logIn(QString::fromLatin1(Active));
    EXPECT_EQ(other.ask(QuoteFeedService::sortKey().service, QuoteFeedService::sortKey().messageId, page(1000), 1)
                  .GetUInt32(ErrCode),
              0u);
}

TEST_F(QuoteFeedServiceTest, BadInputIsAnsweredWithAnError)
{
    qpl::TDSequence many;
    // With <= the loop adds mostCodes + 1 entries, one past the limit.
    for (int i = 0; i <= QuoteFeedService::mostCodes; ++i)
        many.AddEntry(codeEntry({10, "600000"}));
    qpl::TDFieldSet tooMany = commandOnly(0);
    tooMany.AddSequence(QStringLiteral("L1_SECUCODESEQ"), many);

    qpl::TDFieldSet textAsNumber = commandOnly(0);
    qpl::TDFieldSet entry;
    entry.AddAscii(QStringLiteral("CodeNum"), QStringLiteral("600000"));
    // The market type is sent as text although the server expects a number. The digits read 10, a
    // valid type, so only the field's type is wrong.
    entry.AddAscii(QStringLiteral("MarketType"), QStringLiteral("10"));
    qpl::TDSequence oneEntry;
    oneEntry.AddEntry(entry);
    textAsNumber.AddSequence(QStringLiteral("L1_SECUCODESEQ"), oneEntry);

    // A request that works in the sorting test, with its board field CID taken out.
    qpl::TDFieldSet withoutBoard = sortRequest(103, 200, "201", 1, 20, 2);
    withoutBoard = qpl_testing::without(withoutBoard, QStringLiteral("CID"));

    // In the first case the first code is valid and only the second unknown, so one bad code is
    // enough to refuse the whole request.
    const struct {
        const char* what;
        Key key;
        qpl::TDFieldSet request;
    } cases[] = {
        {"unknown code", QuoteFeedService::nowKey(), withCodes({{10, "600000"}, {10, "999999"}})},
        {"index unknown", QuoteFeedService::indexNowKey(), withCodes({{19, "888999"}})},
        {"grid code unknown", QuoteFeedService::gridKey(), withCodes({{0, "12345"}})},
        {"no codes", QuoteFeedService::nowKey(), withCodes({})},
        {"no code list", QuoteFeedService::gridKey(), commandOnly(0)},
        {"too many codes", QuoteFeedService::nowKey(), tooMany},
        {"a market type as text", QuoteFeedService::nowKey(), textAsNumber},
        {"command type 5", QuoteFeedService::nowKey(), withCodes({{10, "600000"}}, 5)},
        {"clock command type 9", QuoteFeedService::momentKey(), commandOnly(9)},
        {"unknown column", QuoteFeedService::sortKey(), sortRequest(99, 200, "201", 1, 20, 2)},
        {"unknown page", QuoteFeedService::sortKey(), sortRequest(103, 200, "999", 1, 20, 2)},
        {"no board", QuoteFeedService::sortKey(), withoutBoard},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const qpl::TDFieldSet reply = ask(c.key, c.request);
        EXPECT_NE(reply.GetUInt32(ErrCode), 0u);
        EXPECT_TRUE(reply.IsHasField(QStringLiteral("ErrMsg")));
    }
    // The refusal of an unknown code still names that code, so a client can tell which request it
    // belongs to.
    const qpl::TDFieldSet unknown = ask(QuoteFeedService::nowKey(), withCodes({{10, "999999"}}));
    EXPECT_EQ(unknown.GetAscii(QStringLiteral("CodeNum")), QStringLiteral("999999"));
    // After all these errors the same connection still gets a proper answer.
    EXPECT_EQ(ask(QuoteFeedService::level2MomentKey(), {}).GetUInt32(ErrCode), 0u);
}

TEST_F(QuoteFeedServiceTest, AReplayMovesPricesAndPushesThemToSubscribers)
{
    ASSERT_EQ(ask(QuoteFeedService::nowKey(), withCodes({{10, "600000"}}), 1).GetUInt32(ErrCode), 0u);
    ASSERT_EQ(ask(QuoteFeedService::indexNowKey(), withCodes({{19, "000001"}}), 2).GetUInt32(ErrCode), 0u);
    ASSERT_EQ(ask(QuoteFeedService::sortKey(), sortRequest(103, 200, "201", 1, 10, 2), 3).GetUInt32(ErrCode), 0u);
    // Taken before the time moves, as the measure for the volume compared below.
    const std::optional<qpl::Frame> first = waitForPublication(QuoteFeedService::nowKey(), [](const auto&) { return true; });
    ASSERT_TRUE(first);

    elapsed_->store(at0935 + 60'000);  // an hour later: 10:35
    // An exact moment can be expected since the time stands still again after the store: 80
    // seconds of replay are 80 minutes after 09:15.
    const auto at1035 = [](const qpl::TDFieldSet& fields) {
        return fields.GetUInt32(QStringLiteral("Moment")) == 103500u;
    };
    const std::optional<qpl::Frame> stock = waitForPublication(QuoteFeedService::nowKey(), at1035);
    ASSERT_TRUE(stock);
    // The volume adds up over the day, so an hour of trading must have raised it.
    EXPECT_GT(stock->fields.GetDecimal(QStringLiteral("Volume")), first->fields.GetDecimal(QStringLiteral("Volume")));
    EXPECT_TRUE(waitForPublication(QuoteFeedService::indexNowKey(), at1035));
    EXPECT_TRUE(waitForPublication(QuoteFeedService::sortKey(), [](const auto&) { return true; }));
}

// A round's snapshot is pushed alike whether one message or both messages of
// the level-1 feed hold its code.
TEST_F(QuoteFeedServiceTest, ARoundPushesACodeAlikeThroughOneOrBothSnapshotMessages)
{
    const auto moment = [](const qpl::Frame& frame) { return frame.fields.GetUInt32(QStringLiteral("Moment")); };
    ASSERT_EQ(ask(QuoteFeedService::nowKey(), withCodes({{10, "600000"}}), 1).GetUInt32(ErrCode), 0u);
    ASSERT_TRUE(waitForPublication(QuoteFeedService::nowKey(), [](const auto&) { return true; }));
    elapsed_->store(at0935 + 60'000);  // 10:35
    const std::optional<qpl::Frame> alone = waitForPublication(
        QuoteFeedService::nowKey(), [](const auto& fields) { return fields.GetUInt32(QStringLiteral("Moment")) == 103500u; });
    ASSERT_TRUE(alone);

    // The stock is now subscribed through the index message as well, so both messages hold the
    // same code in the next round.
    ASSERT_EQ(ask(QuoteFeedService::indexNowKey(), withCodes({{10, "600000"}}), 2).GetUInt32(ErrCode), 0u);
    elapsed_->store(at0935 + 70'000);  // 10:45
    // Asking for a later moment than alone's passes over further pushes from 10:35 that may still
    // be waiting.
    const std::optional<qpl::Frame> now = waitForPublication(
        QuoteFeedService::nowKey(), [&](const auto& fields) { return fields.GetUInt32(QStringLiteral("Moment")) > moment(*alone); });
    ASSERT_TRUE(now);
    // The index message's first snapshot is from 10:35 too, so the frame is chosen by the moment
    // of the other push; only then do both come from the same market time.
    const std::optional<qpl::Frame> index = waitForPublication(QuoteFeedService::indexNowKey(), [&](const auto& fields) {
        return fields.GetUInt32(QStringLiteral("Moment")) == moment(*now);
    });
    ASSERT_TRUE(index);
    EXPECT_EQ(now->fields, index->fields);
}

TEST_F(QuoteFeedServiceTest, ServersWithOneSeedAnswerAlike)
{
    // The twin has its own elapsed time, and both stand at 09:35, so the time can't cause a
    // difference between the replies.
    auto elapsed = std::make_shared<std::atomic<std::int64_t>>(0);
    const std::unique_ptr<TestServer> twin = replayServer(elapsed);
    RawClient other(twin->port());
    other.logIn(QString::fromLatin1(Active));
    const struct {
        Key key;
        qpl::TDFieldSet request;
    } requests[] = {
        {QuoteFeedService::nowKey(), withCodes({{10, "600000"}, {0, "300750"}})},
        {QuoteFeedService::indexNowKey(), withCodes({{9, "399006"}})},
        {QuoteFeedService::gridKey(), withCodes({{10, "601318"}, {19, "000016"}})},
        {QuoteFeedService::sortKey(), sortRequest(113, 200, "203", 1, 50, 2)},
    };
    std::uint32_t channel = 20;
    for (const auto& r : requests) {
        ++channel;
        EXPECT_EQ(ask(r.key, r.request, channel), other.ask(r.key.service, r.key.messageId, r.request, channel))
            << r.key.text().toStdString();
    }
}

// A snapshot feed whose warming waits while the test holds it, and which
// counts the messages it made of a day not warm, by day.
class GatedFeed {
public:
    // The functions given to the feed hold a pointer to this object, so it must outlive the
    // service that uses them. The tests declare it before the service for that reason.
    std::shared_ptr<const QuoteFeedService::SnapshotFeed> feed()
    {
        return std::make_shared<const QuoteFeedService::SnapshotFeed>(QuoteFeedService::SnapshotFeed{
            QStringLiteral("L1_SECUCODESEQ"), 10, [](const Security&) {},
            [this](const Security& security, const QuoteSnapshot& quote, const MarketMoment& moment) {
                // Messages are made on the server's thread while a worker warms, so both sides
                // take the lock.
                const std::lock_guard lock(mutex_);
                // Warmth is kept per code and day. A message for a code whose day hasn't been
                // warmed is counted under its day, and still made as usual.
                if (!warmed_.contains({security.codeNumber(), moment.tradingDay.toJulianDay()}))
                    cold_.insert(moment.tradingDay.toJulianDay());
                return quote_fields::now(security, quote);
            },
            [this](const Security& security, QDate day) {
                std::unique_lock lock(mutex_);
                // The wait gives up the mutex, so messages can be made and cold() asked while the
                // worker is held. The day is marked warm only after the gate opens, so a message
                // made before that counts as cold.
                opened_.wait(lock, [this] { return open_; });
                warmed_.insert({security.codeNumber(), day.toJulianDay()});
            }});
    }
    // Closing the gate holds warmings that reach it later, and opening it lets the waiting ones
    // go. The waiters are woken after the lock is released, so they don't run straight into it.
    void hold(bool held)
    {
        {
            const std::lock_guard lock(mutex_);
            open_ = !held;
        }
        opened_.notify_all();
    }
    std::size_t cold(QDate day)
    {
        const std::lock_guard lock(mutex_);
        return cold_.count(day.toJulianDay());
    }

private:
    std::mutex mutex_;
    std::condition_variable opened_;
    // Open at first, so the subscription's own day is warmed without delay.
    bool open_ = true;
    std::set<std::pair<qint32, qint64>> warmed_;
    // A multiset, because several cold messages of one day must each count.
    std::multiset<qint64> cold_;
};

// On a new trading day the subscribed codes' days are warmed on a worker before
// the rounds publish them, and the server's thread answers others meanwhile.
TEST(QuoteFeedNewDayTest, ANewDayIsWarmedOnAWorkerBeforeItIsPublished)
{
    // The day is kept as a Julian day number in an atomic, since the clock is read on other
    // threads while the test changes it.
    auto shownDay = std::make_shared<std::atomic<qint64>>(QDate(2024, 3, 4).toJulianDay());
    classlib::setChinaClock(
        [shownDay] { return QDateTime(QDate::fromJulianDay(shownDay->load()), QTime(10, 0), classlib::chinaZone()); });
    {
        GatedFeed gated;
        std::unique_ptr<QuoteFeedService> feed;  // made and gone on the server's thread
        const TestContent content;
        ServerConfig config = content.config();
        config.pushInterval = std::chrono::minutes(10);  // the test pushes the rounds
        ServerThread server(std::move(config), [&](DataServer& s) {
            feed = std::make_unique<QuoteFeedService>(s, s.market());
            feed->registerHandlers();
            feed->addSnapshotFeed(QuoteFeedService::indexNowKey(), gated.feed());  // in place of the index snapshots
        });
        QString error;
        ASSERT_TRUE(server.start(&error)) << error.toStdString();
        RawClient client(server.port());
        client.logIn(QString::fromLatin1(Active));
        const Key key = QuoteFeedService::indexNowKey();
        ASSERT_EQ(client.ask(key.service, key.messageId, withCodes({{10, "600000"}}), 1).GetUInt32(ErrCode), 0u);
        // The first day's snapshot is taken away here, so that anything received later belongs to
        // the new day's rounds.
        ASSERT_TRUE(client.waitForPublications(1));
        client.takePublications();

        // The gate closes before the day changes. In the other order the worker could finish
        // warming before the checks look.
        gated.hold(true);
        const QDate newDay(2024, 3, 5);
        shownDay->store(newDay.toJulianDay());
        server.call([&](DataServer&) { feed->pushRound(); });
        const Key moment = QuoteFeedService::level2MomentKey();
        // This request needs the server's thread. If the warming ran there, the closed gate would
        // block it and no answer would come.
        EXPECT_EQ(client.ask(moment.service, moment.messageId, {}, 2).GetUInt32(ErrCode), 0u)
            << "answered while the day is warmed";
        EXPECT_EQ(gated.cold(newDay), 0u) << "the new day's messages made before the day was warm";
        EXPECT_TRUE(client.takePublications().empty());

        // No further round is pushed by the test, so the publication awaited next must be set off
        // by the end of the warming itself.
        gated.hold(false);
        ASSERT_TRUE(client.waitForPublications(1)) << "the warmed day is published";
        EXPECT_EQ(gated.cold(newDay), 0u);
        // The service was built on references to the server and its market, so it goes before
        // them, and on the thread that made it.
        server.call([&](DataServer&) { feed.reset(); });
    }
    // Reset after the server is gone, so that the shown day doesn't carry over into later tests of
    // this process.
    classlib::setChinaClock({});
}

// While a new day is warmed, the old day's data stays published and the
// market's clock goes on being pushed; the new day's snapshots follow once warm.
TEST(QuoteFeedNewDayTest, TheClockIsPushedWhileTheNewDayIsWarmed)
{
    // Kept in milliseconds, not as a day number, because this test moves the time of day along
    // with the date.
    auto shownTime = std::make_shared<std::atomic<qint64>>(
        QDateTime(QDate(2024, 3, 4), QTime(10, 0), classlib::chinaZone()).toMSecsSinceEpoch());
    classlib::setChinaClock([shownTime] { return QDateTime::fromMSecsSinceEpoch(shownTime->load(), classlib::chinaZone()); });
    {
        GatedFeed gated;
        std::unique_ptr<QuoteFeedService> feed;  // made and gone on the server's thread
        const TestContent content;
        ServerConfig config = content.config();
        config.pushInterval = std::chrono::minutes(10);  // the test pushes the rounds
        ServerThread server(std::move(config), [&](DataServer& s) {
            feed = std::make_unique<QuoteFeedService>(s, s.market());
            feed->registerHandlers();
            feed->addSnapshotFeed(QuoteFeedService::indexNowKey(), gated.feed());
        });
        QString error;
        ASSERT_TRUE(server.start(&error)) << error.toStdString();
        RawClient client(server.port());
        client.logIn(QString::fromLatin1(Active));
        const Key snapshots = QuoteFeedService::indexNowKey();
        const Key clock = QuoteFeedService::momentKey();
        ASSERT_EQ(client.ask(snapshots.service, snapshots.messageId, withCodes({{10, "600000"}}), 1).GetUInt32(ErrCode), 0u);
        ASSERT_EQ(client.ask(clock.service, clock.messageId, commandOnly(0), 2).GetUInt32(ErrCode), 0u);
        // Brings both subscribers' messages of the first day, which are then cleared away before
        // the day changes.
        server.call([&](DataServer&) { feed->pushRound(); });
        ASSERT_TRUE(client.waitForPublications(2));
        client.takePublications();

        gated.hold(true);
        // A failed check still lets the warming end, or the feed could never go.
        const auto release = qScopeGuard([&] { gated.hold(false); });
        // Five minutes past the old time as well as a day later, so a push with MOMENT 100500 can
        // only come from the new day and not from one at 10:00.
        shownTime->store(QDateTime(QDate(2024, 3, 5), QTime(10, 5), classlib::chinaZone()).toMSecsSinceEpoch());
        server.call([&](DataServer&) { feed->pushRound(); });
        // Other publications may come first and are passed over. The loop ends without success
        // when the wait brings nothing more.
        bool clockPushed = false;
        while (!clockPushed && client.waitForPublications(1))
            for (const qpl::Frame& push : client.takePublications())
                clockPushed |= push.messageId == clock.messageId
                               && push.fields.GetUInt32(QStringLiteral("MOMENT")) == 100500u;
        EXPECT_TRUE(clockPushed) << "the clock stopped while the day is warmed";
        // Checked while the gate is still closed: the round moved the clock on without making a
        // single snapshot of the new day.
        EXPECT_EQ(gated.cold(QDate(2024, 3, 5)), 0u) << "the new day's messages made before the day was warm";

        // The guard will open the gate once more at the end of the block, which does nothing
        // further. If a check fails earlier, the guard, declared last, runs before the client,
        // server and service are destroyed.
        gated.hold(false);
        bool snapshotPushed = false;
        while (!snapshotPushed && client.waitForPublications(1))
            for (const qpl::Frame& push : client.takePublications())
                snapshotPushed |= push.messageId == snapshots.messageId;
        EXPECT_TRUE(snapshotPushed) << "the warmed day is published";
        server.call([&](DataServer&) { feed.reset(); });
    }
    classlib::setChinaClock({});
}

}  // namespace
