/*
 * Asks a running test server for money flow pages and rankings through a raw client and checks the
 * replies against a MoneyFlow model built in the test process. Both sides use the same market seed
 * and a clock standing at the same second, so their figures can be compared number by number. The
 * fixture makes the model, server and client once for its suite, and its tests share them without
 * moving the clock. The last two tests start servers of their own: one has to move the clock
 * between two readings, the other needs a server that no one has yet asked for a market.
 */
#include "DataServer/moneyflow/MoneyFlowServices.h"

#include "ReplayedServices.h"

#include "DataServer/DataServer.h"
#include "DataServer/ServerConfig.h"
#include "DataServer/market/Boards.h"
#include "DataServer/market/Market.h"
#include "DataServer/market/MarketClock.h"
#include "DataServer/market/MarketQuotes.h"
#include "DataServer/market/MarketType.h"
#include "DataServer/market/QuotePages.h"
#include "DataServer/market/TradingCalendar.h"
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

namespace {

const QString MoneyFlowServiceName = QStringLiteral("FINADATA_DIST");
const QTime standingAt(10, 30, 20);

// A replay starts at 09:15 and moves on with its source from the first reading.
MarketClock standingClock()
{
    // The counter is shared with the lambda, which goes on being called after this function has
    // returned. It is atomic because the server may read its clock from other threads.
    auto elapsed = std::make_shared<std::atomic<qint64>>(0);
    QString error;
    MarketClock clock = *MarketClock::replay(TradingCalendar::shipped(), replayDay.toString(Qt::ISODate), 1, &error,
                                             [elapsed] { return std::chrono::milliseconds(elapsed->load()); });
    // This has to follow replay(), whose first reading must find zero for the replay to start at
    // 09:15. From 09:15 to 10:30:20 is 75 minutes 20 seconds, so the clock then stands 4,520,000
    // ms on.
    elapsed->store(QTime(9, 15).msecsTo(standingAt));
    return clock;
}

using Fields = std::vector<std::pair<const char*, std::uint32_t>>;

// Adds each number as an unsigned field under its name and then the command type. Leaving a pair
// out of the list is how a test sends a request with a missing field.
qpl::TDFieldSet request(const Fields& numbers, std::uint32_t command = 0)
{
    qpl::TDFieldSet fields;
    for (const auto& [name, value] : numbers)
        fields.AddUInt32(QString::fromLatin1(name), value);
    fields.AddUInt32(QStringLiteral("CommandType"), command);
    return fields;
}

// The per-stock page of the A shares of a server market type (0 both), or
// of the members of a board of a kind.
struct StockChoice {
    std::uint32_t marketType = 0;
    // Day types 0 and 1 are both answered in these tests, while 3 is refused as a past day.
    std::uint32_t dateType = 1;
    std::uint32_t boardKind = 0;
    // A bare pointer, so the text it points to must live until the request has been built.
    const char* board = "0";
};

// Sort type 0 asks for descending order and 1 for ascending. BeginPos counts rows from zero, so a
// beginPos of 5 with 20 rows asks for the sixth to the twenty-fifth.
qpl::TDFieldSet stockRequest(std::uint32_t sortedField, std::uint32_t sortedType, std::uint32_t beginPos,
                             std::uint32_t rows, const StockChoice& choice = {})
{
    qpl::TDFieldSet fields;
    fields.AddUInt32(QStringLiteral("DateType"), choice.dateType);
    fields.AddUInt32(QStringLiteral("MarketType"), choice.marketType);
    fields.AddUInt32(QStringLiteral("HYParID"), choice.boardKind);
    fields.AddAscii(QStringLiteral("HYSubBH"), QString::fromLatin1(choice.board));
    fields.AddUInt32(QStringLiteral("SortedField"), sortedField);
    fields.AddUInt32(QStringLiteral("BeginPos"), beginPos);
    fields.AddUInt32(QStringLiteral("ShowRows"), rows);
    fields.AddUInt32(QStringLiteral("SortedType"), sortedType);
    fields.AddUInt32(QStringLiteral("CommandType"), 0);
    return fields;
}

// A ranking pair's request as the terminal sends it: the net-flow and
// strength pairs say their direction by "DirType", the others by "SortedType".
qpl::TDFieldSet rankingRequest(std::uint32_t functionId, std::uint32_t sortedField, std::uint32_t rows,
                               qint32 direction = 0)
{
    Fields numbers{{"Function_ID", functionId}, {"DateType", 1}, {"MarketType", 0}, {"SortedField", sortedField},
                   {"BeginPos", 0}, {"ShowRows", rows}};
    // Functions 107 to 110 are the net-flow and strength pairs. For them "SortedType" is left out
    // altogether; for the lower ids the direction goes there and "DirType" is sent as 0.
    const bool byDirType = functionId >= 107;
    if (!byDirType)
        numbers.emplace_back("SortedType", std::uint32_t(direction));
    qpl::TDFieldSet fields = request(numbers);
    fields.AddInt32(QStringLiteral("DirType"), byDirType ? direction : 0);
    return fields;
}

std::vector<qpl::TDFieldSet> successEntriesOf(const qpl::TDFieldSet& reply, const char* list)
{
    // An EXPECT, since ASSERT cannot be used in a function that returns a value. A failed request
    // prints the server's own message, and the list is still read afterwards.
    EXPECT_EQ(reply.GetUInt32(QStringLiteral("ErrCode")), 0u)
        << GetStringOptional(reply, QStringLiteral("ErrMsg")).toStdString();
    return qpl_testing::entriesOf(reply.GetSequence(QString::fromLatin1(list)));
}

double decimal(const qpl::TDFieldSet& entry, const char* name)
{
    return entry.GetDecimal(QString::fromLatin1(name));
}

// The server with its clock standing at 10:30:20 of the replayed day, and the
// same market on the test's side to check its figures against.
class MoneyFlowServicesTest : public ::testing::Test {
protected:
    // Each object is built from the ones made before it, so the order here matters and the
    // teardown deletes in the reverse order.
    static void SetUpTestSuite()
    {
        clock_ = new MarketClock(standingClock());
        market_ = new Market(MarketSeed, *clock_);
        quotes_ = new MarketQuotes(*market_);
        flow_ = new MoneyFlow(*market_, *quotes_);
        // The server makes its own clock and market instead of borrowing the test's. Only the
        // equal seed and standing time make the two markets agree, so a change to either must be
        // made on both sides.
        server_ = new TestServer([](ServerConfig& config) {
            config.marketClock = standingClock();
            config.marketSeed = MarketSeed;
        });
        client_ = new RawClient(server_->port());
        client_->logIn(QString::fromLatin1(Active));
    }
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
        return client_->ask(MoneyFlowServiceName, messageId, fields);
    }
    // The model's figures of a stock at the clock's minute.
    static const StockFlow& stock(const qpl::TDFieldSet& entry)
    {
        const int marketType = market_type::fromServer(entry.GetUInt32(QStringLiteral("MarketType")));
        const qint32 codeNumber = market_type::codeNumber(marketType, entry.GetAscii(QStringLiteral("CodeNum")));
        for (const StockFlow& flow : *flow_->marketNow())
            if (flow.security->codeNumber() == codeNumber)
                return flow;
        throw std::runtime_error("no such A share");
    }
    // Compares neighbours only, and equal values pass in both directions. A list of one row or
    // none passes without a check, so callers assert the size first.
    static void expectOrdered(const std::vector<qpl::TDFieldSet>& entries, const char* field, bool descending)
    {
        for (std::size_t i = 1; i < entries.size(); ++i) {
            const double before = decimal(entries[i - 1], field);
            const double after = decimal(entries[i], field);
            EXPECT_TRUE(descending ? before >= after : before <= after) << field << " at " << i;
        }
    }

