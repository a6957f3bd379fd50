/*
 * Checks the money-flow lists for sectors, stocks and named stocks by asking a test server over a
 * raw client and comparing the replies with a model built in the test. Server and model get the
 * same seed and equal clocks, so their figures must agree to rounding. The first fixture shares
 * one server among its tests and keeps its clock at 10:30. The second moves the time on and
 * watches which channels receive pushes. The helpers at the top build the requests, unpack the
 * replies and check their order.
 */
#include "DataServer/moneyflow/PageFlows.h"

#include "ReplayedServer.h"
#include "ReplayedServices.h"

#include "DataServer/ServerConfig.h"
#include "DataServer/market/Boards.h"
#include "DataServer/market/IndexMembers.h"
#include "DataServer/market/Market.h"
#include "DataServer/market/MarketClock.h"
#include "DataServer/market/MarketQuotes.h"
#include "DataServer/market/MarketType.h"
#include "DataServer/market/TradingCalendar.h"
#include "DataServer/moneyflow/MoneyFlow.h"
#include "DataServer/services/QuoteFields.h"
#include "TestServer.h"

#include "FullMarket.h"

#include "FieldSetTesting.h"

#include <gtest/gtest.h>

#include <QSet>

#include <atomic>
#include <cmath>
#include <functional>

using namespace dataserver;
using namespace dataserver::test;

