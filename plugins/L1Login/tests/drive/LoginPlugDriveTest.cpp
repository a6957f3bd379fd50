// The login drive: what it answers the login service from the data module,
// the frame it makes, and the progress texts it takes from any thread.
#include "L1Login/drive/LoginPlugDrive.h"

#include "L1Login/frame/LoginFrame.h"

#include "EventWait.h"
#include "LoginFakes.h"

#include <QLabel>

#include <gtest/gtest.h>

#include <thread>

namespace L1Login {
namespace {

// Holds the drive by shared pointer because the thread tests copy it into a loader thread, and one
// of them watches through a weak pointer when it goes.
class LoginPlugDriveTest : public loginfakes::LoginFixture {
protected:
    // Runs before the base fixture is torn down, so the frame goes while the fakes it uses still
    // exist. It needs a drive, even after a test that has released its own.
    ~LoginPlugDriveTest() override { drive->ClearFrame(); }

    QString statusLine() const { return drive->Frame()->findChild<QLabel*>(QStringLiteral("DisplayLB"))->text(); }
    // Asks whether the dots would show if the frame did; the frame is not shown in these tests, so
    // isVisible would be false either way.
    bool dotsShown() const { return drive->Frame()->findChild<QLabel*>(QStringLiteral("DisplayLB1"))->isVisibleTo(drive->Frame()); }

    // Call it before MakeFrame, since the frame fills its edits from these parameters when it is
    // made. The password goes through WriteSecretParam, the name is stored as it is.
    void remember(const QString& userName, const QString& password)
    {
        userParams->values.insert(loginfakes::FakeParamStore::key(QStringLiteral("登录设置"), QStringLiteral("用户名")), userName);
        ZorPlugInterface::WriteSecretParam(*userParams, QStringLiteral("登录设置"), QStringLiteral("密码"), password, false);
    }

