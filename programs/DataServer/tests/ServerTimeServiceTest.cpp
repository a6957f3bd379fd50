/*
 * Asks a running server for its time over a real client connection and checks the stamp in the
 * reply. The time comes either from the China clock, which the tests replace, or from a replaying
 * market clock put into the server's configuration. Each test sets one of the two, logs a client
 * in, sends the request and compares the stamp.
 */
#include "TestServer.h"

#include "classlib/ChinaClock.h"
#include "DataServer/market/MarketClock.h"
#include "DataServer/market/TradingCalendar.h"

#include "FieldSetTesting.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <variant>

using namespace dataserver;
using namespace dataserver::test;

namespace {

const QString ServerTimeServiceName = QStringLiteral("HQINIT_DIST");
constexpr std::uint32_t ServerDateTime = 72006;
// The stamp is a number whose decimal digits are year, month, day, hour, minute and second. With
// 14 digits it needs 64 bits.
const QString Stamp = QStringLiteral("ServerDateTimeStamp");

class ServerTimeServiceTest : public ::testing::Test {
protected:
    // The replaced clock is global, so it is put back here, where it also happens after an
    // assertion has ended a test early.
    void TearDown() override { classlib::setChinaClock({}); }

    // Logs a client in to server and asks for the server time.
    static qpl::TDFieldSet serverTime(TestServer& server)
    {
        RawClient client(server.port());
        client.logIn(QString::fromLatin1(Active));
        return client.ask(ServerTimeServiceName, ServerDateTime);
    }
};

TEST_F(ServerTimeServiceTest, AnswersChinaTimeByDefault)
{
    // China is eight hours ahead of UTC: 01:02:03 becomes 09:02:03, and 16:30:05 on New Year's Eve
    // becomes 00:30:05 of the next year.
    const struct {
        QDateTime given;
        std::uint64_t stamp;
    } cases[] = {
        {QDateTime(QDate(2024, 3, 5), QTime(1, 2, 3), QTimeZone::utc()), 20240305090203u},
        {QDateTime(QDate(2024, 12, 31), QTime(16, 30, 5), QTimeZone::utc()), 20250101003005u},
        {QDateTime(QDate(2024, 2, 10), QTime(23, 59, 59), classlib::chinaZone()), 20240210235959u},
    };
    // One server answers all cases, so it must read the clock at each request and not keep the
    // time of its start.
    TestServer server;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stamp);
        classlib::setChinaClock([given = c.given] { return given; });
        const qpl::TDFieldSet reply = serverTime(server);
        EXPECT_EQ(reply.GetUInt32("ErrCode"), 0u);
        ASSERT_EQ(reply.typeOf(Stamp), qpl::FieldType::UInt64);
        EXPECT_EQ(reply.GetUInt64(Stamp), c.stamp);
    }
}

TEST_F(ServerTimeServiceTest, AnswersTheReplayedMoment)
{
    // Shared with the clock function inside the server's configuration, and atomic so that the
    // test can move the time while the server reads it.
    auto elapsed = std::make_shared<std::atomic<std::int64_t>>(0);
    TestServer server([elapsed](ServerConfig& config) {
        QString error;
        std::optional<MarketClock> replay =
            MarketClock::replay(TradingCalendar::shipped(), QStringLiteral("2024-03-05"), 60, &error,
                                [elapsed] { return std::chrono::milliseconds(elapsed->load()); });
        ASSERT_TRUE(replay) << error.toStdString();
        config.marketClock = *replay;
    });
    // At 60 times real speed 345,000 ms are 20,700 s, or 5 h 45 min, which leads from 09:15 to
    // 15:00.
    const struct {
        std::int64_t elapsedMs;
        std::uint64_t stamp;
    } moments[] = {
        {0, 20240305091500u},        // the call auction opens
        {30'000, 20240305094500u},   // 30 minutes later at 60 times real speed
        {345'000, 20240305150000u},  // the close
        {999'000, 20240305150000u},  // and it stays there
    };
    for (const auto& m : moments) {
        SCOPED_TRACE(m.stamp);
        elapsed->store(m.elapsedMs);
        EXPECT_EQ(serverTime(server).GetUInt64(Stamp), m.stamp);
    }
}

// The request has no fields of its own: others are ignored, and a field that
// makes it a subscription command must be readable as one.
TEST_F(ServerTimeServiceTest, AnswersWhateverTheRequestCarries)
{
    classlib::setChinaClock([] { return QDateTime(QDate(2024, 3, 5), QTime(10, 0), classlib::chinaZone()); });
    TestServer server;
    RawClient client(server.port());
    client.logIn(QString::fromLatin1(Active));

    qpl::TDFieldSet strange;
    strange.AddUtf8(QStringLiteral("RecDate"), QStringLiteral("yesterday"));
    // The reply's own field name, but as bytes and not as a number, must not disturb the answer.
    strange.AddBytes(Stamp, QByteArray(16, '\xff'));
    const qpl::TDFieldSet answered = client.ask(ServerTimeServiceName, ServerDateTime, strange);
    EXPECT_EQ(answered.GetUInt32("ErrCode"), 0u);
    EXPECT_EQ(answered.GetUInt64(Stamp), 20240305100000u);

    qpl::TDFieldSet badCommand;
    badCommand.AddUtf8(QStringLiteral("CommandType"), QStringLiteral("add"));
    EXPECT_NE(client.ask(ServerTimeServiceName, ServerDateTime, badCommand).GetUInt32("ErrCode"), 0u);

    // The refused request leaves the connection usable.
    EXPECT_EQ(client.ask(ServerTimeServiceName, ServerDateTime).GetUInt64(Stamp), 20240305100000u);
}

}  // namespace
