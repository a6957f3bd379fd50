// The login against a data server started by the test on a free loopback
// port, with the host's services faked.
#include "ZorPlugInterface/login/DownServices.h"
#include "ZorPlugInterface/login/LoginForm.h"
#include "ZorPlugInterface/login/LoginSrvDM.h"
#include "ZorPlugInterface/login/LoginWindow.h"
#include "ZorPlugInterface/packages/NoticeBus.h"
#include "ZorPlugInterface/product/ProxyInfo.h"
#include "ZorPlugInterface/login/SecretParams.h"
#include "ZorPlugInterface/login/UserBehaviorProc.h"
#include "ZorPlugInterface/ui/ZorMenuInterface.h"
#include "ZorPlugInterface/ui/ZorMessageBox.h"

#include "CodeNumFakes.h"
#include "MessageBoxFakes.h"
#include "ServiceFakes.h"
#include "TestFiles.h"
#include "TestServer.h"

#include "ZorShare100/Scrambler.h"
#include "classlib/Gbk.h"
#include "DataServer/LoginService.h"
#include "palettehub/ParamServices.h"
#include "qpl/Control.h"
#include "qpl/LoginResults.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QMap>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

using namespace ZorPlugInterface;
using namespace std::chrono_literals;
using servicefakes::Assigned;

namespace {

// The tests read values back under the same section and name that the login writes, so these texts
// must match its own exactly.
const QString MainSection = QStringLiteral("主系统");
const QString LoginSection = QStringLiteral("登录设置");
const QString ProxySection = QStringLiteral("代理设置");
const QString Alice = QString::fromLatin1(dataserver::test::Active);

// The host as the login sees it. Its system path is the folder where the import test puts the old
// Config.ini.
class LoginSystemInfo : public IPlugSystemInfo {
public:
    explicit LoginSystemInfo(QString sysPath) : sysPath_(std::move(sysPath)) {}
    QString GetCurPlugInName() override { return {}; }
    void SetCurPlugInName(const QString&) override {}
    QString GetSysPath() override { return sysPath_; }
    bool GetIsExit() override { return false; }
    void AfterPopupClosed() override { popupClosed = true; }
    bool GetPostLoginEnabled() override { return true; }
    QWidget* GetMainForm() override { return nullptr; }
    void ShowPanelPage(QWidget*) override {}
    void ShowFramePage(QWidget*) override {}
    void PrepareWindow(QWidget*) override {}

    // Expected to be set after a login through the window and also after a silent attempt that
    // failed.
    bool popupClosed = false;

private:
    QString sysPath_;
};

// Records what the login does with addresses instead of carrying it out, so that a test can look
// at the calls afterwards.
class LoginAddresses : public servicefakes::NullAddressServices {
public:
    // Keeps the item itself, so that a test can enter it or ask for its visibility after the
    // login. A later item with the same number replaces the earlier one.
    void RegisterAddress(const IAddressItemPtr& item) override { registered[item->GetAddressNo()] = item; }
    void EnterAddress(int addressNo, const QString& param) override { entered.emplace_back(addressNo, param); }
    void EnterAddressByName(const QString& name, const QString& param) override
    {
        enteredByName.emplace_back(name, param);
    }
    void ChangeCurCode(const QString&, int, int) override { codeChanged = true; }
    void AddServerAddress(int functionId, const QString&, const QString&, const QString&, int, int) override
    {
        // Kept in the order of the calls, which the test of the rights compares as well.
        reported.append(functionId);
    }

    QMap<int, IAddressItemPtr> registered;
    QList<int> reported;
    std::vector<std::pair<int, QString>> entered;
    std::vector<std::pair<QString, QString>> enteredByName;
    // Stays set once it is true; a test that wants to see a second call has to clear it first.
    bool codeChanged = false;
};

// Ids 1 and 2 answer with a section and a name joined by a colon. The full login test finds the
// matching values in the user's parameters under just that section and name. An unknown id gives
// an empty text.
class LoginServerNames : public IServerAddressListServices {
public:
    QString GetNameByID(int id) override
    {
        static const QMap<int, QString> names = {{100, QStringLiteral("行情报价")},
                                                 {120, QStringLiteral("个股资料")},
                                                 {140, QStringLiteral("深度数据")},
                                                 {1, QStringLiteral("主系统:产品号")},
                                                 {2, QStringLiteral("主系统:产品名称")}};
        return names.value(id);
    }
};

// Keeps the published notices with their values and ignores additions and deletions of listeners.
class RecordingNotices : public INoticeItems {
public:
    void Add(quint32, TChangeKey) override {}
    void Delete(quint32, TChangeKey) override {}
    void AddNotice(TChangeKey key, qint32 value) override { notices.emplace_back(key, value); }
    bool GetActive() override { return true; }
    void SetActive(bool) override {}

    std::vector<std::pair<TChangeKey, qint32>> notices;
};

class LoginCodeNums : public servicefakes::NullCodeNumServices {
public:
    void CloseLevel2() override { level2Closed = true; }
    void InitSysMaker() override { sysMakerRead = true; }
    // 30 is the edition for which the login is expected to call CloseLevel2.
    int GetSysMaker() override { return 30; }

