// The red-green trend feed against the stand-in market, replaying a trading
// day whose time each test sets.
#include "QuoteStore/quotes/BaseData.h"
#include "QuoteStore/redgreen/detail/RedGreenFeed.h"

#include "LiveMarket.h"
#include "TestCodes.h"

#include "DataServer/market/DayPath.h"
#include "DataServer/market/MarketClock.h"
#include "DataServer/market/TradingCalendar.h"
#include "DataServer/market/TradingSession.h"
#include "DataServer/market/Universe.h"
#include "DataServer/redgreen/RedGreenServices.h"
#include "DataServer/redgreen/RedGreenSignals.h"

#include <QTime>

#include <atomic>

namespace {

using namespace QuoteStore;
using ZorCommandKey::CKRedGreen;

using quotestoretest::Shanghai;
using quotestoretest::Shenzhen;
using quotestoretest::ShanghaiIndex;
constexpr int BShare = 900901;
// The same day is written as digits in StampOf, in SetUp's record dates and in the expected
// stamps, so all of them have to change together.
const QDate ReplayedTuesday(2024, 3, 5);
// SetTime divides by this factor and the replay clock is given the same one; if the two differed,
// the server would stand at another time than the test asked for.
constexpr int Speed = 60;
constexpr quint64 MarketSeed = 20240614;  // the seed of the test server's market

// The markers the market's model gives a security up to a moment of the day.
std::vector<dataserver::RedGreenMarker> ModelMarkers(const QString& code, int marketType, QTime until)
{
    // Built on the first call and shared by later ones, from the same seed as the server's market,
    // so that model and replies describe the same prices.
    static const dataserver::Universe universe = dataserver::Universe::full(MarketSeed);
    // The result of find is dereferenced at once, so the code and market type must name a security
    // of this universe.
    const dataserver::Security& security = *universe.find(marketType, code);
    const dataserver::DayPath path = dataserver::DayPath::make(security, ReplayedTuesday, MarketSeed);
    // The slot of the given minute plus one is the number of slots to look at, so that minute is
    // included. A time without a slot gives -1 + 1 = 0 slots and therefore no markers.
    return dataserver::redGreenMarkers(path, dataserver::minuteSlotAt(until).value_or(-1) + 1);
}

// Builds the stamp as date, hour, minute and zero seconds in one number: 10:01 gives 10 * 10000 +
// 1 * 100 = 100100, and with the date 20240305100100.
std::uint64_t StampOf(const dataserver::RedGreenMarker& marker)
{
    const QTime time = dataserver::minuteSlotTime(marker.slot);
    // The ULL constant makes the product 64 bits wide; 20240305000000 does not fit in 32.
    return 20240305ULL * 1000000 + std::uint64_t(time.hour() * 10000 + time.minute() * 100);
}

void ExpectSameMarkers(const TRedGreenTriangles& held, const std::vector<dataserver::RedGreenMarker>& model)
{
    // A failed ASSERT leaves this helper only, which keeps the loop from indexing past the shorter
    // list; the calling test carries on.
    ASSERT_EQ(held.size(), model.size());
    for (size_t i = 0; i < held.size(); ++i) {
        EXPECT_EQ(held[i].TriggerDateTime, StampOf(model[i]));
        EXPECT_FLOAT_EQ(held[i].TriggerPrice, float(model[i].price));
        EXPECT_EQ(held[i].TradeFlag, model[i].tradeFlag);
        EXPECT_EQ(held[i].TriggerCondition, model[i].condition);
        // Market type and code are fixed here, so the helper serves the markers of stock 600000
        // only.
        EXPECT_EQ(held[i].MarketType, 10);
        EXPECT_EQ(held[i].CodeNum, QStringLiteral("600000"));
    }
}

// Runs the server on a replay clock that moves only when a test calls SetTime. Requests go through
// the store and answers arrive later, so tests wait for a state with WaitUntil instead of reading
// it straight away.
class RedGreenLiveTest : public QuoteStore::storetest::LiveMarket {
protected:
    // Replaces the server's clock by one that reads elapsed_. The lambda holds its own shared
    // pointer, so the counter outlives the fixture if the clock does.
    void AdjustServer(dataserver::ServerConfig& config) override
    {
        QString error;
        const auto clock = dataserver::MarketClock::replay(
            dataserver::TradingCalendar::shipped(), ReplayedTuesday.toString(Qt::ISODate), Speed, &error,
            [elapsed = elapsed_] { return std::chrono::milliseconds(elapsed->load()); });
        // Stops before the dereference below when the replay could not be set up, and shows its
        // error text.
        ASSERT_TRUE(clock) << error.toStdString();
        config.marketClock = *clock;
        // A short interval lets a push follow soon after a test moves the clock.
        config.pushInterval = std::chrono::milliseconds(20);
    }

