// The login frame: its controls, the ways in, the remembered login, the Enter
// key and a second start while a login runs.
#include "L1Login/frame/LoginFrame.h"

#include "L1Login/frame/HotLabel.h"
#include "L1Login/frame/PhonePanel.h"

#include "EventWait.h"
#include "FrameFakes.h"
#include "LoginFakes.h"

#include "ZorShare100/EventTypes.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QWindow>

#include <gtest/gtest.h>

namespace L1Login {
namespace {

// Builds the frame on fake parts and drives it as a user would, by clicks and keys sent to its
// controls. Most results are read from the data module and from the call log, where one
// QPLLoginCheck entry stands for one started login.
class LoginFrameTest : public loginfakes::LoginFixture {
protected:
    TLoginFrm& makeFrame()
    {
        // The new frame is built before the assignment destroys an old one, and a dying frame
        // frees the data module. A test that makes a second frame therefore resets the first
        // beforehand, or the new frame would lose its module.
        frame = std::make_unique<TLoginFrm>(parts.take());
        return *frame;
    }

    template <typename Control = QWidget>
    Control& control(const char* name) const
    {
        // Searches the whole tree below the frame by object name and by type, so a control found
        // under the name but of another class counts as missing. The default type is enough for
        // places, visibility and focus.
        auto* found = frame->findChild<Control*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return *found;
    }