namespace page_flows_test {
namespace {

const QString Service = QStringLiteral("FINADATA_DIST");
constexpr std::uint32_t NamedStocks = 66021;
constexpr std::uint32_t BoardPage = 66023;
constexpr std::uint32_t StockPage = 66025;
const QTime standingAt(10, 30);

// A replay standing at 10:30:00 of the replayed day: the money flow's minute
// starts there, so the day's flow up to the clock is the minute's. A replay
// starts at 09:15 and moves on with its source from the first reading.
MarketClock standingClock()
{
    // The clock's time source outlives this function, so it shares ownership of the counter. Each
    // call makes its own counter, and no two clocks affect each other.
    auto elapsed = std::make_shared<std::atomic<qint64>>(0);
    QString error;
    MarketClock clock = *MarketClock::replay(TradingCalendar::shipped(), replayDay.toString(Qt::ISODate), 1, &error,
                                             [elapsed] { return std::chrono::milliseconds(elapsed->load()); });
    // Must come after the replay is made: the replay has to see zero first, so that the jump
    // counts as time passed. From 9:15 to 10:30 is 75 minutes, stored as 4,500,000 milliseconds.
    elapsed->store(QTime(9, 15).msecsTo(standingAt));
    return clock;
}

// The market page's requests, their fields in the order its data module adds them.
qpl::TDFieldSet boardRequest(std::uint32_t sortedField, std::uint32_t sortedType, std::uint32_t beginPos,
                             std::uint32_t rows, std::uint32_t induType = 1003, std::uint32_t dateType = 1)
{
    // The defaults, InduType 1003 and DateType 1, are values the server accepts. The test of bad
    // requests passes 905 and 2 instead to see them refused.
    qpl::TDFieldSet fields;
    for (const auto& [name, value] : {std::pair{"DateType", dateType}, {"InduType", induType},
                                      {"SortedField", sortedField}, {"BeginPos", beginPos}, {"ShowRows", rows},
                                      {"SortedType", sortedType}, {"Top10SortedField", 110u}, {"Top10SortType", 2u},
                                      {"CommandType", 0u}})
        fields.AddUInt32(QString::fromLatin1(name), value);
    return fields;
}

// The parts of a stock request that most tests leave alone. A test names just the member it
// changes, as in {.boardId = "201"}, and the rest keep values the server accepts.
struct StockChoice {
    // Goes out as the MarketType field. The values 0, 10, 20 and 30 are accepted and give the same
    // list; 1 and 0x10001 are refused.
    std::uint32_t edition = 0;
    std::uint32_t parentId = 200;
    // Chooses which stocks are listed: 203 gives every A share and 201 those of Shanghai. It
    // travels as text, so a value such as "../203" can reach the server and has to be refused
    // there.
    const char* boardId = "203";
    std::uint32_t dateType = 1;
};

qpl::TDFieldSet stockRequest(std::uint32_t sortedField, std::uint32_t sortedType, std::uint32_t beginPos,
                             std::uint32_t rows, const StockChoice& choice = {})
{
    qpl::TDFieldSet fields;
    fields.AddUInt32(QStringLiteral("DateType"), choice.dateType);
    fields.AddUInt32(QStringLiteral("MarketType"), choice.edition);
    fields.AddUInt32(QStringLiteral("HYParID"), choice.parentId);
    fields.AddAscii(QStringLiteral("HYSubBH"), QString::fromLatin1(choice.boardId));
    for (const auto& [name, value] : {std::pair{"SortedField", sortedField}, {"BeginPos", beginPos},
                                      {"ShowRows", rows}, {"SortedType", sortedType}, {"CommandType", 0u}})
        fields.AddUInt32(QString::fromLatin1(name), value);
    return fields;
}

// Each pair is a code and its market type, since the code alone does not name one security.
// Command 0 asks for the stocks and adds them to the channel's pushes, 1 takes them off again, and
// 2 is refused.
qpl::TDFieldSet namedRequest(std::initializer_list<std::pair<const char*, int>> securities, std::uint32_t command = 0)
{
    qpl::TDFieldSet fields;
    fields.AddUInt32(QStringLiteral("DateType"), 1);
    fields.AddUInt32(QStringLiteral("CommandType"), command);
    fields.AddSequence(QStringLiteral("CodeNum_List"), codes(securities));
    return fields;
}

std::vector<qpl::TDFieldSet> listOf(const qpl::TDFieldSet& reply, const char* list)
{
    // EXPECT and not ASSERT, because gtest's ASSERT macros return without a value and this
    // function returns one. The server's own message is printed with the failure.
    EXPECT_EQ(errorOf(reply), 0u) << qpl::GetStringOptional(reply, QStringLiteral("ErrMsg")).toStdString();
    return qpl_testing::entriesOf(reply.GetSequence(QString::fromLatin1(list)));
}

double decimal(const qpl::TDFieldSet& entry, const char* name)
{
    return entry.GetDecimal(QString::fromLatin1(name));
}

QString ascii(const qpl::TDFieldSet& entry, const char* name)
{
    return entry.GetAscii(QString::fromLatin1(name));
}

// Equal neighbours pass in both directions, as the order among ties is not laid down. A list of
// fewer than two entries passes unchecked, so callers test the size themselves where it matters.
void expectOrdered(const std::vector<qpl::TDFieldSet>& entries, const char* field, bool ascending)
{
    for (std::size_t i = 1; i < entries.size(); ++i) {
        const double before = decimal(entries[i - 1], field);
        const double after = decimal(entries[i], field);
        EXPECT_TRUE(ascending ? before <= after : before >= after) << field << " at " << i;
    }
}

// Keeps the reply's order and any repeats, so comparing two of these lists checks both.
QStringList codesOf(const std::vector<qpl::TDFieldSet>& entries)
{
    QStringList codes;
    for (const qpl::TDFieldSet& entry : entries)
        codes << ascii(entry, "CodeNum");
    return codes;
}

// The server standing at 10:30:00 of the replayed day, and the same market
// on the test's side to check its figures against.
class PageFlowsTest : public ::testing::Test {
protected:
    // Each object is built from those before it, so the order is fixed. All are made once for the
    // suite and shared by its tests.
    static void SetUpTestSuite()
    {
        clock_ = new MarketClock(standingClock());
        market_ = new Market(MarketSeed, *clock_);
        quotes_ = new MarketQuotes(*market_);
        flow_ = new MoneyFlow(*market_, *quotes_);
        server_ = new TestServer([](ServerConfig& config) {
            // The server gets a clock of its own from the same function. With the same seed as
            // market_ and the same standing minute, its figures can be compared with the model's
            // number by number.
            config.marketClock = standingClock();
            config.marketSeed = MarketSeed;
        });
        client_ = new RawClient(server_->port());
        // The requests of all the tests go out on this one login.
        client_->logIn(QString::fromLatin1(Active));
    }
    // Takes things down in the reverse order, so nothing is deleted while an object built on it
    // still exists.
    static void TearDownTestSuite()
    {
        delete client_;
        delete server_;
        delete flow_;
        delete quotes_;
        delete market_;
        delete clock_;
    }

