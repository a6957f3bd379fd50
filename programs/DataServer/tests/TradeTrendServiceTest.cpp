/*
 * Checks the trade trend first as a plain calculation on a simulated day path, then as the
 * service's reply over a connection. Both sides build the same DayPath from the security,
 * replayDay and MarketSeed, so the service tests can compute the expected trend themselves and
 * compare it field by field. Each of them sets the market time before it asks, because the time
 * decides how many minute slots, and so which markers, the reply may show. The last test covers
 * requests that are refused.
 */
#include "DataServer/tradetrend/TradeTrendService.h"

#include "ReplayedServer.h"

#include "DataServer/market/DayPath.h"
#include "DataServer/market/MarketType.h"
#include "DataServer/market/TradingCalendar.h"
#include "DataServer/market/TradingSession.h"
#include "DataServer/market/Universe.h"
#include "DataServer/tradetrend/TradeTrendSignals.h"

#include "FullMarket.h"
#include "TestServer.h"

#include <gtest/gtest.h>

#include <atomic>

using namespace dataserver;
using namespace dataserver::test;

namespace {

constexpr std::uint32_t TradeTrendMessage = 67049;

// An empty vector still adds L1_CodeNumList, only without entries, which is how the refusal test
// tells an empty list from a missing one.
qpl::TDFieldSet trendRequest(const std::vector<const Security*>& securities, std::uint32_t commandID = 7)
{
    std::vector<qpl::TDFieldSet> codes;
    for (const Security* security : securities)
        codes.push_back(securityFields(*security));
    qpl::TDFieldSet fields;
    fields.AddSequence(QStringLiteral("L1_CodeNumList"), qpl::TDSequence(codes));
    fields.AddUInt32(QStringLiteral("CommandID"), commandID);
    return fields;
}

// The first A shares of the market, and one security that is none.
std::vector<const Security*> firstAShares(size_t count)
{
    // The pointers refer to the securities held by fullMarket(), so nothing is copied and they
    // stay good only as long as that market does.
    std::vector<const Security*> shares;
    for (const Security& security : fullMarket().securities())
        if (market_type::isAShare(security.marketType) && shares.size() < count)
            shares.push_back(&security);
    return shares;
}

// Throws rather than returning a null, so a market without such a security fails the test instead
// of quietly weakening it.
const Security& notAShare()
{
    for (const Security& security : fullMarket().securities())
        if (!market_type::isAShare(security.marketType))
            return security;
    throw std::logic_error("the market has no other securities");
}

// The success rate comes separately because the newest signal is sent with the rate of the whole
// trend, while an earlier signal is sent with its own.
void expectSignal(const qpl::TDFieldSet& fields, const Security& security, const TradeTrendSignal& signal,
                  double success)
{
    EXPECT_EQ(fields.GetAscii(QStringLiteral("CodeNum")), security.code);
    EXPECT_EQ(fields.GetUInt32(QStringLiteral("MarketType")), market_type::toServer(security.marketType));
    EXPECT_DOUBLE_EQ(fields.GetDecimal(QStringLiteral("TriggerPrice")), signal.marker.price);
    // Only the presence of a text is checked here, not its wording.
    EXPECT_FALSE(fields.GetUtf8(QStringLiteral("Period")).isEmpty());
    EXPECT_DOUBLE_EQ(fields.GetDecimal(QStringLiteral("Earn")), signal.earn);
    EXPECT_DOUBLE_EQ(fields.GetDecimal(QStringLiteral("Success")), success);
    EXPECT_EQ(fields.GetUInt64(QStringLiteral("TriggerDateTime")), stampOf(signal.marker.slot));
    EXPECT_EQ(fields.GetAscii(QStringLiteral("TriggerCondition")), signal.marker.condition);
    EXPECT_EQ(fields.GetUInt32(QStringLiteral("TradeFlag")), signal.marker.tradeFlag);
}

// Markers come in time order, so the last one is the latest signal and the earlier ones are
// expected from the second last backwards.
TEST(TradeTrendSignalsTest, TheLatestMarkerLeadsAndTheEarlierFollowNewestFirst)
{
    const Security& stock = *fullMarket().find(10, QStringLiteral("600000"));
    const DayPath path = DayPath::make(stock, replayDay, MarketSeed);
    const std::vector<RedGreenMarker> markers = redGreenMarkers(path, minuteSlotCount);
    ASSERT_GE(markers.size(), 2u);
    const TradeTrend trend = tradeTrend(path, minuteSlotCount).value();
    EXPECT_EQ(trend.latest.marker, markers.back());
    // With 3 markers, at most 2 can be earlier signals; a longer day is cut at mostEarlier.
    ASSERT_EQ(trend.earlier.size(), std::min(markers.size() - 1, size_t(TradeTrend::mostEarlier)));
    EXPECT_EQ(trend.earlier.front().marker, markers[markers.size() - 2]);

    const double close = path.minutes().back().price;
    for (const TradeTrendSignal& signal : trend.earlier) {
        // The move from the marker to the close in percent: from 10.00 to 10.25 it is 2.5, which a
        // red marker earns and any other loses. The tolerance of 0.006 leaves room for an earn
        // rounded to two decimals, which may be off by 0.005.
        const double move = (close - signal.marker.price) / signal.marker.price * 100;
        EXPECT_NEAR(signal.earn, signal.marker.tradeFlag == redFlag ? move : -move, 0.006);
        // A single earlier signal either succeeded or did not, so it has no value in between; the
        // rate of the trend may lie anywhere from 0 to 100.
        EXPECT_TRUE(signal.success == 0 || signal.success == 100);
    }
    EXPECT_GE(trend.success, 0);
    EXPECT_LE(trend.success, 100);
    // A security is selected only if its newest marker is red and has earned something; an earn of
    // exactly 0 is not enough.
    EXPECT_EQ(trend.selected, trend.latest.marker.tradeFlag == redFlag && trend.latest.earn > 0);
}

// The second argument is a number of slots, not a slot. A marker in slot 30 is unseen with 30
// slots, which are 0 to 29, and seen with 31.
TEST(TradeTrendSignalsTest, APathWithoutMarkersSoFarHasNoTrend)
{
    const Security& stock = *fullMarket().find(10, QStringLiteral("600000"));
    const DayPath path = DayPath::make(stock, replayDay, MarketSeed);
    const std::vector<RedGreenMarker> markers = redGreenMarkers(path, minuteSlotCount);
    ASSERT_FALSE(markers.empty());
    EXPECT_FALSE(tradeTrend(path, markers.front().slot));
    EXPECT_TRUE(tradeTrend(path, markers.front().slot + 1));
    EXPECT_FALSE(tradeTrend(path, 0));
}

// A server replaying replayDay, whose market time the test sets.
class TradeTrendServiceTest : public ReplayedServerTest {
protected:
    qpl::TDFieldSet ask(const qpl::TDFieldSet& fields) { return client_.ask(tendencyService(), TradeTrendMessage, fields); }
};

// Asks for forty A shares and one other security, and expects an entry for just those A shares
// that have a marker by 11:00.
TEST_F(TradeTrendServiceTest, EachAShareWithAMarkerHasAnEntryLatestMarkerFirst)
{
    setTime(QTime(11, 0));
    std::vector<const Security*> asked = firstAShares(40);
    asked.push_back(&notAShare());
    const qpl::TDFieldSet reply = ask(trendRequest(asked, 4242));
    ASSERT_EQ(reply.GetUInt32(QStringLiteral("ErrCode")), 0u);
    EXPECT_EQ(reply.GetUInt32(QStringLiteral("CommandID")), 4242u);

    // Keyed by code alone, since that is how each entry of the reply is looked up below.
    std::map<QString, std::pair<const Security*, TradeTrend>> expected;
    for (const Security* security : asked)
        if (market_type::isAShare(security->marketType))
            if (auto trend = tradeTrend(DayPath::make(*security, replayDay, MarketSeed), slotsAt(QTime(11, 0))))
                expected.emplace(security->code, std::pair{security, *trend});
    // With fewer than two entries the check of their order would prove nothing.
    ASSERT_GE(expected.size(), 2u);

    const qpl::TDSequence list = reply.GetSequence(QStringLiteral("CampRecordDatas"));
    ASSERT_EQ(list.Size(), int(expected.size()));
    // The highest possible stamp lets the first entry pass. After that a stamp may equal the one
    // before it but not exceed it, so entries of the same minute may come in either order.
    std::uint64_t previous = UINT64_MAX;
    for (const qpl::TDFieldSet& entry : list.entries()) {
        // at() throws for a code that was not expected, which fails the test.
        const auto& [security, trend] = expected.at(entry.GetAscii(QStringLiteral("CodeNum")));
        SCOPED_TRACE(security->code.toStdString());
        expectSignal(entry, *security, trend.latest, trend.success);
        EXPECT_EQ(entry.GetUInt32(QStringLiteral("CodeNum7Len")), std::uint32_t(security->codeNumber()));
        EXPECT_EQ(entry.GetUtf8(QStringLiteral("CodeName")), security->name);
        EXPECT_EQ(entry.GetUInt32(QStringLiteral("SelectStock")), trend.selected ? 1u : 0u);
        // At 11:00 the day is still running, so the forecast field must be absent altogether and
        // not merely empty.
        EXPECT_FALSE(entry.IsHasField(QStringLiteral("ForeSignal")));
        const qpl::TDSequence earlier = entry.GetSequence(QStringLiteral("EarlierSignals"));
        ASSERT_EQ(earlier.Size(), int(trend.earlier.size()));
        for (int i = 0; i < earlier.Size(); ++i)
            expectSignal(earlier.entries()[size_t(i)], *security, trend.earlier[size_t(i)],
                         trend.earlier[size_t(i)].success);
        const std::uint64_t stamp = entry.GetUInt64(QStringLiteral("TriggerDateTime"));
        EXPECT_LE(stamp, previous);
        previous = stamp;
    }
}

TEST_F(TradeTrendServiceTest, TheForecastComesOnceTheDayHasClosed)
{
    const Security& stock = *fullMarket().find(10, QStringLiteral("600000"));
    setTime(QTime(15, 1));
    const qpl::TDSequence list = ask(trendRequest({&stock})).GetSequence(QStringLiteral("CampRecordDatas"));
    ASSERT_EQ(list.Size(), 1);
    // The forecast takes the whole path without a number of slots, which fits its being sent only
    // after the close at 15:00.
    const RedGreenForecast forecast = redGreenForecast(DayPath::make(stock, replayDay, MarketSeed)).value();
    EXPECT_EQ(list.entries()[0].GetUtf8(QStringLiteral("ForeSignal")), forecast.text);
}

// At 9:20 no minute slot has begun. Having nothing to show is still a success with an empty list,
// not an error.
TEST_F(TradeTrendServiceTest, BeforeTheFirstMarkersTheListIsEmpty)
{
    setTime(QTime(9, 20));
    const qpl::TDFieldSet reply = ask(trendRequest(firstAShares(5)));
    ASSERT_EQ(reply.GetUInt32(QStringLiteral("ErrCode")), 0u);
    EXPECT_EQ(reply.GetSequence(QStringLiteral("CampRecordDatas")).Size(), 0);
}

TEST_F(TradeTrendServiceTest, AMalformedRequestIsRefused)
{
    setTime(QTime(10, 0));
    const Security& stock = *fullMarket().find(10, QStringLiteral("600000"));
    qpl::TDFieldSet withoutCommand;
    withoutCommand.AddSequence(QStringLiteral("L1_CodeNumList"), qpl::TDSequence({securityFields(stock)}));
    qpl::TDFieldSet withoutList;
    withoutList.AddUInt32(QStringLiteral("CommandID"), 1);
    // Starts as a request with an empty list, which by itself would give 400. The list added below
    // has to take its place for the expected 404 to come about.
    qpl::TDFieldSet unknownCode = trendRequest({});
    qpl::TDFieldSet unknown = securityFields(stock);
    unknown.AddAscii(QStringLiteral("CodeNum"), QStringLiteral("999999"));
    unknownCode.AddSequence(QStringLiteral("L1_CodeNumList"), qpl::TDSequence({unknown}));
    // The oversized request repeats one known stock, so only the number of codes, one above
    // mostCodes, can be the reason for its refusal.
    const struct {
        const char* what;
        qpl::TDFieldSet request;
        std::uint32_t errCode;
    } cases[] = {
        {"no CommandID", withoutCommand, 400},
        {"no code list", withoutList, 400},
        {"an empty code list", trendRequest({}), 400},
        {"too many codes", trendRequest(std::vector<const Security*>(TradeTrendService::mostCodes + 1, &stock)), 400},
        {"an unknown code", unknownCode, 404},
    };
    for (const auto& c : cases) {
        const qpl::TDFieldSet reply = ask(c.request);
        EXPECT_EQ(reply.GetUInt32(QStringLiteral("ErrCode")), c.errCode) << c.what;
        EXPECT_TRUE(reply.IsHasField(QStringLiteral("ErrMsg"))) << c.what;
        // A refusal carries no list at all, so a client cannot mistake it for an empty result.
        EXPECT_FALSE(reply.IsHasField(QStringLiteral("CampRecordDatas"))) << c.what;
    }
}

}  // namespace
