// The external-account login window on a page the test plays: its commands,
// the login answer handed on once, the showing and closing, and which pages
// may command it.
#include "L1Login/otherlogin/OtherLogin.h"

#include "LoginFakes.h"

#include "FakeWebView.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

#include <gtest/gtest.h>

namespace L1Login {
namespace {

using ZorPlugInterface::IZorLoginPlugDrive;

const QString LoginUrl = QStringLiteral("http://127.0.0.1:9101/Site/OtherLogin/1");
const QString AnswerAddress = QStringLiteral(
    "http://127.0.0.1:9101/Site/OtherLogin/Done?http://ktlv.login/"
    "?uin=900123&login_type=3&ticket=TICKET1&access_token=TOKEN1&name=%E6%A8%A1+%E6%8B%9F");
const QUrl CloseCommand(QStringLiteral("http://ktlv.close/?"));
const QUrl OpenCommand(QStringLiteral("http://ktlv.open/?"));

class RecordingDrive : public servicefakes::NullLoginPlugDrive {
public:
    void AfterCloseSetButton(bool enabled) override { closed << enabled; }
    QList<bool> closed;
};

class OtherLoginFormTest : public loginfakes::LoginFixture {
protected:
    OtherLoginFormTest()
        : debugServers(ZorPlugInterface::DebugServers, debug),
          loginDrive(ZorPlugInterface::ZorLoginPlugDrive, std::static_pointer_cast<IZorLoginPlugDrive>(drive))
    {
    }

    // A window on a fake view; the test keeps the view while the window owns it.
    std::shared_ptr<TfrmOtherLogin> makeWindow()
    {
        auto ownView = std::make_unique<FakeWebView>();
        view = ownView.get();
        return std::make_shared<TfrmOtherLogin>(std::move(ownView));
    }

    void writePage(const QString& loginUrl, const QString& allowedHosts, int timeoutMs = 60000)
    {
        writeConfig(QStringLiteral("WebInfo.txt"),
                    {QStringLiteral("[OtherLogin1]"), QStringLiteral("title=站点一"),
                     QStringLiteral("loginurl=") + loginUrl, QStringLiteral("height=300"), QStringLiteral("width=400"),
                     QStringLiteral("timeout=%1").arg(timeoutMs), QStringLiteral("[WebPages]"),
                     QStringLiteral("AllowedHosts=") + allowedHosts});
    }

    // Runs the modal call while `page` plays the page inside it; the page
    // ends by closing the window.
    template <typename Modal>
    auto whilePagePlays(Modal modal, const std::function<void()>& page)
    {
        QTimer::singleShot(0, page);
        QTimer watchdog;
        watchdog.setSingleShot(true);
        QObject::connect(&watchdog, &QTimer::timeout, [] {
            ADD_FAILURE() << "the window stayed open";
            for (QWidget* window : QApplication::topLevelWidgets())
                if (auto* form = dynamic_cast<TfrmOtherLogin*>(window))
                    form->close();
        });
        watchdog.start(10000);
        return modal();
    }

    QString logged() const { return debug->lines().join(u'\n'); }

    static QRect centred(QSize size)
    {
        const QRect desktop = QGuiApplication::primaryScreen()->geometry();
        return {(desktop.width() - size.width()) / 2, (desktop.height() - size.height()) / 2, size.width(),
                size.height()};
    }

