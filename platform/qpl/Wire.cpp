#include "qpl/Wire.h"

#include "qpl/detail/Cbor.h"
#include "qpl/detail/FieldStore.h"

#include <QHash>
#include <QIODevice>
#include <QStringDecoder>
#include <QtEndian>

#include <algorithm>
#include <cstring>
#include <limits>
#include <string>

// The CBOR (RFC 8949) is written and read here directly. A decoded frame
// keeps its body as the bytes of its field sets, with an index of the fields
// beside it; an encoder copies a set's value bytes as they are.
namespace qpl {
namespace {

using namespace cbor;

[[noreturn]] void damaged(const char* what)
{
    throw FieldError(std::string("Damaged frame: ") + what);
}

constexpr int DeepestNesting = 16;
constexpr std::uint64_t SmallestField = 4;
// Marks a name sent with its number, [number, text]; a plain text name has
// none, so that frames encoded on their own may travel between numbered ones.
constexpr std::uint64_t NewNameTag = 0x7A6E;
static_assert(name_pool::LongestShortName == LongestTabledName);

bool isAscii(QStringView text)
{
    for (const QChar c : text) {
        if (c.unicode() >= 0x80)
            return false;
    }
    return true;
}

// How a writer gives a pooled name: as text; by the connection's numbers,
// numbering the name when it may take one; or by number whenever it may have
// one, noting the numbers it gave (the fields shared by connections).
struct Naming {
    FrameEncoder::Names* connection = nullptr;
    std::vector<std::uint32_t>* shared = nullptr;
};

// What a bounded writer throws instead of writing past its bound.
struct BodyTooLarge {};

// Writes straight into the frame's bytes: appending each item to a QByteArray
// cost more than everything else the encoder does.
class CborWriter {
public:
    // Writes from start on, into the room out has and more as needed.
    // Throws BodyTooLarge once more than largest bytes would follow start.
    CborWriter(QByteArray& out, qsizetype start, Naming naming,
               qsizetype largest = std::numeric_limits<qsizetype>::max())
        : out_(out), start_(start), largest_(largest), size_(start), data_(out.data()), naming_(naming)
    {
    }
    CborWriter(const CborWriter&) = delete;
    CborWriter& operator=(const CborWriter&) = delete;
    // Cuts the bytes to what was written.
    ~CborWriter() { out_.resize(size_); }

    void head(Major major, std::uint64_t value) { size_ += writeHead(room(LongestHead), major, value) - LongestHead; }
    void integer(std::int64_t value) { size_ += writeInteger(room(LongestHead), value) - LongestHead; }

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

    void raw(QByteArrayView bytes)
    {
        if (!bytes.isEmpty())
            std::memcpy(room(bytes.size()), bytes.data(), static_cast<size_t>(bytes.size()));
    }

    void pooledName(std::uint32_t poolNumber)
    {
        const name_pool::Name& name = name_pool::name(poolNumber);
        if (naming_.shared && name.shortAscii) {
            naming_.shared->push_back(poolNumber);
            head(UnsignedInteger, poolNumber);
            return;
        }
        if (FrameEncoder::Names* sent = naming_.connection) {
            if (sent->has(poolNumber)) {
                head(UnsignedInteger, poolNumber);
                return;
            }
            if (name.shortAscii && sent->count() < LargestNameTable) {
                sent->add(poolNumber);
                head(Tag, NewNameTag);
                head(Array, 2);
                head(UnsignedInteger, poolNumber);
            }
        }
        text(name.text);
    }

    // A service or type name: a frame may echo a peer's, which joins the pool
    // only as a peer's name would.
    void name(const QString& value)
    {
        std::optional<std::uint32_t> number = name_pool::find(value);
        if (!number && value.size() <= LongestTabledName)
            number = name_pool::intern(value, name_pool::PeerCapacity);
        if (number)
            pooledName(*number);
        else
            text(value);
    }

