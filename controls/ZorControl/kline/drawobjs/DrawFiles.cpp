/*
 * Locates, reads and writes the flat record files as raw bytes; turning them into records is left
 * to Decode and Encode. Failure comes back as an empty optional or false, while an absent file
 * counts as one without records.
 */
#include "ZorControl/kline/drawobjs/detail/DrawFiles.h"

#include "classlib/Paths.h"
#include "classlib/RegularFile.h"
#include "classlib/SafeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace ZorControl::DrawFiles {

std::optional<QString> FilePath(const QString& root, const QString& folder, int codeNum)
{
    if (codeNum <= 0 || root.isEmpty())
        return std::nullopt;
    const QString relative = folder + QLatin1Char('/') + QString::number(codeNum) + QStringLiteral(".dat");
    return classlib::safeJoinWithoutLinks(classlib::localPath(root), relative);
}

std::optional<QByteArray> ReadRecords(const QString& path, qsizetype recordSize)
{
    if (recordSize <= 0)
        return std::nullopt;
    QFile file(path);
    if (!file.exists())
        return QByteArray();
    if (!classlib::openRegularFile(file))
        return std::nullopt;
    const qint64 size = file.size();
    // With 36-byte records, 72 bytes pass as two records and 80 are refused.
    if (size > MaxFileBytes || size % recordSize != 0)
        return std::nullopt;
    QByteArray bytes = file.read(size);
    // The size was taken before reading, so a short read or leftover bytes mean the content is not
    // the one that was checked.
    if (bytes.size() != size || !file.atEnd())
        return std::nullopt;
    return bytes;
}

bool WriteRecords(const QString& path, const QByteArray& bytes)
{
    if (bytes.isEmpty() && !QFileInfo::exists(path))
        return true;
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    return classlib::saveFileSafely(path, bytes);
}

}  // namespace ZorControl::DrawFiles
