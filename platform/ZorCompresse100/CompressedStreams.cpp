/*
 * Packs bytes into zlib streams behind a four-byte length and restores them, for memory, buffers
 * and files. Compression goes through StrmZipper, which reserves the worst-case output once and
 * lets deflate write directly behind the length field. Decompression ends in inflateExactly, which
 * tests the stated length before it allocates. The buffer and file routines add the handling of
 * empty, damaged or unreadable input. A StrmZipper must receive exactly the announced number of
 * bytes before finish() is called.
 */
#include "ZorCompresse100/CompressedStreams.h"

#include "ZorCompresse100/FileContents.h"
#include "ZorCompresse100/StrmZipper.h"
#include "classlib/Paths.h"
#include "classlib/SafeFile.h"
#include "classlib/SecuritySettings.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QtEndian>

#define ZLIB_CONST
#include <zlib.h>

#include <algorithm>
#include <limits>
#include <new>
#include <optional>
#include <stdexcept>

namespace ZorCompresse100 {
namespace {

constexpr qsizetype kLengthSize = sizeof(qint32);
// The size is explicit because the literal holds a zero byte, where a search for the terminator
// would stop after two characters.
constexpr QByteArrayView kMagic("YT\0\1", 4);

int zlibLevel(TCompressionLevel level)
{
    // Indexed by the enumerator's value, so the order must follow TCompressionLevel: clDefault is
    // 2 and picks Z_DEFAULT_COMPRESSION.
    constexpr int levels[] = {Z_NO_COMPRESSION, Z_BEST_SPEED, Z_DEFAULT_COMPRESSION, Z_BEST_COMPRESSION};
    return levels[static_cast<int>(level)];
}

const Bytef* zlibBytes(QByteArrayView bytes)
{
    return reinterpret_cast<const Bytef*>(bytes.data());
}

Bytef* zlibBytes(char* bytes)
{
    return reinterpret_cast<Bytef*>(bytes);
}

QByteArray lengthPrefixedForm(QByteArrayView source, TCompressionLevel level)
{
    StrmZipper zipper(source.size(), level);
    zipper.add(source);
    return zipper.finish();
}

// Deflate expands at most 1032-fold, so a larger length cannot be genuine.
qint64 maxInflatedSize(qsizetype zlibSize)
{
    // For 100 bytes of input the limit is 103200 + 1024 = 104224. The cast widens before the
    // multiplication, so a 32-bit size cannot overflow.
    return 1032 * static_cast<qint64>(zlibSize) + 1024;
}

// The bytes of the zlib stream at the start of zlibData; nullopt when the
// stream is corrupt, when it does not inflate to exactly `length` bytes, or
// when `length` exceeds maxBytes or the inflation cap of the security settings.
std::optional<QByteArray> inflateExactly(QByteArrayView zlibData, qint32 length, qint64 maxBytes)
{
    // The length comes from the data, so it is tested before memory is reserved: a field claiming
    // 2000000000 bytes over a 100-byte stream stops here.
    if (length < 0 || length > maxInflatedSize(zlibData.size()) || length > maxBytes
        || length > classlib::inflationLimits().streamBytes)
        return std::nullopt;
    QByteArray inflated(length, Qt::Uninitialized);
    // Zeroed allocator fields make zlib use its own allocation functions; the input fields must be
    // set before inflateInit.
    z_stream stream{};
    stream.next_in = zlibBytes(zlibData);
    // The compressors write at most 2 GiB into a stream far shorter than 4 GiB,
    // so 32 bits of input suffice.
    stream.avail_in = static_cast<uInt>(std::min<qsizetype>(zlibData.size(), std::numeric_limits<uInt>::max()));
    stream.next_out = zlibBytes(inflated.data());
    stream.avail_out = static_cast<uInt>(length);
    if (inflateInit(&stream) != Z_OK)
        return std::nullopt;
    // Input and output are both complete, so one call must reach the end. Z_STREAM_END also means
    // that zlib's checksum matched.
    const int result = inflate(&stream, Z_FINISH);
    inflateEnd(&stream);
    // Anything but the stream's end with the output just full means another
    // size (Z_BUF_ERROR with a full output: the stream goes on) or damage.
    if (result != Z_STREAM_END || stream.avail_out != 0)
        return std::nullopt;
    return inflated;
}

// Never throws: even memory running out means a form that cannot be restored.
std::optional<QByteArray> fromLengthPrefixedForm(QByteArrayView form,
                                                 qint64 maxBytes = std::numeric_limits<qint64>::max())
{
    // An empty source ends here too, as there is no length field to read.
    if (form.size() < kLengthSize)
        return std::nullopt;
    try {
        return inflateExactly(form.sliced(kLengthSize), qFromLittleEndian<qint32>(form.data()), maxBytes);
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
}

void clear(QBuffer& buffer)
{
    // The position goes back as well, so that a later write starts at byte 0 and not at the old
    // offset.
    buffer.seek(0);
    buffer.buffer().clear();
}

// An existing read-only file is made writable, and a missing folder created,
// before the file is replaced.
bool saveFile(const QString& fileName, QByteArrayView contents)
{
    const QFileInfo file(classlib::localPath(fileName));
    if (file.exists() && !file.permissions().testFlag(QFileDevice::WriteOwner))
        QFile::setPermissions(file.filePath(), file.permissions() | QFileDevice::WriteOwner);
    QDir().mkpath(file.absolutePath());
    return classlib::saveFileSafely(file.filePath(), contents);
}

std::optional<QByteArray> loadFile(const QString& fileName)
{
    return detail::readWholeFile(classlib::localPath(fileName));
}

}  // namespace

// Keeps zlib's state together with the buffer it writes into. It lives behind a pointer because
// deflate's state refers back to its z_stream, which therefore must not move.
struct StrmZipper::Stream {
    z_stream zlib{};
    QByteArray form;
    qsizetype size = 0;
    qsizetype added = 0;
    // True from a successful deflateInit until deflateEnd, so the state is released exactly once,
    // even when an exception cuts the work short.
    bool open = false;

