#pragma once

#include "qpl_export.h"

#include "qpl/FieldNames.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

// The typed, named fields that requests, replies and publications carry.
//
// A field set is flat: its values are kept as the bytes they travel as, with a
// small index of (name number, type, offset) beside them. A set decoded from a
// frame points into the frame's bytes, and so do its sequences; a set being
// built writes its values straight into the form an encoder copies. Copies of
// a set share its bytes until one of them changes.
namespace qpl {

// A getter asked for a field the set lacks, or of a type it cannot read as.
class QPL_EXPORT FieldError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class FieldType : std::uint8_t { Ascii, Utf8, UInt32, Int32, UInt64, Decimal, Sequence, Bytes };

struct FieldStore;
class TDFieldSet;

// An ordered list of field sets.
class QPL_EXPORT TDSequence {
public:
    TDSequence() = default;
    explicit TDSequence(int /*version*/) {}
    explicit TDSequence(const std::vector<TDFieldSet>& entries);

    void AddEntry(const TDFieldSet& entry);
    int Size() const { return static_cast<int>(count_); }
    // Entry index; throws FieldError for an index outside the sequence.
    TDFieldSet GetEntryByIndex(int index) const;

    // The entries as a range of sets that share the sequence's bytes; it keeps
    // them alive, so a range of a temporary sequence may be walked.
    class Entries;
    Entries entries() const;

    bool operator==(const TDSequence& other) const;

private:
    friend struct FieldStoreAccess;
    TDSequence(std::shared_ptr<FieldStore> store, std::uint32_t first, std::uint32_t count)
        : store_(std::move(store)), first_(first), count_(count)
    {
    }
    FieldStore& own();

    std::shared_ptr<FieldStore> store_;  // null while empty
    std::uint32_t first_ = 0;            // the first entry's set in the store
    std::uint32_t count_ = 0;
};

// Fields in the order they were added; adding a name again replaces its value
// in its first position.
class QPL_EXPORT TDFieldSet {
public:
    TDFieldSet() = default;
    explicit TDFieldSet(int /*version*/) {}

    void AddAscii(const QString& name, const QByteArray& value);
    void AddAscii(const QString& name, const QString& value);
    void AddUtf8(const QString& name, const QString& value);
    void AddUInt32(const QString& name, std::uint32_t value);
    void AddInt32(const QString& name, std::int32_t value);
    void AddUInt64(const QString& name, std::uint64_t value);
    void AddDecimal(const QString& name, double value);
    void AddSequence(const QString& name, const TDSequence& value);
    void AddBytes(const QString& name, const QByteArray& value);

    // The same, for names numbered ahead.
    void AddAscii(FieldName name, const QByteArray& value);
    void AddAscii(FieldName name, const QString& value);
    void AddUtf8(FieldName name, const QString& value);
    void AddUInt32(FieldName name, std::uint32_t value);
    void AddInt32(FieldName name, std::int32_t value);
    void AddUInt64(FieldName name, std::uint64_t value);
    void AddDecimal(FieldName name, double value);
    void AddSequence(FieldName name, const TDSequence& value);

    // Getters throw FieldError for a missing field or a value they cannot
    // read: a text is read as Ascii or Utf8, a byte vector as Bytes or Ascii,
    // an integer as any integer type whose range holds it, a decimal as any number.
    QString GetAscii(const QString& name) const;
    QString GetUtf8(const QString& name) const;
    std::uint32_t GetUInt32(const QString& name) const;
    std::int32_t GetInt32(const QString& name) const;
    std::uint64_t GetUInt64(const QString& name) const;
    double GetDecimal(const QString& name) const;
    TDSequence GetSequence(const QString& name) const;
    QByteArray GetBytes(const QString& name) const;

    QString GetAscii(FieldName name) const;
    QString GetUtf8(FieldName name) const;
    std::uint32_t GetUInt32(FieldName name) const;
    std::int32_t GetInt32(FieldName name) const;
    std::uint64_t GetUInt64(FieldName name) const;
    double GetDecimal(FieldName name) const;
    TDSequence GetSequence(FieldName name) const;

