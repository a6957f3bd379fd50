// The command addresses of the external-account pages and the login answer
// they carry, read without a window.
#include "L1Login/otherlogin/LoginAnswer.h"

#include "ZorControl/general/web/PageCommands.h"

#include <gtest/gtest.h>

namespace L1Login {
namespace {

TEST(LoginAnswerTest, ACommandIsFoundAnywhereInTheAddressLoginFirst)
{
    const struct {
        const char* address;
        TOtherLoginCommand command;
    } cases[] = {
        {"http://ktlv.login/?uin=1", TOtherLoginCommand::Login},
        {"http://ktlv.close/?", TOtherLoginCommand::Close},
        {"http://ktlv.open/?", TOtherLoginCommand::Open},
        {"http://127.0.0.1:9101/Site/OtherLogin/Done?http://ktlv.login/?uin=1", TOtherLoginCommand::Login},
        {"about:blank#http://ktlv.open/?", TOtherLoginCommand::Open},
        {"http://ktlv.close/?next=http://ktlv.login/?uin=1", TOtherLoginCommand::Login},
        {"http://ktlv.open/?then=http://ktlv.close/?", TOtherLoginCommand::Close},
        {"http://ktlv.open/", TOtherLoginCommand::None},
        {"http://ktlv.login?uin=1", TOtherLoginCommand::None},
        {"HTTP://KTLV.CLOSE/?", TOtherLoginCommand::None},
        {"http://127.0.0.1:9101/Site/OtherLogin/1", TOtherLoginCommand::None},
        {"", TOtherLoginCommand::None},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        EXPECT_EQ(OtherLoginCommandOf(QString::fromUtf8(c.address)), c.command);
    }
}

TEST(LoginAnswerTest, TheAnswerIsReadFromThePairsAfterTheCommand)
{
    const struct {
        const char* address;
        TOtherLoginAnswer answer;  // access token, nickname, login type, uin, ticket
    } cases[] = {
        {"http://ktlv.login/?uin=900123&login_type=3&ticket=T1&access_token=A1&name=Bob",
         {"A1", "Bob", "3", "900123", "T1"}},
        // the address is cut to start at the command; what comes before is no pair
        {"http://127.0.0.1:9101/Site/OtherLogin/Done?uin=1&http://ktlv.login/?name=x&login_type=4",
         {"", "x", "4", "", ""}},
        // other values stay as written; a pair without "=" or of another name is skipped
        {"http://ktlv.login/?access_token=a%2Bb+c&ticket=k=v&flag&other=1&uin=%41", {"a%2Bb+c", "", "", "%41", "k=v"}},
        // the first of a name given twice
        {"http://ktlv.login/?uin=1&uin=2", {"", "", "", "1", ""}},
        {"http://ktlv.login/?", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        const std::optional<TOtherLoginAnswer> answer = LoginAnswerOf(QString::fromUtf8(c.address));
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->accessToken, c.answer.accessToken);
        EXPECT_EQ(answer->nickname, c.answer.nickname);
        EXPECT_EQ(answer->loginType, c.answer.loginType);
        EXPECT_EQ(answer->uin, c.answer.uin);
        EXPECT_EQ(answer->ticket, c.answer.ticket);
    }
    EXPECT_FALSE(LoginAnswerOf(QStringLiteral("http://ktlv.close/?uin=1")));
}

TEST(LoginAnswerTest, TheNameIsDecodedToUnicode)
{
    const struct {
        const char* encoded;
        const char* decoded;
    } cases[] = {
        {"%E6%A8%A1+%E6%8B%9F", "模 拟"},
        {"a+b++c", "a b  c"},
        {"%u6A21%u62DF", "模拟"},
        {"%u6a21+%E6%8B%9F", "模 拟"},
        {"%41%62%2B%25", "Ab+%"},
        {"%uD83D%uDE00", "😀"},
        {"%uD83Dx", "\xEF\xBF\xBDx"},
        {"%uDE00", "\xEF\xBF\xBD"},
        {"%C3", "\xEF\xBF\xBD"},
        // digits that do not convert drop the whole sequence
        {"a%zzb", "ab"},
        {"a%4Gb", "ab"},
        {"a%uZZZZb", "ab"},
        {"a%u12G4b", "ab"},
        {"a%U6A21", "aA21"},
        {"a%00b%u0000c", "abc"},
        // a sequence cut short by the end
        {"ab%4", "ab"},
        {"ab%u6A2", "ab"},
        {"ab%", "ab"},
        {"ab%u", "ab"},
        // characters already decoded are kept
        {"模+拟", "模 拟"},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.encoded);
        EXPECT_EQ(DecodeAnswerName(QString::fromUtf8(c.encoded)), QString::fromUtf8(c.decoded));
    }
}

// The browser hands the address over as a QUrl, which escapes every "%" of an
// address holding a "%u" escape.
TEST(LoginAnswerTest, TheNameSurvivesTheBrowsersAddress)
{
    for (const char* address : {"http://ktlv.login/?uin=1&name=%u6A21+%E6%8B%9F",
                                "http://ktlv.login/?uin=1&name=%E6%A8%A1+%E6%8B%9F",
                                "http://a.cn/next?to=http://ktlv.login/?uin=1&name=%u6A21%20%E6%8B%9F"}) {
        SCOPED_TRACE(address);
        const auto answer = LoginAnswerOf(ZorControl::PageAddressText(QUrl::fromEncoded(QByteArray(address))));
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->nickname, QStringLiteral("模 拟"));
        EXPECT_EQ(answer->uin, QStringLiteral("1"));
    }
}

}  // namespace
}  // namespace L1Login
