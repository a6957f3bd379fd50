#pragma once

#include "ZorShare100_export.h"

#include <QString>
#include <QStringList>

class QProcess;

// Starting programs, opening files and addresses, and finding or ending the
// suite's running programs. Programs are started directly with an argument
// list, never through a shell; the command-line forms split their text the
// way QProcess::splitCommand does (quotes group, no shell expansion).
namespace ZorShare100 {

// The exit code WinExecAndWait32 reports when the application terminated
// before the program ended (Windows' "still active").
inline constexpr int STILL_ACTIVE = 259;

// Makes the program that process starts next inherit no descriptor beyond its
// standard input, output and error (libraries such as the database engine
// open files without close-on-exec), and end with SIGTERM when this process
// ends, however it ends.
ZORSHARE100_EXPORT void TieChildToThisProcess(QProcess& process);

// Starts the program and lets it run on its own; true when it started.
ZORSHARE100_EXPORT bool WinExecute(const QString& program, const QStringList& arguments);
ZORSHARE100_EXPORT bool WinExecute(const QString& commandLine);

// Starts the program and waits for its end. The result is its exit code
// (128 + the signal number when a signal ended it), -1 when it did not start.
// With keepResponsive the calling thread's events are processed while waiting,
// and the wait gives up with STILL_ACTIVE when the application terminates;
// the program then runs on.
ZORSHARE100_EXPORT int WinExecAndWait32(const QString& program, const QStringList& arguments, bool keepResponsive);
ZORSHARE100_EXPORT int WinExecAndWait32(const QString& commandLine, bool keepResponsive);

// Opens the local file with the application the desktop associates with it.
ZORSHARE100_EXPORT bool RunFile(const QString& fileName);
// Opens a web address ("http://" is put in front of one without a scheme) or
// a "mailto:" address. Any other scheme is refused: false, nothing opened.
ZORSHARE100_EXPORT bool OpenUrl(const QString& url);
// Opens a new mail to address ("mailto:" put in front unless it holds it),
// with the subject when one is given.
ZORSHARE100_EXPORT bool MailTo(const QString& address, const QString& subject);
// Opens the folder in the file manager; ExploreFile opens the file's folder.
ZORSHARE100_EXPORT bool ExploreDir(const QString& folder);
ZORSHARE100_EXPORT bool ExploreFile(const QString& fileName);

// Asks the first top-level window of this application titled title to close;
// 1 when there was one, 0 otherwise. Other programs' windows cannot be
// reached. title must not be empty.
ZORSHARE100_EXPORT int CheckCloseApp(const QString& title);

// Looks for a running program of that file name, letter case ignored, a
// ".exe" ending ignored. Only programs whose executable can be read (the
// user's own) are seen. Sets found when one runs and leaves it alone
// otherwise; false when exeName is blank or the processes cannot be listed.
ZORSHARE100_EXPORT bool CheckAppRunning(const QString& exeName, bool& found);

// Ends the first running program of that file name that belongs to the
// current user, whose executable lies in the suite's program folder (AppPath)
// and that is not the calling process: SIGTERM, then SIGKILL when it has not
// ended after a short grace. False when it ended one; true when none matched;
// false as well when exeName is blank or the processes cannot be listed.
ZORSHARE100_EXPORT bool CheckKillProcess(const QString& exeName);

// Ends the process that pidfd (from pidfd_open) names: SIGTERM, then SIGKILL
// when it has not ended after a short grace. True once it has ended.
ZORSHARE100_EXPORT bool EndProcess(int pidfd);

}  // namespace ZorShare100
