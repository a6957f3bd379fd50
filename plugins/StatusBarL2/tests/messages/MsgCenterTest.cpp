// The message centre: pending and history lists, notices by age and kind,
// blinking, the list window's read marks, and the history across a restart.
#include "MsgCentFixture.h"

#include "StatusBarL2/messages/MsgCentEntry.h"
#include "StatusBarL2/messages/MsgCentHistoryFile.h"
#include "StatusBarL2/messages/MsgCentList.h"

#include "QMXSYShare/grid/StringGridEx.h"
#include "TestFiles.h"

#include <QLabel>

namespace msgcenttest {
namespace {

class MsgCenterTest : public MsgCentFixture {};

// The limit is exclusive: 19 minutes raises a notice, 20 does not. Age decides about the notice
// alone; pending, blinking and the current notice ID are the same in each case.
TEST_F(MsgCenterTest, OnlyMessagesOfLessThanTwentyMinutesRaiseANotice)
{
    struct Case {
        int minutesAgo;
        bool raised;
    };
    for (const Case c : {Case{5, true}, Case{19, true}, Case{20, false}, Case{25, false}}) {
        SCOPED_TRACE(c.minutesAgo);
        notices->raised.clear();
        // A case that raised a notice leaves M1 in the history, which would keep it out of the
        // pending list in the next round.
        MsgCent().GMsgCentHistList.clear();
        Load({Published(QStringLiteral("M1"), c.minutesAgo)});
        EXPECT_EQ(Pending(), QStringList{QStringLiteral("M1")}) << "pending whether it raises a notice or not";
        EXPECT_TRUE(centre->IsBlinking());
        ASSERT_EQ(notices->raised.size(), c.raised ? 1u : 0u);
        EXPECT_EQ(History().contains(QStringLiteral("M1")), c.raised);
        EXPECT_EQ(centre->CurNoticeID(), QStringLiteral("M1"));
    }
}

TEST_F(MsgCenterTest, ANoticeCarriesTheMessageAndTheTimeOutAndOpensTheList)
{
    // The setting is in seconds, the notice service takes milliseconds: 7 becomes 7000.
    MsgCent().GMsgCenterTimeout = 7;
    Load({Published(QStringLiteral("M1"), 5)});
    ASSERT_EQ(notices->raised.size(), 1u);
    const RaisedNotice& notice = notices->raised.front();
    EXPECT_EQ(notice.title, QStringLiteral("标题M1"));
    EXPECT_EQ(notice.text, QStringLiteral("正文M1"));
    EXPECT_EQ(notice.timeoutMs, 7000);
    bool listShown = false;
    // Set after the centre was built; it works because the centre's callback reads inList when the
    // list opens.
    inList = [&](QDialog&) { listShown = true; };
    notice.onClick();
    EXPECT_TRUE(listShown);
    // The recorder belongs to the fixture, so the notice and its click action stay valid after the
    // centre is destroyed.
    centre.reset();
    notice.onClick();  // the notice outlived the status bar: nothing happens
}

// Raising a notice records the message in the history but leaves it pending until the next load
// compares the two. M1, 5 minutes old, therefore drops out at the second load; M2, 25 minutes old,
// was never recorded and stays.
TEST_F(MsgCenterTest, AMessageRaisesItsNoticeOnceAndLeavesThePendingListAtTheNextDownload)
{
    Load({Published(QStringLiteral("M1"), 5), Published(QStringLiteral("M2"), 25)});
    ASSERT_EQ(notices->raised.size(), 1u);
    Load({Published(QStringLiteral("M1"), 5), Published(QStringLiteral("M2"), 25)});
    EXPECT_EQ(notices->raised.size(), 1u);
    EXPECT_EQ(Pending(), QStringList{QStringLiteral("M2")});
    EXPECT_TRUE(centre->IsBlinking()) << "the old message still waits to be read";
}

// The order runs backwards so that the top message comes last and remains the current notice, the
// one the list window opens on.
TEST_F(MsgCenterTest, NoticesAreRaisedFromTheLastPendingMessageToTheFirst)
{
    Load({Published(QStringLiteral("M1"), 1), Published(QStringLiteral("M2"), 2), Published(QStringLiteral("M3"), 3)});
    ASSERT_EQ(notices->raised.size(), 3u);
    EXPECT_EQ(notices->raised[0].title, QStringLiteral("标题M3"));
    EXPECT_EQ(notices->raised[2].title, QStringLiteral("标题M1"));
    EXPECT_EQ(centre->CurNoticeID(), QStringLiteral("M1"));
}

// Load goes down the rows: T is dated after today and is taken, M1 is skipped because of the
// history, and the row of yesterday ends the search, so M2 is not reached although it is of today.
// The list is thus expected to be sorted with the newest first.
TEST_F(MsgCenterTest, ThePendingListTakesTodaysMessagesFromTheTopAndStopsAtTheFirstOlder)
{
    const MessageRow yesterday{QStringLiteral("Y"), 4, QStringLiteral("昨"), QString(), now.addDays(-1)};
    const MessageRow tomorrow{QStringLiteral("T"), 4, QStringLiteral("明"), QString(), now.addDays(1)};
    MsgCent().GMsgCentHistList = {QStringLiteral("OLD"), QStringLiteral("M1")};
    Load({tomorrow, Published(QStringLiteral("M1"), 30), yesterday, Published(QStringLiteral("M2"), 40)});
    // T also enters the history: its time lies ahead, which counts as less than twenty minutes
    // old, so its notice was raised. OLD is dropped because no message of today has that ID.
    EXPECT_EQ(Pending(), QStringList{QStringLiteral("T")}) << "M1 was shown before; M2 comes after an older row";
    EXPECT_EQ(History(), (QStringList{QStringLiteral("M1"), QStringLiteral("T")}))
        << "the history keeps only today's messages";
}

TEST_F(MsgCenterTest, KindsSwitchedOffAreNotPending)
{
    struct Case {
        const char* option;  // switched off
        QStringList pending;
    };
    // Type 9 has no option of its own and stays wanted in each case. The first case matches no
    // option name and so switches nothing off.
    const Case cases[] = {
        {"", {"A1", "A2", "A3", "A4", "A9"}},
        {"实时解盘", {"A2", "A3", "A4", "A9"}},
        {"每日焦点", {"A1", "A3", "A4", "A9"}},
        {"交易所紧急公告", {"A1", "A2", "A4", "A9"}},
        {"系统消息", {"A1", "A2", "A3", "A9"}},
    };
    // Without notices nothing enters the history, so the same IDs can be loaded again in each
    // round.
    SetOption(MsgCentNoPopupName, QStringLiteral("1"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.option);
        // Writes the four options each time, which also switches the kind of the round before back
        // on.
        for (const QString& name : MsgCentTypeNames())
            SetOption(name, name == QString::fromUtf8(c.option) ? QStringLiteral("0") : QStringLiteral("1"));
        Load({Published(QStringLiteral("A1"), 30, 1), Published(QStringLiteral("A2"), 30, 2),
              Published(QStringLiteral("A3"), 30, 3), Published(QStringLiteral("A4"), 30, 4),
              Published(QStringLiteral("A9"), 30, 9)});
        EXPECT_EQ(Pending(), c.pending);
    }
}

// The value is compared as text, neither trimmed nor converted: a 1 with a blank before it counts
// as off, as do 2 and true.
TEST_F(MsgCenterTest, AnOptionCountsAsOnOnlyWhenItIsExactlyOne)
{
    for (const char* value : {"", "true", " 1", "2"}) {
        SCOPED_TRACE(value);
        SetOption(QStringLiteral("实时解盘"), QString::fromUtf8(value));
        EXPECT_FALSE(ReadMsgCentOptions().Wants(1));
    }
    SetOption(QStringLiteral("实时解盘"), QStringLiteral("1"));
    EXPECT_TRUE(ReadMsgCentOptions().Wants(1));
}

// Switching notices off also keeps the message out of the history, so it stays pending until it is
// read in the list window.
TEST_F(MsgCenterTest, WithNoNoticesAtAllTheButtonBlinksAndNothingPopsUp)
{
    SetOption(MsgCentNoPopupName, QStringLiteral("1"));
    Load({Published(QStringLiteral("M1"), 5)});
    EXPECT_TRUE(notices->raised.empty());
    EXPECT_TRUE(History().isEmpty());
    EXPECT_TRUE(centre->IsBlinking());
    // The blinking runs on a timer, so the test processes events until two changes have been
    // recorded.
    ASSERT_TRUE(MsgCentWaitUntil([&] { return statusBar.states.size() >= 2; }));
    EXPECT_FALSE(statusBar.states[0]) << "the picture is blanked and shown in turn";
    EXPECT_TRUE(statusBar.states[1]);
}

TEST_F(MsgCenterTest, NothingPendingStopsTheBlinkingWithThePictureShown)
{
    Load({Published(QStringLiteral("M1"), 25)});
    ASSERT_TRUE(centre->IsBlinking());
    // A packet without rows is a valid list, unlike bytes that do not load: it empties the pending
    // list and stops the blinking.
    Load({});
    EXPECT_FALSE(centre->IsBlinking());
    EXPECT_TRUE(centre->CurNoticeID().isEmpty());
    ASSERT_FALSE(statusBar.states.empty());
    // Blinking may stop in the blank half of its cycle; the last state must be true, or the button
    // would stay without its picture.
    EXPECT_TRUE(statusBar.states.back());
}

// One input is not a packet, the other is a single byte over the size limit. Both leave the
// earlier list and its pending message in place, and each writes one line to the debug service.
TEST_F(MsgCenterTest, AListThatDoesNotLoadChangesNothing)
{
    Load({Published(QStringLiteral("M1"), 25)});
    centre->LoadMsgCenterData(QString(), QByteArray("not a packet"), true);
    centre->LoadMsgCenterData(QString(), QByteArray(TMsgCenter::MaxListBytes + 1, 'x'), true);
    EXPECT_EQ(Pending(), QStringList{QStringLiteral("M1")});
    EXPECT_EQ(centre->Messages().recordCount(), 1);
    EXPECT_EQ(debug->lines().size(), 2) << debug->lines().join(u'\n').toStdString();
}

TEST_F(MsgCenterTest, TheListIsReadFromTheFileWhenItExists)
{
    const QString file = DataFolder() + QStringLiteral("DataList.dat");
    centre->LoadMsgCenterData(file, {}, false);
    // A file that does not exist is no list at all: no data set is open, as opposed to an open one
    // without rows.
    EXPECT_FALSE(centre->IsMsgDataOpen());
    testsupport::writeFile(file, MessageList({Published(QStringLiteral("F1"), 25)}));
    centre->LoadMsgCenterData(file, {}, false);
    EXPECT_EQ(Pending(), QStringList{QStringLiteral("F1")});
}

// The order inside ReadCenterMsg matters here: blinking stops first, the grid is filled and its
// messages are marked read, and then the dialog runs, so the handler already sees an empty pending
// list. After it closes, the empty list causes one new download.
TEST_F(MsgCenterTest, TheListWindowMarksTodaysShownMessagesReadAndDownloadsAgainWhenNothingIsLeft)
{
    Load({Published(QStringLiteral("M1"), 25), Published(QStringLiteral("M2"), 30)});
    ASSERT_EQ(Pending().size(), 2);
    QStringList shownIds;
    inList = [&](QDialog& dialog) {
        // The cast to a reference throws if the centre passes another dialog, so a wrong window
        // fails the test.
        auto& list = dynamic_cast<TfmMsgCentList&>(dialog);
        EXPECT_EQ(list.windowTitle(), QStringLiteral("岳通解盘"));
        EXPECT_FALSE(centre->IsBlinking());
        for (int row = 0; row < 2; ++row)
            shownIds << list.strngrd1->GetCells(2, row);
        EXPECT_TRUE(Pending().isEmpty()) << "marked read while filling";
    };
    centre->ReadCenterMsg();
    EXPECT_EQ(shownIds, (QStringList{QStringLiteral("M1"), QStringLiteral("M2")}));
    EXPECT_EQ(History(), (QStringList{QStringLiteral("M1"), QStringLiteral("M2")}));
    EXPECT_EQ(statusBar.downloads, 1);
    EXPECT_FALSE(centre->IsListOpen());
    EXPECT_FALSE(centre->IsBlinking());
    EXPECT_TRUE(statusBar.states.back());
}

// T is dated tomorrow, so filling the list does not mark it read. One message left is enough to
// skip the download and start the blinking again.
TEST_F(MsgCenterTest, AMessageLeftPendingAfterTheListKeepsBlinkingAndDownloadsNothing)
{
    const MessageRow tomorrow{QStringLiteral("T"), 4, QStringLiteral("明"), QString(), now.addDays(1)};
    Load({tomorrow, Published(QStringLiteral("M1"), 25)});
    centre->ReadCenterMsg();
    EXPECT_EQ(Pending(), QStringList{QStringLiteral("T")}) << "only messages of today are marked read";
    EXPECT_EQ(statusBar.downloads, 0);
    EXPECT_TRUE(centre->IsBlinking());
}

TEST_F(MsgCenterTest, AKindSwitchedOffLeavesTheListWindow)
{
    Load({Published(QStringLiteral("A1"), 30, 1), Published(QStringLiteral("A2"), 30, 2),
          Published(QStringLiteral("A3"), 30, 1)});
    // Switched off after the load, so A2 is already pending; the window must read the options anew
    // when it opens.
    SetOption(QStringLiteral("每日焦点"), QStringLiteral("0"));
    QStringList shownIds;
    inList = [&](QDialog& dialog) {
        auto& list = dynamic_cast<TfmMsgCentList&>(dialog);
        for (int row = 0; row < list.strngrd1->GetRowCount(); ++row)
            shownIds << list.strngrd1->GetCells(2, row);
    };
    centre->ReadCenterMsg();
    // The grid keeps at least eight rows, so the third one exists and must be blank. A2 was not
    // shown and therefore stays pending.
    EXPECT_EQ(shownIds.mid(0, 3), (QStringList{QStringLiteral("A1"), QStringLiteral("A3"), QString()}));
    EXPECT_EQ(Pending(), QStringList{QStringLiteral("A2")}) << "a message not shown is not read";
}

// The first load raises X and records it, so the second has only Y pending and makes Y the current
// notice. X is still in the data set as row 0, which puts Y in row 1 and shows that the window
// looks for the ID instead of opening at the top.
TEST_F(MsgCenterTest, TheListWindowOpensOnTheCurrentNotice)
{
    Load({Published(QStringLiteral("X"), 1)});
    Load({Published(QStringLiteral("X"), 1), Published(QStringLiteral("Y"), 2)});
    ASSERT_EQ(centre->CurNoticeID(), QStringLiteral("Y"));
    // Starts at a value that no row has, so the check also fails if the dialog is never run.
    int row = -1;
    QString title;
    inList = [&](QDialog& dialog) {
        auto& list = dynamic_cast<TfmMsgCentList&>(dialog);
        row = list.strngrd1->GetRow();
        title = list.Label1->text();
    };
    centre->ReadCenterMsg();
    EXPECT_EQ(row, 1);
    EXPECT_EQ(title, QStringLiteral("标题Y"));
}

// Without a data set the call ends early: no window, and no download, although the pending list is
// empty.
TEST_F(MsgCenterTest, NothingOpensBeforeAListArrived)
{
    bool shown = false;
    inList = [&](QDialog&) { shown = true; };
    centre->ReadCenterMsg();
    EXPECT_FALSE(shown);
    EXPECT_EQ(statusBar.downloads, 0);
}

// ---- the time-out setting and the options' registration

TEST(MsgCenterTimeout, SecondsAreReadAsANumberFromOneToTwentyElseFive)
{
    // Whole numbers are clamped to the range, so 0 and -3 give 1 and 21 gives 20. Text that is not
    // a whole number gives 5, and so does 99999999999: it does not fit a 32-bit integer and counts
    // as unreadable, not as too large.
    const std::pair<const char*, int> cases[] = {{"7", 7}, {"abc", 5}, {"", 5}, {"0", 1}, {"-3", 1},
                                                 {"20", 20}, {"21", 20}, {"99999999999", 5}, {"2.5", 5}};
    for (const auto& [typed, seconds] : cases) {
        SCOPED_TRACE(typed);
        EXPECT_EQ(MsgCenterTimeoutOf(QString::fromUtf8(typed)), seconds);
    }
}

class MsgCentParamsTest : public MsgCentServicesFixture {};

TEST_F(MsgCentParamsTest, RegistrationAddsTheOptionsOnceWithOne)
{
    // Set before registration, to show that registering fills in missing values and leaves
    // existing ones alone.
    params->SetParamValue(MsgCentTypeSection, QStringLiteral("每日焦点"), QStringLiteral("0"), false);
    RegisterMsgCentParams();
    const TMsgCentOptions options = ReadMsgCentOptions();
    EXPECT_TRUE(options.Wants(1));
    EXPECT_FALSE(options.Wants(2)) << "an option the user set stays";
    EXPECT_TRUE(options.Wants(3));
    EXPECT_TRUE(options.Wants(4));
    EXPECT_FALSE(options.noPopups) << "not registered";
    EXPECT_EQ(params->GetParamValue(MsgCentAutoCloseSection, MsgCentAutoCloseName), QStringLiteral("1"));
}

// Reloading both returns the value and stores it for the notices raised later; 30 is cut to 20 on
// the way.
TEST_F(MsgCentParamsTest, TheTimeOutIsReadAgainWhenTheSettingsOpen)
{
    for (const auto& [typed, seconds] : {std::pair{"12", 12}, std::pair{"abc", 5}, std::pair{"30", 20}}) {
        SCOPED_TRACE(typed);
        params->SetParamValue(MsgCentTimeoutSection, MsgCentTimeoutName, QString::fromUtf8(typed), false);
        EXPECT_EQ(ReloadMsgCenterTimeout(), seconds);
        EXPECT_EQ(MsgCent().GMsgCenterTimeout, seconds);
    }
}

// ---- the package's entry and exit: the history file and the notice service

class MsgCentEntryTest : public MsgCentServicesFixture {
protected:
    // Tests here install services of their own; resetting keeps the last one from reaching the
    // next test.
    ~MsgCentEntryTest() override { ZorPlugInterface::MessageOutOp.reset(); }

