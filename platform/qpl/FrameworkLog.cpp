/*
 * Appends stamped lines to the log file and turns exceptions from handlers into such lines. One
 * mutex covers the path and the append, so threads can share a log.
 */
#include "qpl/FrameworkLog.h"

#include "classlib/ChinaClock.h"
#include "classlib/SafeFile.h"

#include <QDir>
#include <QFileInfo>

#include <exception>

namespace qpl {

void FrameworkLog::setFolder(const QString& folder)
{
    std::lock_guard lock(mutex_);
    // An empty folder switches writing off again.
    filePath_ = folder.isEmpty() ? QString() : QDir::cleanPath(folder + u'/' + QLatin1StringView(FileName));
}

void FrameworkLog::write(const QString& text)
{
    // Stamped before the lock is taken, so lines from two threads may stand slightly out of time
    // order.
    const QString line = classlib::chinaNow().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz ")) + text + u'\n';
    std::lock_guard lock(mutex_);
    if (filePath_.isEmpty())
        return;
    QDir().mkpath(QFileInfo(filePath_).path());
    // A log that cannot be written has nowhere to report it.
    classlib::appendFileSafely(filePath_, line.toUtf8());
}

bool runLogged(FrameworkLog& log, const QString& what, const std::function<void()>& handler)
{
    try {
        handler();
        return true;
    } catch (const std::exception& error) {
        log.write(QStringLiteral("%1 failed: %2").arg(what, QString::fromUtf8(error.what())));
    } catch (...) {
        // Catches thrown values that are not std::exception.
        log.write(QStringLiteral("%1 failed: unknown exception").arg(what));
    }
    return false;
}

}  // namespace qpl
