/*
 * Tests sign-up and reset requests, sent to a running server over the LOGIN service before any
 * login. Messages 10013 and 10005 sign a phone number up and 10010 asks for a reset. The two work
 * on the same set of registered phones: a number signed up is refused the next time and from then
 * on can be reset, and a phone that is the user name of a configured account counts from the
 * start. Sign-up answers carry ErrorCode and ErrorDscr, reset answers ErrCode and ErrMsg, so a
 * test must read the pair that fits its request.
 */
#include "LogCapture.h"
#include "TestServer.h"

#include "DataServer/accounts/AccountRequests.h"

#include <gtest/gtest.h>

using namespace dataserver;
using namespace dataserver::test;

namespace {

const QString Login = QStringLiteral("LOGIN");

// Serves both sign-up messages; only the phone number varies between the cases.
qpl::TDFieldSet signUpRequest(const QString& phone)
{
    qpl::TDFieldSet request;
    request.AddUtf8(QStringLiteral("Mobile"), phone);
    request.AddUInt32(QStringLiteral("ProductID"), 74);
    request.AddUInt32(QStringLiteral("ADID"), 0);
    request.AddUtf8(QStringLiteral("Info"), QStringLiteral("KTLV_0_0_0|74_SERIAL_2_5.3"));
    return request;
}

qpl::TDFieldSet resetRequest(const QString& phone)
{
    qpl::TDFieldSet request;
    request.AddUtf8(QStringLiteral("Mobile"), phone);
    request.AddUInt32(QStringLiteral("SendType"), 10);
    return request;
}

// An account whose user name is a phone number, so that the phone is registered.
constexpr const char* PhoneAccount = "13900000001";

// Besides the account it raises the limit to 100, because the sign-up table sends eleven requests
// on one connection and would otherwise depend on the default limit.
void withPhoneAccount(ServerConfig& config)
{
    config.accounts.push_back(testAccount(QString::fromLatin1(PhoneAccount), QStringLiteral("20001")));
    config.accountSite.requestsPerConnection = 100;
}

}  // namespace

TEST(AccountRequests, SignUpAnswersEveryCode)
{
    TestServer server(withPhoneAccount);
    for (const std::uint32_t message : {10013u, 10005u}) {
        SCOPED_TRACE(message);
        RawClient client(server.port());
        const auto answer = [&](const qpl::TDFieldSet& request) { return client.ask(Login, message, request, 0); };
        // Both messages meet the same server, so each needs a fresh number: the first round's
        // would already be registered in the second.
        const QString fresh = message == 10013 ? QStringLiteral("13812345678") : QStringLiteral("15912345678");
        // The order matters: the second case is refused only because the first has just registered
        // the number. Blanks around a number are dropped before the lookup, so that case ends as
        // registered, not as malformed.
        const struct {
            const char* name;
            qpl::TDFieldSet request;
            std::uint32_t code;
        } cases[] = {
            {"a new phone number", signUpRequest(fresh), 0},
            {"the same again", signUpRequest(fresh), 1376269},
            {"the phone of an account", signUpRequest(QString::fromLatin1(PhoneAccount)), 1376269},
            {"blanks around it", signUpRequest(QStringLiteral(" 13900000001 ")), 1376269},
            {"ten digits", signUpRequest(QStringLiteral("1381234567")), 2000},
            {"twelve digits", signUpRequest(QStringLiteral("138123456789")), 2000},
            {"not beginning with 1", signUpRequest(QStringLiteral("23812345678")), 2000},
            {"a letter", signUpRequest(QStringLiteral("1381234567a")), 2000},
            {"empty", signUpRequest(QString()), 2000},
            {"long", signUpRequest(QString(5000, u'1')), 2000},
            {"no phone field", qpl::TDFieldSet(), 2000},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            const qpl::TDFieldSet reply = answer(c.request);
            EXPECT_EQ(reply.GetUInt32("ErrorCode"), c.code);
            EXPECT_TRUE(reply.GetUtf8("ErrorDscr").startsWith(QStringLiteral("[模拟]")));
            EXPECT_FALSE(reply.IsHasField("ErrCode")) << "the sign-up answer has its own result fields";
        }
        EXPECT_EQ(client.ask(QStringLiteral("DIRSVC"), 1).GetUInt32("ErrCode"), 401u) << "a sign-up logs nobody in";
    }
}