    static inline MarketClock* clock_ = nullptr;
    static inline Market* market_ = nullptr;
    static inline MarketQuotes* quotes_ = nullptr;
    static inline MoneyFlow* flow_ = nullptr;
    static inline TestServer* server_ = nullptr;
    static inline RawClient* client_ = nullptr;
};

TEST_F(MoneyFlowServicesTest, PerStockRankingPagesTheMarketsFlowSorted)
{
    // Sort field 7 is the net inflow percentage, taken in descending order from the sixth row.
    const qpl::TDFieldSet reply = ask(66003, stockRequest(7, 0, 5, 20));
    const std::vector<qpl::TDFieldSet> page = successEntriesOf(reply, "GGFINA_DataList");
    // Total counts the whole sorted list, not the 20 rows of the page.
    EXPECT_EQ(reply.GetUInt32(QStringLiteral("Total")), flow_->marketNow()->size());
    ASSERT_EQ(page.size(), 20u);
    expectOrdered(page, "NetInputPercent", true);

    for (const qpl::TDFieldSet& entry : page) {
        const StockFlow& expected = stock(entry);
        EXPECT_NEAR(decimal(entry, "TTLInput"), expected.figures.inflow(), 1e-3);
        EXPECT_NEAR(decimal(entry, "TTLOutput"), expected.figures.outflow(), 1e-3);
        EXPECT_NEAR(decimal(entry, "Price"), expected.price, 1e-9);
        EXPECT_NEAR(decimal(entry, "DeltaPercent"), expected.changePercent(), 1e-9);
    }
    // The first five rows of the sort come before the page.
    const std::vector<qpl::TDFieldSet> first = successEntriesOf(ask(66003, stockRequest(7, 0, 0, 6)), "GGFINA_DataList");
    // Index 5 of a page that begins at 0 must be the same stock as index 0 of the page that begins
    // at 5. This also needs the server to sort the same way on both requests.
    EXPECT_EQ(first[5].GetAscii(QStringLiteral("CodeNum")), page[0].GetAscii(QStringLiteral("CodeNum")));
}