    bool sysMakerRead = false;
    bool level2Closed = false;
};


class LoginPlatform : public IPlatSrvInft {
public:
    void SendAppMessage(const QString& receiver, const QString&, const QString& param, const QString&, int,
                        int) override
    {
        // Receiver and parameter go into one text, so a single comparison covers both; the other
        // arguments are dropped.
        messages.append(receiver + u'|' + param);
    }
    QStringList messages;
};

// The login plug-in with a fixed account; it keeps the texts it is shown.
class AccountDrive : public servicefakes::NullLoginPlugDrive {
public:
    AccountDrive(QString userName, QString password) : userName_(std::move(userName)), password_(std::move(password))
    {
    }
    // The texts pile up in order, so labels.back() is the one a user would be reading last.
    void DisplayLabel(const QString& text) override { labels.append(text); }
    QString GetLoginUserName() override { return userName_; }
    QString GetUserName() override { return userName_; }
    QString Getpassword() override { return password_; }
    bool IsAutoLoginOk() override { return autoLoginOk; }

    QStringList labels;
    // While this is false, a silent login through this drive fails; the silent login test switches
    // it on for its second attempt.
    bool autoLoginOk = false;

private:
    QString userName_;
    QString password_;
};

// Differs from 400 x 300 in both directions, so that the two sizes the window passes through can
// be told apart.
const QSize FrameSize(631, 368);

// The login package as the login window meets it: its frame sets the window
// to 400 x 300, and to the frame's size when the frame is made; the drive
// frees the frame and notes the calls of the window and the login service.
class FrameDrive : public AccountDrive {
public:
    FrameDrive() : AccountDrive(Alice, dataserver::test::passwordOf(Alice)) {}

    QWidget* MakeFrame() override
    {
        calls << QStringLiteral("MakeFrame");
        setWindowSize(QSize(400, 300));
        // A silent attempt has no window, so nothing is noted then. That is why each case of the
        // window test ends with exactly one size.
        if (const TLoginWL* window = LoginWL())
            windowSizes << window->size();
        // The frame is made once and its size is announced only then. If a silent attempt made it
        // before the window existed, this call leaves the window at 400 x 300, and the window
        // itself has to take the size of the frame it receives.
        if (!frame) {
            frame = new QWidget;
            frame->resize(FrameSize);
            setWindowSize(FrameSize);
        }
        return frame;
    }
    void MakeFrameDM() override { calls << QStringLiteral("MakeFrameDM"); }
    void AutoLogin() override { calls << QStringLiteral("AutoLogin"); }
    void ClearFrame() override
    {
        calls << QStringLiteral("ClearFrame");
        // Deleting the frame also turns the QPointer null, which is how the test sees that it is
        // gone. Without a frame the delete does nothing.
        delete frame;
    }
    void ClearFrameDM() override { calls << QStringLiteral("ClearFrameDM"); }

    // Turns null whoever destroys the widget, so ClearFrame cannot delete it a second time if its
    // parent window was quicker.
    QPointer<QWidget> frame;
    QStringList calls;
    // The window's size once MakeFrame set it to 400 x 300.
    QList<QSize> windowSizes;

private:
    static void setWindowSize(const QSize& size)
    {
        // The size is dropped when no login service is assigned.
        if (const auto login = ZorLoginServices.get())
            login->SetWinSize(size.width(), size.height());
    }
};

// Sets up a complete login environment for each test: a server, a control connected to it,
// parameter stores in a temporary folder and recording fakes for the host's services. The login
// plug-in is left out, since each test chooses its own drive or none.
class LoginTest : public ::testing::Test {
protected:
    // adjust changes the configuration the server is constructed with, for settings a test needs
    // from the start. Faults can still be set later through setFaults.
    explicit LoginTest(const std::function<void(dataserver::ServerConfig&)>& adjust = {})
        : server_(adjust),
          systemInfo_(std::make_shared<LoginSystemInfo>(folder("sys"))),
          addresses_(std::make_shared<LoginAddresses>()),
          notices_(std::make_shared<RecordingNotices>()),
          codeNums_(std::make_shared<LoginCodeNums>()),
          params_(std::make_shared<palettehub::TParamServices>(folder("Zor.dat"))),
          userParams_(std::make_shared<palettehub::TParamServices>(folder("ZorUser.dat"))),
          behavior_(std::make_shared<TUserBehaviorProc>())
    {
        assign(PlugSystemInfo, systemInfo_);
        assign(AddressServices, addresses_);
        assign(ServerAddressListServices, std::make_shared<LoginServerNames>());
        assign(DownDataNoticeServices, notices_);
        assign(CodeNumServices, codeNums_);
        assign(ParamServices, params_);
        assign(UserParamServices, userParams_);
        assign(UserBehaviorProc, behavior_);
        assign(SysWorkDataPath, std::make_shared<servicefakes::FolderWorkPaths>(folder("work")));
    }

