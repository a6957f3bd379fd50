#pragma once

#include "qpl_export.h"

#include "qpl/FieldSet.h"
#include "qpl/detail/NamePool.h"

#include <QByteArray>
#include <QHash>
#include <QString>

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

// What field sets and sequences share: value bytes and the index over them.
namespace qpl {

// One field: where its value starts and which name and type it has. A
// sequence's value is the number of its span instead of an offset.
struct FieldEntry {
    std::uint32_t offset;
    std::uint32_t key;  // type << TypeShift | LocalName? | name number

    static constexpr std::uint32_t TypeShift = 28;
    static constexpr std::uint32_t LocalName = 1u << 27;
    static constexpr std::uint32_t NameMask = LocalName - 1;

    FieldType type() const { return static_cast<FieldType>(key >> TypeShift); }
    std::uint32_t nameKey() const { return key & (LocalName | NameMask); }
    static std::uint32_t keyOf(std::uint32_t nameKey, FieldType type)
    {
        return static_cast<std::uint32_t>(type) << TypeShift | nameKey;
    }
};
static_assert(sizeof(FieldEntry) == 8);

// The fields of one set: entries [first, first + count).
struct SetSpan {
    std::uint32_t first;
    std::uint32_t count;
};

// The entries of one sequence: sets [firstSet, firstSet + count) of store, or
// of the store holding the span when store is null.
struct SequenceSpan {
    std::shared_ptr<FieldStore> store;
    std::uint32_t firstSet;
    std::uint32_t count;
};

struct FieldStore {
    std::vector<char> bytes;  // the values, as CBOR items
    std::vector<FieldEntry> entries;
    std::vector<SetSpan> sets;
    std::vector<SequenceSpan> sequences;
    // Names the process's pool had no room for, numbered in this store.
    std::vector<name_pool::Name> localNames;
    QHash<QString, std::uint32_t> localKeys;  // their keys by text
    // Bytes of values since replaced.
    std::uint32_t garbage = 0;
    // Of a set being built, the names its first `bloomed` fields may have: a
    // new name is found new without a scan of the set.
    std::array<std::uint64_t, 4> nameBloom{};
    std::uint32_t bloomed = 0;

    const name_pool::Name& nameOf(std::uint32_t nameKey) const
    {
        if (nameKey & FieldEntry::LocalName)
            return localNames[nameKey & FieldEntry::NameMask];
        return name_pool::name(nameKey);
    }
    void append(const char* from, std::size_t size) { bytes.insert(bytes.end(), from, from + size); }
    // A name of another store, as this one knows it.
    std::uint32_t adopt(const FieldStore& from, std::uint32_t nameKey);
    // The key of a name numbered in this store, numbering it when new; throws
    // std::length_error when the store cannot number another.
    std::uint32_t addLocalName(const QString& text);
    std::optional<std::uint32_t> findLocalName(const QString& text) const;
    // The bytes of the value at offset: its head, and a string's content.
    int valueSize(std::uint32_t offset) const;
    // Appends a copy of set of from (whose owner is fromOwner) as a new set.
    void appendSet(const std::shared_ptr<FieldStore>& fromOwner, std::uint32_t set);
    // The span of a sequence value held by this store, owned by owner.
    SequenceSpan sequenceAt(const std::shared_ptr<FieldStore>& owner, const FieldEntry& entry) const;
};

// What the wire needs of field sets beyond their public face.
struct FieldStoreAccess {
    static const std::shared_ptr<FieldStore>& store(const TDFieldSet& set) { return set.store_; }
    static std::uint32_t set(const TDFieldSet& set) { return set.set_; }
    static TDFieldSet makeSet(std::shared_ptr<FieldStore> store, std::uint32_t set)
    {
        return TDFieldSet(std::move(store), set);
    }
    static SequenceSpan span(const TDSequence& sequence) { return {sequence.store_, sequence.first_, sequence.count_}; }
    static TDSequence makeSequence(SequenceSpan span)
    {
        return TDSequence(std::move(span.store), span.firstSet, span.count);
    }
};

}  // namespace qpl
