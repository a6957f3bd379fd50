#pragma once

#include "qpl_export.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <stdexcept>
#include <variant>
#include <vector>

// The typed, named fields that requests, replies and publications carry.
namespace qpl {

// A getter asked for a field the set lacks, or of a type it cannot read as.
class QPL_EXPORT FieldError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class FieldType : std::uint8_t { Ascii, Utf8, UInt32, Int32, UInt64, Decimal, Sequence, Bytes };

class TDFieldSet;

// An ordered list of field sets.
class QPL_EXPORT TDSequence {
public:
    TDSequence() = default;
    explicit TDSequence(int /*version*/) {}
    explicit TDSequence(std::vector<TDFieldSet> entries) : entries_(std::move(entries)) {}

    void AddEntry(const TDFieldSet& entry);
    int Size() const { return static_cast<int>(entries_.size()); }
    // A copy of entry i; throws FieldError for an index outside the sequence.
    TDFieldSet GetEntryByIndex(int index) const;
    const std::vector<TDFieldSet>& entries() const& { return entries_; }
    // GetSequence() returns a copy: looping over its entries directly would
    // walk a destroyed temporary.
    const std::vector<TDFieldSet>& entries() const&& = delete;

    bool operator==(const TDSequence& other) const;

private:
    std::vector<TDFieldSet> entries_;
};

struct AsciiText {
    QByteArray value;
    bool operator==(const AsciiText&) const = default;
};
struct ByteVector {
    QByteArray value;
    bool operator==(const ByteVector&) const = default;
};

using FieldValue = std::variant<AsciiText, QString, std::uint32_t, std::int32_t, std::uint64_t, double, TDSequence, ByteVector>;

struct Field {
    QString name;
    FieldValue value;
    FieldType type() const { return static_cast<FieldType>(value.index()); }
    bool operator==(const Field&) const = default;
};

// Fields in the order they were added; adding a name again replaces its value.
class QPL_EXPORT TDFieldSet {
public:
    TDFieldSet() = default;
    explicit TDFieldSet(int /*version*/) {}
    // The fields in order, as if added one by one; quicker than adding them
    // for many fields.
    explicit TDFieldSet(std::vector<Field> fields);

    void AddAscii(const QString& name, const QByteArray& value);
    void AddAscii(const QString& name, const QString& value);
    void AddUtf8(const QString& name, const QString& value);
    void AddUInt32(const QString& name, std::uint32_t value);
    void AddInt32(const QString& name, std::int32_t value);
    void AddUInt64(const QString& name, std::uint64_t value);
    void AddDecimal(const QString& name, double value);
    void AddSequence(const QString& name, const TDSequence& value);
    void AddBytes(const QString& name, const QByteArray& value);
    void Add(const QString& name, FieldValue value);

    // Getters throw FieldError for a missing field or a value they cannot read.
    QString GetAscii(const QString& name) const;
    QString GetUtf8(const QString& name) const;
    std::uint32_t GetUInt32(const QString& name) const;
    std::int32_t GetInt32(const QString& name) const;
    std::uint64_t GetUInt64(const QString& name) const;
    double GetDecimal(const QString& name) const;
    TDSequence GetSequence(const QString& name) const;
    QByteArray GetBytes(const QString& name) const;

    bool IsHasField(const QString& name) const { return find(name) != nullptr; }
    const FieldValue* find(const QString& name) const;
    const std::vector<Field>& fields() const& { return fields_ ? *fields_ : noFields(); }
    // Looping over the fields of a set just read out of another would walk a
    // destroyed temporary.
    const std::vector<Field>& fields() const&& = delete;
    int FieldCount() const { return static_cast<int>(fields().size()); }
    void Clear() { fields_.reset(); }

    bool operator==(const TDFieldSet& other) const { return fields() == other.fields(); }

private:
    friend class FieldSetBuilder;
    static const std::vector<Field>& noFields();
    // The fields, no longer shared with a copy.
    std::vector<Field>& ownFields();
    const FieldValue& require(const QString& name) const;

    // Shared by the copies until one of them changes: a set is copied into
    // every frame and inbox that carries it. Null while empty.
    std::shared_ptr<std::vector<Field>> fields_;
};

// Builds a field set from fields in order, as if added one by one, in time
// linear in the fields: a table of the names' hashes finds a repeated name,
// whose value then replaces the earlier one in its first position. Callers
// that know a name's hash (the frame decoder keeps those of the names it has
// seen) spare hashing it again.
class QPL_EXPORT FieldSetBuilder {
public:
    // Room for expected fields; more may come.
    explicit FieldSetBuilder(size_t expected = 0);
    FieldSetBuilder(const FieldSetBuilder&) = delete;
    FieldSetBuilder& operator=(const FieldSetBuilder&) = delete;

    static size_t hashOf(const QString& name);
    // hash is hashOf(name).
    void add(QString name, size_t hash, FieldValue value);
    // The set; the builder is spent.
    TDFieldSet take();

private:
    // Small, so that the table of a quote's fields is quick to allocate.
    // Zeroed where the table is made; the inline slots a small table leaves
    // unused are never written.
    struct Slot {
        std::uint32_t hash;      // the low bits of the name's hash
        std::uint32_t position;  // 1 + the field's index; 0 for a free slot
    };
    // The table of a usual set lives in the builder: allocating it cost as
    // much as building a small set.
    static constexpr size_t InlineSlots = 64;

    void place(std::uint32_t hash, std::uint32_t position);
    void grow();

    std::vector<Field> fields_;
    std::array<Slot, InlineSlots> inlineSlots_;
    std::vector<Slot> largerSlots_;
    std::span<Slot> slots_;  // open addressing, at most half full: one of the two above
};

// A message is a field set.
using TDMessage = TDFieldSet;

// Optional getters of the data centre: 0, or "0" for texts, when the field is absent.
QPL_EXPORT std::uint32_t GetUInt32Optional(const TDFieldSet& set, const QString& name);
QPL_EXPORT double GetDecimalOptional(const TDFieldSet& set, const QString& name);
QPL_EXPORT QString GetStringOptional(const TDFieldSet& set, const QString& name);

}  // namespace qpl
