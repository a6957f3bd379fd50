/*
 * Fills a folder tree with the files it lacks by walking a source tree and settling each file's
 * place under the target before reading it. A file that cannot be placed or written is recorded
 * with its reason and the walk goes on, so one result can hold both successes and failures. No
 * state is kept between calls: what exists on disk decides, so a later run retries what failed.
 */
#include "host/DefaultFiles.h"

#include "ZorShare100/Folders.h"

#include "classlib/Paths.h"
#include "classlib/RegularFile.h"
#include "classlib/SafeFile.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <optional>

namespace host {
namespace {

// Installs one file; the reason when it could not.
std::optional<QString> install(const QString& source, const QString& destination)
{
    QFile file(source);
    if (!classlib::openRegularFile(file))
        return file.errorString();
    const QByteArray bytes = file.readAll();
    // readAll() returns the bytes it got even after a read error; without this check a cut-off
    // file would be installed, then kept by later runs because it exists.
    if (file.error() != QFileDevice::NoError)
        return file.errorString();
    if (!QDir().mkpath(QFileInfo(destination).path()))
        return QStringLiteral("cannot make its folder");
    QString error;
    if (!classlib::saveFileSafely(destination, bytes, &error))
        return error;
    return std::nullopt;
}

// The first component of relative below folder that is a symbolic link, in
// the spelling found on disk; none when no component is.
std::optional<QString> linkOnTheWay(const QString& folder, const QString& relative)
{
    // For Config/a.txt below /d this tests /d/Config, then /d/Config/a.txt; the folder itself is
    // not tested.
    QString path = QDir::cleanPath(folder);
    for (const QString& component : relative.split(u'/', Qt::SkipEmptyParts)) {
        path = classlib::localPath(path + u'/' + component);
        if (QFileInfo(path).isSymLink())
            return path;
    }
    return std::nullopt;
}

// Only words a refusal already made by the safe join, walking the path again to tell its two
// reasons apart.
QString refusal(const QString& target, const QString& relative)
{
    if (const std::optional<QString> link = linkOnTheWay(target, relative))
        return relative + QStringLiteral(": the path leads through the link ") + *link;
    return relative + QStringLiteral(": the path leads out of ") + target;
}

}  // namespace

QString shippedDefaultsFolder()
{
    // AppPath() must end with a separator, since the text is appended directly: /opt/x/bin/ gives
    // /opt/x/share/terminal/defaults.
    return QDir::cleanPath(ZorShare100::AppPath() + QStringLiteral("../share/terminal/defaults"));
}

InstalledFiles installMissingFiles(const QString& shipped, const QString& target)
{
    InstalledFiles result;
    const QDir shippedFolder(shipped);
    QDirIterator files(shipped, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString source = files.next();
        const QString relative = shippedFolder.relativeFilePath(source);
        const std::optional<QString> destination = classlib::safeJoinWithoutLinks(target, relative);
        if (!destination) {
            result.failed << refusal(target, relative);
            continue;
        }
        if (QFileInfo::exists(*destination))
            continue;
        if (const std::optional<QString> why = install(source, *destination))
            result.failed << relative + QStringLiteral(": ") + *why;
        else
            result.installed << relative;
    }
    // The iterator promises no order; sorting keeps the lists the same from run to run.
    result.installed.sort();
    result.failed.sort();
    return result;
}

}  // namespace host
