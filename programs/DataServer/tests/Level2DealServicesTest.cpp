/*
 * Asks the two level-2 services for ticks (61005), big ticks (61007) and deal lists (61009), and
 * compares the answers with Level2Ticks and DayDeals made from the same security, day and seed.
 * The replayed clock decides what is visible: a reply shows the whole minute the clock is in, so
 * expectations are taken at second 59. A tick request also subscribes, and moving the clock on
 * with setTime() then brings pushes, which pushedIndexes() gathers. The order is therefore clock,
 * request, clock again, pushes.
 */
#include "ReplayedServer.h"

#include "DataServer/l2deals/Level2DealServices.h"
#include "DataServer/market/DayDeals.h"
#include "DataServer/market/MarketType.h"
#include "DataServer/market/level2/Level2Ticks.h"

#include "FieldSetTesting.h"

#include <gtest/gtest.h>

using namespace dataserver;
using namespace dataserver::test;

namespace {

// Each service answers for its own exchange only; a code of the other one gets error 404.
const QString Shanghai = QStringLiteral("L2_SH_DIST");
const QString Shenzhen = QStringLiteral("L2_SZ_DIST");
// Ticks, big ticks and tick pushes carry their entries under this same name.
const QString TickList = QStringLiteral("L2_DealDataSeq");

using FieldTypes = std::vector<std::pair<const char*, qpl::FieldType>>;

// "Odertype" is spelled as the field is sent. A corrected spelling here would look for a field
// that isn't there.
const FieldTypes TickFields = {{"DealIndex", qpl::FieldType::UInt64}, {"FlagMoment", qpl::FieldType::UInt32},
                               {"Price", qpl::FieldType::Decimal},    {"Volume", qpl::FieldType::Decimal},
                               {"Amount", qpl::FieldType::Decimal},   {"Direction", qpl::FieldType::UInt32},
                               {"Odertype", qpl::FieldType::UInt32}};
const FieldTypes DealListFields = {{"FlagMoment", qpl::FieldType::UInt32}, {"NowPrice", qpl::FieldType::Decimal},
                                   {"DeltaVol", qpl::FieldType::Decimal},  {"BuySellFlag", qpl::FieldType::UInt32},
                                   {"TradeCount", qpl::FieldType::Decimal}};

// Command 0 subscribes to the pushes that follow, 1 ends the subscription, and 2 is refused with
// error 400.
qpl::TDFieldSet tickRequest(const qpl::TDSequence& securities, std::uint32_t count, std::uint32_t command = 0)
{
    qpl::TDFieldSet fields;
    fields.AddUInt32(QStringLiteral("CommandType"), command);
    fields.AddUInt32(QStringLiteral("DataNum"), count);
    fields.AddSequence(QStringLiteral("L2_SECUCODESEQ"), securities);
    return fields;
}

qpl::TDFieldSet bigDealRequest(const qpl::TDSequence& securities, std::uint32_t count)
{
    qpl::TDFieldSet fields;
    fields.AddUInt32(QStringLiteral("DataNum"), count);
    fields.AddSequence(QStringLiteral("L2_SECUCODESEQ"), securities);
    return fields;
}

// Carries no DataNum, which is why BadRequestsGetTheErrorReply can send it as a big deal request
// without a count.
qpl::TDFieldSet dealListRequest(const qpl::TDSequence& securities)
{
    qpl::TDFieldSet fields;
    fields.AddSequence(QStringLiteral("L2_SECUCODESEQ"), securities);
    return fields;
}

std::vector<qpl::TDFieldSet> entriesOf(const qpl::TDFieldSet& reply, const QString& list)
{
    return qpl_testing::entriesOf(reply.GetSequence(list));
}

// Turned into signed numbers so that they compare directly with the indexes of the model's ticks.
std::vector<qint64> indexesOf(const std::vector<qpl::TDFieldSet>& entries)
{
    std::vector<qint64> indexes;
    for (const qpl::TDFieldSet& entry : entries)
        indexes.push_back(qint64(entry.GetUInt64(QStringLiteral("DealIndex"))));
    return indexes;
}

class Level2DealServicesTest : public ReplayedServerTest {
protected:
    // The tick pushes of a code until one reaches the last index, at most rounds of them.
    std::vector<qint64> pushedIndexes(const QString& code, qint64 last, int rounds = 40)
    {
        // Stops when the last index has come, when the rounds are used up, or when 500 ms pass
        // without a publication. The wait stands last in the condition, so nothing is waited for
        // once the last index is in. Other messages and other codes are passed over, and whatever
        // came is returned, so that a shortfall shows in the caller's comparison.
        std::vector<qint64> indexes;
        for (int round = 0; (indexes.empty() || indexes.back() < last) && round < rounds
                            && client_.waitForPublications(1, std::chrono::milliseconds(500));
             ++round)
            for (const qpl::Frame& push : client_.takePublications())
                if (push.messageId == Level2DealServices::tickMessage
                    && push.fields.GetAscii(QStringLiteral("CodeNum")) == code)
                    for (qint64 index : indexesOf(entriesOf(push.fields, TickList)))
                        indexes.push_back(index);
        return indexes;
    }
};

// Each role answers with the fields the terminal reads, in the wire types its getters read.
TEST_F(Level2DealServicesTest, EveryRoleAnswersWithTheFieldsTheTerminalReads)
{
    setTime(QTime(10, 0, 30));
    const struct {
        const QString& service;
        std::uint32_t messageId;
        qpl::TDFieldSet request;
        QString list;
        const FieldTypes& fields;
    } cases[] = {
        {Shanghai, 61005, tickRequest(codes({{"600000", 10}}), 10), TickList, TickFields},
        {Shenzhen, 61005, tickRequest(codes({{"000001", 0}}), 10), TickList, TickFields},
        {Shanghai, 61007, bigDealRequest(codes({{"600000", 10}}), 10), TickList, TickFields},
        {Shenzhen, 61007, bigDealRequest(codes({{"000001", 0}}), 10), TickList, TickFields},
        {Shanghai, 61009, dealListRequest(codes({{"600000", 10}})), QStringLiteral("L2DealDataListEx"), DealListFields},
        {Shenzhen, 61009, dealListRequest(codes({{"000001", 0}})), QStringLiteral("L2DealDataListEx"), DealListFields},
    };
    // The types are checked on the first entry of each list, so an empty list has to stop the test
    // before that.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.service.toStdString() + " " + std::to_string(c.messageId));
        const qpl::TDFieldSet reply = ask(c.service, c.messageId, c.request);
        ASSERT_EQ(errorOf(reply), 0u);
        EXPECT_EQ(reply.typeOf(QStringLiteral("CodeNum")), qpl::FieldType::Ascii);
        EXPECT_EQ(reply.typeOf(QStringLiteral("MarketType")), qpl::FieldType::UInt32);
        const std::vector<qpl::TDFieldSet> entries = entriesOf(reply, c.list);
        ASSERT_FALSE(entries.empty());
        for (const auto& [name, type] : c.fields)
            EXPECT_EQ(entries.front().typeOf(QString::fromLatin1(name)), type) << name;
    }
}