    void SetUp() override
    {
        LiveMarket::SetUp();
        Store().AddSecurity(10, Shanghai, QStringLiteral("600000"), QStringLiteral("浦发银行"));
        Store().AddSecurity(0, Shenzhen, QStringLiteral("000001"), QStringLiteral("平安银行"));
        // The index has the same code text as the Shenzhen stock above; only market type and code
        // number tell the two apart.
        Store().AddSecurity(19, ShanghaiIndex, QStringLiteral("000001"), QStringLiteral("上证指数"));
        Store().AddSecurity(11, BShare, QStringLiteral("900901"), QStringLiteral("云赛B股"));
        // The record date is the replayed day and the last record date the day before; the
        // forecast stamps expected below fall on one or the other.
        Store().SetRecDate(20240305);
        Store().SetLastRecDate(20240304);
    }

    // Stores the real milliseconds that the clock speeds up again, counted from 9:15. For 11:00
    // that is 105 minutes, 6300000 ms, divided by 60: 105000.
    void SetTime(QTime time) { elapsed_->store(QTime(9, 15).msecsTo(time) / Speed); }

    TRedGreenTrianglesPtr Markers(int codeNum) const { return Store().GetStockData(codeNum)->GetRedGreenList(); }
    // A stamp of 0 means that no forecast has been taken in yet, which is what the tests wait to
    // see change.
    std::uint64_t ForecastStamp(int codeNum) const
    {
        return Store().GetStockData(codeNum)->GetForecastMarker().TriggerDateTime;
    }

    // The server holds the subscription to the Shanghai stock's markers.
    bool Subscribed()
    {
        // Filled through the reference captured below, so the result depends on CallServer having
        // run the lambda by the time it returns.
        bool held = false;
        CallServer([&](dataserver::DataServer& server) {
            held = !server.subscriptions()
                        .targets(dataserver::RedGreenServices::subscriptionKey(), QString::number(Shanghai))
                        .empty();
        });
        return held;
    }

