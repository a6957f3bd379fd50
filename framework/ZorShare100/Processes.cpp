/*
 * Starts programs, hands files and addresses to the desktop, and finds or ends running programs
 * through /proc. The command-line forms split their text and call the forms that take an argument
 * list. Waiting for a program either blocks or alternates between event processing and short
 * waits. Searches by name build a list of processes and filter it; ending one goes through a
 * pidfd, first with SIGTERM, then with SIGKILL.
 */
#include "ZorShare100/Processes.h"

#include "ZorShare100/Folders.h"

#include "classlib/Application.h"
#include "classlib/Descriptors.h"
#include "classlib/Paths.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>

#include <csignal>
#include <cstdlib>

#include <sys/prctl.h>
#include <unistd.h>
#include <QUrl>
#include <QUrlQuery>
#include <QWidget>

#include <poll.h>
#include <unistd.h>
// glibc 2.36 declares these without C linkage for C++.
extern "C" {
#include <sys/pidfd.h>
}

#include <algorithm>
#include <array>
#include <csignal>
#include <memory>
#include <optional>
#include <vector>

namespace ZorShare100 {

// Must be called before the process is started, as the modifier runs in the new child. Linux sends
// the death signal when the thread that started the child ends, so that thread has to outlive the
// program.
void TieChildToThisProcess(QProcess& process)
{
    // Taken before the fork, since getpid in the child would give the child's own number.
    const pid_t parent = ::getpid();
    // Runs between fork and exec: async-signal-safe calls only.
    process.setChildProcessModifier([parent] {
        // The descriptors are marked, not closed, so they stay usable in the child until exec
        // succeeds.
        classlib::markDescriptorsCloseOnExec();
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        // The parent may have died before the line above took effect.
        if (::getppid() != parent)
            ::_exit(EXIT_FAILURE);
    });
}

namespace {

constexpr int kPollMilliseconds = 50;
// Applies to each of the two waits in EndProcess, which can therefore last about four seconds.
constexpr int kTerminationGraceMilliseconds = 2000;

struct Command {
    QString program;
    QStringList arguments;
};

Command splitCommandLine(const QString& commandLine)
{
    QStringList parts = QProcess::splitCommand(commandLine);
    // Blank text gives an empty program name, which QProcess does not start.
    if (parts.isEmpty())
        return {};
    QString program = parts.takeFirst();
    return {program, parts};
}

// Adding 128 follows the shell convention: a program ended by SIGKILL, signal 9, gives 137.
int exitCodeOf(const QProcess& process)
{
    // For a program ended by a signal QProcess reports the signal number.
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : 128 + process.exitCode();
}

// Lets a program we stop waiting for run on: the process object, which would
// kill it when destroyed, frees itself once the program ends.
void letRunOn(std::unique_ptr<QProcess> process)
{
    // Connected before release, so that the object has a way to be freed once no pointer owns it.
    QObject::connect(process.get(), &QProcess::finished, process.get(), &QObject::deleteLater);
    process.release();
}

// Each round checks for termination, handles events, then waits up to kPollMilliseconds, or less
// when the program ends sooner. If the event processing terminates the application, the next round
// notices it and leaves.
int waitResponsively(std::unique_ptr<QProcess> process)
{
    while (process->state() != QProcess::NotRunning) {
        if (classlib::Application::terminated()) {
            letRunOn(std::move(process));
            return STILL_ACTIVE;
        }
        classlib::Application::processMessages();
        process->waitForFinished(kPollMilliseconds);
    }
    return exitCodeOf(*process);
}

// URLs

constexpr std::array<QStringView, 3> kOpenableSchemes{u"http", u"https", u"mailto"};

bool openWebOrMail(const QUrl& url)
{
    const bool openable = url.isValid() && std::ranges::find(kOpenableSchemes, url.scheme()) != kOpenableSchemes.end();
    return openable && QDesktopServices::openUrl(url);
}

bool hasScheme(const QString& url)
{
    return url.contains(QStringLiteral("://")) || url.startsWith(QStringLiteral("mailto:"), Qt::CaseInsensitive);
}

bool openLocalPath(const QString& path)
{
    // fromLocalFile treats the text as a path, so '#' or '%' in a file name does not take on its
    // URL meaning.
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

// Running programs

struct RunningProgram {
    pid_t pid;
    uint owner;
    QString executable;
};

constexpr QStringView kDeletedMark = u" (deleted)";

// /proc/<pid>/exe of a program whose file was replaced or removed ends with " (deleted)".
QString executableOf(const QString& processFolder)
{
    QString target = QFile::symLinkTarget(processFolder + QStringLiteral("/exe"));
    if (target.endsWith(kDeletedMark))
        target.chop(kDeletedMark.size());
    return target;
}

// The programs whose executable we may read; nothing when /proc cannot be listed.
std::optional<std::vector<RunningProgram>> runningPrograms()
{
    const QDir proc(QStringLiteral("/proc"));
    if (!proc.exists())
        return std::nullopt;
    std::vector<RunningProgram> programs;
    for (const QFileInfo& entry : proc.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool numeric = false;
        const pid_t pid = entry.fileName().toInt(&numeric);
        // Only folders with a number for a name are processes; others in /proc, such as "sys", are
        // skipped.
        if (!numeric)
            continue;
        const QString executable = executableOf(entry.filePath());
        // The target is empty when the link cannot be read, which also covers a process that ended
        // after the listing.
        if (!executable.isEmpty())
            programs.push_back({pid, entry.ownerId(), executable});
    }
    return programs;
}

// Callers name programs the Windows way, with ".exe".
QString withoutExeExtension(const QString& name)
{
    return name.endsWith(QStringLiteral(".exe"), Qt::CaseInsensitive) ? name.chopped(4) : name;
}

bool isNamed(const RunningProgram& program, const QString& exeName)
{
    // Both names lose the ending, so "Tool.exe" matches the executable /opt/app/tool.
    const QString fileName = QFileInfo(program.executable).fileName();
    return withoutExeExtension(fileName).compare(withoutExeExtension(exeName), Qt::CaseInsensitive) == 0;
}

// The running programs of that name; nothing when the name is blank or the
// processes cannot be listed.
std::optional<std::vector<RunningProgram>> runningProgramsNamed(const QString& exeName)
{
    if (exeName.trimmed().isEmpty())
        return std::nullopt;
    auto programs = runningPrograms();
    if (programs)
        std::erase_if(*programs, [&](const RunningProgram& p) { return !isNamed(p, exeName); });
    return programs;
}

// The folders are compared as text, and /proc gives executables with links resolved, so
// programFolder must be a canonical path.
bool mayEnd(const RunningProgram& program, const QString& programFolder)
{
    return program.owner == ::geteuid() && program.pid != ::getpid()
        && QFileInfo(program.executable).absolutePath() == programFolder;
}

bool waitForEnd(int pidfd, int milliseconds)
{
    pollfd ended{pidfd, POLLIN, 0};
    // A pidfd becomes readable when its process ends. A timeout gives 0 and an error -1, and
    // neither counts as ended.
    return ::poll(&ended, 1, milliseconds) > 0;
}

void endProgram(pid_t pid)
{
    // The descriptor keeps naming this process even if its number is reused.
    const int pidfd = ::pidfd_open(pid, 0);
    // Opening fails when the process has already gone, which leaves nothing to end.
    if (pidfd < 0)
        return;
    const auto closePidfd = qScopeGuard([pidfd] { ::close(pidfd); });
    EndProcess(pidfd);
}

}  // namespace

// The descriptor stays the caller's to close. The results of the signals are not needed, because
// the waits decide: for a process that had already ended, the first one succeeds at once.
bool EndProcess(int pidfd)
{
    ::pidfd_send_signal(pidfd, SIGTERM, nullptr, 0);
    if (waitForEnd(pidfd, kTerminationGraceMilliseconds))
        return true;
    ::pidfd_send_signal(pidfd, SIGKILL, nullptr, 0);
    return waitForEnd(pidfd, kTerminationGraceMilliseconds);
}

bool WinExecute(const QString& program, const QStringList& arguments)
{
    return QProcess::startDetached(program, arguments);
}

bool WinExecute(const QString& commandLine)
{
    const Command command = splitCommandLine(commandLine);
    return WinExecute(command.program, command.arguments);
}

int WinExecAndWait32(const QString& program, const QStringList& arguments, bool keepResponsive)
{
    // Held on the heap so that waitResponsively can hand the object over and return while the
    // program runs on.
    auto process = std::make_unique<QProcess>();
    // The program writes straight to this process's output and error, and reading its input gives
    // end of file at once instead of waiting for a user.
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    process->setStandardInputFile(QProcess::nullDevice());
    process->start(program, arguments);
    // -1 means no time limit, here and in the blocking wait below.
    if (!process->waitForStarted(-1))
        return -1;
    if (keepResponsive)
        return waitResponsively(std::move(process));
    process->waitForFinished(-1);
    return exitCodeOf(*process);
}

int WinExecAndWait32(const QString& commandLine, bool keepResponsive)
{
    const Command command = splitCommandLine(commandLine);
    return WinExecAndWait32(command.program, command.arguments, keepResponsive);
}

bool RunFile(const QString& fileName)
{
    return openLocalPath(classlib::localPath(fileName));
}

bool OpenUrl(const QString& url)
{
    return openWebOrMail(QUrl(hasScheme(url) ? url : QStringLiteral("http://") + url));
}

bool MailTo(const QString& address, const QString& subject)
{
    QUrl url(address.contains(QStringLiteral("mailto:")) ? address : QStringLiteral("mailto:") + address);
    if (!subject.isEmpty()) {
        // Starts from the query the address already has, so a "?cc=" part survives when setQuery
        // replaces the whole.
        QUrlQuery query(url);
        query.addQueryItem(QStringLiteral("Subject"), subject);
        url.setQuery(query);
    }
    return openWebOrMail(url);
}

bool ExploreDir(const QString& folder)
{
    return openLocalPath(classlib::localPath(folder));
}

bool ExploreFile(const QString& fileName)
{
    return openLocalPath(QFileInfo(classlib::localPath(fileName)).absolutePath());
}

int CheckCloseApp(const QString& title)
{
    // Checked in debug builds only; an empty title would match the first window that has none.
    Q_ASSERT(!title.isEmpty());
    const QWidgetList windows = QApplication::topLevelWidgets();
    const auto window = std::ranges::find_if(windows, [&](const QWidget* w) { return w->windowTitle() == title; });
    if (window == windows.end())
        return 0;
    (*window)->close();
    return 1;
}

bool CheckAppRunning(const QString& exeName, bool& found)
{
    const auto programs = runningProgramsNamed(exeName);
    if (!programs)
        return false;
    // Only ever set to true, so one flag can gather the answer over calls for several names.
    if (!programs->empty())
        found = true;
    return true;
}

bool CheckKillProcess(const QString& exeName)
{
    const auto programs = runningProgramsNamed(exeName);
    if (!programs)
        return false;
    // Empty when the folder does not exist, and then no program matches.
    const QString programFolder = QDir(AppPath()).canonicalPath();
    const auto target =
        std::ranges::find_if(*programs, [&](const RunningProgram& p) { return mayEnd(p, programFolder); });
    if (target == programs->end())
        return true;
    // Each call goes for one program: with two copies running, two calls end them and a third
    // returns true. The result is false even if the program outlives both signals.
    endProgram(target->pid);
    return false;
}

}  // namespace ZorShare100