    std::shared_ptr<TZorLoginPlugDrive> drive = std::make_shared<TZorLoginPlugDrive>();
};

TEST_F(LoginPlugDriveTest, WithoutTheDataModuleEveryAnswerIsEmpty)
{
    EXPECT_FALSE(drive->GetIsFreeUser());
    for (const QString& answer : {drive->GetIsOtherLogin(), drive->GetLoginUin(), drive->GetLoginTicket(),
                                  drive->GetLoginAccessToken(), drive->GetOhter_Name(), drive->GetLoginUserName(),
                                  drive->GetUserName(), drive->Getpassword()})
        EXPECT_TRUE(answer.isEmpty());
    EXPECT_FALSE(drive->IsAutoLoginOk());
    // With no frame and no module these three calls must simply return, and the last check shows
    // that none of them creates the module on the way.
    drive->DisplayLabel(QStringLiteral("没有登录框"));
    drive->AutoLogin();
    drive->AfterCloseSetButton(false);
    EXPECT_EQ(DMLogin(), nullptr);
}

TEST_F(LoginPlugDriveTest, AnswersComeFromTheDataModule)
{
    drive->MakeFrameDM();
    TDMLogin* login = DMLogin();
    ASSERT_NE(login, nullptr);
    login->SetUserName(QStringLiteral("demo"));
    login->SetPassWord(QStringLiteral("zordemo"));
    login->SetFreeUser(1);
    // Fills the external login's answer by position: token, name, type, uin, ticket.
    // GetIsOtherLogin hands back the type as text, here 5, not a yes or no.
    login->DoLogin({QStringLiteral("TOKEN"), QStringLiteral("昵称"), QStringLiteral("5"), QStringLiteral("900"),
                    QStringLiteral("TICKET")});

    EXPECT_TRUE(drive->GetIsFreeUser());
    EXPECT_EQ(drive->GetIsOtherLogin(), QStringLiteral("5"));
    EXPECT_EQ(drive->GetLoginUin(), QStringLiteral("900"));
    EXPECT_EQ(drive->GetLoginTicket(), QStringLiteral("TICKET"));
    EXPECT_EQ(drive->GetLoginAccessToken(), QStringLiteral("TOKEN"));
    EXPECT_EQ(drive->GetOhter_Name(), QStringLiteral("昵称"));
    EXPECT_EQ(drive->GetLoginUserName(), QStringLiteral("demo"));
    EXPECT_EQ(drive->GetUserName(), QStringLiteral("demo"));
    EXPECT_EQ(drive->Getpassword(), QStringLiteral("zordemo"));
    EXPECT_FALSE(drive->IsAutoLoginOk());

    // From here the pointer in login must not be used any more, which is why the module is asked
    // for again.
    drive->ClearFrameDM();
    EXPECT_EQ(DMLogin(), nullptr);
    EXPECT_TRUE(drive->GetUserName().isEmpty());
}

TEST_F(LoginPlugDriveTest, MakeFrameTwiceGivesOneFrameAndSetsTheSmallWindowEachTime)
{
    QWidget* first = drive->MakeFrame();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->size(), QSize(631, 368));
    EXPECT_NE(DMLogin(), nullptr) << "the frame makes the data module";
    EXPECT_EQ(drive->MakeFrame(), first);
    // The first MakeFrame sets 400x300 and then builds the frame, which sets 631x368. The second
    // builds nothing, so it adds just its own 400x300.
    EXPECT_EQ(calls(QStringLiteral("SetWinSize")),
              (QStringList{QStringLiteral("SetWinSize 400x300"), QStringLiteral("SetWinSize 631x368"),
                           QStringLiteral("SetWinSize 400x300")}));
}

TEST_F(LoginPlugDriveTest, ClearingTheFrameFreesTheDataModuleToo)
{
    QWidget parent;
    QWidget* frame = drive->MakeFrame();
    // Gives the frame a second owner, as a login window would. Clearing must also take it out of
    // this parent, or the parent would delete it again at the end of the test.
    frame->setParent(&parent);
    drive->ClearFrame();
    EXPECT_EQ(drive->Frame(), nullptr);
    EXPECT_TRUE(parent.children().isEmpty());
    EXPECT_EQ(DMLogin(), nullptr);
    // A repeated clear finds no frame and must do nothing; the fixture's destructor relies on the
    // same.
    drive->ClearFrame();
}

TEST_F(LoginPlugDriveTest, AFrameFreedWithItsWindowIsForgotten)
{
    auto* window = new QWidget;
    drive->MakeFrame()->setParent(window);
    // Deletes the frame as a child of the window, behind the drive's back. If the drive kept its
    // pointer, AutoLogin below would work on a freed frame.
    delete window;
    EXPECT_EQ(drive->Frame(), nullptr);
    drive->AutoLogin();
}

TEST_F(LoginPlugDriveTest, TheLoginWindowShownRunsTheBaseInitialisationOnlyWithADataModule)
{
    drive->LoginFormShow();
    EXPECT_TRUE(calls(QStringLiteral("RunBaseInit")).isEmpty());
    drive->MakeFrameDM();
    drive->LoginFormShow();
    // The log was not cleared in between, so one entry covers both calls: the first added nothing.
    EXPECT_EQ(calls(QStringLiteral("RunBaseInit")).size(), 1);
}

TEST_F(LoginPlugDriveTest, AutoLoginStartsTheRememberedLoginOnlyWithNameAndPassword)
{
    struct Case {
        const char* userName;
        const char* password;
        const char* remembered;
        bool starts;
    };
    // The first row starts a login; the other three each change one condition of it, the password,
    // the name or the remember flag.
    const Case cases[] = {
        {"demo", "zordemo", "1", true},
        {"demo", "", "1", false},
        {"", "zordemo", "1", false},
        {"demo", "zordemo", "0", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.userName + std::string("/") + c.password + "/" + c.remembered);
        // The old frame and module must go first, because the new parameters are read when they
        // are made anew.
        drive->ClearFrame();
        remember(QString::fromUtf8(c.userName), QString::fromUtf8(c.password));
        userParams->values.insert(loginfakes::FakeParamStore::key(QStringLiteral("登录设置"), QStringLiteral("是否记住密码")),
                                  QString::fromLatin1(c.remembered));
        drive->MakeFrame();
        log->clear();
        drive->AutoLogin();
        // The buttons are disabled as soon as a login is pending, before any check has been sent.
        EXPECT_EQ(!drive->Frame()->ButtonsEnabled(), c.starts);
        // A login that starts ends this wait early. One that must not start takes the full 400 ms,
        // which is longer than the frame's 200 ms delay, so a late start would still be caught.
        EXPECT_EQ(testsupport::waitUntil([&] { return !calls(QStringLiteral("QPLLoginCheck")).isEmpty(); },
                                         std::chrono::milliseconds(c.starts ? 5000 : 400)),
                  c.starts);
    }
}

TEST_F(LoginPlugDriveTest, TheButtonsFollowTheExternalWindowClosing)
{
    drive->MakeFrame();
    drive->AfterCloseSetButton(false);
    EXPECT_FALSE(drive->Frame()->ButtonsEnabled());
    drive->AfterCloseSetButton(true);
    EXPECT_TRUE(drive->Frame()->ButtonsEnabled());
}

TEST_F(LoginPlugDriveTest, AProgressTextShowsWithoutDots)
{
    drive->MakeFrame();
    EXPECT_EQ(statusLine(), QStringLiteral("等待用户登录"));
    EXPECT_TRUE(dotsShown());
    drive->DisplayLabel(QStringLiteral("正在加载系统文件 50%"));
    EXPECT_EQ(statusLine(), QStringLiteral("正在加载系统文件 50%"));
    EXPECT_FALSE(dotsShown());
}

TEST_F(LoginPlugDriveTest, AProgressTextFromAnotherThreadReachesTheFrameOnTheMainThread)
{
    drive->MakeFrame();
    std::thread loader([drive = drive] { drive->DisplayLabel(QStringLiteral("正在导入码表")); });
    // After the join the call has been made but the main thread has not yet run its event loop, so
    // the old text must still stand. The wait below runs the loop and lets the queued text arrive.
    loader.join();
    EXPECT_EQ(statusLine(), QStringLiteral("等待用户登录")) << "the loader's thread touched the frame";
    EXPECT_TRUE(testsupport::waitUntil([&] { return statusLine() == QStringLiteral("正在导入码表"); }));
}

TEST_F(LoginPlugDriveTest, ATextLeftQueuedForAGoneDriveIsDropped)
{
    std::weak_ptr<TZorLoginPlugDrive> gone = drive;
    std::thread loader([drive = drive] { drive->DisplayLabel(QStringLiteral("太晚了")); });
    loader.join();
    // The thread's copy went when the thread ended, so this releases the last owner. The weak
    // pointer would not expire if the queued text itself kept the drive alive.
    drive.reset();
    EXPECT_TRUE(gone.expired());
    // The condition never holds: this just runs the event loop for 50 ms, so the queued text comes
    // up with its drive gone.
    testsupport::waitUntil([] { return false; }, std::chrono::milliseconds(50));
    // The fixture's destructor calls ClearFrame through this pointer.
    drive = std::make_shared<TZorLoginPlugDrive>();
}

}  // namespace
}  // namespace L1Login