    void click(const char* name) const { click(control<THotLabel>(name)); }
    // Sends press and release straight to the target. Both are handled before this returns, so a
    // login started by the click has already run when the next line checks it.
    static void click(QWidget& target)
    {
        const QPointF inside(1, 1);
        QMouseEvent press(QEvent::MouseButtonPress, inside, target.mapToGlobal(inside), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QMouseEvent release(QEvent::MouseButtonRelease, inside, target.mapToGlobal(inside), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&target, &press);
        QApplication::sendEvent(&target, &release);
    }
    // As the keyboard does: to the window, which hands it to its focus widget.
    static void pressEnter(QWidget& target)
    {
        // The window handle used below is null until the window has been created, and showing it
        // does that.
        target.window()->show();
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        QApplication::sendEvent(target.window()->windowHandle(), &enter);
    }
    // Call it before makeFrame, so that the frame and its module start with this type.
    void rememberType(const QString& loginType)
    {
        userParams->values.insert(loginfakes::FakeParamStore::key(QStringLiteral("登录设置"), QStringLiteral("Login_Type")),
                                  loginType);
    }
    // Writes a sign-up switch and the named sections. Each section's title is its own name, so the
    // Prepare entry in the log tells which page was opened.
    void writeExternalPages(const QStringList& sections)
    {
        QStringList lines{QStringLiteral("[login]"), QStringLiteral("canRegister=1")};
        for (const QString& section : sections)
            lines << u'[' + section + u']' << QStringLiteral("title=") + section;
        writeConfig(QStringLiteral("WebInfo.txt"), lines);
    }
    // Counts since the log was last cleared, or since the start of the test.
    int loginChecks() const { return int(calls(QStringLiteral("QPLLoginCheck")).size()); }

    // Declared before the frame and so destroyed after it. The tests also reach the fakes through
    // it once the frame has them, to fire the timer and read the requests.
    loginfakes::FrameParts parts;
    std::unique_ptr<TLoginFrm> frame;
};

TEST_F(LoginFrameTest, TheControlsStandWhereTheFrameWasDrawn)
{
    makeFrame();
    EXPECT_EQ(frame->size(), QSize(631, 368));
    const std::pair<const char*, QPoint> places[] = {
        {"Img_Close", {599, 0}},     {"lblUser", {16, 263}},      {"lblPWD", {16, 294}},
        {"Edt_UserName", {79, 263}}, {"Edt_Password", {79, 294}}, {"Img_UserName", {73, 260}},
        {"Img_Password", {73, 289}}, {"Img_Login", {208, 258}},   {"Img_Cancle", {208, 289}},
        {"Chk_RemPWord", {344, 322}}, {"Lbl_RemPass", {359, 322}}, {"Lbl_NetSet2", {436, 322}},
        {"imgFreeLogin", {467, 270}}, {"lblFreeLogin", {345, 279}}, {"lblRegister", {514, 322}},
        {"Img_Login2", {16, 323}},   {"Img_Login3", {108, 323}},  {"Img_Login4", {200, 323}},
        {"DisplayLB", {359, 345}},
    };
    // The positions are relative to each control's parent.
    for (const auto& [name, place] : places)
        EXPECT_EQ(control(name).pos(), place) << name;
    EXPECT_EQ(control<QLineEdit>("Edt_UserName").size(), QSize(116, 16));
    EXPECT_EQ(control<QLineEdit>("Edt_Password").size(), QSize(116, 14));
    EXPECT_EQ(control<QLineEdit>("Edt_Password").echoMode(), QLineEdit::Password);
    EXPECT_EQ(control<QLabel>("lblUser").text(), QStringLiteral("账      号"));
    EXPECT_TRUE(control<QLabel>("lblUser").font().bold());
    EXPECT_EQ(control<QLabel>("Lbl_RemPass").text(), QStringLiteral("记住密码"));
    EXPECT_EQ(control<QLabel>("Lbl_NetSet2").text(), QStringLiteral("通信设置"));
    EXPECT_EQ(control<QLabel>("lblFreeLogin").text(), QStringLiteral("无需注册，免费使用"));
    EXPECT_EQ(control<QLabel>("lblRegister").text(), QStringLiteral("免费注册"));
    EXPECT_EQ(control<QLabel>("DisplayLB").text(), QStringLiteral("等待用户登录"));
    for (const char* hidden : {"Lbl_Help", "Btn_Login", "lbl2", "Lbl_NetSet", "rzpnlRegster"})
        EXPECT_FALSE(control(hidden).isVisibleTo(frame.get())) << hidden;
    EXPECT_EQ(control("rzpnlRegster").size(), QSize(297, 82));
    EXPECT_TRUE(frame->LoginButton().isDefault());
    EXPECT_EQ(calls(QStringLiteral("SetWinSize")), QStringList{QStringLiteral("SetWinSize 631x368")});
}

TEST_F(LoginFrameTest, TheLabelsFitTheirTextsInsideTheLoginWindowsLargerFont)
{
    QWidget window;
    window.setFont(QFont(QStringLiteral("宋体"), 12));
    // Inside the window the frame takes over its 12 point font, so labels measured with the
    // earlier font would cut off their texts.
    makeFrame().setParent(&window);
    for (const char* name : {"lblUser", "lblPWD", "Lbl_RemPass", "Lbl_NetSet2", "lblFreeLogin", "lblRegister", "DisplayLB"}) {
        const auto& label = control<QLabel>(name);
        EXPECT_GE(label.width(), label.fontMetrics().horizontalAdvance(label.text())) << name;
    }
    // The frame belongs to the fixture's unique pointer. Still a child when the window goes out of
    // scope, it would be deleted there and then once more by the fixture.
    frame->setParent(nullptr);
}

TEST_F(LoginFrameTest, TheEditsOfferTheRememberedAccountOrTheHint)
{
    makeFrame();
    EXPECT_EQ(control<QLineEdit>("Edt_UserName").text(), QStringLiteral("请输入您的用户名"));
    EXPECT_TRUE(control<QCheckBox>("Chk_RemPWord").isChecked());
    // Frame and module both go, so the parameters written next are read afresh. Until here nothing
    // was stored, which gives the hint as name and a ticked box.
    frame.reset();
    FreeDMLogin();

    userParams->values.insert(loginfakes::FakeParamStore::key(QStringLiteral("登录设置"), QStringLiteral("用户名")),
                              QStringLiteral("demo"));
    userParams->values.insert(loginfakes::FakeParamStore::key(QStringLiteral("登录设置"), QStringLiteral("是否记住密码")),
                              QStringLiteral("0"));
    ZorPlugInterface::WriteSecretParam(*userParams, QStringLiteral("登录设置"), QStringLiteral("密码"),
                                       QStringLiteral("zordemo"), false);
    makeFrame();
    EXPECT_EQ(control<QLineEdit>("Edt_UserName").text(), QStringLiteral("demo"));
    EXPECT_EQ(control<QLineEdit>("Edt_Password").text(), QStringLiteral("zordemo"));
    EXPECT_FALSE(control<QCheckBox>("Chk_RemPWord").isChecked());
}

TEST_F(LoginFrameTest, TheFrameFreesTheDataModule)
{
    makeFrame();
    EXPECT_NE(DMLogin(), nullptr);
    frame.reset();
    EXPECT_EQ(DMLogin(), nullptr);
}

TEST_F(LoginFrameTest, WebInfoDecidesTheSignUpLinkAndTheExternalButtons)
{
    makeFrame();
    EXPECT_FALSE(control("lblRegister").isVisibleTo(frame.get()));
    for (const char* image : {"Img_Login2", "Img_Login3", "Img_Login4"})
        EXPECT_FALSE(control(image).isVisibleTo(frame.get()));
    frame.reset();

    // Two sections decide about each button: OtherLogin1Visble1 shows Img_Login2 and OtherLogin1
    // enables it. So Img_Login3 is shown without its page OtherLogin2 and stays disabled, while
    // Img_Login4 has its page OtherLogin3 but no section to show it.
    writeExternalPages({QStringLiteral("OtherLogin1"), QStringLiteral("OtherLogin3"), QStringLiteral("OtherLogin1Visble1"),
                        QStringLiteral("OtherLogin1Visble2")});
    makeFrame();
    EXPECT_TRUE(control("lblRegister").isVisibleTo(frame.get()));
    EXPECT_TRUE(control("Img_Login2").isVisibleTo(frame.get()));
    EXPECT_TRUE(control("Img_Login3").isVisibleTo(frame.get()));
    EXPECT_FALSE(control("Img_Login4").isVisibleTo(frame.get()));
    EXPECT_TRUE(control("Img_Login2").isEnabled());
    EXPECT_FALSE(control("Img_Login3").isEnabled());
    EXPECT_TRUE(control("Img_Login4").isEnabled());
}

TEST_F(LoginFrameTest, TheAccountLoginTakesTheTrimmedEditsAndGivesTheControlsBack)
{
    makeFrame();
    control<QLineEdit>("Edt_UserName").setText(QStringLiteral("  demo "));
    control<QLineEdit>("Edt_Password").setText(QStringLiteral(" zordemo  "));
    control<QCheckBox>("Chk_RemPWord").setChecked(false);
    // Set to 1 so that the 0 checked below shows that the account login clears it.
    CreateDMLogin().SetFreeUser(1);
    // Starts as true, so the check fails as well if the hook is never run.
    bool enabledDuringLogin = true;
    // Looks at the buttons from within the login's own wait, the one moment at which they must be
    // disabled; after the click returns they are enabled again.
    dataCentre->duringWait = [&] { enabledDuringLogin = frame->ButtonsEnabled(); };

    click("Img_Login");
    const TDMLogin& login = *DMLogin();
    EXPECT_EQ(login.UserName(), QStringLiteral("demo"));
    EXPECT_EQ(login.PassWord(), QStringLiteral("zordemo"));
    EXPECT_FALSE(login.RemPass());
    EXPECT_EQ(login.FreeUser(), 0);
    EXPECT_EQ(login.LoginType(), QStringLiteral("0"));
    EXPECT_EQ(loginChecks(), 1);
    EXPECT_FALSE(enabledDuringLogin);
    EXPECT_TRUE(frame->ButtonsEnabled());
}

TEST_F(LoginFrameTest, TheHintIsNoUserName)
{
    makeFrame();
    // The name edit still holds the hint text here, which must not be taken for an account.
    frame->Btn_LoginClick();
    EXPECT_EQ(DMLogin()->UserName(), QString());
}

TEST_F(LoginFrameTest, TheFreeLoginIsALoginWithoutAccount)
{
    makeFrame();
    click("imgFreeLogin");
    EXPECT_EQ(DMLogin()->FreeUser(), 1);
    // The type tells the two logins apart: -1 without an account, 0 with one. Both make one login
    // check.
    EXPECT_EQ(DMLogin()->LoginType(), QStringLiteral("-1"));
    EXPECT_EQ(loginChecks(), 1);
    EXPECT_TRUE(frame->ButtonsEnabled());
}

TEST_F(LoginFrameTest, AnExternalButtonOpensItsPageAndLeavesTheFrameDisabled)
{
    writeExternalPages({QStringLiteral("OtherLogin1"), QStringLiteral("OtherLogin2"), QStringLiteral("OtherLogin1Visble2")});
    makeFrame();
    // Img_Login3 stands for page 2, which gives login type 4.
    click("Img_Login3");
    EXPECT_EQ(DMLogin()->LoginType(), QStringLiteral("4"));
    EXPECT_EQ(calls(QStringLiteral("Prepare")), QStringList{QStringLiteral("Prepare OtherLogin2")});
    // Unlike the account login, this one returns with the controls still disabled. They come back
    // through SetAllButton or the drive's AfterCloseSetButton.
    EXPECT_FALSE(frame->ButtonsEnabled());
}

TEST_F(LoginFrameTest, ADisabledExternalButtonShowsUnavailableAndIgnoresThePointer)
{
    // The pictures must be in place before the frame is made. Each is a single colour, so one
    // pixel tells which of them the label shows: gray for unavailable, red for active.
    loginfakes::SkinFolder skin;
    skin.add(QStringLiteral("LoginUnAvailable2.png"), Qt::gray);
    skin.add(QStringLiteral("Ktlv_LoginActive2.png"), Qt::red);
    writeExternalPages({QStringLiteral("OtherLogin1"), QStringLiteral("OtherLogin1Visble2")});
    makeFrame();
    auto& image = control<THotLabel>("Img_Login3");
    EXPECT_EQ(image.pixmap().toImage().pixelColor(0, 0), QColor(Qt::gray));
    // A label that heeded the pointer would turn red on this event, and the click would log a
    // Prepare.
    QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QApplication::sendEvent(&image, &enter);
    click(image);
    EXPECT_EQ(image.pixmap().toImage().pixelColor(0, 0), QColor(Qt::gray));
    EXPECT_TRUE(calls(QStringLiteral("Prepare")).isEmpty());
}

TEST_F(LoginFrameTest, ASecondStartWhileALoginRunsIsIgnored)
{
    makeFrame();
    // Starts three more logins from within the running one: the button, the free login and the
    // Enter key. The check inside the hook matters because an ignored start that ran the usual
    // clean-up would enable the controls too early, which could not be seen after the login.
    dataCentre->duringWait = [&] {
        frame->Btn_LoginClick();
        frame->imgFreeLoginClick();
        pressEnter(*frame);
        EXPECT_FALSE(frame->ButtonsEnabled()) << "the ignored start gave the controls back";
    };
    frame->Btn_LoginClick();
    EXPECT_EQ(loginChecks(), 1);
    EXPECT_TRUE(frame->ButtonsEnabled());
}

// Enter within the remembered login's delay: its timer fires during that login's waits.
TEST_F(LoginFrameTest, TheRememberedLoginDueWhileALoginRunsLeavesTheFrameDisabled)
{
    makeFrame();
    // Arms the timer of the remembered login, which stays pending until the hook fires it in the
    // middle of the other login.
    frame->LoginClick();
    bool enabledDuringLogin = true;
    dataCentre->duringWait = [&] {
        parts.rememberedLogin->Fire();
        // Read after the timer has fired, so it shows whether the late start gave the controls
        // back. The single check below shows that it did not log in either.
        enabledDuringLogin = frame->ButtonsEnabled();
    };
    frame->Btn_LoginClick();
    EXPECT_FALSE(enabledDuringLogin);
    EXPECT_EQ(loginChecks(), 1);
    EXPECT_TRUE(frame->ButtonsEnabled());
}

TEST_F(LoginFrameTest, EnterLogsInAnywhereButInThePhonePanel)
{
    makeFrame();
    pressEnter(*frame);
    EXPECT_EQ(loginChecks(), 1);

    frame->show();
    // A widget gets the keyboard focus only in the active window.
    QApplication::setActiveWindow(frame.get());
    frame->lblRegisterClick();
    auto& phone = frame->PhonePanel().PhoneEdit();
    phone.setFocus();
    // Stops the test here if the focus is elsewhere, since the Enter below would then go to
    // another control and prove nothing about the panel.
    ASSERT_EQ(QApplication::focusWidget(), &phone);
    phone.setText(QStringLiteral("13800138000"));
    pressEnter(phone);
    // Enter in the phone panel sends the panel's request and leaves the number of logins at 1.
    // Back in the password edit it counts as a login again.
    EXPECT_EQ(loginChecks(), 1);
    EXPECT_EQ(parts.requests->sent.size(), 1);

    auto& password = control<QLineEdit>("Edt_Password");
    password.setFocus();
    pressEnter(password);
    EXPECT_EQ(loginChecks(), 2);
}

TEST_F(LoginFrameTest, OneEnterIsOneLoginEvenWhenTheLoginTakesTheFocusAway)
{
    makeFrame().show();
    QApplication::setActiveWindow(frame.get());
    auto& password = control<QLineEdit>("Edt_Password");
    password.setFocus();
    // Takes the focus away while the key press is still being handled. The press must be used up
    // by the login it started, not passed on to start a second one.
    loginServices->duringCheck = [&] { password.clearFocus(); };
    pressEnter(password);
    EXPECT_EQ(loginChecks(), 1);
}

TEST_F(LoginFrameTest, TheEnterWatchGoesWithTheFrame)
{
    makeFrame();
    frame.reset();
    QWidget other;
    // The other window has nothing to do with the login. A watch left behind by the frame would
    // still see this key and call into a freed frame.
    pressEnter(other);
    EXPECT_EQ(loginChecks(), 0);
}

TEST_F(LoginFrameTest, TheRememberedLoginStartsAfterItsDelayByTheRememberedType)
{
    // There are pages but no sections that show the buttons, so the remembered login must open its
    // page even when the button for it is hidden.
    writeExternalPages({QStringLiteral("OtherLogin1"), QStringLiteral("OtherLogin2"), QStringLiteral("OtherLogin3")});
    struct Case {
        const char* type;
        const char* expected;
    };
    // Types 3, 4 and 5 open page type - 2. Those below 3 and the unreadable x make a login check
    // instead, and 6, which would be page 4, does nothing. Here "account" means one check and no
    // page, so it covers -1 as well.
    const Case cases[] = {
        {"-1", "account"}, {"0", "account"}, {"2", "account"}, {"x", "account"},
        {"3", "OtherLogin1"}, {"4", "OtherLogin2"}, {"5", "OtherLogin3"}, {"6", "nothing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        rememberType(QString::fromLatin1(c.type));
        makeFrame();
        // Making the frame has logged its own calls, which must not count for this case.
        log->clear();
        frame->LoginClick();
        // The fake timer does not run by itself: the delay is checked as a number, and Fire stands
        // for its passing. Until then the controls are disabled and no login has begun.
        EXPECT_EQ(parts.rememberedLogin->interval, 200);
        EXPECT_FALSE(frame->ButtonsEnabled());
        EXPECT_EQ(loginChecks(), 0);
        parts.rememberedLogin->Fire();
        const QString expected = QString::fromLatin1(c.expected);
        EXPECT_EQ(loginChecks(), expected == u"account" ? 1 : 0);
        EXPECT_EQ(calls(QStringLiteral("Prepare")),
                  expected.startsWith(u"Other") ? QStringList{QStringLiteral("Prepare ") + expected} : QStringList());
        // The next case needs a new frame and module that read its own remembered type.
        frame.reset();
        FreeDMLogin();
    }
}

TEST_F(LoginFrameTest, TheFirstShowingFocusesThePasswordWhenOnlyTheNameIsRemembered)
{
    userParams->values.insert(loginfakes::FakeParamStore::key(QStringLiteral("登录设置"), QStringLiteral("用户名")),
                              QStringLiteral("demo"));
    makeFrame();
    frame->show();
    QApplication::setActiveWindow(frame.get());
    // Posted, not sent, so it is handled once the wait below runs the event loop. With a name
    // stored but no password, the password edit is the one left to fill in.
    QCoreApplication::postEvent(frame.get(), new QEvent(ZorShare100::eventType(ZorShare100::ZorEvent::LoginWindowShown)));
    EXPECT_TRUE(testsupport::waitUntil([&] { return control("Edt_Password").hasFocus(); }));
}

TEST_F(LoginFrameTest, TheLinksActOnlyWhileTheFrameIsEnabled)
{
    makeFrame();
    auto& remember = control<QCheckBox>("Chk_RemPWord");
    // With nothing stored the box starts ticked, so one click on its label clears it.
    click("Lbl_RemPass");
    EXPECT_FALSE(remember.isChecked());
    click("Lbl_NetSet2");
    EXPECT_EQ(addresses->entered, QStringList{QStringLiteral("代理设置|")});

    frame->SetAllButton(false);
    click("Lbl_RemPass");
    click("Lbl_NetSet2");
    click("imgFreeLogin");
    // These two are called directly, past the disabled controls, so the methods themselves must
    // refuse while the frame is disabled.
    frame->lblRegisterClick();
    frame->DoGetPassword();
    EXPECT_FALSE(remember.isChecked());
    // The one entry is from the click made before the frame was disabled.
    EXPECT_EQ(addresses->entered.size(), 1);
    EXPECT_EQ(loginChecks(), 0);
    EXPECT_FALSE(frame->PhonePanel().isVisibleTo(frame.get()));
    EXPECT_FALSE(control("Edt_UserName").isEnabled());
    // The cursor follows the state too: an arrow while disabled, the hand once enabled.
    EXPECT_EQ(control("Img_Login").cursor().shape(), Qt::ArrowCursor);
    frame->SetAllButton(true);
    EXPECT_EQ(control("Img_Login").cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(control("lbl2").cursor().shape(), Qt::PointingHandCursor);
}

TEST_F(LoginFrameTest, TheCloseButtonClosesTheWindow)
{
    QWidget window;
    makeFrame().setParent(&window);
    window.show();
    click("Img_Close");
    // The frame closes the window it sits in, and the wait allows the closing to arrive through
    // the event loop.
    EXPECT_TRUE(testsupport::waitUntil([&] { return !window.isVisible(); }));
    // Taken out before the window goes, because the fixture owns the frame.
    frame->setParent(nullptr);
}

TEST_F(LoginFrameTest, TheStatusLineShowsATextAsWrittenNotAsMarkup)
{
    makeFrame();
    const QString markup = QStringLiteral("<b>正在加载</b>");
    frame->DisplayMessage(markup, false);
    const auto& status = control<QLabel>("DisplayLB");
    // Read as markup, the label would need room for the four characters between the tags alone. A
    // width that holds the whole string shows that the tags count as text.
    EXPECT_GE(status.width(), status.fontMetrics().horizontalAdvance(markup));
}

TEST_F(LoginFrameTest, TheStatusLineShowsItsDotsOnlyWhenAsked)
{
    makeFrame();
    auto& dots = control<QLabel>("DisplayLB1");
    EXPECT_TRUE(dots.isVisibleTo(frame.get()));
    EXPECT_EQ(dots.text(), QStringLiteral("····"));
    // QRect's right() is x + width - 1, so + 2 leaves one free pixel column. A label at 359 that
    // is 80 wide ends at 438, and the dots start at 440.
    EXPECT_EQ(dots.x(), control("DisplayLB").geometry().right() + 2);
    frame->DisplayMessage(QStringLiteral("请等待"), false);
    EXPECT_FALSE(dots.isVisibleTo(frame.get()));
}

}  // namespace
}  // namespace L1Login