    void SetUp() override
    {
        // The file names the port the server actually got, so it can only be written once the
        // server exists, and it has to be there before the control becomes active.
        testsupport::writeFile(folder("cfg") + QStringLiteral("/qpl.ini"),
                               QStringLiteral("[Server]\nHost=127.0.0.1\nPort=%1\n").arg(server_.port()).toUtf8());
        control_.SetAppFootPath(folder("app"));
        control_.SetLogFullPath(folder("log"));
        control_.SetCfgFullPath(folder("cfg"));
        // Comes last because the control needs its folders, above all the one with qpl.ini, before
        // it starts.
        control_.SetActive(true);
    }

    void TearDown() override
    {
        // The login's services end while the control is still active. This also runs after tests
        // that never called DownServicesInit.
        DownServicesFinal();
        control_.SetActive(false);
    }

    // Only puts the path together; the folder or file need not exist.
    QString folder(const char* name) const { return temp_.filePath(QLatin1StringView(name)); }

    // May be called several times in one test. The latest drive is then the assigned one, and the
    // earlier assignments stay in assigned_ until the test ends.
    std::shared_ptr<AccountDrive> useDrive(const QString& userName, const QString& password)
    {
        auto drive = std::make_shared<AccountDrive>(userName, password);
        assign(ZorLoginPlugDrive, drive);
        return drive;
    }

    // Assigns a service until the end of the test.
    template <typename Service>
    void assign(ServiceVariable<Service>& variable, std::type_identity_t<std::shared_ptr<Service>> service)
    {
        // type_identity_t keeps the second argument out of the template deduction: Service follows
        // from the variable alone, and a pointer to a derived fake converts to it.
        assigned_.push_back(std::make_shared<Assigned<Service>>(variable, std::move(service)));
    }

    void setFaults(const std::function<void(dataserver::FaultInjection&)>& change)
    {
        // The server's fault settings are reached through call, which hands the server object to
        // the lambda.
        server_.call([&](dataserver::DataServer& server) { change(server.faults()); });
    }

    // Counts only the notice with the value -1. The notices are never cleared, so a true answer
    // means it was published at some time during the test.
    bool loginEndPublished() const
    {
        return std::ranges::find(notices_->notices, std::pair<TChangeKey, qint32>(ZorCommandKey::CKLoginEnd, -1))
               != notices_->notices.end();
    }

    // Declared first because the initialisers of the stores below already ask folder() for paths;
    // for the same reason it is destroyed last.
    QTemporaryDir temp_;
    dataserver::test::TestServer server_;
    qpl::TQPLOSGIControl control_;
    std::shared_ptr<LoginSystemInfo> systemInfo_;
    std::shared_ptr<LoginAddresses> addresses_;
    std::shared_ptr<RecordingNotices> notices_;
    std::shared_ptr<LoginCodeNums> codeNums_;
    // The installation's parameters, apart from the user's in the next member but one line down:
    // the product title is expected in both, the user number and the proxy settings in the user's
    // store.
    std::shared_ptr<palettehub::TParamServices> params_;
    std::shared_ptr<palettehub::TParamServices> userParams_;
    std::shared_ptr<TUserBehaviorProc> behavior_;
    // Declared last and so destroyed first: the assignments end while the services, the control
    // and the server still exist. Each shared_ptr<void> remembers how to destroy its own Assigned
    // type.
    std::vector<std::shared_ptr<void>> assigned_;
};

// What the login package's frame does when its login button is clicked.
void clickLogin()
{
    const auto login = ZorLoginServices.get();
    // The order matters: files are fetched only after the account was accepted, and the window is
    // left only after both succeeded. Otherwise it stays open.
    if (login->QPLLoginCheck() && login->DownLoadFiles())
        login->ExitLogin();
}

// Acts on the login window once it is shown modally, and closes it should it
// still be open after a generous time, so that a failing test cannot hang.
class ModalWindowDriver {
public:
    // Has to be constructed before the call to Login, which blocks until the window closes. The
    // timers then fire from the window's own event loop.
    explicit ModalWindowDriver(std::function<void()> act)
    {
        poll_.setInterval(10);
        QObject::connect(&poll_, &QTimer::timeout, [this, act = std::move(act)] {
            if (TLoginWL* window = LoginWL(); window && window->isVisible()) {
                // Stopped before act runs, so that act happens once even if it processes events
                // for longer than the 10 ms interval.
                poll_.stop();
                act();
            }
        });
        poll_.start();
        watchdog_.setSingleShot(true);
        QObject::connect(&watchdog_, &QTimer::timeout, [] {
            if (TLoginWL* window = LoginWL()) {
                ADD_FAILURE() << "the login window stayed open";
                // Ends the modal loop, so Login returns and the test goes on with the failure
                // recorded.
                window->reject();
            }
        });
        watchdog_.start(30s);
    }

private:
    // Both timers are members and stop with the driver, so neither can fire into a later test, and
    // the captured this stays valid.
    QTimer poll_;
    QTimer watchdog_;
};

}  // namespace

