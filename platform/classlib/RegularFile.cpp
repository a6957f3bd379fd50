/*
 * Refuses anything but a regular file before opening it, then reads it in chunks counted against
 * the caller's cap.
 */
#include "classlib/RegularFile.h"

#include <QFileInfo>

namespace classlib {

bool openRegularFile(QFile& file, QIODevice::OpenMode mode)
{
    Q_ASSERT(!(mode & QIODevice::WriteOnly));
    return QFileInfo(file.fileName()).isFile() && file.open(mode);
}

std::optional<QByteArray> readRegularFile(const QString& path, qint64 maxBytes)
{
    QFile file(path);
    if (!openRegularFile(file) || file.size() > maxBytes)
        return std::nullopt;
    QByteArray contents;
    contents.reserve(file.size());
    char chunk[64 * 1024];
    for (qint64 read; (read = file.read(chunk, sizeof chunk)) != 0;) {
        // The size checked above may be outdated, so each chunk is counted before it is appended;
        // exactly maxBytes still passes.
        if (read < 0 || contents.size() + read > maxBytes)
            return std::nullopt;
        contents.append(chunk, read);
    }
    return contents;
}

}  // namespace classlib
