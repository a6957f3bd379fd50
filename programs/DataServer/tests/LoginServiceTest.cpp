/*
 * Logs raw clients in to a test server and reads the answers field by field. Names and passwords,
 * tickets, free users and tickets of the account site all use the same service and message and
 * differ in their fields. Whether a session is really logged in is seen by asking DIRSVC, which
 * answers 401 to a session that is not. Answers of the login service carry their result in
 * ErrorCode, while other services and requests refused as malformed use ErrCode. Some tests move
 * the clock or use slow password hashes to reach expiry and checks under way.
 */
#include "LogCapture.h"
#include "SiteLoginReads.h"
#include "TestServer.h"

#include "DataServer/LoginService.h"
#include "DataServer/PasswordHash.h"
#include "DataServer/RightsPackets.h"

#include "ZorCompresse100/CompressedStreams.h"
#include "classlib/ChinaClock.h"
#include "classlib/ClientDataSet.h"
#include "qpl/LoginResults.h"


#include <gtest/gtest.h>

#include <algorithm>

using namespace dataserver;
using namespace dataserver::test;

namespace {

const QString Login = QStringLiteral("LOGIN");

// Unpacks the stream and loads the packet in it. The current record after loading is the one that
// the preview test reads without moving first.
classlib::ClientDataSet rightsDataSet(const QByteArray& stream)
{
    classlib::ClientDataSet dataSet;
    dataSet.loadFromPacket(ZorCompresse100::UnzipStrm(stream));
    return dataSet;
}

// A logout goes to the same service and message as a login, and this field tells them apart. The
// server's own notice of an ended login carries the same field.
qpl::TDFieldSet logoutRequest()
{
    qpl::TDFieldSet request;
    request.AddUInt32(QStringLiteral("Logout"), 1);
    return request;
}

// Restores the system clock when a test has moved it.
struct ClockGuard {
    // Declare the guard before the server, so that the clock is given back after the server has
    // stopped. Whatever the clock function refers to must live until then as well.
    ~ClockGuard() { classlib::setChinaClock({}); }
};

// The password hash of the Active account at an iteration count that takes a
// noticeable while to check, so that a check can be caught under way.
const QString SlowHashOfActive =
    QStringLiteral("pbkdf2-sha256$200000$bpMwQzhcF446dA2zPj64jA==$ZXjSkA96Etmm8WayHjDpdbuSk/XoawgF2I80Q+iPiT8=");

// Gives every account the slow hash, so that the decoy of unknown names is as slow.
void slowHashes(ServerConfig& config)
{
    // All accounts now hold the hash of one password, so a test with this configuration has to log
    // in with the password of Active.
    for (Account& account : config.accounts)
        account.passwordHash = SlowHashOfActive;
}

// Long enough to see that a reply has not come yet.
constexpr auto Glance = 20ms;
// What slow checks may take on a busy machine or under a sanitizer.
constexpr auto SlowPatience = 120s;

// Sends the digest of the password and does not wait. The sequence number returned is what reply
// needs to find the answer later, so a test can do other things in between.
std::uint64_t sendLogin(RawClient& client, const QString& userName, const QString& password)
{
    return client.send(qpl::FrameKind::Request, 0, Login, 10012,
                       loginRequest(userName, QString::fromLatin1(loginDigest(password))));
}

// The machine digest that loginRequest sends.
const QString Machine = QStringLiteral("0123456789ABCDEF0123456789ABCDEF");

ProductRights previewRights()
{
    return {QStringLiteral("Preview"),
            {{100, 1, -1, {}, QStringLiteral("Preview")}, {120, 3, -1, {}, QStringLiteral("Preview")}},
            {{2, QStringLiteral("免费体验版")}}};
}

// The account site lets free users in with the preview rights, external accounts with the test rights.
void withAccountSite(ServerConfig& config)
{
    // These rights are what makes the free product available; a server configured without them
    // answers a free login with 1006.
    config.accountSite.freeRights = previewRights();
    config.accountSite.externalRights = testRights();
}

// A free user has no password, so the digest of an empty one is sent, and the flag is what asks
// for a login without an account.
qpl::TDFieldSet freeLoginRequest(const QString& userName)
{
    qpl::TDFieldSet request;
    request.AddUtf8(QStringLiteral("UserName"), userName);
    request.AddAscii(QStringLiteral("Password"), QString::fromLatin1(loginDigest(QString())));
    request.AddUInt32(QStringLiteral("IsFreeUser"), 1);
    request.AddAscii(QStringLiteral("InstallVer"), QStringLiteral("5.0"));
    request.AddAscii(QStringLiteral("Version"), QStringLiteral("5.2"));
    request.AddAscii(QStringLiteral("MachineDigest"), Machine);
    return request;
}

// The ticket travels in the password field as it is, without being digested. The machine can be
// replaced to show that a ticket is tied to the one it was made for.
qpl::TDFieldSet ticketRequest(const QString& userName, const QString& ticket, const QString& machine = Machine)
{
    qpl::TDFieldSet request;
    request.AddUtf8(QStringLiteral("UserName"), userName);
    request.AddAscii(QStringLiteral("Password"), ticket);
    request.AddUInt32(QStringLiteral("IsFreeUser"), 0);
    request.AddAscii(QStringLiteral("MachineDigest"), machine);
    return request;
}

}  // namespace

