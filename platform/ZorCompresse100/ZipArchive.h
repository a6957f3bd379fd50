#pragma once

#include "ZorCompresse100_export.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QUuid>

#include <functional>
#include <memory>
#include <optional>

// Zip archives: files, streams, a folder's files of one extension or the
// files modified today are zipped; archives are unzipped to folders or
// streams. File and folder names may be Windows-style (classlib::localPath).
// Entries are stored deflated under relative names ('/' separators, no drive,
// no root, no "." or ".." components). An archive left without entries is
// written as a valid empty archive.
//
// Extraction refuses the whole archive, before writing anything, when an entry
// would land outside the destination folder (by its name, or through a
// symbolic link already inside the folder), or when the sizes the entries
// declare exceed the security settings MaxInflatedEntryMiB (one entry) or
// MaxInflatedArchiveMiB (all entries extracted; see classlib::inflationLimits).
// An entry that inflates to another size than it declares fails when found,
// without leaving any part of itself; each file is replaced only when its
// entry was written whole.
namespace ZorCompresse100 {

inline constexpr QUuid IZipGuid{0x18660AF1, 0x83E1, 0x4952, 0x9D, 0x1D, 0xA3, 0xCF, 0x65, 0xC9, 0xD5, 0x3B};

// Every operation answers false on failure, never throws, except
// UnzipWithList, whose archive errors reach the caller.
class ZORCOMPRESSE100_EXPORT IZip {
public:
    virtual ~IZip() = default;

    // When set, ZipFile deletes the source file after a successful zip, and
    // the Unzip operations but UnzipToStream delete the archive after a
    // successful extraction. Initially false.
    virtual void SetDeleteSource(bool value) = 0;
    virtual bool GetDeleteSource() const = 0;

    // A new archive holding stream as its only entry; false for an empty stream
    // or a missing archive folder.
    virtual bool ZipStreamToFile(QByteArrayView stream, const QString& zipFileName, const QString& entryName) = 0;
    // Adds or replaces the file under its bare name in an existing or new
    // archive; an empty zipFileName means fileName with the extension ".zip".
    virtual bool ZipFile(const QString& fileName, const QString& zipFileName) = 0;
    // A new archive of the files "*.<ext>" directly in folder, by bare name.
    virtual bool ZipFilesByExt(const QString& folder, const QString& ext, const QString& zipFileName) = 0;
    // A new archive of the files in both trees last written today (China
    // time), named by their path from folder1's parent folder.
    virtual bool ZipTodayFiles(const QString& folder1, const QString& folder2, const QString& zipFileName) = 0;
    // Extracts every entry with its path; an empty destFolder means the
    // archive's folder.
    virtual bool UnzipAll(const QString& zipFileName, const QString& destFolder) = 0;
    // The entry's content in stream; stream is empty whenever this fails,
    // also when the entry declares more than MaxInflatedStreamMiB.
    // The entry name matches in any letter case.
    virtual bool UnzipToStream(const QString& zipFileName, const QString& entryName, QByteArray& stream) = 0;
    // Extracts the entries whose file name matches mask ('*' and '?', any
    // letter case, "*.*" for all) straight into destFolder, without their
    // paths; an empty destFolder means the archive's folder.
    virtual bool UnzipFiles(const QString& zipFileName, const QString& mask, const QString& destFolder) = 0;
    // Extracts every entry with its path and, when list is given, replaces its
    // lines with the entry names in archive order. False when the archive or
    // destFolder does not exist; other failures throw std::runtime_error.
    virtual bool UnzipWithList(const QString& zipFileName, QStringList* list, const QString& destFolder) = 0;
};

ZORCOMPRESSE100_EXPORT std::shared_ptr<IZip> NewIZipInstance();

// One entry as the archive's directory declares it.
struct ZipEntryInfo {
    QString name;  // as stored, with '\' read as '/'; a folder's ends with '/'
    qint64 size;   // inflated
    bool isLink;   // a symbolic link, as archivers on Unix systems mark one
};

// The entries of an archive in archive order, read from its directory without
// inflating anything; nothing when the file is no archive that can be read.
ZORCOMPRESSE100_EXPORT std::optional<QList<ZipEntryInfo>> ListZipEntries(const QString& zipFileName);

// Zips a folder tree, filtered by a condition on each file's full path.
class ZORCOMPRESSE100_EXPORT TZorPathZip {
public:
    using Condition = std::function<bool(const QString& filePath)>;

    // Adds the accepted files (every file without a condition) to a new or
    // existing archive, each by its path relative to path, replacing entries
    // of the same name. Throws std::runtime_error when the archive cannot be
    // opened or written.
    void ZipPath(const QString& path, const QString& zipFileName, Condition condition = {}) const;
};

}  // namespace ZorCompresse100
