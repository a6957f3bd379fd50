// The external-account login of the data module: the page's address, the
// window's delayed showing, and the login the page's answer starts.
#include "LoginFakes.h"

#include "EventWait.h"

#include "ZorShare100/Md5.h"
#include "ZorShare100/MachineId.h"

#include <QGuiApplication>
#include <QScreen>
#include <QUrlQuery>

#include <gtest/gtest.h>

namespace L1Login {
namespace {

// Adds a writer for the page file and a reader for the address that OtherLogin hands to the fake
// window; the tests then judge a run by that window, the module's getters and the call log.
class OtherLoginTest : public loginfakes::LoginFixture {
protected:
    // Must run before OtherLogin, which takes its pages from this file. The three sections differ
    // in title and address, so a mixed-up page shows in the checks, while the size and timeoutMs
    // are shared by all three.
    void writePages(int timeoutMs = 10000)
    {
        QStringList lines;
        for (int page = 1; page <= 3; ++page)
            lines << QStringLiteral("[OtherLogin%1]").arg(page) << QStringLiteral("title=站点%1").arg(page)
                  << QStringLiteral("loginurl=http://127.0.0.1:9101/Site/OtherLogin/%1").arg(page)
                  << QStringLiteral("height=300") << QStringLiteral("width=400")
                  << QStringLiteral("timeout=%1").arg(timeoutMs);
        writeConfig(QStringLiteral("WebInfo.txt"), lines);
    }