TEST(LoginService, SuccessAnswersEveryField)
{
    // Declared before the guard and so destroyed after it, which keeps the reference held by the
    // clock function good until the clock is reset.
    const QDateTime moment(QDate(2024, 3, 5), QTime(9, 30, 15), classlib::chinaZone());
    ClockGuard guard;
    classlib::setChinaClock([&] { return moment; });

    TestServer server;
    RawClient client(server.port());
    const qpl::TDFieldSet answer = client.logIn(QString::fromLatin1(Active));

    EXPECT_EQ(answer.GetUInt32("ErrorCode"), 0u);
    EXPECT_EQ(answer.GetUtf8("ErrorDscr"), QString());
    // The machine digest that the request sent comes back unchanged.
    EXPECT_EQ(answer.GetAscii("HDSerial"), QStringLiteral("0123456789ABCDEF0123456789ABCDEF"));
    EXPECT_TRUE(answer.IsHasField("CA"));
    EXPECT_EQ(answer.GetUtf8("LastTime"), QString()) << "no earlier login";
    EXPECT_EQ(answer.GetAscii("Ticket").size(), 32);
    EXPECT_EQ(answer.GetUtf8("UIN"), QStringLiteral("10001"));
    EXPECT_EQ(answer.GetUInt32("LogonMsgType"), 0u);
    // The date is sent as one number: 2024 * 10000 + 3 * 100 + 5 is 20240305.
    EXPECT_EQ(answer.GetUInt32("ServerTime"), 20240305u);
    EXPECT_EQ(answer.GetUtf8("Address"), QStringLiteral("127.0.0.1"));
    EXPECT_FALSE(answer.IsHasField("ErrCode")) << "the login answer has its own result fields";

    const qpl::TDSequence list = answer.GetSequence("RightDataList");
    ASSERT_EQ(list.Size(), 1);
    const qpl::TDFieldSet rights = list.GetEntryByIndex(0);
    classlib::ClientDataSet functions = rightsDataSet(rights.GetBytes("FuncRight"));
    ASSERT_EQ(functions.recordCount(), 3);
    functions.setRecNo(2);
    EXPECT_EQ(functions.fieldByName("FunctionID").asInteger(), 120);
    EXPECT_EQ(functions.fieldByName("PowerTypeID").asInteger(), 2);
    EXPECT_EQ(functions.fieldByName("NoPowerTo").asInteger(), 130);
    EXPECT_EQ(functions.fieldByName("NoPowerToParam").asString(), QStringLiteral("600000"));
    EXPECT_EQ(functions.fieldByName("PowerFrom").asString(), QStringLiteral("Standard"));
    classlib::ClientDataSet params = rightsDataSet(rights.GetBytes("ParaRight"));
    ASSERT_EQ(params.recordCount(), 2);
    params.last();
    EXPECT_EQ(params.fieldByName("ParamID").asInteger(), 2);
    EXPECT_EQ(params.fieldByName("ParamValue").asString(), QStringLiteral("标准版"));
    EXPECT_TRUE(rights.IsHasField("PersonRight"));

    // The clock still stands at the same moment, so the time of the first login can be compared to
    // the second. This is the login that shows the last-login time is kept.
    RawClient again(server.port());
    EXPECT_EQ(again.logIn(QString::fromLatin1(Active)).GetUtf8("LastTime"), QStringLiteral("2024-03-05 09:30:15"));
}

