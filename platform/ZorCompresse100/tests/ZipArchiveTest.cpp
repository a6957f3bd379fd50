/*
 * Checks zipping and unzipping through IZip, TZorPathZip and ListZipEntries against real files in
 * a temporary folder that each test gets anew. Archives are also built and inspected directly with
 * libzip, so names, links and sizes that the tested code would not write itself can be fed to it,
 * and its output is not judged by its own reader alone. Many tests are tables of cases run in a
 * loop, which often reuse one archive path and rebuild the file in each pass. Failure tests check
 * the result and also what is left on disk: no partial files, old files intact, nothing outside
 * the destination.
 */
#include "FileSizeLimit.h"
#include "InflationCaps.h"
#include "TestFiles.h"

#include "ZorCompresse100/ZipArchive.h"

#include "classlib/ChinaClock.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimeZone>
#include <QtEndian>

#include <zip.h>

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

using testsupport::readFile;
using testsupport::writeFile;

using ZorCompresse100::IZip;
using ZorCompresse100::NewIZipInstance;
using ZorCompresse100::TZorPathZip;

namespace {

// An entry for writeRawArchive. For a symlink, content is the path the link points to.
struct RawEntry {
    std::string name;
    QByteArray content;
    bool symlink = false;
};

// Writes entries exactly as named, as a foreign archiver could.
void writeRawArchive(const QString& path, const std::vector<RawEntry>& entries)
{
    int error = 0;
    // ZIP_TRUNCATE discards what an existing file holds, so a loop can write to the same path
    // again and again.
    zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(archive, nullptr);
    for (const RawEntry& entry : entries) {
        // With a last argument of 0 libzip neither copies nor frees the buffer. It reads the bytes
        // in zip_close, so entries must stay alive until then.
        zip_source_t* source = zip_source_buffer(archive, entry.content.constData(), entry.content.size(), 0);
        const zip_int64_t index = zip_file_add(archive, entry.name.c_str(), source, 0);
        ASSERT_GE(index, 0) << entry.name;
        // The upper 16 bits of the external attributes carry the Unix mode: S_IFLNK | 0777 is
        // 0xA1FF, stored as 0xA1FF0000. The platform has to be given as Unix for that reading.
        if (entry.symlink)
            zip_file_set_external_attributes(archive, index, 0, ZIP_OPSYS_UNIX, (S_IFLNK | 0777) << 16);
    }
    // Nothing reaches the disk before this call. A failing ASSERT leaves only this helper, not the
    // test that called it.
    ASSERT_EQ(zip_close(archive), 0);
}

// The entry names of an archive; empty when there is no archive.
QStringList entryNames(const QString& path)
{
    zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, nullptr);
    if (!archive)
        return {};
    QStringList names;
    for (zip_int64_t index = 0; index < zip_get_num_entries(archive, 0); ++index)
        names << QString::fromUtf8(zip_get_name(archive, index, 0));
    // Closes the archive without writing anything back, which suits a read-only look.
    zip_discard(archive);
    return names;
}

// Whether the file is an archive that libzip opens, and holds no entries.
bool isEmptyArchive(const QString& path)
{
    // Keeps apart two cases for which entryNames gives the same empty list: no readable archive,
    // and an archive without entries.
    zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, nullptr);
    if (!archive)
        return false;
    const bool empty = zip_get_num_entries(archive, 0) == 0;
    zip_discard(archive);
    return empty;
}

// Rewrites the uncompressed size that the local header and the central
// directory give for the only entry of an archive.
void declareSize(const QString& path, quint32 size)
{
    QByteArray bytes = readFile(path);
    // The first match is taken as the central directory, so the compressed data must not contain
    // this signature. With more than one entry only the first would be changed.
    const qsizetype central = bytes.indexOf("PK\1\2");
    ASSERT_TRUE(bytes.startsWith("PK\3\4") && central > 0);
    // In the local header the size follows signature 4, five 2-byte fields, checksum 4 and
    // compressed size 4, which is offset 22. The central record has one more 2-byte field, hence
    // 24. Four bytes are written, so 1000 becomes E8 03 00 00. Data and checksum stay as they
    // were.
    qToLittleEndian(size, bytes.data() + 22);
    qToLittleEndian(size, bytes.data() + central + 24);
    writeFile(path, bytes);
}

zip_int32_t compressionOf(const QString& path, const QString& entryName)
{
    // Expects the archive to exist and entryName to be spelled as stored. The method is copied
    // into stat, so it can be read after the archive is closed.
    zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, nullptr);
    zip_stat_t stat;
    zip_stat(archive, entryName.toUtf8().constData(), 0, &stat);
    zip_discard(archive);
    return stat.comp_method;
}



// Every file under folder, by its path from folder, sorted.
QStringList treeOf(const QString& folder)
{
    QStringList files;
    // Hidden files are included so that leftover temporary files with a leading dot are noticed.
    // Links to folders are not followed, and empty folders do not appear.
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(folder).relativeFilePath(it.next());
    // Sorting goes by character code: "." comes before capitals and capitals before small letters,
    // so B.TXT precedes a.txt. Expected lists must be written in that order.
    files.sort();
    return files;
}

QStringList sorted(QStringList list)
{
    // Works on its own copy. Used where a test does not care in which order an archive holds its
    // entries.
    list.sort();
    return list;
}

class FixedChinaClock {
public:
    // The lambda holds a copy of the moment. The destructor hands over an empty function, so the
    // fixed time does not carry over into the next test.
    explicit FixedChinaClock(QDateTime moment) { classlib::setChinaClock([moment] { return moment; }); }
    ~FixedChinaClock() { classlib::setChinaClock({}); }
};

QDateTime chinaTime(int y, int m, int d, int hh, int mm)
{
    // A fixed offset of 28,800 seconds, so the expected days do not depend on the time zone of the
    // machine.
    return QDateTime(QDate(y, m, d), QTime(hh, mm), QTimeZone(8 * 3600));
}