    QString addressValue(const char* key) const
    {
        // Takes the text after the first '?' and undoes the percent escapes of the value. A key
        // that is not there gives an empty string.
        const QString& address = otherLoginWindow->address;
        return QUrlQuery(address.mid(address.indexOf(u'?') + 1)).queryItemValue(QString::fromLatin1(key), QUrl::FullyDecoded);
    }
};

TEST_F(OtherLoginTest, EachPageOpensWithItsLoginTypeInTheAddress)
{
    writePages();
    setProductNo(QStringLiteral("36"));
    writeConfig(QStringLiteral("Upgrade.ini"), {QStringLiteral("[Upgrade]"), QStringLiteral("LastDate=2024-06-14(V5.3.12)")});
    TDMLogin& login = CreateDMLogin();
    const QString serial = ZorShare100::GetIdeSerialNumber();
    for (int page = 1; page <= 3; ++page) {
        SCOPED_TRACE(page);
        // The fake window gives no answer here, so the login reports false, yet the login type is
        // already set: pages 1, 2 and 3 become types 3, 4 and 5.
        EXPECT_FALSE(login.OtherLogin(page));
        EXPECT_TRUE(otherLoginWindow->address.startsWith(QStringLiteral("http://127.0.0.1:9101/Site/OtherLogin/%1?").arg(page)));
        EXPECT_EQ(addressValue("login_type"), QString::number(page + 2));
        EXPECT_EQ(login.LoginType(), QString::number(page + 2));
        // The last two fields come from the setup above: the product number 36, and V5.3.12 from
        // LastDate cut down to 5.3.
        EXPECT_EQ(addressValue("report"), QStringLiteral("NKTLV_0_0_0|74_%1_36_5.3").arg(serial));
        EXPECT_EQ(addressValue("disk_sn"), ZorShare100::MD5UpperHex(serial.toUtf8()));
    }
    // The log has gathered the calls of all three rounds, so the last entry belongs to page 3.
    EXPECT_EQ(calls(QStringLiteral("Prepare")).last(), QStringLiteral("Prepare 站点3"));
}

TEST_F(OtherLoginTest, AnUnknownPageIsAnAccountLoginType)
{
    writePages();
    TDMLogin& login = CreateDMLogin();
    // Page 4 has no section, and the type falls back to 0 instead of following the page + 2 rule
    // to 6.
    login.OtherLogin(4);
    EXPECT_EQ(login.LoginType(), QStringLiteral("0"));
    EXPECT_EQ(addressValue("login_type"), QStringLiteral("0"));
}

TEST_F(OtherLoginTest, WithoutWebInfoTheWindowGetsNoAddress)
{
    CreateDMLogin().OtherLogin(1);
    EXPECT_EQ(otherLoginWindow->address, QString());
    EXPECT_EQ(calls(QStringLiteral("Prepare")), QStringList{QStringLiteral("Prepare ")});
}

TEST_F(OtherLoginTest, TheRememberedTokenGoesToThePageAndTheFreeUserFlagIsCleared)
{
    writePages();
    // The '&' is deliberate: put into the address unescaped it would end the value, and the reader
    // would see just OLD.
    userParams->values.insert(loginfakes::FakeParamStore::key(QStringLiteral("登录设置"), QStringLiteral("Access_Token")),
                              QStringLiteral("OLD&TOKEN"));
    TDMLogin& login = CreateDMLogin();
    // Starts from 1 so that the 0 below can come only from OtherLogin clearing it.
    login.SetFreeUser(1);
    login.OtherLogin(2);
    EXPECT_EQ(addressValue("access_token"), QStringLiteral("OLD&TOKEN"));
    EXPECT_EQ(login.FreeUser(), 0);
}

TEST_F(OtherLoginTest, ThePageAnswerIsLoggedInWithThePagesOwnLoginType)
{
    writePages();
    otherLoginWindow->answered = true;
    otherLoginWindow->duringModal = [](loginfakes::FakeOtherLoginWindow& window) {
        // The answer is read by position: token, name, login type, uin, ticket. Type 7 differs
        // from the 3 that page 1 gives, so finding 7 afterwards shows that the answer's type
        // replaced the page's.
        window.onLogin({QStringLiteral("NEWTOKEN"), QStringLiteral("模拟 用户1"), QStringLiteral("7"),
                        QStringLiteral("900123"), QStringLiteral("TICKET")});
    };
    TDMLogin& login = CreateDMLogin();
    // Drops what creating the module logged, so the counts below cover the login alone.
    log->clear();

    EXPECT_TRUE(login.OtherLogin(1));
    EXPECT_EQ(login.LoginType(), QStringLiteral("7"));
    EXPECT_EQ(login.Uin(), QStringLiteral("900123"));
    EXPECT_EQ(login.Ticket(), QStringLiteral("TICKET"));
    EXPECT_EQ(login.AccessToken(), QStringLiteral("NEWTOKEN"));
    EXPECT_EQ(login.OtherName(), QStringLiteral("模拟 用户1"));
    EXPECT_EQ(calls(QStringLiteral("QPLLoginCheck")).size(), 1);
    EXPECT_EQ(calls(QStringLiteral("SendAppMessage")),
              QStringList{QStringLiteral("SendAppMessage Crier|message_product|900123;;1;1||0|0")});
}

TEST_F(OtherLoginTest, TheWindowIsShownCentredOnceItsTimeHasPassedUnlessThePageShowsItFirst)
{
    writePages(20);
    bool changeUrl = false;
    // Captures changeUrl by reference, so the second run uses the same hook with the flag
    // switched.
    otherLoginWindow->duringModal = [&](loginfakes::FakeOtherLoginWindow& window) {
        if (changeUrl)
            window.onChangeUrl();
        // Waits inside the modal phase, where the showing is due. The first run ends as soon as a
        // rectangle is recorded; the second is expected to use up its 100 ms, five times the
        // page's 20 ms.
        testsupport::waitUntil([&] { return window.shownAt.isValid(); }, std::chrono::milliseconds(changeUrl ? 100 : 5000));
    };
    TDMLogin& login = CreateDMLogin();
    login.OtherLogin(1);
    const QRect desktop = QGuiApplication::primaryScreen()->geometry();
    // On a 1920 x 1080 screen, for example, this is x = 760 and y = 390.
    EXPECT_EQ(otherLoginWindow->shownAt, QRect((desktop.width() - 400) / 2, (desktop.height() - 300) / 2, 400, 300));

    // The first run's rectangle would end the second wait at once and fail the last check.
    otherLoginWindow->shownAt = QRect();
    changeUrl = true;
    login.OtherLogin(1);
    EXPECT_EQ(otherLoginWindow->shownAt, QRect());
}

}  // namespace
}  // namespace L1Login