TEST_F(MoneyFlowServicesTest, OneExchangesAShares)
{
    // Sort field 1 is the change percentage, here ascending. The request carries the server's
    // number for the market, so the internal 10 is translated first.
    const qpl::TDFieldSet reply = ask(66003, stockRequest(1, 1, 0, 50, {.marketType = market_type::toServer(10)}));
    const std::vector<qpl::TDFieldSet> page = successEntriesOf(reply, "GGFINA_DataList");
    ASSERT_FALSE(page.empty());
    expectOrdered(page, "DeltaPercent", false);
    for (const qpl::TDFieldSet& entry : page)
        EXPECT_EQ(entry.GetUInt32(QStringLiteral("MarketType")), market_type::toServer(10));
    // A Total strictly below the full market shows that the filter reached the whole list and not
    // just the rows of this page.
    EXPECT_LT(reply.GetUInt32(QStringLiteral("Total")), flow_->marketNow()->size());
}

// A page is named as the sorted pages name it: a market board by its old sub
// id ("N88502" for a new-industry board) or its sub type id, or a market group
// (the money-flow industry list asks for 200 / 201 and the like). The page
// holds its members that are A shares.
TEST_F(MoneyFlowServicesTest, APagesStocksByItsParentAndBoardIds)
{
    // One industry board is named by its sub type id written as decimal text, to cover the second
    // form of id.
    const QString industryId = QString::number(market_->boards().boardsOfKind(BoardKind::Industry)[1]->subTypeId);
    const struct {
        std::uint32_t parentId;
        QString boardId;
    } pages[] = {
        {905, QStringLiteral("N88502")}, {901, industryId},          {200, QStringLiteral("201")},
        {200, QStringLiteral("202")}, {200, QStringLiteral("203")}, {300, QStringLiteral("303")},
        {400, QStringLiteral("400")}, {2000, QStringLiteral("2000")},
    };
    // Pages may also hold securities that are not A shares, so the expected Total is the number of
    // members found in this set and not the size of the page.
    QSet<qint32> aShares;
    for (const StockFlow& stock : *flow_->marketNow())
        aShares.insert(stock.security->codeNumber());
    for (const auto& page : pages) {
        SCOPED_TRACE(std::to_string(page.parentId) + " / " + page.boardId.toStdString());
        QString error;
        const auto members = quotePageMembers(*quotes_, page.parentId, page.boardId, &error);
        ASSERT_TRUE(members) << error.toStdString();
        const auto expected = std::ranges::count_if(
            *members, [&](const Security* member) { return aShares.contains(member->codeNumber()); });
        // Kept in a named variable because StockChoice holds only a pointer into it. A temporary
        // would be gone before the request is built.
        const QByteArray latin = page.boardId.toLatin1();
        const qpl::TDFieldSet reply =
            ask(66003, stockRequest(0, 0, 0, 10, {.boardKind = page.parentId, .board = latin.constData()}));
        EXPECT_EQ(reply.GetUInt32(QStringLiteral("ErrCode")), 0u);
        EXPECT_EQ(reply.GetUInt32(QStringLiteral("Total")), std::uint32_t(expected));
        // For the 300 page only the agreement with the server is checked, and a count of zero is
        // accepted. The others must hold at least one A share, or the comparison could pass as 0
        // against 0.
        if (page.parentId != 300) {
            EXPECT_GT(expected, 0);
        }
    }
}