void setLastWrite(const QString& path, const QDateTime& moment)
{
    QFile file(path);
    // The time can be set only through an open file; ReadWrite leaves the content as it is. Call
    // this after the content is written, since writing would update the time again.
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(moment, QFileDevice::FileModificationTime));
}

class ZipArchiveTest : public ::testing::Test {
protected:
    QString path(const QString& relative) const { return root.filePath(relative); }

    // An archive of entries zipped from a tree: a.txt, sub/B.TXT, c.dat,
    // sub/deep/d.txt.
    QString sampleArchive()
    {
        writeFile(path(QStringLiteral("tree/a.txt")), "a");
        writeFile(path(QStringLiteral("tree/sub/B.TXT")), "b");
        writeFile(path(QStringLiteral("tree/c.dat")), "c");
        writeFile(path(QStringLiteral("tree/sub/deep/d.txt")), "d");
        const QString archive = path(QStringLiteral("sample.zip"));
        // The archive lies beside the tree, not in it, so it cannot become one of its own entries.
        // ZipPath reports failure by throwing, so there is no result to check.
        TZorPathZip().ZipPath(path(QStringLiteral("tree")), archive);
        return archive;
    }

    QTemporaryDir root;
    std::shared_ptr<IZip> zip = NewIZipInstance();
};

TEST_F(ZipArchiveTest, StreamRoundTripStoresCleanDeflatedNames)
{
    struct Case {
        QString entryName;
        QString stored;
    };
    // Drive letters and leading slashes are dropped and backslashes become slashes. Dot segments
    // are removed, not resolved: "./a/../b.bin" is stored as "a/b.bin", not as "b.bin".
    const Case cases[] = {
        {QStringLiteral("data.bin"), QStringLiteral("data.bin")},
        {QStringLiteral("sub/data.bin"), QStringLiteral("sub/data.bin")},
        {QStringLiteral("C:\\quotes\\data.bin"), QStringLiteral("quotes/data.bin")},
        {QStringLiteral("/abs/data.bin"), QStringLiteral("abs/data.bin")},
        {QStringLiteral("./a/../b.bin"), QStringLiteral("a/b.bin")},
        {QStringLiteral("行情.dat"), QStringLiteral("行情.dat")},
    };
    const QByteArray content = QByteArray("quote ").repeated(1000);
    const QString archive = path(QStringLiteral("stream.zip"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entryName.toStdString());
        // The same archive is written in each pass, so a single name in it also shows that the
        // entry of the previous pass is gone.
        ASSERT_TRUE(zip->ZipStreamToFile(content, archive, c.entryName));
        EXPECT_EQ(entryNames(archive), QStringList{c.stored});
        EXPECT_EQ(compressionOf(archive, c.stored), ZIP_CM_DEFLATE);
        QByteArray stream;
        EXPECT_TRUE(zip->UnzipToStream(archive, c.stored, stream));
        EXPECT_EQ(stream, content);
    }
}

TEST_F(ZipArchiveTest, EntriesAreFoundInAnyLetterCase)
{
    const QString archive = path(QStringLiteral("case.zip"));
    ASSERT_TRUE(zip->ZipStreamToFile("payload", archive, QStringLiteral("Sub/Data.bin")));
    QByteArray stream;
    EXPECT_TRUE(zip->UnzipToStream(archive, QStringLiteral("sub/DATA.BIN"), stream));
    EXPECT_EQ(stream, "payload");
}

TEST_F(ZipArchiveTest, ZipStreamToFileFailures)
{
    struct Case {
        const char* what;
        QByteArray stream;
        QString archive;
        QString entryName;
    };
    // "/../." is a non-empty argument, but nothing remains of it once the slash and the dots are
    // removed, so it fails like an empty name.
    const Case cases[] = {
        {"empty stream", {}, path(QStringLiteral("out.zip")), QStringLiteral("a.bin")},
        {"missing folder", "x", path(QStringLiteral("missing/out.zip")), QStringLiteral("a.bin")},
        {"empty entry name", "x", path(QStringLiteral("out.zip")), QString()},
        {"entry name of dots only", "x", path(QStringLiteral("out.zip")), QStringLiteral("/../.")},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(zip->ZipStreamToFile(c.stream, c.archive, c.entryName)) << c.what;
        // A refused call must not leave an empty or half-written archive behind either.
        EXPECT_FALSE(QFile::exists(c.archive)) << c.what;
    }
}

