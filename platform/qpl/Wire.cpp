#include "qpl/Wire.h"

#include <QHash>
#include <QIODevice>
#include <QStringDecoder>
#include <QtEndian>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <deque>
#include <limits>
#include <mutex>
#include <string>

// The CBOR (RFC 8949) is written and read here directly: going through
// QCborValue builds a tree of every frame, which made decoding a burst of
// publications the slowest step between the server and the roles.
namespace qpl {
namespace {

[[noreturn]] void damaged(const char* what)
{
    throw FieldError(std::string("Damaged frame: ") + what);
}

enum Major : std::uint8_t {
    UnsignedInteger = 0,
    NegativeInteger = 1,
    ByteString = 2,
    TextString = 3,
    Array = 4,
    Map = 5,
    Tag = 6,
    SimpleOrFloat = 7,
};

constexpr std::uint8_t IndefiniteLength = 31;
constexpr std::uint8_t Break = 0xFF;
constexpr std::uint8_t HalfFloat = 25;
constexpr std::uint8_t SingleFloat = 26;
constexpr std::uint8_t DoubleFloat = 27;
constexpr int DeepestNesting = 16;
constexpr std::uint64_t SmallestField = 4;
// Marks a name that takes the next number; a plain text name takes none, so
// that frames encoded on their own may travel between numbered ones.
constexpr std::uint64_t NewNameTag = 0x7A6E;
constexpr size_t UsualLargestSet = 256;

bool isAscii(QStringView text)
{
    for (const QChar c : text) {
        if (c.unicode() >= 0x80)
            return false;
    }
    return true;
}

// Writes straight into the frame's bytes: appending each item to a QByteArray
// cost more than everything else the encoder does.
class CborWriter {
public:
    // Writes from start on, into the room out has and more as needed; names by
    // their numbers, if given numbers.
    CborWriter(QByteArray& out, qsizetype start, FrameEncoder::Names* names)
        : out_(out), size_(start), data_(out.data()), names_(names)
    {
    }
    CborWriter(const CborWriter&) = delete;
    CborWriter& operator=(const CborWriter&) = delete;
    // Cuts the bytes to what was written.
    ~CborWriter() { out_.resize(size_); }

    void head(Major major, std::uint64_t value)
    {
        const auto type = static_cast<char>(major << 5);
        if (value < 24) {
            *room(1) = static_cast<char>(type | static_cast<char>(value));
        } else if (value <= 0xFF) {
            char* at = room(2);
            at[0] = static_cast<char>(type | 24);
            at[1] = static_cast<char>(value);
        } else if (value <= 0xFFFF) {
            char* at = room(3);
            at[0] = static_cast<char>(type | 25);
            qToBigEndian(static_cast<quint16>(value), at + 1);
        } else if (value <= 0xFFFFFFFF) {
            char* at = room(5);
            at[0] = static_cast<char>(type | 26);
            qToBigEndian(static_cast<quint32>(value), at + 1);
        } else {
            char* at = room(9);
            at[0] = static_cast<char>(type | 27);
            qToBigEndian(static_cast<quint64>(value), at + 1);
        }
    }

    void integer(std::int64_t value)
    {
        if (value >= 0)
            head(UnsignedInteger, static_cast<std::uint64_t>(value));
        else
            head(NegativeInteger, static_cast<std::uint64_t>(-1 - value));
    }

    void bytes(QByteArrayView value)
    {
        head(ByteString, static_cast<std::uint64_t>(value.size()));
        raw(value);
    }

    void text(QLatin1StringView ascii)
    {
        head(TextString, static_cast<std::uint64_t>(ascii.size()));
        raw(QByteArrayView(ascii.data(), ascii.size()));
    }

    void text(const QString& value)
    {
        if (!isAscii(value)) {
            const QByteArray utf8 = value.toUtf8();
            head(TextString, static_cast<std::uint64_t>(utf8.size()));
            raw(utf8);
            return;
        }
        head(TextString, static_cast<std::uint64_t>(value.size()));
        char* to = room(value.size());
        for (const QChar c : value)
            *to++ = static_cast<char>(c.unicode());
    }