TEST(LoginService, AnswersEachErrorCode)
{
    TestServer server;
    // The password is judged before the account's state: the disabled user gets 0x80002 with the
    // right password and 0x80005 with a wrong one. An unknown name also gets 0x80005, so the
    // answer does not tell whether the name exists.
    const struct {
        const char* name;
        QString userName;
        QString password;
        std::uint32_t code;
    } cases[] = {
        {"no such account, answered like a wrong password", QStringLiteral("nobody"), QStringLiteral("x"), 0x80005},
        {"disabled", QString::fromLatin1(DisabledUser), passwordOf(QString::fromLatin1(DisabledUser)), 0x80002},
        {"not activated", QString::fromLatin1(NotActivatedUser), passwordOf(QString::fromLatin1(NotActivatedUser)),
         0x80003},
        {"frozen", QString::fromLatin1(FrozenUser), passwordOf(QString::fromLatin1(FrozenUser)), 0x80004},
        {"wrong password", QString::fromLatin1(Active), QStringLiteral("guess"), 0x80005},
        {"state only after the password", QString::fromLatin1(DisabledUser), QStringLiteral("guess"), 0x80005},
        {"no function rights", QString::fromLatin1(WithoutRights), passwordOf(QString::fromLatin1(WithoutRights)),
         1006},
    };
    // One connection serves all the cases, so each failure must leave it open and fit for the next
    // attempt.
    RawClient client(server.port());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const qpl::TDFieldSet answer = client.logIn(c.userName, c.password);
        EXPECT_EQ(answer.GetUInt32("ErrorCode"), c.code);
        EXPECT_EQ(answer.GetUtf8("ErrorDscr"), qpl::LoginResultText(c.code));
        EXPECT_FALSE(answer.IsHasField("RightDataList"));
        EXPECT_FALSE(answer.IsHasField("Ticket"));
    }

    // A request that lacks the password field altogether has its own code, apart from the one for
    // a wrong password.
    qpl::TDFieldSet noPassword;
    noPassword.AddUtf8(QStringLiteral("UserName"), QString::fromLatin1(Active));
    EXPECT_EQ(client.ask(Login, 10012, noPassword, 0).GetUInt32("ErrorCode"), 0x80009u);
    EXPECT_EQ(client.ask(QStringLiteral("DIRSVC"), 1).GetUInt32("ErrCode"), 401u) << "every failure left it logged out";
}

TEST(LoginService, TicketsLogInUntilTheyExpire)
{
    ClockGuard guard;
    TestServer server;
    RawClient first(server.port());
    const QString ticket = first.logIn(QString::fromLatin1(Active)).GetAscii("Ticket");
    // The leading asterisks mark a login by UIN, where the password field is read as a ticket.
    const QString byUin = QStringLiteral("***10001");

    RawClient client(server.port());
    EXPECT_EQ(client.logIn(byUin, passwordOf(QString::fromLatin1(Active))).GetUInt32("ErrorCode"), 0x80006u)
        << "the password is no ticket";
    // Passes the ticket to loginRequest directly, since that takes the password field ready to
    // send; sendLogin, by contrast, makes a digest first.
    const auto ticketLogin = [&](const QString& userName) {
        return client.ask(Login, 10012, loginRequest(userName, ticket), 0);
    };
    // The failed attempts here and below must not use up the ticket, because the login after them
    // needs it.
    EXPECT_EQ(ticketLogin(QStringLiteral("***10002")).GetUInt32("ErrorCode"), 0x80006u) << "another account's UIN";
    EXPECT_EQ(ticketLogin(QStringLiteral("***99999")).GetUInt32("ErrorCode"), 0x80006u)
        << "an unknown UIN is answered like a wrong ticket";
    const qpl::TDFieldSet answer = ticketLogin(byUin);
    EXPECT_EQ(answer.GetUInt32("ErrorCode"), 0u);
    EXPECT_EQ(answer.GetUtf8("UIN"), QStringLiteral("10001"));

    // Two days are past the ticket's life. The time is worked out before the clock is replaced,
    // and copied into the function, since this variable is destroyed before the guard puts the
    // clock back.
    const QDateTime later = classlib::chinaNow().addDays(2);
    classlib::setChinaClock([later] { return later; });
    // The first late attempt is told that the ticket has expired and also removes it, so the same
    // request sent again gets the code for a wrong ticket.
    EXPECT_EQ(ticketLogin(byUin).GetUInt32("ErrorCode"), 0x80007u);
    EXPECT_EQ(ticketLogin(byUin).GetUInt32("ErrorCode"), 0x80006u) << "an expired ticket is forgotten";
}

