/*
 * Reads and writes whole files of bare records, each under the lock named after the file. The
 * reader keeps two outcomes apart: nothing to read (missing or oversized) gives nullopt, while a
 * lock, open or read failure throws, so that a caller does not take an unreadable file for an
 * absent one.
 */
#include "L2QuoteStore/files/detail/L2HisFiles.h"

#include "classlib/RegularFile.h"
#include "classlib/SafeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace L2QuoteStore {

std::optional<QByteArray> ReadL2RecordFile(const QString& fileName, QuoteStore::TFileLockManage& locks)
{
    if (!QFile::exists(fileName))
        return std::nullopt;
    const QuoteStore::TFileLockHold hold(locks, fileName);
    if (!hold.Held())
        throw QuoteStore::EHisFileError(("cannot lock " + fileName).toStdString());
    QFile file(fileName);
    if (!classlib::openRegularFile(file, QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        // The file can vanish between the first check and the open, which counts as missing.
        if (!file.exists())
            return std::nullopt;
        throw QuoteStore::EHisFileError(("cannot open " + fileName + ": " + file.errorString()).toStdString());
    }
    const qint64 size = file.size();
    // Closed before removal, because Windows does not delete a file that is still open here.
    if (size > L2RecordFileMaxBytes) {
        file.close();
        QFile::remove(fileName);
        return std::nullopt;
    }
    QByteArray bytes = file.read(size);
    if (bytes.size() != size)
        throw QuoteStore::EHisFileError(("cannot read " + fileName + ": " + file.errorString()).toStdString());
    return bytes;
}

bool WriteL2RecordFile(const QString& fileName, QuoteStore::TFileLockManage& locks, QByteArrayView records)
{
    const QuoteStore::TFileLockHold hold(locks, fileName);
    if (!hold.Held())
        return false;
    QDir().mkpath(QFileInfo(fileName).path());
    return classlib::saveFileSafely(fileName, records);
}

}  // namespace L2QuoteStore