// Follows one login from the click in the window to its traces in the fakes: address rights,
// titles, user number and code services.
TEST_F(LoginTest, ALoginThroughThePackagesFrameAppliesTheAccount)
{
    useDrive(Alice, dataserver::test::passwordOf(Alice));
    DownServicesInit();
    ModalWindowDriver driver(clickLogin);
    ASSERT_TRUE(LoginUserInfo->Login(false));

    // The window must be gone by the time Login returns.
    EXPECT_EQ(LoginWL(), nullptr);
    EXPECT_EQ(LoginUserInfo->GetLoginUserName(), Alice);
    EXPECT_TRUE(LoginUserInfo->GetIsOnline());
    EXPECT_TRUE(loginEndPublished());
    EXPECT_TRUE(addresses_->codeChanged);
    EXPECT_TRUE(systemInfo_->popupClosed);

    // The rights: 100 granted, 120 redirected to 130 with "600000", 140 hidden.
    EXPECT_EQ(addresses_->reported, (QList<int>{100, 120, 140}));
    // A right that is simply granted is reported, but gets no item of its own.
    EXPECT_FALSE(addresses_->registered.contains(100));
    const IAddressItemPtr redirected = addresses_->registered.value(120);
    ASSERT_NE(redirected, nullptr);
    // Entered without a parameter, so the "600000" noted by the fake must come from the
    // redirection itself.
    redirected->EnterAddress(QString());
    ASSERT_EQ(addresses_->entered.size(), 1u);
    EXPECT_EQ(addresses_->entered.front(), std::make_pair(130, QStringLiteral("600000")));
    ASSERT_NE(addresses_->registered.value(140), nullptr);
    EXPECT_FALSE(addresses_->registered.value(140)->GetIsVisible({}));

    // Titles, product and user number.
    EXPECT_EQ(params_->GetParamValue(MainSection, QStringLiteral("产品名称")), "标准版");
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), "标准版");
    EXPECT_EQ(userParams_->GetParamValue(MainSection, QStringLiteral("产品名称")), "标准版");
    EXPECT_EQ(userParams_->GetParamValue(MainSection, QStringLiteral("产品号")), "50");
    EXPECT_EQ(userParams_->GetParamValue(MainSection, QStringLiteral("UIN")), "10001");
    EXPECT_EQ(behavior_->GetLoginUserName(), "10001");
    EXPECT_EQ(behavior_->GetLoginCompUserName(), Alice);
    EXPECT_TRUE(codeNums_->sysMakerRead);
    EXPECT_TRUE(codeNums_->level2Closed) << "edition 30 has no level-2 data";

    // Remembering the account is the login package's: the framework keeps none of it.
    for (const char* name : {"用户名", "密码", "是否记住密码"})
        EXPECT_EQ(userParams_->GetParamValue(LoginSection, QString::fromUtf8(name)), "") << name;
}

// The one login screen is the package's: without it the login says so and
// answers false, and no login window opens.
TEST_F(LoginTest, WithoutALoginPackageTheLoginStopsWithAMessage)
{
    // Assigned in place of the usual debug service, so that the reason for the refusal can be read
    // from its lines.
    const auto debug = std::make_shared<servicefakes::RecordingDebug>();
    assign(DebugServers, debug);
    DownServicesInit();
    QString message;
    // Starts as true so that the check below also fails if the message box never appeared.
    bool windowOpen = true;
    // Has to be prepared before Login, which blocks in the message box until the button is
    // clicked.
    messageboxfakes::WhenModal([&](QWidget& dialog) {
        windowOpen = LoginWL() != nullptr;
        auto* box = dynamic_cast<ZorMessageBox::TFrmZorMsgBox*>(&dialog);
        if (!box) {
            // Any other dialog is closed to keep the test from hanging; message then stays empty
            // and the comparison reports it.
            dialog.close();
            return;
        }
        message = box->Lbl_Show->text();
        box->Btn_Ok->click();
    });
    EXPECT_FALSE(LoginUserInfo->Login(true));

    EXPECT_EQ(message, "没有安装登录插件，无法登录，程序将退出。");
    EXPECT_FALSE(windowOpen);
    EXPECT_TRUE(debug->lines().contains(QStringLiteral("no login package"))) << debug->lines().join(u'\n').toStdString();
    EXPECT_FALSE(LoginUserInfo->GetIsOnline());
    EXPECT_FALSE(loginEndPublished());

    // A check called directly, without the window's path, has to fail as well when no drive
    // supplies an account.
    EXPECT_FALSE(CreateDMLoginForm().QPLLoginCheck()) << "no account to check";
    EXPECT_EQ(DMLoginSrv()->GetLoginCompUserName(), "") << "nothing was sent";
}

