/*
 * Checks the ranking and related-security replies of a running server against the market figures
 * that the same server holds. The fixture starts a server on a replayed trading day whose time
 * comes from a counter in the test, and logs a raw client in. Small builders make the request
 * field sets; a test sends one, takes the lists out of the reply, then looks at the market or the
 * subscriptions on the server's thread and compares. As time stands still in between, both sides
 * speak of the same market minute. The push tests subscribe first, then move the counter and wait
 * for publications.
 */
#include "TestServer.h"

#include "DataServer/DataServer.h"
#include "DataServer/market/Market.h"
#include "DataServer/market/MarketClock.h"
#include "DataServer/market/MarketQuotes.h"
#include "DataServer/market/MarketType.h"
#include "DataServer/market/TradingCalendar.h"
#include "DataServer/rankings/IndustryFigures.h"
#include "DataServer/rankings/RankingServices.h"
#include "DataServer/services/QuoteFeedService.h"

#include <QDeadlineTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <memory>

using namespace dataserver;
using namespace dataserver::test;

namespace {

const QString ErrCode = QStringLiteral("ErrCode");

// A security named by the program's own market type, not the number on the wire; codeSequence()
// converts it. The text is not owned, so a pointer into a QByteArray is good only while that array
// lives.
struct Code {
    int marketType;
    const char* code;
};

// Builds the list of codes that the requests carry, in the order given. Market types pass through
// toServer() here, so callers write the internal numbers, such as 10 for 600000, and a reply's
// number must go back through fromServer() before it is compared.
qpl::TDSequence codeSequence(std::initializer_list<Code> codes)
{
    qpl::TDSequence sequence;
    for (const Code& code : codes) {
        qpl::TDFieldSet entry;
        entry.AddAscii(QStringLiteral("CodeNum"), QString::fromLatin1(code.code));
        entry.AddUInt32(QStringLiteral("MarketType"), market_type::toServer(code.marketType));
        sequence.AddEntry(entry);
    }
    return sequence;
}

// Command 0 adds the codes to what the channel is subscribed to, so a request made with the
// default leaves a subscription behind it.
qpl::TDFieldSet subscription(std::initializer_list<Code> codes, std::uint32_t command = 0)
{
    qpl::TDFieldSet fields;
    fields.AddUInt32(QStringLiteral("CommandType"), command);
    fields.AddSequence(QStringLiteral("L1_SECUCODESEQ"), codeSequence(codes));
    return fields;
}

// The command is optional because a missing CommandType and a CommandType of 0 are different
// requests: with none given the field is left out altogether, with 0 the codes are subscribed,
// with 1 they are removed.
qpl::TDFieldSet datedCodes(std::initializer_list<Code> codes, std::uint32_t recDate,
                           std::optional<std::uint32_t> command = std::nullopt)
{
    qpl::TDFieldSet fields;
    if (command)
        fields.AddUInt32(QStringLiteral("CommandType"), *command);
    fields.AddUInt32(QStringLiteral("RecDate"), recDate);
    fields.AddSequence(QStringLiteral("L1_SECUCODESEQ"), codeSequence(codes));
    return fields;
}

// An industry sort of the boards of a kind, as the terminal names them: under
// the boards' root 900.
qpl::TDFieldSet industrySort(std::uint32_t field, const char* kind, std::uint32_t from, std::uint32_t count,
                             std::uint32_t upDown, std::uint32_t command = 0, std::uint32_t parent = 900)
{
    qpl::TDFieldSet fields;
    fields.AddUInt32(QStringLiteral("FieldID"), field);
    fields.AddUInt32(QStringLiteral("PID"), parent);
    // The kind goes out as text, which lets a test send an empty or malformed one such as "9o5".
    fields.AddAscii(QStringLiteral("CID"), QString::fromLatin1(kind));
    fields.AddUInt32(QStringLiteral("FromPos"), from);
    fields.AddUInt32(QStringLiteral("CurStockCount"), count);
    fields.AddUInt32(QStringLiteral("UpDown"), upDown);
    fields.AddUInt32(QStringLiteral("CommandType"), command);
    return fields;
}

// Asks for a board's stocks without a range, so the reply is the whole board; sortedPage() adds
// the range to the same four fields.
qpl::TDFieldSet stockListRequest(std::uint32_t column, std::uint32_t parent, const char* board, std::uint32_t upDown)
{
    qpl::TDFieldSet fields;
    fields.AddUInt32(QStringLiteral("ColID"), column);
    fields.AddUInt32(QStringLiteral("PID"), parent);
    fields.AddAscii(QStringLiteral("CID"), QString::fromLatin1(board));
    fields.AddUInt32(QStringLiteral("UpDown"), upDown);
    return fields;
}

// A sorted quote page, as the quote tables ask for it.
qpl::TDFieldSet sortedPage(std::uint32_t column, std::uint32_t parent, const char* board, std::uint32_t count,
                           std::uint32_t upDown)
{
    qpl::TDFieldSet fields = stockListRequest(column, parent, board, upDown);
    // Positions count from 1, so this asks for the page from the first row on.
    fields.AddUInt32(QStringLiteral("FromPos"), 1);
    fields.AddUInt32(QStringLiteral("CurStockCount"), count);
    return fields;
}

// Gives the codes of a list in the reply's order. A reply without that list gives an empty result
// instead of failing, so a caller that needs rows must check the error code or the size itself.
QStringList codesOf(const qpl::TDFieldSet& reply, const QString& list)
{
    QStringList codes;
    if (!reply.IsHasField(list))
        return codes;
    const qpl::TDSequence entries = reply.GetSequence(list);
    for (const qpl::TDFieldSet& entry : entries.entries())
        codes << entry.GetAscii(QStringLiteral("CodeNum"));
    return codes;
}

// A server replaying 2024-03-05 at 60 times real speed from 09:35, the
// replay's time in the test's hands (a second is a market minute).
class RankingServicesTest : public ::testing::Test {
protected:
    // In real milliseconds: 20 seconds at 60 times speed are 20 market minutes, which puts the
    // counter's zero at 09:15. The later offsets read the same way: 30'000 more is 10:05.
    static constexpr std::int64_t at0935 = 20'000;