    void fields(const TDFieldSet& set)
    {
        if (const std::shared_ptr<FieldStore>& store = FieldStoreAccess::store(set))
            fields(store, FieldStoreAccess::set(set));
        else
            head(Array, 0);
    }

private:
    void fields(const std::shared_ptr<FieldStore>& owner, std::uint32_t set)
    {
        const FieldStore& store = *owner;
        const SetSpan span = store.sets[set];
        head(Array, span.count);
        for (std::uint32_t i = span.first; i < span.first + span.count; ++i) {
            const FieldEntry entry = store.entries[i];
            head(Array, 3);
            if (entry.nameKey() & FieldEntry::LocalName)
                text(store.nameOf(entry.nameKey()).text);
            else
                pooledName(entry.nameKey());
            integer(static_cast<int>(entry.type()));
            if (entry.type() == FieldType::Sequence) {
                const SequenceSpan sequence = store.sequenceAt(owner, entry);
                head(Array, sequence.count);
                for (std::uint32_t k = 0; k < sequence.count; ++k)
                    fields(sequence.store, sequence.firstSet + k);
            } else {
                raw(QByteArrayView(store.bytes.data() + entry.offset, store.valueSize(entry.offset)));
            }
        }
    }

    // size more bytes at the end, to be written by the caller.
    char* room(qsizetype size)
    {
        if (size > largest_ - (size_ - start_))
            throw BodyTooLarge{};
        if (size_ + size > out_.size()) {
            out_.resize(std::max(2 * out_.size(), size_ + size));
            data_ = out_.data();
        }
        char* at = data_ + size_;
        size_ += size;
        return at;
    }