// The window takes the frame, is 400 x 300 and then the frame's size (also
// when the silent attempt made the frame before the window existed), has the
// package start its remembered login only when the host asks for that, and
// has the frame and the package's login module freed when it goes.
TEST_F(LoginTest, TheWindowHostsTheLoginPackagesFrame)
{
    struct Case {
        bool silentAttemptFirst;
        bool autoLogin;
        QStringList calls;
    };
    const QString make = QStringLiteral("MakeFrame");
    const QString clear = QStringLiteral("ClearFrame");
    const QString clearDM = QStringLiteral("ClearFrameDM");
    const Case cases[] = {
        {false, true, {make, QStringLiteral("AutoLogin"), clear, clearDM}},
        {false, false, {make, clear, clearDM}},
        {true, true, {make, QStringLiteral("AutoLogin"), clear, clearDM}},
    };
    DownServicesInit();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.silentAttemptFirst << ' ' << c.autoLogin);
        const auto drive = std::make_shared<FrameDrive>();
        // Lives for one pass of the loop, so each case starts with a new drive and empty records.
        Assigned<IZorLoginPlugDrive> assignedDrive(ZorLoginPlugDrive, drive);
        if (c.silentAttemptFirst) {
            // Without autoLoginOk the attempt fails, but it has already made the frame. Its calls
            // are cleared afterwards, so that c.calls covers only the window's part.
            EXPECT_FALSE(LoginUserInfo->TestLogin());
            EXPECT_EQ(drive->calls, QStringList({make, QStringLiteral("MakeFrameDM")}));
            drive->calls.clear();
        }
        ModalWindowDriver driver([&] {
            const TLoginWL* window = LoginWL();
            // A failed ASSERT only leaves this lambda. CancelLogin is then not reached, and the
            // driver's watchdog closes the window.
            ASSERT_FALSE(drive->frame.isNull());
            EXPECT_EQ(drive->frame->parentWidget(), window);
            EXPECT_TRUE(drive->frame->isVisible());
            EXPECT_EQ(drive->frame->geometry(), QRect(QPoint(0, 0), FrameSize));
            EXPECT_EQ(window->size(), FrameSize);
            // Ends the modal loop without a login, which is why Login answers false.
            ZorLoginServices->CancelLogin();
        });
        EXPECT_FALSE(LoginUserInfo->Login(c.autoLogin));

        EXPECT_EQ(drive->windowSizes, QList<QSize>{QSize(400, 300)});
        EXPECT_EQ(drive->calls, c.calls);
        EXPECT_TRUE(drive->frame.isNull()) << "the package freed its frame";
        EXPECT_EQ(LoginWL(), nullptr);
        EXPECT_EQ(ZorLoginServices.get(), nullptr) << "the login module went with the window";
    }
}

TEST_F(LoginTest, ARefusalShowsTheTextOfItsResultCode)
{
    const auto drive = useDrive(Alice, dataserver::test::passwordOf(Alice));
    // The check runs without a login window here; its texts reach the drive all the same.
    TDMLoginForm& check = CreateDMLoginForm();
    // A small code, a code above 16 bits and a code without a text of its own.
    const std::uint32_t codes[] = {1009, 0x80004, 0x8000A};
    // The size check at the end needs three different texts. Cut to 16 bits, 0x80004 would arrive
    // as 4 and 0x8000A as 10, and the comparison with LoginResultText of the whole code would show
    // it.
    QSet<QString> shown;
    for (const std::uint32_t code : codes) {
        SCOPED_TRACE(code);
        setFaults([code](dataserver::FaultInjection& faults) { faults.setRefuseLogins(code); });
        EXPECT_FALSE(check.QPLLoginCheck());
        EXPECT_FALSE(check.GetLoginSucceed());
        ASSERT_FALSE(drive->labels.isEmpty());
        EXPECT_EQ(drive->labels.back(), qpl::LoginResultText(code));
        shown.insert(drive->labels.back());
    }
    EXPECT_EQ(shown.size(), qsizetype(std::size(codes))) << "each code reached the form";
    EXPECT_TRUE(addresses_->reported.isEmpty()) << "no rights after a refused login";
}

// The account exists and only its password is wrong, so the request gets past the local checks and
// the refusal is the server's answer.
TEST_F(LoginTest, WrongPasswordIsRefusedByTheServer)
{
    const auto drive = useDrive(Alice, QStringLiteral("wrong"));
    EXPECT_FALSE(CreateDMLoginForm().QPLLoginCheck());
    EXPECT_EQ(drive->labels.back(), "登录失败：密码错误");
}

TEST_F(LoginTest, AnswerNotInTimeFails)
{
    // The answer takes 3 s against a limit of 200 ms, so the check gives up well before it
    // arrives.
    setFaults([](dataserver::FaultInjection& faults) { faults.setReplyDelay(dataserver::LoginService::key(), 3s); });
    const auto drive = useDrive(Alice, dataserver::test::passwordOf(Alice));
    // The limit applies beyond this test, so the usual value is put back right after the check,
    // before the label is looked at.
    const auto usual = LoginAnswerTimeout();
    SetLoginAnswerTimeout(200ms);
    EXPECT_FALSE(CreateDMLoginForm().QPLLoginCheck());
    SetLoginAnswerTimeout(usual);
    EXPECT_EQ(drive->labels.back(), "登录失败: 验证用户身份超时");
}

namespace {

// The setting is part of the configuration the server is constructed with, which is why this needs
// a fixture of its own rather than a call inside the test.
class SecondLoginRefusedTest : public LoginTest {
protected:
    SecondLoginRefusedTest() : LoginTest([](dataserver::ServerConfig& config) { config.refuseSecondLogin = true; }) {}
};

}  // namespace