    bool IsHasField(const QString& name) const { return indexOf(name) >= 0; }
    bool IsHasField(FieldName name) const { return indexOf(name) >= 0; }
    // The position of a field, or -1.
    int indexOf(const QString& name) const;
    int indexOf(FieldName name) const;
    std::optional<FieldType> typeOf(const QString& name) const;
    // The value of a UInt32 field; nothing when it is absent or of another
    // type. Never throws: for what a peer may send in any form.
    std::optional<std::uint32_t> findUInt32(const QString& name) const;

    int FieldCount() const;
    // Field i (0 <= i < FieldCount()) in the order of adding, read by the
    // rules of the getters above.
    QString nameAt(int i) const;
    // Whether field i goes by name: no text compared for a numbered name.
    bool isNameAt(int i, FieldName name) const;
    FieldType typeAt(int i) const;
    QString asciiAt(int i) const;
    QString utf8At(int i) const;
    std::uint32_t uint32At(int i) const;
    std::int32_t int32At(int i) const;
    std::uint64_t uint64At(int i) const;
    double decimalAt(int i) const;
    TDSequence sequenceAt(int i) const;
    QByteArray bytesAt(int i) const;
    // Adds field i of other, name and value, as if added by its own adder.
    void addFieldOf(const TDFieldSet& other, int i);

    void Clear()
    {
        store_.reset();
        set_ = 0;
    }

    // Same names in the same order with equal values (numbers compared as
    // numbers, whatever their width on the wire).
    bool operator==(const TDFieldSet& other) const;

private:
    friend struct FieldStoreAccess;
    TDFieldSet(std::shared_ptr<FieldStore> store, std::uint32_t set) : store_(std::move(store)), set_(set) {}
    FieldStore& own();
    // Gives the value just appended to the store's bytes (or, for a sequence,
    // its span) its entry: the name's own if the set has it, else a new one.
    void place(std::uint32_t nameKey, FieldType type, std::uint32_t offset);
    std::uint32_t nameKeyOf(const QString& name);
    template <typename Value>
    void add(std::uint32_t nameKey, FieldType type, const Value& value);
    void addSequence(std::uint32_t nameKey, const TDSequence& value);
    int indexOfKey(std::uint32_t nameKey) const;
    int indexOfLocal(const QString& name) const;
    int require(const QString& name) const;
    int require(FieldName name) const;
    [[noreturn]] void missing(const QString& name) const;

    std::shared_ptr<FieldStore> store_;  // null while empty
    std::uint32_t set_ = 0;              // the set's place among the store's sets
};

class QPL_EXPORT TDSequence::Entries {
public:
    class iterator {
    public:
        using iterator_category = std::input_iterator_tag;
        using value_type = TDFieldSet;
        using difference_type = std::ptrdiff_t;
        using reference = TDFieldSet;
        using pointer = void;

        iterator() = default;
        iterator(const Entries* entries, std::uint32_t index) : entries_(entries), index_(index) {}
        TDFieldSet operator*() const { return (*entries_)[index_]; }
        iterator& operator++()
        {
            ++index_;
            return *this;
        }
        iterator operator++(int)
        {
            iterator before = *this;
            ++index_;
            return before;
        }
        bool operator==(const iterator& other) const { return index_ == other.index_; }

    private:
        const Entries* entries_ = nullptr;
        std::uint32_t index_ = 0;
    };

    explicit Entries(const TDSequence& sequence) : sequence_(sequence) {}
    std::size_t size() const { return sequence_.count_; }
    bool empty() const { return sequence_.count_ == 0; }
    TDFieldSet operator[](std::size_t index) const;
    TDFieldSet front() const { return (*this)[0]; }
    iterator begin() const { return {this, 0}; }
    iterator end() const { return {this, sequence_.count_}; }

private:
    TDSequence sequence_;
};

inline TDSequence::Entries TDSequence::entries() const
{
    return Entries(*this);
}

// A message is a field set.
using TDMessage = TDFieldSet;

// Optional getters of the data centre: 0, or "0" for texts, when the field is absent.
QPL_EXPORT std::uint32_t GetUInt32Optional(const TDFieldSet& set, const QString& name);
QPL_EXPORT double GetDecimalOptional(const TDFieldSet& set, const QString& name);
QPL_EXPORT QString GetStringOptional(const TDFieldSet& set, const QString& name);

}  // namespace qpl