    static qpl::TDFieldSet ask(std::uint32_t messageId, const qpl::TDFieldSet& fields)
    {
        return client_->ask(Service, messageId, fields);
    }
    // The test's model's figures of an A share at the clock's minute.
    static const StockFlow& flowOf(const Security& security)
    {
        // The table is filled on the first call and not refreshed, which suits a clock that stands
        // still; with a moving clock it would go on giving the first minute's figures. It holds
        // pointers to the model's entries, not copies.
        static const QHash<qint32, const StockFlow*> flows = [] {
            QHash<qint32, const StockFlow*> byCode;
            for (const StockFlow& flow : *flow_->marketNow())
                byCode.insert(flow.security->codeNumber(), &flow);
            return byCode;
        }();
        // The share must be in the model's market list: a code that is absent would give a null
        // pointer here.
        return *flows.value(security.codeNumber());
    }
    static const Security& shareOf(const qpl::TDFieldSet& entry)
    {
        // Replies carry the server's numbering of market types, which has to be turned back into
        // the local one before the universe can be searched.
        const int marketType = market_type::fromServer(entry.GetUInt32(QStringLiteral("MarketType")));
        return *market_->universe().find(marketType, ascii(entry, "CodeNum"));
    }
    // Asks for the snapshot at the clock's present time, which for this suite is 10:30:00 in each
    // test.
    static QuoteSnapshot quoteOf(const Security& security) { return *quotes_->snapshot(security, clock_->now()); }
    // The local board table of main type 905 as the terminal fills it from the board list.
    static QStringList localBoardCodes()
    {
        // Asks with both times at zero and keeps the rows of type 905. Repeats are kept, so the
        // size checks in the board test would notice a board listed twice.
        qpl::TDFieldSet request;
        request.AddUInt32(QStringLiteral("StartTime"), 0);
        request.AddUInt32(QStringLiteral("LastUpdateTime"), 0);
        QStringList codes;
        for (const qpl::TDFieldSet& row :
             listOf(client_->ask(QStringLiteral("SECUCODELIST_DIST"), 85007, request), "UpBlockInfoList"))
            if (row.GetUInt32(QStringLiteral("MainTypeID")) == 905)
                codes << ascii(row, "BlockCode");
        return codes;
    }