// The reply holds the latest ticks of the model as far as the clock's moment
// shows them (the whole minute it is in); the pushes go on from there with
// every tick once, none skipped.
TEST_F(Level2DealServicesTest, TicksAreTheModelsAndPushesGoOnWithoutAGap)
{
    setTime(QTime(10, 0, 30));
    // Made from the same three inputs as the server's ticks, so the two can be compared one by
    // one.
    const Level2Ticks ticks = Level2Ticks::make(security("600000", 10), replayDay, MarketSeed);
    const qpl::TDFieldSet reply = ask(Shanghai, 61005, tickRequest(codes({{"600000", 10}}), 30));
    ASSERT_EQ(errorOf(reply), 0u);
    const std::vector<qpl::TDFieldSet> entries = entriesOf(reply, TickList);
    // The clock stands at second 30, but the reply already shows the minute to its end. The span
    // is a view into ticks, which has to outlive it.
    const std::span<const Level2Tick> expected = ticks.latest(QTime(10, 0, 59), 30);
    ASSERT_EQ(entries.size(), expected.size());
    for (size_t i = 0; i < entries.size(); ++i) {
        const Level2Tick& tick = expected[i];
        EXPECT_EQ(entries[i].GetUInt64(QStringLiteral("DealIndex")), quint64(tick.index));
        // The time is packed as hour, minute and second digits: 10:00:07 becomes 100007.
        EXPECT_EQ(entries[i].GetUInt32(QStringLiteral("FlagMoment")),
                  quint32(tick.time.hour() * 10000 + tick.time.minute() * 100 + tick.time.second()));
        // Prices are compared as floats with a small tolerance, while the whole-number volumes
        // must match exactly.
        EXPECT_FLOAT_EQ(float(entries[i].GetDecimal(QStringLiteral("Price"))), float(tick.price));
        EXPECT_EQ(entries[i].GetDecimal(QStringLiteral("Volume")), double(tick.volume));
        EXPECT_EQ(entries[i].GetUInt32(QStringLiteral("Direction")), tick.side == DealSide::Buy ? 1u : 2u);
        EXPECT_EQ(entries[i].GetUInt32(QStringLiteral("Odertype")), quint32(tick.orderType));
    }

    setTime(QTime(10, 1, 30));
    const qint64 last = ticks.latest(QTime(10, 1, 59), 1).front().index;
    // Makes sure the new minute brings ticks; without any, the comparison of the pushes would
    // prove nothing.
    ASSERT_GT(last, expected.back().index);
    std::vector<qint64> wanted;
    // If the reply ended at index 120 and the new minute ends at 125, the pushes must be exactly
    // 121 to 125. A gap, a repeat or a wrong order makes the lists differ.
    for (qint64 index = expected.back().index + 1; index <= last; ++index)
        wanted.push_back(index);
    EXPECT_EQ(pushedIndexes(QStringLiteral("600000"), last), wanted);
}