// Asks DIRSVC before the login, during it and after the logout, so the change of its answer from
// 401 to 0 and back is due to those two requests.
TEST(LoginService, LogoutEndsTheLogin)
{
    TestServer server;
    RawClient client(server.port());
    EXPECT_EQ(client.ask(QStringLiteral("DIRSVC"), 1).GetUInt32("ErrCode"), 401u);
    EXPECT_EQ(client.ask(QStringLiteral("DIRSVC"), 1).GetUtf8("ErrMsg"), QStringLiteral("not logged in"));
    EXPECT_EQ(client.ask(Login, 10012, logoutRequest(), 0).GetUInt32("ErrorCode"), 0u) << "harmless when logged out";

    ASSERT_EQ(client.logIn(QString::fromLatin1(Active)).GetUInt32("ErrorCode"), 0u);
    EXPECT_EQ(client.ask(QStringLiteral("DIRSVC"), 1).GetUInt32("ErrCode"), 0u);
    EXPECT_EQ(client.ask(Login, 10012, logoutRequest(), 0).GetUInt32("ErrorCode"), 0u);
    EXPECT_EQ(client.ask(QStringLiteral("DIRSVC"), 1).GetUInt32("ErrCode"), 401u);
}

TEST(LoginService, LogoutEndsTheTicketsButALostConnectionKeepsThem)
{
    TestServer server;
    const QString byUin = QStringLiteral("***10001");
    // Declared outside the block because the ticket has to outlive the connection it was given on,
    // which closes at the end of the block.
    QString ticket;
    {
        RawClient lost(server.port());
        ticket = lost.logIn(QString::fromLatin1(Active)).GetAscii("Ticket");
    }
    RawClient client(server.port());
    ASSERT_EQ(client.ask(Login, 10012, loginRequest(byUin, ticket), 0).GetUInt32("ErrorCode"), 0u)
        << "a dropped connection logs in again by its ticket";
    // The logout comes from the second connection, yet it ends the ticket handed out on the first:
    // tickets go with the account, not with the connection.
    ASSERT_EQ(client.ask(Login, 10012, logoutRequest(), 0).GetUInt32("ErrorCode"), 0u);
    EXPECT_EQ(client.ask(Login, 10012, loginRequest(byUin, ticket), 0).GetUInt32("ErrorCode"), 0x80006u)
        << "after the logout the ticket is refused";
}

TEST(LoginService, ARequestWithAFieldOfTheWrongTypeLogsNobodyIn)
{
    TestServer server;
    RawClient client(server.port());
    // Name and password are right, so the refusal can only come from the machine digest, which is
    // added as a number where text belongs.
    qpl::TDFieldSet request = loginRequest(QString::fromLatin1(Active),
                                           QString::fromLatin1(dataserver::loginDigest(passwordOf(QString::fromLatin1(Active)))));
    request.AddUInt32(QStringLiteral("MachineDigest"), 7);
    // The refusal arrives in ErrCode, the general result field, and not in the login's own
    // ErrorCode.
    EXPECT_EQ(client.ask(Login, 10012, request, 0).GetUInt32("ErrCode"), 400u);
    EXPECT_EQ(client.ask(QStringLiteral("DIRSVC"), 1).GetUInt32("ErrCode"), 401u) << "the session is not logged in";
}

TEST(LoginService, ASecondLoginLogsTheOlderSessionOut)
{
    TestServer server;
    RawClient older(server.port());
    RawClient newer(server.port());
    ASSERT_EQ(older.logIn(QString::fromLatin1(Active)).GetUInt32("ErrorCode"), 0u);
    ASSERT_EQ(newer.logIn(QString::fromLatin1(Active)).GetUInt32("ErrorCode"), 0u);

    // The notice comes unasked, as a publication on channel 0. Waiting for it first matters,
    // because front() of an empty list is undefined.
    ASSERT_TRUE(older.waitForPublications(1));
    const qpl::Frame notice = older.takePublications().front();
    EXPECT_EQ(notice.channel, 0u);
    EXPECT_EQ(notice.service, Login);
    EXPECT_EQ(notice.messageId, 10012u);
    EXPECT_EQ(notice.fields.GetUInt32("Logout"), 1u);
    EXPECT_EQ(older.ask(QStringLiteral("DIRSVC"), 1).GetUInt32("ErrCode"), 401u);
    EXPECT_EQ(newer.ask(QStringLiteral("DIRSVC"), 1).GetUInt32("ErrCode"), 0u);

    // Logging out by account name reaches the session in the same way as being displaced: the same
    // notice, then 401.
    server.call([](DataServer& s) { s.logOutAccount(QString::fromLatin1(Active)); });
    ASSERT_TRUE(newer.waitForPublications(1)) << "the server logs an account out on demand";
    EXPECT_EQ(newer.takePublications().front().fields.GetUInt32("Logout"), 1u);
    EXPECT_EQ(newer.ask(QStringLiteral("DIRSVC"), 1).GetUInt32("ErrCode"), 401u);
}