    // A name; of the frame's own field at position, if given one.
    void name(const QString& value, std::optional<size_t> position = std::nullopt)
    {
        if (!names_) {
            text(value);
            return;
        }
        auto& last = names_->lastByPosition;
        if (position && *position < last.size() && last[*position].first == value) {
            head(UnsignedInteger, last[*position].second);
            return;
        }
        QHash<QString, std::uint32_t>& numbers = names_->numbers;
        if (const auto found = numbers.constFind(value); found != numbers.constEnd()) {
            head(UnsignedInteger, *found);
            remember(position, value, *found);
            return;
        }
        if (numbers.size() < LargestNameTable && value.size() <= LongestTabledName && isAscii(value)) {
            const auto number = static_cast<std::uint32_t>(numbers.size());
            numbers.insert(value, number);
            remember(position, value, number);
            head(Tag, NewNameTag);
        }
        text(value);
    }

    void decimal(double value)
    {
        char* at = room(9);
        at[0] = static_cast<char>(SimpleOrFloat << 5 | DoubleFloat);
        qToBigEndian(std::bit_cast<quint64>(value), at + 1);
    }

    // ownFields: the frame's own, not those of a sequence's entry.
    void fields(const TDFieldSet& set, bool ownFields = false)
    {
        const std::vector<Field>& all = set.fields();
        head(Array, static_cast<std::uint64_t>(all.size()));
        for (size_t i = 0; i < all.size(); ++i) {
            head(Array, 3);
            name(all[i].name, ownFields ? std::optional(i) : std::nullopt);
            integer(static_cast<int>(all[i].type()));
            value(all[i].value);
        }
    }

private:
    void value(const FieldValue& value)
    {
        std::visit(
            [this](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, AsciiText> || std::is_same_v<T, ByteVector>)
                    bytes(v.value);
                else if constexpr (std::is_same_v<T, QString>)
                    text(v);
                else if constexpr (std::is_same_v<T, std::uint64_t>)
                    integer(static_cast<std::int64_t>(v));  // reinterpreted on reading
                else if constexpr (std::is_same_v<T, double>)
                    decimal(v);
                else if constexpr (std::is_same_v<T, TDSequence>) {
                    head(Array, static_cast<std::uint64_t>(v.entries().size()));
                    for (const TDFieldSet& entry : v.entries())
                        fields(entry);
                } else
                    integer(static_cast<std::int64_t>(v));
            },
            value);
    }

    // size more bytes at the end, to be written by the caller.
    char* room(qsizetype size)
    {
        if (size_ + size > out_.size()) {
            out_.resize(std::max(2 * out_.size(), size_ + size));
            data_ = out_.data();
        }
        char* at = data_ + size_;
        size_ += size;
        return at;
    }

    void raw(QByteArrayView bytes)
    {
        if (!bytes.isEmpty())
            std::memcpy(room(bytes.size()), bytes.data(), static_cast<size_t>(bytes.size()));
    }

    void remember(std::optional<size_t> position, const QString& name, std::uint32_t number)
    {
        if (!position || *position >= RememberedPositions)
            return;
        auto& last = names_->lastByPosition;
        if (last.size() <= *position)
            last.resize(*position + 1);
        last[*position] = {name, number};
    }

    static constexpr size_t RememberedPositions = 256;

