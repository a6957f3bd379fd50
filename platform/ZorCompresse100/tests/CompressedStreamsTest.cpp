/*
 * Checks that data packed as a four-byte length and a zlib stream comes back unchanged, and that
 * damaged, oversized or empty input gives an empty result instead of a partial one. A table puts
 * the in-memory and stream functions behind one pair of signatures, so the general tests loop over
 * it with shared samples. Later tests look at what a call does to a destination stream that
 * already has content and a position. The last group runs the file functions in a temporary folder
 * that each test gets for itself.
 */
#include "FileSizeLimit.h"
#include "InflationCaps.h"

#include "ZorCompresse100/CompressedStreams.h"
#include "ZorCompresse100/StrmZipper.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <stdexcept>

namespace ZorCompresse100 {
namespace {

// Builds the expected length field independently of the host's byte order: 3 becomes 03 00 00 00.
QByteArray littleEndian(qint32 value)
{
    QByteArray bytes(sizeof value, Qt::Uninitialized);
    qToLittleEndian(value, bytes.data());
    return bytes;
}

QByteArray allByteValues()
{
    QByteArray bytes;
    // The counter is an int because a char could not reach 256 and the loop would not end.
    for (int i = 0; i < 256; ++i)
        bytes += static_cast<char>(i);
    return bytes;
}

// Bytes that deflate can hardly shrink.
QByteArray noise(qsizetype size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    // The fixed seed makes each run work on the same bytes, so a failure can be repeated.
    quint32 state = 12345;
    for (char& byte : bytes) {
        state = state * 1103515245 + 12345;
        // The top byte is taken because the low bits of such a generator repeat after short
        // periods, which deflate could exploit.
        byte = static_cast<char>(state >> 24);
    }
    return bytes;
}

// Other code picks kSamples[2], the 6500-byte repetitive text, by index, so new samples belong at
// the end. The 70000 bytes of noise are more than one stored deflate block can hold (65535), which
// makes the uncompressed level split them.
const QByteArray kSamples[] = {
    "a",
    "abc",
    QByteArray("quote record ").repeated(500),
    allByteValues(),
    noise(70000),
};

// A memory stream that already holds data, positioned at its end.
class MemoryStream : public QBuffer {
public:
    explicit MemoryStream(const QByteArray& contents = {})
    {
        // QBuffer ignores setData while it is open, so the contents must be set before open.
        setData(contents);
        open(QIODevice::ReadWrite);
        // Opening for reading and writing leaves the position at 0; without this seek a write
        // would overwrite the contents instead of following them.
        seek(size());
    }
};

// The destination starts empty, so the returned bytes are exactly what the call wrote.
QByteArray compressedByStream(QByteArrayView source, TCompressionLevel level)
{
    MemoryStream dest;
    CompressStreamToStream(source, dest, level);
    return dest.data();
}

QByteArray decompressedByStream(QByteArrayView source)
{
    MemoryStream dest;
    DecompressStreamToStream(source, dest);
    return dest.data();
}

// One compress and decompress pair under common signatures. The name goes into the failure trace,
// since the loops would otherwise not tell which form failed.
struct Form {
    const char* name;
    std::function<QByteArray(QByteArrayView)> compress;
    std::function<QByteArray(QByteArrayView)> decompress;
    QByteArray header;  // what the form writes for "abc" before the rest of the zlib stream
};

QByteArray magicHeader(const char* zlibHeader)
{
    // The size 4 is given because the literal contains a zero byte, at which a plain conversion
    // would stop. For "789c" the result is 59 54 00 01 03 00 00 00 78 9c.
    return QByteArray("YT\0\1", 4) + littleEndian(3) + QByteArray::fromHex(zlibHeader);
}

QByteArray lengthHeader(const char* zlibHeader)
{
    return littleEndian(3) + QByteArray::fromHex(zlibHeader);
}

std::function<QByteArray(QByteArrayView)> streamCompressor(TCompressionLevel level)
{
    return [level](QByteArrayView source) { return compressedByStream(source, level); };
}

// The second zlib header byte reflects the compression level: 01 for the lowest, 9c for the
// default, da for the highest. clNone and clFastest share 7801, so the header cannot tell them
// apart; LevelNoneStoresTheBytesUncompressed does that by size.
const Form kForms[] = {
    {"ZipStrm", ZipStrm, UnzipStrm, lengthHeader("7801")},
    {"ZipStream", ZipStream, UnzipStream, magicHeader("789c")},
    {"clNone", streamCompressor(TCompressionLevel::clNone), decompressedByStream, lengthHeader("7801")},
    {"clFastest", streamCompressor(TCompressionLevel::clFastest), decompressedByStream, lengthHeader("7801")},
    {"clDefault", streamCompressor(TCompressionLevel::clDefault), decompressedByStream, lengthHeader("789c")},
    {"clMax", streamCompressor(TCompressionLevel::clMax), decompressedByStream, lengthHeader("78da")},
};

TEST(CompressedStreamsTest, EachFormWritesItsHeaderAndZlibLevel)
{
    for (const Form& form : kForms) {
        SCOPED_TRACE(form.name);
        // Only the start is compared, so the test does not depend on how the deflate data after
        // the header is laid out.
        EXPECT_TRUE(form.compress("abc").startsWith(form.header)) << form.compress("abc").toHex().toStdString();
    }
}

TEST(CompressedStreamsTest, EachFormRestoresWhatItCompressed)
{
    for (const Form& form : kForms) {
        for (const QByteArray& sample : kSamples) {
            SCOPED_TRACE(testing::Message() << form.name << ", " << sample.size() << " bytes");
            EXPECT_EQ(form.decompress(form.compress(sample)), sample);
        }
    }
}

TEST(CompressedStreamsTest, TheZipperGivesTheBytesOfTheWholeSourceWhateverItsPieces)
{
    for (const QByteArray& sample : kSamples) {
        for (const qsizetype piece : {qsizetype(1), qsizetype(7), qsizetype(4096)}) {
            SCOPED_TRACE(testing::Message() << sample.size() << " bytes in pieces of " << piece);
            // The total is announced first because the length field precedes the data in the
            // output.
            StrmZipper zipper(sample.size());
            for (qsizetype at = 0; at < sample.size(); at += piece)
                zipper.add(QByteArrayView(sample).sliced(at, std::min(piece, sample.size() - at)));
            // The last piece is cut to what is left: 70000 bytes in pieces of 4096 end with 368
            // bytes at offset 69632. The result must equal ZipStrm byte for byte, not merely
            // inflate to the same data.
            EXPECT_EQ(zipper.finish(), ZipStrm(sample));
        }
    }
    EXPECT_TRUE(StrmZipper(0).finish().isEmpty());
    StrmZipper tooFew(3);
    tooFew.add("ab");
    // Too few bytes can only be noticed at finish, whereas too many are refused by the add that
    // passes the announced size.
    EXPECT_THROW(tooFew.finish(), std::length_error);
    StrmZipper tooMany(1);
    EXPECT_THROW(tooMany.add("ab"), std::length_error);
}

TEST(CompressedStreamsTest, EmptySourceGivesEmptyResult)
{
    for (const Form& form : kForms) {
        SCOPED_TRACE(form.name);
        EXPECT_TRUE(form.compress({}).isEmpty());
        EXPECT_TRUE(form.decompress({}).isEmpty());
    }
}

TEST(CompressedStreamsTest, LevelNoneStoresTheBytesUncompressed)
{
    const QByteArray repetitive(1000, 'a');
    // Stored data grows by the length field, the zlib header, the block header and the checksum,
    // hence larger than the source.
    EXPECT_GT(compressedByStream(repetitive, TCompressionLevel::clNone).size(), repetitive.size());
    EXPECT_LT(compressedByStream(repetitive, TCompressionLevel::clFastest).size(), 100);
}

TEST(CompressedStreamsTest, SourceTooLongForTheLengthFieldThrows)
{
    // Never read: the length is refused first.
    const char byte = 0;
    // The view claims 2147483648 bytes, one more than a qint32 can express, over a single real
    // byte. The sum needs a 64-bit qsizetype.
    const QByteArrayView tooLong(&byte, qsizetype(std::numeric_limits<qint32>::max()) + 1);
    for (const Form& form : kForms) {
        SCOPED_TRACE(form.name);
        EXPECT_THROW(form.compress(tooLong), std::length_error);
    }
}

// Swaps the length field and keeps the zlib stream. The form must start with the length, so one
// with the magic in front does not fit here.
QByteArray withLength(qint32 length, const QByteArray& form)
{
    return littleEndian(length) + form.sliced(4);
}

QByteArray corrupted(QByteArray bytes, qsizetype index)
{
    // Xor with a nonzero value is certain to change the byte: the zlib header's 78 becomes 2d,
    // which no longer names the deflate method.
    bytes[index] = static_cast<char>(bytes[index] ^ 0x55);
    return bytes;
}

struct DamagedForm {
    const char* name;
    QByteArray bytes;
};

// Length-prefixed forms that cannot give their bytes back.
std::vector<DamagedForm> damagedForms()
{
    // The long sample leaves half of the form well past the length field, so the truncated case
    // really cuts inside the zlib stream.
    const QByteArray sample = kSamples[2];
    const QByteArray good = ZipStrm(sample);
    // DamagedSourceFileGivesAnEmptyFile takes the first entry, so that one has to stay a form with
    // a readable length and an intact zlib stream that disagree. Index 4 is the first zlib byte
    // after the length, and the last byte belongs to the checksum.
    return {
        {"length 10, zlib stream of 3 bytes", withLength(10, ZipStrm("abc"))},
        {"length 3, zlib stream of 6 bytes", withLength(3, ZipStrm("abcdef"))},
        {"negative length", withLength(-3, ZipStrm("abc"))},
        {"absurd length", withLength(std::numeric_limits<qint32>::max(), ZipStrm("abc"))},
        {"length without zlib stream", littleEndian(5)},
        {"truncated zlib stream", good.first(good.size() / 2)},
        {"corrupt zlib header", corrupted(good, 4)},
        {"corrupt checksum", corrupted(good, good.size() - 1)},
        {"garbage after the length", littleEndian(3) + "garbage"},
    };
}

TEST(CompressedStreamsTest, DamagedFormsGiveNothing)
{
    for (const auto& [name, bytes] : damagedForms()) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(UnzipStrm(bytes).isEmpty());
        // The magic is needed here: without it UnzipStream would hand the damaged bytes back
        // unchanged instead of trying to inflate them.
        EXPECT_TRUE(UnzipStream(QByteArray("YT\0\1", 4) + bytes).isEmpty());

        MemoryStream dest("older content");
        DecompressStreamToStream(bytes, dest);
        // A failure also removes what the destination held before, and rewinds it.
        EXPECT_TRUE(dest.data().isEmpty());
        EXPECT_EQ(dest.pos(), 0);
    }
}

TEST(CompressedStreamsTest, InflationStopsAtTheConfiguredCap)
{
    // The object must have a name to live through the whole test, since its destructor removes the
    // settings file and with it the cap.
    const testsupport::InflationCaps caps({{QStringLiteral("MaxInflatedStreamMiB"), 1}});
    const QByteArray atCap(testsupport::MiB, 'z');
    // One byte past the limit, 1048577 against 1048576, shows that the cap itself is still
    // allowed.
    const QByteArray pastCap = atCap + 'z';
    for (const Form& form : kForms) {
        SCOPED_TRACE(form.name);
        EXPECT_EQ(form.decompress(form.compress(atCap)), atCap);
        EXPECT_TRUE(form.decompress(form.compress(pastCap)).isEmpty());
    }
    // Zeros shrink to a small fraction of their size, so the packed form is far below the cap and
    // only the inflated size can trigger the refusal.
    const QByteArray bomb = ZipStrm(QByteArray(16 * testsupport::MiB, '\0'));
    EXPECT_TRUE(UnzipStrm(bomb).isEmpty());
    MemoryStream dest("older content");
    DecompressStreamToStream(bomb, dest);
    EXPECT_TRUE(dest.data().isEmpty());
}

TEST(CompressedStreamsTest, SourceShorterThanTheLengthField)
{
    // One and three bytes are both less than the four of the length field. The second needs its
    // explicit size because of the zeros in it.
    for (const QByteArray& bytes : {QByteArray("\xA7"), QByteArray("\x03\0\0", 3)}) {
        SCOPED_TRACE(bytes.toHex().toStdString());
        EXPECT_TRUE(UnzipStrm(bytes).isEmpty());
        MemoryStream dest("older content");
        DecompressStreamToStream(bytes, dest);
        EXPECT_TRUE(dest.data().isEmpty());
    }
}

TEST(CompressedStreamsTest, ZeroLengthGivesNothing)
{
    // A valid zlib stream follows, yet the zero length decides: the three bytes it holds are not
    // returned.
    const QByteArray form = withLength(0, ZipStrm("abc"));
    EXPECT_TRUE(UnzipStrm(form).isEmpty());
    EXPECT_TRUE(UnzipStream(QByteArray("YT\0\1", 4) + form).isEmpty());
}

TEST(CompressedStreamsTest, UnzipStreamPassesDataWithoutTheMagicThrough)
{
    // All four magic bytes and a complete length field must be present before anything is
    // inflated. The fifth sample differs only in the fourth byte, and the last lacks the magic
    // although UnzipStrm could read it.
    const QByteArray foreign[] = {
        "plain text that was never compressed",
        allByteValues(),
        "YT",
        QByteArray("YT\0\1\3\0\0", 7),  // the magic, but too short for a header
        QByteArray("YT\0\2", 4) + ZipStrm("abc"),
        ZipStrm("abc"),
    };
    for (const QByteArray& bytes : foreign) {
        SCOPED_TRACE(bytes.toHex().toStdString());
        EXPECT_EQ(UnzipStream(bytes), bytes);
    }
}

TEST(CompressedStreamsTest, ZipStrmOfAbc)
{
    const QByteArray form = ZipStrm("abc");
    EXPECT_TRUE(form.startsWith(QByteArray::fromHex("030000007801")));
    EXPECT_EQ(UnzipStrm(form), "abc");
}

TEST(CompressedStreamsTest, StreamFormsAreWrittenAtTheDestinationsPosition)
{
    const QByteArray form = ZipStrm("abc");
    MemoryStream compressed("0123456789");
    compressed.seek(4);
    CompressStreamToStream("abc", compressed, TCompressionLevel::clFastest);
    // Writing starts at offset 4 and the form is longer than the six old bytes from there on, so
    // none of them remains.
    EXPECT_EQ(compressed.data(), "0123" + form);
    EXPECT_EQ(compressed.pos(), 4 + form.size());

    MemoryStream decompressed("prefix");
    DecompressStreamToStream(form, decompressed);
    EXPECT_EQ(decompressed.data(), "prefixabc");
}

TEST(CompressedStreamsTest, EmptySourceClearsTheDestination)
{
    // Unlike other sources, which are written at the position, an empty one discards the
    // destination's whole content.
    MemoryStream compressed("older content");
    CompressStreamToStream({}, compressed, TCompressionLevel::clDefault);
    EXPECT_TRUE(compressed.data().isEmpty());
    EXPECT_EQ(compressed.pos(), 0);

    MemoryStream decompressed("older content");
    DecompressStreamToStream({}, decompressed);
    EXPECT_TRUE(decompressed.data().isEmpty());
}

TEST(CompressedStreamsTest, VariantsCopyTheWholeStream)
{
    MemoryStream source("12345");
    // The position 2 must have no effect on StreamToVariant, which copies from the beginning,
    // while VariantToStream below writes at the position.
    source.seek(2);
    const QByteArray variant = StreamToVariant(source);
    EXPECT_EQ(variant, "12345");

    MemoryStream dest("ab");
    VariantToStream(variant, dest);
    EXPECT_EQ(dest.data(), "ab12345");
}

class CompressedFilesTest : public testing::Test {
protected:
    QString path(const QString& name) const { return folder.filePath(name); }