// Inside a minute the ticks and the now data's "VolAll" show every trade of
// the minute slots up to the clock's, as the level-1 snapshot shows their volume.
TEST_F(Level2DealServicesTest, InsideAMinuteTheTicksAndVolAllShowTheWholeMinute)
{
    setTime(QTime(10, 41, 5));
    const int slot = minuteSlotAt(QTime(10, 41)).value();
    const Level2Ticks ticks = Level2Ticks::make(security("600000", 10), replayDay, MarketSeed);
    // Counts the ticks of all slots up to and including the clock's, whatever their second.
    const qint64 slotsShown = std::count_if(ticks.all().begin(), ticks.all().end(),
                                            [slot](const Level2Tick& tick) { return tick.slot <= slot; });
    // Some ticks must lie after second 5 of the minute, or the test could not tell a whole minute
    // from one cut off at the clock.
    ASSERT_GT(slotsShown, qint64(ticks.latest(QTime(10, 41, 5), qsizetype(ticks.all().size())).size()))
        << "the minute trades after the clock's second";

    const std::vector<qint64> indexes =
        indexesOf(entriesOf(ask(Shanghai, 61005, tickRequest(codes({{"600000", 10}}), 1)), TickList));
    // The one tick asked for is the latest, and its index equals the number of ticks shown, so
    // indexes count from 1. The braces make a list of one value; parentheses would make that many
    // zeros.
    EXPECT_EQ(indexes, std::vector<qint64>{slotsShown});
    const qpl::TDFieldSet now = ask(Shanghai, 61002, codesRequest({{"600000", 10}}), 2);
    ASSERT_EQ(errorOf(now), 0u);
    EXPECT_EQ(now.GetDecimal(QStringLiteral("VolAll")), double(slotsShown));
    // The average is shares per trade: a volume of 1,000,000 in 3,000 trades is 333.33.
    EXPECT_NEAR(now.GetDecimal(QStringLiteral("VolAve")), now.GetDecimal(QStringLiteral("Volume")) / double(slotsShown),
                0.01);
}

// Subscribes with the first request and ends that with the second, which is itself answered
// without error.
TEST_F(Level2DealServicesTest, UnsubscribedTicksAreNotPushed)
{
    setTime(QTime(10, 0, 30));
    ASSERT_EQ(errorOf(ask(Shenzhen, 61005, tickRequest(codes({{"000001", 0}}), 5))), 0u);
    ASSERT_EQ(errorOf(ask(Shenzhen, 61005, tickRequest(codes({{"000001", 0}}), 5, 1))), 0u);
    // Throws away what was pushed while the subscription stood, so that only later pushes can
    // count.
    client_.takePublications();
    setTime(QTime(10, 5, 30));
    // With 1 as the last index a single tick would end the wait and fail the test.
    EXPECT_TRUE(pushedIndexes(QStringLiteral("000001"), 1, 5).empty());
}

// The services pick big ticks by the model's own latestBig(), up to the end of the clock's minute,
// and an order type of at least 1 marks each of them.
TEST_F(Level2DealServicesTest, BigDealsAreTheLatestBigTicks)
{
    setTime(QTime(14, 0));
    const Level2Ticks ticks = Level2Ticks::make(security("000001", 0), replayDay, MarketSeed);
    const qpl::TDFieldSet reply = ask(Shenzhen, 61007, bigDealRequest(codes({{"000001", 0}}), 40));
    ASSERT_EQ(errorOf(reply), 0u);
    std::vector<qint64> expected;
    for (const Level2Tick& tick : ticks.latestBig(QTime(14, 0, 59), 40))
        expected.push_back(tick.index);
    // Two empty lists would be equal too, so there must be big ticks to compare.
    ASSERT_FALSE(expected.empty());
    const std::vector<qpl::TDFieldSet> entries = entriesOf(reply, TickList);
    EXPECT_EQ(indexesOf(entries), expected);
    for (const qpl::TDFieldSet& entry : entries)
        EXPECT_GE(entry.GetUInt32(QStringLiteral("Odertype")), 1u);
}