    void SetUp() override
    {
        // The server is built with the counter at zero and the time is moved to 09:35 before the
        // client logs in, so no request of a test sees an earlier minute.
        elapsed_->store(0);
        // Copied to a local so that the configuring function captures the number and not the
        // fixture.
        const int itemsPerChannel = itemsPerChannel_;
        server_ = std::make_unique<TestServer>([elapsed = elapsed_, itemsPerChannel](ServerConfig& config) {
            QString error;
            // The clock's function holds its own share of the counter, which therefore lives as
            // long as any copy of the clock does. The server reads it from its thread while the
            // test writes it, hence the atomic.
            std::optional<MarketClock> replay =
                MarketClock::replay(TradingCalendar::shipped(), QStringLiteral("2024-03-05"), 60, &error,
                                    [elapsed] { return std::chrono::milliseconds(elapsed->load()); });
            ASSERT_TRUE(replay) << error.toStdString();
            config.marketClock = *replay;
            // This interval is real time, not market time: pushes are considered many times a
            // second even while the replay stands still, which keeps the publication tests short.
            config.pushInterval = 20ms;
            config.limits.itemsPerChannel = itemsPerChannel;
        });
        elapsed_->store(at0935);
        client_ = std::make_unique<RawClient>(server_->port());
        client_->logIn(QString::fromLatin1(Active));
    }

    // Sends a request and gives back the fields of its reply. Subscriptions are kept by channel,
    // so tests use channel 2 for a second message whose items should stay apart from those on
    // channel 1.
    qpl::TDFieldSet ask(const MessageKey& key, const qpl::TDFieldSet& fields, std::uint32_t channel = 1)
    {
        return client_->ask(key.service, key.messageId, fields, channel);
    }

    // Work on the market as the server sees it now, on the server's thread.
    void withMarket(const std::function<void(const MarketQuotes&, const MarketMoment&)>& work)
    {
        // Callers fill their locals by reference inside the work and read them right afterwards,
        // so this relies on call() returning only once the work is done. They carry codes out as
        // strings rather than keep pointers to securities.
        server_->call([&](DataServer& server) {
            const MarketQuotes quotes(server.market());
            work(quotes, server.market().clock().now());
        });
    }

