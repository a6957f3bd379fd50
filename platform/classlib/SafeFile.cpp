#include "classlib/SafeFile.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace classlib {
namespace {

QString systemError()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

// Every byte written; a short write counts as a failure.
bool writeAll(QFileDevice& file, QByteArrayView bytes)
{
    return file.write(bytes.data(), bytes.size()) == bytes.size() && file.error() == QFileDevice::NoError;
}

QString writeFailure(const QFileDevice& file)
{
    return file.error() != QFileDevice::NoError ? file.errorString() : QStringLiteral("the disk took not all bytes");
}

void report(QString* error, const QString& reason)
{
    if (error)
        *error = reason;
}

}  // namespace

SafeFile::SafeFile(const QString& path)
    : file_(path)
{
}

// QSaveFile removes a temporary file that was never committed.
SafeFile::~SafeFile() = default;

bool SafeFile::open(OpenMode mode)
{
    if ((mode & ~Unbuffered) != WriteOnly) {
        setErrorString(QStringLiteral("a safe file is opened for writing only"));
        return false;
    }
    failed_ = false;
    // Unbuffered: every write reaches the system at once, so its result is
    // known when write() returns, not later in a flush.
    if (!file_.open(WriteOnly | Unbuffered)) {
        setErrorString(file_.errorString());
        return false;
    }
    return QIODevice::open(mode | Unbuffered);
}

qint64 SafeFile::readData(char* /*data*/, qint64 /*maxSize*/)
{
    return -1;
}

qint64 SafeFile::writeData(const char* data, qint64 size)
{
    if (failed_)
        return -1;
    if (!writeAll(file_, QByteArrayView(data, size))) {
        fail(writeFailure(file_));
        return -1;
    }
    return size;
}

void SafeFile::fail(const QString& reason)
{
    failed_ = true;
    setErrorString(file_.fileName() + QStringLiteral(": ") + reason);
}

bool SafeFile::commit()
{
    if (!file_.isOpen())
        return false;
    if (!failed_ && !file_.flush())
        fail(writeFailure(file_));
    // QSaveFile syncs too, but ignores a failure of it.
    if (!failed_ && ::fsync(file_.handle()) != 0)
        fail(systemError());
    QIODevice::close();
    if (failed_) {
        file_.cancelWriting();
        file_.commit();  // removes the temporary file
        return false;
    }
    if (!file_.commit()) {
        fail(file_.errorString());
        return false;
    }
    return true;
}

bool saveFileSafely(const QString& path, QByteArrayView contents, QString* error)
{
    SafeFile file(path);
    if (file.open() && file.write(contents.data(), contents.size()) == contents.size() && file.commit())
        return true;
    report(error, file.errorString());
    return false;
}

PrivateFileCreation createPrivateFile(const QString& path, QByteArrayView contents, QString* error)
{
    // A temporary file is made for its owner alone.
    QTemporaryFile temporary(QFileInfo(path).absolutePath() + QStringLiteral("/.XXXXXX.partial"));
    if (!temporary.open()) {
        report(error, temporary.errorString());
        return PrivateFileCreation::Failed;
    }
    if (!writeAll(temporary, contents) || !temporary.flush()) {
        report(error, path + QStringLiteral(": ") + writeFailure(temporary));
        return PrivateFileCreation::Failed;
    }
    if (::fsync(temporary.handle()) != 0) {
        report(error, path + QStringLiteral(": ") + systemError());
        return PrivateFileCreation::Failed;
    }
    // Unlike a rename, a link never replaces a file that another process made meanwhile.
    if (::link(QFile::encodeName(temporary.fileName()).constData(), QFile::encodeName(path).constData()) == 0)
        return PrivateFileCreation::Created;
    if (errno == EEXIST)
        return PrivateFileCreation::AlreadyExists;
    report(error, path + QStringLiteral(": ") + systemError());
    return PrivateFileCreation::Failed;
}

bool appendFileSafely(const QString& path, QByteArrayView bytes, QString* error)
{
    constexpr QIODevice::OpenMode mode = QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered;
    QFile file(path);
    // Told apart by the system, not by an earlier look that a second appender could outdate.
    const bool created = file.open(mode | QIODevice::NewOnly);
    if (!created && !file.open(mode)) {
        report(error, file.errorString());
        return false;
    }
    const qint64 oldSize = file.size();
    if (writeAll(file, bytes))
        return true;
    report(error, path + QStringLiteral(": ") + writeFailure(file));
    if (created)
        file.remove();
    else
        file.resize(oldSize);
    return false;
}

}  // namespace classlib