    std::shared_ptr<std::atomic<std::int64_t>> elapsed_ = std::make_shared<std::atomic<std::int64_t>>(0);
};

TEST_F(RedGreenLiveTest, TheDaysMarkersAndTheForecastOfAnAShare)
{
    SetTime(QTime(11, 0));
    const auto model = ModelMarkers(QStringLiteral("600000"), 10, QTime(11, 0));
    // With an empty model the size comparison below would hold before any reply had come.
    ASSERT_FALSE(model.empty());
    Store().SendRedGreen(QStringLiteral("600000"), 10);

    // Markers and forecast are awaited together, as either may be the last to arrive.
    ASSERT_TRUE(WaitUntil([&] { return Markers(Shanghai)->size() == model.size() && ForecastStamp(Shanghai) != 0; }));
    ExpectSameMarkers(*Markers(Shanghai), model);
    // Before the close the forecast is the one made at the last record date's close.
    EXPECT_EQ(ForecastStamp(Shanghai), 20240304150000u);
    EXPECT_FALSE(Store().GetStockData(Shanghai)->GetForecastMarker().TriggerCondition.isEmpty());
    // A lower bound only, because a marker pushed meanwhile raises a notice as well.
    EXPECT_GE(NoticeCount(CKRedGreen, Shanghai), 2);
}

TEST_F(RedGreenLiveTest, NewMarkersArePushedUntilTheSubscriptionEnds)
{
    SetTime(QTime(10, 0));
    const auto morning = ModelMarkers(QStringLiteral("600000"), 10, QTime(10, 0));
    const auto wholeDay = ModelMarkers(QStringLiteral("600000"), 10, QTime(15, 0));
    // Makes sure the model has markers after 10:00, so that there is something left to push.
    ASSERT_GT(wholeDay.size(), morning.size());
    Store().SendRedGreen(QStringLiteral("600000"), 10);
    // The subscription has to stand before the clock moves on; otherwise later markers could come
    // with the history reply and the test would say nothing about pushes.
    ASSERT_TRUE(WaitUntil([&] { return Markers(Shanghai)->size() == morning.size() && Subscribed(); }));

    // One jump from 10:00 to 15:30. No second request is sent, so the added markers can only come
    // through the subscription.
    SetTime(QTime(15, 30));
    ASSERT_TRUE(WaitUntil([&] { return Markers(Shanghai)->size() == wholeDay.size(); }));
    ExpectSameMarkers(*Markers(Shanghai), wholeDay);
    Store().UnsubRedGreen();
}

TEST_F(RedGreenLiveTest, ACodeGivenWithItsMarketTypeOrAsCodeNumberFetchesItsForecast)
{
    // After the 15:00 close the forecast carries the replayed day's own stamp, unlike the one seen
    // at 11:00.
    SetTime(QTime(15, 10));
    Store().SendRedGreen(QStringLiteral("000001"), 0);
    ASSERT_TRUE(WaitUntil([&] { return ForecastStamp(Shenzhen) == 20240305150000u; }));

    // With market type -1 the text is taken as a code number, which identifies the security by
    // itself.
    Store().SendRedGreen(QString::number(Shanghai), -1);
    ASSERT_TRUE(WaitUntil([&] { return ForecastStamp(Shanghai) == 20240305150000u; }));
}

TEST_F(RedGreenLiveTest, NothingIsAskedForAnIndexOrABShare)
{
    SetTime(QTime(11, 0));
    Store().SendRedGreen(QStringLiteral("000001"), 19);
    Store().SendRedGreen(QString::number(BShare), -1);
    Store().SendRedGreen(QStringLiteral("900901"), 11);
    // That nothing is sent cannot be waited for, so a request that does get an answer comes last;
    // once it has arrived, the notices of the three before it are counted.
    Store().SendRedGreen(QStringLiteral("600000"), 10);
    ASSERT_TRUE(WaitUntil([&] { return ForecastStamp(Shanghai) != 0 && !Markers(Shanghai)->empty(); }));
    EXPECT_EQ(NoticeCount(CKRedGreen, ShanghaiIndex), 0);
    EXPECT_EQ(NoticeCount(CKRedGreen, BShare), 0);
    EXPECT_TRUE(Markers(BShare)->empty());
}

// The reply handlers, fed directly.
qpl::TDFieldSet Marker(const char* code, std::uint32_t serverType, std::uint64_t stamp)
{
    qpl::TDFieldSet fields;
    fields.AddAscii(QStringLiteral("CodeNum"), QString::fromLatin1(code));
    fields.AddUInt32(QStringLiteral("MarketType"), serverType);
    fields.AddDecimal(QStringLiteral("TriggerPrice"), 10.0);
    fields.AddUInt64(QStringLiteral("TriggerDateTime"), stamp);
    fields.AddUInt32(QStringLiteral("TradeFlag"), 1);
    return fields;
}

qpl::TDFieldSet History(std::vector<qpl::TDFieldSet> entries, std::uint32_t errCode = 0)
{
    qpl::TDFieldSet reply;
    reply.AddUInt32(QStringLiteral("ErrCode"), errCode);
    reply.AddSequence(QStringLiteral("RedGreenDataList"), qpl::TDSequence(std::move(entries)));
    return reply;
}

TEST_F(RedGreenLiveTest, AHistoryReplyGoesToTheStockOfItsLastEntryOnly)
{
    TRedGreenFeed& feed = Store().RedGreenFeed();
    const std::uint32_t shanghai = Store().ConvertZORtoQPLMarketType(10);
    const std::uint32_t shenzhen = Store().ConvertZORtoQPLMarketType(0);

    // The last entry decides the stock. The Shenzhen entry is dropped, and the two Shanghai ones
    // are put in order of time, so 9:35 comes before 10:01 although it was sent after it.
    feed.OnMarkerHistory(History({Marker("000001", shenzhen, 20240305100000), Marker("600000", shanghai, 20240305100100),
                                  Marker("600000", shanghai, 20240305093500)}));
    EXPECT_EQ(NoticeCount(CKRedGreen, Shanghai), 1);
    EXPECT_EQ(NoticeCount(CKRedGreen, Shenzhen), 0);
    ASSERT_EQ(Markers(Shanghai)->size(), 2u);
    EXPECT_EQ(Markers(Shanghai)->front().TriggerDateTime, 20240305093500u);
    EXPECT_TRUE(Markers(Shenzhen)->empty());

    qpl::TDFieldSet withoutList;
    withoutList.AddUInt32(QStringLiteral("ErrCode"), 0);
    // In turn an empty list, an error code, no list at all, and a last entry whose code has five
    // digits. The last reply stores nothing, not even its valid first entry.
    for (const qpl::TDFieldSet& reply :
         {History({}), History({Marker("000001", shenzhen, 1)}, 404), withoutList,
          History({Marker("000001", shenzhen, 20240305100000), Marker("00001", shenzhen, 20240305100000)})})
        feed.OnMarkerHistory(reply);
    // Counted over all codes: the one notice is still that of the first reply.
    EXPECT_EQ(NoticeCount(CKRedGreen), 1);
    EXPECT_TRUE(Markers(Shenzhen)->empty());
}

TEST_F(RedGreenLiveTest, APushedMarkerIsMergedAnAcknowledgementIsNot)
{
    TRedGreenFeed& feed = Store().RedGreenFeed();
    const std::uint32_t shanghai = Store().ConvertZORtoQPLMarketType(10);
    // An acknowledgement has an error code but no marker, and it arrives at the same handler as
    // the pushed markers.
    qpl::TDFieldSet acknowledgement;
    acknowledgement.AddUInt32(QStringLiteral("ErrCode"), 0);
    feed.OnPushedMarker(acknowledgement);
    // A complete marker, so the error code alone is the reason it is not stored.
    qpl::TDFieldSet refused = Marker("600000", shanghai, 20240305100000);
    refused.AddUInt32(QStringLiteral("ErrCode"), 1);
    feed.OnPushedMarker(refused);
    qpl::TDFieldSet unknown = Marker("688999", shanghai, 20240305100000);  // no such stock
    unknown.AddUInt32(QStringLiteral("ErrCode"), 0);
    feed.OnPushedMarker(unknown);
    EXPECT_EQ(NoticeCount(CKRedGreen), 0);

    qpl::TDFieldSet pushed = Marker("600000", shanghai, 20240305100000);
    pushed.AddUInt32(QStringLiteral("ErrCode"), 0);
    feed.OnPushedMarker(pushed);
    EXPECT_EQ(NoticeCount(CKRedGreen, Shanghai), 1);
    EXPECT_EQ(Markers(Shanghai)->size(), 1u);
    // The three ignored messages leave no debug line about it either.
    EXPECT_TRUE(DebugLines().filter(QStringLiteral("RedGreen")).isEmpty());
}

TEST_F(RedGreenLiveTest, RequestsCarryTheSecurityInTheServersNumbering)
{
    const TRedGreenFeed& feed = Store().RedGreenFeed();
    // The key is the local market type and the code, joined by a bar; the request carries the type
    // converted to the server's numbering.
    const qpl::TDFieldSet subscription = feed.SubscriptionFields(QStringLiteral("10|600000"));
    const qpl::TDSequence codes = subscription.GetSequence(QStringLiteral("L1_CodeNumList"));
    ASSERT_EQ(codes.Size(), 1);
    EXPECT_EQ(codes.entries()[0].GetUInt32(QStringLiteral("MarketType")),
              std::uint32_t(Store().ConvertZORtoQPLMarketType(10)));
    EXPECT_EQ(codes.entries()[0].GetAscii(QStringLiteral("CodeNum")), QStringLiteral("600000"));
    EXPECT_EQ(subscription.GetUInt32(QStringLiteral("CommandType")), 0u);
    EXPECT_EQ(subscription.GetUInt32(QStringLiteral("RecDate")), 20240305u);

    const qpl::TDFieldSet history = feed.HistoryFields(QStringLiteral("0|000001"));
    EXPECT_EQ(history.GetAscii(QStringLiteral("CodeNum")), QStringLiteral("000001"));
    EXPECT_EQ(history.GetUInt32(QStringLiteral("MarketType")), std::uint32_t(Store().ConvertZORtoQPLMarketType(0)));
    // The history request leaves both dates at 0, whereas the subscription above names the record
    // date.
    EXPECT_EQ(history.GetUInt32(QStringLiteral("BeginDate")), 0u);
    EXPECT_EQ(history.GetUInt32(QStringLiteral("EndDate")), 0u);

    // No bar, a third part, an empty text, a type that is not a number and a negative type: both
    // builders throw rather than make a request from them.
    for (const char* text : {"600000", "10|600000|1", "", "x|600000", "-1|600000"}) {
        EXPECT_THROW(feed.SubscriptionFields(QString::fromLatin1(text)), std::exception) << text;
        EXPECT_THROW(feed.HistoryFields(QString::fromLatin1(text)), std::exception) << text;
    }
}

}  // namespace
