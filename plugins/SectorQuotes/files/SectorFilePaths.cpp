/*
 * Fixes the local folder and the main-trace path at construction, then maps plain names to paths
 * in that folder and paths back to names, with both directions refusing a name that is not a plain
 * path component.
 */
#include "SectorQuotes/files/SectorFilePaths.h"

#include "SectorQuotes/data/CPDataPackage.h"

#include "classlib/Paths.h"

#include <QDir>

namespace SectorQuotes {

namespace {

QString WithSeparator(const QString& folder)
{
    return folder.endsWith(u'/') || folder.endsWith(u'\\') ? folder : folder + u'/';
}

QString CleanLocal(const QString& path)
{
    return QDir::cleanPath(classlib::localPath(path));
}

}  // namespace

TSectorFilePaths::TSectorFilePaths(const QString& rootPath)
    : localFolder_(CleanLocal(WithSeparator(rootPath) + QStringLiteral("QMX\\SectorQuotes")) + u'/'),
      mainTraceFile_(GridDataFilesIn(WithSeparator(rootPath)).MHT)
{
}

QString TSectorFilePaths::LocalFile(const QString& name) const
{
    if (!classlib::isPlainPathComponent(name))
        return {};
    return classlib::localPath(localFolder_ + name);
}

std::optional<QString> TSectorFilePaths::NameInLocalFolder(const QString& localFile) const
{
    const QString path = CleanLocal(localFile);
    // The folder ends with '/', so a sibling such as "SectorQuotes2/a.dat" does not pass as a file
    // inside it.
    if (!path.startsWith(localFolder_))
        return std::nullopt;
    const QString name = path.mid(localFolder_.size());
    if (!classlib::isPlainPathComponent(name))
        return std::nullopt;
    return name;
}

}  // namespace SectorQuotes