TEST(LoginService, ASecondLoginFailsWhenConfiguredSo)
{
    // With this setting the newer login is turned away with 1009 instead of ending the older one.
    TestServer server([](ServerConfig& config) { config.refuseSecondLogin = true; });
    RawClient older(server.port());
    RawClient newer(server.port());
    ASSERT_EQ(older.logIn(QString::fromLatin1(Active)).GetUInt32("ErrorCode"), 0u);
    EXPECT_EQ(newer.logIn(QString::fromLatin1(Active)).GetUInt32("ErrorCode"), 1009u);
    EXPECT_EQ(older.ask(QStringLiteral("DIRSVC"), 1).GetUInt32("ErrCode"), 0u) << "the older session stays";
    // Another login on the session that already holds the account does not count as a second one.
    EXPECT_EQ(older.logIn(QString::fromLatin1(Active)).GetUInt32("ErrorCode"), 0u)
        << "its own session may log in again";

    older.ask(Login, 10012, logoutRequest(), 0);
    EXPECT_EQ(newer.logIn(QString::fromLatin1(Active)).GetUInt32("ErrorCode"), 0u) << "free once logged out";
}

// The unknown name is part of the cases because it must take as long as a real one; a quick answer
// would show that no such account exists.
TEST(LoginService, PasswordsAreCheckedWithoutHoldingUpOtherClients)
{
    TestServer server(slowHashes);
    const struct {
        const char* name;
        QString userName;
        QString password;
        std::uint32_t code;
    } cases[] = {
        {"right password", QString::fromLatin1(Active), passwordOf(QString::fromLatin1(Active)), 0},
        {"wrong password", QString::fromLatin1(Active), QStringLiteral("guess"), 0x80005},
        {"unknown name, checked as long", QStringLiteral("nobody"), QStringLiteral("guess"), 0x80005},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RawClient client(server.port());
        RawClient other(server.port());
        // The order matters: the login goes out first, then the other client asks and gets its
        // answer, and after that the login must still be open. Had the server been busy with the
        // hash, the other client's answer would have had to wait for it.
        const std::uint64_t login = sendLogin(client, c.userName, c.password);
        EXPECT_EQ(other.ask(QStringLiteral("DIRSVC"), 1).GetUInt32("ErrCode"), 401u);
        const std::optional<qpl::Frame> early = client.reply(login, Glance);
        EXPECT_FALSE(early) << "the other client is answered while the password is checked";
        // An answer that came too early has already been taken from the client, so it is used here
        // rather than waited for again. The result code is then tested in either case.
        const std::optional<qpl::Frame> answer = early ? early : client.reply(login, SlowPatience);
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->fields.GetUInt32("ErrorCode"), c.code);
    }
}

// Four requests are sent back to back without reading a reply. Each must be served in the state
// left by the one before, so the directory request finds a logged-in session although it was sent
// before the login had been answered.
TEST(LoginService, RequestsSentRightAfterALoginWaitForItsAnswer)
{
    TestServer server(slowHashes);
    RawClient client(server.port());
    const QString alice = QString::fromLatin1(Active);
    const std::uint64_t login = sendLogin(client, alice, passwordOf(alice));
    const std::uint64_t directory = client.send(qpl::FrameKind::Request, 1, QStringLiteral("DIRSVC"), 1);
    const std::uint64_t again = sendLogin(client, alice, QStringLiteral("guess"));
    const std::uint64_t logout = client.send(qpl::FrameKind::Request, 0, Login, 10012, logoutRequest());

    // The codes show the order in which the requests took effect: the directory request succeeds
    // after the login, the wrong password of the second login fails, and the logout still gets its
    // 0. The field is named per step because DIRSVC answers in ErrCode.
    const struct {
        const char* name;
        std::uint64_t sequence;
        const char* codeField;
        std::uint32_t code;
    } inOrder[] = {
        {"the login", login, "ErrorCode", 0},
        {"a request of the logged-in session", directory, "ErrCode", 0},
        {"a second login", again, "ErrorCode", 0x80005},
        {"the logout", logout, "ErrorCode", 0},
    };
    for (const auto& step : inOrder) {
        SCOPED_TRACE(step.name);
        // The long patience holds for each step, since the second login has its password checked
        // with the slow hash as well.
        const std::optional<qpl::Frame> reply = client.reply(step.sequence, SlowPatience);
        ASSERT_TRUE(reply);
        EXPECT_EQ(reply->fields.GetUInt32(QString::fromLatin1(step.codeField)), step.code);
    }
    EXPECT_EQ(client.ask(QStringLiteral("DIRSVC"), 1).GetUInt32("ErrCode"), 401u);
}