    std::shared_ptr<servicefakes::RecordingDebug> debug = std::make_shared<servicefakes::RecordingDebug>();
    servicefakes::Assigned<ZorPlugInterface::IDebugServers> debugServers;
    std::shared_ptr<RecordingDrive> drive = std::make_shared<RecordingDrive>();
    servicefakes::Assigned<IZorLoginPlugDrive> loginDrive;
    FakeWebView* view = nullptr;
};

TEST_F(OtherLoginFormTest, ThePageLogsInOnceAndClosesTheWindow)
{
    CreateDMLogin();
    const auto window = makeWindow();
    TOtherLoginPage page;
    page.title = QStringLiteral("站点一");
    page.loginUrl = LoginUrl;
    window->Prepare(page);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("站点一"));
    QStringList events;
    window->Navigate(LoginUrl + QStringLiteral("?access_token=OLDTOKEN&login_type=3"),
                     [&](const TOtherLoginAnswer& answer) {
                         events << QStringLiteral("login %1|%2|%3|%4|%5")
                                       .arg(answer.uin, answer.loginType, answer.ticket, answer.accessToken,
                                            answer.nickname);
                     },
                     [&] { events << QStringLiteral("changeUrl"); });
    EXPECT_TRUE(window->Waiting());

    const bool answered = whilePagePlays([&] { return window->ShowModal(); }, [&] {
        view->load(QUrl(LoginUrl));
        EXPECT_TRUE(view->offer(QUrl(AnswerAddress)));
        EXPECT_FALSE(window->Waiting());
        EXPECT_TRUE(window->Result());
        EXPECT_TRUE(view->offer(QUrl(QString(AnswerAddress).replace(QStringLiteral("900123"), QStringLiteral("7")))));
        EXPECT_FALSE(view->offer(CloseCommand));
    });

    EXPECT_TRUE(answered);
    EXPECT_EQ(events, (QStringList{QStringLiteral("changeUrl"), QStringLiteral("login 900123|3|TICKET1|TOKEN1|模 拟"),
                                   QStringLiteral("changeUrl")}));
    EXPECT_EQ(window->Answer().nickname, QStringLiteral("模 拟"));
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(drive->closed, QList<bool>{true});
    // Every address is logged, none with its secrets.
    const QString log = logged();
    EXPECT_TRUE(log.contains(QStringLiteral("打开网页-->") + LoginUrl +
                             QStringLiteral("?access_token=***&login_type=3")))
        << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("打开网页-->http://ktlv.close/?")));
    EXPECT_EQ(log.count(QStringLiteral("打开网页-->")), 5) << "the four of the page, then the blank page";
    for (const char* secret : {"OLDTOKEN", "TOKEN1", "TICKET1"})
        EXPECT_FALSE(log.contains(QString::fromLatin1(secret))) << secret;
}

