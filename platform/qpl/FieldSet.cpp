/*
 * Builds, reads and compares sets of typed, named fields and sequences of such sets, with values
 * kept as CBOR in a store that copies share. An adder turns the name into a number, makes the
 * store the set's own, appends the encoded value and places an entry pointing at it. A getter goes
 * the other way, from name to index to entry to CBOR head, and throws FieldError when the type
 * does not fit. Sets and sequences are a store pointer plus a position, so both own() methods
 * first copy the live data into a fresh store when the present one is shared or laid out wrongly
 * for growing. A source store must therefore be held before own() runs.
 */
#include "qpl/FieldSet.h"

#include "qpl/detail/Cbor.h"
#include "qpl/detail/FieldStore.h"

#include <atomic>
#include <cmath>
#include <limits>

namespace qpl {
namespace {

using cbor::Head;

// Being noreturn lets the functions below that return a value end in a call to it.
[[noreturn]] void fail(const QString& message)
{
    throw FieldError(message.toStdString());
}

// Whether no other copy shares the store, so that it may change in place. The
// fence orders this thread's writes after the reads of a copy another thread
// has just let go of.
bool soleOwner(const std::shared_ptr<FieldStore>& store)
{
    // A count of 1 means the caller's own pointer is the last one, so no other thread can raise it
    // as long as the set or sequence itself is not used from two threads at once.
    if (store.use_count() != 1)
        return false;
    std::atomic_thread_fence(std::memory_order_acquire);
    return true;
}

// Bytes of replaced values that a store may carry before TDFieldSet::own() considers rewriting it;
// below that a copy is not worth its cost.
constexpr std::uint32_t CompactAbove = 4096;
// Room a new set takes at once: growing from nothing cost an allocation at
// every doubling.
constexpr std::size_t FirstEntries = 16;
constexpr std::size_t FirstBytes = 256;
// Of a new sequence: a side of a book of ten levels.
constexpr std::size_t FirstSets = 10;

// A value as the getters read it.
struct Value {
    FieldType type;
    Head head;
    const char* at;  // the head

    // Meant for text and byte values, where the head's value is the length of what follows it. The
    // view points into the store's bytes, so it must be used before they grow or the store goes.
    QByteArrayView content() const
    {
        return QByteArrayView(at + head.size, static_cast<qsizetype>(head.value));
    }
    // Relies on UInt32, Int32, UInt64 and Decimal standing side by side in FieldType; a new type
    // put between them would count as a number.
    bool isNumber() const { return type >= FieldType::UInt32 && type <= FieldType::Decimal; }
    // The integer of an integer field (UInt64 as its bits).
    std::int64_t integer() const
    {
        // CBOR keeps a negative n as -1 - n. A UInt64 of 2^64-1 is added as the signed -1 and so
        // written as a negative head of value 0; here it becomes -1 again, and the cast to
        // unsigned in the callers restores 2^64-1.
        if (head.major == cbor::NegativeInteger)
            return -1 - static_cast<std::int64_t>(head.value);
        return static_cast<std::int64_t>(head.value);
    }
    // The value in a type wide enough to range-check the integer types against one another. The
    // field type matters as well as the head: a UInt64 with a negative head is a large positive
    // number, while an Int32 with the same head is below zero.
    long double number() const
    {
        switch (head.major) {
        case cbor::UnsignedInteger:
            // A decimal may travel as a plain integer. Its head value is taken unsigned, since
            // integer() would turn 2^63 and above negative.
            return type == FieldType::Decimal ? static_cast<long double>(head.value)
                   : type == FieldType::UInt64 ? static_cast<long double>(static_cast<std::uint64_t>(integer()))
                                               : integer();
        case cbor::NegativeInteger:
            if (type == FieldType::UInt64)
                return static_cast<long double>(static_cast<std::uint64_t>(integer()));
            // Subtracted in floating point, so a head value of 2^63 or more does not wrap as it
            // would in 64-bit integers.
            return -1.0L - static_cast<long double>(head.value);
        default:
            return decimal();
        }
    }
    // Reads a decimal in whichever form it came: an integer head through number(), or a float of
    // 16, 32 or 64 bits, whose bits the head's value holds.
    double decimal() const
    {
        if (head.major != cbor::SimpleOrFloat)
            return static_cast<double>(number());
        if (head.info == cbor::HalfFloat)
            return halfToDouble(static_cast<quint16>(head.value));
        if (head.info == cbor::SingleFloat)
            return std::bit_cast<float>(static_cast<quint32>(head.value));
        return std::bit_cast<double>(head.value);
    }

