// The external-account login in the browser engine: the login frame's first
// external-account button opens the data server's account page, which shows
// its window, hands back the login answer and closes the window again.
#include "L1Login/otherlogin/OtherLogin.h"

#include "EnginePage.h"
#include "LiveLogin.h"

#include "L1Login/frame/HotLabel.h"

#include "ZorPlugInterface/login/LoginSrvDM.h"

#include <QApplication>
#include <QScreen>

#include <gtest/gtest.h>

namespace L1Login {
namespace {

using namespace livelogin;
using namespace ZorPlugInterface;

const bool webEnginePrepared = testsupport::PrepareWebEngineTests();

// The browser engine starts with the first page; the login follows.
constexpr std::chrono::milliseconds Patience = 2 * dataserver::test::Patience;

const QString PageTitle = QStringLiteral("外部账号一");
constexpr QSize PageSize(520, 430);

TfrmOtherLogin* otherLoginWindow()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* window = dynamic_cast<TfrmOtherLogin*>(widget))
            return window;
    return nullptr;
}

// Acts on the external-account window once its page has shown it, and closes
// the window should it still be open after patience, so that a failing test
// cannot hang.
class PageDriver {
public:
    explicit PageDriver(std::function<void(TfrmOtherLogin&)> act)
    {
        poll_.setInterval(10);
        QObject::connect(&poll_, &QTimer::timeout, [this, act = std::move(act)] {
            if (TfrmOtherLogin* window = otherLoginWindow(); window && window->isVisible()) {
                poll_.stop();
                act(*window);
            }
        });
        poll_.start();
        watchdog_.setSingleShot(true);
        QObject::connect(&watchdog_, &QTimer::timeout, [] {
            if (TfrmOtherLogin* window = otherLoginWindow(); window && window->isVisible()) {
                ADD_FAILURE() << "the external-account window stayed open";
                window->close();
            }
        });
        watchdog_.start(Patience);
    }

private:
    QTimer poll_;
    QTimer watchdog_;
};

class OtherLoginWebEngineTest : public LiveLoginFixture {
protected:
    OtherLoginWebEngineTest()
    {
        EXPECT_TRUE(webEnginePrepared);
        ZorWebEngine::InstallWebEngineViews();
        // Only the page's own host may command the window: the web allow-list is empty.
        // The window's time-out is far off, so that only the page's open command shows it.
        writeWebInfo(QStringLiteral("[login]\ncanRegister=1\n"
                                    "[OtherLogin1]\ntitle=%1\nloginurl=http://127.0.0.1:%2/Site/OtherLogin/1\n"
                                    "height=%3\nwidth=%4\ntimeout=600000\n"
                                    "[OtherLogin1Visble1]\nVisble=1\n")
                         .arg(PageTitle)
                         .arg(server_.httpPort())
                         .arg(PageSize.height())
                         .arg(PageSize.width())
                         .toUtf8());
    }
    ~OtherLoginWebEngineTest() override { ZorControl::SetWebViewFactory(nullptr); }

    // Clicks the frame's first external-account button, which returns when
    // the window has closed, and records what the login left then (the login
    // window frees the data module when it closes).
    std::function<void(TLoginFrm&)> clickFirstExternalButton()
    {
        return [this](TLoginFrm& frame) {
            QTest::mouseClick(&control<THotLabel>(frame, "Img_Login2"), Qt::LeftButton);
            windowOpenAfterwards = otherLoginWindow() && otherLoginWindow()->isVisible();
            enabledAfterwards = frame.ButtonsEnabled();
            pageUin = DMLogin() ? DMLogin()->Uin() : QString();
        };
    }

    // Clicks the page's element with the id once the page has shown its window.
    PageDriver clickOnPage(const char* id)
    {
        return PageDriver([this, id](TfrmOtherLogin& window) {
            shownAt = window.geometry();
            shownTitle = window.windowTitle();
            EXPECT_TRUE(testsupport::EnginePage(window, Patience).click(QString::fromLatin1(id))) << id;
        });
    }

    QRect shownAt;
    QString shownTitle;
    std::optional<bool> windowOpenAfterwards;
    std::optional<bool> enabledAfterwards;
    QString pageUin;
};

}  // namespace

// The page shows the window at the configured size in the middle of the
// screen; its login link hands back the answer, the server takes the external
// account's ticket, and the page's next page closes the window.
TEST_F(OtherLoginWebEngineTest, TheAccountPageShowsItsWindowLogsInAndClosesIt)
{
    const PageDriver page = clickOnPage("login");
    ASSERT_TRUE(logIn(false, clickFirstExternalButton(), Patience));

    EXPECT_EQ(shownTitle, PageTitle);
    EXPECT_EQ(shownAt.size(), PageSize);
    const QPoint screenCentre = QGuiApplication::primaryScreen()->geometry().center();
    EXPECT_LE((shownAt.center() - screenCentre).manhattanLength(), 2) << shownAt.x() << "," << shownAt.y();
    EXPECT_EQ(windowOpenAfterwards, false);
    EXPECT_EQ(enabledAfterwards, true);

    // The server's answer names the page's account.
    EXPECT_TRUE(pageUin.startsWith(u"91")) << pageUin.toStdString();
    EXPECT_EQ(DMLoginSrv()->GetUIN(), pageUin);
    EXPECT_EQ(stored("Login_Type"), "3");
    EXPECT_EQ(stored(QStringLiteral("登录昵称"), "Other_Name"), QStringLiteral("模拟 用户1"));
    EXPECT_EQ(stored("Access_Token").size(), 32);
}

// The page's close link closes the window before any login: the frame takes
// its controls back and the login window stays.
TEST_F(OtherLoginWebEngineTest, ThePagesCloseLinkClosesTheWindowAndEnablesTheFrame)
{
    const PageDriver page = clickOnPage("close");
    const auto closeAndCancel = [click = clickFirstExternalButton()](TLoginFrm& frame) {
        click(frame);
        ZorLoginServices->CancelLogin();
    };
    EXPECT_FALSE(logIn(false, closeAndCancel, Patience));
    EXPECT_EQ(shownAt.size(), PageSize);
    EXPECT_EQ(windowOpenAfterwards, false);
    EXPECT_EQ(enabledAfterwards, true);
    EXPECT_EQ(pageUin, QString()) << "no login answer";
    EXPECT_EQ(stored("Login_Type"), "0");
}

}  // namespace L1Login
