/*
 * Translates between a comma-separated request key and a server path, in both directions. Both
 * ways test the parts with isPlainPathComponent, so a part such as ".." cannot lead out of the top
 * folder.
 */
#include "NewsCommon/info/ContentFiles.h"

#include "classlib/Paths.h"

#include <QStringList>

#include <algorithm>

namespace NewsCommon {
namespace {

const QString ContentExtension = QStringLiteral(".dat");

bool allPlain(const QStringList& parts)
{
    return std::ranges::all_of(parts, [](const QString& part) { return classlib::isPlainPathComponent(part); });
}

}  // namespace

std::optional<QString> ContentServerFile(const QString& key, QStringView topFolder)
{
    const QStringList parts = key.split(u',');
    if (!allPlain(parts))
        return std::nullopt;
    return topFolder.toString() + parts.join(u'\\') + ContentExtension;
}

std::optional<QString> ContentKeyOf(const QString& serverFile, QStringView topFolder)
{
    // The length left for the name: GGJJ\A\1.dat gives 12 - 5 - 4 = 3. Below zero, folder and
    // extension would overlap and sliced() would get an invalid length.
    const qsizetype nameSize = serverFile.size() - topFolder.size() - ContentExtension.size();
    if (nameSize < 0 || !serverFile.startsWith(topFolder, Qt::CaseInsensitive)
        || !serverFile.endsWith(ContentExtension, Qt::CaseInsensitive))
        return std::nullopt;
    const QStringList parts = serverFile.sliced(topFolder.size(), nameSize).split(u'\\');
    if (!allPlain(parts))
        return std::nullopt;
    return parts.join(u',');
}

}  // namespace NewsCommon