// Each pair splits the market by the side of its value: the first function
// id takes the stocks above zero, the second those below.
TEST_F(MoneyFlowServicesTest, RankingPairsTakeTheirSideOfTheMarket)
{
    const struct {
        std::uint32_t messageId;
        std::uint32_t functionId;
        const char* list;
        // Gives the value whose sign decides the side, taken from the model and not from the
        // reply.
        std::function<double(const StockFlow&)> side;
        bool increase;
    } cases[] = {
        {66005, 107, "TTLNETFINA_DataList", [](const StockFlow& s) { return s.figures.netInflow(); }, true},
        {66005, 108, "TTLNETFINA_DataList", [](const StockFlow& s) { return s.figures.netInflow(); }, false},
        {66007, 109, "PERCENTFINA_DataList", [](const StockFlow& s) { return s.figures.netInflowPercent(); }, true},
        {66007, 110, "PERCENTFINA_DataList", [](const StockFlow& s) { return s.figures.netInflowPercent(); }, false},
        {66009, 103, "PERCENTFINA_DataList", [](const StockFlow& s) { return s.figures.mainNetInflow(); }, true},
        {66009, 104, "PERCENTFINA_DataList", [](const StockFlow& s) { return s.figures.mainNetInflow(); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.functionId);
        std::uint32_t onSide = 0;
        double largest = 0;
        for (const StockFlow& flow : *flow_->marketNow()) {
            const double value = c.side(flow);
            // A stock whose value is exactly zero is on neither side, so the Totals of a pair need
            // not add up to the whole market.
            if (c.increase ? value > 0 : value < 0) {
                ++onSide;
                // The largest distance from zero, so MaxValue is positive for the falling side
                // too: values of -5 and -2 give 5.
                largest = std::max(largest, std::abs(value));
            }
        }
        // Sort field 0 orders by price, with direction 0 meaning descending. The order of the rows
        // therefore says nothing about the side, which is checked row by row below.
        const qpl::TDFieldSet reply = ask(c.messageId, rankingRequest(c.functionId, 0, 30));
        const std::vector<qpl::TDFieldSet> page = successEntriesOf(reply, c.list);
        EXPECT_EQ(reply.GetUInt32(QStringLiteral("Function_ID")), c.functionId);
        EXPECT_EQ(reply.GetUInt32(QStringLiteral("Total")), onSide);
        EXPECT_NEAR(reply.GetDecimal(QStringLiteral("MaxValue")), largest, 1e-6);
        ASSERT_EQ(page.size(), 30u);
        expectOrdered(page, "Price", true);
        for (const qpl::TDFieldSet& entry : page)
            EXPECT_TRUE(c.increase ? c.side(stock(entry)) > 0 : c.side(stock(entry)) < 0);
    }
}

TEST_F(MoneyFlowServicesTest, ContinuousRunsCountTheDaysOnTheSameSide)
{
    // Function 105 lists runs of net inflow and 106 runs of net outflow, both sorted by the length
    // of the run, longest first.
    for (const std::uint32_t functionId : {105u, 106u}) {
        SCOPED_TRACE(functionId);
        qpl::TDFieldSet fields = request({{"Function_ID", functionId}, {"MarketType", 0}, {"SortedField", 0}, {"BeginPos", 0},
                          {"ShowRows", 40}, {"SortedType", 0}});
        fields.AddInt32(QStringLiteral("DirType"), 0);
        const qpl::TDFieldSet reply = ask(66011, fields);
        const std::vector<qpl::TDFieldSet> page = successEntriesOf(reply, "L2LXZCFINA_DataList");
        ASSERT_FALSE(page.empty());
        EXPECT_FALSE(reply.IsHasField(QStringLiteral("MaxValue")));
        // The longest possible run is the past days looked at plus the day on show, so this bounds
        // the first row. After that each row is bounded by the one before it, which checks the
        // descending order at the same time.
        std::uint32_t lastCount = MoneyFlowServices::continuousPastDays + 1;
        for (const qpl::TDFieldSet& entry : page) {
            const std::uint32_t days = entry.GetUInt32(QStringLiteral("DayCount"));
            EXPECT_GE(days, 1u);
            EXPECT_LE(days, lastCount);
            lastCount = days;
            // A negative count goes back from the base day and includes it, with the oldest day
            // first, so the front is the day the run began. The cast comes before the minus
            // because negating the unsigned count would wrap. From 5 March 2024 a run of 3 days
            // begins on 1 March, sent as 20240301.
            const std::vector<QDate> run = flow_->tradingDays(replayDay, -int(days));
            EXPECT_EQ(entry.GetUInt32(QStringLiteral("BeginDate")),
                      std::uint32_t(run.front().year() * 10000 + run.front().month() * 100 + run.front().day()));
            const double net = decimal(entry, "NetNInput");
            EXPECT_TRUE(functionId == 105 ? net > 0 : net < 0);
        }
    }
}

TEST_F(MoneyFlowServicesTest, BoardAnalysisAddsUpItsMembersWithATopTen)
{
    // One reply carries two lists: the boards under InduType 901, sorted by inflow, and ten top
    // rows sorted by their own field 8, the net inflow. 500 rows are asked for so that all
    // industries fit on one page, which the size check below relies on.
    const qpl::TDFieldSet reply =
        ask(66001, request({{"DateType", 0}, {"InduType", 901}, {"SortedField", 0}, {"BeginPos", 0},
                            {"ShowRows", 500}, {"SortedType", 0}, {"Top10SortedField", 8}, {"Top10SortType", 0}}));
    const std::vector<qpl::TDFieldSet> boards = successEntriesOf(reply, "TtradeFina_DataList");
    const std::vector<qpl::TDFieldSet> top = successEntriesOf(reply, "Toptrade_DataList");
    const std::vector<const Board*> industries = market_->boards().boardsOfKind(BoardKind::Industry);
    EXPECT_EQ(reply.GetUInt32(QStringLiteral("Total")), industries.size());
    ASSERT_EQ(boards.size(), industries.size());
    ASSERT_EQ(top.size(), 10u);
    expectOrdered(boards, "TTLInput", true);
    expectOrdered(top, "NetInput", true);

    // Only the first board is worked out again from its members. Its PID is the sub type id by
    // which the boards are looked up.
    const qpl::TDFieldSet& first = boards.front();
    const Board* board = market_->boards().find(first.GetUInt32(QStringLiteral("PID")));
    ASSERT_TRUE(board);
    EXPECT_EQ(first.GetAscii(QStringLiteral("CID")), board->oldSubId);
    double inflow = 0;
    int up = 0;
    for (const StockFlow& flow : *flow_->marketNow())
        if (std::ranges::binary_search(*market_->boards().members(board->subTypeId), flow.security->codeNumber())) {
            inflow += flow.figures.inflow();
            // Strictly above the previous close: an unchanged stock does not count as up.
            up += flow.price > flow.previousClose ? 1 : 0;
        }
    // The tolerance grows with the sum, as adding many doubles in another order gives slightly
    // different results. It is one part in 1e9 but at least 0.001: an inflow of 5e9 allows a
    // difference of 5.
    EXPECT_NEAR(decimal(first, "TTLInput"), inflow, 1e-3 * std::max(1.0, inflow / 1e6));
    EXPECT_EQ(first.GetInt32(QStringLiteral("UpCount")), up);
    EXPECT_EQ(first.GetAscii(QStringLiteral("TopCodeNum")).size(), 6);
}

TEST_F(MoneyFlowServicesTest, MarketAnalysisHasFiveMarketsTheLastBoth)
{
    const std::vector<qpl::TDFieldSet> markets = successEntriesOf(ask(66019, request({{"DateType", 1}})), "DPtrade_DataList");
    ASSERT_EQ(markets.size(), 5u);
    // Entries 0 and 1 must add up to entry 4. Entries 2 and 3 are left out of this sum. The
    // tolerance is one part in a million, plus 0.001 for totals near zero.
    for (const char* field : {"TTLInput", "MainOutput", "LittleNetVol"})
        EXPECT_NEAR(decimal(markets[0], field) + decimal(markets[1], field), decimal(markets[4], field),
                    1e-6 * std::abs(decimal(markets[4], field)) + 1e-3)
            << field;
    // The net of each market is its main part plus its little part. The tolerance is scaled by the
    // inflow because the net itself can be close to zero while the amounts behind it are large.
    for (const qpl::TDFieldSet& market : markets)
        EXPECT_NEAR(decimal(market, "TTLNetVol"), decimal(market, "MainNetVol") + decimal(market, "LittleNetVol"),
                    1e-6 * std::abs(decimal(market, "TTLInput")) + 1e-3);
}

TEST_F(MoneyFlowServicesTest, PositionOfAStockInThePerStockRanking)
{
    // Takes the first three rows by sort field 3. The position request below must use the same
    // field and direction, or the two rankings would not be comparable.
    const std::vector<qpl::TDFieldSet> top = successEntriesOf(ask(66003, stockRequest(3, 0, 0, 3)), "GGFINA_DataList");
    const auto positionOf = [](const QString& code) {
        qpl::TDFieldSet fields;
        fields.AddUInt32(QStringLiteral("DateType"), 0);
        fields.AddAscii(QStringLiteral("CodeNum"), code);
        fields.AddUInt32(QStringLiteral("MarketType"), 0);
        fields.AddUInt32(QStringLiteral("HYParID"), 0);
        fields.AddAscii(QStringLiteral("HYSubBH"), QString());
        fields.AddUInt32(QStringLiteral("SortedField"), 3);
        fields.AddInt32(QStringLiteral("SortedType"), 0);
        return ask(66015, fields);
    };
    // Positions count from 1, so the row at index 2 is at position 3. That leaves 0 free to say
    // that the code is not in the ranking.
    EXPECT_EQ(positionOf(top[2].GetAscii(QStringLiteral("CodeNum"))).GetUInt32(QStringLiteral("Position")), 3u);
    EXPECT_EQ(positionOf(QStringLiteral("999999")).GetUInt32(QStringLiteral("Position")), 0u);
}

TEST_F(MoneyFlowServicesTest, BadRequestsAreRefused)
{
    // Several cases sit right beside values that are answered elsewhere: one row more than
    // mostRows, sort type 2 next to 0 and 1, and function 103 sent to 66005 although it belongs to
    // 66009. A raised limit or a newly supported value has to be reflected here.
    const struct {
        const char* what;
        std::uint32_t messageId;
        qpl::TDFieldSet fields;
    } cases[] = {
        {"a past day", 66003, stockRequest(0, 0, 0, 10, {.dateType = 3})},
        {"a sort type", 66003, stockRequest(0, 2, 0, 10)},
        {"too many rows", 66003, stockRequest(0, 0, 0, MoneyFlowServices::mostRows + 1)},
        {"a sort field", 66003, stockRequest(8, 0, 0, 10)},
        {"a market", 66003, stockRequest(0, 0, 0, 10, {.marketType = 12345})},
        {"a board", 66003, stockRequest(0, 0, 0, 10, {.boardKind = 901, .board = "77"})},
        {"a group", 66003, stockRequest(0, 0, 0, 10, {.boardKind = 200, .board = "299"})},
        {"another pair's function", 66005, rankingRequest(103, 0, 10)},
        {"a direction", 66007, rankingRequest(109, 0, 10, -1)},
        {"a board kind", 66001, request({{"DateType", 0}, {"InduType", 904}})},
        {"a missing field", 66019, request({})},
        {"a command type", 66019, request({{"DateType", 0}}, 2)},
    };
    for (const auto& c : cases) {
        const qpl::TDFieldSet reply = ask(c.messageId, c.fields);
        // A refusal is an ordinary reply with code 400 and a message. The shared client stays
        // connected and sends the next case.
        EXPECT_EQ(reply.GetUInt32(QStringLiteral("ErrCode")), 400u) << c.what;
        EXPECT_TRUE(reply.IsHasField(QStringLiteral("ErrMsg"))) << c.what;
    }
}

// A subscription is pushed again when the clock's minute moved and its list changed.
TEST(MoneyFlowPushTest, ASubscribedListIsPushedWhenTheMinuteMoves)
{
    // The test keeps its own hold on the counter, so that it can move the server's clock while the
    // server runs.
    auto elapsed = std::make_shared<std::atomic<qint64>>(0);
    TestServer server([elapsed](ServerConfig& config) {
        QString error;
        config.marketClock = *MarketClock::replay(TradingCalendar::shipped(), replayDay.toString(Qt::ISODate), 1,
                                                  &error, [elapsed] { return std::chrono::milliseconds(elapsed->load()); });
        config.marketSeed = MarketSeed;
        // A short interval keeps the wait for the push below brief.
        config.pushInterval = std::chrono::milliseconds(20);
    });
    elapsed->store(QTime(9, 15).msecsTo(QTime(10, 0)));
    RawClient client(server.port());
    client.logIn(QString::fromLatin1(Active));

    // No separate message subscribes: this request, with command type 0, is answered at once and
    // also brings the later push.
    const qpl::TDFieldSet first = client.ask(MoneyFlowServiceName, 66019, request({{"DateType", 1}}));
    ASSERT_EQ(first.GetUInt32(QStringLiteral("ErrCode")), 0u);
    // The clock moves only after the first reply is in, so that reply holds the 10:00 figures and
    // the push those of 10:05.
    elapsed->store(QTime(9, 15).msecsTo(QTime(10, 5)));
    ASSERT_TRUE(client.waitForPublications(1));
    const std::vector<qpl::Frame> pushed = client.takePublications();
    const qpl::TDFieldSet& later = pushed.front().fields;
    const qpl::TDSequence before = first.GetSequence(QStringLiteral("DPtrade_DataList"));
    const qpl::TDSequence after = later.GetSequence(QStringLiteral("DPtrade_DataList"));
    // Asserted because entry 4 is read next.
    ASSERT_EQ(after.Size(), 5);
    // Inflow adds up over the day, so five more minutes of trading must make the figure for both
    // markets larger.
    EXPECT_GT(after.GetEntryByIndex(4).GetDecimal(QStringLiteral("TTLInput")),
              before.GetEntryByIndex(4).GetDecimal(QStringLiteral("TTLInput")));
}

}  // namespace

