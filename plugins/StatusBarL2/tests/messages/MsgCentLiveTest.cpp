// The message centre against the stand-in data server in the test's
// process: the list downloaded as the status bar downloads it, on a trading
// morning that both the server and the centre take as now.
#include "MsgCentFixture.h"

#include "StatusBarL2/messages/MsgCentEntry.h"
#include "StatusBarL2/messages/MsgCenterPopup.h"

#include "DataServer/market/TradingCalendar.h"
#include "TestFiles.h"
#include "TestServer.h"
#include "qpl/Control.h"
#include "qpl/FileRole.h"
#include "qpl/Login.h"

#include <QCryptographicHash>

#include <mutex>
#include <optional>

namespace msgcenttest {
namespace {

// What the login window sends for a password or a machine id.
QString MsgCentLiveDigest(const QString& text)
{
    // The digest is 32 hexadecimal digits in capitals, taken over the UTF-8 bytes of the text.
    return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Md5).toHex().toUpper());
}

// China time stays at the morning while it exists: the server's clock reads it too.
struct MorningClock {
    MorningClock() { classlib::setChinaClock([] { return MsgCentMorning(); }); }
    // An empty function takes the fixed clock away again, so later tests in the process do not
    // inherit it.
    ~MorningClock() { classlib::setChinaClock({}); }
};

// SetUp writes the configuration, activates the control, logs in and prepares the download role,
// in that order. The callbacks only store what arrived, under the mutex; the test's own thread
// waits for it and passes it to the centre, so the centre's windows are made on that thread.
class MsgCentLiveTest : public MsgCentFixture {
protected:
    void SetUp() override
    {
        // Stops with a clear cause if the calendar does not count the morning as a trading day,
        // instead of failing later on the contents of the list.
        ASSERT_TRUE(dataserver::TradingCalendar::shipped().isTradingDay(MsgCentMorning().date()));
        // The server's port is known only at run time, so the file is written here, before the
        // control is given the folder and activated.
        testsupport::writeFile(DataFolder() + QStringLiteral("cfg/qpl.ini"),
                               QStringLiteral("[Server]\nHost=127.0.0.1\nPort=%1\n").arg(server.port()).toUtf8());
        control.SetAppFootPath(DataFolder() + QStringLiteral("app"));
        control.SetLogFullPath(DataFolder() + QStringLiteral("log"));
        control.SetCfgFullPath(DataFolder() + QStringLiteral("cfg"));
        control.SetActive(true);
        // A fatal assertion leaves only the function it stands in; the wrapper makes SetUp stop as
        // well.
        ASSERT_NO_FATAL_FAILURE(LogIn());
        role.SetComponentName(QStringLiteral("InfoAsynDownFileRole1"));
        role.SetIsStream(true);
        role.SetIsCompress(true);
        role.SetOnReciveStearm([this](qpl::TQPLAsynDownFileRole*, const QString&, const QString&,
                                      ZorCommandKey::GETFILEERROR, const QByteArray& stream) {
            std::lock_guard lock(mutex);
            received = stream;
        });
    }

    void TearDown() override
    {
        // The handler goes first, so nothing is stored while the login and then the control are
        // taken down.
        role.SetOnReciveStearm({});
        login.reset();
        control.SetActive(false);
    }

    void LogIn()
    {
        std::optional<qpl::TDMessage> answer;
        login->SetComponentName(QStringLiteral("QPL_LOGINACTIVE"));
        // The handler refers to a local variable, so it must be removed before this function
        // returns.
        login->SetQPLOnAuthBackEven([&](qpl::TQPLCComponent*, const qpl::TDMessage& message) {
            std::lock_guard lock(mutex);
            answer = message;
        });
        const QString user = QString::fromLatin1(dataserver::test::Active);
        login->Login(user, MsgCentLiveDigest(dataserver::test::passwordOf(user)), false, QStringLiteral("5.2"),
                     MsgCentLiveDigest(QStringLiteral("machine")));
        // The result is kept and asserted only after the handler is removed, because an assertion
        // at this point would return early and leave the handler with a dangling reference.
        const bool answered = MsgCentWaitUntil([&] {
            std::lock_guard lock(mutex);
            return answer.has_value();
        });
        login->SetQPLOnAuthBackEven({});
        ASSERT_TRUE(answered) << "no answer to the login";
        ASSERT_EQ(qpl::GetUInt32Optional(*answer, QStringLiteral("ErrorCode")), 0u);
    }

    // Downloads the message list and hands it to the centre, as the status bar does.
    void DownloadList()
    {
        {
            // Clears the previous download, or the wait below would succeed at once with old
            // bytes. The block releases the lock before the command is sent and before the wait,
            // whose condition takes the same mutex.
            std::lock_guard lock(mutex);
            received.reset();
        }
        role.SendCommand(MsgCenterListFile, 0, 0);
        ASSERT_TRUE(MsgCentWaitUntil([&] {
            std::lock_guard lock(mutex);
            return received.has_value();
        }));
        std::lock_guard lock(mutex);
        centre->LoadMsgCenterData(MsgCenterListFile, *received, true);
    }

    // The shared window list may hold other windows too; the cast keeps the notices.
    static QList<TfmMsgCenterPopup*> Notices()
    {
        QList<TfmMsgCenterPopup*> notices;
        for (QWidget* window : MsgCent().ThisList.Windows())
            if (auto* notice = dynamic_cast<TfmMsgCenterPopup*>(window))
                notices << notice;
        return notices;
    }

    // Declared before the server, so the clock is fixed before the server starts and stays fixed
    // until the server is gone.
    MorningClock morning;
    dataserver::test::TestServer server;
    qpl::TQPLOSGIControl control;
    std::unique_ptr<qpl::TQPLLogin> login = std::make_unique<qpl::TQPLLogin>();
    std::mutex mutex;
    std::optional<QByteArray> received;
    qpl::TQPLAsynDownFileRole role;  // last: gone before what its events use
};

TEST_F(MsgCentLiveTest, TheCommentaryOfFiveMinutesAgoPopsUpOnce)
{
    // Replaces the fixture's recorder with the centre's own notice service, so this test gets real
    // notice windows.
    InstallMessageCentre();
    ASSERT_NO_FATAL_FAILURE(DownloadList());
    ASSERT_EQ(centre->Messages().recordCount(), 3);
    ASSERT_EQ(Pending().size(), 2) << "the commentary and the day's focus; the system message is of the day before";
    const QList<TfmMsgCenterPopup*> notices = Notices();
    ASSERT_EQ(notices.size(), 1);
    EXPECT_TRUE(notices.front()->GetTitle().startsWith(QStringLiteral("[模拟]")));
    // Only the message that raised a notice enters the history; the day's focus is pending but too
    // old for one.
    EXPECT_EQ(History(), QStringList{Pending().front()});
    EXPECT_TRUE(centre->IsBlinking());

    MsgCentPopupKeeper().ReSertFormPos();
    ASSERT_NO_FATAL_FAILURE(DownloadList());
    EXPECT_EQ(Notices().size(), 1) << "no second notice";
    // The commentary is in the history now, so this download leaves it out of the pending list.
    // The focus never entered the history and keeps the button blinking.
    EXPECT_EQ(Pending().size(), 1) << "the day's focus of 25 minutes ago waits to be read";
    EXPECT_TRUE(centre->IsBlinking());
    RestoreMessageCentre();
    EXPECT_TRUE(Notices().isEmpty());
}

}  // namespace
}  // namespace msgcenttest