TEST(AccountRequests, ResetAnswersEveryCode)
{
    TestServer server(withPhoneAccount);
    RawClient client(server.port());
    // Registers a number by request, so that the table covers both sources of registered phones,
    // the configuration and an earlier sign-up.
    ASSERT_EQ(client.ask(Login, 10013, signUpRequest(QStringLiteral("13712345678")), 0).GetUInt32("ErrorCode"), 0u);
    // 103 is for a well-formed number that nobody registered, 101 for text that is no phone
    // number. The form decides first: the name of an existing account still gets 101 when it is
    // not a phone number.
    const struct {
        const char* name;
        QString phone;
        std::uint32_t code;
    } cases[] = {
        {"the phone of an account", QString::fromLatin1(PhoneAccount), 0},
        {"a phone signed up", QStringLiteral("13712345678"), 0},
        {"a phone without an account", QStringLiteral("13612345678"), 103},
        {"an account's name that is no phone number", QString::fromLatin1(Active), 101},
        {"ten digits", QStringLiteral("1361234567"), 101},
        {"empty", QString(), 101},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const qpl::TDFieldSet reply = client.ask(Login, 10010, resetRequest(c.phone), 0);
        EXPECT_EQ(reply.GetUInt32("ErrCode"), c.code);
        EXPECT_TRUE(reply.GetUtf8("ErrMsg").startsWith(QStringLiteral("[模拟]")));
    }
}

TEST(AccountRequests, TheCodesComeFromTheConfiguration)
{
    // Gives the four refusals codes that differ from each other and from the usual ones, so a code
    // fixed in the server or mixed up with another would show.
    TestServer server([](ServerConfig& config) {
        withPhoneAccount(config);
        config.accountSite.signUpBadLength = 7001;
        config.accountSite.signUpRegistered = 7002;
        config.accountSite.resetBadName = 7003;
        config.accountSite.resetNotRegistered = 7004;
    });
    RawClient client(server.port());
    const auto signUp = [&](const QString& phone) {
        return client.ask(Login, 10013, signUpRequest(phone), 0).GetUInt32("ErrorCode");
    };
    const auto reset = [&](const QString& phone) {
        return client.ask(Login, 10010, resetRequest(phone), 0).GetUInt32("ErrCode");
    };
    EXPECT_EQ(signUp(QStringLiteral("123")), 7001u);
    EXPECT_EQ(signUp(QString::fromLatin1(PhoneAccount)), 7002u);
    EXPECT_EQ(reset(QStringLiteral("123")), 7003u);
    EXPECT_EQ(reset(QStringLiteral("13612345678")), 7004u);
}

TEST(AccountRequests, AConnectionSendsAFewAndNoPhoneNumberIsLogged)
{
    const testsupport::LogCapture log("dataserver");
    // Leaves out withPhoneAccount, whose limit of 100 would take the place of the 3 tested here.
    TestServer server([](ServerConfig& config) { config.accountSite.requestsPerConnection = 3; });
    RawClient client(server.port());
    // The three kinds of message draw on one share: one of each uses it up, and then a sign-up and
    // a reset both get 429, each in its own result field.
    EXPECT_EQ(client.ask(Login, 10013, signUpRequest(QStringLiteral("13512345678")), 0).GetUInt32("ErrorCode"), 0u);
    EXPECT_EQ(client.ask(Login, 10010, resetRequest(QStringLiteral("13512345678")), 0).GetUInt32("ErrCode"), 0u);
    EXPECT_EQ(client.ask(Login, 10005, signUpRequest(QStringLiteral("13512345679")), 0).GetUInt32("ErrorCode"), 0u);
    const qpl::TDFieldSet refused = client.ask(Login, 10013, signUpRequest(QStringLiteral("13512345670")), 0);
    EXPECT_EQ(refused.GetUInt32("ErrorCode"), 429u);
    EXPECT_TRUE(refused.GetUtf8("ErrorDscr").contains(u'3'));
    EXPECT_EQ(client.ask(Login, 10010, resetRequest(QStringLiteral("13512345678")), 0).GetUInt32("ErrCode"), 429u);

    RawClient another(server.port());
    // Signs up the very number refused above. The answer 0 shows that the refused request had not
    // registered it.
    EXPECT_EQ(another.ask(Login, 10013, signUpRequest(QStringLiteral("13512345670")), 0).GetUInt32("ErrorCode"), 0u)
        << "the share is the connection's";

    // The log is waited for, as a line may be written after the client has its answer.
    EXPECT_TRUE(log.waitFor(QStringLiteral("sent more sign-up and reset requests than a connection may")));
    // Three requests on the first connection and one on the second were carried out; the two
    // refused ones must not add to this count.
    EXPECT_EQ(log.count(QStringLiteral("(no SMS is sent)")), 4);
    // The nine digits with which the numbers of this test begin, so one search finds any of them
    // in the log.
    EXPECT_EQ(log.count(QStringLiteral("135123456")), 0);
}