    // Half precision has one sign bit, five of exponent and ten of mantissa. 0x3C00 has exponent
    // 15 and mantissa 0, giving 1024 * 2^-10 = 1; 0xC000 has exponent 16 and the sign set, giving
    // -(1024 * 2^-9) = -2.
    static double halfToDouble(quint16 half)
    {
        const int exponent = (half >> 10) & 0x1F;
        const int mantissa = half & 0x3FF;
        double value = 0;
        // Exponent 0 marks zero and the subnormals, which lack the implied leading 1 that the next
        // case adds as 1024.
        if (exponent == 0)
            value = std::ldexp(mantissa, -24);
        else if (exponent != 31)
            value = std::ldexp(mantissa + 1024, exponent - 25);
        else
            value = mantissa == 0 ? std::numeric_limits<double>::infinity() : std::numeric_limits<double>::quiet_NaN();
        return half & 0x8000 ? -value : value;
    }
};

// Reads an integer field as another integer type if the value fits: an Int32 of 7 reads as UInt32,
// while -1 fails, being below the minimum of 0. A decimal is refused even when it is whole.
template <typename Integer>
Integer integerOf(const Value& value, const QString& name)
{
    if (value.type == FieldType::Decimal)
        fail(QStringLiteral("Field %1 is a decimal, not an integer").arg(name));
    if (!value.isNumber())
        fail(QStringLiteral("Field %1 is not a number").arg(name));
    // Compared as long double because the source and the target may differ in signedness, where a
    // direct integer comparison would convert one side and give wrong answers.
    const long double number = value.number();
    if (number < static_cast<long double>(std::numeric_limits<Integer>::min()) ||
        number > static_cast<long double>(std::numeric_limits<Integer>::max()))
        fail(QStringLiteral("Field %1 is out of range").arg(name));
    if (value.type == FieldType::UInt64)
        return static_cast<Integer>(static_cast<std::uint64_t>(value.integer()));
    return static_cast<Integer>(value.integer());
}

double decimalOf(const Value& value, const QString& name)
{
    if (!value.isNumber())
        fail(QStringLiteral("Field %1 is not a number").arg(name));
    return value.decimal();
}

// Ascii content is taken as Latin-1, one character to a byte, so no byte is rejected; Utf8 content
// is decoded.
QString asciiOf(const Value& value, const QString& name)
{
    if (value.type == FieldType::Ascii)
        return QString::fromLatin1(value.content());
    if (value.type == FieldType::Utf8)
        return QString::fromUtf8(value.content());
    fail(QStringLiteral("Field %1 is not a text").arg(name));
}

// Ascii content is decoded as UTF-8 here, unlike in asciiOf. The two agree for bytes below 0x80,
// but a lone 0xE9 is a letter there and an invalid sequence here.
QString utf8Of(const Value& value, const QString& name)
{
    if (value.type == FieldType::Utf8 || value.type == FieldType::Ascii)
        return QString::fromUtf8(value.content());
    fail(QStringLiteral("Field %1 is not a text").arg(name));
}

// What the adders write: the CBOR of a value.
struct Integer {
    std::int64_t value;
};
struct Decimal {
    double value;
};
// Major picks between a byte string and a text string on the wire. The content is a view, so the
// bytes behind it must live until append() has copied them.
struct Text {
    cbor::Major major;
    QByteArrayView content;
};

void append(FieldStore& store, Integer value)
{
    char head[cbor::LongestHead];
    store.append(head, static_cast<std::size_t>(cbor::writeInteger(head, value.value)));
}

void append(FieldStore& store, Decimal value)
{
    char head[cbor::LongestHead];
    store.append(head, static_cast<std::size_t>(cbor::writeDouble(head, value.value)));
}

// The head carries the length, which is how valueSize() and Value::content() later find the end of
// the content; the two parts must stay adjacent.
void append(FieldStore& store, Text value)
{
    char head[cbor::LongestHead];
    const auto size = static_cast<std::size_t>(value.content.size());
    store.append(head, static_cast<std::size_t>(cbor::writeHead(head, value.major, size)));
    store.append(value.content.data(), size);
}

// The offset the next value will get, so it has to be asked for before the value is appended.
// Entries hold 32-bit offsets, and a larger one would silently point at another value. Just the
// start is checked: the last value may reach past the limit, and the next one throws.
std::uint32_t offsetFor(const std::vector<char>& bytes)
{
    if (bytes.size() >= std::numeric_limits<std::uint32_t>::max())
        throw std::length_error("a field set beyond 4 GiB");
    return static_cast<std::uint32_t>(bytes.size());
}

// Declared ahead because TDFieldSet::operator== uses it, while its body compares sequences and so
// comes back to that operator for nested sets.
bool sameValue(const FieldStore& a, const FieldEntry& x, const std::shared_ptr<FieldStore>& aOwner,
               const FieldStore& b, const FieldEntry& y, const std::shared_ptr<FieldStore>& bOwner);

}  // namespace

// The store ----------------------------------------------------------------

std::uint32_t FieldStore::addLocalName(const QString& text)
{
    // A text keeps one number within a store, so entries of that store can be compared by number.
    if (const auto found = findLocalName(text))
        return *found;
    if (localNames.size() > FieldEntry::NameMask)
        throw std::length_error("too many field names in one set");
    // The flag sets the store's own numbers apart from the pool's, and the low bits index
    // localNames: the third name added gets LocalName | 2. The name must be pushed after this
    // line, as the index is the size before it.
    const std::uint32_t key = FieldEntry::LocalName | static_cast<std::uint32_t>(localNames.size());
    localNames.push_back({text, name_pool::hashOf(text), false});
    localKeys.insert(text, key);
    return key;
}

std::optional<std::uint32_t> FieldStore::findLocalName(const QString& text) const
{
    if (const auto found = localKeys.constFind(text); found != localKeys.constEnd())
        return *found;
    return std::nullopt;
}

// Translates a name number of another store into one valid here. Pool numbers mean the same in
// both and pass unchanged; a local number indexes the other store's own list, so its text is
// looked up there and numbered anew.
std::uint32_t FieldStore::adopt(const FieldStore& from, std::uint32_t nameKey)
{
    if (!(nameKey & FieldEntry::LocalName))
        return nameKey;
    return addLocalName(from.localNames[nameKey & FieldEntry::NameMask].text);
}

// Bytes a value takes, head included. Numbers lie wholly in the head; a text of 5 bytes has a
// 1-byte head of value 5 and so takes 6. Not for Sequence entries, whose offset is an index into
// sequences: callers check the type first.
int FieldStore::valueSize(std::uint32_t offset) const
{
    const Head head = cbor::readTrustedHead(bytes.data() + offset);
    if (head.major == cbor::ByteString || head.major == cbor::TextString)
        return head.size + static_cast<int>(head.value);
    return head.size;
}

// A span without a store refers to sets in this very store; a pointer to itself would keep the
// store alive for good. The owner, which must be the pointer to this store, is filled in on the
// way out so that the returned span keeps its sets alive.
SequenceSpan FieldStore::sequenceAt(const std::shared_ptr<FieldStore>& owner, const FieldEntry& entry) const
{
    SequenceSpan span = sequences[entry.offset];
    if (!span.store)
        span.store = owner;
    return span;
}

// Copies one set of another store to the end of this one, giving its names, offsets and sequence
// indexes their values here. The source must be a different store, since growing the bytes could
// move those being read. Values that were replaced have no entry and are left behind, which is
// what makes this a compaction too.
void FieldStore::appendSet(const std::shared_ptr<FieldStore>& fromOwner, std::uint32_t set)
{
    const FieldStore& from = *fromOwner;
    const SetSpan source = from.sets[set];
    const auto first = static_cast<std::uint32_t>(entries.size());
    for (std::uint32_t i = source.first; i < source.first + source.count; ++i) {
        const FieldEntry entry = from.entries[i];
        const std::uint32_t name = adopt(from, entry.nameKey());
        if (entry.type() == FieldType::Sequence) {
            // A nested sequence is not copied: its span is shared and holds the store its sets lie
            // in, so that store lives on with this one.
            sequences.push_back(from.sequenceAt(fromOwner, entry));
            entries.push_back({static_cast<std::uint32_t>(sequences.size() - 1), FieldEntry::keyOf(name, entry.type())});
        } else {
            const std::uint32_t offset = offsetFor(bytes);
            append(from.bytes.data() + entry.offset, static_cast<std::size_t>(from.valueSize(entry.offset)));
            entries.push_back({offset, FieldEntry::keyOf(name, entry.type())});
        }
    }
    // Recorded last, when the entries from first on are in place. A set is a contiguous run of
    // entries, so nothing else may be added to entries in between.
    sets.push_back({first, source.count});
}

// Field sets -----------------------------------------------------------------

FieldStore& TDFieldSet::own()
{
    // Leaves the set alone in a store that it may change, at position 0, which place() relies on.
    // Adders call this before taking any offset or local name number, since both belong to one
    // particular store.
    if (!store_) {
        store_ = std::make_shared<FieldStore>();
        store_->entries.reserve(FirstEntries);
        store_->bytes.reserve(FirstBytes);
        store_->sets.push_back({0, 0});
        set_ = 0;
    } else if (!soleOwner(store_) || store_->sets.size() != 1 ||
               (store_->garbage > CompactAbove && 2 * store_->garbage > store_->bytes.size())) {
        // Taken when the store is shared, when it holds other sets, or when garbage passes the
        // threshold and half the bytes. With 5000 bytes of garbage, a store of 9000 is rewritten
        // (10000 > 9000) and one of 12000 is not.
        auto fresh = std::make_shared<FieldStore>();
        fresh->appendSet(store_, set_);
        store_ = std::move(fresh);
        set_ = 0;
    }
    return *store_;
}

// Prefers the pool's number, which holds across stores. When the pool gives none, the name becomes
// the store's own, and own() has to come first so that it is added to the store the value will go
// to rather than to a shared one.
std::uint32_t TDFieldSet::nameKeyOf(const QString& name)
{
    if (const auto number = name_pool::intern(name))
        return *number;
    return own().addLocalName(name);
}

namespace {

// One bit in the 256-bit filter of names: the word it lies in and its mask there.
struct BloomBit {
    std::size_t word;
    std::uint64_t mask;
};

BloomBit bloomBitOf(std::uint32_t nameKey)
{
    // The multiplication spreads neighbouring numbers, and the top 8 bits give a place from 0 to
    // 255. Number 1 gives 0x9E = 158, which is word 2 (158 >> 6), bit 30 (158 & 63).
    const std::uint32_t spread = (nameKey * 0x9E3779B1u) >> 24;
    return {spread >> 6, std::uint64_t{1} << (spread & 63)};
}

// Whether the set may already have the name, marking it as had.
bool mayHaveName(FieldStore& store, const SetSpan& span, std::uint32_t nameKey)
{
    // bloomed is the entry count the filter was built for. A mismatch means entries came in
    // without passing through place(), as in a copied set, so the filter is built afresh.
    if (store.bloomed != span.count) {
        store.nameBloom.fill(0);
        for (std::uint32_t i = span.first; i < span.first + span.count; ++i) {
            const BloomBit bit = bloomBitOf(store.entries[i].nameKey());
            store.nameBloom[bit.word] |= bit.mask;
        }
        store.bloomed = span.count;
    }
    const BloomBit bit = bloomBitOf(nameKey);
    // A clear bit proves the name absent; a set one may come from another name with the same bit,
    // so the caller still has to search. Marking at once is sound because place() leaves the name
    // in the set either way.
    const bool marked = store.nameBloom[bit.word] & bit.mask;
    store.nameBloom[bit.word] |= bit.mask;
    return marked;
}

}  // namespace

// Spares the search for most new names by asking the filter first, so building a set does not
// compare each name with those before it. Requires own() to have been called, as it works on set 0
// and writes to the store in place.
void TDFieldSet::place(std::uint32_t nameKey, FieldType type, std::uint32_t offset)
{
    FieldStore& store = *store_;
    SetSpan& span = store.sets[0];
    // Built before the name's number may be swapped below. That is right for both places that
    // append with it: the swap happens when an entry with the other number exists, and then the
    // second loop replaces that entry instead.
    const std::uint32_t key = FieldEntry::keyOf(nameKey, type);
    if (!store.localNames.empty()) {
        // One text may stand under a pool number and a store's own number.
        const QString& text = store.nameOf(nameKey).text;
        const auto other = nameKey & FieldEntry::LocalName ? name_pool::find(text) : store.findLocalName(text);
        for (std::uint32_t i = span.first; other && i < span.first + span.count; ++i) {
            if (store.entries[i].nameKey() == *other)
                nameKey = *other;
        }
    }
    if (!mayHaveName(store, span, nameKey)) {
        store.entries.push_back({offset, key});
        store.bloomed = ++span.count;
        return;
    }
    // Either the name is there and its entry is reused in place, keeping the field order, or the
    // filter's bit belonged to another name and the loop ends without a match.
    for (std::uint32_t i = span.first; i < span.first + span.count; ++i) {
        FieldEntry& entry = store.entries[i];
        if (entry.nameKey() != nameKey)
            continue;
        if (entry.type() != FieldType::Sequence) {
            // The old bytes stay where they are, as moving them would shift the offsets of other
            // entries; they are counted towards the rewrite in own(). This must precede the
            // overwriting of the entry, which holds their offset.
            store.garbage += static_cast<std::uint32_t>(store.valueSize(entry.offset));
        } else {
            store.sequences[entry.offset] = {};  // lets go of the entries it held
            store.garbage += sizeof(SequenceSpan);
        }
        entry = {offset, FieldEntry::keyOf(nameKey, type)};
        return;
    }
    store.entries.push_back({offset, key});
    store.bloomed = ++span.count;
}

template <typename V>
void TDFieldSet::add(std::uint32_t nameKey, FieldType type, const V& value)
{
    // The order matters: own() may change to a fresh store, the offset is the size of its bytes
    // before appending, and the entry comes last, once the value it points to exists.
    FieldStore& store = own();
    const std::uint32_t offset = offsetFor(store.bytes);
    append(store, value);
    place(nameKey, type, offset);
}

void TDFieldSet::addSequence(std::uint32_t nameKey, const TDSequence& value)
{
    // Taken before the set is made its own: value may share this set's store,
    // which then stays behind as the copy's.
    SequenceSpan span = FieldStoreAccess::span(value);
    FieldStore& store = own();
    store.sequences.push_back(std::move(span));
    place(nameKey, FieldType::Sequence, static_cast<std::uint32_t>(store.sequences.size() - 1));
}

void TDFieldSet::AddAscii(const QString& name, const QByteArray& value)
{
    // On the wire this looks the same as a field of AddBytes; the type in the entry is what tells
    // the two apart.
    add(nameKeyOf(name), FieldType::Ascii, Text{cbor::ByteString, value});
}
// Characters outside Latin-1 do not survive the conversion; AddUtf8 is the one for such text.
void TDFieldSet::AddAscii(const QString& name, const QString& value) { AddAscii(name, value.toLatin1()); }
void TDFieldSet::AddUtf8(const QString& name, const QString& value)
{
    // The temporary from toUtf8() lives until the whole statement ends, so the view in Text stays
    // valid while add() copies it.
    add(nameKeyOf(name), FieldType::Utf8, Text{cbor::TextString, value.toUtf8()});
}
void TDFieldSet::AddUInt32(const QString& name, std::uint32_t value)
{
    add(nameKeyOf(name), FieldType::UInt32, Integer{value});
}
void TDFieldSet::AddInt32(const QString& name, std::int32_t value)
{
    add(nameKeyOf(name), FieldType::Int32, Integer{value});
}
// Written as the 64-bit signed value of the same bits, as the wire carries it.
void TDFieldSet::AddUInt64(const QString& name, std::uint64_t value)
{
    add(nameKeyOf(name), FieldType::UInt64, Integer{static_cast<std::int64_t>(value)});
}
void TDFieldSet::AddDecimal(const QString& name, double value)
{
    add(nameKeyOf(name), FieldType::Decimal, Decimal{value});
}
void TDFieldSet::AddSequence(const QString& name, const TDSequence& value) { addSequence(nameKeyOf(name), value); }
void TDFieldSet::AddBytes(const QString& name, const QByteArray& value)
{
    add(nameKeyOf(name), FieldType::Bytes, Text{cbor::ByteString, value});
}

// These overloads use the number in the name directly, so no text is looked up in the pool.
void TDFieldSet::AddAscii(FieldName name, const QByteArray& value)
{
    add(name.number(), FieldType::Ascii, Text{cbor::ByteString, value});
}
void TDFieldSet::AddAscii(FieldName name, const QString& value) { AddAscii(name, value.toLatin1()); }
void TDFieldSet::AddUtf8(FieldName name, const QString& value)
{
    add(name.number(), FieldType::Utf8, Text{cbor::TextString, value.toUtf8()});
}
void TDFieldSet::AddUInt32(FieldName name, std::uint32_t value) { add(name.number(), FieldType::UInt32, Integer{value}); }
void TDFieldSet::AddInt32(FieldName name, std::int32_t value) { add(name.number(), FieldType::Int32, Integer{value}); }
void TDFieldSet::AddUInt64(FieldName name, std::uint64_t value)
{
    add(name.number(), FieldType::UInt64, Integer{static_cast<std::int64_t>(value)});
}
void TDFieldSet::AddDecimal(FieldName name, double value) { add(name.number(), FieldType::Decimal, Decimal{value}); }
void TDFieldSet::AddSequence(FieldName name, const TDSequence& value) { addSequence(name.number(), value); }

void TDFieldSet::addFieldOf(const TDFieldSet& other, int i)
{
    // Holding the store raises its count, so if both sets share it own() below moves this set to a
    // fresh one. The bytes copied further down then never come from the vector that is growing.
    const std::shared_ptr<FieldStore> from = other.store_;  // other may be this set
    const FieldEntry entry = from->entries[from->sets[other.set_].first + static_cast<std::uint32_t>(i)];
    FieldStore& store = own();
    // Asked of the store that own() returned, because a local number from an earlier one could
    // stand for another name.
    const std::uint32_t name = store.adopt(*from, entry.nameKey());
    if (entry.type() == FieldType::Sequence) {
        store.sequences.push_back(from->sequenceAt(from, entry));
        place(name, FieldType::Sequence, static_cast<std::uint32_t>(store.sequences.size() - 1));
        return;
    }
    const std::uint32_t offset = offsetFor(store.bytes);
    // Copies the encoded value as it stands, so a number keeps the width it came in.
    store.append(from->bytes.data() + entry.offset, static_cast<std::size_t>(from->valueSize(entry.offset)));
    place(name, entry.type(), offset);
}

int TDFieldSet::FieldCount() const
{
    return store_ ? static_cast<int>(store_->sets[set_].count) : 0;
}

// Like the other methods taking an index, checks neither the index nor that there is a store; the
// caller keeps i within 0 <= i < FieldCount().
QString TDFieldSet::nameAt(int i) const
{
    const FieldStore& store = *store_;
    return store.nameOf(store.entries[store.sets[set_].first + static_cast<std::uint32_t>(i)].nameKey()).text;
}

bool TDFieldSet::isNameAt(int i, FieldName name) const
{
    const FieldStore& store = *store_;
    const std::uint32_t key = store.entries[store.sets[set_].first + static_cast<std::uint32_t>(i)].nameKey();
    // Text is compared just for a local name, which may equal a numbered one that the pool had no
    // room for earlier.
    return key == name.number() || ((key & FieldEntry::LocalName) && store.nameOf(key).text == name.text());
}

FieldType TDFieldSet::typeAt(int i) const
{
    return store_->entries[store_->sets[set_].first + static_cast<std::uint32_t>(i)].type();
}

// Tries the number first and falls back to texts when the store has names of its own, so the usual
// lookup compares integers alone.
int TDFieldSet::indexOf(FieldName name) const
{
    const int found = indexOfKey(name.number());
    if (found >= 0 || !store_ || store_->localNames.empty())
        return found;
    return indexOfLocal(name.text());
}

// A name the set holds as one of its store's own (the pool had no room for it
// when it came) found by its text.
int TDFieldSet::indexOfLocal(const QString& name) const
{
    const SetSpan span = store_->sets[set_];
    for (std::uint32_t i = 0; i < span.count; ++i) {
        const std::uint32_t key = store_->entries[span.first + i].nameKey();
        if ((key & FieldEntry::LocalName) && store_->nameOf(key).text == name)
            return static_cast<int>(i);
    }
    return -1;
}

int TDFieldSet::indexOfKey(std::uint32_t nameKey) const
{
    if (!store_)
        return -1;
    const SetSpan span = store_->sets[set_];
    const FieldEntry* entries = store_->entries.data() + span.first;
    for (std::uint32_t i = 0; i < span.count; ++i) {
        if (entries[i].nameKey() == nameKey)
            return static_cast<int>(i);
    }
    return -1;
}

int TDFieldSet::indexOf(const QString& name) const
{
    if (!store_)
        return -1;
    if (const auto number = name_pool::find(name)) {
        const int found = indexOfKey(*number);
        // With no local names in the store, a failed search by number is final. A name the pool
        // does not know can likewise only be a local one, so without those the answer is -1
        // straight away.
        if (found >= 0 || store_->localNames.empty())
            return found;
    } else if (store_->localNames.empty()) {
        return -1;
    }
    return indexOfLocal(name);
}

std::optional<FieldType> TDFieldSet::typeOf(const QString& name) const
{
    const int i = indexOf(name);
    return i < 0 ? std::nullopt : std::optional(typeAt(i));
}

std::optional<std::uint32_t> TDFieldSet::findUInt32(const QString& name) const
{
    // An absent field gives an empty optional, which is unequal to the type, so absence and a
    // wrong type leave by the same way.
    if (typeOf(name) != FieldType::UInt32)
        return std::nullopt;
    return GetUInt32(name);
}

void TDFieldSet::missing(const QString& name) const
{
    fail(QStringLiteral("Field %1 not found").arg(name));
}

int TDFieldSet::require(const QString& name) const
{
    const int i = indexOf(name);
    if (i < 0)
        missing(name);
    return i;
}

int TDFieldSet::require(FieldName name) const
{
    const int i = indexOf(name);
    if (i < 0)
        missing(name.text());
    return i;
}

namespace {

Value valueAt(const FieldStore& store, std::uint32_t set, int i)
{
    const FieldEntry entry = store.entries[store.sets[set].first + static_cast<std::uint32_t>(i)];
    // The type and a null pointer are enough for the getters: their type checks refuse a sequence
    // before the content or the number is read.
    if (entry.type() == FieldType::Sequence)  // its offset is no place in the bytes
        return {FieldType::Sequence, Head{cbor::Array, 0, 0, 0}, nullptr};
    const char* at = store.bytes.data() + entry.offset;
    return {entry.type(), cbor::readTrustedHead(at), at};
}

}  // namespace

QString TDFieldSet::asciiAt(int i) const { return asciiOf(valueAt(*store_, set_, i), nameAt(i)); }
QString TDFieldSet::utf8At(int i) const { return utf8Of(valueAt(*store_, set_, i), nameAt(i)); }
std::uint32_t TDFieldSet::uint32At(int i) const { return integerOf<std::uint32_t>(valueAt(*store_, set_, i), nameAt(i)); }
std::int32_t TDFieldSet::int32At(int i) const { return integerOf<std::int32_t>(valueAt(*store_, set_, i), nameAt(i)); }
std::uint64_t TDFieldSet::uint64At(int i) const { return integerOf<std::uint64_t>(valueAt(*store_, set_, i), nameAt(i)); }
double TDFieldSet::decimalAt(int i) const { return decimalOf(valueAt(*store_, set_, i), nameAt(i)); }

TDSequence TDFieldSet::sequenceAt(int i) const
{
    const FieldEntry entry = store_->entries[store_->sets[set_].first + static_cast<std::uint32_t>(i)];
    if (entry.type() != FieldType::Sequence)
        fail(QStringLiteral("Field %1 is not a sequence").arg(nameAt(i)));
    // The result shares the store its sets lie in, so it stays usable after this set is changed or
    // gone.
    return FieldStoreAccess::makeSequence(store_->sequenceAt(store_, entry));
}

QByteArray TDFieldSet::bytesAt(int i) const
{
    const Value value = valueAt(*store_, set_, i);
    // toByteArray() makes a copy, so the result does not depend on the store's bytes.
    if (value.type == FieldType::Bytes || value.type == FieldType::Ascii)
        return value.content().toByteArray();
    fail(QStringLiteral("Field %1 is not a byte vector").arg(nameAt(i)));
}

// The named getters are require() followed by the getter by index: a missing name throws from
// require(), a wrong type or range from the conversion.
QString TDFieldSet::GetAscii(const QString& name) const { return asciiAt(require(name)); }
QString TDFieldSet::GetUtf8(const QString& name) const { return utf8At(require(name)); }
std::uint32_t TDFieldSet::GetUInt32(const QString& name) const { return uint32At(require(name)); }
std::int32_t TDFieldSet::GetInt32(const QString& name) const { return int32At(require(name)); }
std::uint64_t TDFieldSet::GetUInt64(const QString& name) const { return uint64At(require(name)); }
double TDFieldSet::GetDecimal(const QString& name) const { return decimalAt(require(name)); }
TDSequence TDFieldSet::GetSequence(const QString& name) const { return sequenceAt(require(name)); }
QByteArray TDFieldSet::GetBytes(const QString& name) const { return bytesAt(require(name)); }

QString TDFieldSet::GetAscii(FieldName name) const { return asciiAt(require(name)); }
QString TDFieldSet::GetUtf8(FieldName name) const { return utf8At(require(name)); }
std::uint32_t TDFieldSet::GetUInt32(FieldName name) const { return uint32At(require(name)); }
std::int32_t TDFieldSet::GetInt32(FieldName name) const { return int32At(require(name)); }
std::uint64_t TDFieldSet::GetUInt64(FieldName name) const { return uint64At(require(name)); }
double TDFieldSet::GetDecimal(FieldName name) const { return decimalAt(require(name)); }
TDSequence TDFieldSet::GetSequence(FieldName name) const { return sequenceAt(require(name)); }

bool TDFieldSet::operator==(const TDFieldSet& other) const
{
    const int count = FieldCount();
    if (count != other.FieldCount())
        return false;
    for (int i = 0; i < count; ++i) {
        // Two empty sets never get here, so a null store is not followed. Order counts: the same
        // fields added in another order compare unequal.
        const FieldEntry x = store_->entries[store_->sets[set_].first + static_cast<std::uint32_t>(i)];
        const FieldEntry y = other.store_->entries[other.store_->sets[other.set_].first + static_cast<std::uint32_t>(i)];
        // Types must match exactly, so a UInt32 of 5 differs from an Int32 of 5. Names are
        // compared as texts because a local number means nothing in another store.
        if (x.type() != y.type() || nameAt(i) != other.nameAt(i) ||
            !sameValue(*store_, x, store_, *other.store_, y, other.store_))
            return false;
    }
    return true;
}

namespace {

bool sameValue(const FieldStore& a, const FieldEntry& x, const std::shared_ptr<FieldStore>& aOwner,
               const FieldStore& b, const FieldEntry& y, const std::shared_ptr<FieldStore>& bOwner)
{
    if (x.type() == FieldType::Sequence)
        return FieldStoreAccess::makeSequence(a.sequenceAt(aOwner, x)) ==
               FieldStoreAccess::makeSequence(b.sequenceAt(bOwner, y));
    const Value v{x.type(), cbor::readTrustedHead(a.bytes.data() + x.offset), a.bytes.data() + x.offset};
    const Value w{y.type(), cbor::readTrustedHead(b.bytes.data() + y.offset), b.bytes.data() + y.offset};
    // Compared as numbers, so 1.0 sent as a half equals 1.0 sent as a double. By the
    // floating-point rules a NaN is unequal even to itself, so a set holding one does not equal
    // its own copy.
    if (v.type == FieldType::Decimal)
        return v.decimal() == w.decimal();
    if (v.isNumber())
        return v.integer() == w.integer();
    return v.content() == w.content();
}

}  // namespace

// Sequences ------------------------------------------------------------------

FieldStore& TDSequence::own()
{
    if (!store_) {
        store_ = std::make_shared<FieldStore>();
        store_->entries.reserve(FirstEntries);
        store_->bytes.reserve(FirstBytes);
        store_->sets.reserve(FirstSets);
        first_ = 0;
        // Appending needs the sequence to be exactly the sets of its store, from the first to the
        // last. One covering sets 3 and 4 of a larger store has them copied to 0 and 1, so that
        // the next set lands right behind them.
        count_ = 0;
    } else if (!soleOwner(store_) || first_ != 0 || count_ != store_->sets.size()) {
        auto fresh = std::make_shared<FieldStore>();
        fresh->sets.reserve(count_);
        for (std::uint32_t i = 0; i < count_; ++i)
            fresh->appendSet(store_, first_ + i);
        store_ = std::move(fresh);
        first_ = 0;
    }
    return *store_;
}

TDSequence::TDSequence(const std::vector<TDFieldSet>& entries)
{
    for (const TDFieldSet& entry : entries)
        AddEntry(entry);
}

void TDSequence::AddEntry(const TDFieldSet& entry)
{
    // Holding the entry's store makes own() move to a fresh one if it is also this sequence's, so
    // appendSet() never reads from the store it is growing.
    const std::shared_ptr<FieldStore> from = FieldStoreAccess::store(entry);  // entry may share this store
    FieldStore& store = own();
    // A set that never had a field has no store; it still gets a place with no entries, so that
    // Size() and the indexes count it.
    if (from)
        store.appendSet(from, FieldStoreAccess::set(entry));
    else
        store.sets.push_back({static_cast<std::uint32_t>(store.entries.size()), 0});
    ++count_;
}

TDFieldSet TDSequence::GetEntryByIndex(int index) const
{
    if (index < 0 || index >= Size())
        fail(QStringLiteral("Sequence index %1 outside 0..%2").arg(index).arg(Size() - 1));
    // The set shares the sequence's store, so nothing is copied here. Adding to the set later
    // gives it a store of its own and leaves the sequence as it was; adding to the sequence while
    // the set is held copies the sequence's store first.
    return FieldStoreAccess::makeSet(store_, first_ + static_cast<std::uint32_t>(index));
}

TDFieldSet TDSequence::Entries::operator[](std::size_t index) const
{
    if (index >= sequence_.count_)
        fail(QStringLiteral("Sequence index %1 outside 0..%2").arg(index).arg(static_cast<int>(sequence_.count_) - 1));
    return FieldStoreAccess::makeSet(sequence_.store_, sequence_.first_ + static_cast<std::uint32_t>(index));
}

bool TDSequence::operator==(const TDSequence& other) const
{
    if (count_ != other.count_)
        return false;
    for (std::uint32_t i = 0; i < count_; ++i) {
        if (!(GetEntryByIndex(static_cast<int>(i)) == other.GetEntryByIndex(static_cast<int>(i))))
            return false;
    }
    return true;
}

// The default covers absence alone: a field that is there but does not read as the asked type
// still throws FieldError, in this and the two functions below.
std::uint32_t GetUInt32Optional(const TDFieldSet& set, const QString& name)
{
    return set.IsHasField(name) ? set.GetUInt32(name) : 0;
}

double GetDecimalOptional(const TDFieldSet& set, const QString& name)
{
    return set.IsHasField(name) ? set.GetDecimal(name) : 0;
}

QString GetStringOptional(const TDFieldSet& set, const QString& name)
{
    // GetUtf8 reads texts, so a numeric field under this name throws rather than being turned into
    // text.
    return set.IsHasField(name) ? set.GetUtf8(name) : QStringLiteral("0");
}

}  // namespace qpl
