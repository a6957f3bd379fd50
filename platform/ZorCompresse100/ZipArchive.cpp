/*
 * Writes and extracts zip archives through libzip, behind an interface that mostly answers with
 * true or false. A wrapper owns the open archive: additions are only queued until close writes
 * them, and leaving early by an exception discards them. Extraction runs in two passes, first
 * turning the entries into checked target paths and sizes, then writing them one after another.
 * Failures travel as exceptions and become false at the edge of most operations, while
 * UnzipWithList and ZipPath let them reach the caller. The source is deleted, when asked for,
 * after the archive has been closed.
 */
#include "ZorCompresse100/ZipArchive.h"

#include "classlib/ChinaClock.h"
#include "classlib/Paths.h"
#include "classlib/SafeFile.h"
#include "classlib/SecuritySettings.h"

#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTimeZone>

#include <zip.h>

#include <sys/stat.h>

#include <limits>
#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

namespace ZorCompresse100 {
namespace {

[[noreturn]] void fail(const QString& message)
{
    throw std::runtime_error(message.toStdString());
}

bool isFolder(const QString& path)
{
    return !path.isEmpty() && QFileInfo(path).isDir();
}

bool parentFolderExists(const QString& path)
{
    // The archive itself need not exist: for "/data/out/a.zip" the question is whether "/data/out"
    // is a folder.
    return QFileInfo(QFileInfo(path).absolutePath()).isDir();
}

bool startsWithDrive(QStringView path)
{
    // Limited to ASCII letters, so "c:/x" has a drive and "é:/x" has none.
    return path.size() >= 2 && path[1] == u':' && path[0].isLetter() && path[0].unicode() < 0x80;
}

QString withSlashes(const QString& path)
{
    return QString(path).replace(u'\\', u'/');
}

// The name an archive stores for a path: no drive, no root, no "." or ".."
// components.
QString storedName(const QString& path)
{
    QString name = withSlashes(path);
    if (startsWithDrive(name))
        name.remove(0, 2);
    QStringList components = name.split(u'/', Qt::SkipEmptyParts);
    // A ".." is dropped, not resolved: "C:\a\..\b.txt" becomes "a/b.txt". A path made up of such
    // parts alone gives an empty name, which Archive::add refuses.
    components.removeIf([](const QString& component) { return component == u"." || component == u".."; });
    return components.join(u'/');
}

// The path of file from base, or its full path when it lies outside base.
QString pathFrom(const QString& base, const QString& file)
{
    // From base "/data/in", "/data/in/x/a.txt" gives "x/a.txt". "/data/b.txt" would give
    // "../b.txt", so the full path is returned, and storedName later makes it "data/b.txt".
    const QString relative = QDir(base).relativeFilePath(file);
    return relative.startsWith(QStringLiteral("../")) ? file : relative;
}

// Every file of the tree, hidden ones included. Pipes and devices are left
// out, since reading them could block the archive writer; linked folders are
// not entered.
QStringList filesUnder(const QString& folder)
{
    QStringList files;
    if (folder.isEmpty())
        return files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next();
    return files;
}

QString withZipExtension(const QFileInfo& file)
{
    // Only the last extension is replaced: "report.v2.txt" becomes "report.v2.zip", in the same
    // folder.
    return file.dir().filePath(file.completeBaseName() + QStringLiteral(".zip"));
}

// File masks: '*' and '?', any letter case, "*.*" for every name.
QRegularExpression maskExpression(const QString& mask)
{
    // Taken literally, "*.*" would demand a dot and miss names without an extension.
    const QStringView wildcards = mask == u"*.*" ? QStringView(u"*") : QStringView(mask);
    QString pattern;
    qsizetype literalStart = 0;
    for (qsizetype i = 0; i < wildcards.size(); ++i) {
        if (wildcards[i] != u'*' && wildcards[i] != u'?')
            continue;
        // The text between wildcards is escaped, so its dots and brackets match themselves. The
        // mask "a?.t*" becomes "a.\.t.*", which accepts "AB.TXT".
        pattern += QRegularExpression::escape(wildcards.sliced(literalStart, i - literalStart));
        pattern += wildcards[i] == u'*' ? QStringLiteral(".*") : QStringLiteral(".");
        literalStart = i + 1;
    }
    pattern += QRegularExpression::escape(wildcards.sliced(literalStart));
    // Anchored to the whole name; otherwise "*.txt" would also accept "a.txt.bak".
    return QRegularExpression(QRegularExpression::anchoredPattern(pattern),
                              QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
}

// An open archive. Changes reach the file only through close(); an archive
// left open is discarded unchanged.
class Archive {
public:
    Archive(const QString& fileName, int flags)
        : fileName_(fileName)
    {
        int error = 0;
        handle_ = zip_open(QFile::encodeName(fileName).constData(), flags, &error);
        if (!handle_) {
            // zip_open gives no handle to ask for the reason, just a code. The text is copied into
            // message before zip_error_fini releases the details.
            zip_error_t details;
            zip_error_init_with_code(&details, error);
            const QString message = QString::fromUtf8(zip_error_strerror(&details));
            zip_error_fini(&details);
            fail(fileName_ + QStringLiteral(": ") + message);
        }
    }
    Archive(const Archive&) = delete;
    Archive& operator=(const Archive&) = delete;
    ~Archive()
    {
        // Still set for an archive opened for reading, after an exception, or after a failed
        // close.
        if (handle_)
            zip_discard(handle_);
    }

    // libzip deletes an archive left without entries; this writes it as a
    // valid empty archive instead.
    void close()
    {
        if (zip_get_num_entries(handle_, 0) == 0) {
            // The handle is cleared before the write, which may throw, so the destructor does not
            // discard it a second time.
            zip_discard(std::exchange(handle_, nullptr));
            writeEmptyArchive();
            return;
        }
        // A failed zip_close leaves the archive open, so handle_ is kept and the destructor
        // discards it.
        if (zip_close(handle_) != 0)
            failWithArchiveError();
        handle_ = nullptr;
    }

    void addFile(const QString& name, const QString& filePath)
    {
        // Start 0 and length 0 mean the whole file. Its content is read when close writes the
        // archive, so the file must stay in place until then.
        add(name, zip_source_file(handle_, QFile::encodeName(filePath).constData(), 0, 0));
    }

    // bytes must stay alive until close().
    void addBytes(const QString& name, QByteArrayView bytes)
    {
        // The last 0 tells libzip not to free the buffer, which remains the caller's.
        add(name, zip_source_buffer(handle_, bytes.data(), bytes.size(), 0));
    }

    // A name's position in the list is its entry's index in the archive. targets and
    // ListZipEntries rely on this to look up sizes and attributes, so the list must not be sorted
    // or filtered here.
    QStringList entryNames() const
    {
        QStringList names;
        for (zip_int64_t index = 0; index < zip_get_num_entries(handle_, 0); ++index)
            names << entryName(index);
        return names;
    }

    zip_uint64_t indexOf(const QString& entryName) const
    {
        // Letter case is ignored, so "Data.xml" also finds "data.xml". A name that is not there
        // gives a negative index and fails.
        const zip_int64_t index = zip_name_locate(handle_, entryName.toUtf8().constData(), ZIP_FL_NOCASE);
        if (index < 0)
            failWithArchiveError();
        return index;
    }

    // The uncompressed size the archive gives for the entry.
    qint64 declaredSize(zip_uint64_t index) const
    {
        zip_stat_t stat;
        if (zip_stat_index(handle_, index, 0, &stat) != 0)
            failWithArchiveError();
        // libzip marks which fields it filled in, and size means nothing without its mark. A size
        // above the qint64 range would turn negative in the conversion and pass under the caps.
        if (!(stat.valid & ZIP_STAT_SIZE) || stat.size > zip_uint64_t(std::numeric_limits<qint64>::max()))
            fail(fileName_ + QStringLiteral(": an entry without a usable size"));
        return qint64(stat.size);
    }

    bool isLink(zip_uint64_t index) const
    {
        zip_uint8_t system = 0;
        zip_uint32_t attributes = 0;
        if (zip_file_get_external_attributes(handle_, index, 0, &system, &attributes) != 0)
            failWithArchiveError();
        // For entries made on Unix the upper 16 bits hold the file mode. With attributes
        // 0xA1FF0000 the mode is 0xA1FF, its type bits are 0xA000, and that is a symbolic link.
        return system == ZIP_OPSYS_UNIX && ((attributes >> 16) & S_IFMT) == S_IFLNK;
    }

    // Copies the entry's bytes to out; an entry that inflates to more or fewer
    // bytes than it declares fails, the excess never reaching out.
    void copyEntry(zip_uint64_t index, QIODevice& out) const
    {
        const qint64 declared = declaredSize(index);
        const std::unique_ptr<zip_file_t, decltype(&zip_fclose)> entry(zip_fopen_index(handle_, index, 0), &zip_fclose);
        if (!entry)
            failWithArchiveError();
        char chunk[64 * 1024];
        qint64 total = 0;
        zip_int64_t count = 0;
        while ((count = zip_fread(entry.get(), chunk, sizeof chunk)) > 0) {
            total += count;
            // Tested before the write, so a chunk that crosses the limit is dropped whole: with
            // 100 bytes declared and a first chunk of 120, nothing is written.
            if (total > declared)
                fail(fileName_ + QStringLiteral(": an entry inflates to more than its size"));
            if (out.write(chunk, count) != count)
                fail(fileName_ + QStringLiteral(": ") + out.errorString());
        }
        // The loop ends on 0, the end of the entry, as well as on a negative count, which is a
        // read error and must not pass for the end.
        if (count < 0)
            fail(fileName_ + QStringLiteral(": ") + QString::fromUtf8(zip_file_strerror(entry.get())));
        if (total != declared)
            fail(fileName_ + QStringLiteral(": an entry inflates to less than its size"));
    }

private:
    QString entryName(zip_uint64_t index) const
    {
        const char* name = zip_get_name(handle_, index, 0);
        if (!name)
            failWithArchiveError();
        return QString::fromUtf8(name);
    }

    // Takes over source in every case: libzip owns it once zip_file_add succeeds, and until then a
    // failure here has to free it.
    void add(const QString& path, zip_source_t* source)
    {
        if (!source)
            failWithArchiveError();
        const QString name = storedName(path);
        if (name.isEmpty()) {
            zip_source_free(source);
            fail(fileName_ + QStringLiteral(": no entry name in \"") + path + u'"');
        }
        // An entry that already has this name is replaced, so adding a file again updates it. When
        // two paths reduce to the same stored name, the one added later remains.
        const zip_int64_t index =
            zip_file_add(handle_, name.toUtf8().constData(), source, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            zip_source_free(source);
            failWithArchiveError();
        }
        if (zip_set_file_compression(handle_, index, ZIP_CM_DEFLATE, 0) != 0)
            failWithArchiveError();
    }

    // Nothing but the end-of-central-directory record: no entries, no comment.
    void writeEmptyArchive() const
    {
        // Without a comment the record is 22 bytes long: the signature, then counts, sizes, offset
        // and comment length, which are zero for an archive without entries.
        QByteArray record(22, '\0');
        record.replace(0, 4, "PK\5\6");
        QString error;
        if (!classlib::saveFileSafely(fileName_, record, &error))
            fail(error);
    }

    [[noreturn]] void failWithArchiveError() const
    {
        fail(fileName_ + QStringLiteral(": ") + QString::fromUtf8(zip_strerror(handle_)));
    }

    QString fileName_;
    zip_t* handle_ = nullptr;
};

// Where an entry goes, relative to the destination folder; nullopt skips it.
using Placement = std::function<std::optional<QString>(const QString& entryName)>;

std::optional<QString> keepPath(const QString& entryName)
{
    return entryName;
}

Placement flatWhenMatching(const QString& mask)
{
    return [expression = maskExpression(mask)](const QString& entryName) -> std::optional<QString> {
        // The part after the last slash: "docs/a.txt" gives "a.txt", while a folder entry such as
        // "docs/" gives an empty name and is skipped. Entries from different folders with the same
        // file name share one target, and the later one is written last.
        const QString fileName = entryName.section(u'/', -1);
        if (fileName.isEmpty() || !expression.match(fileName).hasMatch())
            return std::nullopt;
        return fileName;
    };
}

// One entry to be written: its index in the archive and the path it was cleared for. Built by
// targets, so extract does no further checks of names or sizes.
struct Target {
    zip_uint64_t index;
    QString path;
    bool isFolder;
};

// The entry's declared size; failing when it exceeds the cap of an entry.
qint64 cappedEntrySize(const Archive& archive, zip_uint64_t index, const classlib::InflationLimits& limits)
{
    const qint64 size = archive.declaredSize(index);
    if (size > limits.entryBytes)
        fail(QStringLiteral("an entry is larger than the inflation cap of an entry"));
    return size;
}

// Every target is checked before anything is written, so an archive with one
// entry that escapes the folder (by its name or through a link already in the
// folder) or with entries larger than the caps writes nothing at all.
std::vector<Target> targets(const Archive& archive, const QString& destFolder, const Placement& place)
{
    const classlib::InflationLimits limits = classlib::inflationLimits();
    std::vector<Target> result;
    qint64 totalSize = 0;
    const QStringList names = archive.entryNames();
    for (qsizetype index = 0; index < names.size(); ++index) {
        // Converted before placing and joining, so that "..\x" is judged as a step to the parent
        // and "dir\" as a folder.
        const QString name = withSlashes(names[index]);
        const std::optional<QString> relative = place(name);
        if (!relative)
            continue;
        const std::optional<QString> path = classlib::safeJoinWithoutLinks(destFolder, *relative);
        if (!path)
            fail(QStringLiteral("entry \"") + names[index] + QStringLiteral("\" leaves the destination folder"));
        // Entries skipped by place do not count. With an archive cap of 100, entries of 60 and 50
        // fail at the second, when the sum reaches 110.
        totalSize += cappedEntrySize(archive, index, limits);
        if (totalSize > limits.archiveBytes)
            fail(QStringLiteral("the entries are larger than the inflation cap of an archive"));
        result.push_back({zip_uint64_t(index), *path, relative->endsWith(u'/')});
    }
    return result;
}

void makeFolder(const QString& path)
{
    if (!QDir().mkpath(path))
        fail(QStringLiteral("cannot create folder ") + path);
}

// An entry that fails leaves no part of itself: the file keeps what it held.
void writeEntry(const Archive& archive, const Target& target)
{
    // An archive may hold "a/b.txt" without an entry for "a/", or list that folder later, so the
    // parent is made here.
    makeFolder(QFileInfo(target.path).path());
    classlib::SafeFile file(target.path);
    if (!file.open())
        fail(target.path + QStringLiteral(": ") + file.errorString());
    // Throws on a damaged or wrongly sized entry, which skips the commit below.
    archive.copyEntry(target.index, file);
    if (!file.commit())
        fail(file.errorString());
}

// Entries are always written as plain files: a symbolic-link entry becomes a
// file holding the link text, never a link that later entries could follow.
void extract(const Archive& archive, const QString& destFolder, const Placement& place)
{
    // The list is complete before the first write, so a refused entry stops the extraction with
    // nothing written. A failure while writing is different: entries extracted before it stay in
    // the folder.
    for (const Target& target : targets(archive, destFolder, place)) {
        if (target.isFolder)
            makeFolder(target.path);
        else
            writeEntry(archive, target);
    }
}

// Runs an archive operation, answering false for any failure of it.
template <typename Operation>
bool succeeds(Operation&& operation)
{
    // By the time the exception is caught, an Archive created inside operation has been destroyed
    // and its pending changes discarded.
    try {
        operation();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// Keeps no archive open between calls; the delete setting is its whole state. That setting applies
// to ZipFile, which removes the file it packed, and to UnzipAll, UnzipFiles and UnzipWithList,
// which remove the archive. The other methods ignore it.
class TZorZip final : public IZip {
public:
    void SetDeleteSource(bool value) override { deleteSource_ = value; }
    bool GetDeleteSource() const override { return deleteSource_; }

    bool ZipStreamToFile(QByteArrayView stream, const QString& zipFileName, const QString& entryName) override;
    bool ZipFile(const QString& fileName, const QString& zipFileName) override;
    bool ZipFilesByExt(const QString& folder, const QString& ext, const QString& zipFileName) override;
    bool ZipTodayFiles(const QString& folder1, const QString& folder2, const QString& zipFileName) override;
    bool UnzipAll(const QString& zipFileName, const QString& destFolder) override;
    bool UnzipToStream(const QString& zipFileName, const QString& entryName, QByteArray& stream) override;
    bool UnzipFiles(const QString& zipFileName, const QString& mask, const QString& destFolder) override;
    bool UnzipWithList(const QString& zipFileName, QStringList* list, const QString& destFolder) override;

private:
    bool unzip(const QString& zipFileName, const QString& destFolder, const Placement& place);
    // Deletes source after a success when DeleteSource is set.
    bool finish(bool succeeded, const QString& source) const;

    bool deleteSource_ = false;
};

bool TZorZip::ZipStreamToFile(QByteArrayView stream, const QString& zipFileName, const QString& entryName)
{
    if (stream.isEmpty())
        return false;
    const QString archiveName = classlib::localPath(zipFileName);
    // From here on the previous archive is gone, even if a later step fails. An empty stream
    // returns earlier and leaves it in place.
    QFile::remove(archiveName);
    if (!parentFolderExists(archiveName))
        return false;
    return succeeds([&] {
        Archive archive(archiveName, ZIP_CREATE | ZIP_TRUNCATE);
        archive.addBytes(entryName, stream);
        archive.close();
    });
}

bool TZorZip::ZipFile(const QString& fileName, const QString& zipFileName)
{
    const QFileInfo source(classlib::localPath(fileName));
    if (!source.isFile())
        return false;
    const QString archiveName = zipFileName.isEmpty() ? withZipExtension(source) : classlib::localPath(zipFileName);
    return finish(succeeds([&] {
                      // Opened without ZIP_TRUNCATE, so an existing archive keeps its other
                      // entries and gains or updates this one.
                      Archive archive(archiveName, ZIP_CREATE);
                      // Stored under the bare file name, without its folder.
                      archive.addFile(source.fileName(), source.filePath());
                      archive.close();
                  }),
                  source.filePath());
}

bool TZorZip::ZipFilesByExt(const QString& folder, const QString& ext, const QString& zipFileName)
{
    const QString sourceFolder = classlib::localPath(folder);
    const QString archiveName = classlib::localPath(zipFileName);
    if (!isFolder(sourceFolder) || ext.isEmpty() || archiveName.isEmpty())
        return false;
    // Removed here and written only on close, the archive is never among the
    // files listed below, even when it lies in folder.
    QFile::remove(archiveName);
    if (!parentFolderExists(archiveName))
        return false;
    return succeeds([&] {
        Archive archive(archiveName, ZIP_CREATE | ZIP_TRUNCATE);
        // ext comes without its dot: "txt" lists "*.txt". Subfolders are not searched, and when
        // nothing matches, close still writes an empty archive.
        const QFileInfoList files =
            QDir(sourceFolder).entryInfoList({QStringLiteral("*.") + ext}, QDir::Files | QDir::Hidden);
        for (const QFileInfo& file : files)
            archive.addFile(file.fileName(), file.filePath());
        archive.close();
    });
}

bool TZorZip::ZipTodayFiles(const QString& folder1, const QString& folder2, const QString& zipFileName)
{
    const QString archiveName = classlib::localPath(zipFileName);
    const QStringList folders{classlib::localPath(folder1), classlib::localPath(folder2)};
    QFile::remove(archiveName);
    return succeeds([&] {
        Archive archive(archiveName, ZIP_CREATE | ZIP_TRUNCATE);
        // Names are stored relative to the parent of folder1, which keeps the folder's own name:
        // with "/data/a" and "/data/b", the file "/data/b/x.txt" is stored as "b/x.txt".
        const QString base = QFileInfo(folders.first()).absolutePath();
        // Read once, so that a run across midnight judges its files by a single date.
        const QDateTime now = classlib::chinaNow();
        for (const QString& folder : folders) {
            for (const QString& filePath : filesUnder(folder)) {
                const QFileInfo file(filePath);
                // Both dates have to be in the same zone. At UTC+8, a file changed at 17:00 UTC on
                // the 1st belongs to the 2nd.
                if (file.lastModified().toTimeZone(now.timeZone()).date() == now.date())
                    archive.addFile(pathFrom(base, file.absoluteFilePath()), filePath);
            }
        }
        archive.close();
    });
}

bool TZorZip::UnzipAll(const QString& zipFileName, const QString& destFolder)
{
    return unzip(zipFileName, destFolder, keepPath);
}

bool TZorZip::UnzipToStream(const QString& zipFileName, const QString& entryName, QByteArray& stream)
{
    // Cleared before the first check, so the caller finds it empty after a failure.
    stream.clear();
    const QString archiveName = classlib::localPath(zipFileName);
    if (!QFileInfo(archiveName).isFile() || entryName.isEmpty())
        return false;
    return succeeds([&] {
        const Archive archive(archiveName, ZIP_RDONLY);
        const zip_uint64_t index = archive.indexOf(entryName);
        // Inflated into memory, the entry is one stream as a compressed stream is.
        const classlib::InflationLimits limits = classlib::inflationLimits();
        // The entry has to fit both caps, that of an entry and that of a stream, and this is
        // settled before any memory is filled.
        if (cappedEntrySize(archive, index, limits) > limits.streamBytes)
            fail(QStringLiteral("an entry is larger than the inflation cap of a stream"));
        // Filled apart from stream, so an entry that fails halfway does not hand over its first
        // part.
        QByteArray content;
        QBuffer buffer(&content);
        buffer.open(QIODevice::WriteOnly);
        archive.copyEntry(index, buffer);
        stream = std::move(content);
    });
}

bool TZorZip::UnzipFiles(const QString& zipFileName, const QString& mask, const QString& destFolder)
{
    return unzip(zipFileName, destFolder, flatWhenMatching(mask));
}

bool TZorZip::UnzipWithList(const QString& zipFileName, QStringList* list, const QString& destFolder)
{
    // Unlike unzip, an empty destFolder is not replaced by the archive's own folder.
    const QString archiveName = classlib::localPath(zipFileName);
    const QString folder = classlib::localPath(destFolder);
    if (!QFileInfo(archiveName).isFile() || !isFolder(folder))
        return false;
    {
        // The inner scope closes the archive before finish may delete it, since some platforms
        // refuse to delete an open file.
        const Archive archive(archiveName, ZIP_RDONLY);
        // Filled before extraction with the names as stored, folders included, so the caller has
        // the list even when extract throws.
        if (list)
            *list = archive.entryNames();
        extract(archive, folder, keepPath);
    }
    return finish(true, archiveName);
}

bool TZorZip::unzip(const QString& zipFileName, const QString& destFolder, const Placement& place)
{
    const QString archiveName = classlib::localPath(zipFileName);
    if (!QFileInfo(archiveName).isFile())
        return false;
    // An empty destination means the folder the archive lies in. The folder has to exist already;
    // only folders below it are created.
    const QString folder = destFolder.isEmpty() ? QFileInfo(archiveName).absolutePath() : classlib::localPath(destFolder);
    if (!isFolder(folder))
        return false;
    // The temporary Archive is destroyed when the operation ends, so the file is closed before
    // finish may remove it.
    return finish(succeeds([&] { extract(Archive(archiveName, ZIP_RDONLY), folder, place); }), archiveName);
}

bool TZorZip::finish(bool succeeded, const QString& source) const
{
    if (succeeded && deleteSource_)
        QFile::remove(source);
    // The result is that of the operation; whether the removal worked does not change it.
    return succeeded;
}

}  // namespace

std::shared_ptr<IZip> NewIZipInstance()
{
    // Callers get separate objects, each starting with DeleteSource off.
    return std::make_shared<TZorZip>();
}

std::optional<QList<ZipEntryInfo>> ListZipEntries(const QString& zipFileName)
{
    const QString archiveName = classlib::localPath(zipFileName);
    if (!QFileInfo(archiveName).isFile())
        return std::nullopt;
    QList<ZipEntryInfo> entries;
    // An archive without entries gives an empty list, a failure gives nullopt. Entries gathered
    // before the failure are dropped.
    if (!succeeds([&] {
            const Archive archive(archiveName, ZIP_RDONLY);
            const QStringList names = archive.entryNames();
            for (qsizetype index = 0; index < names.size(); ++index)
                entries.append({withSlashes(names[index]), archive.declaredSize(index), archive.isLink(index)});
        }))
        return std::nullopt;
    return entries;
}

void TZorPathZip::ZipPath(const QString& path, const QString& zipFileName, Condition condition) const
{
    const QString folder = classlib::localPath(path);
    // Listed before the archive is opened or written. An empty condition keeps every file found.
    QStringList found = filesUnder(folder);
    if (condition)
        found.removeIf([&](const QString& file) { return !condition(file); });
    // An existing archive is extended, not replaced. If nothing was found, its entries stay, and a
    // new archive is written empty. Errors reach the caller as exceptions.
    Archive archive(classlib::localPath(zipFileName), ZIP_CREATE);
    for (const QString& file : found)
        archive.addFile(pathFrom(folder, file), file);
    archive.close();
}

}  // namespace ZorCompresse100
