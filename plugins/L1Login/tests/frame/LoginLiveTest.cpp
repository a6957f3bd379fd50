// The login frame against the data server started in the test's process: the
// framework's login window and login check with their parameter stores in a
// test folder, the package's drive and frame, and the data centre faked.
#include "L1Login/datamodule/LoginDM.h"
#include "L1Login/datamodule/LoginFiles.h"
#include "L1Login/drive/LoginPlugDrive.h"
#include "L1Login/frame/LoginFrame.h"
#include "L1Login/frame/PhonePanel.h"

#include "EventWait.h"
#include "FrameFakes.h"
#include "LoginFakes.h"
#include "TestFiles.h"
#include "TestServer.h"

#include "DataServer/ServerConfig.h"
#include "ZorPlugInterface/login/DownServices.h"
#include "ZorPlugInterface/login/LoginForm.h"
#include "ZorPlugInterface/login/LoginWindow.h"
#include "ZorPlugInterface/login/SecretParams.h"
#include "palettehub/ParamServices.h"
#include "qpl/Control.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>

namespace L1Login {
namespace {

using namespace std::chrono_literals;
using namespace ZorPlugInterface;
using servicefakes::Assigned;

const QString LoginSection = QStringLiteral("登录设置");
const QString Demo = QStringLiteral("demo");
const QString DemoPassword = QStringLiteral("zordemo");

// The shipped demo account and the shipped account site (the free login's
// rights, the sign-up and reset answers) on the test server.
void shippedAccounts(dataserver::ServerConfig& config)
{
    QString error;
    const std::optional<dataserver::ServerConfig> shipped =
        dataserver::loadServerConfig(QStringLiteral(SHIPPED_SERVER_CONFIG), &error);
    ASSERT_TRUE(shipped) << error.toStdString();
    const dataserver::Account* demo = shipped->account(Demo);
    ASSERT_NE(demo, nullptr);
    config.accounts.push_back(*demo);
    config.accountSite = shipped->accountSite;
}

// The product name is the one right the tests read.
class ProductNameRight : public IServerAddressListServices {
public:
    QString GetNameByID(int id) override { return id == 2 ? QStringLiteral("主系统:产品名称") : QString(); }
};

// Acts on the login window once it shows, and closes it should it still be
// open after a generous time, so that a failing test cannot hang.
class WindowDriver {
public:
    explicit WindowDriver(std::function<void(TLoginFrm&)> act)
    {
        poll_.setInterval(10);
        QObject::connect(&poll_, &QTimer::timeout, [this, act = std::move(act)] {
            const TLoginWL* window = LoginWL();
            const auto drive = std::dynamic_pointer_cast<TZorLoginPlugDrive>(ZorLoginPlugDrive.get());
            if (window && window->isVisible() && drive && drive->Frame()) {
                poll_.stop();
                act(*drive->Frame());
            }
        });
        poll_.start();
        watchdog_.setSingleShot(true);
        QObject::connect(&watchdog_, &QTimer::timeout, [] {
            if (TLoginWL* window = LoginWL()) {
                ADD_FAILURE() << "the login window stayed open";
                window->reject();
            }
        });
        watchdog_.start(30s);
    }

private:
    QTimer poll_;
    QTimer watchdog_;
};

template <typename Control>
Control& control(const TLoginFrm& frame, const char* name)
{
    auto* found = frame.findChild<Control*>(QString::fromLatin1(name));
    if (!found)
        throw std::logic_error(name);
    return *found;
}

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

class LoginLiveTest : public ::testing::Test {
protected:
    LoginLiveTest()
        : server_(shippedAccounts),
          log_(std::make_shared<QStringList>()),
          params_(std::make_shared<palettehub::TParamServices>(folder("Zor.dat"))),
          userParams_(std::make_shared<palettehub::TParamServices>(folder("ZorUser.dat"))),
          drive_(std::make_shared<TZorLoginPlugDrive>())
    {
        assign(ParamServices, params_);
        assign(UserParamServices, userParams_);
        assign(SysWorkDataPath, std::make_shared<servicefakes::FolderWorkPaths>(folder("work")));
        assign(PlugSystemInfo, std::make_shared<servicefakes::NullPlugSystemInfo>());
        assign(ServerAddressListServices, std::make_shared<ProductNameRight>());
        // The prompt texts and error texts of the account site are the built-in ones.
        testsupport::writeFile(folder("work/Config/WebInfo.txt"), "[login]\ncanRegister=1\n");
        assign<IZorLoginPlugDrive>(ZorLoginPlugDrive, drive_);
        SetDMLoginParts({std::make_shared<loginfakes::FakeDataCentre>(log_), nullptr});
    }

    void SetUp() override
    {
        testsupport::writeFile(folder("cfg") + QStringLiteral("/qpl.ini"),
                               QStringLiteral("[Server]\nHost=127.0.0.1\nPort=%1\n").arg(server_.port()).toUtf8());
        control_.SetAppFootPath(folder("app"));
        control_.SetLogFullPath(folder("log"));
        control_.SetCfgFullPath(folder("cfg"));
        control_.SetActive(true);
        DownServicesInit();
    }

    void TearDown() override
    {
        DownServicesFinal();
        drive_->ClearFrame();
        FreeDMLogin();
        SetDMLoginParts({});
        control_.SetActive(false);
    }

    QString folder(const char* name) const { return temp_.filePath(QLatin1StringView(name)); }

    template <typename Service>
    void assign(ServiceVariable<Service>& variable, std::type_identity_t<std::shared_ptr<Service>> service)
    {
        assigned_.push_back(std::make_shared<Assigned<Service>>(variable, std::move(service)));
    }

    // The login window with the package's frame, acted on once it shows.
    bool logIn(bool autoLogin, std::function<void(TLoginFrm&)> act)
    {
        WindowDriver driver(std::move(act));
        return LoginUserInfo->Login(autoLogin);
    }

    QString stored(const char* name) const { return userParams_->GetParamValue(LoginSection, QString::fromUtf8(name)); }
    QString storedPassword() const { return ReadSecretParam(*userParams_, LoginSection, QStringLiteral("密码")); }

    QTemporaryDir temp_;
    dataserver::test::TestServer server_;
    qpl::TQPLOSGIControl control_;
    loginfakes::CallLog log_;
    std::shared_ptr<palettehub::TParamServices> params_;
    std::shared_ptr<palettehub::TParamServices> userParams_;
    std::shared_ptr<TZorLoginPlugDrive> drive_;
    std::vector<std::shared_ptr<void>> assigned_;
};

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