// Making a minute's market takes seconds: it is made on the services' worker,
// so that another client's request is answered meanwhile.
TEST(MoneyFlowWorkerTest, OtherClientsAreAnsweredWhileAMarketIsMade)
{
    // A fresh server has not made the market of this minute yet. The fixture's server may already
    // have it at hand and would then answer at once.
    TestServer server([](ServerConfig& config) {
        config.marketClock = standingClock();
        config.marketSeed = MarketSeed;
    });
    RawClient flowClient(server.port());
    flowClient.logIn(QString::fromLatin1(Active));
    RawClient otherClient(server.port());
    otherClient.logIn(QString::fromLatin1(SecondActive));

    // send() does not wait for the answer. It returns the id by which the reply is collected
    // further down.
    const std::uint64_t flowRequest =
        flowClient.send(qpl::FrameKind::Request, 1, MoneyFlowServiceName, 66019, request({{"DateType", 1}}));
    const qpl::TDFieldSet time = otherClient.ask(QStringLiteral("HQINIT_DIST"), 72006);
    EXPECT_EQ(time.GetUInt32(QStringLiteral("ErrCode")), 0u);
    // Nothing for the first client yet means that the second was answered while the market was
    // still being made. The check relies on that work taking longer than the short request above.
    EXPECT_FALSE(flowClient.hasUnreadBytes());

    // The slow request must still get its full answer, as the test would otherwise pass for a
    // request that was dropped.
    const std::optional<qpl::Frame> flow = flowClient.reply(flowRequest);
    ASSERT_TRUE(flow);
    EXPECT_EQ(successEntriesOf(flow->fields, "DPtrade_DataList").size(), 5u);
}
