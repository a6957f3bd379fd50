#include "DataServer/ContentFiles.h"

#include "classlib/Paths.h"

#include <QFile>

#include <algorithm>

namespace dataserver {
namespace {

// Slashes, no leading one, case-folded: how made files are keyed.
QString normalised(QStringView path)
{
    QString key = path.toString().replace(QLatin1Char('\\'), QLatin1Char('/')).toCaseFolded();
    while (key.startsWith(QLatin1Char('/')))
        key.remove(0, 1);
    return key;
}

QString folderKey(const QString& folder)
{
    QString key = normalised(folder);
    while (key.endsWith(QLatin1Char('/')))
        key.chop(1);
    return key;
}

// Longer or deeper paths name no file any client asks for; refusing them
// first keeps the work per request bounded.
constexpr qsizetype LongestContentPath = 1024;
constexpr qsizetype DeepestContentPath = 32;

bool withinPathLimits(const QString& clientPath)
{
    if (clientPath.size() > LongestContentPath)
        return false;
    const qsizetype separators = clientPath.count(QLatin1Char('/')) + clientPath.count(QLatin1Char('\\'));
    return separators < DeepestContentPath;
}

// A path as the log shows it: a long one is cut, since clients choose them.
QString shown(const QString& path)
{
    constexpr qsizetype Longest = 160;
    return path.size() <= Longest ? path : path.first(Longest) + QStringLiteral("…");
}

ContentFiles::File refused(ContentFiles::Outcome outcome, QString problem)
{
    return {outcome, {}, {}, std::move(problem)};
}

QString fileName(const QString& path)
{
    const QString slashed = QString(path).replace(QLatin1Char('\\'), QLatin1Char('/'));
    return slashed.sliced(slashed.lastIndexOf(QLatin1Char('/')) + 1);
}

// Makers run market code on the caller's thread: whatever one throws fails
// its file, never the server.
template <typename Make>
ContentFiles::File madeFile(const QString& clientPath, const Make& make, qint64 largest)
{
    std::optional<QByteArray> bytes;
    try {
        bytes = make();
    } catch (const std::exception& e) {
        return refused(ContentFiles::Outcome::Unreadable,
                       QStringLiteral("cannot make %1: %2").arg(shown(clientPath), QString::fromLocal8Bit(e.what())));
    }
    if (!bytes)
        return {};
    if (bytes->size() > largest)
        return refused(ContentFiles::Outcome::Unreadable,
                       QStringLiteral("cannot send %1 (larger than a frame)").arg(shown(clientPath)));
    return {ContentFiles::Outcome::Found, std::move(*bytes), fileName(clientPath), {}};
}

// The local file a client's path names inside the content folder: backslashes
// or slashes, any letter case. Nothing for a path that is absolute, has a drive
// letter or a ".." component, leads out of the folder (links followed) or names
// no regular file; a path refused outright gets its problem.
std::optional<classlib::CheckedFile> contentFile(const QString& contentFolder, const QString& clientPath,
                                                 QString* problem)
{
    if (clientPath.isEmpty())
        return std::nullopt;
    if (!classlib::safeJoin(contentFolder, clientPath)) {
        *problem = QStringLiteral("refused the path %1 outside the content folder").arg(shown(clientPath));
        return std::nullopt;
    }
    return classlib::CheckedFile::inside(contentFolder, clientPath);
}

}  // namespace

void ContentFiles::addFile(const QString& path, Maker maker)
{
    files_.insert(normalised(path), std::move(maker));
}

void ContentFiles::addFolder(const QString& folder, Maker maker)
{
    folders_.insert(folderKey(folder), std::move(maker));
}

void ContentFiles::addTree(const QString& folder, TreeMaker maker)
{
    trees_.insert(folderKey(folder), std::move(maker));
}

ContentFiles::File ContentFiles::read(const QString& clientPath, qint64 largest) const
{
    if (!withinPathLimits(clientPath))
        return refused(Outcome::NoFile, QStringLiteral("refused a path of %1 characters, too long or too deep")
                                            .arg(clientPath.size()));
    if (std::optional<File> file = made(clientPath, largest))
        return *std::move(file);
    return fromFolder(clientPath, largest);
}

std::optional<ContentFiles::File> ContentFiles::made(const QString& clientPath, qint64 largest) const
{
    const QString key = normalised(clientPath);
    if (const auto file = files_.constFind(key); file != files_.cend())
        return madeFile(clientPath, [&] { return (*file)(fileName(clientPath)); }, largest);
    if (std::optional<File> file = fromTree(clientPath, key, largest))
        return file;
    const qsizetype slash = key.lastIndexOf(QLatin1Char('/'));
    if (slash <= 0)
        return std::nullopt;
    const auto folder = folders_.constFind(key.first(slash));
    if (folder == folders_.cend())
        return std::nullopt;
    const QString name = fileName(clientPath);
    if (name.isEmpty() || name == QLatin1StringView("..") || name == QLatin1StringView("."))
        return File{};
    return madeFile(clientPath, [&] { return (*folder)(name); }, largest);
}

// The deepest tree the path lies in answers it.
std::optional<ContentFiles::File> ContentFiles::fromTree(const QString& clientPath, const QString& key,
                                                         qint64 largest) const
{
    auto deepest = trees_.cend();
    for (auto tree = trees_.cbegin(); tree != trees_.cend(); ++tree) {
        const QString& folder = tree.key();
        const bool below = key.size() > folder.size() && key.startsWith(folder) && key[folder.size()] == u'/';
        if (below && (deepest == trees_.cend() || folder.size() > deepest.key().size()))
            deepest = tree;
    }
    if (deepest == trees_.cend())
        return std::nullopt;
    const QStringList components = key.sliced(deepest.key().size() + 1).split(QLatin1Char('/'));
    if (!std::all_of(components.cbegin(), components.cend(), classlib::isPlainPathComponent))
        return refused(Outcome::NoFile,
                       QStringLiteral("refused the path %1 with a component that is not plain").arg(shown(clientPath)));
    return madeFile(clientPath, [&] { return (*deepest)(components); }, largest);
}

ContentFiles::File ContentFiles::fromFolder(const QString& clientPath, qint64 largest) const
{
    QString problem;
    const std::optional<classlib::CheckedFile> checked = contentFile(contentFolder_, clientPath, &problem);
    if (!checked)
        return refused(Outcome::NoFile, problem);
    QFile file;
    if (!checked->open(file) || file.size() > largest)
        return refused(Outcome::Unreadable,
                       QStringLiteral("cannot send %1 (unreadable, changed since it was found, or larger than a frame)")
                           .arg(shown(checked->path())));
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return refused(Outcome::Unreadable, QStringLiteral("cannot read %1: %2").arg(shown(checked->path()), file.errorString()));
    return File{Outcome::Found, std::move(bytes), fileName(checked->path()), {}};
}

}  // namespace dataserver
