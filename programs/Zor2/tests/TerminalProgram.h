#pragma once

#include "ZorShare100/Processes.h"

#include <QByteArray>
#include <QDeadlineTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>

namespace hosttest {

inline constexpr int startTimeoutMs = 60000;
inline constexpr int closeTimeoutMs = 10000;

// The terminal program Zor2 started on a data root, under the offscreen
// platform, with its debug lines on standard error. It inherits no descriptor
// of the test and ends when the test ends.
class TerminalProgram {
public:
    // packageFolder: where the packages of the data root's system list are found.
    explicit TerminalProgram(const QString& dataRoot, const QString& packageFolder = {})
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("ZOR_DEBUG_STDERR"), QStringLiteral("1"));
        environment.insert(QStringLiteral("ZOR_DATA_ROOT"), dataRoot);
        if (!packageFolder.isEmpty())
            environment.insert(QStringLiteral("ZOR_PACKAGE_PATH"), packageFolder);
        process.setProcessEnvironment(environment);
        ZorShare100::TieChildToThisProcess(process);
        process.start(QStringLiteral(ZOR2_PROGRAM), {});
    }

    // Reads standard error until it holds text or time is up.
    bool waitForOutput(const QByteArray& text, int timeoutMs = startTimeoutMs)
    {
        const QDeadlineTimer deadline(timeoutMs);
        while (!output.contains(text)) {
            if (deadline.hasExpired() || process.state() == QProcess::NotRunning)
                return false;
            process.waitForReadyRead(200);
            output += process.readAllStandardError();
        }
        return true;
    }

    bool waitForFinished()
    {
        const bool finished = process.waitForFinished(closeTimeoutMs);
        output += process.readAllStandardError();
        return finished;
    }

    QProcess process;
    QByteArray output;
};

}  // namespace hosttest