TEST_F(OtherLoginFormTest, TheOpenCommandShowsTheWindowCentredAtItsConfiguredSize)
{
    const auto window = makeWindow();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("第三方登陆"));
    EXPECT_EQ(window->size(), TfrmOtherLogin::ClientSize);
    EXPECT_TRUE(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_FALSE(window->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    QWidget loginWindow;
    loginWindow.show();
    TOtherLoginPage page;  // 550 x 440
    page.loginUrl = LoginUrl;
    window->Prepare(page);
    int changes = 0;
    window->Navigate(LoginUrl, nullptr, [&] { ++changes; });

    const bool answered = whilePagePlays([&] { return window->ShowModal(); }, [&] {
        // Opened modally but not shown yet: the other windows wait.
        EXPECT_FALSE(window->isVisible());
        EXPECT_FALSE(loginWindow.isEnabled());
        view->load(QUrl(LoginUrl));
        EXPECT_FALSE(view->offer(OpenCommand));
        EXPECT_EQ(changes, 1);
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(window->geometry(), centred({550, 440}));
        window->ShowAt(centred({400, 300}));  // the data module's time-out, late
        EXPECT_EQ(window->geometry(), centred({400, 300}));
        window->close();  // as the user does
    });

    EXPECT_FALSE(answered);
    EXPECT_TRUE(loginWindow.isEnabled());
    EXPECT_EQ(drive->closed, QList<bool>{});  // no data module, no login frame to give back
}

TEST_F(OtherLoginFormTest, OnlyAPageOfTheLoginHostOrAnAllowedHostCommandsTheWindow)
{
    writePage(QStringLiteral("http://login.example.com/usr_interface.php"),
              QStringLiteral("127.0.0.1, Partner.Example.org"));
    const struct {
        const char* page;  // the top-level page shown; none before the first
        bool allowed;
    } cases[] = {
        {"http://login.example.com/usr_interface.php?x=1", true},
        {"https://LOGIN.example.com:8443/other", true},
        {"http://partner.example.org/bind", true},
        {"http://127.0.0.1:9101/Site/OtherLogin/Done", true},
        {"http://example.com/", false},
        {"http://login.example.com.evil.net/", false},
        {"http://evil.net/?host=login.example.com", false},
        {"file:///tmp/page.html", false},
        {nullptr, false},
    };
    CreateDMLogin();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.page ? c.page : "no page");
        const qsizetype linesBefore = debug->lines().size();
        const auto window = makeWindow();
        window->Prepare(ReadOtherLoginPage(1));
        int logins = 0;
        int changes = 0;
        window->Navigate(QStringLiteral("http://login.example.com/usr_interface.php"),
                         [&](const TOtherLoginAnswer&) { ++logins; }, [&] { ++changes; });
        whilePagePlays([&] { return window->ShowModal(); }, [&] {
            if (c.page)
                view->load(QUrl(QString::fromLatin1(c.page)));
            EXPECT_EQ(view->offer(OpenCommand), false);
            EXPECT_EQ(window->isVisible(), c.allowed);
            EXPECT_EQ(view->offer(QUrl(QStringLiteral("http://ktlv.login/?uin=1&ticket=SECRET"))), c.allowed);
            EXPECT_EQ(logins, c.allowed ? 1 : 0);
            EXPECT_EQ(view->offer(CloseCommand), false);
            if (!c.allowed)
                window->close();
        });
        EXPECT_EQ(changes, c.allowed ? 3 : 0);
        const QString log = debug->lines().mid(linesBefore).join(u'\n');
        EXPECT_EQ(log.contains(QStringLiteral("is not allowed")), !c.allowed);
        EXPECT_TRUE(log.contains(QStringLiteral("ticket=***")));
        EXPECT_FALSE(log.contains(QStringLiteral("SECRET")));
    }
}

// The data module's external-account login through the window: the time-out
// shows it, the page's answer logs in, and the frame gets its controls back
// only from a window closed while no login runs.
TEST_F(OtherLoginFormTest, TheDataModuleLogsInThroughTheWindowAndTheFrameWaitsForTheLogin)
{
    writePage(LoginUrl, QString(), 20);
    const auto window = makeWindow();
    SetDMLoginParts({dataCentre, window});
    TDMLogin& login = CreateDMLogin();
    loginServices->duringCheck = [&] {
        EXPECT_FALSE(view->offer(CloseCommand));  // the page closes the window while the login runs
        EXPECT_EQ(drive->closed, QList<bool>{});
    };

    const bool answered = whilePagePlays([&] { return login.OtherLogin(1); }, [&] {
        EXPECT_TRUE(testsupport::waitUntil([&] { return window->isVisible(); }, std::chrono::seconds(5)));
        EXPECT_EQ(window->geometry(), centred({400, 300}));
        EXPECT_EQ(window->windowTitle(), QStringLiteral("站点一"));
        view->load(QUrl(LoginUrl));
        view->offer(QUrl(AnswerAddress));
    });

    EXPECT_TRUE(answered);
    EXPECT_EQ(login.Uin(), QStringLiteral("900123"));
    EXPECT_EQ(login.OtherName(), QStringLiteral("模 拟"));
    EXPECT_EQ(login.AccessToken(), QStringLiteral("TOKEN1"));
    EXPECT_EQ(drive->closed, QList<bool>{true}) << "given back once the login ended, not while it ran";
    drive->closed.clear();

    // A page that closes its window without an answer gives the frame back;
    // a time-out or a command after the modal call is over does nothing.
    loginServices->duringCheck = nullptr;
    EXPECT_FALSE(whilePagePlays([&] { return login.OtherLogin(1); }, [&] {
        view->load(QUrl(LoginUrl));
        EXPECT_FALSE(view->offer(CloseCommand));
    }));
    EXPECT_EQ(drive->closed, QList<bool>{true});
    window->ShowAt(QRect(0, 0, 100, 100));
    view->offer(OpenCommand);
    view->offer(CloseCommand);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(drive->closed, QList<bool>{true});
}