// The deal list is the level-1 deal list of the whole minute the clock is in.
TEST_F(Level2DealServicesTest, TheDealListIsTheLevel1DealsOfTheMinutesShown)
{
    setTime(QTime(10, 0, 30));
    const std::vector<qpl::TDFieldSet> level2 =
        entriesOf(ask(Shanghai, 61009, dealListRequest(codes({{"600000", 10}}))), QStringLiteral("L2DealDataListEx"));
    // Level 1 is asked at the last second of the minute, when its list covers what level 2 already
    // showed at second 30.
    setTime(QTime(10, 0, 59));
    qpl::TDFieldSet level1Request = securityFields("600000", 10);
    // A count this large keeps the request itself from shortening the level-1 list.
    level1Request.AddInt32(QStringLiteral("DealCount"), 100'000);
    const std::vector<qpl::TDFieldSet> level1 =
        entriesOf(ask(QStringLiteral("L1_DIST"), 67011, level1Request), QStringLiteral("DealData_List"));
    ASSERT_EQ(level2.size(), level1.size());
    ASSERT_FALSE(level2.empty());
    for (size_t i = 0; i < level2.size(); ++i) {
        // Level 1 packs the side into the moment, in the millions, while level 2 sends it apart.
        // Moment 100030 with flag 1 is 1100030 there, and with flag 2 it is 2100030.
        EXPECT_EQ(level2[i].GetUInt32(QStringLiteral("FlagMoment")) + level2[i].GetUInt32(QStringLiteral("BuySellFlag")) * 1'000'000,
                  level1[i].GetUInt32(QStringLiteral("FlagMoment")));
        EXPECT_EQ(level2[i].GetDecimal(QStringLiteral("NowPrice")), level1[i].GetDecimal(QStringLiteral("Price")));
        EXPECT_EQ(level2[i].GetDecimal(QStringLiteral("DeltaVol")), level1[i].GetDecimal(QStringLiteral("Volume")));
        EXPECT_EQ(level2[i].GetDecimal(QStringLiteral("TradeCount")), double(level1[i].GetUInt32(QStringLiteral("DealCount"))));
    }
}

// A day's deal list is the latest mostDeals deals at most, the last one the day's last.
TEST_F(Level2DealServicesTest, TheDealListHoldsTheLatestDealsAtMost)
{
    setTime(QTime(15, 30));
    const DayDeals deals = DayDeals::make(security("600000", 10), replayDay, MarketSeed);
    // The day must have more deals than the limit, or nothing would be cut off.
    ASSERT_GT(qsizetype(deals.all().size()), Level2DealServices::mostDeals);
    const std::vector<qpl::TDFieldSet> list =
        entriesOf(ask(Shanghai, 61009, dealListRequest(codes({{"600000", 10}}))), QStringLiteral("L2DealDataListEx"));
    ASSERT_EQ(qsizetype(list.size()), Level2DealServices::mostDeals);
    EXPECT_EQ(list.back().GetUInt32(QStringLiteral("FlagMoment")), momentNumber(deals.all().back().time));
    // The cut takes the oldest deals. With 5000 deals and a limit of 2000, the list would begin at
    // position 3000.
    EXPECT_EQ(list.front().GetUInt32(QStringLiteral("FlagMoment")),
              momentNumber(deals.all()[deals.all().size() - size_t(Level2DealServices::mostDeals)].time));
}

// A code the service does not have gives 404, and a request of the wrong form gives 400. Both
// replies must also carry a message.
TEST_F(Level2DealServicesTest, BadRequestsGetTheErrorReply)
{
    setTime(QTime(10, 0, 30));
    const struct {
        const char* what;
        const QString& service;
        std::uint32_t messageId;
        qpl::TDFieldSet request;
        std::uint32_t error;
    } cases[] = {
        {"other exchange", Shanghai, 61005, tickRequest(codes({{"000001", 0}}), 5), 404},
        {"other exchange", Shenzhen, 61009, dealListRequest(codes({{"600000", 10}})), 404},
        {"unknown code", Shanghai, 61007, bigDealRequest(codes({{"699999", 10}}), 5), 404},
        {"two codes", Shanghai, 61005, tickRequest(codes({{"600000", 10}, {"600004", 10}}), 5), 400},
        {"no codes", Shenzhen, 61007, bigDealRequest(codes({}), 5), 400},
        {"command type", Shanghai, 61005, tickRequest(codes({{"600000", 10}}), 5, 2), 400},
        {"no count", Shanghai, 61007, dealListRequest(codes({{"600000", 10}})), 400},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const qpl::TDFieldSet reply = ask(c.service, c.messageId, c.request);
        EXPECT_EQ(errorOf(reply), c.error);
        EXPECT_TRUE(reply.IsHasField(QStringLiteral("ErrMsg")));
    }
}

}  // namespace
