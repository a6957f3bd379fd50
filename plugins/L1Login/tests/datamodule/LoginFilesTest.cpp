// What the login reads from the configuration folder.
#include "L1Login/datamodule/LoginFiles.h"

#include "LoginFakes.h"

#include <gtest/gtest.h>

namespace L1Login {
namespace {

using LoginFilesTest = loginfakes::LoginFixture;

// A missing file gives empty texts, not the built-in defaults; those apply once the file exists,
// as the next test shows.
TEST_F(LoginFilesTest, WithoutWebInfoThePromptTextsAreEmpty)
{
    const TPromptTexts texts = ReadPromptTexts();
    for (const QString* text : {&texts.cpRegInfo, &texts.cpOkInfo, &texts.cpReTryInfo, &texts.cpFindPw,
                                &texts.cpGetNewPWD, &texts.cpHvGetNewPWD, &texts.cpGetPwdWaitStr, &texts.cpRegWaitStr})
        EXPECT_TRUE(text->isEmpty());
}

// Just one key is written, so the other seven texts have to come from their defaults. A default
// thus replaces a single missing key, and the section need not be complete.
TEST_F(LoginFilesTest, PromptTextsComeFromTheLoginSectionOrTheirDefaults)
{
    writeConfig(QStringLiteral("WebInfo.txt"), {QStringLiteral("[Login]"), QStringLiteral("cpOkInfo=已发送")});
    const TPromptTexts texts = ReadPromptTexts();
    EXPECT_EQ(texts.cpOkInfo, QStringLiteral("已发送"));
    EXPECT_EQ(texts.cpRegInfo,
              QStringLiteral("注册用户可以体验更多功能，账号和密码将免费发送到您的手机上，并且私密信息将得到充分保障。"));
    EXPECT_EQ(texts.cpReTryInfo, QStringLiteral("对不起，您已经申请过账号了，短信可能延时，请耐心等待，或者2分钟后再试。"));
    EXPECT_EQ(texts.cpFindPw, QStringLiteral("您的手机已获取过账号，点击下方按钮找回密码。"));
    EXPECT_EQ(texts.cpGetNewPWD, QStringLiteral("新的密码会通过短信发送到您的手机。"));
    EXPECT_EQ(texts.cpHvGetNewPWD, QStringLiteral("我们已为您重置密码，请查收手机短信，使用新密码登陆。"));
    EXPECT_EQ(texts.cpGetPwdWaitStr, QStringLiteral("等待服务器处理..."));
    EXPECT_EQ(texts.cpRegWaitStr, QStringLiteral("等待服务器处理..."));
}

// The key is "E" followed by the code in decimal, sign included: 2000 is looked up as "E2000" and
// -1 as "E-1". The caller's default is returned both without the file and for a code that has no
// key, such as 103.
TEST_F(LoginFilesTest, AnswerTextsByCode)
{
    EXPECT_EQ(GetErrorDes(2000, QStringLiteral("默认")), QStringLiteral("默认"));
    writeConfig(QStringLiteral("WebInfo.txt"), {QStringLiteral("[Login]"), QStringLiteral("E2000=号码不对"),
                                                QStringLiteral("E-1=负")});
    EXPECT_EQ(GetErrorDes(2000, QStringLiteral("默认")), QStringLiteral("号码不对"));
    EXPECT_EQ(GetErrorDes(103, QStringLiteral("默认")), QStringLiteral("默认"));
    EXPECT_EQ(GetErrorDes(-1, QString()), QStringLiteral("负"));
}

// Major and minor both come out just when a third part follows: "V5.3.12" gives "5.3", while
// "V6.1" gives "6." and "V7" or a date without a V number gives an empty text.
TEST_F(LoginFilesTest, TheVersionIsMajorAndMinorOfTheVNumber)
{
    const std::pair<const char*, const char*> cases[] = {
        {"2024-06-14(V5.3.12)", "5.3"},
        {"2013-01-01(V6.1.0)", "6.1"},
        {"2013-01-01(V6.1)", "6."},
        {"(V7)", ""},
        {"2013-01-01", ""},
    };
    // The file is written anew for each case and must be read anew, so a version cached from the
    // first case would fail the second.
    for (const auto& [lastDate, version] : cases) {
        writeConfig(QStringLiteral("Upgrade.ini"), {QStringLiteral("[Upgrade]"), QStringLiteral("LastDate=") + QString::fromLatin1(lastDate)});
        EXPECT_EQ(LoginVersion(), QString::fromLatin1(version)) << lastDate;
    }
}

// The two values are independent: the report prefix has a default and the version has none, and
// the prefix is read from the section RegInfo, not from Upgrade.
TEST_F(LoginFilesTest, WithoutUpgradeIniTheVersionIsEmptyAndTheReportHasItsDefault)
{
    EXPECT_EQ(LoginVersion(), QString());
    EXPECT_EQ(SignUpReportPrefix(), QStringLiteral("KTLV_0_0_0"));
    writeConfig(QStringLiteral("Upgrade.ini"), {QStringLiteral("[RegInfo]"), QStringLiteral("ReportInfo=KTLV_9_9_9")});
    EXPECT_EQ(SignUpReportPrefix(), QStringLiteral("KTLV_9_9_9"));
}

// Without the file the sizes and the time-out already have their defaults, but the title and
// address are empty. The page number picks the section, so page 2 reads OtherLogin2.
TEST_F(LoginFilesTest, ExternalPagesTakeTheirSectionOrTheDefaults)
{
    const TOtherLoginPage none = ReadOtherLoginPage(1);
    EXPECT_TRUE(none.title.isEmpty());
    EXPECT_TRUE(none.loginUrl.isEmpty());
    EXPECT_EQ(none.height, 440);
    EXPECT_EQ(none.width, 550);
    EXPECT_EQ(none.timeoutMs, 10000);

    writeConfig(QStringLiteral("WebInfo.txt"),
                {QStringLiteral("[OtherLogin2]"), QStringLiteral("title=站点二"), QStringLiteral("loginurl=http://h/2"),
                 QStringLiteral("height=300"), QStringLiteral("width=400"), QStringLiteral("timeout=50")});
    const TOtherLoginPage second = ReadOtherLoginPage(2);
    EXPECT_EQ(second.title, QStringLiteral("站点二"));
    EXPECT_EQ(second.loginUrl, QStringLiteral("http://h/2"));
    EXPECT_EQ(second.height, 300);
    EXPECT_EQ(second.width, 400);
    EXPECT_EQ(second.timeoutMs, 50);
    // The file now exists but has no section for page 3, so the address falls back to a built-in
    // one instead of staying empty.
    EXPECT_TRUE(ReadOtherLoginPage(3).loginUrl.endsWith(QStringLiteral("/usr_interface.php")));
}

// The window waits hidden for its page until the time-out: a size or a
// time-out out of bounds takes the default or the bound.
TEST_F(LoginFilesTest, ExternalPagesSizesAndTimeOutsAreBounded)
{
    // The first row holds values below the range, which take the defaults; the second holds values
    // above it, which are cut to 4096 and 60000. The third holds accepted edges: 4096 and 1 are
    // valid sides, and a time-out of 0 stays 0 rather than becoming 10000.
    const struct {
        const char* height;
        const char* width;
        const char* timeout;
        int expectedHeight;
        int expectedWidth;
        int expectedTimeoutMs;
    } cases[] = {
        {"0", "-5", "-1", 440, 550, 10000},
        {"99999999", "4097", "2147483647", 4096, 4096, 60000},
        {"4096", "1", "0", 4096, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.height);
        writeConfig(QStringLiteral("WebInfo.txt"),
                    {QStringLiteral("[OtherLogin1]"), QStringLiteral("height=") + QString::fromLatin1(c.height),
                     QStringLiteral("width=") + QString::fromLatin1(c.width),
                     QStringLiteral("timeout=") + QString::fromLatin1(c.timeout)});
        const TOtherLoginPage page = ReadOtherLoginPage(1);
        EXPECT_EQ(page.height, c.expectedHeight);
        EXPECT_EQ(page.width, c.expectedWidth);
        EXPECT_EQ(page.timeoutMs, c.expectedTimeoutMs);
    }
}

// A section counts by its presence alone; the ones written here have no keys. Enabled and visible
// are separate questions with separate sections: login 2 is visible but not enabled, login 1
// enabled but not visible. The section names must keep the spelling "Visble".
TEST_F(LoginFilesTest, TheButtonsFollowTheirSections)
{
    EXPECT_FALSE(CanRegister());
    writeConfig(QStringLiteral("WebInfo.txt"),
                {QStringLiteral("[login]"), QStringLiteral("canRegister=1"), QStringLiteral("[OtherLogin1]"),
                 QStringLiteral("[OtherLogin3]"), QStringLiteral("[OtherLogin1Visble2]"), QStringLiteral("[OtherLogin1Visble3]")});
    EXPECT_TRUE(CanRegister());
    EXPECT_TRUE(OtherLoginEnabled(1));
    EXPECT_FALSE(OtherLoginEnabled(2));
    EXPECT_FALSE(OtherLoginVisible(1));
    EXPECT_TRUE(OtherLoginVisible(2));
    EXPECT_TRUE(OtherLoginVisible(3));
}

}  // namespace
}  // namespace L1Login
