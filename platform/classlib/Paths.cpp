#include "classlib/Paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

#include <sys/stat.h>

#include <climits>
#include <fcntl.h>
#include <unistd.h>

namespace classlib {
namespace {

QString withSlashes(QStringView windowsPath)
{
    return windowsPath.toString().replace(u'\\', u'/');
}

// How `name` is spelled in `folder` ("" for the current folder, else ending
// in '/'): the exact spelling when it exists, else any letter case.
std::optional<QString> existingSpelling(const QString& folder, const QString& name)
{
    if (QFileInfo::exists(folder + name))
        return name;
    const QStringList entries =
        QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    const auto match = std::ranges::find_if(
        entries, [&](const QString& entry) { return entry.compare(name, Qt::CaseInsensitive) == 0; });
    if (match == entries.end())
        return std::nullopt;
    return *match;
}

bool startsWithDriveLetter(QStringView path)
{
    return path.size() >= 2 && path[1] == u':' && path[0].isLetter() && path[0].unicode() < 0x80;
}

bool hasParentComponent(QStringView path)
{
    const auto components = path.split(u'/');
    return std::ranges::any_of(components, [](QStringView component) { return component == u".."; });
}

// Both paths cleaned; the folder itself is not inside.
bool isInside(const QString& path, const QString& folder)
{
    if (folder.isEmpty())
        return false;
    const QString prefix = folder.endsWith(u'/') ? folder : folder + u'/';
    return path.size() > prefix.size() && path.startsWith(prefix);
}

// Where path really leads: its deepest existing ancestor with every link
// resolved, then the components below it that do not exist yet. Empty when a
// component is a dangling link, whose target cannot be checked.
std::optional<QString> realPath(const QString& path)
{
    QFileInfo existing(QDir::cleanPath(QDir(path).absolutePath()));
    QStringList missing;
    while (!existing.exists()) {
        if (existing.isSymLink() || existing.isRoot())
            return std::nullopt;
        missing.prepend(existing.fileName());
        existing.setFile(existing.path());
    }
    missing.prepend(existing.canonicalFilePath());
    return QDir::cleanPath(missing.join(u'/'));
}

// Both paths cleaned; inside means inside the folder's real path, once every
// link on the way is followed.
bool leadsInside(const QString& path, const QString& folder)
{
    const std::optional<QString> realFolder = realPath(folder);
    const std::optional<QString> real = realPath(path);
    return realFolder && real && isInside(*real, *realFolder);
}

// The path of the file that an open descriptor names, as the system resolved
// it when opening; empty when the system does not say.
QString openedPath(int descriptor)
{
    char target[PATH_MAX];
    const QByteArray link = "/proc/self/fd/" + QByteArray::number(descriptor);
    const ssize_t length = ::readlink(link.constData(), target, sizeof target);
    return length > 0 && length < ssize_t(sizeof target) ? QFile::decodeName(QByteArray(target, length)) : QString();
}

}  // namespace

QString dataRoot()
{
    for (const char* variable : {"ZOR_DATA_ROOT", "XDG_DATA_HOME"}) {
        const QString value = qEnvironmentVariable(variable);
        if (!value.isEmpty())
            return value;
    }
    return QDir::homePath() + QStringLiteral("/.local/share");
}

QString zorSoftFolder()
{
    return QDir::cleanPath(dataRoot() + QStringLiteral("/ZorSoft"));
}

QString localPath(QStringView windowsPath)
{
    QStringList components = withSlashes(windowsPath).split(u'/');
    QString folder;
    for (QString& component : components) {
        if (!component.isEmpty()) {
            const std::optional<QString> existing = existingSpelling(folder, component);
            if (!existing)
                break;
            component = *existing;
        }
        folder += component + u'/';
    }
    return components.join(u'/');
}

QString fileNameOf(QStringView path)
{
    return path.mid(std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\')) + 1).toString();
}

bool isPlainPathComponent(QStringView component)
{
    if (component.isEmpty() || component == u"." || component.contains(u".."))
        return false;
    return std::all_of(component.begin(), component.end(), [](QChar c) {
        return c.isLetter() || c.isDigit() || c == u'_' || c == u'-' || c == u'.';
    });
}

std::optional<QString> safeJoin(QStringView folder, QStringView relative)
{
    const QString path = withSlashes(relative);
    if (path.startsWith(u'/') || startsWithDriveLetter(path) || hasParentComponent(path))
        return std::nullopt;
    const QString base = QDir::cleanPath(folder.toString());
    const QString joined = QDir::cleanPath(base + u'/' + path);
    if (!isInside(joined, base))
        return std::nullopt;
    QString result = localPath(joined);
    if (!leadsInside(result, base))
        return std::nullopt;
    return result;
}

std::optional<QString> safeJoinWithoutLinks(QStringView folder, QStringView relative)
{
    const std::optional<QString> path = safeJoin(folder, relative);
    if (!path)
        return std::nullopt;
    // The result keeps the folder's length: letter case is all localPath changes.
    const QString base = QDir::cleanPath(folder.toString());
    const qsizetype componentsBelow = path->sliced(base.endsWith(u'/') ? base.size() : base.size() + 1).count(u'/') + 1;
    QFileInfo component(*path);
    for (qsizetype i = 0; i < componentsBelow; ++i, component.setFile(component.path())) {
        if (component.isSymLink())
            return std::nullopt;
    }
    return path;
}

CheckedFile::CheckedFile(QString path, dev_t device, ino_t inode)
    : path_(std::move(path)), device_(device), inode_(inode)
{
}

std::optional<CheckedFile> CheckedFile::inside(QStringView folder, QStringView relative)
{
    const std::optional<QString> joined = safeJoin(folder, relative);
    if (!joined)
        return std::nullopt;
    QString real = QFileInfo(*joined).canonicalFilePath();
    struct stat status {};
    if (!isInside(real, QFileInfo(folder.toString()).canonicalFilePath()) || ::stat(QFile::encodeName(real).constData(), &status) != 0
        || !S_ISREG(status.st_mode))
        return std::nullopt;
    return CheckedFile(std::move(real), status.st_dev, status.st_ino);
}

bool CheckedFile::open(QFile& file) const
{
    // Not blocking: should a pipe have taken the file's place, the open does not wait for a writer.
    const int descriptor = ::open(QFile::encodeName(path_).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (descriptor < 0)
        return false;
    struct stat opened {};
    // The system's own path of what it opened: a folder on the way swapped
    // for a link after the check leads elsewhere.
    if (::fstat(descriptor, &opened) != 0 || !S_ISREG(opened.st_mode) || opened.st_dev != device_
        || opened.st_ino != inode_ || openedPath(descriptor) != path_
        || !file.open(descriptor, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(descriptor);
        return false;
    }
    return true;
}

}  // namespace classlib
