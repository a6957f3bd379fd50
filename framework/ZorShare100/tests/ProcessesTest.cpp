/*
 * Checks starting, finding and ending programs, closing windows by title, and opening addresses
 * and files on the desktop. Process tests run a helper program that acts on its arguments, mostly
 * as a uniquely named copy, and wait for its "ready" line where the timing matters. Desktop tests
 * install a DesktopRecorder, whose handlers catch addresses instead of opening them. Both the
 * process names and the handlers are visible beyond a single test, so each test tidies up what it
 * set.
 */
#include "ZorShare100/Processes.h"

#include "ZorShare100/Folders.h"

#include "classlib/Application.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTimer>
#include <QUrl>
#include <QUrlQuery>
#include <QWidget>

#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <cstdlib>

namespace ZorShare100 {
namespace {

QString childProgram()
{
    return QStringLiteral(ZOR_TEST_CHILD_PROGRAM);
}

// A copy of the child program under a name no other test process uses, so
// that test programs running side by side never find or end each other's
// children.
class UniqueChild {
public:
    // The name joins this process's id and a running number, for example ZorShare100_child_4711_1.
    // The copy keeps the file permissions, so it can be run.
    explicit UniqueChild(const QString& folder)
        : name_(QStringLiteral("ZorShare100_child_%1_%2").arg(QCoreApplication::applicationPid()).arg(++copies_))
        , path_(QDir(folder).filePath(name_))
    {
        QFile::copy(childProgram(), path_);
    }
    // Removes just the file; ending a process started from it is left to the test.
    ~UniqueChild() { QFile::remove(path_); }
    UniqueChild(const UniqueChild&) = delete;
    UniqueChild& operator=(const UniqueChild&) = delete;

