/*
 * Checks the faults a test server can be told to show: error replies, missing fields, late
 * replies, dropped connections and refused logins. The fixture logs one client in before a fault
 * is set; tests that concern the login or count frames open a second connection afterwards, so
 * that the fault meets it from its first frame.
 */
#include "TestServer.h"

#include "DataServer/LoginService.h"

#include "qpl/LoginResults.h"

#include <gtest/gtest.h>

using namespace dataserver;
using namespace dataserver::test;

namespace {

const MessageKey Directory{QStringLiteral("DIRSVC"), 1};

class FaultInjectionTest : public ::testing::Test {
protected:
    void SetUp() override { client.logIn(QString::fromLatin1(Active)); }

    // Changes the faults through server.call rather than directly. The lambda refers to the
    // caller's change, so it has to have run by the time this returns.
    void inject(const std::function<void(FaultInjection&)>& change)
    {
        server.call([&](DataServer& s) { change(s.faults()); });
    }

    // The server must stay declared before the client: the client needs its port to connect, and
    // is destroyed first.
    TestServer server;
    RawClient client{server.port()};
};

}  // namespace

TEST_F(FaultInjectionTest, ErrorRepliesReplaceTheHandlers)
{
    inject([](FaultInjection& faults) { faults.setErrorReply(Directory, {503, QStringLiteral("try later")}); });
    qpl::TDFieldSet request;
    request.AddUInt32(QStringLiteral("CommandID"), 9);
    const qpl::TDFieldSet reply = client.ask(Directory.service, Directory.messageId, request);
    EXPECT_EQ(reply.GetUInt32("ErrCode"), 503u);
    EXPECT_EQ(reply.GetUtf8("ErrMsg"), QStringLiteral("try later"));
    // An injected error still echoes the request's CommandID, so the client can match it to its
    // request.
    EXPECT_EQ(reply.GetUInt32("CommandID"), 9u);
    EXPECT_FALSE(reply.IsHasField("Urls"));

    inject([](FaultInjection& faults) { faults.clear(); });
    EXPECT_TRUE(client.ask(Directory.service, Directory.messageId).IsHasField("Urls"));
}

TEST_F(FaultInjectionTest, ReplyFieldsCanGoMissing)
{
    inject([](FaultInjection& faults) {
        // Fields are dropped for the login message, so a new login is needed to see it. The rest
        // of the answer must stay intact.
        faults.setMissingFields(LoginService::key(), {QStringLiteral("RightDataList"), QStringLiteral("UIN")});
    });
    RawClient other(server.port());
    const qpl::TDFieldSet answer = other.logIn(QString::fromLatin1(SecondActive));
    EXPECT_EQ(answer.GetUInt32("ErrorCode"), 0u);
    EXPECT_FALSE(answer.IsHasField("RightDataList"));
    EXPECT_FALSE(answer.IsHasField("UIN"));
    EXPECT_TRUE(answer.IsHasField("Ticket"));
}

TEST_F(FaultInjectionTest, SlowRepliesComeLate)
{
    inject([](FaultInjection& faults) { faults.setReplyDelay(Directory, std::chrono::milliseconds(1500)); });
    // Sent without waiting, so that the same connection can be used while the reply is held back.
    // The 300 ms wait ends well before the 1500 ms delay.
    const std::uint64_t slow = client.send(qpl::FrameKind::Request, 1, Directory.service, Directory.messageId);
    EXPECT_FALSE(client.reply(slow, 300ms)) << "held back past a short time-out";
    EXPECT_EQ(client.ask(QStringLiteral("NOSUCH"), 1).GetUInt32("ErrCode"), 404u) << "others are answered meanwhile";
    const std::optional<qpl::Frame> late = client.reply(slow, Patience);
    ASSERT_TRUE(late);
    EXPECT_TRUE(late->fields.IsHasField("Urls"));
}

TEST_F(FaultInjectionTest, ConnectionsDropAfterFramesOrOnDemand)
{
    // The login is the first frame and the answered request the second, so the next request is the
    // third and ends the connection.
    inject([](FaultInjection& faults) { faults.setDropAfterFrames(3); });
    RawClient counted(server.port());
    EXPECT_EQ(counted.logIn(QString::fromLatin1(SecondActive)).GetUInt32("ErrorCode"), 0u);
    EXPECT_TRUE(counted.request(1, Directory.service, Directory.messageId));
    EXPECT_FALSE(counted.request(1, Directory.service, Directory.messageId)) << "the third frame is not answered";
    EXPECT_TRUE(counted.waitForDisconnect());

    // Zero turns the count off, so that the drop below comes from dropConnections alone.
    inject([](FaultInjection& faults) { faults.setDropAfterFrames(0); });
    RawClient other(server.port());
    other.logIn(QString::fromLatin1(SecondActive));
    server.call([](DataServer& s) { s.dropConnections(); });
    EXPECT_TRUE(client.waitForDisconnect());
    EXPECT_TRUE(other.waitForDisconnect());
}

TEST_F(FaultInjectionTest, LoginsCanBeRefused)
{
    inject([](FaultInjection& faults) { faults.setRefuseLogins(qpl::LoginResult::AuthenticationServerError); });
    RawClient other(server.port());
    const qpl::TDFieldSet answer = other.logIn(QString::fromLatin1(SecondActive));
    // Pins the number and the text a client gets for this result, not just that the login failed.
    EXPECT_EQ(answer.GetUInt32("ErrorCode"), 0x80008u);
    EXPECT_EQ(answer.GetUtf8("ErrorDscr"), QStringLiteral("登录失败：认证服务器错误"));
}
