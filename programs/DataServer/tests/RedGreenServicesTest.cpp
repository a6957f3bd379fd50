/*
 * Sends marker history, subscription and forecast file requests to a replayed server and compares
 * the answers with markers and forecasts computed directly in the test. Both sides must build
 * their day from the same stock, day and MarketSeed, or the expected values would not match.
 * Market time is set before a request, because it decides how many slots, and so how many markers,
 * the server may show. Moving it forward is also what triggers the pushes to a subscriber.
 */
#include "DataServer/redgreen/RedGreenServices.h"

#include "DataServer/market/DayPath.h"
#include "DataServer/market/MarketType.h"
#include "DataServer/market/TradingCalendar.h"
#include "DataServer/market/TradingSession.h"
#include "DataServer/market/Universe.h"
#include "DataServer/redgreen/RedGreenSignals.h"

#include "FullMarket.h"
#include "ReplayedServer.h"

#include "classlib/ClientDataSet.h"

#include <gtest/gtest.h>

#include <atomic>

using namespace dataserver;
using namespace dataserver::test;

namespace {

constexpr std::uint32_t History = 67043;
// Pushed markers carry this same message id, not only the replies to the subscription.
constexpr std::uint32_t Subscription = 67047;

// With both dates zero, the tests expect the markers of the replayed day.
qpl::TDFieldSet historyRequest(const QString& code, int marketType)
{
    qpl::TDFieldSet fields = securityFields(code, marketType);
    fields.AddUInt32(QStringLiteral("CommandID"), 0);
    fields.AddUInt32(QStringLiteral("BeginDate"), 0);
    fields.AddUInt32(QStringLiteral("EndDate"), 0);
    return fields;
}

// The tests subscribe with command 0, send 1 afterwards for the same code, and expect 2 to be
// refused. RecDate is a literal and does not follow replayDay.
qpl::TDFieldSet subscriptionRequest(const std::vector<qpl::TDFieldSet>& codes, std::uint32_t command)
{
    qpl::TDFieldSet fields;
    fields.AddSequence(QStringLiteral("L1_CodeNumList"), qpl::TDSequence(codes));
    fields.AddUInt32(QStringLiteral("CommandID"), 0);
    fields.AddUInt32(QStringLiteral("CommandType"), command);
    fields.AddUInt32(QStringLiteral("RecDate"), 20240305);
    return fields;
}

// Code and market are fixed here, so this only suits markers of 600000 in market type 10. The slot
// is compared through stampOf, since the message carries a date and time instead of a slot number.
void expectMarker(const qpl::TDFieldSet& fields, const RedGreenMarker& marker)
{
    EXPECT_EQ(fields.GetAscii(QStringLiteral("CodeNum")), QStringLiteral("600000"));
    EXPECT_EQ(fields.GetUInt32(QStringLiteral("MarketType")), market_type::toServer(10));
    EXPECT_DOUBLE_EQ(fields.GetDecimal(QStringLiteral("TriggerPrice")), marker.price);
    EXPECT_DOUBLE_EQ(fields.GetDecimal(QStringLiteral("TriggerVolume")), double(marker.volume));
    EXPECT_EQ(fields.GetUInt64(QStringLiteral("TriggerDateTime")), stampOf(marker.slot));
    EXPECT_EQ(fields.GetUInt32(QStringLiteral("TradeFlag")), marker.tradeFlag);
    EXPECT_EQ(fields.GetUtf8(QStringLiteral("TriggerCondition")), marker.condition);
}

// The slots a moment of the replayed day has reached.
// A server replaying replayDay, whose market time the test sets.
class RedGreenServicesTest : public ReplayedServerTest {
protected:
    // Pushes come back on the channel that subscribed, so the subscription tests pass their own
    // channel instead of the default.
    qpl::TDFieldSet ask(std::uint32_t messageId, const qpl::TDFieldSet& fields, std::uint32_t channel = 1)
    {
        return client_.ask(tendencyService(), messageId, fields, channel);
    }
    // Gives nullopt for every outcome but Found, so a refused name and an absent file look alike
    // to the caller. The lambda fills a local by reference, which relies on the call having
    // finished before the outcome is read.
    std::optional<classlib::ClientDataSet> forecastFile(const QString& name)
    {
        ContentFiles::File file;
        replay_.call([&](DataServer& server) {
            file = server.contentFiles().read(QStringLiteral("KTLV\\SSJY\\YC\\") + name, 1 << 20);
        });
        if (file.outcome != ContentFiles::Outcome::Found)
            return std::nullopt;
        classlib::ClientDataSet data;
        data.loadFromPacket(file.bytes);
        data.first();
        return data;
    }

