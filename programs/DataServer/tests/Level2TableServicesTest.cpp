/*
 * Asks a replayed server for the DDE and big-order tables and compares the replies with figures
 * worked out here from a second market of the same seed. Requests come in two shapes: a sorted
 * page of a board, and a list of codes. The tests set the server's time before asking, because the
 * figures depend on the moment. A reply goes through entriesOf to get its rows and, where one
 * column matters, through valuesOf to get plain numbers. Comparisons are exact, so both sides must
 * do the same arithmetic on the same market.
 */
#include "ReplayedServer.h"

#include "DataServer/l2dde/Level2Tables.h"
#include "DataServer/market/Market.h"
#include "DataServer/market/MarketClock.h"
#include "DataServer/market/MarketQuotes.h"
#include "DataServer/market/MarketType.h"
#include "DataServer/market/TradingCalendar.h"
#include "DataServer/market/TradingSession.h"
#include "DataServer/market/level2/Level2Figures.h"
#include "DataServer/services/QuoteFields.h"
#include "DataServer/services/SortedPage.h"

#include "FieldSetTesting.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <span>
#include <vector>

using namespace dataserver;
using namespace dataserver::test;

namespace level2_table_services_test {
namespace {

const QString DdeService = QStringLiteral("DDESORT_DIST");
const QString BigOrderService = QStringLiteral("BOA_DIST");
// The page ids are sent with a sortRequest and the row ids with a codesRequest. The four ids
// differ from each other, and the push test relies on that to tell the tables apart.
constexpr std::uint32_t DdePage = 62016;
constexpr std::uint32_t DdeRows = 62014;
constexpr std::uint32_t BigOrderPage = 63002;
constexpr std::uint32_t BigOrderRows = 63004;

// The order matters. The first two fields are compared one by one with the quote, and the other
// eleven are compared by position with the list of model figures in the first test, so a new name
// needs its figure at the same place there.
const char* const DdeFields[] = {"Price", "DeltaPercent", "DDX",  "DDY",    "DDZ",      "DDX5",   "DDX10",
                                 "DDX20", "Up10",         "LagerBuy", "BigBuy", "LagerSell", "BigSell"};
// These names are only tested for presence, so their order is free. The values are compared
// separately for some of them.
const char* const BigOrderFields[] = {
    "DeltaPercent",           "DeltaPercent5",          "Price",          "ChangeRate",
    "ChangeRate5",            "BigOrderKineticEnergy",  "BigOrderKineticEnergy2", "BigOrderKineticEnergy3",
    "BigOrderKineticEnergy5", "BigOrderKineticEnergy10", "ForBuying",     "DayOfIncremental",
    "BuyBigOrderPercent",     "SelBigOrderPercent"};

// The two tables send their rows in sequences of different names, so the caller must pass the
// table it asked for, or the rows are looked up under the wrong name.
std::vector<qpl::TDFieldSet> entriesOf(const qpl::TDFieldSet& reply, Level2Table table)
{
    return qpl_testing::entriesOf(reply.GetSequence(
        table == Level2Table::Dde ? QStringLiteral("DDEL2_DataList") : QStringLiteral("BigOrderAnalysis_DataList")));
}

// Keeps the order of the entries, so testing the result for sortedness tests the order of the page
// itself.
std::vector<double> valuesOf(const std::vector<qpl::TDFieldSet>& entries, const char* field)
{
    std::vector<double> values;
    for (const qpl::TDFieldSet& entry : entries)
        values.push_back(entry.GetDecimal(QString::fromLatin1(field)));
    return values;
}

// Members are built in the order of their declaration: the market takes the clock, and the quotes
// and figures take the market. Moving one above what it is built from would hand it an object that
// does not exist yet.
class Level2TableServicesTest : public ReplayedServerTest {
protected:
    // The model the server answers from, over a market of the same seed.
    const MarketClock clock_{TradingCalendar::shipped()};
    const Market market_{MarketSeed, clock_};
    const MarketQuotes quotes_{market_};
    const Level2Figures figures_{market_};
};

// Each role answers with every field the terminal reads, the figures of the
// model and of the level-1 quote at the moment.
TEST_F(Level2TableServicesTest, TheRowsAreTheFiguresOfTheMoment)
{
    // A time after 14:30 is needed here, because the late part of the order flow is worked out
    // below by subtracting the figures of 14:29:30.
    const QTime time(14, 40, 30);
    setTime(time);
    const MarketMoment moment = momentAt(time);
    const Security& stock = security("600000", 10);
    const QuoteSnapshot quote = *quotes_.snapshot(stock, moment);
    const DdeFigures dde = figures_.dde(stock, moment);
    const OrderStatistics orders = figures_.now(stock, moment).orders;
    // The results are compared for exact equality, so the division has to come before the
    // multiplication; another order could differ in the last bit. With 250 of 1000 shares it gives
    // 25. Net volumes are signed, so the percentage can be negative.
    const auto percent = [&](qint64 shares) { return double(shares) / double(orders.volume()) * 100; };
    // What the table counts as a big order is the sum of the two largest size classes.
    const auto big = [](const std::array<qint64, orderSizeCount>& shares) {
        return shares[std::size_t(OrderSize::Large)] + shares[std::size_t(OrderSize::ExtraLarge)];
    };

    // The list holds one code, so one row is expected. Using at(0) makes an empty reply fail with
    // an exception instead of reading past the end.
    const qpl::TDFieldSet ddeEntry =
        entriesOf(ask(DdeService, DdeRows, codesRequest({{"600000", 10}}, "DDE_SECUCODESEQ")), Level2Table::Dde).at(0);
    EXPECT_EQ(ddeEntry.GetAscii(QStringLiteral("CodeNum")), QStringLiteral("600000"));
    // The request names the market as 10, while the row carries the number that
    // market_type::toServer makes of it.
    EXPECT_EQ(ddeEntry.GetUInt32(QStringLiteral("MarketType")), market_type::toServer(10));
    EXPECT_EQ(valuesOf({ddeEntry}, "Price")[0], quote.last);
    EXPECT_EQ(valuesOf({ddeEntry}, "DeltaPercent")[0], quote_fields::changePercent(quote));
    // The four buy and sell shares are fractions in the model and percentages in the reply, hence
    // the factor of 100: 0.12 is sent as 12. The other figures go out unscaled, and up10 is turned
    // into a double so that all fit one list.
    const std::vector<double> ddeFigures = {dde.ddx,        dde.ddy,        dde.ddz,           dde.ddx5,
                                            dde.ddx10,      dde.ddx20,      double(dde.up10),  dde.lagerBuy * 100,
                                            dde.bigBuy * 100, dde.lagerSell * 100, dde.bigSell * 100};
    std::vector<double> sent;
    // Skips Price and DeltaPercent, which were compared above, and leaves eleven values for the
    // eleven figures.
    for (const char* field : std::span(DdeFields).subspan(2))
        sent.push_back(ddeEntry.GetDecimal(QString::fromLatin1(field)));
    EXPECT_EQ(sent, ddeFigures);
    EXPECT_EQ(ddeEntry.GetUInt32(QStringLiteral("UpDays")), quint32(dde.upDays));

    const qpl::TDFieldSet bigEntry = entriesOf(ask(BigOrderService, BigOrderRows,
                                                   codesRequest({{"600000", 10}}, "BigOrder_SECUCODESEQ")),
                                               Level2Table::BigOrder)
                                         .at(0);
    for (const char* field : BigOrderFields)
        EXPECT_TRUE(bigEntry.IsHasField(QString::fromLatin1(field))) << field;
    EXPECT_EQ(valuesOf({bigEntry}, "Price")[0], quote.last);
    EXPECT_EQ(valuesOf({bigEntry}, "ChangeRate")[0], quote_fields::turnoverPercent(stock, quote));
    EXPECT_EQ(valuesOf({bigEntry}, "BigOrderKineticEnergy")[0], percent(orders.mainNetVolume()));
    EXPECT_EQ(valuesOf({bigEntry}, "BuyBigOrderPercent")[0], percent(big(orders.bought)));
    EXPECT_EQ(valuesOf({bigEntry}, "SelBigOrderPercent")[0], percent(big(orders.sold)));
    // The net volume up to 14:29:30 is taken away, leaving what has come in since. If the net was
    // 300 shares then and is 500 now, 200 remain, and they are measured against the whole volume
    // of the day so far, not against the volume of the late minutes.
    const qint64 late = orders.mainNetVolume() - figures_.now(stock, momentAt(QTime(14, 29, 30))).orders.mainNetVolume();
    EXPECT_EQ(valuesOf({bigEntry}, "DayOfIncremental")[0], percent(late));

    // The pages hold the rows of the code lists; a page is what a replay of
    // the market makes of it.
    const qpl::TDFieldSet page = ask(DdeService, DdePage, sortRequest(5, 200, "201", 1, 30, 2));
    const std::vector<qpl::TDFieldSet> pageRows = entriesOf(page, Level2Table::Dde);
    ASSERT_EQ(pageRows.size(), 30u);
    const QString top = pageRows[0].GetAscii(QStringLiteral("CodeNum"));
    // The pointer from qPrintable lives only until the end of the full expression, so the request
    // has to be built inside it. The row of the leading code, asked for alone, must equal the
    // page's first row in all its fields.
    EXPECT_EQ(entriesOf(ask(DdeService, DdeRows, codesRequest({{qPrintable(top), 10}}, "DDE_SECUCODESEQ")),
                        Level2Table::Dde),
              std::vector{pageRows[0]});
    SortedPage sorted;
    // The first position is left at its default, which has to mean the same as the 1 in the
    // request above.
    sorted.column = 5;
    sorted.parentId = 200;
    sorted.boardId = QStringLiteral("201");
    sorted.rowCount = 30;
    sorted.descending = true;
    Level2TableRound round(quotes_, figures_, moment);
    // Compares the complete reply, including whatever it holds besides the rows.
    EXPECT_EQ(page, round.replyOf(Level2Table::Dde, sorted));
}

// A page holds the board's A and B shares sorted on its column, from its
// first position, as many as asked.
TEST_F(Level2TableServicesTest, PagesAreSortedSlicesOfTheBoardsShares)
{
    setTime(QTime(10, 30, 30));
    // Each case pairs a column number of the request with the field that this column must sort on.
    // Both tables are covered with two columns each.
    const struct {
        QString service;
        std::uint32_t messageId;
        Level2Table table;
        std::uint32_t column;
        const char* field;
    } cases[] = {
        {DdeService, DdePage, Level2Table::Dde, 5, "DDX"},
        {DdeService, DdePage, Level2Table::Dde, 13, "BigBuy"},
        {BigOrderService, BigOrderPage, Level2Table::BigOrder, 6, "BigOrderKineticEnergy"},
        {BigOrderService, BigOrderPage, Level2Table::BigOrder, 2, "DeltaPercent5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.column);
        const auto down = entriesOf(ask(c.service, c.messageId, sortRequest(c.column, 200, "202", 1, 20, 2)), c.table);
        ASSERT_EQ(down.size(), 20u);
        const std::vector<double> values = valuesOf(down, c.field);
        // Walking backwards turns a descending page into an ascending one. Equal neighbours are
        // allowed: 3, 2, 2 reads as 2, 2, 3 and passes.
        EXPECT_TRUE(std::is_sorted(values.rbegin(), values.rend()));
        // A page of equal values would pass the sort test without being sorted at all, so the ends
        // must differ.
        EXPECT_LT(values.back(), values.front());
        for (const qpl::TDFieldSet& entry : down)
            EXPECT_EQ(entry.GetUInt32(QStringLiteral("MarketType")), market_type::toServer(0));
        // Positions count from 1, so five rows from position 11 are the indexes 10 to 14 of the
        // first page. Whole entries are compared, so rows with equal values must also keep their
        // order from one request to the next.
        const auto further = entriesOf(ask(c.service, c.messageId, sortRequest(c.column, 200, "202", 11, 5, 2)), c.table);
        EXPECT_EQ(further, std::vector(down.begin() + 10, down.begin() + 15));
        const std::vector<double> up =
            valuesOf(entriesOf(ask(c.service, c.messageId, sortRequest(c.column, 200, "202", 1, 20, 1)), c.table), c.field);
        EXPECT_TRUE(std::is_sorted(up.begin(), up.end()));
        // Direction 1 must start from the other end of the board. If the server merely reversed
        // the 20 descending rows, the front here would equal the last value of that page and the
        // test would fail.
        EXPECT_LT(up.front(), values.back());
    }
    // Indexes and funds have no rows; a page past the end has none.
    EXPECT_TRUE(entriesOf(ask(DdeService, DdePage, sortRequest(5, 100, "101", 1, 20, 2)), Level2Table::Dde).empty());
    EXPECT_TRUE(entriesOf(ask(DdeService, DdePage, sortRequest(5, 500, "502", 1, 20, 2)), Level2Table::Dde).empty());
    EXPECT_TRUE(
        entriesOf(ask(DdeService, DdePage, sortRequest(5, 200, "201", 100000, 20, 2)), Level2Table::Dde).empty());
}

// Subscribes to a page and a code list of each table, moves the time half an hour on, and waits
// until each of the four has pushed fields that differ from its first reply.
TEST_F(Level2TableServicesTest, PagesAndListsFollowTheMarket)
{
    setTime(QTime(10, 0, 30));
    const struct {
        QString service;
        std::uint32_t messageId;
        qpl::TDFieldSet request;
    } cases[] = {
        {DdeService, DdePage, sortRequest(5, 200, "201", 1, 10, 2)},
        {DdeService, DdeRows, codesRequest({{"600000", 10}, {"000001", 0}}, "DDE_SECUCODESEQ")},
        {BigOrderService, BigOrderPage, sortRequest(6, 200, "202", 1, 10, 2)},
        {BigOrderService, BigOrderRows, codesRequest({{"000002", 0}, {"600036", 10}}, "BigOrder_SECUCODESEQ")},
    };
    // The four subscriptions take channels 1 to 4, so none shares a channel with another.
    std::uint32_t channel = 1;
    // Keyed by message id alone, which is enough because each case has its own.
    std::map<std::uint32_t, qpl::TDFieldSet> first;
    for (const auto& c : cases) {
        const qpl::TDFieldSet reply = ask(c.service, c.messageId, c.request, channel++);
        ASSERT_EQ(errorOf(reply), 0u);
        first[c.messageId] = reply;
    }
    setTime(QTime(10, 30, 30));
    std::set<std::uint32_t> pushed;
    // Stops once all four ids have been seen, when a wait brings nothing, or after 40 rounds, so a
    // silent server ends in the failed count below rather than in an endless loop. Pushes that
    // equal the first reply are passed over, and the set counts an id once however often it is
    // pushed.
    for (int round = 0; pushed.size() < std::size(cases) && round < 40 && client_.waitForPublications(1); ++round)
        for (const qpl::Frame& push : client_.takePublications())
            if (first.contains(push.messageId) && push.fields != first[push.messageId])
                pushed.insert(push.messageId);
    EXPECT_EQ(pushed.size(), std::size(cases));
}

// An unsubscription is answered at once, with no rows.
TEST_F(Level2TableServicesTest, AnUnsubscriptionIsAnsweredWithNoRows)
{
    setTime(QTime(10, 0, 30));
    const struct {
        QString service;
        std::uint32_t messageId;
        const char* sequence;
        Level2Table table;
    } cases[] = {
        {DdeService, DdeRows, "DDE_SECUCODESEQ", Level2Table::Dde},
        {BigOrderService, BigOrderRows, "BigOrder_SECUCODESEQ", Level2Table::BigOrder},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.messageId);
        // The last argument is 0 to subscribe and 1 to unsubscribe. The subscription must bring
        // rows first, or the empty reply afterwards would prove nothing.
        const qpl::TDFieldSet subscribed = ask(c.service, c.messageId, codesRequest({{"600000", 10}}, c.sequence, 0));
        ASSERT_FALSE(entriesOf(subscribed, c.table).empty());
        const qpl::TDFieldSet reply = ask(c.service, c.messageId, codesRequest({{"600000", 10}}, c.sequence, 1));
        EXPECT_EQ(errorOf(reply), 0u);
        EXPECT_TRUE(entriesOf(reply, c.table).empty());
    }
}

// Each case is meant to have a single thing wrong, so the code can be put down to it: 400 for a
// request that does not fit the table, 404 for a board or code that has no rows there.
TEST_F(Level2TableServicesTest, BadRequestsAreRefused)
{
    setTime(QTime(10, 30, 30));
    // Starts from a page request that is otherwise in order and takes out the row count, so the
    // missing field is the sole reason for the refusal.
    qpl::TDFieldSet withoutCount = sortRequest(5, 200, "201", 1, 10, 2);
    withoutCount = qpl_testing::without(withoutCount, QStringLiteral("CurStockCount"));
    const struct {
        QString service;
        std::uint32_t messageId;
        qpl::TDFieldSet fields;
        std::uint32_t error;
    } cases[] = {
        {DdeService, DdePage, sortRequest(8, 200, "201", 1, 10, 2), 400},          // no such DDE column
        {DdeService, DdePage, sortRequest(103, 200, "201", 1, 10, 2), 400},        // a quote table's column
        {BigOrderService, BigOrderPage, sortRequest(17, 200, "201", 1, 10, 2), 400},
        {BigOrderService, BigOrderPage, sortRequest(6, 999, "x", 1, 10, 2), 404},  // no such board
        {DdeService, DdePage, withoutCount, 400},
        {DdeService, DdeRows, codesRequest({{"510050", 12}}, "DDE_SECUCODESEQ"), 404},  // a fund
        {DdeService, DdeRows, codesRequest({{"000001", 19}}, "DDE_SECUCODESEQ"), 404},  // an index
        {BigOrderService, BigOrderRows, codesRequest({{"999999", 10}}, "BigOrder_SECUCODESEQ"), 404},
        {BigOrderService, BigOrderRows, codesRequest({{"600000", 10}}, "DDE_SECUCODESEQ"), 400},
        {DdeService, DdeRows, codesRequest({{"600000", 10}}, "DDE_SECUCODESEQ", 7), 400},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.messageId);
        EXPECT_EQ(errorOf(ask(c.service, c.messageId, c.fields)), c.error);
    }
}

}  // namespace
}  // namespace level2_table_services_test