TEST_F(SecondLoginRefusedTest, AccountOnlineElsewhereIsRefused)
{
    const QString frank = QString::fromLatin1(dataserver::test::SecondActive);
    // Stays in scope until the end of the test: this connection is what keeps the account online
    // while the second login is tried.
    dataserver::test::RawClient elsewhere(server_.port());
    // An error code of 0 means the first login was accepted; without it the refusal below would
    // prove nothing.
    ASSERT_EQ(elsewhere.logIn(frank).GetUInt32(QStringLiteral("ErrorCode")), 0u);

    const auto drive = useDrive(frank, dataserver::test::passwordOf(frank));
    EXPECT_FALSE(CreateDMLoginForm().QPLLoginCheck());
    EXPECT_EQ(drive->labels.back(), "登录失败：用户已在线");
}

TEST_F(LoginTest, InvalidAccountsAreRefusedBeforeSending)
{
    struct Case {
        const char* userName;
        const char* password;
        const char* text;
    };
    // Blanks alone count as no input, for the account and the password alike. Each case breaks one
    // rule only, so its text shows which check stopped it.
    const Case cases[] = {
        {"  ", "pw", "请输入帐户!"},
        {"张三", "pw", "帐户不能含有中文字符!"},
        {"alice", "  ", "请输入密码!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto drive = useDrive(QString::fromUtf8(c.userName), QString::fromUtf8(c.password));
        EXPECT_FALSE(CreateDMLoginForm().QPLLoginCheck());
        ASSERT_FALSE(drive->labels.isEmpty());
        EXPECT_EQ(drive->labels.back(), QString::fromUtf8(c.text));
        // The name is filled in by a login that was sent; still empty, it shows that the check
        // stopped before that.
        EXPECT_EQ(DMLoginSrv()->GetLoginCompUserName(), "") << "nothing was sent";
    }
}

namespace {

// Makes a service the login relies on throw in the middle of the check.
class BrokenNames : public IServerAddressListServices {
public:
    QString GetNameByID(int) override { throw std::runtime_error("the server address list is damaged"); }
};

}  // namespace

TEST_F(LoginTest, ACheckThatThrowsFailsAndTheFramesCancelEndsTheLogin)
{
    // Takes the place of the names the fixture assigned; both assignments end with the test.
    assign(ServerAddressListServices, std::make_shared<BrokenNames>());
    useDrive(Alice, dataserver::test::passwordOf(Alice));
    DownServicesInit();
    // Empty until the check has run, so the comparison with false below fails both for a check
    // that succeeded and for one that never returned.
    std::optional<bool> checked;
    ModalWindowDriver driver([&] {
        checked = ZorLoginServices->QPLLoginCheck();
        // After the failed check the window is still open, and the frame's cancel has to be able
        // to close it.
        ZorLoginServices->CancelLogin();
    });
    EXPECT_FALSE(LoginUserInfo->Login(false));
    EXPECT_EQ(checked, false);
    EXPECT_FALSE(LoginUserInfo->GetIsOnline());
}

TEST_F(LoginTest, UserInformationIsLookedUpByKey)
{
    struct Case {
        const char* key;
        const char* value;
    };
    // The last entry of a repeated key wins, so a gives 3 and not 1. Only the first equals sign
    // separates key and value, so b gives x=y. Keys are compared whole, so ab does not answer for
    // a, and a key that is not there gives an empty text.
    const QString userInfo = QStringLiteral("a=1&b=x=y&a=3&ab=4");
    const Case cases[] = {{"a", "3"}, {"b", "x=y"}, {"ab", "4"}, {"c", ""}};
    CreateDMLoginSrv().SetUserInfoStr(userInfo);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(UserInfoValue(userInfo, QString::fromLatin1(c.key)), QString::fromUtf8(c.value));
        // GetServerAddr must find the same values in the text stored just before.
        EXPECT_EQ(CreateDMLoginForm().GetServerAddr(QString::fromLatin1(c.key)), QString::fromUtf8(c.value));
    }
}

