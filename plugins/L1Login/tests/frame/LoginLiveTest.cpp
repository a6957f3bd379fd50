// The login frame against the data server started in the test's process.
#include "L1Login/datamodule/LoginFiles.h"
#include "L1Login/frame/PhonePanel.h"

#include "EventWait.h"
#include "FrameFakes.h"
#include "LiveLogin.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace L1Login {
namespace {

using namespace ZorPlugInterface;
using namespace livelogin;

// Types the account into the frame and clicks its login button.
std::function<void(TLoginFrm&)> typeAndClick(const QString& userName, const QString& password, bool remember)
{
    return [=](TLoginFrm& frame) {
        control<QLineEdit>(frame, "Edt_UserName").setText(userName);
        control<QLineEdit>(frame, "Edt_Password").setText(password);
        control<QCheckBox>(frame, "Chk_RemPWord").setChecked(remember);
        frame.LoginButton().click();
        // A refused login leaves the window open.
        if (const TLoginWL* window = LoginWL(); window && window->isVisible())
            ZorLoginServices->CancelLogin();
    };
}

class LoginLiveTest : public LiveLoginFixture {};

}  // namespace

// The demo account logs in from the frame and is remembered with its password
// encrypted; the next login window logs in by itself 200 ms after it opens.
TEST_F(LoginLiveTest, TheDemoAccountLogsInAndTheNextWindowLogsInByItself)
{
    ASSERT_TRUE(logIn(false, typeAndClick(Demo, DemoPassword, true)));
    EXPECT_EQ(LoginUserInfo->GetLoginUserName(), Demo);
    EXPECT_EQ(params_->GetParamValue(QStringLiteral("主系统"), QStringLiteral("产品名称")), "证券交易终端");
    EXPECT_EQ(stored("用户名"), Demo);
    EXPECT_FALSE(stored("密码").isEmpty());
    EXPECT_FALSE(stored("密码").contains(DemoPassword));
    EXPECT_EQ(storedPassword(), DemoPassword);
    EXPECT_EQ(stored("是否记住密码"), "1");
    EXPECT_EQ(stored("Login_Type"), "0");
    EXPECT_FALSE(testsupport::readFile(folder("ZorUser.dat")).contains(DemoPassword.toUtf8()));
    EXPECT_TRUE(log_->contains(QStringLiteral("RequestInit")));

    LoginUserInfo->UnLogin();
    bool startedDisabled = false;
    QElapsedTimer sinceOpened;
    sinceOpened.start();
    ASSERT_TRUE(logIn(true, [&](TLoginFrm& frame) { startedDisabled = !frame.ButtonsEnabled(); }));
    EXPECT_GE(sinceOpened.elapsed(), TLoginFrm::RememberedLoginDelayMs);
    EXPECT_TRUE(startedDisabled) << "the frame waits for the remembered login";
    EXPECT_EQ(LoginUserInfo->GetLoginUserName(), Demo);
    EXPECT_TRUE(LoginUserInfo->GetIsOnline());
}

// What an account login leaves in the user's parameters: a refused one
// nothing, one without the remember flag no password.
TEST_F(LoginLiveTest, TheStoredAccountFollowsTheOutcomeAndTheRememberFlag)
{
    struct Case {
        const char* what;
        QString password;
        bool remember;
        bool loggedIn;
        QString userName;
        const char* rememberFlag;
    };
    const Case cases[] = {
        {"wrong password", QStringLiteral("wrong"), true, false, QString(), "1"},
        {"not remembered", DemoPassword, false, true, Demo, "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(logIn(false, typeAndClick(Demo, c.password, c.remember)), c.loggedIn);
        EXPECT_EQ(LoginUserInfo->GetIsOnline(), c.loggedIn);
        EXPECT_EQ(stored("用户名"), c.userName);
        EXPECT_EQ(stored("密码"), "");
        EXPECT_EQ(stored("是否记住密码"), c.rememberFlag);
        EXPECT_EQ(stored("Login_Type"), "0");
        LoginUserInfo->UnLogin();
    }
}

// The login without an account gets the free product's rights.
TEST_F(LoginLiveTest, TheFreeLoginLogsInWithoutAnAccount)
{
    ASSERT_TRUE(logIn(false, [](TLoginFrm& frame) { frame.imgFreeLoginClick(); }));
    EXPECT_EQ(params_->GetParamValue(QStringLiteral("主系统"), QStringLiteral("产品名称")), "证券交易终端（免费体验版）");
    EXPECT_EQ(stored("Login_Type"), "-1");
}

// The phone panel's sign-up and reset reach the account site, and the panel
// shows what it answers; one connection, so five requests at most.
TEST_F(LoginLiveTest, ThePhonePanelShowsTheServersAnswers)
{
    CreateDMLoginForm();
    auto lock = std::make_unique<loginfakes::FakeTimer>();
    loginfakes::FakeTimer& signUpLock = *lock;
    TLoginFrm frame({nullptr, nullptr, std::move(lock)});
    const TPromptTexts& texts = DMLogin()->Texts();
    struct Case {
        const char* phone;
        bool signUp;
        QString info;
        int state;
        bool locks;
    };
    const Case cases[] = {
        {"12345", true, GetErrorDes(2000, QStringLiteral("手机号码长度不正确。")), TPhonePanel::WrongLength, false},
        {"13800138000", true, texts.cpOkInfo, TPhonePanel::NoState, true},
        {"13800138000", true, texts.cpFindPw, TPhonePanel::HasAccount, false},
        {"13900000000", false, GetErrorDes(103, QStringLiteral("手机号码不存在，请重新输入。")),
         TPhonePanel::NotRegistered, false},
        {"13800138000", false, texts.cpHvGetNewPWD, TPhonePanel::NoState, false},
    };
    TPhonePanel& panel = frame.PhonePanel();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.phone);
        c.signUp ? frame.lblRegisterClick() : frame.DoGetPassword();
        panel.PhoneEdit().setText(QString::fromLatin1(c.phone));
        const QString waiting = c.signUp ? texts.cpRegWaitStr : texts.cpGetPwdWaitStr;
        panel.Send();
        EXPECT_EQ(panel.InfoText(), waiting);
        EXPECT_TRUE(testsupport::waitUntil([&] { return panel.InfoText() != waiting; }));
        EXPECT_EQ(panel.InfoText(), c.info);
        EXPECT_EQ(panel.State(), c.state);
        EXPECT_EQ(panel.SignUpLocked(), c.locks);
        if (signUpLock.IsActive())
            signUpLock.Fire();
    }
}

}  // namespace L1Login