    QString HistoryFile() const { return DataFolder() + QStringLiteral("SecuData/Grid/MsgCentHistList.Dat"); }

    // One run of the package: enter, receive the list, exit.
    std::vector<RaisedNotice> RunPackage(const std::vector<MessageRow>& rows)
    {
        // Installing comes first because it puts the centre's own notice service in place; the
        // recorder then replaces it, so notices are recorded and no windows open. Restoring at the
        // end writes the history file.
        InstallMessageCentre();
        auto recorded = std::make_shared<RecordingNotices>();
        ZorPlugInterface::MessageOutOp.set(recorded);
        TMsgCenter centre(statusBar, [] { return MsgCentMorning(); }, [](QDialog&) { return 0; });
        centre.LoadMsgCenterData(QString(), MessageList(rows), true);
        RestoreMessageCentre();
        // The recorder is still installed as the service here, since exit removes only the
        // centre's own; the next run replaces it with a fresh one.
        return recorded->raised;
    }

    RecordingStatusBar statusBar;
};

TEST_F(MsgCentEntryTest, AMessageShownOnceIsNotShownAgainAfterARestart)
{
    const MessageRow fresh{QStringLiteral("M1"), 1, QStringLiteral("标题"), QString(),
                           MsgCentMorning().addSecs(-5 * 60)};
    EXPECT_EQ(RunPackage({fresh}).size(), 1u);
    // The file holds the ID of the message whose notice was raised, one line ended by a carriage
    // return and a line feed.
    EXPECT_EQ(testsupport::readFile(HistoryFile()), QByteArray("M1\r\n"));
    EXPECT_TRUE(RunPackage({fresh}).empty());
}

// Loading a list with nothing of today empties the history in memory. Exit then skips the write,
// so the two old lines stay in the file, and skipping is not reported as an error.
TEST_F(MsgCentEntryTest, AnEmptyHistoryIsNotWrittenSoTheEarlierDaysFileStays)
{
    testsupport::writeFile(HistoryFile(), "Y1\r\nY2\r\n");
    const MessageRow yesterday{QStringLiteral("Y1"), 1, QStringLiteral("标题"), QString(), MsgCentMorning().addDays(-1)};
    RunPackage({yesterday});
    EXPECT_EQ(testsupport::readFile(HistoryFile()), QByteArray("Y1\r\nY2\r\n"));
    EXPECT_TRUE(debug->lines().isEmpty());
}

TEST_F(MsgCentEntryTest, TheHistoryFileHoldsOneIdALine)
{
    ASSERT_TRUE(SaveMsgCentHistory(DataFolder(), {QStringLiteral("A"), QStringLiteral("消息B")}));
    // Appends a blank line, another with a carriage return and an ID between blanks. Reading must
    // skip the empty lines and trim C, while the ID in Chinese characters comes back unchanged.
    testsupport::writeFile(HistoryFile(), testsupport::readFile(HistoryFile()) + "\n\r\n  C  \n");
    EXPECT_EQ(LoadMsgCentHistory(DataFolder()), (QStringList{"A", "消息B", "C"}));
    // A folder without a history file gives an empty list.
    EXPECT_TRUE(LoadMsgCentHistory(DataFolder() + QStringLiteral("elsewhere/")).isEmpty());
}

TEST_F(MsgCentEntryTest, AHistoryThatCannotBeSavedIsReported)
{
    // A plain file with the folder's name prevents the folder from being created, which makes the
    // save fail on any platform without changing permissions.
    testsupport::writeFile(DataFolder() + QStringLiteral("SecuData"), "a file where the folder goes");
    InstallMessageCentre();
    // The history needs an entry, because an empty one would not be written and nothing could
    // fail.
    MsgCent().GMsgCentHistList = {QStringLiteral("M1")};
    RestoreMessageCentre();
    ASSERT_EQ(debug->lines().size(), 1);
    EXPECT_TRUE(debug->lines().front().startsWith(QStringLiteral("StatusBarL2.bpl->StateBarForm->")));
}

TEST_F(MsgCentEntryTest, EntryInstallsTheNoticeServiceAndExitPutsThePreviousBack)
{
    const auto previous = std::make_shared<RecordingNotices>();
    ZorPlugInterface::MessageOutOp.set(previous);
    // An unreadable time-out shows that entry reads the setting and falls back to five seconds.
    params->SetParamValue(MsgCentTimeoutSection, MsgCentTimeoutName, QStringLiteral("abc"), false);
    InstallMessageCentre();
    EXPECT_EQ(MsgCent().GMsgCenterTimeout, 5);
    EXPECT_TRUE(std::dynamic_pointer_cast<TMsgCentMessageOut>(ZorPlugInterface::MessageOutOp.get()));
    // Called through the installed service, so a real notice window opens; exit must close it as
    // well as put the previous service back.
    ZorPlugInterface::MessageOutOp->MessageOut(QStringLiteral("标题"), QStringLiteral("正文"), {}, 5000);
    ASSERT_EQ(MsgCent().ThisList.Windows().size(), 1);
    RestoreMessageCentre();
    EXPECT_EQ(ZorPlugInterface::MessageOutOp.get(), previous);
    EXPECT_TRUE(MsgCent().ThisList.Windows().isEmpty()) << "the open notices are freed";
}

// The second entry finds the centre's own service installed. If it took that for the previous one,
// exit would put back the centre's service and lose the host's.
TEST_F(MsgCentEntryTest, EnteringTwiceStillRestoresTheHostsService)
{
    const auto previous = std::make_shared<RecordingNotices>();
    ZorPlugInterface::MessageOutOp.set(previous);
    InstallMessageCentre();
    InstallMessageCentre();
    RestoreMessageCentre();
    EXPECT_EQ(ZorPlugInterface::MessageOutOp.get(), previous);
}

// Exit restores the previous service only while the centre's own is still installed; otherwise it
// would push out a service that someone else set later.
TEST_F(MsgCentEntryTest, ExitLeavesAServiceInstalledAfterTheCentresAlone)
{
    InstallMessageCentre();
    const auto later = std::make_shared<RecordingNotices>();
    ZorPlugInterface::MessageOutOp.set(later);
    RestoreMessageCentre();
    EXPECT_EQ(ZorPlugInterface::MessageOutOp.get(), later);
}

}  // namespace
}  // namespace msgcenttest