TEST_F(LoginTest, OldConfigIniIsImportedOnceWithThePasswordsEncrypted)
{
    // The old file holds the login password encrypted from its GBK bytes but the proxy password in
    // clear, so the import has to deal with both forms.
    const QByteArray password = ZorShare100::Encrypt(classlib::toGbk(QStringLiteral("secret")));
    const QString configIni = folder("sys") + QStringLiteral("/Config/Config.ini");
    testsupport::writeFile(configIni, "[Login]\r\nUsername=bob\r\nPassWord=" + password
                                          + "\r\n[Proxy]\r\nProxyActive=1\r\nProxyType=SOCKS5\r\n"
                                            "ProxyAddr=10.0.0.8\r\nProxyPort=1080\r\nProxyUserName=px\r\n"
                                            "ProxyPassword=proxy-pw\r\n");
    // Creating the login module is what starts the import; no login is needed.
    CreateDMLoginForm();

    EXPECT_FALSE(QFile::exists(configIni));
    const auto value = [&](const QString& section, const char* name) {
        return userParams_->GetParamValue(section, QString::fromUtf8(name));
    };
    EXPECT_EQ(value(LoginSection, "用户名"), "bob");
    // The old file has no such entry; the import sets it along with the password it took over.
    EXPECT_EQ(value(LoginSection, "是否记住密码"), "1");
    EXPECT_EQ(value(ProxySection, "使用代理"), "1");
    // The protocol is stored as a number, here 2 for SOCKS5.
    EXPECT_EQ(value(ProxySection, "协议"), "2");
    EXPECT_EQ(value(ProxySection, "代理地址"), "10.0.0.8");
    EXPECT_EQ(value(ProxySection, "代理端口"), "1080");
    EXPECT_EQ(value(ProxySection, "验证用户"), "px");
    struct Secret {
        const QString& section;
        const char* name;
        const char* clear;
    };
    const Secret secrets[] = {{LoginSection, "密码", "secret"}, {ProxySection, "验证密码", "proxy-pw"}};
    for (const Secret& secret : secrets) {
        SCOPED_TRACE(secret.name);
        // The stored text must not contain the clear one, while ReadSecretParam must still give it
        // back.
        EXPECT_FALSE(value(secret.section, secret.name).contains(QString::fromUtf8(secret.clear)));
        EXPECT_EQ(ReadSecretParam(*userParams_, secret.section, QString::fromUtf8(secret.name)), secret.clear);
    }
    // Looks at the file itself, since a password could be hidden in the parameters and still be
    // written out in clear.
    const QByteArray savedStore = testsupport::readFile(folder("ZorUser.dat"));
    EXPECT_FALSE(savedStore.isEmpty());
    EXPECT_FALSE(savedStore.contains("secret"));
    EXPECT_FALSE(savedStore.contains("proxy-pw"));

    FreeDMLoginForm();
    // The changed name would turn back into bob if the second creation imported again.
    userParams_->SetParamValue(LoginSection, QStringLiteral("用户名"), QStringLiteral("changed"), false);
    CreateDMLoginForm();
    EXPECT_EQ(value(LoginSection, "用户名"), "changed") << "a second creation imports nothing";
}

