#pragma once

#include "qpl/FieldSet.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <variant>
#include <vector>

// Field sets as the tests write and compare them.
namespace qpl_testing {

inline QStringList fieldNames(const qpl::TDFieldSet& set)
{
    QStringList names;
    for (int i = 0; i < set.FieldCount(); ++i)
        names << set.nameAt(i);
    return names;
}

// The set with its fields in the reverse order.
inline qpl::TDFieldSet reversed(const qpl::TDFieldSet& set)
{
    qpl::TDFieldSet backwards;
    for (int i = set.FieldCount() - 1; i >= 0; --i)
        backwards.addFieldOf(set, i);
    return backwards;
}

inline qpl::TDFieldSet without(const qpl::TDFieldSet& set, const QString& name)
{
    qpl::TDFieldSet rest;
    for (int i = 0; i < set.FieldCount(); ++i) {
        if (set.nameAt(i) != name)
            rest.addFieldOf(set, i);
    }
    return rest;
}

inline std::vector<qpl::TDFieldSet> entriesOf(const qpl::TDSequence& sequence)
{
    const qpl::TDSequence::Entries entries = sequence.entries();
    return {entries.begin(), entries.end()};
}

// A value written out in a test: a QByteArray is an Ascii field, a QString a
// Utf8 one.
using TestValue = std::variant<std::uint32_t, std::int32_t, std::uint64_t, double, QByteArray, QString>;

struct TestField {
    QString name;
    TestValue value;
};

inline void addField(qpl::TDFieldSet& set, const QString& name, const TestValue& value)
{
    std::visit(
        [&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::uint32_t>)
                set.AddUInt32(name, v);
            else if constexpr (std::is_same_v<T, std::int32_t>)
                set.AddInt32(name, v);
            else if constexpr (std::is_same_v<T, std::uint64_t>)
                set.AddUInt64(name, v);
            else if constexpr (std::is_same_v<T, double>)
                set.AddDecimal(name, v);
            else if constexpr (std::is_same_v<T, QByteArray>)
                set.AddAscii(name, v);
            else
                set.AddUtf8(name, v);
        },
        value);
}

inline qpl::TDFieldSet fieldSetOf(const std::vector<TestField>& fields)
{
    qpl::TDFieldSet set;
    for (const TestField& field : fields)
        addField(set, field.name, field.value);
    return set;
}

// The set with the field added, or its value replaced.
inline qpl::TDFieldSet with(qpl::TDFieldSet set, const QString& name, const TestValue& value)
{
    addField(set, name, value);
    return set;
}

}  // namespace qpl_testing