    static inline MarketClock* clock_ = nullptr;
    static inline Market* market_ = nullptr;
    static inline MarketQuotes* quotes_ = nullptr;
    static inline MoneyFlow* flow_ = nullptr;
    static inline TestServer* server_ = nullptr;
    static inline RawClient* client_ = nullptr;
};

// Every entry holds the fields the market page reads, of the types it reads them as.
TEST_F(PageFlowsTest, EntriesHoldTheFieldsThePageReads)
{
    using qpl::FieldType;
    // Matched by position with the names below, so a field added to one list needs its type at the
    // same place in the other.
    const QList<FieldType> stockTypes{FieldType::UInt32,  FieldType::Ascii,   FieldType::Decimal,
                                      FieldType::Decimal, FieldType::Decimal, FieldType::Decimal,
                                      FieldType::Decimal, FieldType::Decimal, FieldType::Decimal};
    const QStringList stockNames{"MarketType", "CodeNum",         "Price",          "DeltaPercent", "TTLInput",
                                 "TTLOutput",  "NetInputPercent", "BigOrderEnergy", "VolumeRate"};
    // Names and types are compared as ordered lists, so a field in the wrong place fails as a
    // missing one does. The named list alone has no Total in its reply, and its entries end with
    // an extra ChangeRate.
    const struct {
        std::uint32_t messageId;
        qpl::TDFieldSet request;
        const char* list;
        QStringList replyNames;
        QStringList names;
        QList<FieldType> types;
    } cases[] = {
        {BoardPage, boardRequest(104, 2, 1, 5), "TtradeFina_DataList", {"ErrCode", "Total", "TtradeFina_DataList"},
         {"CID", "DeltaPercent", "UpCount", "SameCount", "DownCount", "TopCodeNum", "NetInputPercent"},
         {FieldType::Ascii, FieldType::Decimal, FieldType::Int32, FieldType::Int32, FieldType::Int32, FieldType::Ascii,
          FieldType::Decimal}},
        {StockPage, stockRequest(104, 2, 1, 5), "GGFINA_DataList", {"ErrCode", "Total", "GGFINA_DataList"},
         stockNames, stockTypes},
        {NamedStocks, namedRequest({{"600000", 10}}), "GGFINA_DataList", {"ErrCode", "GGFINA_DataList"},
         stockNames + QStringList{"ChangeRate"}, stockTypes + QList<FieldType>{FieldType::Decimal}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.messageId);
        const qpl::TDFieldSet reply = ask(c.messageId, c.request);
        EXPECT_EQ(qpl_testing::fieldNames(reply), c.replyNames);
        const std::vector<qpl::TDFieldSet> entries = listOf(reply, c.list);
        // Without this an empty reply would pass, since the loop below would check nothing.
        ASSERT_FALSE(entries.empty());
        for (const qpl::TDFieldSet& entry : entries) {
            EXPECT_EQ(qpl_testing::fieldNames(entry), c.names);
            QList<FieldType> types;
            for (int i = 0; i < entry.FieldCount(); ++i)
                types << entry.typeAt(i);
            EXPECT_EQ(types, c.types);
        }
    }
}

// The sector list holds every board of the local table of main type 905, each
// once by its BLOCKCODE, sorted either way by either field, paged from 1.
TEST_F(PageFlowsTest, BoardsAreTheLocalNewIndustryTableSortedBothWays)
{
    const QStringList local = localBoardCodes();
    // The list fetched from the server is first held against the model's boards, so the
    // comparisons below do not rest on a short table.
    ASSERT_EQ(local.size(), qsizetype(market_->boards().boardsOfKind(BoardKind::NewIndustry).size()));
    const struct {
        std::uint32_t field;
        const char* name;
    } sorts[] = {{104, "DeltaPercent"}, {110, "NetInputPercent"}};
    for (const auto& sort : sorts)
        for (const std::uint32_t sortedType : {1u, 2u}) {
            SCOPED_TRACE(std::to_string(sort.field) + " " + std::to_string(sortedType));
            // 500 rows are more than there are boards, so one page holds them all; the size check
            // below would fail if they did not fit.
            const qpl::TDFieldSet reply = ask(BoardPage, boardRequest(sort.field, sortedType, 1, 500));
            const std::vector<qpl::TDFieldSet> boards = listOf(reply, "TtradeFina_DataList");
            EXPECT_EQ(reply.GetUInt32(QStringLiteral("Total")), std::uint32_t(local.size()));
            QStringList cids;
            for (const qpl::TDFieldSet& board : boards)
                cids << ascii(board, "CID");
            // Equal sets alone would let a board appear twice. Together with the equal sizes on
            // the next check, each board must appear exactly once.
            EXPECT_EQ(QSet<QString>(cids.begin(), cids.end()), QSet<QString>(local.begin(), local.end()));
            EXPECT_EQ(cids.size(), local.size());
            expectOrdered(boards, sort.name, sortedType == 1);

            // Positions count from 1, so BeginPos 6 must give the sixth board, which is cids[5] in
            // the whole list.
            const std::vector<qpl::TDFieldSet> page = listOf(ask(BoardPage, boardRequest(sort.field, sortedType, 6, 5)),
                                                             "TtradeFina_DataList");
            ASSERT_EQ(page.size(), 5u);
            EXPECT_EQ(ascii(page.front(), "CID"), cids[5]);
        }
}

// A board's change and counts are its 888xxx index's, its strength its
// members' flows added up, its leader the member that rose most.
TEST_F(PageFlowsTest, BoardFiguresAreTheirIndexesAndTheirMembersFlows)
{
    const std::vector<qpl::TDFieldSet> boards =
        listOf(ask(BoardPage, boardRequest(110, 2, 1, 500)), "TtradeFina_DataList");
    ASSERT_FALSE(boards.empty());
    for (const qpl::TDFieldSet& entry : boards) {
        SCOPED_TRACE(ascii(entry, "CID").toStdString());
        const Board* board = market_->boards().find(BoardKind::NewIndustry, ascii(entry, "CID"));
        ASSERT_TRUE(board);
        // The board's index is looked up by the number in its indexCode, and that index's quote
        // supplies the change and the three counts.
        const QuoteSnapshot index = quoteOf(*quotes_->indexMembers().findBoardIndex(board->indexCode.toInt()));
        // changePercent() gives percent and the field holds a fraction: a rise of 2.5 percent
        // travels as 0.025.
        EXPECT_NEAR(decimal(entry, "DeltaPercent"), quote_fields::changePercent(index) / 100, 1e-12);
        EXPECT_EQ(entry.GetInt32(QStringLiteral("UpCount")), index.upCount);
        EXPECT_EQ(entry.GetInt32(QStringLiteral("SameCount")), index.sameCount);
        EXPECT_EQ(entry.GetInt32(QStringLiteral("DownCount")), index.downCount);

        // Amounts are added up first and divided once at the end, so large members weigh more.
        // With flows of 30 in and 10 out, and 5 in and 55 out, net is -30 and traded 100, which
        // gives -0.3; averaging the two members' own ratios would give about -0.17.
        double net = 0;
        double traded = 0;
        double highest = -1;
        QSet<QString> codes;
        const std::vector<qint32> members = *market_->boards().members(board->subTypeId);
        for (const qint32 member : members) {
            const Security& share = *market_->universe().findByCodeNumber(member);
            const FlowFigures& figures = flowOf(share).figures;
            net += figures.inflow() - figures.outflow();
            traded += figures.inflow() + figures.outflow();
            highest = std::max(highest, quote_fields::changePercent(quoteOf(share)));
            codes.insert(share.code);
        }
        // A board in which nothing was traded counts as zero, which avoids dividing by zero.
        EXPECT_NEAR(decimal(entry, "NetInputPercent"), traded > 0 ? net / traded : 0, 1e-9);
        const QString leader = ascii(entry, "TopCodeNum");
        // The leader must be one of the board's own members, and its change is read only after
        // that is settled.
        ASSERT_TRUE(codes.contains(leader));
        // The reply names the leader by code alone, so the market type is worked out from the
        // first digit: 10 for codes starting with 6, otherwise 0.
        const Security& top = *market_->universe().find(leader.startsWith(u'6') ? 10 : 0, leader);
        // Compares the change and not the code, because several members may share the highest one
        // and each would be a right answer.
        EXPECT_DOUBLE_EQ(quote_fields::changePercent(quoteOf(top)), highest);
    }
}

// Each sort field of the per-stock list, both ways: the page starts with the
// market's extreme of that figure and keeps its order.
TEST_F(PageFlowsTest, StocksAreOrderedByEachFieldBothWays)
{
    // Each sort number is paired with the field it orders and with a function that works out the
    // same figure from the model. Percent figures are divided by 100 there to match the fractions
    // in the reply.
    const struct {
        std::uint32_t field;
        const char* name;
        std::function<double(const Security&)> figure;
    } sorts[] = {
        {103, "Price", [](const Security& s) { return quoteOf(s).last; }},
        {104, "DeltaPercent", [](const Security& s) { return quote_fields::changePercent(quoteOf(s)) / 100; }},
        {110, "NetInputPercent", [](const Security& s) { return flowOf(s).figures.netInflowPercent() / 100; }},
        {113, "BigOrderEnergy", [](const Security& s) { return flowOf(s).figures.mainNetInflowPercent() / 100; }},
        {134, "VolumeRate", [](const Security& s) { return quoteOf(s).volumeRatio; }},
    };
    for (const auto& sort : sorts) {
        // The infinities make the first stock replace both bounds, whatever the size or sign of
        // its figure.
        double lowest = INFINITY;
        double highest = -INFINITY;
        for (const StockFlow& stock : *flow_->marketNow()) {
            lowest = std::min(lowest, sort.figure(*stock.security));
            highest = std::max(highest, sort.figure(*stock.security));
        }
        for (const std::uint32_t sortedType : {1u, 2u}) {
            SCOPED_TRACE(std::to_string(sort.field) + " " + std::to_string(sortedType));
            const std::vector<qpl::TDFieldSet> page =
                listOf(ask(StockPage, stockRequest(sort.field, sortedType, 1, 30)), "GGFINA_DataList");
            ASSERT_EQ(page.size(), 30u);
            expectOrdered(page, sort.name, sortedType == 1);
            // Shows that the whole market was sorted before the page was cut. A server that cut 30
            // stocks first and sorted those would pass the order check but would not start with
            // the market's extreme.
            EXPECT_NEAR(decimal(page.front(), sort.name), sortedType == 1 ? lowest : highest, 1e-12);
            // Looks each entry's share up again, so a right figure set beside the wrong stock is
            // noticed.
            for (const qpl::TDFieldSet& entry : page)
                EXPECT_NEAR(decimal(entry, sort.name), sort.figure(shareOf(entry)), 1e-12);
        }
    }
}

// A stock's figures: its quote's, and the flow the money-flow ranking ranks.
TEST_F(PageFlowsTest, StockFiguresAreTheQuotesAndTheFlowsOfTheMinute)
{
    const std::vector<qpl::TDFieldSet> page =
        listOf(ask(StockPage, stockRequest(110, 2, 1, 40)), "GGFINA_DataList");
    ASSERT_EQ(page.size(), 40u);
    for (const qpl::TDFieldSet& entry : page) {
        const Security& share = shareOf(entry);
        SCOPED_TRACE(share.code.toStdString());
        const QuoteSnapshot quote = quoteOf(share);
        const FlowFigures& figures = flowOf(share).figures;
        EXPECT_EQ(entry.GetUInt32(QStringLiteral("MarketType")), market_type::toServer(share.marketType));
        EXPECT_DOUBLE_EQ(decimal(entry, "Price"), quote.last);
        EXPECT_NEAR(decimal(entry, "DeltaPercent"), quote_fields::changePercent(quote) / 100, 1e-12);
        // Flows are amounts of money and far larger than the ratios below, so they are allowed a
        // wider absolute difference.
        EXPECT_NEAR(decimal(entry, "TTLInput"), figures.inflow(), 1e-6);
        EXPECT_NEAR(decimal(entry, "TTLOutput"), figures.outflow(), 1e-6);
        EXPECT_NEAR(decimal(entry, "NetInputPercent"), figures.netInflowPercent() / 100, 1e-12);
        // BigOrderEnergy carries the main net inflow as a fraction of one, the same figure that
        // sort field 113 orders by.
        EXPECT_NEAR(decimal(entry, "BigOrderEnergy"), figures.mainNetInflowPercent() / 100, 1e-12);
        EXPECT_DOUBLE_EQ(decimal(entry, "VolumeRate"), quote.volumeRatio);
    }
}

// Pages follow each other from BeginPos 1, every A share once; a page past
// the end is empty. Every level-2 edition gets the same list.
TEST_F(PageFlowsTest, StockPagesFollowEachOtherForEveryEdition)
{
    // Sixty rows in one reply are the measure for the three pages of twenty below, which start at
    // 1, 21 and 41.
    const qpl::TDFieldSet whole = ask(StockPage, stockRequest(104, 2, 1, 60));
    const std::uint32_t total = whole.GetUInt32(QStringLiteral("Total"));
    // Total counts every A share of the market, not the rows of this page.
    EXPECT_EQ(total, flow_->marketNow()->size());
    const QStringList first60 = codesOf(listOf(whole, "GGFINA_DataList"));
    for (const std::uint32_t edition : {0u, 10u, 20u, 30u}) {
        SCOPED_TRACE(edition);
        const StockChoice choice{.edition = edition};
        QStringList paged;
        for (const std::uint32_t beginPos : {1u, 21u, 41u})
            paged += codesOf(listOf(ask(StockPage, stockRequest(104, 2, beginPos, 20, choice)), "GGFINA_DataList"));
        // Equal lists mean that no stock is skipped, repeated or moved where two pages meet, and
        // that the edition makes no difference.
        EXPECT_EQ(paged, first60);
    }
    // The last position still gives one stock and the next gives none. With the largest 32-bit
    // position, adding 20 rows would wrap round to 19, and the reply must still be empty. Zero
    // rows is a valid request with an empty page, while position zero is refused.
    const struct {
        std::uint32_t beginPos;
        std::uint32_t rows;
        std::size_t expected;
    } ends[] = {{total, 20, 1}, {total + 1, 20, 0}, {0xFFFFFFFFu, 20, 0}, {1, 0, 0}};
    for (const auto& end : ends) {
        SCOPED_TRACE(end.beginPos);
        EXPECT_EQ(listOf(ask(StockPage, stockRequest(104, 1, end.beginPos, end.rows)), "GGFINA_DataList").size(),
                  end.expected);
    }
    // A page of one exchange's A shares, as the quote pages name it.
    const std::vector<qpl::TDFieldSet> shanghai = listOf(
        ask(StockPage, stockRequest(103, 2, 1, 50, {.boardId = "201"})), "GGFINA_DataList");
    // The loop below would pass on an empty page without having checked a single market type.
    ASSERT_FALSE(shanghai.empty());
    for (const qpl::TDFieldSet& entry : shanghai)
        EXPECT_EQ(entry.GetUInt32(QStringLiteral("MarketType")), market_type::toServer(market_type::shanghaiA));
}

// The named list holds the A shares among the codes, in their order, each with
// its turnover; other securities are left out.
TEST_F(PageFlowsTest, NamedStocksAreTheASharesAmongTheCodes)
{
    // 000001 is asked for under market types 0 and 19. It comes back once, so the server must go
    // by the type as well as the code. 510050 drops out without an error.
    const std::vector<qpl::TDFieldSet> entries =
        listOf(ask(NamedStocks, namedRequest({{"000001", 0}, {"510050", 12}, {"600000", 10}, {"000001", 19}})),
               "GGFINA_DataList");
    EXPECT_EQ(codesOf(entries), (QStringList{"000001", "600000"}));
    for (const qpl::TDFieldSet& entry : entries) {
        const Security& share = shareOf(entry);
        // The turnover comes from the share's own data and its quote, not from the money flow, and
        // is again sent as a fraction.
        EXPECT_NEAR(decimal(entry, "ChangeRate"), quote_fields::turnoverPercent(share, quoteOf(share)) / 100, 1e-12);
        EXPECT_DOUBLE_EQ(decimal(entry, "Price"), quoteOf(share).last);
    }
}

// 899002 is the whole A-share market: its detail and its five-minute points
// add up every A share's flow.
TEST_F(PageFlowsTest, TheWholeAShareMarketIs899002)
{
    // Starts from figures without any flow and adds every share's, so the sums cover the same
    // stocks as the server's total.
    FlowFigures market;
    for (const StockFlow& stock : *flow_->marketNow())
        market += stock.figures;
    // The tolerances at the end are scaled by the flows, so a market without any trade would make
    // those checks meaningless.
    ASSERT_GT(market.inflow(), 0);
    // The code is known under the Shenzhen index type. The test of bad requests asks for it under
    // the Shanghai one and expects 404.
    qpl::TDFieldSet request = securityFields(QStringLiteral("899002"), market_type::shenzhenIndex);
    request.AddUInt32(QStringLiteral("CommandType"), 0);
    const qpl::TDFieldSet detail = ask(66013, request);
    ASSERT_EQ(errorOf(detail), 0u);
    EXPECT_EQ(ascii(detail, "CodeNum"), QStringLiteral("899002"));
    // The reply's size names differ from the model's: Large stands for ExtraLarge, and Min for
    // Small.
    EXPECT_NEAR(decimal(detail, "BuyLargeOrder"), market[OrderSize::ExtraLarge].buyAmount, 1e-3);
    EXPECT_NEAR(decimal(detail, "SelMinOrder"), market[OrderSize::Small].sellAmount, 1e-3);

    // The same request is used again with a start of 9:30:00 written as HHMMSS, so the points
    // reach from the open to the clock's minute and must add up to the day's flow.
    request.AddUInt32(QStringLiteral("BeginMoment"), 93000);
    const std::vector<qpl::TDFieldSet> points = listOf(ask(66017, request), "GGFINAFIVE_MoneyDataList");
    ASSERT_FALSE(points.empty());
    double bought = 0;
    double sold = 0;
    // Builds the eight field names from their parts, such as Buy, Min and Order for BuyMinOrder.
    // The temporary byte array lives until the whole statement is done, so the pointer from
    // constData() is still good while decimal() reads it.
    for (const qpl::TDFieldSet& point : points)
        for (const char* size : {"Min", "Mid", "Big", "Large"}) {
            bought += decimal(point, QByteArray("Buy").append(size).append("Order").constData());
            sold += decimal(point, QByteArray("Sel").append(size).append("Order").constData());
        }
    // The tolerance is one millionth of the total, because rounding grows with the size of the
    // amounts and the number of points added.
    EXPECT_NEAR(bought, market.inflow(), 1e-6 * market.inflow());
    EXPECT_NEAR(sold, market.outflow(), 1e-6 * market.outflow());
}

TEST_F(PageFlowsTest, BadRequestsAreRefused)
{
    const auto without = [](const qpl::TDFieldSet& fields, const char* name) {
        return qpl_testing::without(fields, QString::fromLatin1(name));
    };
    // Holds every field of a valid request for points, so the market type is the one thing left to
    // be refused.
    qpl::TDFieldSet marketOnAnotherType = securityFields(QStringLiteral("899002"), market_type::shanghaiIndex);
    marketOnAnotherType.AddUInt32(QStringLiteral("CommandType"), 0);
    marketOnAnotherType.AddUInt32(QStringLiteral("BeginMoment"), 93000);
    qpl::TDFieldSet noCodes = namedRequest({});
    // 400 answers a request whose fields are missing or out of range, and 404 a well-formed one
    // that names a security the server does not know. One unknown code refuses the whole named
    // list, unlike a known security that is no A share, which is just left out.
    const struct {
        const char* what;
        std::uint32_t messageId;
        qpl::TDFieldSet fields;
        std::uint32_t error;
    } cases[] = {
        {"board kind 905", BoardPage, boardRequest(104, 2, 1, 10, 905), 400},
        {"board sort field 103", BoardPage, boardRequest(103, 2, 1, 10), 400},
        {"board sort type 0", BoardPage, boardRequest(104, 0, 1, 10), 400},
        {"board sort type 3", BoardPage, boardRequest(110, 3, 1, 10), 400},
        {"board position 0", BoardPage, boardRequest(104, 2, 0, 10), 400},
        {"board rows", BoardPage, boardRequest(104, 2, 1, 5001), 400},
        {"board past day", BoardPage, boardRequest(104, 2, 1, 10, 1003, 2), 400},
        {"board without rows", BoardPage, without(boardRequest(104, 2, 1, 10), "ShowRows"), 400},
        {"stock edition 1", StockPage, stockRequest(104, 2, 1, 10, {.edition = 1}), 400},
        {"stock server market type", StockPage, stockRequest(104, 2, 1, 10, {.edition = 0x10001}), 400},
        {"stock sort field 105", StockPage, stockRequest(105, 2, 1, 10), 400},
        {"stock sort type 0", StockPage, stockRequest(104, 0, 1, 10), 400},
        {"stock position 0", StockPage, stockRequest(104, 2, 0, 10), 400},
        {"stock page", StockPage, stockRequest(104, 2, 1, 10, {.boardId = "299"}), 400},
        {"stock path-like page", StockPage, stockRequest(104, 2, 1, 10, {.boardId = "../203"}), 400},
        {"stock without page", StockPage, without(stockRequest(104, 2, 1, 10), "HYSubBH"), 400},
        {"stock command type", StockPage,
         qpl_testing::with(stockRequest(104, 2, 1, 10), "CommandType", std::uint32_t(2)), 400},
        {"named unknown code", NamedStocks, namedRequest({{"600000", 10}, {"999999", 10}}), 404},
        {"named no codes", NamedStocks, noCodes, 400},
        {"named without list", NamedStocks, without(namedRequest({{"600000", 10}}), "CodeNum_List"), 400},
        {"named command type", NamedStocks, namedRequest({{"600000", 10}}, 2), 400},
        {"899002 of the Shanghai indexes", 66017, marketOnAnotherType, 404},
    };
    // A refusal must carry a message as well as its number. The text itself is not compared, so it
    // can be reworded freely.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const qpl::TDFieldSet reply = ask(c.messageId, c.fields);
        EXPECT_EQ(errorOf(reply), c.error);
        EXPECT_TRUE(reply.IsHasField(QStringLiteral("ErrMsg")));
    }
}

// The pushes of the page's lists, on a replayed day the test moves.
class PageFlowPushTest : public ReplayedServerTest {
protected:
    // The codes of the named-stock pushes each channel received, after the
    // round that brought count of them has been published whole.
    std::map<std::uint32_t, QStringList> namedPushes(std::size_t count)
    {
        // EXPECT lets the helper go on after a timeout and return what did arrive, so the caller's
        // comparison shows which stocks are missing.
        EXPECT_TRUE(client_.waitForPublications(count));
        // A reply comes after every publication of a round the server published before it.
        ask(QStringLiteral("HQINIT_DIST"), 72006, {});
        // Codes are appended per channel, so a stock pushed twice shows up twice. A channel
        // without pushes has no entry, and reading it with [] in the tests gives an empty list.
        std::map<std::uint32_t, QStringList> pushed;
        for (const qpl::Frame& frame : client_.takePublications())
            if (frame.messageId == NamedStocks)
                pushed[frame.channel] += codesOf(listOf(frame.fields, "GGFINA_DataList"));
        return pushed;
    }
};

// Each channel holds the stocks it added and has not removed: a push carries
// one of them when its figures moved with the minute.
TEST_F(PageFlowPushTest, NamedStocksAreAddedAndRemovedPerChannel)
{
    setTime(QTime(10, 0));
    // Channel 1 takes two stocks and channel 2 one of the same, so the rounds below can tell a
    // removal on one channel from a removal on both.
    EXPECT_EQ(codesOf(listOf(ask(Service, NamedStocks, namedRequest({{"600000", 10}, {"600036", 10}}), 1),
                             "GGFINA_DataList")),
              (QStringList{"600000", "600036"}));
    EXPECT_EQ(listOf(ask(Service, NamedStocks, namedRequest({{"600000", 10}}), 2), "GGFINA_DataList").size(), 1u);
    // Command 1 takes 600000 off channel 1 alone; channel 2 must go on receiving it.
    const qpl::TDFieldSet removed = ask(Service, NamedStocks, namedRequest({{"600000", 10}}, 1), 1);
    EXPECT_EQ(errorOf(removed), 0u);

    setTime(QTime(10, 5));
    // Two pushes are due, one for each channel, as each now holds a single stock.
    std::map<std::uint32_t, QStringList> pushed = namedPushes(2);
    EXPECT_EQ(pushed[1], QStringList{"600036"});
    EXPECT_EQ(pushed[2], QStringList{"600000"});

    // Channel 1 holds nothing after this, so the next round can bring just the one push for
    // channel 2.
    EXPECT_EQ(errorOf(ask(Service, NamedStocks, namedRequest({{"600036", 10}}, 1), 1)), 0u);
    setTime(QTime(10, 10));
    // Waiting for one push is enough to catch a stray one for channel 1 too, because the helper's
    // extra request lets the whole round arrive first.
    pushed = namedPushes(1);
    EXPECT_EQ(pushed[1], QStringList{});
    EXPECT_EQ(pushed[2], QStringList{"600000"});
}

// The per-stock and the sector lists are pushed again when the minute moved.
TEST_F(PageFlowPushTest, RankingsArePushedWhenTheMinuteMoves)
{
    setTime(QTime(10, 0));
    // The first replies are kept as the state before the move. Asking also signs each channel up
    // for its list: channel 1 for the stocks, channel 2 for the boards.
    const qpl::TDFieldSet stocks = ask(Service, StockPage, stockRequest(104, 2, 1, 20, {.edition = 10}), 1);
    const qpl::TDFieldSet boards = ask(Service, BoardPage, boardRequest(110, 2, 1, 20), 2);
    ASSERT_EQ(errorOf(stocks), 0u);
    ASSERT_EQ(errorOf(boards), 0u);
    setTime(QTime(10, 30));
    std::map<std::uint32_t, qpl::TDFieldSet> pushed;
    // The two lists may come in either order or in separate rounds, so this waits until both
    // message numbers have been seen or a wait fails. A later frame of the same list replaces the
    // earlier one.
    while (pushed.size() < 2 && client_.waitForPublications(1))
        for (const qpl::Frame& frame : client_.takePublications())
            pushed[frame.messageId] = frame.fields;
    ASSERT_EQ(pushed.size(), 2u);
    // Compares the whole reply, so any figure or place that moved between 10:00 and 10:30 counts
    // as a change.
    EXPECT_NE(pushed[StockPage], stocks);
    // The push keeps the page size of the request it answers, not just the entries that changed.
    EXPECT_EQ(listOf(pushed[StockPage], "GGFINA_DataList").size(), 20u);
    EXPECT_NE(pushed[BoardPage], boards);
    EXPECT_EQ(listOf(pushed[BoardPage], "TtradeFina_DataList").size(), 20u);
}

}  // namespace
}  // namespace page_flows_test