TEST(LoginService, MoreRequestsThanTheServerHoldsBackAreAllServedAfterTheLogin)
{
    TestServer server(slowHashes);
    RawClient client(server.port());
    const QString alice = QString::fromLatin1(Active);
    const std::uint64_t login = sendLogin(client, alice, passwordOf(alice));
    // Well over what a held-back session's socket buffers.
    std::uint64_t last = 0;
    // Only the sequence number of the last request is kept. Its answer is enough to show that
    // reading went on to the end after the pause.
    for (int i = 0; i < 3000; ++i)
        last = client.send(qpl::FrameKind::Request, 1, QStringLiteral("DIRSVC"), 1);
    const std::optional<qpl::Frame> loginReply = client.reply(login, SlowPatience);
    ASSERT_TRUE(loginReply);
    EXPECT_EQ(loginReply->fields.GetUInt32("ErrorCode"), 0u);
    const std::optional<qpl::Frame> lastReply = client.reply(last);
    ASSERT_TRUE(lastReply) << "the requests waiting in the network are read once the login is answered";
    EXPECT_EQ(lastReply->fields.GetUInt32("ErrCode"), 0u);
}

TEST(LoginService, LoginsUnderWayEndWithTheirConnectionOrTheServer)
{
    TestServer server(slowHashes);
    {
        // The block closes the connection right after the login is sent, while its password is
        // still being checked.
        RawClient leaving(server.port());
        sendLogin(leaving, QString::fromLatin1(Active), passwordOf(QString::fromLatin1(Active)));
    }
    RawClient client(server.port());
    const QString alice = QString::fromLatin1(Active);
    // The same account logs in on a new connection, so the abandoned check must neither block the
    // account nor disturb this session.
    const std::optional<qpl::Frame> answer = client.reply(sendLogin(client, alice, passwordOf(alice)), SlowPatience);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->fields.GetUInt32("ErrorCode"), 0u);
    EXPECT_EQ(client.ask(QStringLiteral("DIRSVC"), 1).GetUInt32("ErrCode"), 0u);

    // No answer is awaited for this one. The test passes if the client and the server can both be
    // torn down with a check still running.
    RawClient unanswered(server.port());
    sendLogin(unanswered, QStringLiteral("nobody"), QStringLiteral("guess"));
    // The server ends while this login is being checked.
}

TEST(LoginService, RepeatedFailuresHoldTheNextLoginWhateverItsPassword)
{
    // Declared before the server, so the capture is in place when the server starts and is still
    // there when it stops.
    const testsupport::LogCapture log("dataserver");
    // Delays far longer than a round trip, so that the attempts after failures are surely held.
    TestServer server([](ServerConfig& config) {
        config.loginThrottle.firstDelay = 1s;
        config.loginThrottle.longestDelay = 2s;
    });
    RawClient client(server.port());
    const QString alice = QString::fromLatin1(Active);
    // The first failure brings a delay of 1 s, which the second attempt already has to sit out.
    // The second failure brings 2 s, which is also the longest delay set here and the 2000 ms
    // expected in the log.
    for (int i = 0; i < 2; ++i)
        ASSERT_EQ(client.logIn(alice, QStringLiteral("guess")).GetUInt32("ErrorCode"), 0x80005u);
    EXPECT_TRUE(log.waitFor(QStringList{QStringLiteral("login of alice from 127.0.0.1 failed (failures: 2 of the name"),
                                 QStringLiteral("the next attempt waits 2000 ms")}))
        << "failures are logged with the delay they bring";

    // The hold is decided by the failures so far and not by the password, so the right one waits
    // as well. The log line for it still counts two failures, both for the name and for the
    // address.
    EXPECT_EQ(client.logIn(alice).GetUInt32("ErrorCode"), 0u) << "the right password is held, then let in";
    EXPECT_TRUE(log.waitFor(QStringList{QStringLiteral("login of alice from 127.0.0.1"), QStringLiteral("held for"),
                                 QStringLiteral("(failures: 2 of the name, 2 of the address)")}));
}

// Time spent in a hold must not count as a client's failure to log in. The second attempt is held
// too, for 1.5 s, which is already longer than the time-out of 1 s.
TEST(LoginService, ALoginHeldByTheThrottleOutlastsTheLoginTimeOut)
{
    // The hold after two failures is three times the time-out.
    TestServer server([](ServerConfig& config) {
        config.limits.loginTimeout = 1s;
        config.loginThrottle.firstDelay = 1500ms;
        config.loginThrottle.longestDelay = 3s;
    });
    RawClient client(server.port());
    const QString alice = QString::fromLatin1(Active);
    for (int i = 0; i < 2; ++i)
        ASSERT_EQ(client.logIn(alice, QStringLiteral("guess")).GetUInt32("ErrorCode"), 0x80005u);

    const std::optional<qpl::Frame> answer = client.reply(sendLogin(client, alice, passwordOf(alice)), SlowPatience);
    ASSERT_TRUE(answer) << "the held login is answered, not cut off";
    EXPECT_EQ(answer->fields.GetUInt32("ErrorCode"), 0u);
    // The connection must still be open after the answer, not just long enough to deliver it.
    EXPECT_TRUE(client.isConnected());
}