    static QByteArray contents(const QString& fileName)
    {
        QFile file(fileName);
        // The marker keeps a missing file from passing for an empty one in the isEmpty checks.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
    }

    static void write(const QString& fileName, const QByteArray& bytes)
    {
        QFile file(fileName);
        // A failed ASSERT leaves only this helper; the calling test carries on.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QTemporaryDir folder;
    const QByteArray sample = kSamples[2];
};

TEST_F(CompressedFilesTest, FileToFileRoundTrip)
{
    write(path("table.dat"), sample);
    EXPECT_TRUE(CompressFileToFile(path("table.dat"), path("table.z"), TCompressionLevel::clMax));
    EXPECT_EQ(contents(path("table.z")), compressedByStream(sample, TCompressionLevel::clMax));

    EXPECT_TRUE(DecompressFileToFile(path("table.z"), path("restored.dat")));
    EXPECT_EQ(contents(path("restored.dat")), sample);
}

TEST_F(CompressedFilesTest, StreamToFileRoundTripThroughWindowsStyleNames)
{
    // The folders Cache and Quotes do not exist yet, so the call has to create them, taking the
    // backslashes as separators.
    EXPECT_TRUE(CompressStreamToFile(sample, path("Cache\\Quotes\\Day.z"), TCompressionLevel::clDefault));
    EXPECT_EQ(UnzipStrm(contents(path("Cache/Quotes/Day.z"))), sample);

    MemoryStream dest("older content");
    // The name differs in letter case from the file written above and must still find it, also
    // where file names are case-sensitive.
    DecompressFileToStream(path("cache\\quotes\\DAY.Z"), dest);
    EXPECT_EQ(dest.data(), "older content" + sample);
    // The bytes are appended, but the stream is then rewound, so a caller can read from the start,
    // older content included.
    EXPECT_EQ(dest.pos(), 0);
}

TEST_F(CompressedFilesTest, FileToStreamAppendsAtThePosition)
{
    write(path("table.dat"), sample);
    MemoryStream dest("prefix");
    CompressFileToStream(path("table.dat"), dest, TCompressionLevel::clFastest);
    EXPECT_EQ(dest.data(), "prefix" + ZipStrm(sample));
}

TEST_F(CompressedFilesTest, MissingSourceFile)
{
    const QString missing = path("missing.dat");
    write(path("older.z"), "older file");

    MemoryStream compressed("older content");
    CompressFileToStream(missing, compressed, TCompressionLevel::clDefault);
    // Compression leaves the destination alone when the source is missing; decompression into a
    // stream, at the end of this test, empties it.
    EXPECT_EQ(compressed.data(), "older content");

    EXPECT_FALSE(CompressFileToFile(missing, path("new.z"), TCompressionLevel::clDefault));
    EXPECT_FALSE(QFile::exists(path("new.z")));

    EXPECT_FALSE(DecompressFileToFile(missing, path("older.z")));
    EXPECT_EQ(contents(path("older.z")), "older file");

    MemoryStream decompressed("older content");
    DecompressFileToStream(missing, decompressed);
    EXPECT_TRUE(decompressed.data().isEmpty());
}

TEST_F(CompressedFilesTest, DamagedSourceFileGivesAnEmptyFile)
{
    write(path("damaged.z"), damagedForms().front().bytes);
    write(path("restored.dat"), "older file");
    DecompressFileToFile(path("damaged.z"), path("restored.dat"));
    // In contrast to a missing source, a damaged one does replace the older file, with an empty
    // one.
    EXPECT_TRUE(QFile::exists(path("restored.dat")));
    EXPECT_TRUE(contents(path("restored.dat")).isEmpty());
}

TEST_F(CompressedFilesTest, ReadOnlyFileIsReplaced)
{
    write(path("table.z"), "older file");
    ASSERT_TRUE(QFile::setPermissions(path("table.z"), QFileDevice::ReadOwner));
    CompressStreamToFile(sample, path("table.z"), TCompressionLevel::clFastest);
    EXPECT_EQ(UnzipStrm(contents(path("table.z"))), sample);
    // The new file does not inherit the read-only permission of the one it replaces.
    EXPECT_TRUE(QFileInfo(path("table.z")).permissions().testFlag(QFileDevice::WriteOwner));
}

TEST_F(CompressedFilesTest, FailedWriteIsSilent)
{
    // A file where the folder should be: neither the folder nor the file can be made.
    write(path("blocked"), "not a folder");
    // Starting from true makes the later check prove that the call itself returned false.
    bool written = true;
    EXPECT_NO_THROW(written = CompressStreamToFile(sample, path("blocked/table.z"), TCompressionLevel::clDefault));
    EXPECT_FALSE(written);
    EXPECT_EQ(contents(path("blocked")), "not a folder");
}

TEST_F(CompressedFilesTest, FullDiskKeepsTheOldFile)
{
    // Noise is used because the compressed form must stay larger than the limit of 1024; a
    // repetitive text would shrink below it and be written.
    const QByteArray large = noise(8000);
    write(path("large.dat"), large);
    write(path("large.z"), ZipStrm(large));
    write(path("table.z"), "older file");
    write(path("restored.dat"), "older file");
    // The limit comes after the preparing writes, which are themselves too large for it.
    const testsupport::FileSizeLimit fullDisk(1024);
    EXPECT_FALSE(CompressStreamToFile(large, path("table.z"), TCompressionLevel::clDefault));
    EXPECT_FALSE(CompressFileToFile(path("large.dat"), path("table.z"), TCompressionLevel::clDefault));
    EXPECT_FALSE(DecompressFileToFile(path("large.z"), path("restored.dat")));
    EXPECT_EQ(contents(path("table.z")), "older file");
    EXPECT_EQ(contents(path("restored.dat")), "older file");
}

}  // namespace
}  // namespace ZorCompresse100