    ~Stream()
    {
        if (open)
            deflateEnd(&zlib);
    }
};

StrmZipper::StrmZipper(qsizetype size, TCompressionLevel level) : stream_(std::make_unique<Stream>())
{
    if (size > std::numeric_limits<qint32>::max())
        throw std::length_error("ZorCompresse100: a stream longer than 2 GiB does not fit the length field");
    stream_->size = size;
    // The stream stays closed, which makes finish() return nothing at all instead of a header with
    // length 0.
    if (size == 0)
        return;
    if (deflateInit(&stream_->zlib, zlibLevel(level)) != Z_OK)
        throw std::bad_alloc();
    // Set before the buffer is allocated, so that a failure there still releases the deflate
    // state.
    stream_->open = true;
    // With deflateBound's room every piece is taken whole and the end fits.
    const uLong bound = deflateBound(&stream_->zlib, static_cast<uLong>(size));
    stream_->form = QByteArray(kLengthSize + static_cast<qsizetype>(bound), Qt::Uninitialized);
    // The length is known up front and goes in first; deflate's output starts right behind it.
    qToLittleEndian(static_cast<qint32>(size), stream_->form.data());
    stream_->zlib.next_out = zlibBytes(stream_->form.data() + kLengthSize);
    stream_->zlib.avail_out = static_cast<uInt>(bound);
}

StrmZipper::~StrmZipper() = default;

void StrmZipper::add(QByteArrayView piece)
{
    // Without new input deflate may answer Z_BUF_ERROR, which the check below would report as a
    // failure.
    if (piece.isEmpty())
        return;
    // With size 10 and 7 bytes added, a piece of 4 exceeds the remaining 3 and is refused before
    // any state changes.
    if (piece.size() > stream_->size - stream_->added)
        throw std::length_error("ZorCompresse100: more bytes than the stream's length");
    stream_->added += piece.size();
    stream_->zlib.next_in = zlibBytes(piece);
    stream_->zlib.avail_in = static_cast<uInt>(piece.size());
    // Once avail_in is 0 zlib has consumed the piece, so the caller may release it. Its output may
    // appear only in finish().
    if (deflate(&stream_->zlib, Z_NO_FLUSH) != Z_OK || stream_->zlib.avail_in != 0)
        throw std::bad_alloc();
}

QByteArray StrmZipper::finish()
{
    // This covers an empty source and also a second call, since the first one closes the stream.
    if (!stream_->open)
        return {};
    if (stream_->added != stream_->size)
        throw std::length_error("ZorCompresse100: fewer bytes than the stream's length");
    if (deflate(&stream_->zlib, Z_FINISH) != Z_STREAM_END)
        throw std::bad_alloc();
    // total_out counts the zlib bytes alone, so the header is added when the worst-case buffer is
    // cut to its real length.
    stream_->form.resize(kLengthSize + static_cast<qsizetype>(stream_->zlib.total_out));
    deflateEnd(&stream_->zlib);
    stream_->open = false;
    return std::move(stream_->form);
}

QByteArray ZipStrm(QByteArrayView source)
{
    return lengthPrefixedForm(source, TCompressionLevel::clFastest);
}

QByteArray UnzipStrm(QByteArrayView source)
{
    return fromLengthPrefixedForm(source).value_or(QByteArray());
}

QByteArray UnzipStrmUpTo(QByteArrayView source, qint64 maxBytes)
{
    return fromLengthPrefixedForm(source, maxBytes).value_or(QByteArray());
}

void CompressStreamToStream(QByteArrayView source, QBuffer& dest, TCompressionLevel level)
{
    // The two branches differ in scope: clearing drops the whole buffer, while a write leaves
    // bytes beyond its end in place.
    if (source.isEmpty())
        clear(dest);
    else
        dest.write(lengthPrefixedForm(source, level));
}

void DecompressStreamToStream(QByteArrayView source, QBuffer& dest)
{
    const std::optional<QByteArray> bytes = fromLengthPrefixedForm(source);
    // A valid form of length 0 still holds a value, so it writes nothing and leaves dest's
    // contents alone.
    if (bytes)
        dest.write(*bytes);
    else
        clear(dest);
}

void CompressFileToStream(const QString& fileName, QBuffer& dest, TCompressionLevel level)
{
    // An unreadable file leaves dest untouched, whereas a readable empty one clears it.
    if (const std::optional<QByteArray> source = loadFile(fileName))
        CompressStreamToStream(*source, dest, level);
}

bool CompressStreamToFile(QByteArrayView source, const QString& fileName, TCompressionLevel level)
{
    return saveFile(fileName, lengthPrefixedForm(source, level));
}

bool CompressFileToFile(const QString& sourceFile, const QString& destFile, TCompressionLevel level)
{
    const std::optional<QByteArray> source = loadFile(sourceFile);
    // The short circuit keeps the destination untouched when the source cannot be read.
    return source && CompressStreamToFile(*source, destFile, level);
}

void DecompressFileToStream(const QString& fileName, QBuffer& dest)
{
    // An unreadable file becomes an empty source, which is too short for a length field and so
    // clears dest.
    DecompressStreamToStream(loadFile(fileName).value_or(QByteArray()), dest);
    dest.seek(0);
}

bool DecompressFileToFile(const QString& sourceFile, const QString& destFile)
{
    const std::optional<QByteArray> source = loadFile(sourceFile);
    return source && saveFile(destFile, UnzipStrm(*source));
}

QByteArray ZipStream(QByteArrayView source)
{
    if (source.isEmpty())
        return {};
    return kMagic.toByteArray() + lengthPrefixedForm(source, TCompressionLevel::clDefault);
}

QByteArray UnzipStream(QByteArrayView source)
{
    // Fewer than 8 bytes cannot hold magic and length, so such data comes back unchanged even if
    // it starts with the magic.
    if (source.size() < kMagic.size() + kLengthSize || !source.startsWith(kMagic))
        return source.toByteArray();
    return fromLengthPrefixedForm(source.sliced(kMagic.size())).value_or(QByteArray());
}

void VariantToStream(const QByteArray& data, QIODevice& dest)
{
    dest.write(data);
}

QByteArray StreamToVariant(QIODevice& source)
{
    source.seek(0);
    return source.readAll();
}

}  // namespace ZorCompresse100