    // Starts as the server's normal limit. A derived fixture changes it in its constructor, which
    // runs before SetUp() reads it; a change made in a test body would come too late.
    int itemsPerChannel_ = ConnectionLimits{}.itemsPerChannel;
    std::shared_ptr<std::atomic<std::int64_t>> elapsed_ = std::make_shared<std::atomic<std::int64_t>>(0);
    // Declared before the client so that the client is destroyed first, while the server still
    // runs.
    std::unique_ptr<TestServer> server_;
    std::unique_ptr<RawClient> client_;
};

// The same, with channels that hold one item each.
class RankingServicesOneItemChannelTest : public RankingServicesTest {
protected:
    RankingServicesOneItemChannelTest() { itemsPerChannel_ = 1; }
};

// The list has a row for the stock and one for the index, each compared with a snapshot drawn for
// the same minute.
TEST_F(RankingServicesTest, RiseSpeedsAreThoseOfTheLiveSnapshots)
{
    const qpl::TDFieldSet reply = ask(RankingServices::upSpeedKey(), subscription({{10, "600000"}, {9, "399001"}}));
    ASSERT_EQ(reply.GetUInt32(ErrCode), 0u) << reply.GetUtf8(QStringLiteral("ErrMsg")).toStdString();
    const qpl::TDSequence list = reply.GetSequence(QStringLiteral("UpSpeedList"));
    ASSERT_EQ(list.Size(), 2);
    withMarket([&](const MarketQuotes& quotes, const MarketMoment& moment) {
        for (const qpl::TDFieldSet& entry : list.entries()) {
            const int marketType = market_type::fromServer(entry.GetUInt32(QStringLiteral("MarketType")));
            const Security* security = quotes.find(marketType, entry.GetAscii(QStringLiteral("CodeNum")));
            ASSERT_NE(security, nullptr);
            const QuoteSnapshot quote = *quotes.snapshot(*security, moment);
            // The snapshot's rise speed is in percent and the wire carries whole hundredths of it:
            // 0.37 percent is sent as 37. Rounding goes to the nearest, so a cast here would
            // differ by one on some values.
            EXPECT_EQ(entry.GetInt32(QStringLiteral("UpSpeed")), std::lround(quote.riseSpeed * 100));
            EXPECT_DOUBLE_EQ(entry.GetDecimal(QStringLiteral("Price")), quote.last);
            // The time is hours, minutes and seconds run together, so 09:35:00 reads 93500.
            EXPECT_EQ(entry.GetUInt32(QStringLiteral("Time")), 93500u);
        }
    });
}

// A sort row carries the rise speed as a ratio, which the terminal keeps times
// 10000: the hundredths of a percent the rise-speed list sends.
TEST_F(RankingServicesTest, ASortRowsRiseSpeedIsTheRiseSpeedListsInItsUnit)
{
    const qpl::TDFieldSet sorted = sortedPage(127, 200, "201", 3, 2);
    // Asked on channel 2, apart from the rise-speed requests that follow on channel 1.
    const qpl::TDFieldSet page = ask(QuoteFeedService::sortKey(), sorted, 2);
    ASSERT_EQ(page.GetUInt32(ErrCode), 0u) << page.GetUtf8(QStringLiteral("ErrMsg")).toStdString();
    const qpl::TDSequence rows = page.GetSequence(QStringLiteral("StockGridDataList"));
    ASSERT_EQ(rows.Size(), 3);
    for (const qpl::TDFieldSet& row : rows.entries()) {
        const QString code = row.GetAscii(QStringLiteral("CodeNum"));
        // The temporary byte array lives to the end of this statement, by which time the code has
        // been copied into the request. Each round adds one more code to channel 1, yet entry 0 is
        // taken as this round's: the reply lists the codes just asked for, not everything
        // subscribed.
        const qpl::TDFieldSet speeds = ask(RankingServices::upSpeedKey(), subscription({{10, code.toLatin1().constData()}}));
        ASSERT_EQ(speeds.GetUInt32(ErrCode), 0u);
        const std::int32_t listed = speeds.GetSequence(QStringLiteral("UpSpeedList")).GetEntryByIndex(0).GetInt32(
            QStringLiteral("UpSpeed"));
        // Both sides come to the same whole number: a rise of 0.37 percent is 0.0037 in the sort
        // row, times 10000 is 37, and the list sends 37.
        EXPECT_EQ(std::lround(row.GetDecimal(QStringLiteral("UpSpeed")) * 10000), listed) << code.toStdString();
    }
}

// The row keeps the code of the stock that was asked for, while its speed and price are those of
// the stock's industry index. The index 000001 has no industry, so it is left out of the list and
// the request still succeeds.
TEST_F(RankingServicesTest, IndustryRiseSpeedsAreTheIndustryIndexesAndSkipCodesWithoutOne)
{
    const qpl::TDFieldSet reply =
        ask(RankingServices::industryUpSpeedKey(), subscription({{10, "600000"}, {19, "000001"}}));
    ASSERT_EQ(reply.GetUInt32(ErrCode), 0u);
    const qpl::TDSequence list = reply.GetSequence(QStringLiteral("UpSpeedList"));
    ASSERT_EQ(list.Size(), 1);
    EXPECT_EQ(list.GetEntryByIndex(0).GetAscii(QStringLiteral("CodeNum")), QStringLiteral("600000"));
    withMarket([&](const MarketQuotes& quotes, const MarketMoment& moment) {
        const Security* industry = industryIndexOf(quotes, *quotes.find(10, u"600000"));
        ASSERT_NE(industry, nullptr);
        EXPECT_TRUE(industry->code.startsWith(QStringLiteral("888")));
        const QuoteSnapshot quote = *quotes.snapshot(*industry, moment);
        EXPECT_EQ(list.GetEntryByIndex(0).GetInt32(QStringLiteral("UpSpeed")), std::lround(quote.riseSpeed * 100));
        EXPECT_DOUBLE_EQ(list.GetEntryByIndex(0).GetDecimal(QStringLiteral("Price")), quote.last);
    });
}

TEST_F(RankingServicesTest, SubscribedRiseSpeedsArePublishedAsTheMarketMoves)
{
    ASSERT_EQ(ask(RankingServices::upSpeedKey(), subscription({{10, "600000"}})).GetUInt32(ErrCode), 0u);
    // Drops what has arrived so far, so that the loop below looks at publications taken after this
    // point.
    client_->takePublications();
    elapsed_->store(at0935 + 30'000);  // half an hour of market later
    bool published = false;
    // Ends at the first matching frame, or when a wait brings nothing. Other messages may come in
    // the same batch, so the message id is tested before the list is looked at.
    while (!published && client_->waitForPublications(1))
        for (const qpl::Frame& frame : client_->takePublications())
            published |= frame.messageId == RankingServices::upSpeedKey().messageId &&
                         codesOf(frame.fields, QStringLiteral("UpSpeedList")) == QStringList{QStringLiteral("600000")};
    EXPECT_TRUE(published);
}

TEST_F(RankingServicesTest, AnIndustrySortIsOrderedByTheAskedFieldEitherWay)
{
    // Pairs the number a client sorts by with the reply field that must then be in order.
    struct Case {
        std::uint32_t field;
        const char* name;
    };
    // The chart window's industry grid asks for "103|900|905|1|27|dir".
    for (const Case& c : {Case{106, "NowValue"}, Case{103, "DeltaPercent"}, Case{109, "ChangeRate"},
                          Case{127, "UpSpeed"}, Case{131, "AvePrice"}, Case{132, "MarketRatio"}, Case{123, "UpNum"},
                          Case{125, "DownNum"}}) {
        for (std::uint32_t upDown : {1u, 2u}) {
            // A count of 500 is meant to take in the whole list, so the order is checked across
            // all rows returned and not just within a short page.
            const qpl::TDFieldSet reply = ask(RankingServices::industrySortKey(), industrySort(c.field, "901", 1, 500, upDown));
            ASSERT_EQ(reply.GetUInt32(ErrCode), 0u) << reply.GetUtf8(QStringLiteral("ErrMsg")).toStdString();
            const qpl::TDSequence list = reply.GetSequence(QStringLiteral("IndustrySortList"));
            ASSERT_GT(list.Size(), 1);
            const QString field = QString::fromLatin1(c.name);
            const auto value = [&](int i) {
                const qpl::TDFieldSet entry = list.GetEntryByIndex(i);
                // The counts of risen and fallen members travel as integers and the other sorted
                // fields as decimals, so the getter has to follow the field number.
                return c.field >= 123 && c.field <= 125 ? double(entry.GetInt32(field)) : entry.GetDecimal(field);
            };
            // Neighbours may be equal, as counts often are, so ties pass either way. Direction 2
            // is descending and 1 ascending.
            for (int i = 1; i < list.Size(); ++i)
                EXPECT_TRUE(upDown == 2 ? value(i - 1) >= value(i) : value(i - 1) <= value(i))
                    << c.name << " row " << i;
        }
    }
}

TEST_F(RankingServicesTest, TheChartWindowsIndustryPageListsTheNewIndustriesByTheirChange)
{
    const qpl::TDFieldSet reply = ask(RankingServices::industrySortKey(), industrySort(103, "905", 1, 27, 2));
    ASSERT_EQ(reply.GetUInt32(ErrCode), 0u) << reply.GetUtf8(QStringLiteral("ErrMsg")).toStdString();
    const qpl::TDSequence list = reply.GetSequence(QStringLiteral("IndustrySortList"));
    QStringList newIndustryIndexes;
    withMarket([&](const MarketQuotes& quotes, const MarketMoment&) {
        for (const Board* board : quotes.market().boards().boardsOfKind(BoardKind::NewIndustry))
            newIndustryIndexes << board->indexCode;
    });
    ASSERT_GT(newIndustryIndexes.size(), 1);
    // The page must have room for the whole kind; with more than 27 boards the comparison of the
    // two sets below would fail for a reason other than the sort.
    ASSERT_LE(newIndustryIndexes.size(), 27);
    QStringList listed = codesOf(reply, QStringLiteral("IndustrySortList"));
    // Both sides are sorted by code, since this step compares which indexes are listed. The order
    // by change is checked afterwards on the untouched reply.
    listed.sort();
    newIndustryIndexes.sort();
    EXPECT_EQ(listed, newIndustryIndexes);
    for (int i = 1; i < list.Size(); ++i)
        EXPECT_GE(list.GetEntryByIndex(i - 1).GetDecimal(QStringLiteral("DeltaPercent")),
                  list.GetEntryByIndex(i).GetDecimal(QStringLiteral("DeltaPercent")));
}

TEST_F(RankingServicesTest, AnIndustrySortPageAgreesWithTheIndexesAndTheirMembers)
{
    const qpl::TDFieldSet whole = ask(RankingServices::industrySortKey(), industrySort(101, "901", 1, 500, 1));
    ASSERT_EQ(whole.GetUInt32(ErrCode), 0u);
    const qpl::TDSequence list = whole.GetSequence(QStringLiteral("IndustrySortList"));
    double ratios = 0;
    for (const qpl::TDFieldSet& entry : list.entries())
        ratios += entry.GetDecimal(QStringLiteral("MarketRatio"));
    // Each ratio is an industry's share of the market as a fraction, so together they make 1. The
    // tolerance takes up the rounding of the sum.
    EXPECT_NEAR(ratios, 1, 1e-6);

    // The first row stands for the rest: its figures are compared with what the quote service says
    // of the same index.
    const qpl::TDFieldSet first = list.GetEntryByIndex(0);
    const qpl::TDFieldSet now =
        ask(QuoteFeedService::indexNowKey(),
            subscription({{19, first.GetAscii(QStringLiteral("CodeNum")).toLatin1().constData()}}), 2);
    ASSERT_EQ(now.GetUInt32(ErrCode), 0u);
    EXPECT_DOUBLE_EQ(first.GetDecimal(QStringLiteral("NowValue")), now.GetDecimal(QStringLiteral("NowPrice")));
    // The terminal's industry grids show the change and the ratios times 100.
    const double previousClose = now.GetDecimal(QStringLiteral("PrevClose"));
    ASSERT_GT(previousClose, 0);
    // The change is a fraction, not a percentage: an index at 9090 after a close of 9000 gives
    // 0.01.
    EXPECT_NEAR(first.GetDecimal(QStringLiteral("DeltaPercent")),
                now.GetDecimal(QStringLiteral("NowPrice")) / previousClose - 1, 1e-9);
    // The sort sends these counts signed and the index quote sends them unsigned, hence the two
    // getters and the cast.
    EXPECT_EQ(first.GetInt32(QStringLiteral("UpNum")), std::int32_t(now.GetUInt32(QStringLiteral("UpNum"))));
    EXPECT_EQ(first.GetInt32(QStringLiteral("DownNum")), std::int32_t(now.GetUInt32(QStringLiteral("DownNum"))));

    // Positions count from 1 and list indexes from 0, so two rows from position 3 are the entries
    // at indexes 2 and 3 of the whole list.
    const qpl::TDFieldSet page = ask(RankingServices::industrySortKey(), industrySort(101, "901", 3, 2, 1));
    EXPECT_EQ(codesOf(page, QStringLiteral("IndustrySortList")),
              codesOf(whole, QStringLiteral("IndustrySortList")).mid(2, 2));
}

TEST_F(RankingServicesTest, AnIndustrySortAnsweredByAWorkerIsStillSubscribed)
{
    // The first sort of the day waits for its figures on a worker; its page
    // must still be pushed as the market moves.
    ASSERT_EQ(ask(RankingServices::industrySortKey(), industrySort(103, "901", 1, 5, 2)).GetUInt32(ErrCode), 0u);
    client_->takePublications();
    // Moves the market half an hour on, so that the subscribed page has new figures to push. A
    // match needs five rows, the count asked for above.
    elapsed_->store(at0935 + 30'000);
    bool published = false;
    while (!published && client_->waitForPublications(1))
        for (const qpl::Frame& frame : client_->takePublications())
            published |= frame.messageId == RankingServices::industrySortKey().messageId &&
                         frame.fields.GetSequence(QStringLiteral("IndustrySortList")).Size() == 5;
    EXPECT_TRUE(published);
}

TEST_F(RankingServicesTest, IndustryFiguresAreMadeOncePerMarketMinute)
{
    withMarket([](const MarketQuotes& quotes, const MarketMoment& moment) {
        // A cache of the test's own, so the first lookup must find nothing whatever the server has
        // already worked out.
        IndustryFiguresCache cache(quotes);
        EXPECT_EQ(cache.find(BoardKind::Industry, moment), nullptr);
        const IndustryFiguresCache::Figures made = cache.make(BoardKind::Industry, moment, nullptr);
        ASSERT_NE(made, nullptr);
        // The same object comes back, not an equal one: a second make() for the same kind and
        // minute reuses the first result.
        EXPECT_EQ(cache.make(BoardKind::Industry, moment, nullptr), made);
        EXPECT_EQ(cache.find(BoardKind::Industry, moment), made);
        EXPECT_EQ(cache.find(BoardKind::NewIndustry, moment), nullptr);
        // Just the minute slot differs in this copy, which shows that the slot by itself is enough
        // to make the cache treat the figures as new.
        MarketMoment nextMinute = moment;
        nextMinute.minuteSlot = *moment.minuteSlot + 1;
        EXPECT_EQ(cache.find(BoardKind::Industry, nextMinute), nullptr);
        const IndustryFiguresCache::Figures next = cache.make(BoardKind::Industry, nextMinute, nullptr);
        ASSERT_NE(next, nullptr);
        EXPECT_NE(next, made);
        QString error;
        // A kind that has no industry figures gives null and fills in the error. The calls above
        // pass null for the error because they are expected to succeed.
        EXPECT_EQ(cache.make(BoardKind::Concept, moment, &error), nullptr);
        EXPECT_FALSE(error.isEmpty());
    });
}

TEST_F(RankingServicesTest, BadIndustrySortsAreRefused)
{
    // One request and the error code it must bring. A field that cannot be sorted by, or a command
    // other than those known, gives 400; a kind or parent that names no boards gives 404, and so
    // does a malformed kind.
    struct Case {
        std::uint32_t field;
        const char* kind;
        std::uint32_t command;
        std::uint32_t parent;
        std::uint32_t errCode;
    };
    for (const Case& c : {Case{3, "901", 0, 900, 400}, Case{133, "901", 0, 900, 400}, Case{104, "901", 0, 900, 400}, Case{103, "902", 0, 900, 404},
                          Case{103, "", 0, 900, 404}, Case{103, "9o5", 0, 900, 404}, Case{103, "901", 0, 901, 404},
                          Case{103, "901", 2, 900, 400}})
        EXPECT_EQ(ask(RankingServices::industrySortKey(), industrySort(c.field, c.kind, 1, 10, 1, c.command, c.parent))
                      .GetUInt32(ErrCode),
                  c.errCode)
            << c.field << " " << c.kind << " " << c.parent;
}

TEST_F(RankingServicesTest, ABoardStockListIsTheWholeSortedPage)
{
    const qpl::TDFieldSet list = ask(RankingServices::typeStockListKey(), stockListRequest(103, 200, "201", 2));
    ASSERT_EQ(list.GetUInt32(ErrCode), 0u) << list.GetUtf8(QStringLiteral("ErrMsg")).toStdString();
    const QStringList codes = codesOf(list, QStringLiteral("StockList"));
    // The count is far above the board's size, so the page holds the whole board and can be
    // compared row by row with the list.
    const qpl::TDFieldSet sorted = sortedPage(103, 200, "201", 10000, 2);
    const qpl::TDFieldSet page = ask(QuoteFeedService::sortKey(), sorted, 2);
    const QStringList pageCodes = codesOf(page, QStringLiteral("StockGridDataList"));
    ASSERT_EQ(codes.size(), pageCodes.size());
    // A board of some size makes the comparison of the two orders meaningful; two empty replies
    // would agree as well.
    ASSERT_GT(codes.size(), 100);
    // Shanghai A shares: the code number is the code.
    for (qsizetype i = 0; i < codes.size(); ++i)
        ASSERT_EQ(codes[i].toInt(), pageCodes[i].toInt()) << i;

    const qpl::TDFieldSet shenzhen = ask(RankingServices::typeStockListKey(), stockListRequest(101, 200, "202", 1));
    // In this list a Shenzhen code has seven characters rather than six, so it cannot be compared
    // as it stands with the codes of a page. If the list is empty, value(0) gives an empty string
    // and the check fails instead of reading past the end.
    EXPECT_EQ(codesOf(shenzhen, QStringLiteral("StockList")).value(0).size(), 7);
    // An unknown column is a bad request, while an unknown board is something not found.
    EXPECT_EQ(ask(RankingServices::typeStockListKey(), stockListRequest(99, 200, "201", 1)).GetUInt32(ErrCode), 400u);
    EXPECT_EQ(ask(RankingServices::typeStockListKey(), stockListRequest(103, 200, "299", 1)).GetUInt32(ErrCode), 404u);
}

TEST_F(RankingServicesTest, ASortedPageFollowsTheMarketFromMinuteToMinute)
{
    const qpl::TDFieldSet sorted = sortedPage(103, 200, "201", 10000, 2);
    // Asks for the same board by the same column in both ways and gives the two orders as numbers.
    // Called again after the time has moved, it shows whether the page still follows the fresh
    // sort.
    const auto bothOrders = [&] {
        // The board stock list sorts afresh; the sorted page may reuse its
        // round. Shanghai A shares: the code number is the code.
        QList<int> fresh;
        for (const QString& code : codesOf(ask(RankingServices::typeStockListKey(), stockListRequest(103, 200, "201", 2)),
                                           QStringLiteral("StockList")))
            fresh << code.toInt();
        QList<int> page;
        for (const QString& code : codesOf(ask(QuoteFeedService::sortKey(), sorted, 2),
                                           QStringLiteral("StockGridDataList")))
            page << code.toInt();
        return std::make_pair(fresh, page);
    };
    const auto [freshAt0935, pageAt0935] = bothOrders();
    ASSERT_FALSE(freshAt0935.isEmpty());
    EXPECT_EQ(pageAt0935, freshAt0935);
    elapsed_->store(at0935 + 60'000);  // an hour of market later
    const auto [freshLater, pageLater] = bothOrders();
    // Without this the last check would prove little: had the order not changed within the hour, a
    // page kept from 09:35 would match too.
    EXPECT_NE(freshLater, freshAt0935);
    EXPECT_EQ(pageLater, freshLater);
}

TEST_F(RankingServicesTest, RelatedSecuritiesAreTheCompanysListedOnes)
{
    const qpl::TDFieldSet reply = ask(RankingServices::relatedKey(), datedCodes({{10, "600000"}}, 20240305));
    ASSERT_EQ(reply.GetUInt32(ErrCode), 0u) << reply.GetUtf8(QStringLiteral("ErrMsg")).toStdString();
    // The order counts here: the stock that was asked about comes first, then the company's other
    // listed security.
    EXPECT_EQ(codesOf(reply, QStringLiteral("StockGridDataList")),
              (QStringList{QStringLiteral("600000"), QStringLiteral("110059")}));
    // A record date of 0 is accepted. An index comes back in the index list, not in the stock
    // list.
    const qpl::TDFieldSet index = ask(RankingServices::relatedKey(), datedCodes({{19, "000001"}}, 0));
    EXPECT_EQ(codesOf(index, QStringLiteral("IndexGridDataList")), QStringList{QStringLiteral("000001")});

    // Month 13 and day 99 make this date invalid, which is refused before any question of the
    // code; an unknown code with an acceptable date gives 404.
    EXPECT_EQ(ask(RankingServices::relatedKey(), datedCodes({{10, "600000"}}, 20241399)).GetUInt32(ErrCode), 400u);
    EXPECT_EQ(ask(RankingServices::relatedKey(), datedCodes({{10, "999999"}}, 0)).GetUInt32(ErrCode), 404u);
}

TEST_F(RankingServicesTest, RelatedIndustryMembersComeWithTheirIndex)
{
    const qpl::TDFieldSet reply =
        ask(RankingServices::relatedIndustryKey(), datedCodes({{10, "600000"}}, 20240305, 0));
    ASSERT_EQ(reply.GetUInt32(ErrCode), 0u) << reply.GetUtf8(QStringLiteral("ErrMsg")).toStdString();
    const QStringList index = codesOf(reply, QStringLiteral("IndexGridDataList"));
    ASSERT_EQ(index.size(), 1);
    EXPECT_TRUE(index.front().startsWith(QStringLiteral("888")));
    const QStringList members = codesOf(reply, QStringLiteral("StockGridDataList"));
    EXPECT_TRUE(members.contains(QStringLiteral("600000")));
    withMarket([&](const MarketQuotes& quotes, const MarketMoment&) {
        const Security* industry = industryIndexOf(quotes, *quotes.find(10, u"600000"));
        // The reply must hold the industry's whole membership, which is looked up by the index's
        // code number.
        EXPECT_EQ(qsizetype(quotes.indexMembers().membersOf(industry->codeNumber())->size()), members.size());
    });
    // A record date where the command belongs is no command.
    EXPECT_EQ(ask(RankingServices::relatedIndustryKey(), datedCodes({{10, "600000"}}, 20240305, 20240305))
                  .GetUInt32(ErrCode),
              400u);
}

// Two stocks of one industry share its pushed item on their channel: the item
// stays while either is subscribed and goes with the last of them.
TEST_F(RankingServicesTest, AnIndustryStaysSubscribedUntilItsLastNamedMemberGoes)
{
    QString first;
    QString second;
    QString industry;
    withMarket([&](const MarketQuotes& quotes, const MarketMoment&) {
        const Security* index = industryIndexOf(quotes, *quotes.find(10, u"600000"));
        ASSERT_TRUE(index);
        // The subscription is kept under the index's code number written in decimal, not under the
        // code of the stock that was named.
        industry = QString::number(index->codeNumber());
        // Takes the first other member of market type 10, so that both requests can use the same
        // market type.
        for (const Security* member : *quotes.indexMembers().membersOf(index->codeNumber()))
            if (member->marketType == 10 && member->code != u"600000" && second.isEmpty())
                second = member->code;
        first = QStringLiteral("600000");
    });
    ASSERT_FALSE(second.isEmpty());
    // These arrays keep the text alive for the requests below, which hold bare pointers into it.
    const QByteArray firstCode = first.toLatin1();
    const QByteArray secondCode = second.toLatin1();
    const MessageKey key = RankingServices::relatedIndustryKey();
    const auto holdsIndustry = [&] {
        bool holds = false;
        // Looks at channel 1, the one ask() uses by default.
        server_->call([&](DataServer& server) { holds = server.subscriptions().holds({1, 1}, key, industry); });
        return holds;
    };
    // Two separate adds for one industry: the second names another member but brings no new item.
    for (const QByteArray& code : {firstCode, secondCode})
        ASSERT_EQ(ask(key, datedCodes({{10, code.constData()}}, 20240305, 0)).GetUInt32(ErrCode), 0u);
    ASSERT_TRUE(holdsIndustry());

    ASSERT_EQ(ask(key, datedCodes({{10, firstCode.constData()}}, 20240305, 1)).GetUInt32(ErrCode), 0u);
    EXPECT_TRUE(holdsIndustry()) << "the other member still shows its industry";
    ASSERT_EQ(ask(key, datedCodes({{10, secondCode.constData()}}, 20240305, 1)).GetUInt32(ErrCode), 0u);
    EXPECT_FALSE(holdsIndustry());

    // What a cleared channel held is forgotten: a member named since goes alone.
    ASSERT_EQ(ask(key, datedCodes({{10, secondCode.constData()}}, 20240305, 0)).GetUInt32(ErrCode), 0u);
    // No reply is awaited here. The next request goes out on the same connection, so the test
    // relies on frames being handled in the order they were sent.
    client_->send(qpl::FrameKind::Unsubscribe, 1, key.service, key.messageId);
    ASSERT_EQ(ask(key, datedCodes({{10, firstCode.constData()}}, 20240305, 0)).GetUInt32(ErrCode), 0u);
    ASSERT_EQ(ask(key, datedCodes({{10, firstCode.constData()}}, 20240305, 1)).GetUInt32(ErrCode), 0u);
    // Had the second stock still counted from before the channel was cleared, the industry would
    // have stayed after the first was removed.
    EXPECT_FALSE(holdsIndustry());
}

// A request without a command asks once: it is answered as a subscription's
// first reply is.
TEST_F(RankingServicesTest, ARelatedIndustryRequestWithoutACommandIsAnswered)
{
    const MessageKey key = RankingServices::relatedIndustryKey();
    const qpl::TDFieldSet plain = ask(key, datedCodes({{10, "600000"}}, 20240305));
    ASSERT_EQ(plain.GetUInt32(ErrCode), 0u) << plain.GetUtf8(QStringLiteral("ErrMsg")).toStdString();
    // Channel 2 keeps this subscription apart from the plain request, so the two replies are made
    // independently of each other.
    const qpl::TDFieldSet subscribed = ask(key, datedCodes({{10, "600000"}}, 20240305, 0), 2);
    EXPECT_EQ(codesOf(plain, QStringLiteral("IndexGridDataList")),
              codesOf(subscribed, QStringLiteral("IndexGridDataList")));
    EXPECT_EQ(codesOf(plain, QStringLiteral("StockGridDataList")),
              codesOf(subscribed, QStringLiteral("StockGridDataList")));
}

// A member named in an add refused for want of room does not hold its
// industry: the industry goes with the member that did.
TEST_F(RankingServicesOneItemChannelTest, AMemberOfARefusedAddHoldsNoIndustry)
{
    QString industry;
    QString sameIndustry;
    QString otherIndustry;
    withMarket([&](const MarketQuotes& quotes, const MarketMoment&) {
        const Security* index = industryIndexOf(quotes, *quotes.find(10, u"600000"));
        ASSERT_TRUE(index);
        industry = QString::number(index->codeNumber());
        // One more member of the same industry and, below, a stock of a different one are needed.
        // The first would fit into the full channel, as its item is already there; the second
        // would not.
        for (const Security* member : *quotes.indexMembers().membersOf(index->codeNumber()))
            if (member->marketType == 10 && member->code != u"600000" && sameIndustry.isEmpty())
                sameIndustry = member->code;
        for (const Security& security : quotes.market().universe().securities()) {
            const Security* other = security.marketType == 10 ? industryIndexOf(quotes, security) : nullptr;
            // Industries are told apart by the address of their index, so industryIndexOf() must
            // give the same object for stocks of the same industry.
            if (other && other != index && otherIndustry.isEmpty())
                otherIndustry = security.code;
        }
    });
    ASSERT_FALSE(sameIndustry.isEmpty());
    ASSERT_FALSE(otherIndustry.isEmpty());
    const QByteArray sameCode = sameIndustry.toLatin1();
    const QByteArray otherCode = otherIndustry.toLatin1();
    const MessageKey key = RankingServices::relatedIndustryKey();
    ASSERT_EQ(ask(key, datedCodes({{10, "600000"}}, 20240305, 0)).GetUInt32(ErrCode), 0u);
    // The channel already holds its one item. The other industry would be a second, so the add is
    // refused as a whole with 429, including the member that needed no room.
    ASSERT_EQ(ask(key, datedCodes({{10, sameCode.constData()}, {10, otherCode.constData()}}, 20240305, 0))
                  .GetUInt32(ErrCode),
              429u);

    ASSERT_EQ(ask(key, datedCodes({{10, "600000"}}, 20240305, 1)).GetUInt32(ErrCode), 0u);
    // Starts as true, so that the check fails if the look at the server never sets it.
    bool holds = true;
    server_->call([&](DataServer& server) { holds = server.subscriptions().holds({1, 1}, key, industry); });
    EXPECT_FALSE(holds);
}

// The whole market's industry members take a while to draw: another client is
// answered meanwhile.
TEST_F(RankingServicesTest, OtherClientsAreAnsweredWhileAWholeMarketsIndustryMembersAreDrawn)
{
    qpl::TDSequence everyShare;
    withMarket([&](const MarketQuotes& quotes, const MarketMoment&) {
        for (const Security& security : quotes.market().universe().securities()) {
            if (!market_type::isAShare(security.marketType))
                continue;
            // Built entry by entry because codeSequence() takes a list written out in the source,
            // and these codes are known only at run time.
            qpl::TDFieldSet entry;
            entry.AddAscii(QStringLiteral("CodeNum"), security.code);
            entry.AddUInt32(QStringLiteral("MarketType"), market_type::toServer(security.marketType));
            everyShare.AddEntry(entry);
        }
    });
    qpl::TDFieldSet wholeMarket;
    wholeMarket.AddUInt32(QStringLiteral("CommandType"), 0);
    wholeMarket.AddUInt32(QStringLiteral("RecDate"), 20240305);
    wholeMarket.AddSequence(QStringLiteral("L1_SECUCODESEQ"), everyShare);
    // A separate connection under another account, logged in beforehand so that its login is not
    // part of what is timed.
    RawClient otherClient(server_->port());
    otherClient.logIn(QString::fromLatin1(SecondActive));

    const MessageKey key = RankingServices::relatedIndustryKey();
    // Sent without waiting, since ask() would return only with the reply and the drawing would be
    // over.
    const std::uint64_t sent = client_->send(qpl::FrameKind::Request, 1, key.service, key.messageId, wholeMarket);
    // The request has been read once its codes are subscribed.
    bool read = false;
    // Asks the server again and again until the channel has items or the patience runs out. Each
    // turn also needs the server's thread to be free to run it.
    for (const QDeadlineTimer patience(Patience); !read && !patience.hasExpired();)
        server_->call([&](DataServer& server) { read = !server.subscriptions().items({1, 1}).isEmpty(); });
    ASSERT_TRUE(read);
    EXPECT_EQ(otherClient.ask(QStringLiteral("HQINIT_DIST"), 72006).GetUInt32(ErrCode), 0u);
    // Nothing has arrived for the first client yet, which shows that the other one was answered
    // during the drawing and not after it.
    EXPECT_FALSE(client_->hasUnreadBytes());

    // The snapshots of a whole market's first minute take a while on a loaded machine.
    const std::optional<qpl::Frame> reply = client_->reply(sent, 4 * Patience);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->fields.GetUInt32(ErrCode), 0u);
    // Kept and pushed by industry, each once, not each member's industry again.
    server_->call([&](DataServer& server) {
        // Had each share been kept as an item there would be about as many items as shares; one an
        // industry leaves fewer than a tenth.
        EXPECT_LT(server.subscriptions().items({1, 1}).size(), everyShare.Size() / 10) << "an item an industry";
    });
}

}  // namespace
