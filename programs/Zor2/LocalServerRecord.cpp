#include "host/LocalServerRecord.h"

#include "ZorShare100/Processes.h"

#include "classlib/SafeFile.h"

#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>

#include <limits>
#include <optional>

#include <poll.h>
#include <unistd.h>
// glibc 2.36 declares these without C linkage for C++.
extern "C" {
#include <sys/pidfd.h>
}

namespace host {
namespace {

// A process is known by its number together with the moment it started,
// which /proc/<pid>/stat gives in clock ticks since boot.
struct ProcessStart {
    qint64 pid = 0;
    quint64 startTime = 0;
};

QString procFile(qint64 pid, const char* name)
{
    return QStringLiteral("/proc/%1/%2").arg(pid).arg(QLatin1StringView(name));
}

std::optional<quint64> startTimeOf(qint64 pid)
{
    QFile file(procFile(pid, "stat"));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // The program name in parentheses may hold spaces; the fields after it
    // start with the state (field 3), and the start time is field 22.
    const QByteArray stat = file.readAll();
    const QList<QByteArray> fields = stat.mid(stat.lastIndexOf(')') + 1).simplified().split(' ');
    constexpr int startTimeIndex = 22 - 3;
    bool ok = false;
    const quint64 startTime = fields.value(startTimeIndex).toULongLong(&ok);
    return ok ? std::optional(startTime) : std::nullopt;
}

QString executableOf(qint64 pid)
{
    char target[4096];
    const ssize_t length = ::readlink(QFile::encodeName(procFile(pid, "exe")).constData(), target, sizeof target);
    if (length <= 0 || length == sizeof target)
        return {};
    // A program replaced on disk while it runs is shown as deleted.
    QString path = QFile::decodeName(QByteArray(target, static_cast<qsizetype>(length)));
    const QString deleted = QStringLiteral(" (deleted)");
    if (path.endsWith(deleted))
        path.chop(deleted.size());
    return path;
}

// A process that has ended but is not yet reaped has no program to check.
bool hasEnded(int pidfd)
{
    pollfd ended{pidfd, POLLIN, 0};
    return ::poll(&ended, 1, 0) > 0;
}

std::optional<ProcessStart> parseRecord(const QByteArray& text)
{
    const QList<QByteArray> fields = text.simplified().split(' ');
    if (fields.size() != 2)
        return std::nullopt;
    bool pidOk = false;
    bool timeOk = false;
    const ProcessStart start{fields[0].toLongLong(&pidOk), fields[1].toULongLong(&timeOk)};
    if (!pidOk || !timeOk || start.pid <= 0 || start.pid > std::numeric_limits<pid_t>::max())
        return std::nullopt;
    return start;
}

}  // namespace

LocalServerRecord::LocalServerRecord(QString fileName, QString serverProgram)
    : fileName_(std::move(fileName)), serverProgram_(std::move(serverProgram))
{
}

bool LocalServerRecord::write(qint64 pid) const
{
    const std::optional<quint64> startTime = startTimeOf(pid);
    return startTime
        && classlib::saveFileSafely(fileName_, QStringLiteral("%1 %2\n").arg(pid).arg(*startTime).toLatin1());
}

void LocalServerRecord::remove() const
{
    QFile::remove(fileName_);
}

LocalServerRecord::Outcome LocalServerRecord::stopStaleServer() const
{
    QFile file(fileName_);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const std::optional<ProcessStart> recorded = parseRecord(file.read(64));
    file.close();
    remove();
    if (!recorded)
        return {};
    // Opened first, the descriptor names the process that the checks below
    // read: a recorded process that passes them cannot have ended in between.
    const int pidfd = ::pidfd_open(static_cast<pid_t>(recorded->pid), 0);
    if (pidfd < 0)
        return {Found::Nothing, recorded->pid};
    const auto closePidfd = qScopeGuard([pidfd] { ::close(pidfd); });
    if (hasEnded(pidfd))
        return {Found::Nothing, recorded->pid};
    if (!runsTheServer(recorded->pid, recorded->startTime))
        return {Found::LeftAlone, recorded->pid};
    return {ZorShare100::EndProcess(pidfd) ? Found::Stopped : Found::NotStopped, recorded->pid};
}

bool LocalServerRecord::runsTheServer(qint64 pid, quint64 startTime) const
{
    const QString program = QFileInfo(serverProgram_).canonicalFilePath();
    return startTimeOf(pid) == startTime && !program.isEmpty() && executableOf(pid) == program;
}

}  // namespace host