    const QString& name() const { return name_; }
    const QString& path() const { return path_; }

private:
    static inline std::atomic<int> copies_{0};
    // Declared before path_, whose initialiser uses it.
    QString name_;
    QString path_;
};

// The child started as our own child process and ready to be found.
void startUntilReady(QProcess& process, const QString& program, const QStringList& arguments)
{
    // The arguments must include "ready", otherwise the wait below runs into its ten-second limit.
    // Until that line arrives the child may not have carried out the arguments before it.
    process.start(program, arguments);
    ASSERT_TRUE(process.waitForReadyRead(10000));
    ASSERT_EQ(process.readLine(), "ready\n");
}

void endChild(QProcess& process)
{
    // kill() merely sends the signal; waiting makes sure that the process is gone before its
    // QProcess object and file are.
    process.kill();
    process.waitForFinished();
}

// CheckAppRunning returns whether the check could be made and reports the finding through `found`,
// so the two are kept apart here.
bool isRunning(const QString& exeName)
{
    bool found = false;
    EXPECT_TRUE(CheckAppRunning(exeName, found));
    return found;
}

struct ExitCase {
    QStringList arguments;
    int exitCode;
};

TEST(WinExecAndWait32Test, GivesTheProgramsExitCode)
{
    // A program ended by a signal is reported as 128 plus the signal number, which for SIGTERM
    // (15) is 143. 255 is the largest ordinary exit code and must not be confused with the -1 for
    // a failed start.
    const ExitCase cases[] = {
        {{}, 0},
        {{"exit", "3"}, 3},
        {{"exit", "255"}, 255},
        {{"sleep", "100", "exit", "7"}, 7},
        {{"raise", QString::number(SIGTERM)}, 128 + SIGTERM},
    };
    for (const auto& [arguments, exitCode] : cases) {
        // Both ways of waiting have to give the same result.
        for (const bool keepResponsive : {false, true}) {
            SCOPED_TRACE(qPrintable(arguments.join(u' ') + (keepResponsive ? " responsive" : " blocking")));
            EXPECT_EQ(WinExecAndWait32(childProgram(), arguments, keepResponsive), exitCode);
        }
    }
}

TEST(WinExecAndWait32Test, SplitsACommandLineWithoutAShell)
{
    // A shell would run "exit 9" after the child and report 9.
    const QString commandLine = u'"' + childProgram() + QStringLiteral("\" exit 4 ; exit 9");
    // The semicolon and what follows reach the child as plain arguments and do not change its exit
    // code. The quotes keep a program path with blanks in one piece.
    EXPECT_EQ(WinExecAndWait32(commandLine, false), 4);
    EXPECT_EQ(WinExecAndWait32(commandLine, true), 4);
}

TEST(WinExecAndWait32Test, GivesMinusOneWhenTheProgramDoesNotStart)
{
    const QString missing = QStringLiteral("/nonexistent/ZorNoSuchProgram");
    for (const bool keepResponsive : {false, true}) {
        SCOPED_TRACE(keepResponsive);
        EXPECT_EQ(WinExecAndWait32(missing, {}, keepResponsive), -1);
        EXPECT_EQ(WinExecAndWait32(missing + QStringLiteral(" exit 0"), keepResponsive), -1);
        EXPECT_EQ(WinExecAndWait32(QString(), keepResponsive), -1);
    }
}

TEST(WinExecAndWait32Test, KeepsHandlingEventsWhileWaitingResponsively)
{
    bool timerFired = false;
    // A zero timer fires as soon as events are handled, and nothing but the wait itself can do
    // that before the check below.
    QTimer::singleShot(0, [&] { timerFired = true; });
    EXPECT_EQ(WinExecAndWait32(childProgram(), {"sleep", "300"}, true), 0);
    EXPECT_TRUE(timerFired);
}

TEST(WinExecAndWait32DeathTest, GivesUpWithStillActiveWhenTheApplicationTerminates)
{
    // Terminating cannot be undone, so it happens in a process of its own.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The statement runs in a separate process, where a failed expectation would not reach this
    // one, so the comparison is passed out as the exit code. _Exit ends that process without
    // running destructors or exit handlers.
    EXPECT_EXIT(
        {
            classlib::Application::terminate();
            const int result = WinExecAndWait32(childProgram(), {"sleep", "500"}, true);
            std::_Exit(result == STILL_ACTIVE ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

TEST(WinExecuteTest, RefusesAProgramThatDoesNotStart)
{
    EXPECT_FALSE(WinExecute(QStringLiteral("/nonexistent/ZorNoSuchProgram"), {}));
    EXPECT_FALSE(WinExecute(QStringLiteral("/nonexistent/ZorNoSuchProgram exit 0")));
    EXPECT_FALSE(WinExecute(QString()));
}

TEST(CheckKillProcessTest, EndsAProgramStartedWithWinExecute)
{
    // The copy must lie in the program folder, because CheckKillProcess leaves programs elsewhere
    // alone.
    const UniqueChild child(AppPath());
    ASSERT_TRUE(WinExecute(u'"' + child.path() + QStringLiteral("\" sleep 30000")));
    ASSERT_TRUE(isRunning(child.name()));

    // False means that no such program is left running; a survivor gives true, as the test for
    // other folders shows. A blank name gives false as well.
    EXPECT_FALSE(CheckKillProcess(child.name()));
    EXPECT_FALSE(isRunning(child.name()));
}

struct EndCase {
    QStringList arguments;
    int endingSignal;
};

TEST(CheckKillProcessTest, TerminatesAndKillsWhenTerminatingIsIgnored)
{
    // The second child ignores SIGTERM before it prints "ready", so the polite request is sure to
    // fail and SIGKILL has to follow.
    const EndCase cases[] = {
        {{"ready", "sleep", "30000"}, SIGTERM},
        {{"ignore-term", "ready", "sleep", "30000"}, SIGKILL},
    };
    for (const auto& [arguments, endingSignal] : cases) {
        SCOPED_TRACE(qPrintable(arguments.join(u' ')));
        const UniqueChild child(AppPath());
        QProcess process;
        startUntilReady(process, child.path(), arguments);

        EXPECT_FALSE(CheckKillProcess(child.name()));
        ASSERT_TRUE(process.waitForFinished(10000));
        EXPECT_EQ(process.exitStatus(), QProcess::CrashExit);
        // For a process ended by a signal, QProcess gives the signal number as its exit code on
        // Unix.
        EXPECT_EQ(process.exitCode(), endingSignal);
    }
}

TEST(CheckKillProcessTest, LeavesProgramsOutsideTheProgramFolderAlone)
{
    const QTemporaryDir elsewhere;
    const UniqueChild child(elsewhere.path());
    QProcess process;
    startUntilReady(process, child.path(), {"ready", "sleep", "30000"});

    // True reports that the program still runs, so the test has to end it itself.
    EXPECT_TRUE(CheckKillProcess(child.name()));
    EXPECT_TRUE(isRunning(child.name()));
    endChild(process);
}

TEST(CheckKillProcessTest, RefusesABlankName)
{
    EXPECT_FALSE(CheckKillProcess(QString()));
    EXPECT_FALSE(CheckKillProcess(QStringLiteral("  ")));
}

TEST(CheckAppRunningTest, FindsARunningProgramByItsFileName)
{
    const UniqueChild child(AppPath());
    QProcess process;
    startUntilReady(process, child.path(), {"ready", "sleep", "30000"});

    // The comparison ignores case and an .EXE ending, so Windows-style names find the program too.
    for (const QString& name : {child.name(), child.name().toUpper(), child.name() + QStringLiteral(".EXE")}) {
        SCOPED_TRACE(qPrintable(name));
        bool found = false;
        EXPECT_TRUE(CheckAppRunning(name, found));
        EXPECT_TRUE(found);
    }
    endChild(process);
}

TEST(CheckAppRunningTest, LeavesFoundAloneWhenNothingRuns)
{
    // `found` is set when a program is found but not cleared otherwise, so callers must initialise
    // it. Trying both starting values shows that it is left untouched.
    for (const bool foundBefore : {false, true}) {
        SCOPED_TRACE(foundBefore);
        bool found = foundBefore;
        EXPECT_TRUE(CheckAppRunning(QStringLiteral("ZorNoSuchProgram.exe"), found));
        EXPECT_EQ(found, foundBefore);
    }
}

TEST(CheckAppRunningTest, RefusesABlankName)
{
    bool found = false;
    // A blank name makes the check itself fail, unlike a program that is not running, which
    // returns true.
    EXPECT_FALSE(CheckAppRunning(QStringLiteral(" "), found));
    EXPECT_FALSE(found);
}

TEST(CheckCloseAppTest, ClosesThisApplicationsWindowOfThatTitle)
{
    QWidget window;
    window.setWindowTitle(QStringLiteral("行情报价"));
    window.show();

    // The result is the number of windows closed. Closing hides this window but does not delete
    // it, so it can still be asked below.
    EXPECT_EQ(CheckCloseApp(QStringLiteral("行情报价")), 1);
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(CheckCloseApp(QStringLiteral("没有这个窗口")), 0);
}

// Records what would have been opened on the desktop. Every scheme the tests
// use has a handler, so that a refused address would show up if it got through.
class DesktopRecorder {
public:
    DesktopRecorder()
    {
        // setUrlHandler calls a method by name with a QUrl. The anchorClicked signal of
        // QTextBrowser has that signature, so the recorder can pass it on to a lambda without
        // declaring a slot of its own.
        QObject::connect(&receiver_, &QTextBrowser::anchorClicked, [this](const QUrl& url) { opened_ << url; });
        for (const QString& scheme : schemes())
            QDesktopServices::setUrlHandler(scheme, &receiver_, "anchorClicked");
    }
    // The handlers are registered application-wide and point at receiver_, so they must go before
    // it is destroyed.
    ~DesktopRecorder()
    {
        for (const QString& scheme : schemes())
            QDesktopServices::unsetUrlHandler(scheme);
    }
    DesktopRecorder(const DesktopRecorder&) = delete;
    DesktopRecorder& operator=(const DesktopRecorder&) = delete;

    // What was opened since the last call.
    QList<QUrl> take() { return std::exchange(opened_, {}); }

private:
    static QStringList schemes()
    {
        return {"http", "https", "mailto", "file", "ftp", "javascript", "smb"};
    }

    QTextBrowser receiver_;
    QList<QUrl> opened_;
};

struct OpenCase {
    QString url;
    QString opened;  // empty when refused
};

TEST(OpenUrlTest, OpensWebAndMailAddressesOnly)
{
    const OpenCase cases[] = {
        {"www.example.com/quote?code=600000", "http://www.example.com/quote?code=600000"},
        {"http://www.example.com", "http://www.example.com"},
        {"https://www.example.com/news", "https://www.example.com/news"},
        {"HTTPS://www.example.com", "https://www.example.com"},
        {"mailto:service@example.com", "mailto:service@example.com"},
        {"ftp://www.example.com/list.txt", ""},
        {"file:///etc/passwd", ""},
        {"javascript://alert(1)", ""},
        {"smb://server/share", ""},
    };
    DesktopRecorder desktop;
    for (const auto& [url, opened] : cases) {
        SCOPED_TRACE(qPrintable(url));
        EXPECT_EQ(OpenUrl(url), !opened.isEmpty());
        const QList<QUrl> expected = opened.isEmpty() ? QList<QUrl>{} : QList<QUrl>{QUrl(opened)};
        // Comparing the whole list also catches an address opened twice, and take() empties it for
        // the next case.
        EXPECT_EQ(desktop.take(), expected);
    }
}

TEST(MailToTest, OpensAMailWithItsSubject)
{
    struct MailCase {
        QString address;
        QString subject;
        QString recipient;
    };
    // The second address already has its scheme, which must not be doubled. Its subject contains
    // "&" and "?", which would break up the query if they were not encoded.
    const MailCase cases[] = {
        {"service@example.com", "", "service@example.com"},
        {"mailto:service@example.com", "行情 & 资讯?", "service@example.com"},
    };
    DesktopRecorder desktop;
    for (const auto& [address, subject, recipient] : cases) {
        SCOPED_TRACE(qPrintable(address));
        EXPECT_TRUE(MailTo(address, subject));
        const QList<QUrl> opened = desktop.take();
        ASSERT_EQ(opened.size(), 1);
        EXPECT_EQ(opened[0].scheme(), "mailto");
        EXPECT_EQ(opened[0].path(), recipient);
        // Full decoding undoes the percent encoding. An absent item also reads as empty text, so
        // the first case does not say whether an empty subject is written out.
        EXPECT_EQ(QUrlQuery(opened[0]).queryItemValue("Subject", QUrl::FullyDecoded), subject);
    }
}

TEST(MailToTest, RefusesAnotherScheme)
{
    DesktopRecorder desktop;
    // The text "mailto:" further inside an address does not make it a mail address; the scheme at
    // the front decides.
    EXPECT_FALSE(MailTo(QStringLiteral("javascript:alert('mailto:')"), QString()));
    EXPECT_TRUE(desktop.take().isEmpty());
}

TEST(RunFileTest, OpensLocalFilesAndFolders)
{
    const QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("Quote.txt"));
    // The temporary QFile closes at the end of the statement and leaves an empty file behind.
    QFile(file).open(QIODevice::WriteOnly);

    struct LocalCase {
        const char* what;
        std::function<bool()> open;
        QString opened;
    };
    // The second case uses a backslash and capitals yet has to open the real Quote.txt.
    // ExploreFile opens the folder that holds the file, not the file itself.
    const LocalCase cases[] = {
        {"RunFile", [&] { return RunFile(file); }, file},
        {"RunFile, Windows-style", [&] { return RunFile(folder.path() + QStringLiteral("\\QUOTE.TXT")); }, file},
        {"ExploreDir", [&] { return ExploreDir(folder.path()); }, folder.path()},
        {"ExploreFile", [&] { return ExploreFile(file); }, folder.path()},
    };
    DesktopRecorder desktop;
    for (const auto& [what, open, opened] : cases) {
        SCOPED_TRACE(what);
        EXPECT_TRUE(open());
        EXPECT_EQ(desktop.take(), QList<QUrl>{QUrl::fromLocalFile(opened)});
    }
}

}  // namespace
}  // namespace ZorShare100