TEST(LoginService, ALoginWithoutAnAccountGetsThePreviewRights)
{
    TestServer server(withAccountSite);
    RawClient client(server.port());
    // The name has the form that is accepted without an account: an F and six more characters,
    // here with a hyphen and a dot among them. It comes back as the UIN.
    const qpl::TDFieldSet answer = client.ask(Login, 10012, freeLoginRequest(QStringLiteral("FA1-b.2")), 0);

    ASSERT_EQ(answer.GetUInt32("ErrorCode"), 0u);
    EXPECT_EQ(answer.GetUtf8("UIN"), QStringLiteral("FA1-b.2"));
    EXPECT_EQ(answer.GetAscii("Ticket"), QString()) << "a free user logs in again as it did";
    EXPECT_EQ(answer.GetUtf8("LastTime"), QString());
    const qpl::TDFieldSet rights = answer.GetSequence("RightDataList").GetEntryByIndex(0);
    // The packets are compared byte for byte with ones built from the configured preview rights,
    // so a free user gets exactly those.
    EXPECT_EQ(rights.GetBytes("FuncRight"), functionRightsPacket(previewRights()));
    EXPECT_EQ(rights.GetBytes("ParaRight"), paramRightsPacket(previewRights()));
    EXPECT_EQ(rightsDataSet(rights.GetBytes("FuncRight")).fieldByName("PowerFrom").asString(),
              QStringLiteral("Preview"));
    EXPECT_EQ(client.ask(QStringLiteral("DIRSVC"), 1).GetUInt32("ErrCode"), 0u);

    // The first free session stays open while the same name logs in from a second connection, and
    // that login is accepted.
    RawClient again(server.port());
    EXPECT_EQ(again.ask(Login, 10012, freeLoginRequest(QStringLiteral("FA1-b.2")), 0).GetUInt32("ErrorCode"), 0u);
    EXPECT_EQ(again.ask(Login, 10012, freeLoginRequest(QStringLiteral("FA1-b.2")), 0).GetUtf8("LastTime"), QString())
        << "no last-login time is kept for a free user";
}

TEST(LoginService, ALoginWithoutAnAccountNeedsTheFreeUsersNameAndAFreeProduct)
{
    TestServer server(withAccountSite);
    RawClient client(server.port());
    // Each name breaks the form in one way or another: six or eight characters instead of seven, a
    // first letter other than F, two dots in a row, a space, a slash, an F alone, and nothing at
    // all. All get the same code.
    for (const QString& name : {QStringLiteral("F12345"), QStringLiteral("F1234567"), QStringLiteral("G123456"),
                               QStringLiteral("F..1234"), QStringLiteral("F12 456"), QStringLiteral("F12/456"),
                               QStringLiteral("F"), QString()}) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_EQ(client.ask(Login, 10012, freeLoginRequest(name), 0).GetUInt32("ErrorCode"), 0x80009u);
    }
    EXPECT_EQ(client.logIn(QStringLiteral("F123456"), QStringLiteral("x")).GetUInt32("ErrorCode"), 0x80005u)
        << "without the free flag the name is an account's";
    EXPECT_EQ(client.ask(QStringLiteral("DIRSVC"), 1).GetUInt32("ErrCode"), 401u);

    // A name of the right form on a server without free rights gets 1006, the code that an account
    // without function rights gets too.
    TestServer withoutFreeProduct;
    RawClient other(withoutFreeProduct.port());
    EXPECT_EQ(other.ask(Login, 10012, freeLoginRequest(QStringLiteral("F123456")), 0).GetUInt32("ErrorCode"), 1006u);
}