TEST_F(LoginTest, WindowStyles)
{
    struct Case {
        const char* style;
        bool frameless;
        bool rounded;
        bool skinned;
    };
    // Style 0 is the only one with a mask, and style 1 the only one with a normal window frame and
    // a skin. Styles 2 and 3 are expected to look the same here.
    const Case cases[] = {
        {"0", true, true, false},
        {"1", false, false, true},
        {"2", true, false, false},
        {"3", true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        Assigned<IZorLoginPlugDrive> drive(ZorLoginPlugDrive, std::make_shared<FrameDrive>());
        // Set before the window is constructed, so that it finds its style from the start.
        params_->SetParamValue(MainSection, QStringLiteral("登录界面样式"), QString::fromLatin1(c.style), false);
        TLoginWL window;
        window.PrepareCurForm();
        EXPECT_EQ(window.windowFlags().testFlag(Qt::FramelessWindowHint), c.frameless);
        EXPECT_EQ(!window.mask().isEmpty(), c.rounded);
        EXPECT_EQ(window.IsSkinned(), c.skinned);
        EXPECT_EQ(window.size(), FrameSize);
        if (c.rounded) {
            EXPECT_FALSE(window.mask().contains(QPoint(1, 1))) << "the corners are cut";
            // In a frame of 631 x 368 this is the point (629, 366), just inside the corner
            // opposite the first; the centre checked next is (315, 184).
            EXPECT_FALSE(window.mask().contains(QPoint(FrameSize.width() - 2, FrameSize.height() - 2)));
            EXPECT_TRUE(window.mask().contains(QPoint(FrameSize.width() / 2, FrameSize.height() / 2)));
        }
        EXPECT_EQ(window.windowTitle(), "登录");
    }
}

TEST_F(LoginTest, SilentLoginFollowsTheLoginPlugIn)
{
    const auto drive = useDrive(Alice, dataserver::test::passwordOf(Alice));
    DownServicesInit();

    // The drive answers that its automatic login did not succeed, so no account is applied and
    // nothing is published, yet the host is still told that the popup closed.
    EXPECT_FALSE(LoginUserInfo->TestLogin());
    EXPECT_FALSE(LoginUserInfo->GetIsOnline());
    EXPECT_EQ(LoginUserInfo->GetLoginUserName(), "");
    EXPECT_FALSE(loginEndPublished());
    EXPECT_FALSE(addresses_->codeChanged);
    EXPECT_TRUE(systemInfo_->popupClosed);

    drive->autoLoginOk = true;
    EXPECT_TRUE(LoginUserInfo->TestLogin());
    EXPECT_EQ(LoginUserInfo->GetLoginUserName(), Alice);
    EXPECT_EQ(LoginUserInfo->GetPassword(), dataserver::test::passwordOf(Alice));
    EXPECT_TRUE(loginEndPublished());

    // Takes the user offline but keeps the account, so that Restoration can bring it back without
    // another login.
    LoginUserInfo->Suspension();
    EXPECT_FALSE(LoginUserInfo->GetIsOnline());
    // Cleared so that the check after Restoration sees a new call and not one left over from the
    // login.
    addresses_->codeChanged = false;
    LoginUserInfo->Restoration();
    EXPECT_EQ(LoginUserInfo->GetLoginUserName(), Alice);
    EXPECT_TRUE(addresses_->codeChanged);
    LoginUserInfo->UnLogin();
    EXPECT_FALSE(LoginUserInfo->GetIsOnline());
}

namespace {

// Puts both calls into one list, so that their order can be checked as well as their number.
class MenuLoadJournal : public TNilMenuServices {
public:
    void LoadMainMenuByParam(const QString& section, const QString& name) override
    {
        calls << QStringLiteral("Load ") + section + u' ' + name;
    }
    void OnEndLoadMenu() override { calls << QStringLiteral("End"); }
    QStringList calls;
};

}  // namespace

// The login loads the product's menu template into the menu service, which
// then finishes its menu: once, however often the user logs in.
TEST_F(LoginTest, TheLoginLoadsTheMenuAndHasItFinishedOnce)
{
    useDrive(Alice, dataserver::test::passwordOf(Alice));
    const QString load = QStringLiteral("Load 主系统 菜单模板");
    // Two menu services one after the other: the second is finished too, so "once" holds for each
    // service and not for the whole run.
    for (const auto& menu : {std::make_shared<MenuLoadJournal>(), std::make_shared<MenuLoadJournal>()}) {
        Assigned<IManuServices> assigned(MenuServices, menu);
        ASSERT_TRUE(CreateDMLoginForm().QPLLoginCheck());
        EXPECT_EQ(menu->calls, QStringList({load, QStringLiteral("End")}));
        // A second login with the same service loads the template again but does not finish the
        // menu again.
        ASSERT_TRUE(CreateDMLoginForm().QPLLoginCheck());
        EXPECT_EQ(menu->calls, QStringList({load, QStringLiteral("End"), load})) << "the menu was finished before";
    }
}

TEST_F(LoginTest, AccountLoggedInElsewhereEntersTheLogoutAddress)
{
    const auto drive = useDrive(Alice, dataserver::test::passwordOf(Alice));
    ASSERT_TRUE(CreateDMLoginForm().QPLLoginCheck());
    // Ends the session from the server's side. The client learns of it through a message that
    // arrives later, not through an answer to a call.
    server_.call([](dataserver::DataServer& server) { server.logOutAccount(Alice); });
    const std::pair<QString, QString> logout(QStringLiteral("登出"), QStringLiteral("logout"));
    QDeadlineTimer patience(10s);
    // Keeps the event loop running until the message has been handled. The 10 s only bound a
    // failing run; a passing one leaves as soon as the address is entered.
    while (addresses_->enteredByName.empty() && !patience.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_EQ(addresses_->enteredByName, (std::vector{logout}));
}

TEST_F(LoginTest, ProxyPasswordIsStoredEncryptedAndGoesOnlyToThePlatformService)
{
    const auto platform = std::make_shared<LoginPlatform>();
    Assigned<IPlatSrvInft> assignedPlatform(IPlatSrv, platform);
    // Only these four values are set. The 0 and the port 80 in the message at the end are what
    // TProxyInfo gives without them.
    auto proxy = std::make_shared<TProxyInfo>();
    proxy->UseProxy = true;
    proxy->Address = QStringLiteral("10.0.0.8");
    proxy->User = QStringLiteral("px");
    proxy->Password = QStringLiteral("proxy-pw");
    Assigned<TProxyInfo> assignedProxy(ProxyInfo, proxy);
    DownServicesInit();

    LoginUserInfo->ProxySet();

    EXPECT_EQ(addresses_->enteredByName, (std::vector{std::pair(QStringLiteral("代理设置"), QString())}));
    const QString stored = userParams_->GetParamValue(ProxySection, QStringLiteral("验证密码"));
    EXPECT_FALSE(stored.isEmpty());
    EXPECT_FALSE(stored.contains(QStringLiteral("proxy-pw")));
    // A new TProxyInfo has only the stored parameters to go by, so the clear password here shows
    // that the encrypted text can be read again.
    EXPECT_EQ(TProxyInfo().Password, "proxy-pw") << "read back with the installation's key";
    // The platform's message is the one place where the password is expected in clear.
    EXPECT_EQ(platform->messages, QStringList{QStringLiteral("Crier|1;0;10.0.0.8;80;px;proxy-pw")});
}

TEST(LoginInfoTextTest, PercentRoundsHalfToEven)
{
    struct Case {
        int max;
        int pos;
        const char* shown;
    };
    // Without a positive maximum the text stands alone, which also avoids dividing by zero. Halves
    // go to the even neighbour: 1 of 8 is 12.5 and shows 12, 3 of 8 is 37.5 and shows 38, 1 of 200
    // is 0.5 and shows 0, 3 of 200 is 1.5 and shows 2.
    const Case cases[] = {{0, 5, "加载"}, {-1, 5, "加载"}, {100, 10, "加载 10%"}, {8, 1, "加载 12%"},
                          {8, 3, "加载 38%"}, {200, 1, "加载 0%"}, {200, 3, "加载 2%"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        EXPECT_EQ(LoginInfoText(QStringLiteral("加载"), c.max, c.pos), QString::fromUtf8(c.shown));
    }
}