    // Computes the expected markers without the server, from the first slotCount slots. The result
    // of find is dereferenced unchecked, so 600000 must exist in market type 10.
    static std::vector<RedGreenMarker> markersOf600000(int slotCount)
    {
        const Security& stock = *fullMarket().find(10, QStringLiteral("600000"));
        return redGreenMarkers(DayPath::make(stock, replayDay, MarketSeed), slotCount);
    }
};

TEST_F(RedGreenServicesTest, TheHistoryHoldsTheDaysMarkersUpToNow)
{
    setTime(QTime(11, 0));
    const qpl::TDFieldSet reply = ask(History, historyRequest(QStringLiteral("600000"), 10));
    ASSERT_EQ(reply.GetUInt32(QStringLiteral("ErrCode")), 0u);
    const qpl::TDSequence list = reply.GetSequence(QStringLiteral("RedGreenDataList"));
    const std::vector<RedGreenMarker> expected = markersOf600000(slotsAt(QTime(11, 0)));
    // An empty expectation would let the loop below pass without comparing a single marker.
    ASSERT_FALSE(expected.empty());
    ASSERT_EQ(list.Size(), int(expected.size()));
    for (size_t i = 0; i < expected.size(); ++i)
        expectMarker(list.entries()[i], expected[i]);

    // 9:20 lies before the first slot at 9:30, so the list must be empty even though the clock
    // stood at 11:00 a moment ago.
    setTime(QTime(9, 20));
    EXPECT_EQ(ask(History, historyRequest(QStringLiteral("600000"), 10))
                  .GetSequence(QStringLiteral("RedGreenDataList"))
                  .Size(),
              0);
}

TEST_F(RedGreenServicesTest, OnlyAnAShareOfTheMarketHasMarkers)
{
    setTime(QTime(10, 0));
    // The cases vary code and market type separately: 600000 is a good code but fails under market
    // type 77, and 999999 fails under the good market type 10.
    const struct {
        const char* code;
        int marketType;
    } refused[] = {{"000001", 19}, {"900901", 11}, {"999999", 10}, {"600000", 77}};
    for (const auto& c : refused) {
        const qpl::TDFieldSet reply = ask(History, historyRequest(QString::fromLatin1(c.code), c.marketType));
        EXPECT_EQ(reply.GetUInt32(QStringLiteral("ErrCode")), 404u) << c.code;
        EXPECT_TRUE(reply.IsHasField(QStringLiteral("ErrMsg")));
    }
    // The same digits that were refused under market type 19 are accepted under 0, so the code
    // alone does not decide.
    EXPECT_EQ(ask(History, historyRequest(QStringLiteral("000001"), 0)).GetUInt32(QStringLiteral("ErrCode")), 0u);
}

TEST_F(RedGreenServicesTest, SubscribersGetEachNewMarkerPushedOnItsOwn)
{
    setTime(QTime(10, 0));
    const qpl::TDFieldSet reply =
        ask(Subscription, subscriptionRequest({securityFields(QStringLiteral("600000"), 10)}, 0), 5);
    ASSERT_EQ(reply.GetUInt32(QStringLiteral("ErrCode")), 0u);
    // The subscription reply carries no marker itself, although some may already have triggered by
    // 10:00.
    EXPECT_FALSE(reply.IsHasField(QStringLiteral("TriggerDateTime")));

    const std::vector<RedGreenMarker> before = markersOf600000(slotsAt(QTime(10, 0)));
    const std::vector<RedGreenMarker> after = markersOf600000(minuteSlotCount);
    // Without a marker after 10:00 there would be no push to wait for and nothing tested.
    ASSERT_GT(after.size(), before.size());
    // One jump past the close completes all remaining slots together, yet each marker must still
    // arrive as a separate push.
    setTime(QTime(15, 30));
    ASSERT_TRUE(client_.waitForPublications(after.size() - before.size()));
    const std::vector<qpl::Frame> pushes = client_.takePublications();
    ASSERT_EQ(pushes.size(), after.size() - before.size());
    for (size_t i = 0; i < pushes.size(); ++i) {
        EXPECT_EQ(pushes[i].channel, 5u);
        EXPECT_EQ(pushes[i].messageId, Subscription);
        EXPECT_EQ(pushes[i].fields.GetUInt32(QStringLiteral("ErrCode")), 0u);
        // Pushes continue where the earlier markers end, in slot order. With 3 markers before
        // 10:00 and 8 in the whole day, 5 pushes are due and the first is compared with after[3].
        expectMarker(pushes[i].fields, after[before.size() + i]);
    }
    EXPECT_EQ(ask(Subscription, subscriptionRequest({securityFields(QStringLiteral("600000"), 10)}, 1), 5)
                  .GetUInt32(QStringLiteral("ErrCode")),
              0u);
}

// The first three cases are malformed requests and get 400: no codes, an unknown command, and one
// entry over the limit, where repeats of one code count too. In the last, a valid code beside one
// without markers still gives 404 for the whole request.
TEST_F(RedGreenServicesTest, ABadSubscriptionIsRefusedWhole)
{
    setTime(QTime(10, 0));
    const struct {
        qpl::TDFieldSet request;
        std::uint32_t errCode;
    } cases[] = {
        {subscriptionRequest({}, 0), 400},
        {subscriptionRequest({securityFields(QStringLiteral("600000"), 10)}, 2), 400},
        {subscriptionRequest(std::vector<qpl::TDFieldSet>(RedGreenServices::mostCodes + 1,
                                                          securityFields(QStringLiteral("600000"), 10)),
                             0),
         400},
        {subscriptionRequest({securityFields(QStringLiteral("600000"), 10), securityFields(QStringLiteral("000001"), 19)},
                             0),
         404},
    };
    for (const auto& c : cases) {
        const qpl::TDFieldSet reply = ask(Subscription, c.request, 6);
        EXPECT_EQ(reply.GetUInt32(QStringLiteral("ErrCode")), c.errCode);
        EXPECT_TRUE(reply.IsHasField(QStringLiteral("ErrMsg")));
    }
}

TEST_F(RedGreenServicesTest, TheForecastIsMadeAtTheCloseOfTheLastClosedDay)
{
    const Security& stock = *fullMarket().find(10, QStringLiteral("600000"));
    // At 10:00 the replayed day is still open, so the forecast comes from 4 March; at 15:01 that
    // day has closed and supplies its own.
    const struct {
        QTime time;
        QDate day;
    } cases[] = {{QTime(10, 0), QDate(2024, 3, 4)}, {QTime(15, 1), replayDay}};
    for (const auto& c : cases) {
        setTime(c.time);
        const std::optional<classlib::ClientDataSet> file = forecastFile(QStringLiteral("600000.dat"));
        ASSERT_TRUE(file);
        // value() throws when there is no forecast, so the stock must have traded on both days.
        const RedGreenForecast forecast = redGreenForecast(DayPath::make(stock, c.day, MarketSeed)).value();
        EXPECT_EQ(file->fieldByName(QStringLiteral("CodeNum")).asString(), QStringLiteral("600000"));
        EXPECT_EQ(file->fieldByName(QStringLiteral("MarketType")).asInteger(), int(market_type::toServer(10)));
        // The stamp is the forecast day at 15:00:00, not the time of the request: the 10:00 case
        // expects 20240304150000.
        EXPECT_EQ(file->fieldByName(QStringLiteral("TriggerDateTime")).asString(),
                  c.day.toString(QStringLiteral("yyyyMMdd")) + QStringLiteral("150000"));
        EXPECT_EQ(file->fieldByName(QStringLiteral("TradeFlag")).asInteger(), int(forecast.tradeFlag));
        EXPECT_EQ(file->fieldByName(QStringLiteral("ForeCont")).asString(), forecast.text);
    }
    // A seven-digit name and an upper-case extension are accepted as well.
    EXPECT_TRUE(forecastFile(QStringLiteral("1000001.DAT")));
    // Refused are a code that is too short, one that has no markers either, another extension, and
    // a path that climbs out of the forecast folder.
    for (const char* name : {"1.dat", "999999.dat", "600000.txt", "..\\600000.dat"})
        EXPECT_FALSE(forecastFile(QString::fromLatin1(name))) << name;
}

}  // namespace