TEST(LoginService, ALoginWithoutAnAccountCannotTakeAnAccountsName)
{
    // The name fits the free users' form on purpose, an F and six more characters, so the refusal
    // below is due to the account and not to the form.
    const QString name = QStringLiteral("Fdemo01");
    TestServer server([&](ServerConfig& config) {
        withAccountSite(config);
        config.accounts.push_back(testAccount(name, QStringLiteral("10099")));
    });
    RawClient account(server.port());
    ASSERT_EQ(account.logIn(name).GetUInt32("ErrorCode"), 0u);
    ASSERT_EQ(account.logIn(name).GetUInt32("ErrorCode"), 0u) << "now it has a last-login time";

    RawClient guest(server.port());
    // The answer is the one for an ill-formed name, so it does not reveal that an account has this
    // name.
    const qpl::TDFieldSet answer = guest.ask(Login, 10012, freeLoginRequest(name), 0);
    EXPECT_EQ(answer.GetUInt32("ErrorCode"), 0x80009u);
    EXPECT_EQ(guest.ask(QStringLiteral("DIRSVC"), 1).GetUInt32("ErrCode"), 401u);
    // Shows that something does not happen, so it has to wait a while: 200 ms without a notice.
    // The DIRSVC request after it confirms that the account's session is still logged in.
    EXPECT_FALSE(account.waitForPublications(1, std::chrono::milliseconds(200)))
        << "the account's session was not logged out";
    EXPECT_EQ(account.ask(QStringLiteral("DIRSVC"), 1).GetUInt32("ErrCode"), 0u);
}

TEST(LoginService, ATicketOfTheAccountSiteLogsItsExternalAccountInOnce)
{
    TestServer server(withAccountSite);
    // The site is given the machine in small letters while the login sends it in capitals, so the
    // two must be compared without regard to case.
    const SiteLoginAnswer site = siteLoginAnswer(siteLoginPage(server.httpPort(), 2, Machine.toLower()));
    ASSERT_EQ(site.ticket.size(), 32);
    const QString byUin = QStringLiteral("***") + site.uin;
    RawClient client(server.port());
    const auto code = [&](const qpl::TDFieldSet& request) {
        return client.ask(Login, 10012, request, 0).GetUInt32("ErrorCode");
    };

    // Three wrong uses come first: another UIN, another machine, and the access token in place of
    // the ticket. None of them may use the ticket up, because the login after them depends on it.
    EXPECT_EQ(code(ticketRequest(QStringLiteral("***910000000"), site.ticket)), 0x80006u) << "another UIN";
    EXPECT_EQ(code(ticketRequest(byUin, site.ticket, QStringLiteral("FEDCBA9876543210FEDCBA9876543210"))), 0x80006u)
        << "another machine";
    EXPECT_EQ(code(ticketRequest(byUin, site.accessToken)), 0x80006u) << "the token is no ticket";

    const qpl::TDFieldSet answer = client.ask(Login, 10012, ticketRequest(byUin, site.ticket), 0);
    ASSERT_EQ(answer.GetUInt32("ErrorCode"), 0u) << "the ticket waited for its own UIN and machine";
    EXPECT_EQ(answer.GetUtf8("UIN"), site.uin);
    EXPECT_EQ(answer.GetSequence("RightDataList").GetEntryByIndex(0).GetBytes("FuncRight"),
              functionRightsPacket(testRights()));
    EXPECT_EQ(client.ask(QStringLiteral("DIRSVC"), 1).GetUInt32("ErrCode"), 0u);

    // There are two kinds of ticket here. The one from the site is spent by its first login, while
    // the one in the login's answer lets the account in again afterwards.
    RawClient again(server.port());
    EXPECT_EQ(again.ask(Login, 10012, ticketRequest(byUin, site.ticket), 0).GetUInt32("ErrorCode"), 0x80006u)
        << "a ticket of the site works once";
    const qpl::TDFieldSet resumed = again.ask(Login, 10012, ticketRequest(byUin, answer.GetAscii("Ticket")), 0);
    EXPECT_EQ(resumed.GetUInt32("ErrorCode"), 0u) << "the login's own ticket logs the external account in again";
    EXPECT_EQ(resumed.GetUtf8("UIN"), site.uin);
}

TEST(LoginService, ATicketOfTheAccountSiteExpires)
{
    ClockGuard guard;
    TestServer server(withAccountSite);
    const SiteLoginAnswer site = siteLoginAnswer(siteLoginPage(server.httpPort(), 1, Machine));
    const QString byUin = QStringLiteral("***") + site.uin;
    // Eleven minutes are enough for a ticket of the site to expire, far less than the two days
    // used for a login's own ticket above. The value is copied into the clock function because it
    // is destroyed before the guard resets the clock.
    const QDateTime later = classlib::chinaNow().addSecs(11 * 60);
    classlib::setChinaClock([later] { return later; });

    RawClient client(server.port());
    // As with a login's own ticket, the first late attempt is told of the expiry and drops the
    // ticket, so the second one finds none.
    EXPECT_EQ(client.ask(Login, 10012, ticketRequest(byUin, site.ticket), 0).GetUInt32("ErrorCode"), 0x80007u);
    EXPECT_EQ(client.ask(Login, 10012, ticketRequest(byUin, site.ticket), 0).GetUInt32("ErrorCode"), 0x80006u)
        << "an expired ticket is forgotten";
}
