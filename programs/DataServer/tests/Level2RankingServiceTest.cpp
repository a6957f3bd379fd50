/*
 * Asks a replayed server for the exchanges' level-2 rankings and compares the replies and pushes
 * with the same rankings computed locally by Level2Rankings. The fixture builds its own clock,
 * market and quotes from MarketSeed, so the expected rows come from the model and not from the
 * server. A test sets the time, then asks, then collects the client's publications, and hands each
 * message to expectRanking with the moment it should describe.
 */
#include "ReplayedServer.h"

#include "DataServer/market/Market.h"
#include "DataServer/market/MarketClock.h"
#include "DataServer/market/MarketQuotes.h"
#include "DataServer/market/MarketType.h"
#include "DataServer/market/TradingCalendar.h"
#include "DataServer/market/level2/Level2Rankings.h"

#include "FieldSetTesting.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

using namespace dataserver;
using namespace dataserver::test;

namespace level2_ranking_service_test {
namespace {

constexpr std::uint32_t Rankings = 61013;
const QString Shanghai = QStringLiteral("L2_SH_DIST");
const QString Shenzhen = QStringLiteral("L2_SZ_DIST");

// marketType is the local number, 10 for Shanghai and 0 for Shenzhen, and is converted to the
// server's here. Command 0 subscribes and 1 ends the subscription.
qpl::TDFieldSet rankingRequest(int marketType, std::uint32_t command = 0)
{
    qpl::TDFieldSet fields;
    fields.AddUInt32(QStringLiteral("MarketType"), market_type::toServer(marketType));
    fields.AddUInt32(QStringLiteral("CommandType"), command);
    return fields;
}

std::uint32_t sortTypeOf(const qpl::TDFieldSet& fields)
{
    return fields.GetUInt32(QStringLiteral("SortType"));
}

class Level2RankingServiceTest : public ReplayedServerTest {
protected:
    // The rankings' messages published to the client, by sort type, the last of each.
    std::map<std::uint32_t, qpl::TDFieldSet> publishedRankings(std::size_t count)
    {
        std::map<std::uint32_t, qpl::TDFieldSet> published;
        // Stops at count distinct sort types, after 40 rounds, or once a wait brings nothing, so
        // the map may hold fewer than count and callers must check. A repeated sort type replaces
        // the earlier message without raising the size.
        for (int round = 0; published.size() < count && round < 40 && client_.waitForPublications(1); ++round)
            for (const qpl::Frame& push : client_.takePublications())
                if (push.messageId == Rankings)
                    published[sortTypeOf(push.fields)] = push.fields;
        return published;
    }

    // What a ranking's message should hold where the market stands at moment.
    void expectRanking(const qpl::TDFieldSet& message, Exchange exchange, const MarketMoment& moment)
    {
        const std::uint32_t sortType = sortTypeOf(message);
        // The sort type is the position of the ranking in the model's list; at() throws on a
        // number beyond it instead of reading past the end.
        const Ranking expected = rankings_.at(exchange, moment).at(sortType);
        EXPECT_EQ(errorOf(message), 0u);
        EXPECT_EQ(message.GetUInt32(QStringLiteral("MarketType")),
                  market_type::toServer(exchange == Exchange::Shanghai ? 10 : 0));
        const auto entries = qpl_testing::entriesOf(message.GetSequence(QStringLiteral("L2SortStockData")));
        // The loop indexes both lists, so unequal sizes must end the helper here. The assertion
        // leaves only this helper; the calling test goes on.
        ASSERT_EQ(entries.size(), expected.size()) << sortType;
        for (std::size_t i = 0; i < entries.size(); ++i) {
            EXPECT_EQ(entries[i].GetAscii(QStringLiteral("CodeNum")), expected[i].security->code);
            EXPECT_EQ(entries[i].GetDecimal(QStringLiteral("Value")), expected[i].value);
            EXPECT_EQ(entries[i].GetDecimal(QStringLiteral("NowPrice")),
                      quotes_.snapshot(*expected[i].security, moment)->last);
        }
    }

    // Each of these members is built from the one before it, so their order of declaration must
    // stay.
    const MarketClock clock_{TradingCalendar::shipped()};
    const Market market_{MarketSeed, clock_};
    const MarketQuotes quotes_{market_};
    const Level2Rankings rankings_{quotes_};
};

}  // namespace

// The reply is the first ranking; the others follow on the channel at once,
// one message each: nine for Shanghai, seven for Shenzhen.
TEST_F(Level2RankingServiceTest, ASubscriptionGetsEveryRankingOfItsExchange)
{
    const QTime time(10, 15, 30);
    setTime(time);
    for (const auto& [service, exchange, marketType, count] :
         {std::tuple{Shanghai, Exchange::Shanghai, 10, 9U}, std::tuple{Shenzhen, Exchange::Shenzhen, 0, 7U}}) {
        SCOPED_TRACE(service.toStdString());
        const qpl::TDFieldSet reply = ask(service, Rankings, rankingRequest(marketType));
        ASSERT_EQ(errorOf(reply), 0u);
        EXPECT_EQ(sortTypeOf(reply), 0u);
        expectRanking(reply, exchange, momentAt(time));
        // The reply was sort type 0, which leaves 8 pushes for Shanghai and 6 for Shenzhen.
        const auto published = publishedRankings(count - 1);
        ASSERT_EQ(published.size(), count - 1);
        // The keys are distinct, so count - 1 of them between 1 and count - 1 means that no
        // ranking is missing.
        for (const auto& [sortType, message] : published) {
            EXPECT_GE(sortType, 1u);
            EXPECT_LT(sortType, count);
            expectRanking(message, exchange, momentAt(time));
        }
        const qpl::TDFieldSet unsubscribed = ask(service, Rankings, rankingRequest(marketType, 1));
        ASSERT_EQ(errorOf(unsubscribed), 0u);
        EXPECT_FALSE(unsubscribed.IsHasField(QStringLiteral("L2SortStockData")));
        // Drops what is left of this exchange, so that the next pass does not take it for its own.
        client_.takePublications();
    }
}

TEST_F(Level2RankingServiceTest, RankingsThatChangeArePushedAsTheMarketMoves)
{
    setTime(QTime(10, 15, 30));
    ASSERT_EQ(errorOf(ask(Shanghai, Rankings, rankingRequest(10))), 0u);
    // Takes the eight pushes that follow the reply, so that those read after the clock moves
    // belong to the later moment.
    publishedRankings(8);
    const QTime later(10, 45, 30);
    setTime(later);
    // How many rankings change is not known beforehand: nine is the most there can be, and fewer
    // are accepted as long as sort type 6 is among them.
    const auto published = publishedRankings(9);
    const std::uint32_t dealCount = 6;
    ASSERT_TRUE(published.contains(dealCount));
    expectRanking(published.at(dealCount), Exchange::Shanghai, momentAt(later));
}

TEST_F(Level2RankingServiceTest, AMarketTypeOfAnotherExchangeOrNoneIsRefused)
{
    setTime(QTime(10, 15, 30));
    EXPECT_EQ(errorOf(ask(Shanghai, Rankings, rankingRequest(0))), 400u);
    EXPECT_EQ(errorOf(ask(Shenzhen, Rankings, rankingRequest(10))), 400u);
    qpl::TDFieldSet noMarket;
    noMarket.AddUInt32(QStringLiteral("CommandType"), 0);
    EXPECT_EQ(errorOf(ask(Shanghai, Rankings, noMarket)), 400u);
}

}  // namespace level2_ranking_service_test
