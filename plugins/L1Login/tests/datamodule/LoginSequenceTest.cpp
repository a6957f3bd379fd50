// The login sequence of the data module: what it asks of the login service
// and the data centre and in which order, what it keeps for the next login,
// and the notice it sends the platform.
#include "LoginFakes.h"

#include "ZorPlugInterface/login/SecretParams.h"

#include <gtest/gtest.h>

namespace L1Login {
namespace {

using loginfakes::FakeParamStore;

// Builds logins on the fakes of the shared fixture. The fakes append their calls to one log, which
// lets the tests check the order across several services.
class LoginSequenceTest : public loginfakes::LoginFixture {
protected:
    // Sets up a login of type "0", the account login. Tests that compare the whole log clear it
    // after this call, so that entries from the set-up do not count.
    TDMLogin& accountLogin(const QString& userName, const QString& password, bool remember)
    {
        TDMLogin& login = CreateDMLogin();
        login.SetUserName(userName);
        login.SetPassWord(password);
        login.SetRemPass(remember);
        login.SetLoginType(QStringLiteral("0"));
        return login;
    }

    // Reads the raw stored value, so an encrypted password appears as it was saved. A key that was
    // never written gives an empty text.
    QString stored(const char* section, const char* name) const
    {
        return userParams->values.value(FakeParamStore::key(QString::fromUtf8(section), QString::fromUtf8(name)));
    }
};

// The list is compared as a whole, so an added, missing or moved call fails the test. The login
// data is saved before the window closes, and the initialisation is requested after that, with the
// notice last.
TEST_F(LoginSequenceTest, ASuccessfulLoginSavesClosesTheWindowAndAnnouncesItself)
{
    // This stored UIN and the product number below reappear in the notice as "12345;36;demo;1";
    // the final 1 is the remember flag.
    userParams->values.insert(FakeParamStore::key(QStringLiteral("主系统"), QStringLiteral("UIN")), QStringLiteral("12345"));
    setProductNo(QStringLiteral("36"));
    TDMLogin& login = accountLogin(QStringLiteral("demo"), QStringLiteral("zordemo"), true);
    log->clear();

    EXPECT_TRUE(login.Login());
    EXPECT_EQ(*log, (QStringList{QStringLiteral("SetProxy"), QStringLiteral("QPLLoginCheck"),
                                 QStringLiteral("RunBaseInit"), QStringLiteral("DownLoadFiles"),
                                 QStringLiteral("ShowLoginInfo 正在保存登录信息|100|99"), QStringLiteral("SaveToFile"),
                                 QStringLiteral("ShowLoginInfo 正在刷新主界面|100|100"), QStringLiteral("ExitLogin"),
                                 QStringLiteral("RequestInit"),
                                 QStringLiteral("SendAppMessage Crier|message_product|12345;36;demo;1||0|0")}));
    EXPECT_EQ(addresses->entered, QStringList{QStringLiteral("上传用户行为数据|")});
    EXPECT_FALSE(login.IsLoggingIn());
}

// A refused check ends the login before the base initialisation, so there is no download, no
// saving and no notice.
TEST_F(LoginSequenceTest, AFailedCheckSendsNothingMore)
{
    loginServices->checkResult = false;
    TDMLogin& login = accountLogin(QStringLiteral("demo"), QStringLiteral("wrong"), true);
    log->clear();

    EXPECT_FALSE(login.Login());
    EXPECT_EQ(*log, (QStringList{QStringLiteral("SetProxy"), QStringLiteral("QPLLoginCheck")}));
    EXPECT_TRUE(addresses->entered.isEmpty());
}

// Login returns false, yet the check had passed, so the request and the notice still go out;
// saving and closing the window are skipped. No UIN or product is set here and the password is not
// remembered, hence "0;;demo;0".
TEST_F(LoginSequenceTest, AFailedDownloadSavesNothingButStillAsksForTheInitialisationAndAnnounces)
{
    loginServices->downloadResult = false;
    TDMLogin& login = accountLogin(QStringLiteral("demo"), QStringLiteral("zordemo"), false);
    log->clear();

    EXPECT_FALSE(login.Login());
    EXPECT_EQ(*log, (QStringList{QStringLiteral("SetProxy"), QStringLiteral("QPLLoginCheck"),
                                 QStringLiteral("RunBaseInit"), QStringLiteral("DownLoadFiles"),
                                 QStringLiteral("RequestInit"),
                                 QStringLiteral("SendAppMessage Crier|message_product|0;;demo;0||0|0")}));
    EXPECT_EQ(stored("登录设置", "用户名"), QString());
}

// The proxy is set up first, so its failure is shown to the user and the check is never reached.
TEST_F(LoginSequenceTest, AProxyThatCannotBeSetUpEndsTheLoginAtOnce)
{
    dataCentre->proxyResult = false;
    TDMLogin& login = accountLogin(QStringLiteral("demo"), QStringLiteral("zordemo"), true);
    log->clear();

    EXPECT_FALSE(login.Login());
    EXPECT_EQ(*log, (QStringList{QStringLiteral("SetProxy"), QStringLiteral("ShowLoginInfo 登录失败: 初始化代理失败|0|0")}));
}

// The notice is optional: without its service the login still succeeds and still requests the
// initialisation.
TEST_F(LoginSequenceTest, WithoutThePlatformServiceNoNoticeIsSent)
{
    ZorPlugInterface::IPlatSrv.reset();
    EXPECT_TRUE(accountLogin(QStringLiteral("demo"), QStringLiteral("zordemo"), true).Login());
    EXPECT_TRUE(calls(QStringLiteral("SendAppMessage")).isEmpty());
    EXPECT_FALSE(calls(QStringLiteral("RequestInit")).isEmpty());
}

// DoLogin is called directly, so this covers what is saved without a check by the login service.
// Both rounds use the same store: the second, which does not remember, must also remove the
// password that the first one left there.
TEST_F(LoginSequenceTest, ThePasswordIsKeptEncryptedAndOnlyWhenRemembered)
{
    for (const bool remember : {true, false}) {
        SCOPED_TRACE(remember);
        // A new data module is made for each round, while the store keeps its contents.
        FreeDMLogin();
        TDMLogin& login = accountLogin(QStringLiteral("demo"), QStringLiteral("zordemo"), remember);
        login.DoLogin({QStringLiteral("T0K3N"), QStringLiteral("模拟 用户1"), QStringLiteral("0"), QString(), QString()});

        EXPECT_EQ(stored("登录设置", "用户名"), QStringLiteral("demo"));
        EXPECT_EQ(stored("登录设置", "是否记住密码"), remember ? QStringLiteral("1") : QStringLiteral("0"));
        // The password is read back through the decrypting reader; the raw value is checked below
        // to hold no plain text.
        EXPECT_EQ(ZorPlugInterface::ReadSecretParam(*userParams, QStringLiteral("登录设置"), QStringLiteral("密码")),
                  remember ? QStringLiteral("zordemo") : QString());
        EXPECT_FALSE(stored("登录设置", "密码").contains(QStringLiteral("zordemo")));
        EXPECT_EQ(stored("登录设置", "Access_Token"), QStringLiteral("T0K3N"));
        EXPECT_EQ(stored("登录昵称", "Other_Name"), QStringLiteral("模拟 用户1"));
        EXPECT_EQ(stored("登录设置", "Login_Type"), QStringLiteral("0"));
        EXPECT_EQ(stored("登录设置", "最后一次成功登录"), QString());
    }
}

// The first module saves through DoLogin and is freed, so whatever the second one knows must come
// from the store. The answer's fourth and fifth items, the UIN and the ticket, are for the running
// session and are not restored.
TEST_F(LoginSequenceTest, ANewDataModuleRegistersItsParametersAndReadsWhatWasRemembered)
{
    TDMLogin& first = accountLogin(QStringLiteral("demo"), QStringLiteral("zordemo"), true);
    first.DoLogin({QStringLiteral("T0K3N"), QStringLiteral("昵称"), QStringLiteral("4"), QStringLiteral("9"), QStringLiteral("ticket")});
    FreeDMLogin();

    const TDMLogin& next = CreateDMLogin();
    EXPECT_EQ(next.UserName(), QStringLiteral("demo"));
    EXPECT_EQ(next.PassWord(), QStringLiteral("zordemo"));
    EXPECT_TRUE(next.RemPass());
    EXPECT_EQ(next.AccessToken(), QStringLiteral("T0K3N"));
    EXPECT_EQ(next.OtherName(), QStringLiteral("昵称"));
    EXPECT_EQ(next.LoginType(), QStringLiteral("4"));
    EXPECT_EQ(next.Uin(), QString()) << "the UIN and ticket are not remembered";
    EXPECT_EQ(next.FreeUser(), 0);

    const std::pair<const char*, int> kinds[] = {
        {"登录设置/用户名", 8},   {"登录设置/密码", 8},     {"登录设置/是否记住密码", 4},
        {"登录设置/最后一次成功登录", 4}, {"登录设置/Access_Token", 8}, {"登录设置/Login_Type", 8},
        {"代理设置/使用代理", 4}, {"代理设置/协议", 4},     {"代理设置/代理地址", 8},
        {"代理设置/代理端口", 8}, {"代理设置/验证用户", 8}, {"代理设置/验证密码", 8},
    };
    // The fallback 0 matches none of the expected kinds, so a parameter that was not registered
    // fails too. The nickname is saved and restored above without being registered.
    for (const auto& [name, kind] : kinds)
        EXPECT_EQ(userParams->kinds.value(QString::fromUtf8(name), palettehub::TPlugInParamType(0)), kind) << name;
    EXPECT_FALSE(userParams->kinds.contains(QStringLiteral("登录昵称/Other_Name")));
}

// An empty store means type "0" with remembering switched on, not an empty type or a cleared flag.
TEST_F(LoginSequenceTest, AFreshStoreGivesAnAccountLoginThatRemembers)
{
    const TDMLogin& login = CreateDMLogin();
    EXPECT_EQ(login.LoginType(), QStringLiteral("0"));
    EXPECT_TRUE(login.RemPass());
    EXPECT_TRUE(login.UserName().isEmpty());
}

TEST_F(LoginSequenceTest, ASecondLoginWhileOneRunsIsIgnored)
{
    TDMLogin& login = accountLogin(QStringLiteral("demo"), QStringLiteral("zordemo"), true);
    // Both start as true, so the test also fails if the hook never runs.
    bool second = true;
    bool other = true;
    // The hook runs inside the outer Login, which makes these calls re-entrant. Each must return
    // false at once: one check, one notice and no page opened.
    dataCentre->duringWait = [&] {
        second = login.Login();
        other = login.OtherLogin(1);
    };
    log->clear();

    EXPECT_TRUE(login.Login());
    EXPECT_FALSE(second);
    EXPECT_FALSE(other);
    EXPECT_EQ(calls(QStringLiteral("QPLLoginCheck")).size(), 1);
    EXPECT_TRUE(calls(QStringLiteral("Navigate")).isEmpty());
    EXPECT_EQ(calls(QStringLiteral("SendAppMessage")).size(), 1);
}

// The page's answer carries its own type, UIN and token. If DoLogin took them over in mid-login,
// the notice would be that of an external account; it stays "0;;demo;1", and the page's token is
// not stored.
TEST_F(LoginSequenceTest, APageAnsweringWhileALoginRunsChangesNothingOfIt)
{
    TDMLogin& login = accountLogin(QStringLiteral("demo"), QStringLiteral("zordemo"), true);
    dataCentre->duringWait = [&] {
        login.DoLogin({QStringLiteral("PAGE-TOKEN"), QStringLiteral("昵称"), QStringLiteral("4"), QStringLiteral("900"),
                       QStringLiteral("TICKET")});
    };
    log->clear();

    EXPECT_TRUE(login.Login());
    EXPECT_EQ(login.LoginType(), QStringLiteral("0"));
    EXPECT_TRUE(login.Uin().isEmpty());
    EXPECT_EQ(stored("登录设置", "Login_Type"), QStringLiteral("0"));
    EXPECT_NE(stored("登录设置", "Access_Token"), QStringLiteral("PAGE-TOKEN"));
    EXPECT_EQ(calls(QStringLiteral("SendAppMessage")), QStringList{QStringLiteral("SendAppMessage Crier|message_product|0;;demo;1||0|0")});
}

// The exception must not reach the caller: Login returns false and the running flag is cleared,
// without which later logins would be ignored as second ones. The error gives exactly one report
// line, naming the package, module and method.
TEST_F(LoginSequenceTest, AnErrorInsideTheLoginIsReportedAndEndsIt)
{
    auto debug = std::make_shared<servicefakes::RecordingDebug>();
    servicefakes::Assigned<ZorPlugInterface::IDebugServers> debugServers(ZorPlugInterface::DebugServers, debug);
    loginServices->duringCheck = [] { throw std::runtime_error("check broke"); };
    TDMLogin& login = accountLogin(QStringLiteral("demo"), QStringLiteral("zordemo"), true);

    EXPECT_FALSE(login.Login());
    EXPECT_FALSE(login.IsLoggingIn());
    ASSERT_EQ(debug->lines().size(), 1);
    EXPECT_EQ(debug->lines().front(), QStringLiteral("L1Login.bpl->LoginDM->Login 发生错误!错误信息:check broke"));
}

}  // namespace
}  // namespace L1Login