    QByteArray& out_;
    const qsizetype start_;
    const qsizetype largest_;
    qsizetype size_;
    char* data_;
    Naming naming_;
};

// A number as the frame's header reads it. Integers beyond the 64-bit signed
// range are no integers.
struct Number {
    bool isInteger = false;
    std::int64_t integer = 0;
};

// Whether utf8 is well-formed UTF-8: no overlong forms, surrogates or code
// points beyond U+10FFFF.
bool isUtf8(QByteArrayView utf8)
{
    const auto* at = reinterpret_cast<const unsigned char*>(utf8.data());
    const unsigned char* const end = at + utf8.size();
    while (at < end) {
        const unsigned char lead = *at;
        if (lead < 0x80) {
            ++at;
            continue;
        }
        int length = 0;
        char32_t point = 0;
        char32_t smallest = 0;
        if ((lead & 0xE0) == 0xC0) {
            length = 2, point = lead & 0x1F, smallest = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3, point = lead & 0x0F, smallest = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4, point = lead & 0x07, smallest = 0x10000;
        } else {
            return false;
        }
        if (end - at < length)
            return false;
        for (int i = 1; i < length; ++i) {
            if ((at[i] & 0xC0) != 0x80)
                return false;
            point = point << 6 | (at[i] & 0x3F);
        }
        if (point < smallest || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF))
            return false;
        at += length;
    }
    return true;
}

bool isTabled(QByteArrayView utf8)
{
    return utf8.size() <= LongestTabledName &&
           std::ranges::all_of(utf8, [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Reads CBOR items from a frame's body, checking each against the bytes present.
class CborReader {
public:
    CborReader(QByteArrayView bytes, DecodedNames& names) : bytes_(bytes), names_(names) {}

    qsizetype position() const { return position_; }

    Head head()
    {
        const std::uint8_t initial = byte();
        Head head{static_cast<Major>(initial >> 5), static_cast<std::uint8_t>(initial & 0x1F), 0, 1};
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
        if (head.info >= 24 && head.info <= 27)
            head.size = 1 + (1 << (head.info - 24));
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
    qsizetype count(const Head& container, std::uint64_t bytesPerItem = 1) const
    {
        if (container.value > static_cast<std::uint64_t>(bytes_.size() - position_) / bytesPerItem)
            damaged("container length");
        return static_cast<qsizetype>(container.value);
    }

    // Calls read for each item of the array or map whose head was read.
    template <typename Read>
    void forEach(const Head& container, Read&& read, std::uint64_t bytesPerItem = 1)
    {
        if (container.indefinite()) {
            while (more(container))
                read();
            return;
        }
        const qsizetype items = count(container, container.major == Map ? 2 * bytesPerItem : bytesPerItem);
        for (qsizetype i = 0; i < items; ++i)
            read();
    }

    // The UTF-8 bytes of a text string, for comparing with known keys.
    QByteArrayView text(const Head& head)
    {
        if (head.major != TextString)
            damaged("text string");
        return chunks(head);
    }

    QString textString(const Head& head)
    {
        const QByteArrayView utf8 = text(head);
        if (!isUtf8(utf8))
            damaged("text is no UTF-8");
        return QString::fromUtf8(utf8);
    }

    // The content of a string: one piece, or the pieces of an indefinite one
    // joined (valid until the next string is read).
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

    // A name: its number, its text, or its number and text.
    // (Valid until the next name is read.)
    const DecodedName& name(const Head& head)
    {
        if (head.major == UnsignedInteger) {
            const std::uint32_t place = head.value < name_pool::Capacity ? placeOf(head.value) : 0;
            if (place == 0)
                damaged("name number");
            return names_.named[place - 1];
        }
        if (head.major != Tag) {
            plainName_ = pooled(textString(head));
            return plainName_;
        }
        if (head.value != NewNameTag)
            damaged("name tag");
        const Head pair = this->head();
        if (pair.major != Array || pair.indefinite() || pair.value != 2)
            damaged("numbered name");
        const Head number = this->head();
        if (number.major != UnsignedInteger || number.value >= name_pool::Capacity)
            damaged("name number");
        const QByteArrayView utf8 = text(this->head());
        if (!isTabled(utf8) || names_.named.size() >= LargestNameTable)
            damaged("name unfit for a number");
        if (placeOf(number.value) != 0)
            damaged("name numbered twice");
        names_.named.push_back(pooled(QString::fromLatin1(utf8)));
        remember(static_cast<std::uint32_t>(number.value), static_cast<std::uint32_t>(names_.named.size()));
        return names_.named.back();
    }

    Number number(const Head& head)
    {
        switch (head.major) {
        case UnsignedInteger:
            if (head.value > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
                return {false, 0};
            return {true, static_cast<std::int64_t>(head.value)};
        case NegativeInteger:
            if (head.value > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
                return {false, 0};
            return {true, -1 - static_cast<std::int64_t>(head.value)};
        case SimpleOrFloat:
            if (head.info == HalfFloat || head.info == SingleFloat || head.info == DoubleFloat)
                return {false, 0};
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

    // Names a peer sends join the process's pool while it has room for them,
    // they are short and the peer may add to it; others stay with the frames
    // that carry them.
    DecodedName pooled(QString text) const
    {
        if (text.size() <= LongestTabledName) {
            const auto number =
                names_.poolsTexts ? name_pool::intern(text, name_pool::PeerCapacity) : name_pool::find(text);
            if (number)
                return {*number, QString()};
        }
        return {DecodedName::NotPooled, std::move(text)};
    }

    // The place + 1 in names_.named of the name sent under number, 0 for none.
    std::uint32_t placeOf(std::uint64_t number) const
    {
        const auto& table = names_.table;
        if (table.empty())
            return 0;
        for (std::size_t at = slotOf(number, table.size());; at = (at + 1) & (table.size() - 1)) {
            if (table[at].first == 0)
                return 0;
            if (table[at].first == number + 1)
                return table[at].second;
        }
    }

    // Kept at most half full, so that a search ends at an empty slot soon.
    void remember(std::uint32_t number, std::uint32_t place)
    {
        auto& table = names_.table;
        if (2 * names_.named.size() > table.size()) {
            std::vector<std::pair<std::uint32_t, std::uint32_t>> old(std::max<std::size_t>(64, 2 * table.size()));
            old.swap(table);
            for (const auto& [key, value] : old)
                if (key != 0)
                    insert(key, value);
        }
        insert(number + 1, place);
    }

    void insert(std::uint32_t key, std::uint32_t place)
    {
        auto& table = names_.table;
        std::size_t at = slotOf(key - 1, table.size());
        while (table[at].first != 0)
            at = (at + 1) & (table.size() - 1);
        table[at] = {key, place};
    }

    static std::size_t slotOf(std::uint64_t number, std::size_t size)
    {
        return static_cast<std::size_t>((number * 0x9E3779B97F4A7C15ull) >> 40) & (size - 1);
    }

    QByteArrayView bytes_;
    qsizetype position_ = 0;
    QByteArray joined_;
    DecodedNames& names_;
    DecodedName plainName_;
};

QString textOf(const DecodedName& name)
{
    return name.poolNumber == DecodedName::NotPooled ? name.text : name_pool::name(name.poolNumber).text;
}

// Which names a set has seen, to find a repeated one in time linear in the
// set: a stamp per pool number, of the set that saw it last.
class RepeatedNames {
public:
    // Starts a new set; returns its stamp.
    std::uint32_t begin()
    {
        if (++stamp_ == 0) {
            std::ranges::fill(seenBy_, 0);
            stamp_ = 1;
        }
        return stamp_;
    }
    // The earlier position of the pooled name in the current set, remembering
    // position for it when it is new.
    std::optional<std::uint32_t> earlier(std::uint32_t poolNumber, std::uint32_t position)
    {
        if (seenBy_.empty()) {
            seenBy_.resize(name_pool::Capacity, 0);
            positions_.resize(name_pool::Capacity);
        }
        if (seenBy_[poolNumber] == stamp_)
            return positions_[poolNumber];
        seenBy_[poolNumber] = stamp_;
        positions_[poolNumber] = position;
        return std::nullopt;
    }

private:
    std::uint32_t stamp_ = 0;
    std::vector<std::uint32_t> seenBy_;
    std::vector<std::uint32_t> positions_;
};

// Builds the field store of a frame while its body is read: the entries of a
// set are gathered on a stack (a sequence's entries push theirs on top of
// them and take them off again), then moved to the store together, so that
// every set's entries and every sequence's sets lie side by side.
class StoreBuilder {
public:
    StoreBuilder(CborReader& reader, FieldStore& store)
        : reader_(reader), store_(store), entries_(scratch.entries), sets_(scratch.sets), repeated_(scratch.repeated)
    {
    }
    StoreBuilder(const StoreBuilder&) = delete;
    StoreBuilder& operator=(const StoreBuilder&) = delete;
    // What an exception left behind goes with the builder.
    ~StoreBuilder()
    {
        entries_.clear();
        sets_.clear();
        // A rare huge frame does not keep its room for the thread's life.
        if (entries_.capacity() > KeptScratch)
            entries_ = {};
        if (sets_.capacity() > KeptScratch)
            sets_ = {};
    }

    SetSpan readSet(int depth)
    {
        if (depth > DeepestNesting)
            damaged("sequences nested too deeply");
        charge(sizeof(SetSpan));
        const Head list = reader_.head();
        if (list.major != Array)
            damaged("field list");
        const std::size_t base = entries_.size();
        reader_.forEach(
            list,
            [&] {
                const Head field = reader_.head();
                if (field.major != Array || field.indefinite() || field.value != 3)
                    damaged("field");
                const std::uint32_t name = nameKeyOf(reader_.name(reader_.head()));
                const auto type = static_cast<FieldType>(
                    reader_.integer(reader_.head(), 0, static_cast<std::int64_t>(FieldType::Bytes), "field type"));
                charge(sizeof(FieldEntry));
                const std::uint32_t offset = readValue(type, depth);
                entries_.push_back({offset, FieldEntry::keyOf(name, type)});
            },
            SmallestField);
        dropRepeated(base);
        const SetSpan span{static_cast<std::uint32_t>(store_.entries.size()),
                           static_cast<std::uint32_t>(entries_.size() - base)};
        store_.entries.insert(store_.entries.end(), entries_.begin() + static_cast<std::ptrdiff_t>(base), entries_.end());
        entries_.resize(base);
        return span;
    }

    // Strings of several pieces, joined: the store's bytes after the body.
    QByteArray takeJoined() { return std::move(joined_); }

private:
    std::uint32_t readValue(FieldType type, int depth)
    {
        const auto at = static_cast<std::uint32_t>(reader_.position());
        const Head head = reader_.head();
        switch (type) {
        case FieldType::Ascii:
        case FieldType::Bytes:
            if (head.major != ByteString)
                damaged("byte string");
            return stringAt(at, head, reader_.chunks(head));
        case FieldType::Utf8: {
            const QByteArrayView utf8 = reader_.text(head);
            if (!isUtf8(utf8))
                damaged("text is no UTF-8");
            return stringAt(at, head, utf8);
        }
        case FieldType::UInt32:
            reader_.integer(head, 0, 0xFFFFFFFFLL, "uint32 field");
            return at;
        case FieldType::Int32:
            reader_.integer(head, INT32_MIN, INT32_MAX, "int32 field");
            return at;
        case FieldType::UInt64:
            reader_.integer(head, std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max(),
                            "uint64 field");
            return at;
        case FieldType::Decimal:
            reader_.number(head);
            return at;
        case FieldType::Sequence:
            return readSequence(head, depth);
        }
        damaged("field type");
    }

    // A string's offset: where it stands, or where its joined pieces go.
    std::uint32_t stringAt(std::uint32_t at, const Head& head, QByteArrayView content)
    {
        if (!head.indefinite())
            return at;
        const auto offset = static_cast<std::uint32_t>(bodySize() + joined_.size());
        char lead[LongestHead];
        joined_.append(lead, writeHead(lead, head.major, static_cast<std::uint64_t>(content.size())));
        joined_.append(content);
        return offset;
    }

    std::uint32_t readSequence(const Head& head, int depth)
    {
        if (head.major != Array)
            damaged("sequence");
        charge(sizeof(SequenceSpan));
        const std::size_t base = sets_.size();
        reader_.forEach(head, [&] { sets_.push_back(readSet(depth + 1)); });
        const auto first = static_cast<std::uint32_t>(store_.sets.size());
        store_.sets.insert(store_.sets.end(), sets_.begin() + static_cast<std::ptrdiff_t>(base), sets_.end());
        store_.sequences.push_back({nullptr, first, static_cast<std::uint32_t>(sets_.size() - base)});
        sets_.resize(base);
        return static_cast<std::uint32_t>(store_.sequences.size() - 1);
    }

    std::uint32_t nameKeyOf(const DecodedName& name)
    {
        if (name.poolNumber != DecodedName::NotPooled)
            return name.poolNumber;
        if (const auto found = store_.findLocalName(name.text))
            return *found;
        if (store_.localNames.size() > FieldEntry::NameMask)
            damaged("too many names");
        return store_.addLocalName(name.text);
    }

    // A name given again replaces the earlier value in its first position.
    void dropRepeated(std::size_t base)
    {
        if (entries_.size() - base <= FewFields) {
            dropRepeatedAmongFew(base);
            return;
        }
        repeated_.begin();
        QHash<std::uint32_t, std::uint32_t> localPositions;
        std::size_t kept = base;
        for (std::size_t i = base; i < entries_.size(); ++i) {
            const FieldEntry entry = entries_[i];
            const std::uint32_t name = entry.nameKey();
            const auto position = static_cast<std::uint32_t>(kept - base);
            std::optional<std::uint32_t> earlier;
            if (name & FieldEntry::LocalName) {
                if (const auto found = localPositions.constFind(name); found != localPositions.constEnd())
                    earlier = *found;
                else
                    localPositions.insert(name, position);
            } else {
                earlier = repeated_.earlier(name, position);
            }
            if (earlier)
                entries_[base + *earlier] = entry;
            else
                entries_[kept++] = entry;
        }
        entries_.resize(kept);
    }

    void dropRepeatedAmongFew(std::size_t base)
    {
        std::size_t kept = base;
        for (std::size_t i = base; i < entries_.size(); ++i) {
            const FieldEntry entry = entries_[i];
            const auto earlier = std::find_if(entries_.begin() + static_cast<std::ptrdiff_t>(base),
                                              entries_.begin() + static_cast<std::ptrdiff_t>(kept),
                                              [&](const FieldEntry& e) { return e.nameKey() == entry.nameKey(); });
            if (earlier != entries_.begin() + static_cast<std::ptrdiff_t>(kept))
                *earlier = entry;
            else
                entries_[kept++] = entry;
        }
        entries_.resize(kept);
    }

    qsizetype bodySize() const { return static_cast<qsizetype>(store_.bytes.size()); }

    // A frame's fields are gathered here; kept per thread so that a burst of
    // frames allocates them once.
    struct Scratch {
        std::vector<FieldEntry> entries;
        std::vector<SetSpan> sets;
        RepeatedNames repeated;
    };
    static thread_local Scratch scratch;
    static constexpr std::size_t FewFields = 16;
    static constexpr std::size_t KeptScratch = 1 << 16;
    // A field takes 4 bytes at least and 8 of index, a set holding one 5 and
    // 16: a real frame's index stays within 4 bytes a body byte. An empty set
    // or sequence is a byte or four on the wire but 8 or 24 of index, and a
    // body of little else would decode to many times its size.
    static constexpr std::size_t IndexPerBodyByte = 4;
    static constexpr std::size_t IndexBeyondBody = 64 * 1024;

    void charge(std::size_t bytes)
    {
        indexBytes_ += bytes;
        if (indexBytes_ > mostIndexBytes_)
            damaged("an index larger than the body allows");
    }

    CborReader& reader_;
    FieldStore& store_;
    std::vector<FieldEntry>& entries_;
    std::vector<SetSpan>& sets_;
    RepeatedNames& repeated_;
    QByteArray joined_;
    std::size_t indexBytes_ = 0;
    const std::size_t mostIndexBytes_ = IndexPerBodyByte * store_.bytes.size() + IndexBeyondBody;
};

thread_local StoreBuilder::Scratch StoreBuilder::scratch;

}  // namespace

namespace {

// Appends the frame to out; its fields as shared gives them, if given.
void encode(const Frame& frame, FrameEncoder::Names* names, QByteArray& out, const QByteArray* shared = nullptr,
            qsizetype largestBody = std::numeric_limits<qsizetype>::max())
{
    const qsizetype start = out.size();
    out.resize(start + 256 + (shared ? shared->size() : 32 * frame.fields.FieldCount()));
    {
        // After the length, known once the body is written.
        CborWriter writer(out, start + 4, {names, nullptr}, largestBody);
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
        if (shared)
            writer.raw(*shared);
        else
            writer.fields(frame.fields);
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

std::optional<QByteArray> encodeFrame(const Frame& frame, std::uint32_t largestBody)
{
    QByteArray out;
    try {
        encode(frame, nullptr, out, nullptr, largestBody);
    } catch (const BodyTooLarge&) {
        return std::nullopt;
    }
    return out;
}

SharedFields::SharedFields(const TDFieldSet& fields)
{
    bytes_.resize(64 + 32 * fields.FieldCount());
    numbered_.reserve(static_cast<size_t>(fields.FieldCount()) + 16);
    {
        CborWriter writer(bytes_, 0, {nullptr, &numbered_});
        writer.fields(fields);
    }
    std::ranges::sort(numbered_);
    numbered_.erase(std::unique(numbered_.begin(), numbered_.end()), numbered_.end());
}

void FrameEncoder::Names::add(std::uint32_t number)
{
    if (sent_.size() <= number / 64)
        sent_.resize(number / 64 + 1, 0);
    sent_[number / 64] |= std::uint64_t{1} << (number % 64);
    ++count_;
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

void FrameEncoder::appendTo(QByteArray& out, const Frame& frame, const SharedFields& fields)
{
    const bool allSent = std::ranges::all_of(fields.numbered_, [&](std::uint32_t name) { return names_.has(name); });
    qpl::encode(frame, &names_, out, allSent ? &fields.bytes_ : nullptr);
}

namespace {

Frame decodeBody(QByteArrayView bytes, DecodedNames& names)
{
    auto store = std::make_shared<FieldStore>();
    store->bytes.assign(bytes.begin(), bytes.end());
    CborReader reader(QByteArrayView(store->bytes.data(), bytes.size()), names);
    StoreBuilder builder(reader, *store);
    std::uint32_t fieldsSet = 0;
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
            frame.service = textOf(reader.name(reader.head()));
        } else if (name == "msgId") {
            mark(MessageId);
            frame.messageId = static_cast<std::uint32_t>(reader.integer(reader.head(), 0, 0xFFFFFFFFLL, "msgId"));
        } else if (name == "type") {
            mark(Type);
            frame.typeName = textOf(reader.name(reader.head()));
        } else if (name == "fields") {
            mark(Fields);
            store->sets.push_back(builder.readSet(0));
            fieldsSet = static_cast<std::uint32_t>(store->sets.size() - 1);
        } else {
            reader.skip(1);
        }
    });
    if (found != (Kind | Sequence | Channel | Service | MessageId | Type | Fields))
        damaged("body entry missing");
    const QByteArray joined = builder.takeJoined();
    store->append(joined.constData(), static_cast<std::size_t>(joined.size()));
    frame.fields = FieldStoreAccess::makeSet(std::move(store), fieldsSet);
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

std::optional<std::uint32_t> FrameDecoder::wholeBodyAhead() const
{
    if (failed_ || buffer_.size() - offset_ < 4)
        return std::nullopt;
    const quint32 length = qFromLittleEndian<quint32>(buffer_.constData() + offset_);
    if (buffer_.size() - offset_ - 4 < qsizetype(length))
        return std::nullopt;
    return length;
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
