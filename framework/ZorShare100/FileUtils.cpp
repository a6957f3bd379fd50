/*
 * Reads and sets file sizes and times, copies, moves, loads and searches files, and writes
 * length-prefixed strings to a device. Public functions taking a file name first pass it through
 * classlib::localPath, and the helpers work on the converted name. A copy opens the source,
 * prepares and opens the destination, transfers the contents, commits, and only then sets the
 * time; a move falls back on that copy when renaming fails. File times and calendar times convert
 * through milliseconds since 1970, shown in the China time zone.
 */
#include "ZorShare100/FileUtils.h"

#include "ZorShare100/Folders.h"

#include "classlib/Application.h"
#include "classlib/ChinaClock.h"
#include "classlib/DelphiFormat.h"
#include "classlib/Paths.h"
#include "classlib/RegularFile.h"
#include "classlib/SafeFile.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTimeZone>
#include <QtEndian>

#include <limits>

namespace ZorShare100 {
namespace {

constexpr qint64 kCopyBufferSize = 8192;
// Milliseconds from 1601-01-01 to 1970-01-01 and file-time ticks per millisecond.
constexpr qint64 kFileTimeEpochOffsetMs = 11'644'473'600'000;
constexpr qint64 kTicksPerMs = 10'000;
// The largest millisecond count whose product with kTicksPerMs still fits in a TFileTime;
// DateTimeToFileTime checks against it before multiplying.
constexpr qint64 kLastFileTimeMs = static_cast<qint64>(std::numeric_limits<TFileTime>::max() / kTicksPerMs);

QTimeZone chinaZone()
{
    return classlib::chinaNow().timeZone();
}

EFileError cannotOpen(const QString& fileName)
{
    return EFileError(classlib::format(u"不能打开文件%s", {fileName}));
}

EFileError cannotCreate(const QString& fileName)
{
    return EFileError(classlib::format(u"不能创建文件%s", {fileName}));
}

bool isReadOnly(const QFileInfo& file)
{
    // A missing file reports no permissions at all, so without the exists test every new
    // destination would count as read-only.
    return file.exists() && !file.permissions().testFlag(QFileDevice::WriteOwner);
}

void makeWritable(const QString& fileName)
{
    QFile::setPermissions(fileName, QFile::permissions(fileName) | QFileDevice::WriteOwner);
}

bool isSameFile(const QFileInfo& first, const QFileInfo& second)
{
    // Both have to exist because canonicalFilePath is empty for a missing file, and two missing
    // names would otherwise compare equal. Comparing canonical paths also recognises one file
    // reached through a link.
    return first.exists() && second.exists() && first.canonicalFilePath() == second.canonicalFilePath();
}

// Where the copy of source goes: dest itself, or inside dest when that is a folder.
QString copyTarget(const QString& source, const QString& dest)
{
    return QFileInfo(dest).isDir() ? MakePath(dest) + QFileInfo(source).fileName() : dest;
}

// The destination opened for writing, its folders created and, with
// clearReadOnly, a read-only file made writable first.
void openDestination(classlib::SafeFile& target, const QFile& source, bool clearReadOnly)
{
    const QFileInfo targetInfo(target.fileName());
    CheckCreatePath(targetInfo.absolutePath());
    // This check comes before the destination is made writable or opened, so a file is not copied
    // over itself. The exception also keeps MoveFile from going on to delete the source.
    if (isSameFile(targetInfo, QFileInfo(source.fileName())))
        throw cannotCreate(target.fileName());
    if (isReadOnly(targetInfo)) {
        if (!clearReadOnly)
            throw cannotCreate(target.fileName());
        makeWritable(target.fileName());
    }
    if (!target.open(QIODevice::WriteOnly))
        throw cannotCreate(target.fileName());
}

void copyContents(QFile& source, classlib::SafeFile& target)
{
    char buffer[kCopyBufferSize];
    for (;;) {
        const qint64 read = source.read(buffer, kCopyBufferSize);
        if (read < 0)
            throw EFileError(QStringLiteral("文件读错误"));
        if (read == 0)
            break;
        if (target.write(buffer, read) != read)
            throw EFileError(QStringLiteral("文件谢错误"));
    }
    // Buffered data may fail to reach the disk only at this point, so a failed commit counts as a
    // write error like any other.
    if (!target.commit())
        throw EFileError(QStringLiteral("文件谢错误"));
}

// Only the last-write time: the access time stays as the copy made it.
void setLastWriteTime(const QString& fileName, const QDateTime& time)
{
    QFile file(fileName);
    // Failure is not reported: the contents are already committed, and the copy stands even if its
    // time cannot be set.
    if (classlib::openRegularFile(file))
        file.setFileTime(time, QFileDevice::FileModificationTime);
}

TFileTime fileTimeOf(const QFile& file, QFileDevice::FileTime which)
{
    return DateTimeToFileTime(file.fileTime(which));
}

QString withTrailingSlash(const QString& folder)
{
    // An empty name stays empty, since a slash alone would mean the root folder; searchFolder
    // reads it as the current folder.
    return folder.isEmpty() || folder.endsWith(u'/') ? folder : folder + u'/';
}

void searchFolder(const QString& folder, QStringList& list, const TFindConditionFunc& condition,
                  const TFileSearchProc& proc)
{
    // Only the iterator gets "."; the names are still built from the empty prefix and so stay
    // relative. With the System flag, special files and broken links are listed too and reach the
    // condition as files.
    QDirIterator entries(folder.isEmpty() ? QStringLiteral(".") : folder,
                         QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    bool first = true;
    while (entries.hasNext()) {
        entries.next();
        const QFileInfo entry = entries.fileInfo();
        const QString fullName = folder + entry.fileName();
        if (!entry.isDir()) {
            if (condition(fullName))
                list.append(fullName);
        } else if (!entry.isSymLink()) {
            searchFolder(fullName + u'/', list, condition, proc);
        }
        if (!first) {
            // Handling events lets other code run in the middle of the search, so the list and
            // whatever the callbacks refer to must stay alive until it returns.
            classlib::Application::processMessages();
            if (proc)
                proc();
        }
        first = false;
    }
}

// The UTF-8 form of text, cut to at most maxBytes without splitting a character.
QByteArray utf8Prefix(const QString& text, qsizetype maxBytes)
{
    const QByteArray bytes = text.toUtf8();
    if (bytes.size() <= maxBytes)
        return bytes;
    qsizetype cut = maxBytes;
    // bytes[cut] is the first byte dropped. While it is a continuation byte (10xxxxxx), the cut
    // would split a character, so it moves back to the lead byte. One ASCII letter and 85
    // three-byte characters make 256 bytes; a limit of 255 then cuts at 253.
    while (cut > 0 && (static_cast<unsigned char>(bytes[cut]) & 0xC0) == 0x80)
        --cut;
    return bytes.left(cut);
}

bool writeAll(QIODevice& stream, const QByteArray& bytes)
{
    return stream.write(bytes) == bytes.size();
}

}  // namespace

// The message is stored as UTF-8, so code that shows what() has to decode it as such.
EFileError::EFileError(const QString& message) : std::runtime_error(message.toStdString()) {}

qint64 GetFileSize(const QString& fileName)
{
    const QFileInfo file(QFileInfo(classlib::localPath(fileName)).absoluteFilePath());
    // QFileInfo reports size 0 for a missing file as well, so absence has to be tested separately.
    if (!file.exists())
        return -1;
    return file.isDir() ? 0 : file.size();
}

bool GetFileInfo(const QString& fileName, qint64& size, QDateTime& modified)
{
    const QFileInfo file(classlib::localPath(fileName));
    // On this return size and modified keep the values the caller passed in.
    if (!file.exists() || file.isDir())
        return false;
    size = file.size();
    modified = file.lastModified().toTimeZone(chinaZone());
    return true;
}

QDateTime GetFileDateTime(const QString& fileName)
{
    qint64 size = 0;
    QDateTime modified;
    return GetFileInfo(fileName, size, modified) ? modified : QDateTime();
}

bool GetFileDate(const QString& fileName, TFileTime& created, TFileTime& written, TFileTime& accessed)
{
    QFile file(classlib::localPath(fileName));
    if (!classlib::openRegularFile(file))
        return false;
    written = fileTimeOf(file, QFileDevice::FileModificationTime);
    accessed = fileTimeOf(file, QFileDevice::FileAccessTime);
    const QDateTime birth = file.fileTime(QFileDevice::FileBirthTime);
    created = birth.isValid() ? DateTimeToFileTime(birth) : written;
    return true;
}

// ExistingOnly keeps a missing name from being created as an empty file. The two times are set one
// after the other, so a false result can follow a last-write time that has already changed.
bool SetFileDate(const QString& fileName, const QDateTime& dateTime)
{
    QFile file(classlib::localPath(fileName));
    // Append keeps the contents: WriteOnly alone would truncate the file.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::ExistingOnly))
        return false;
    return file.setFileTime(dateTime, QFileDevice::FileModificationTime) &&
           file.setFileTime(dateTime, QFileDevice::FileAccessTime);
}

QDateTime FileTimeToDateTime(TFileTime fileTime)
{
    // Dividing before the cast brings even the largest unsigned file time into the signed range;
    // ticks below a millisecond are lost. 116444736000000000 becomes 0, that is 1970-01-01 08:00
    // in China.
    const qint64 sinceUnixEpoch = static_cast<qint64>(fileTime / kTicksPerMs) - kFileTimeEpochOffsetMs;
    return QDateTime::fromMSecsSinceEpoch(sinceUnixEpoch, chinaZone());
}

TSystemTime FileTimeToLocalSystemTime(TFileTime fileTime)
{
    const QDateTime local = FileTimeToDateTime(fileTime);
    const QDate date = local.date();
    const QTime time = local.time();
    // Qt numbers the days Monday = 1 to Sunday = 7; the remainder turns Sunday into 0 and leaves
    // the others as they are.
    return TSystemTime{date.year(), date.month(),   date.dayOfWeek() % 7, date.day(),
                       time.hour(), time.minute(), time.second(),         time.msec()};
}

TFileTime DateTimeToFileTime(const QDateTime& dateTime)
{
    if (!dateTime.isValid())
        return 0;
    const qint64 sinceFileEpoch = dateTime.toMSecsSinceEpoch() + kFileTimeEpochOffsetMs;
    if (sinceFileEpoch < 0 || sinceFileEpoch > kLastFileTimeMs)
        return 0;
    return static_cast<TFileTime>(sinceFileEpoch) * kTicksPerMs;
}

TFileTime LocalSystemTimeToFileTime(const TSystemTime& systemTime)
{
    // DayOfWeek is ignored, as the date alone determines it.
    const QDate date(systemTime.Year, systemTime.Month, systemTime.Day);
    const QTime time(systemTime.Hour, systemTime.Minute, systemTime.Second, systemTime.Milliseconds);
    if (!date.isValid() || !time.isValid())
        return 0;
    return DateTimeToFileTime(QDateTime(date, time, chinaZone()));
}

void CopyFileEx(const QString& source, const QString& dest, bool clearReadOnly)
{
    QFile input(classlib::localPath(source));
    // The source is opened first, so a missing one throws before any destination folder is created
    // or permission changed.
    if (!classlib::openRegularFile(input))
        throw cannotOpen(input.fileName());
    classlib::SafeFile output(copyTarget(input.fileName(), classlib::localPath(dest)));
    openDestination(output, input, clearReadOnly);
    copyContents(input, output);
    setLastWriteTime(output.fileName(), input.fileTime(QFileDevice::FileModificationTime));
}

bool MoveFile(const QString& source, const QString& dest)
{
    const QString sourceName = classlib::localPath(source);
    const QString target = QFileInfo(classlib::localPath(dest)).absoluteFilePath();
    // QFile::rename does not replace an existing file. If dest is an existing folder, the rename
    // fails too and CopyFileEx puts the file inside it.
    if (QFile::rename(sourceName, target))
        return true;
    if (!QFileInfo::exists(sourceName))
        return false;
    makeWritable(sourceName);
    CopyFileEx(sourceName, target, true);
    // Reached only when the copy did not throw, so a failed copy leaves the source in place,
    // though by then with owner write permission.
    return QFile::remove(sourceName);
}

QByteArray LoadFileShareDenyNone(const QString& fileName)
{
    QFile file(classlib::localPath(fileName));
    if (!classlib::openRegularFile(file))
        throw cannotOpen(file.fileName());
    QByteArray contents = file.readAll();
    // readAll has no failure result of its own; without this check a read error would pass for a
    // shorter file.
    if (file.error() != QFileDevice::NoError)
        throw EFileError(QStringLiteral("文件读错误"));
    return contents;
}

void DoSearchFile(const QString& path, QStringList& list, const TFindConditionFunc& condition,
                  const TFileSearchProc& proc)
{
    // Checked up front, because calling an empty std::function would throw only once the first
    // file is met.
    if (!condition)
        throw std::invalid_argument("DoSearchFile needs a condition");
    searchFolder(withTrailingSlash(classlib::localPath(path)), list, condition, proc);
}

bool WriteStringByte(QIODevice& stream, const QString& text)
{
    // The prefix counts the bytes left after the cut, not characters: a single three-byte
    // character is written as length 3 and its three bytes.
    const QByteArray body = utf8Prefix(text, 0xFF);
    return writeAll(stream, QByteArray(1, static_cast<char>(body.size())) + body);
}

bool WriteStringWord(QIODevice& stream, const QString& text)
{
    const QByteArray body = utf8Prefix(text, 0xFFFF);
    // The low byte goes first whatever the machine's own byte order: 300 is written as 2C 01.
    const quint16 length = qToLittleEndian(static_cast<quint16>(body.size()));
    return writeAll(stream, QByteArray(reinterpret_cast<const char*>(&length), sizeof length) + body);
}

}  // namespace ZorShare100
