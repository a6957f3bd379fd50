/*
 * Asks a server that replays a market day for its short-line signals and compares the replies and
 * pushes with signals computed in the test. Both sides are reduced to the same plain tuples, so
 * they can be compared directly. The expected signals come from a separate ShortLineSignals built
 * with the same market and seed. The tests move the replay clock with setTime before they ask,
 * since the clock decides which signals are out.
 */
#include "ReplayedServer.h"

#include "DataServer/l2deals/ShortLineService.h"
#include "DataServer/market/level2/ShortLineSignals.h"

#include "FieldSetTesting.h"

#include <gtest/gtest.h>

using namespace dataserver;
using namespace dataserver::test;

namespace {

const QString SignalList = QStringLiteral("L2ShortTrvListEx");

// Builds a request with one sequence entry for each pair of order type and product. An empty list
// still sends the sequence, which differs from a request without that field.
qpl::TDFieldSet signalRequest(std::initializer_list<std::pair<std::uint32_t, std::uint32_t>> orderTypes,
                              std::uint32_t command = 0)
{
    qpl::TDSequence sequence;
    for (const auto& [orderType, product] : orderTypes) {
        qpl::TDFieldSet entry;
        entry.AddUInt32(QStringLiteral("OrderType"), orderType);
        entry.AddUInt32(QStringLiteral("ProductType"), product);
        sequence.AddEntry(entry);
    }
    qpl::TDFieldSet fields;
    fields.AddUInt32(QStringLiteral("CommandType"), command);
    fields.AddSequence(QStringLiteral("OrderTypeSeq"), sequence);
    return fields;
}

// The signals as the replies write them: time, code, kind and count.
using Written = std::tuple<std::uint32_t, QString, std::uint32_t, std::uint32_t>;

std::vector<Written> writtenOf(const qpl::TDFieldSet& reply)
{
    std::vector<Written> written;
    for (const qpl::TDFieldSet& entry : qpl_testing::entriesOf(reply.GetSequence(SignalList)))
        written.emplace_back(entry.GetUInt32(QStringLiteral("Time")), entry.GetAscii(QStringLiteral("CodeNum")),
                             entry.GetUInt32(QStringLiteral("Odertype")), entry.GetUInt32(QStringLiteral("TraCount")));
    return written;
}

// Brings a computed signal into the form of the replies. The time becomes one number of hours,
// minutes and seconds: 10:00:30 is 100030.
Written writtenOf(const ShortLineSignal& signal)
{
    const QTime time = signal.time;
    return {std::uint32_t(time.hour() * 10000 + time.minute() * 100 + time.second()), signal.security->code,
            std::uint32_t(signal.kind), signal.count};
}

// The market's signals of the replayed day, made apart from the server's.
const std::vector<ShortLineSignal>& modelSignals()
{
    // Static, so that the day is computed once and the object behind the returned reference lives
    // on.
    static const ShortLineSignals market(fullMarket(), MarketSeed);
    return *market.day(replayDay);
}

// The range starts after the first time and runs up to the second, so ranges that follow each
// other share no signal.
std::vector<Written> modelSignals(QTime after, QTime upTo, std::initializer_list<ShortLineKind> kinds)
{
    std::vector<Written> written;
    for (const ShortLineSignal& signal : signalsBetween(modelSignals(), after, upTo))
        if (std::find(kinds.begin(), kinds.end(), signal.kind) != kinds.end())
            written.push_back(writtenOf(signal));
    return written;
}

using ShortLineServiceTest = ReplayedServerTest;

// Both services answer alike, with the fields the terminal reads, in the wire
// types its getters read: the latest signals of the kinds asked for.
TEST_F(ShortLineServiceTest, BothServicesAnswerTheLatestSignalsOfTheKinds)
{
    // At 10:00:30 the signals up to 10:00:59 are expected, as a minute's signals come out together
    // once the clock reaches it.
    setTime(QTime(10, 0, 30));
    std::vector<Written> expected = modelSignals(QTime(0, 0), QTime(10, 0, 59),
                                                 {ShortLineKind::BigBuyOrder, ShortLineKind::TractorSell});
    // With no more signals than a reply can hold, the cut to the latest ones would go untested.
    ASSERT_GT(expected.size(), size_t(ShortLineService::mostReplied));
    // The signals are in time order, so dropping from the front keeps the latest.
    expected.erase(expected.begin(), expected.end() - ShortLineService::mostReplied);
    for (const MessageKey& key : ShortLineService::keys()) {
        SCOPED_TRACE(key.text().toStdString());
        // Order type 11 asks for BigBuyOrder and 16 for TractorSell. The higher one is named
        // first, yet the reply must stay in time order.
        const qpl::TDFieldSet reply = ask(key.service, key.messageId, signalRequest({{16, 1}, {11, 1}}));
        ASSERT_EQ(errorOf(reply), 0u);
        EXPECT_EQ(reply.typeOf(QStringLiteral("MarketType")), qpl::FieldType::UInt32);
        EXPECT_EQ(writtenOf(reply), expected);
        const qpl::TDFieldSet entry = qpl_testing::entriesOf(reply.GetSequence(SignalList)).front();
        for (const char* name : {"MarketType", "Time", "Odertype", "TraCount"})
            EXPECT_EQ(entry.typeOf(QString::fromLatin1(name)), qpl::FieldType::UInt32) << name;
        EXPECT_EQ(entry.typeOf(QStringLiteral("CodeNum")), qpl::FieldType::Ascii);
    }
}

// Pushes carry each signal of a subscribed kind once, as the clock reaches its minute.
TEST_F(ShortLineServiceTest, SignalsArePushedAsTheyCome)
{
    setTime(QTime(10, 0, 30));
    const MessageKey key = ShortLineService::keys().front();
    // The request with the default command 0 is answered and also subscribes, which the pushes
    // below rely on.
    ASSERT_EQ(errorOf(ask(key.service, key.messageId, signalRequest({{13, 1}, {14, 1}}))), 0u);
    setTime(QTime(10, 1, 30));
    // Signals up to 10:00:59 were out at the time of the request, so only those of the minute
    // 10:01 may be pushed.
    const std::vector<Written> expected =
        modelSignals(QTime(10, 0, 59), QTime(10, 1, 59), {ShortLineKind::BigBuyDeal, ShortLineKind::BigSellDeal});
    ASSERT_FALSE(expected.empty());
    std::vector<Written> pushed;
    // The signals may be spread over several pushes. The loop ends when enough have come, when
    // three seconds pass without one, or after 40 rounds.
    for (int round = 0; pushed.size() < expected.size() && round < 40
                        && client_.waitForPublications(1, std::chrono::milliseconds(3000));
         ++round)
        for (const qpl::Frame& push : client_.takePublications())
            for (const Written& signal : writtenOf(push.fields))
                pushed.push_back(signal);
    // Sorting leaves the order of arrival out of the comparison, while a signal pushed twice or
    // lost still makes the lists differ.
    std::sort(pushed.begin(), pushed.end());
    std::vector<Written> sorted = expected;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(pushed, sorted);
}

TEST_F(ShortLineServiceTest, BadRequestsGetTheErrorReply)
{
    setTime(QTime(10, 0, 30));
    const MessageKey key = ShortLineService::keys().back();
    // The accepted order types run from 11 to 16, so 10 and 17 are the nearest values outside. A
    // list without entries and a request without the list are separate cases, and both are
    // refused.
    const struct {
        const char* what;
        qpl::TDFieldSet request;
    } cases[] = {
        {"order type below", signalRequest({{10, 1}})},
        {"order type above", signalRequest({{17, 1}})},
        {"other product", signalRequest({{11, 2}})},
        {"no kinds", signalRequest({})},
        {"command type", signalRequest({{11, 1}}, 2)},
        {"no kind list", qpl_testing::without(signalRequest({{11, 1}}), QStringLiteral("OrderTypeSeq"))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const qpl::TDFieldSet reply = ask(key.service, key.messageId, c.request);
        EXPECT_EQ(errorOf(reply), 400u);
        EXPECT_TRUE(reply.IsHasField(QStringLiteral("ErrMsg")));
    }
}

}  // namespace