TEST_F(ZipArchiveTest, WindowsStyleNamesArePathsOfThisMachine)
{
    const QString workingFolder = QDir::currentPath();
    // On a system where a backslash is an ordinary character, the name below could be created as
    // one odd file in the current folder. Making that the empty root lets the check below find it.
    ASSERT_TRUE(QDir::setCurrent(root.path()));
    EXPECT_FALSE(zip->ZipStreamToFile("x", QStringLiteral("X:\\missing\\a.zip"), QStringLiteral("a.bin")));
    // The current folder belongs to the whole process, so it is put back before the check and
    // before the temporary folder is removed.
    QDir::setCurrent(workingFolder);
    EXPECT_TRUE(QDir(root.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());

    writeFile(path(QStringLiteral("Data/Src/Quote.dat")), "quote");
    const QString windowsRoot = QString(root.path()).replace(u'/', u'\\');
    // The folders exist as Data/Src. The other spelling must lead to them instead of creating a
    // second pair of folders.
    const QString archive = windowsRoot + QStringLiteral("\\DATA\\src\\a.zip");
    ASSERT_TRUE(zip->ZipStreamToFile("payload", archive, QStringLiteral("a.bin")));
    EXPECT_TRUE(QFile::exists(path(QStringLiteral("Data/Src/a.zip"))));
    QByteArray stream;
    EXPECT_TRUE(zip->UnzipToStream(archive, QStringLiteral("a.bin"), stream));
    EXPECT_EQ(stream, "payload");
    // The source is named quote.DAT here, yet unpacking yields Quote.dat, so the entry takes its
    // name from the disk and not from the argument.
    ASSERT_TRUE(zip->ZipFile(windowsRoot + QStringLiteral("\\data\\SRC\\quote.DAT"), archive));
    ASSERT_TRUE(zip->UnzipAll(archive, windowsRoot + QStringLiteral("\\data")));
    EXPECT_EQ(readFile(path(QStringLiteral("Data/a.bin"))), "payload");
    EXPECT_EQ(readFile(path(QStringLiteral("Data/Quote.dat"))), "quote");

    const QString byExt = windowsRoot + QStringLiteral("\\data\\dat.zip");
    // The folder also holds a.zip by now, which the extension has to keep out.
    ASSERT_TRUE(zip->ZipFilesByExt(windowsRoot + QStringLiteral("\\DATA\\Src"), QStringLiteral("dat"), byExt));
    EXPECT_EQ(entryNames(path(QStringLiteral("Data/dat.zip"))), QStringList{QStringLiteral("Quote.dat")});
}

TEST_F(ZipArchiveTest, ZipStreamToFileReplacesTheWholeArchive)
{
    // The sample has four entries; the single one left shows that nothing was merged.
    const QString archive = sampleArchive();
    ASSERT_TRUE(zip->ZipStreamToFile("new", archive, QStringLiteral("only.bin")));
    EXPECT_EQ(entryNames(archive), QStringList{QStringLiteral("only.bin")});
}

TEST_F(ZipArchiveTest, UnzipToStreamFailuresLeaveTheStreamEmpty)
{
    const QString archive = sampleArchive();
    writeFile(path(QStringLiteral("broken.zip")), "not an archive");
    struct Case {
        const char* what;
        QString archive;
        QString entryName;
    };
    const Case cases[] = {
        {"missing entry", archive, QStringLiteral("nothere.txt")},
        {"empty entry name", archive, QString()},
        {"missing archive", path(QStringLiteral("none.zip")), QStringLiteral("a.txt")},
        {"not an archive", path(QStringLiteral("broken.zip")), QStringLiteral("a.txt")},
    };
    for (const Case& c : cases) {
        // Starts with old bytes, so an early return that forgets to clear the stream is caught.
        QByteArray stream = "old content";
        EXPECT_FALSE(zip->UnzipToStream(c.archive, c.entryName, stream)) << c.what;
        EXPECT_TRUE(stream.isEmpty()) << c.what;
    }
}

TEST_F(ZipArchiveTest, ZipFileWritesBesideTheFileAndReplacesItsEntry)
{
    const QString source = path(QStringLiteral("data/b.dat"));
    const QString archive = path(QStringLiteral("data/b.zip"));
    // Without an archive name the archive goes beside the source with its extension changed,
    // data/b.dat to data/b.zip. The second pass must replace the entry, and its different length
    // would expose old data.
    for (const QByteArray& content : {QByteArray("first"), QByteArray("second, longer")}) {
        writeFile(source, content);
        ASSERT_TRUE(zip->ZipFile(source, QString()));
        EXPECT_EQ(entryNames(archive), QStringList{QStringLiteral("b.dat")});
        QByteArray stream;
        ASSERT_TRUE(zip->UnzipToStream(archive, QStringLiteral("b.dat"), stream));
        EXPECT_EQ(stream, content);
    }
}

TEST_F(ZipArchiveTest, ZipFileAddsToAnExistingArchive)
{
    const QString archive = path(QStringLiteral("two.zip"));
    writeFile(path(QStringLiteral("x/one.txt")), "1");
    writeFile(path(QStringLiteral("y/two.txt")), "2");
    // The two sources come from different folders, and the entries keep the file names without
    // those folders.
    ASSERT_TRUE(zip->ZipFile(path(QStringLiteral("x/one.txt")), archive));
    ASSERT_TRUE(zip->ZipFile(path(QStringLiteral("y/two.txt")), archive));
    EXPECT_EQ(sorted(entryNames(archive)), (QStringList{QStringLiteral("one.txt"), QStringLiteral("two.txt")}));
}

TEST_F(ZipArchiveTest, ZipFilesByExtTakesTheFolderFilesButNotTheArchive)
{
    const QString folder = path(QStringLiteral("exports"));
    writeFile(folder + QStringLiteral("/a.zip"), "a");
    writeFile(folder + QStringLiteral("/B.ZIP"), "b");
    writeFile(folder + QStringLiteral("/c.dat"), "c");
    // Neither the folder with the matching name nor the file inside it may be taken, since the
    // search covers files directly in the given folder.
    writeFile(folder + QStringLiteral("/nested.zip/inner.zip"), "folder named like a match");
    const QString archive = folder + QStringLiteral("/all.zip");
    // The target has the wanted extension too, so it must be left out of its own content. It is
    // not a valid archive, so it has to be replaced and cannot be updated.
    writeFile(archive, "an archive of an earlier run");

    ASSERT_TRUE(zip->ZipFilesByExt(folder, QStringLiteral("zip"), archive));
    EXPECT_EQ(sorted(entryNames(archive)), (QStringList{QStringLiteral("B.ZIP"), QStringLiteral("a.zip")}));
}

TEST_F(ZipArchiveTest, ZipFilesByExtFailures)
{
    const QString folder = path(QStringLiteral("exports"));
    writeFile(folder + QStringLiteral("/a.txt"), "a");
    const QString archive = path(QStringLiteral("out.zip"));
    struct Case {
        const char* what;
        QString folder, ext, archive;
    };
    // Each case spoils one argument and leaves the others usable, so a failure points to that
    // argument.
    const Case cases[] = {
        {"missing folder", path(QStringLiteral("none")), QStringLiteral("txt"), archive},
        {"no folder", QString(), QStringLiteral("txt"), archive},
        {"no extension", folder, QString(), archive},
        {"no archive name", folder, QStringLiteral("txt"), QString()},
        {"missing archive folder", folder, QStringLiteral("txt"), path(QStringLiteral("none/out.zip"))},
    };
    for (const Case& c : cases)
        EXPECT_FALSE(zip->ZipFilesByExt(c.folder, c.ext, c.archive)) << c.what;
}

TEST_F(ZipArchiveTest, ZipTodayFilesTakesFilesWrittenTodayInChinaTime)
{
    // Today is 15 March for this test, whatever the machine's clock says.
    const FixedChinaClock clock(chinaTime(2024, 3, 15, 10, 0));
    struct Case {
        QString file;
        QDateTime lastWrite;
        bool taken;
    };
    // The bounds are tested closely: 00:30 on the 15th is taken and 23:59 on the 14th is not. A
    // comparison in UTC would put the first on the 14th at 16:30 and miss it.
    const Case cases[] = {
        {QStringLiteral("day/sh/600000.day"), chinaTime(2024, 3, 15, 9, 0), true},
        {QStringLiteral("day/sh/deep/600001.day"), chinaTime(2024, 3, 15, 0, 30), true},  // still the 14th in UTC
        {QStringLiteral("day/sh/600002.day"), chinaTime(2024, 3, 14, 23, 59), false},
        {QStringLiteral("min/sz/000001.min"), chinaTime(2024, 3, 15, 9, 31), true},
        {QStringLiteral("min/sz/000002.min"), chinaTime(2024, 3, 12, 9, 31), false},
    };
    QStringList expected;
    for (const Case& c : cases) {
        writeFile(path(c.file), "bars");
        setLastWrite(path(c.file), c.lastWrite);
        // The expected names keep the leading "day" or "min", so files from the two folders cannot
        // collide in one archive.
        if (c.taken)
            expected << c.file;
    }
    const QString archive = path(QStringLiteral("today.zip"));
    ASSERT_TRUE(zip->ZipTodayFiles(path(QStringLiteral("day")), path(QStringLiteral("min")), archive));
    EXPECT_EQ(sorted(entryNames(archive)), sorted(expected));
}

TEST_F(ZipArchiveTest, ZipTodayFilesOfOldFilesAddsNothing)
{
    const FixedChinaClock clock(chinaTime(2024, 3, 15, 10, 0));
    for (const QString& file : {QStringLiteral("one/a.day"), QStringLiteral("two/sub/b.day")}) {
        writeFile(path(file), "old");
        setLastWrite(path(file), chinaTime(2024, 3, 1, 15, 0));
    }
    const QString archive = path(QStringLiteral("today.zip"));
    // With no file to add, the old content must still go, and the call still counts as a success.
    writeFile(archive, "yesterday's archive");
    EXPECT_TRUE(zip->ZipTodayFiles(path(QStringLiteral("one")), path(QStringLiteral("two")), archive));
    EXPECT_TRUE(isEmptyArchive(archive));
    // An end record without comment has a signature of 4 bytes, four 2-byte fields, two 4-byte
    // fields and a 2-byte comment length: 4 + 8 + 8 + 2 = 22.
    EXPECT_EQ(QFileInfo(archive).size(), 22) << "the end record alone";
}

TEST_F(ZipArchiveTest, ArchivesWithoutEntriesAreWrittenEmpty)
{
    const QString folder = path(QStringLiteral("exports"));
    writeFile(folder + QStringLiteral("/a.txt"), "a");
    const QString byExt = path(QStringLiteral("by-ext.zip"));
    // By default libzip leaves no file when an archive is closed without entries, so an empty
    // archive on disk is a result of its own that callers can open.
    ASSERT_TRUE(zip->ZipFilesByExt(folder, QStringLiteral("dat"), byExt));
    EXPECT_TRUE(isEmptyArchive(byExt));

    const QString byPath = path(QStringLiteral("by-path.zip"));
    // A condition that rejects each file must lead to the same empty archive as a search without
    // matches.
    TZorPathZip().ZipPath(folder, byPath, [](const QString&) { return false; });
    EXPECT_TRUE(isEmptyArchive(byPath));

    const QString dest = path(QStringLiteral("out"));
    QDir().mkpath(dest);
    // An archive without entries is valid input: unpacking succeeds and writes nothing.
    EXPECT_TRUE(zip->UnzipAll(byExt, dest));
    EXPECT_TRUE(treeOf(dest).isEmpty());
}

TEST_F(ZipArchiveTest, UnzipAllRestoresNestedPaths)
{
    const QString archive = sampleArchive();
    const QStringList tree = treeOf(path(QStringLiteral("tree")));
    struct Case {
        QString destFolder;
        QString restoredIn;
    };
    // An empty destination stands for the folder that holds the archive, here the root, so the
    // files land beside the tree they came from.
    const Case cases[] = {
        {path(QStringLiteral("out")), path(QStringLiteral("out"))},
        {QString(), root.path()},  // the archive's own folder
    };
    for (const Case& c : cases) {
        QDir().mkpath(c.restoredIn);
        ASSERT_TRUE(zip->UnzipAll(archive, c.destFolder));
        for (const QString& file : tree)
            EXPECT_EQ(readFile(c.restoredIn + u'/' + file), readFile(path(QStringLiteral("tree/")) + file)) << file.toStdString();
    }
}

TEST_F(ZipArchiveTest, UnzipAllCreatesFolderEntries)
{
    const QString archive = path(QStringLiteral("folders.zip"));
    // A trailing slash marks a folder entry, which must be created although no file lies in it.
    // Backslashes in a stored name separate folders as well.
    writeRawArchive(archive, {{"empty/", {}}, {"win\\style\\file.txt", "w"}});
    QDir().mkpath(path(QStringLiteral("out")));
    ASSERT_TRUE(zip->UnzipAll(archive, path(QStringLiteral("out"))));
    EXPECT_TRUE(QFileInfo(path(QStringLiteral("out/empty"))).isDir());
    EXPECT_EQ(readFile(path(QStringLiteral("out/win/style/file.txt"))), "w");
}

TEST_F(ZipArchiveTest, UnzipFilesTakesMatchingEntriesWithoutTheirPaths)
{
    const QString archive = sampleArchive();
    struct Case {
        QString mask;
        QStringList files;
    };
    // A mask is compared with the file name without its folder and without regard to letter case,
    // so "b*" finds sub/B.TXT. Only * and ? are special: "[a].txt" means literal brackets and does
    // not find a.txt.
    const Case cases[] = {
        {QStringLiteral("*.txt"), {QStringLiteral("B.TXT"), QStringLiteral("a.txt"), QStringLiteral("d.txt")}},
        {QStringLiteral("*.*"),
         {QStringLiteral("B.TXT"), QStringLiteral("a.txt"), QStringLiteral("c.dat"), QStringLiteral("d.txt")}},
        {QStringLiteral("?.DAT"), {QStringLiteral("c.dat")}},
        {QStringLiteral("b*"), {QStringLiteral("B.TXT")}},
        {QStringLiteral("[a].txt"), {}},
        {QStringLiteral("x*"), {}},
    };
    for (const Case& c : cases) {
        // c refers to the array element itself, so the pointer difference is its index. The third
        // case unpacks to out/2, apart from the files of the others.
        const QString dest = path(QStringLiteral("out/") + QString::number(&c - cases));
        QDir().mkpath(dest);
        // A mask that matches nothing is a success with no files, not a failure.
        EXPECT_TRUE(zip->UnzipFiles(archive, c.mask, dest)) << c.mask.toStdString();
        EXPECT_EQ(treeOf(dest), c.files) << c.mask.toStdString();
    }
}

TEST_F(ZipArchiveTest, UnzipWithListFillsTheListInArchiveOrder)
{
    const QString archive = path(QStringLiteral("listed.zip"));
    // The order is deliberately not alphabetical, so a sorted list would fail the comparison. The
    // folder entry is listed too.
    writeRawArchive(archive, {{"z.txt", "z"}, {"sub/", {}}, {"sub/a.txt", "a"}});
    const QStringList expected{QStringLiteral("z.txt"), QStringLiteral("sub/"), QStringLiteral("sub/a.txt")};

    // The line already in the list must be gone afterwards, since the call replaces the content
    // and does not append.
    QStringList list{QStringLiteral("stale line")};
    ASSERT_TRUE(zip->UnzipWithList(archive, &list, root.path()));
    EXPECT_EQ(list, expected);
    EXPECT_EQ(readFile(path(QStringLiteral("sub/a.txt"))), "a");

    const QString dest = path(QStringLiteral("unlisted"));
    QDir().mkpath(dest);
    // A null list is allowed: the files are unpacked and the names are not reported.
    EXPECT_TRUE(zip->UnzipWithList(archive, nullptr, dest));
    EXPECT_EQ(treeOf(dest), (QStringList{QStringLiteral("sub/a.txt"), QStringLiteral("z.txt")}));
}

TEST_F(ZipArchiveTest, UnzipFailures)
{
    const QString archive = sampleArchive();
    const QString dest = path(QStringLiteral("out"));
    QDir().mkpath(dest);
    const QString broken = path(QStringLiteral("broken.zip"));
    writeFile(broken, "not an archive");
    const QString missing = path(QStringLiteral("none.zip"));
    const QString noFolder = path(QStringLiteral("none"));
    struct Case {
        const char* what;
        std::function<bool()> unzip;
    };
    // UnzipWithList refuses an empty destination, whereas UnzipAll takes it for the archive's own
    // folder.
    const Case cases[] = {
        {"UnzipAll of a missing archive", [&] { return zip->UnzipAll(missing, dest); }},
        {"UnzipAll to a missing folder", [&] { return zip->UnzipAll(archive, noFolder); }},
        {"UnzipAll of no archive", [&] { return zip->UnzipAll(broken, dest); }},
        {"UnzipFiles of a missing archive", [&] { return zip->UnzipFiles(missing, QStringLiteral("*.*"), dest); }},
        {"UnzipFiles to a missing folder", [&] { return zip->UnzipFiles(archive, QStringLiteral("*.*"), noFolder); }},
        {"UnzipFiles of no archive", [&] { return zip->UnzipFiles(broken, QStringLiteral("*.*"), dest); }},
        {"UnzipWithList of a missing archive", [&] { return zip->UnzipWithList(missing, nullptr, dest); }},
        {"UnzipWithList to a missing folder", [&] { return zip->UnzipWithList(archive, nullptr, noFolder); }},
        {"UnzipWithList to no folder", [&] { return zip->UnzipWithList(archive, nullptr, QString()); }},
    };
    for (const Case& c : cases)
        EXPECT_FALSE(c.unzip()) << c.what;
    EXPECT_TRUE(treeOf(dest).isEmpty());
    // An unreadable archive makes UnzipWithList throw where UnzipAll and UnzipFiles return false,
    // so this case stands outside the table.
    EXPECT_THROW(zip->UnzipWithList(broken, nullptr, dest), std::runtime_error);
}

TEST_F(ZipArchiveTest, DeleteSourceDeletesOnlyAfterSuccess)
{
    const QString dest = path(QStringLiteral("out"));
    QDir().mkpath(dest);
    const QString source = path(QStringLiteral("src/b.dat"));
    const QString archive = path(QStringLiteral("src/b.zip"));
    // The subject may have been deleted by the previous case, so each case first builds the file
    // it needs.
    const auto makeSource = [&] { writeFile(source, "payload"); };
    const auto makeArchive = [&] { writeRawArchive(archive, {{"b.dat", "payload"}}); };
    const auto makeBrokenArchive = [&] { writeFile(archive, "not an archive"); };
    struct Case {
        const char* what;
        std::function<void()> prepare;
        std::function<bool()> run;
        QString subject;
        bool succeeds;
        bool deletes;
    };
    // The last two columns differ for one case: UnzipToStream succeeds but keeps the archive even
    // with the option on. A failed call keeps its source in each of the cases.
    const Case cases[] = {
        {"ZipFile", makeSource, [&] { return zip->ZipFile(source, archive); }, source, true, true},
        {"ZipFile to a missing folder", makeSource,
         [&] { return zip->ZipFile(source, path(QStringLiteral("none/b.zip"))); }, source, false, false},
        {"UnzipAll", makeArchive, [&] { return zip->UnzipAll(archive, dest); }, archive, true, true},
        {"UnzipAll of no archive", makeBrokenArchive, [&] { return zip->UnzipAll(archive, dest); }, archive, false,
         false},
        {"UnzipFiles", makeArchive, [&] { return zip->UnzipFiles(archive, QStringLiteral("*.dat"), dest); }, archive,
         true, true},
        {"UnzipFiles of no archive", makeBrokenArchive,
         [&] { return zip->UnzipFiles(archive, QStringLiteral("*.dat"), dest); }, archive, false, false},
        {"UnzipWithList", makeArchive, [&] { return zip->UnzipWithList(archive, nullptr, dest); }, archive, true,
         true},
        {"UnzipToStream", makeArchive,
         [&] {
             QByteArray stream;
             return zip->UnzipToStream(archive, QStringLiteral("b.dat"), stream);
         },
         archive, true, false},
    };
    // Set once on the shared object, so it stays on for the whole table.
    zip->SetDeleteSource(true);
    ASSERT_TRUE(zip->GetDeleteSource());
    for (const Case& c : cases) {
        c.prepare();
        EXPECT_EQ(c.run(), c.succeeds) << c.what;
        EXPECT_EQ(QFile::exists(c.subject), !c.deletes) << c.what;
    }
}

TEST_F(ZipArchiveTest, DeleteSourceIsOffInitially)
{
    EXPECT_FALSE(zip->GetDeleteSource());
    writeFile(path(QStringLiteral("keep.dat")), "kept");
    ASSERT_TRUE(zip->ZipFile(path(QStringLiteral("keep.dat")), QString()));
    EXPECT_TRUE(QFile::exists(path(QStringLiteral("keep.dat"))));
}

TEST_F(ZipArchiveTest, EntriesLeavingTheFolderAreRefusedWhole)
{
    // The third name enters a folder and then climbs two levels, which ends one above the
    // destination. A check of the first segment alone would let it pass.
    const std::string escapes[] = {"../evil.txt", "/abs.txt", "a/../../evil.txt", "..\\evil.txt"};
    for (const std::string& escape : escapes) {
        SCOPED_TRACE(escape);
        const QString archive = path(QStringLiteral("slip.zip"));
        // The harmless entry comes first, so unpacking in order would have written it before
        // reaching the other. An empty destination shows that the names are checked beforehand.
        writeRawArchive(archive, {{"good.txt", "fine"}, {escape, "evil"}});
        const QString outer = path(QStringLiteral("outer"));
        // The destination lies one level down, so a file climbing out by one step would land in
        // outer, inside the temporary folder, where the checks look.
        const QString dest = outer + QStringLiteral("/dest");
        QDir().mkpath(dest);

        EXPECT_FALSE(zip->UnzipAll(archive, dest));
        // The same refusal reaches the caller as an exception here and as false from UnzipAll.
        EXPECT_THROW(zip->UnzipWithList(archive, nullptr, dest), std::runtime_error);

        EXPECT_EQ(QDir(outer).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{QStringLiteral("dest")});
        EXPECT_TRUE(treeOf(dest).isEmpty());
        EXPECT_EQ(sorted(QDir(root.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot)),
                  (QStringList{QStringLiteral("outer"), QStringLiteral("slip.zip")}));
        EXPECT_FALSE(QFile::exists(QStringLiteral("/abs.txt")));
    }
}

TEST_F(ZipArchiveTest, LinksInTheDestinationAreNeverWrittenThrough)
{
    const QString outside = path(QStringLiteral("outside"));
    writeFile(outside + QStringLiteral("/victim.txt"), "outside file");
    const QString dest = path(QStringLiteral("dest"));
    QDir().mkpath(dest + QStringLiteral("/real"));
    // The first argument is the target and the second is the link. The three links cover a folder
    // at the top, an existing file, and a folder below a real one.
    ASSERT_TRUE(QFile::link(outside, dest + QStringLiteral("/sub")));
    ASSERT_TRUE(QFile::link(outside + QStringLiteral("/victim.txt"), dest + QStringLiteral("/x.txt")));
    ASSERT_TRUE(QFile::link(outside, dest + QStringLiteral("/real/deeper")));
    struct Case {
        std::string entry;
        QString written;  // where following the link would write
    };
    // "SUB" must be recognised as the link "sub", since names are matched in any letter case. In
    // the last case the first folder is real, so each part of the path has to be examined.
    const Case cases[] = {
        {"sub/x.txt", outside + QStringLiteral("/x.txt")},
        {"SUB/new/x.txt", outside + QStringLiteral("/new/x.txt")},
        {"x.txt", outside + QStringLiteral("/victim.txt")},
        {"real/deeper/x.txt", outside + QStringLiteral("/x.txt")},
    };
    const QString archive = path(QStringLiteral("through.zip"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        writeRawArchive(archive, {{"good.txt", "fine"}, {c.entry, "evil"}});
        EXPECT_FALSE(zip->UnzipAll(archive, dest));
        EXPECT_THROW(zip->UnzipWithList(archive, nullptr, dest), std::runtime_error);
        // Compares the content, because the target may be a file that does not exist or one that
        // was there before.
        EXPECT_NE(readFile(c.written), "evil");
        EXPECT_EQ(readFile(outside + QStringLiteral("/victim.txt")), "outside file");
        EXPECT_FALSE(QFile::exists(dest + QStringLiteral("/good.txt"))) << "the whole archive is refused";
    }
    // UnzipFiles drops the folder, so deep/x.txt becomes x.txt in the destination, which is a
    // link. The check has to look at the resulting path, not at the stored name.
    writeRawArchive(archive, {{"deep/x.txt", "evil"}});
    EXPECT_FALSE(zip->UnzipFiles(archive, QStringLiteral("*.txt"), dest)) << "a flat entry onto a link";
    EXPECT_EQ(readFile(outside + QStringLiteral("/victim.txt")), "outside file");
}

TEST_F(ZipArchiveTest, EntriesPastTheCapsAreRefusedBeforeAnythingIsWritten)
{
    const testsupport::InflationCaps caps(
        {{QStringLiteral("MaxInflatedEntryMiB"), 1}, {QStringLiteral("MaxInflatedArchiveMiB"), 2}});
    const QByteArray atCap(testsupport::MiB, 'z');
    struct Case {
        const char* what;
        std::vector<RawEntry> entries;
        bool extracted;
    };
    // Both caps are inclusive. Two entries of 1 MiB add up to exactly 2 MiB and pass; an entry of
    // 1,048,577 bytes breaks its own cap, and a third entry of one byte breaks the total.
    const Case cases[] = {
        {"entries at the caps", {{"a.bin", atCap}, {"b.bin", atCap}}, true},
        {"an entry past its cap", {{"a.bin", "small"}, {"b.bin", atCap + 'z'}}, false},
        {"entries past the archive's cap", {{"a.bin", atCap}, {"b.bin", atCap}, {"c.bin", "z"}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString archive = path(QStringLiteral("bomb.zip"));
        writeRawArchive(archive, c.entries);
        const QString dest = path(QStringLiteral("out/") + QString::number(&c - cases));
        QDir().mkpath(dest);
        EXPECT_EQ(zip->UnzipAll(archive, dest), c.extracted);
        // It is all or nothing: in the refused cases even the entries that fit, and come first,
        // must not be on disk.
        EXPECT_EQ(treeOf(dest).size(), c.extracted ? qsizetype(c.entries.size()) : 0);
    }
    const QString archive = path(QStringLiteral("entry.zip"));
    writeRawArchive(archive, {{"big.bin", atCap + 'z'}});
    QByteArray stream;
    // The cap for a single entry also holds when it is read into memory.
    EXPECT_FALSE(zip->UnzipToStream(archive, QStringLiteral("big.bin"), stream));
    EXPECT_TRUE(stream.isEmpty());
}

TEST_F(ZipArchiveTest, AnEntryInflatedIntoMemoryIsCappedAsAStream)
{
    const testsupport::InflationCaps caps({{QStringLiteral("MaxInflatedStreamMiB"), 1}});
    const QByteArray atCap(testsupport::MiB, 'z');
    const QString archive = path(QStringLiteral("stream.zip"));
    writeRawArchive(archive, {{"at.bin", atCap}, {"past.bin", atCap + 'z'}});
    QByteArray stream;
    EXPECT_TRUE(zip->UnzipToStream(archive, QStringLiteral("at.bin"), stream));
    EXPECT_EQ(stream.size(), atCap.size());
    // The stream still holds the 1 MiB of the call above, so its being empty afterwards shows that
    // a refused call clears it.
    EXPECT_FALSE(zip->UnzipToStream(archive, QStringLiteral("past.bin"), stream));
    EXPECT_TRUE(stream.isEmpty());
}

TEST_F(ZipArchiveTest, EntryInflatingToAnotherSizeThanDeclaredFails)
{
    const QByteArray content(4 * testsupport::MiB, '\0');
    const QString dest = path(QStringLiteral("out"));
    writeFile(dest + QStringLiteral("/x.bin"), "old");
    // One size is far too small and the other one byte too large, 4,194,305 for 4,194,304 bytes,
    // so both directions of a mismatch are covered.
    const quint32 declaredSizes[] = {1000, quint32(content.size() + 1)};
    for (const quint32 declared : declaredSizes) {
        SCOPED_TRACE(declared);
        const QString archive = path(QStringLiteral("lying.zip"));
        // Written anew in each pass, because declareSize changes the file in place.
        writeRawArchive(archive, {{"x.bin", content}});
        declareSize(archive, declared);
        EXPECT_FALSE(zip->UnzipAll(archive, dest));
        // The mismatch may show only after data has been inflated, so the old file must not be
        // touched before the new content is complete.
        EXPECT_EQ(readFile(dest + QStringLiteral("/x.bin")), "old");
        EXPECT_EQ(treeOf(dest), QStringList{QStringLiteral("x.bin")}) << "no part is left behind";
        QByteArray stream;
        EXPECT_FALSE(zip->UnzipToStream(archive, QStringLiteral("x.bin"), stream));
        EXPECT_TRUE(stream.isEmpty());
    }
}

TEST_F(ZipArchiveTest, ExtractionOnAFullDiskFailsAndKeepsTheOldFile)
{
    const QString archive = path(QStringLiteral("large.zip"));
    writeRawArchive(archive, {{"x.bin", QByteArray(4000, 'x')}});
    const QString dest = path(QStringLiteral("out"));
    writeFile(dest + QStringLiteral("/x.bin"), "old");
    {
        // The archive is made before the limit applies. Its one entry inflates to 4000 bytes, past
        // the 1024 allowed, so writing fails midway.
        const testsupport::FileSizeLimit fullDisk(1024);
        EXPECT_FALSE(zip->UnzipAll(archive, dest));
    }
    EXPECT_EQ(readFile(dest + QStringLiteral("/x.bin")), "old");
    EXPECT_EQ(treeOf(dest), QStringList{QStringLiteral("x.bin")});
}

TEST_F(ZipArchiveTest, ZippingOnAFullDiskFailsAndLeavesNoArchive)
{
    // Bytes that deflate cannot shrink, so the archive outgrows the limit.
    QByteArray incompressible(8000, Qt::Uninitialized);
    // A fixed start value gives the same bytes in each run. The unsigned product wraps at 32 bits:
    // the first state is 3554416254, whose top byte is 211. The top byte is used because the low
    // bits of such a generator repeat after a short cycle.
    quint32 state = 12345;
    for (char& byte : incompressible) {
        state = state * 1103515245 + 12345;
        byte = char(state >> 24);
    }
    // The source is larger than the limit itself, so it has to be written before the limit is in
    // force.
    writeFile(path(QStringLiteral("src/a.dat")), incompressible);
    const QString archive = path(QStringLiteral("full.zip"));
    {
        const testsupport::FileSizeLimit fullDisk(1024);
        EXPECT_FALSE(zip->ZipStreamToFile(incompressible, archive, QStringLiteral("a.bin")));
        EXPECT_FALSE(zip->ZipFilesByExt(path(QStringLiteral("src")), QStringLiteral("dat"), archive));
    }
    EXPECT_FALSE(QFile::exists(archive));
    EXPECT_EQ(treeOf(root.path()), QStringList{QStringLiteral("src/a.dat")}) << "no temporary file is left";
}

TEST_F(ZipArchiveTest, LinkEntriesBecomePlainFiles)
{
    const QString archive = path(QStringLiteral("link.zip"));
    // The content of a link entry is its target path. Unpacking writes that text into an ordinary
    // file and creates no link.
    writeRawArchive(archive, {{"link", "/etc/passwd", true}});
    const QString dest = path(QStringLiteral("out"));
    QDir().mkpath(dest);
    ASSERT_TRUE(zip->UnzipAll(archive, dest));
    const QFileInfo extracted(dest + QStringLiteral("/link"));
    EXPECT_FALSE(extracted.isSymLink());
    EXPECT_EQ(readFile(extracted.filePath()), "/etc/passwd");
}

TEST_F(ZipArchiveTest, ListingGivesEachEntryAsDeclaredWithoutExtracting)
{
    const QString archive = path(QStringLiteral("list.zip"));
    writeRawArchive(archive, {{"a/b.txt", "bytes"}, {"a\\..\\c", "x"}, {"folder/", ""}, {"link", "/etc", true}});
    const std::optional<QList<ZorCompresse100::ZipEntryInfo>> entries = ZorCompresse100::ListZipEntries(archive);
    ASSERT_TRUE(entries);
    ASSERT_EQ(entries->size(), 4);
    // Backslashes are turned into slashes, but ".." stays in the listed name: listing reports an
    // entry that unpacking might refuse. The size of a link is the length of its target, 4 for
    // "/etc".
    const struct {
        const char* name;
        qint64 size;
        bool isLink;
    } expected[] = {{"a/b.txt", 5, false}, {"a/../c", 1, false}, {"folder/", 0, false}, {"link", 4, true}};
    for (qsizetype index = 0; index < entries->size(); ++index) {
        SCOPED_TRACE(expected[index].name);
        EXPECT_EQ((*entries)[index].name, QString::fromLatin1(expected[index].name));
        EXPECT_EQ((*entries)[index].size, expected[index].size);
        EXPECT_EQ((*entries)[index].isLink, expected[index].isLink);
    }
    EXPECT_EQ(treeOf(root.path()), QStringList{QStringLiteral("list.zip")});

    writeFile(path(QStringLiteral("plain.zip")), "no archive");
    // A missing or unreadable archive gives an empty optional, which is different from a list
    // without entries.
    EXPECT_FALSE(ZorCompresse100::ListZipEntries(path(QStringLiteral("plain.zip"))));
    EXPECT_FALSE(ZorCompresse100::ListZipEntries(path(QStringLiteral("missing.zip"))));
}

TEST_F(ZipArchiveTest, ZipPathAddsAcceptedFilesByRelativePath)
{
    const QString folder = path(QStringLiteral("tree"));
    for (const QString& file : {QStringLiteral("a.ini"), QStringLiteral("b.txt"), QStringLiteral("sub/c.ini"),
                                QStringLiteral(".hidden/d.ini")})
        writeFile(folder + u'/' + file, "x");
    struct Case {
        TZorPathZip::Condition condition;
        QStringList entries;
    };
    // An empty condition accepts each file, those in hidden folders included. The conditions
    // filter files, and the entries keep their path below the folder.
    const Case cases[] = {
        {{},
         {QStringLiteral(".hidden/d.ini"), QStringLiteral("a.ini"), QStringLiteral("b.txt"),
          QStringLiteral("sub/c.ini")}},
        {[](const QString& file) { return file.endsWith(QStringLiteral(".ini")); },
         {QStringLiteral(".hidden/d.ini"), QStringLiteral("a.ini"), QStringLiteral("sub/c.ini")}},
    };
    for (const Case& c : cases) {
        // Each case needs an archive of its own, because ZipPath adds to an existing one and would
        // keep the entries of the previous case.
        const QString archive = path(QStringLiteral("tree%1.zip").arg(&c - cases));
        TZorPathZip().ZipPath(folder, archive, c.condition);
        EXPECT_EQ(sorted(entryNames(archive)), c.entries);
    }
}

TEST_F(ZipArchiveTest, ZipPathUpdatesAnExistingArchiveAndThrowsOnFailure)
{
    const QString archive = path(QStringLiteral("kept.zip"));
    ASSERT_TRUE(zip->ZipStreamToFile("old", archive, QStringLiteral("old.bin")));
    writeFile(path(QStringLiteral("tree/new.bin")), "new");
    // In contrast to ZipStreamToFile this keeps what the archive already holds, so both entries
    // are expected.
    TZorPathZip().ZipPath(path(QStringLiteral("tree")), archive);
    EXPECT_EQ(sorted(entryNames(archive)), (QStringList{QStringLiteral("new.bin"), QStringLiteral("old.bin")}));

    writeFile(path(QStringLiteral("broken.zip")), "not an archive");
    // ZipPath has no result value, so an exception is the one sign that an existing file could not
    // be opened as an archive.
    EXPECT_THROW(TZorPathZip().ZipPath(path(QStringLiteral("tree")), path(QStringLiteral("broken.zip"))),
                 std::runtime_error);
}

}  // namespace
