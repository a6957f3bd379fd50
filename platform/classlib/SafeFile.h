#pragma once

#include "classlib_export.h"

#include <QByteArrayView>
#include <QIODevice>
#include <QSaveFile>
#include <QString>

// The one way the terminal writes files. A file is replaced whole or not at
// all: the bytes go to a temporary file in the same folder, every write, the
// flush and the sync to disk are checked, and only then is the temporary file
// renamed over the old one. A save that fails at any step (a full disk, a
// file-size limit, a read-only or missing folder) keeps the old file as it was
// and reports the failure.
namespace classlib {

// Open it WriteOnly, write through it as through any device, then commit().
// The first failed or short write fails every later write and the commit.
// Destroyed without a successful commit(), it leaves the old file alone.
// An existing file that is not writable is not replaced; a link as the file
// itself is followed, so the file it names is replaced.
class CLASSLIB_EXPORT SafeFile final : public QIODevice {
public:
    explicit SafeFile(const QString& path);
    ~SafeFile() override;

    // Only QIODevice::WriteOnly (optionally with Unbuffered) is accepted.
    bool open(OpenMode mode = WriteOnly) override;
    // Syncs the written bytes to disk and renames them over the file; false
    // when anything failed, the old file then being untouched.
    bool commit();
    QString fileName() const { return file_.fileName(); }
    // Cannot be read back while being written.
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char* data, qint64 size) override;

private:
    void fail(const QString& reason);

    QSaveFile file_;
    bool failed_ = false;
};

// Replaces path with contents; error receives the reason of a failure.
CLASSLIB_EXPORT bool saveFileSafely(const QString& path, QByteArrayView contents, QString* error = nullptr);

// Makes path with contents, readable and writable by its owner only from the
// start, unless path exists. The file appears whole or not at all: the bytes
// go to a private temporary file in the same folder, synced, which is then
// linked to path, so that of several processes making it at once exactly one
// succeeds and the others find its whole file.
enum class PrivateFileCreation { Created, AlreadyExists, Failed };
CLASSLIB_EXPORT PrivateFileCreation createPrivateFile(const QString& path, QByteArrayView contents,
                                                      QString* error = nullptr);

// Adds bytes at the end of path, creating it when missing. Every byte is
// checked to reach the system; when one does not, the file is cut back to its
// length before the call (a file the call created is removed), so it never
// holds a part of the new bytes. Not synced to disk: appends are log lines,
// written often and from the user interface's thread, where waiting for the
// disk after each would stall it. A concurrent appender from another process
// may lose a line written in between when a failure cuts the file back.
CLASSLIB_EXPORT bool appendFileSafely(const QString& path, QByteArrayView bytes, QString* error = nullptr);

}  // namespace classlib
