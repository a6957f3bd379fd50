#pragma once

#include "ZorShare100_export.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <stdexcept>

class QIODevice;

// File sizes, dates, copies, moves and searches. File names may be given in
// the Windows style (backslashes, any letter case). "Local" time is China time.
namespace ZorShare100 {

// A file that cannot be opened, created, read or written; the message is the
// system's own text.
class ZORSHARE100_EXPORT EFileError : public std::runtime_error {
public:
    explicit EFileError(const QString& message);
};

// A file time: 100-nanosecond intervals since 1601-01-01 00:00 UTC.
using TFileTime = std::uint64_t;

// A moment broken into its fields; DayOfWeek counts from Sunday = 0.
struct TSystemTime {
    int Year = 0;
    int Month = 0;
    int DayOfWeek = 0;
    int Day = 0;
    int Hour = 0;
    int Minute = 0;
    int Second = 0;
    int Milliseconds = 0;

    bool operator==(const TSystemTime&) const = default;
};

using TFindConditionFunc = std::function<bool(const QString& fileName)>;
using TFileSearchProc = std::function<void()>;

// The size of the file, 0 for a folder, -1 when there is no such entry.
ZORSHARE100_EXPORT qint64 GetFileSize(const QString& fileName);
// False for a missing name or a folder; otherwise its size and last-write time.
ZORSHARE100_EXPORT bool GetFileInfo(const QString& fileName, qint64& size, QDateTime& modified);
// The last-write time of GetFileInfo; a null QDateTime when that fails.
ZORSHARE100_EXPORT QDateTime GetFileDateTime(const QString& fileName);
// The file's times; false when it does not open for reading. Where the file
// system keeps no creation time, the last-write time stands in for it.
ZORSHARE100_EXPORT bool GetFileDate(const QString& fileName, TFileTime& created, TFileTime& written,
                                    TFileTime& accessed);
// Sets the last-write and last-access time (a creation time cannot be set on
// this system); false when the file does not open for writing or refuses them.
ZORSHARE100_EXPORT bool SetFileDate(const QString& fileName, const QDateTime& dateTime);

// Moments outside the range of file times (or invalid ones) convert to 0, and
// file time 0 to 1601-01-01.
ZORSHARE100_EXPORT QDateTime FileTimeToDateTime(TFileTime fileTime);
ZORSHARE100_EXPORT TSystemTime FileTimeToLocalSystemTime(TFileTime fileTime);
ZORSHARE100_EXPORT TFileTime DateTimeToFileTime(const QDateTime& dateTime);
ZORSHARE100_EXPORT TFileTime LocalSystemTimeToFileTime(const TSystemTime& systemTime);

// Copies source to dest, or into dest when it is an existing folder, creating
// dest's folders; the copy takes the source's last-write time. A read-only
// dest (no owner write permission) is only overwritten with clearReadOnly,
// which makes it writable first. Throws EFileError.
ZORSHARE100_EXPORT void CopyFileEx(const QString& source, const QString& dest, bool clearReadOnly);
// Renames source to dest; when that fails (dest exists, other file system, ...)
// copies with CopyFileEx (clearReadOnly true) and deletes source. False when
// source does not exist or cannot be deleted after the copy; throws EFileError
// when the copy fails.
ZORSHARE100_EXPORT bool MoveFile(const QString& source, const QString& dest);
// The whole file; throws EFileError when it cannot be opened.
ZORSHARE100_EXPORT QByteArray LoadFileShareDenyNone(const QString& fileName);

// Adds to list the full names of the files below path (depth first, in the
// order of the file system) that condition accepts. Pending events are
// processed and proc is called after every entry but the first of each folder.
// Linked folders are not entered. Throws std::invalid_argument without condition.
ZORSHARE100_EXPORT void DoSearchFile(const QString& path, QStringList& list, const TFindConditionFunc& condition,
                                     const TFileSearchProc& proc = {});

// text as UTF-8 after its byte length as one byte, or as a little-endian 16-bit
// word; a longer text is cut to 255 or 65535 bytes, never inside a character.
// False when the device takes not all of it.
ZORSHARE100_EXPORT bool WriteStringByte(QIODevice& stream, const QString& text);
ZORSHARE100_EXPORT bool WriteStringWord(QIODevice& stream, const QString& text);

}  // namespace ZorShare100