// The user closes the window while the page's login runs, and that login
// fails: the frame gets its controls back once the login has ended, not before.
TEST_F(OtherLoginFormTest, AWindowClosedDuringAFailingLoginGivesTheFrameBackWhenTheLoginEnds)
{
    writePage(LoginUrl, QString());
    const auto window = makeWindow();
    SetDMLoginParts({dataCentre, window});
    TDMLogin& login = CreateDMLogin();
    loginServices->checkResult = false;
    loginServices->duringCheck = [&] {
        window->close();  // as the user does
        EXPECT_EQ(drive->closed, QList<bool>{}) << "the login still runs";
    };

    const bool answered = whilePagePlays([&] { return login.OtherLogin(1); }, [&] {
        view->load(QUrl(LoginUrl));
        EXPECT_FALSE(view->offer(OpenCommand));
        view->offer(QUrl(AnswerAddress));
    });

    EXPECT_TRUE(answered);
    EXPECT_FALSE(login.IsLoggingIn());
    EXPECT_EQ(drive->closed, QList<bool>{true});
}

// The window is kept for the next external login; the page of the last one
// must not command it then (a timer of its script closing the new window).
TEST_F(OtherLoginFormTest, APageLeftBehindIsUnloadedAndCommandsNoLaterCall)
{
    writePage(LoginUrl, QString());
    const auto window = makeWindow();
    window->Prepare(ReadOtherLoginPage(1));
    window->Navigate(LoginUrl, nullptr, nullptr);
    whilePagePlays([&] { return window->ShowModal(); }, [&] {
        view->load(QUrl(LoginUrl));
        EXPECT_FALSE(view->offer(OpenCommand));
        window->close();  // as the user does
    });
    ASSERT_FALSE(view->record()->navigated.isEmpty());
    EXPECT_EQ(view->record()->navigated.last(), QUrl(QStringLiteral("about:blank")));
    view->load(QUrl(QStringLiteral("about:blank")));

    window->Navigate(LoginUrl, nullptr, nullptr);
    whilePagePlays([&] { return window->ShowModal(); }, [&] {
        EXPECT_FALSE(view->offer(CloseCommand));
        EXPECT_FALSE(view->offer(OpenCommand));
        EXPECT_FALSE(window->isVisible()) << "no page of this call has come yet";
        view->load(QUrl(LoginUrl));
        EXPECT_FALSE(view->offer(OpenCommand));
        EXPECT_TRUE(window->isVisible());
        EXPECT_FALSE(view->offer(CloseCommand));
    });
}

// A page that answers without ever showing the window has stopped the time-out
// that would have shown it: the window shows itself, so that the user can
// close it and the modal call ends.
TEST_F(OtherLoginFormTest, AnAnswerOfAPageThatNeverShowedTheWindowShowsIt)
{
    writePage(LoginUrl, QString());
    const auto window = makeWindow();
    SetDMLoginParts({dataCentre, window});
    TDMLogin& login = CreateDMLogin();

    const bool answered = whilePagePlays([&] { return login.OtherLogin(1); }, [&] {
        view->load(QUrl(LoginUrl));
        view->offer(QUrl(AnswerAddress));
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(window->geometry(), centred({400, 300}));
        window->close();
    });

    EXPECT_TRUE(answered);
}

}  // namespace
}  // namespace L1Login