    QByteArray& out_;
    qsizetype size_;
    char* data_;
    FrameEncoder::Names* names_;
};

struct Head {
    Major major;
    std::uint8_t info;     // the additional information of the initial byte
    std::uint64_t value;   // the argument: a number, a length or a count
    bool indefinite() const { return info == IndefiniteLength; }
};

// A number as the frame's integer and decimal fields read it. Integers beyond
// the 64-bit signed range, like floats, are only decimals.
struct Number {
    bool isInteger = false;
    std::int64_t integer = 0;
    double decimal = 0;
};

double halfToDouble(quint16 half)
{
    const int exponent = (half >> 10) & 0x1F;
    const int mantissa = half & 0x3FF;
    double value = 0;
    if (exponent == 0)
        value = std::ldexp(mantissa, -24);
    else if (exponent != 31)
        value = std::ldexp(mantissa + 1024, exponent - 25);
    else
        value = mantissa == 0 ? std::numeric_limits<double>::infinity() : std::numeric_limits<double>::quiet_NaN();
    return half & 0x8000 ? -value : value;
}

// The texts of numbered names, kept for the life of the process: the field
// sets of every connection share them without counting references, which
// cost more than decoding once the sets were released on another thread.
// Beyond the pool's limit, names are made like other texts.
constexpr qsizetype LargestNamePool = 65536;

QString pooledName(QByteArrayView ascii)
{
    struct Pool {
        std::mutex mutex;
        QHash<QByteArray, QString> names;  // views on texts
        std::deque<std::u16string> texts;  // never moved, never freed
    };
    static Pool* const pool = new Pool;
    std::lock_guard lock(pool->mutex);
    if (const auto found = pool->names.constFind(QByteArray::fromRawData(ascii.data(), ascii.size()));
        found != pool->names.constEnd())
        return *found;
    if (pool->names.size() >= LargestNamePool)
        return QString::fromLatin1(ascii);
    const std::u16string& text = pool->texts.emplace_back(ascii.begin(), ascii.end());
    const QString name = QString::fromRawData(reinterpret_cast<const QChar*>(text.data()), text.size());
    pool->names.insert(ascii.toByteArray(), name);
    return name;
}

bool isTabled(QByteArrayView utf8)
{
    return utf8.size() <= LongestTabledName &&
           std::ranges::all_of(utf8, [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

class CborReader {
public:
    CborReader(QByteArrayView bytes, DecodedNames& names) : bytes_(bytes), names_(names) {}

    Head head()
    {
        const std::uint8_t initial = byte();
        Head head{static_cast<Major>(initial >> 5), static_cast<std::uint8_t>(initial & 0x1F), 0};
        if (head.info < 24)
            head.value = head.info;
        else if (head.info == 24)
            head.value = byte();
        else if (head.info == 25)
            head.value = qFromBigEndian<quint16>(take(2));
        else if (head.info == 26)
            head.value = qFromBigEndian<quint32>(take(4));
        else if (head.info == 27)
            head.value = qFromBigEndian<quint64>(take(8));
        else if (head.info != IndefiniteLength || head.major == UnsignedInteger || head.major == NegativeInteger ||
                 head.major == Tag)
            damaged("item head");
        return head;
    }

    // Whether an indefinite container or string goes on, taking its end.
    bool more(const Head& container)
    {
        if (!container.indefinite())
            return false;
        if (position_ < bytes_.size() && static_cast<std::uint8_t>(bytes_[position_]) == Break) {
            ++position_;
            return false;
        }
        return true;
    }

    // The number of items a definite container holds; each takes a byte at least.
    qsizetype count(const Head& container, std::uint64_t itemsPerEntry = 1) const
    {
        if (container.value > static_cast<std::uint64_t>(bytes_.size() - position_) / itemsPerEntry)
            damaged("container length");
        return static_cast<qsizetype>(container.value);
    }

    // Calls read for each item of the array or map whose head was read.
    template <typename Read>
    void forEach(const Head& container, Read&& read)
    {
        if (container.indefinite()) {
            while (more(container))
                read();
            return;
        }
        const qsizetype items = count(container, container.major == Map ? 2 : 1);
        for (qsizetype i = 0; i < items; ++i)
            read();
    }

    QByteArray byteString(const Head& head)
    {
        if (head.major != ByteString)
            damaged("byte string");
        return chunks(head).toByteArray();
    }

    // The UTF-8 bytes of a text string, for comparing with known keys.
    QByteArrayView text(const Head& head)
    {
        if (head.major != TextString)
            damaged("text string");
        return chunks(head);
    }

    QString textString(const Head& head) { return decodeUtf8(text(head)); }

    // A name: its number, its text, or its text marked to take the next number.
    DecodedName name(const Head& head)
    {
        if (head.major == UnsignedInteger) {
            if (head.value >= names_.byNumber.size())
                damaged("name number");
            return names_.byNumber[static_cast<size_t>(head.value)];
        }
        if (head.major != Tag)
            return named(textString(head));
        if (head.value != NewNameTag)
            damaged("name tag");
        const QByteArrayView utf8 = text(this->head());
        if (!isTabled(utf8) || names_.byNumber.size() >= LargestNameTable)
            damaged("name unfit for a number");
        names_.byNumber.push_back(named(pooledName(utf8)));
        return names_.byNumber.back();
    }

    Number number(const Head& head)
    {
        switch (head.major) {
        case UnsignedInteger:
            if (head.value > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
                return {false, 0, static_cast<double>(head.value)};
            return {true, static_cast<std::int64_t>(head.value), static_cast<double>(head.value)};
        case NegativeInteger:
            if (head.value > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
                return {false, 0, -1.0 - static_cast<double>(head.value)};
            return {true, -1 - static_cast<std::int64_t>(head.value), -1.0 - static_cast<double>(head.value)};
        case SimpleOrFloat:
            if (head.info == HalfFloat)
                return {false, 0, halfToDouble(static_cast<quint16>(head.value))};
            if (head.info == SingleFloat)
                return {false, 0, std::bit_cast<float>(static_cast<quint32>(head.value))};
            if (head.info == DoubleFloat)
                return {false, 0, std::bit_cast<double>(head.value)};
            break;
        default:
            break;
        }
        damaged("number");
    }

    std::int64_t integer(const Head& head, std::int64_t min, std::int64_t max, const char* what)
    {
        const Number n = number(head);
        if (!n.isInteger || n.integer < min || n.integer > max)
            damaged(what);
        return n.integer;
    }

    // Passes over one item, whatever it is.
    void skip(int depth) { skip(head(), depth); }

    // Passes over the rest of the item whose head was read.
    void skip(const Head& item, int depth)
    {
        if (depth > DeepestNesting)
            damaged("items nested too deeply");
        switch (item.major) {
        case ByteString:
        case TextString:
            chunks(item);
            return;
        case Array:
        case Map:
            forEach(item, [&] {
                skip(depth + 1);
                if (item.major == Map)
                    skip(depth + 1);
            });
            return;
        case Tag:
            skip(depth + 1);
            return;
        case SimpleOrFloat:
            if (item.indefinite())
                damaged("break outside an indefinite item");
            return;
        case UnsignedInteger:
        case NegativeInteger:
            return;
        }
    }

private:
    std::uint8_t byte() { return static_cast<std::uint8_t>(*take(1)); }

    const char* take(std::uint64_t size)
    {
        if (size > static_cast<std::uint64_t>(bytes_.size() - position_))
            damaged("item beyond the end");
        const char* at = bytes_.data() + position_;
        position_ += static_cast<qsizetype>(size);
        return at;
    }

    // The content of a string: one piece, or the pieces of an indefinite one joined.
    QByteArrayView chunks(const Head& head)
    {
        if (!head.indefinite())
            return QByteArrayView(take(head.value), static_cast<qsizetype>(head.value));
        joined_.clear();
        while (more(head)) {
            const Head piece = this->head();
            if (piece.major != head.major || piece.indefinite())
                damaged("string piece");
            joined_.append(take(piece.value), static_cast<qsizetype>(piece.value));
        }
        return joined_;
    }

    static DecodedName named(QString text)
    {
        const size_t hash = FieldSetBuilder::hashOf(text);
        return {std::move(text), hash};
    }

    static QString decodeUtf8(QByteArrayView utf8)
    {
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        QString text = decoder(utf8);
        if (decoder.hasError())
            damaged("text is no UTF-8");
        return text;
    }

    QByteArrayView bytes_;
    qsizetype position_ = 0;
    QByteArray joined_;
    DecodedNames& names_;
};

TDFieldSet readFields(CborReader& reader, int depth);

FieldValue readValue(CborReader& reader, FieldType type, int depth)
{
    const Head head = reader.head();
    switch (type) {
    case FieldType::Ascii:
        return AsciiText{reader.byteString(head)};
    case FieldType::Bytes:
        return ByteVector{reader.byteString(head)};
    case FieldType::Utf8:
        return reader.textString(head);
    case FieldType::UInt32:
        return static_cast<std::uint32_t>(reader.integer(head, 0, 0xFFFFFFFFLL, "uint32 field"));
    case FieldType::Int32:
        return static_cast<std::int32_t>(reader.integer(head, INT32_MIN, INT32_MAX, "int32 field"));
    case FieldType::UInt64:
        return static_cast<std::uint64_t>(reader.integer(head, std::numeric_limits<std::int64_t>::min(),
                                                         std::numeric_limits<std::int64_t>::max(), "uint64 field"));
    case FieldType::Decimal:
        return reader.number(head).decimal;
    case FieldType::Sequence: {
        if (head.major != Array)
            damaged("sequence");
        TDSequence sequence;
        reader.forEach(head, [&] { sequence.AddEntry(readFields(reader, depth + 1)); });
        return sequence;
    }
    }
    damaged("field type");
}

TDFieldSet readFields(CborReader& reader, int depth)
{
    if (depth > DeepestNesting)
        damaged("sequences nested too deeply");
    const Head list = reader.head();
    if (list.major != Array)
        damaged("field list");
    // A field takes four bytes at least ([name, type, value] with their heads);
    // room is made for a set of usual size at most, more as the fields come.
    const size_t declared = list.indefinite() ? 0 : static_cast<size_t>(reader.count(list, SmallestField));
    FieldSetBuilder fields(std::min(declared, UsualLargestSet));
    reader.forEach(list, [&] {
        const Head field = reader.head();
        if (field.major != Array || field.indefinite() || field.value != 3)
            damaged("field");
        DecodedName name = reader.name(reader.head());
        const auto type = reader.integer(reader.head(), 0, static_cast<std::int64_t>(FieldType::Bytes), "field type");
        fields.add(std::move(name.text), name.hash, readValue(reader, static_cast<FieldType>(type), depth));
    });
    return fields.take();
}

}  // namespace

namespace {

// Appends the frame to out.
void encode(const Frame& frame, FrameEncoder::Names* names, QByteArray& out)
{
    const qsizetype start = out.size();
    out.resize(start + 256 + 32 * frame.fields.FieldCount());
    {
        CborWriter writer(out, start + 4, names);  // after the length, known once the body is written
        writer.head(Map, 7);
        writer.text(QLatin1StringView("kind"));
        writer.integer(static_cast<int>(frame.kind));
        writer.text(QLatin1StringView("seq"));
        writer.integer(static_cast<std::int64_t>(frame.sequence));
        writer.text(QLatin1StringView("channel"));
        writer.integer(frame.channel);
        writer.text(QLatin1StringView("service"));
        writer.name(frame.service);
        writer.text(QLatin1StringView("msgId"));
        writer.integer(frame.messageId);
        writer.text(QLatin1StringView("type"));
        writer.name(frame.typeName);
        writer.text(QLatin1StringView("fields"));
        writer.fields(frame.fields, true);
    }
    qToLittleEndian<quint32>(static_cast<quint32>(out.size() - start - 4), out.data() + start);
}

}  // namespace

QByteArray encodeFrame(const Frame& frame)
{
    QByteArray out;
    encode(frame, nullptr, out);
    return out;
}

QByteArray FrameEncoder::encode(const Frame& frame)
{
    QByteArray out;
    appendTo(out, frame);
    return out;
}

void FrameEncoder::appendTo(QByteArray& out, const Frame& frame)
{
    qpl::encode(frame, &names_, out);
}

namespace {

Frame decodeBody(QByteArrayView bytes, DecodedNames& names)
{
    CborReader reader(bytes, names);
    const Head body = reader.head();
    if (body.major != Map)
        damaged("body");
    Frame frame;
    enum Entry : unsigned { Kind = 1, Sequence = 2, Channel = 4, Service = 8, MessageId = 16, Type = 32, Fields = 64 };
    unsigned found = 0;
    const auto mark = [&](Entry entry) { found |= entry; };
    reader.forEach(body, [&] {
        const Head key = reader.head();
        if (key.major != TextString) {
            reader.skip(key, 1);
            reader.skip(1);
            return;
        }
        const QByteArrayView name = reader.text(key);
        if (name == "kind") {
            mark(Kind);
            frame.kind = static_cast<FrameKind>(
                reader.integer(reader.head(), 0, static_cast<std::int64_t>(FrameKind::Unsubscribe), "kind"));
        } else if (name == "seq") {
            mark(Sequence);
            frame.sequence = static_cast<std::uint64_t>(
                reader.integer(reader.head(), 0, std::numeric_limits<std::int64_t>::max(), "seq"));
        } else if (name == "channel") {
            mark(Channel);
            frame.channel = static_cast<std::uint32_t>(reader.integer(reader.head(), 0, 0xFFFFFFFFLL, "channel"));
        } else if (name == "service") {
            mark(Service);
            frame.service = reader.name(reader.head()).text;
        } else if (name == "msgId") {
            mark(MessageId);
            frame.messageId = static_cast<std::uint32_t>(reader.integer(reader.head(), 0, 0xFFFFFFFFLL, "msgId"));
        } else if (name == "type") {
            mark(Type);
            frame.typeName = reader.name(reader.head()).text;
        } else if (name == "fields") {
            mark(Fields);
            frame.fields = readFields(reader, 0);
        } else {
            reader.skip(1);
        }
    });
    if (found != (Kind | Sequence | Channel | Service | MessageId | Type | Fields))
        damaged("body entry missing");
    return frame;
}

}  // namespace

Frame decodeFrameBody(QByteArrayView bytes)
{
    DecodedNames names;
    return decodeBody(bytes, names);
}

void FrameDecoder::feed(QByteArrayView bytes)
{
    if (failed_)
        return;
    dropDecoded();
    buffer_.append(bytes);
}

void FrameDecoder::feed(QIODevice& device, qint64 most)
{
    if (failed_)
        return;
    dropDecoded();
    const qsizetype held = buffer_.size();
    buffer_.resize(held + most);
    const qint64 read = device.read(buffer_.data() + held, most);
    buffer_.resize(held + std::max<qint64>(read, 0));
}

// The decoded frames go and the rest (less than a frame) moves to the front,
// so that the buffer's room is used again rather than grown.
void FrameDecoder::dropDecoded()
{
    if (offset_ == 0)
        return;
    const qsizetype rest = buffer_.size() - offset_;
    std::memmove(buffer_.data(), buffer_.constData() + offset_, static_cast<size_t>(rest));
    buffer_.truncate(rest);
    offset_ = 0;
}

std::optional<Frame> FrameDecoder::next()
{
    if (failed_ || buffer_.size() - offset_ < 4)
        return std::nullopt;
    const quint32 length = qFromLittleEndian<quint32>(buffer_.constData() + offset_);
    if (length > largestBody_) {
        failed_ = true;
        error_ = QStringLiteral("frame of %1 bytes refused").arg(length);
        return std::nullopt;
    }
    if (buffer_.size() - offset_ - 4 < qsizetype(length))
        return std::nullopt;
    const QByteArrayView body(buffer_.constData() + offset_ + 4, length);
    offset_ += 4 + length;
    try {
        return decodeBody(body, names_);
    } catch (const FieldError& e) {
        failed_ = true;
        error_ = QString::fromUtf8(e.what());
        return std::nullopt;
    }
}

}  // namespace qpl
