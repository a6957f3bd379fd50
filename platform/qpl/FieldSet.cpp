#include "qpl/FieldSet.h"

#include <QHashFunctions>

#include <algorithm>
#include <limits>
#include <optional>
#include <unordered_map>
#include <utility>

namespace qpl {
namespace {

[[noreturn]] void fail(const QString& message)
{
    throw FieldError(message.toStdString());
}

// Any integer field read as a 64-bit signed value; nothing for other types.
std::optional<long double> numberOf(const FieldValue& value)
{
    if (const auto* v = std::get_if<std::uint32_t>(&value))
        return *v;
    if (const auto* v = std::get_if<std::int32_t>(&value))
        return *v;
    if (const auto* v = std::get_if<std::uint64_t>(&value))
        return static_cast<long double>(*v);
    if (const auto* v = std::get_if<double>(&value))
        return *v;
    return std::nullopt;
}

// Whether two fields share a name: sorted by hash, equal names end up next
// to each other.
template <typename Integer>
Integer integerOf(const FieldValue& value, const QString& name)
{
    if (std::holds_alternative<double>(value))
        fail(QStringLiteral("Field %1 is a decimal, not an integer").arg(name));
    const auto number = numberOf(value);
    if (!number)
        fail(QStringLiteral("Field %1 is not a number").arg(name));
    if (*number < static_cast<long double>(std::numeric_limits<Integer>::min()) ||
        *number > static_cast<long double>(std::numeric_limits<Integer>::max()))
        fail(QStringLiteral("Field %1 is out of range").arg(name));
    if (const auto* v = std::get_if<std::uint64_t>(&value))
        return static_cast<Integer>(*v);
    return static_cast<Integer>(*number);
}

}  // namespace

void TDSequence::AddEntry(const TDFieldSet& entry)
{
    entries_.push_back(entry);
}

TDFieldSet TDSequence::GetEntryByIndex(int index) const
{
    if (index < 0 || index >= Size())
        fail(QStringLiteral("Sequence index %1 outside 0..%2").arg(index).arg(Size() - 1));
    return entries_[static_cast<size_t>(index)];
}

bool TDSequence::operator==(const TDSequence& other) const
{
    return entries_ == other.entries_;
}

TDFieldSet::TDFieldSet(std::vector<Field> fields)
{
    // One pass with a table of positions, so that a list full of repeated
    // names costs no more than one without.
    std::unordered_map<QString, size_t> positions;
    positions.reserve(fields.size());
    fields_.reserve(fields.size());
    for (Field& field : fields) {
        const auto [position, added] = positions.emplace(field.name, fields_.size());
        if (added)
            fields_.push_back(std::move(field));
        else
            fields_[position->second].value = std::move(field.value);
    }
}

void TDFieldSet::Add(const QString& name, FieldValue value)
{
    const auto found = std::find_if(fields_.begin(), fields_.end(), [&](const Field& f) { return f.name == name; });
    if (found != fields_.end())
        found->value = std::move(value);
    else
        fields_.push_back({name, std::move(value)});
}

void TDFieldSet::AddAscii(const QString& name, const QByteArray& value) { Add(name, AsciiText{value}); }
void TDFieldSet::AddAscii(const QString& name, const QString& value) { Add(name, AsciiText{value.toLatin1()}); }
void TDFieldSet::AddUtf8(const QString& name, const QString& value) { Add(name, value); }
void TDFieldSet::AddUInt32(const QString& name, std::uint32_t value) { Add(name, value); }
void TDFieldSet::AddInt32(const QString& name, std::int32_t value) { Add(name, value); }
void TDFieldSet::AddUInt64(const QString& name, std::uint64_t value) { Add(name, value); }
void TDFieldSet::AddDecimal(const QString& name, double value) { Add(name, value); }
void TDFieldSet::AddSequence(const QString& name, const TDSequence& value) { Add(name, value); }
void TDFieldSet::AddBytes(const QString& name, const QByteArray& value) { Add(name, ByteVector{value}); }

const FieldValue* TDFieldSet::find(const QString& name) const
{
    const auto found = std::find_if(fields_.begin(), fields_.end(), [&](const Field& f) { return f.name == name; });
    return found == fields_.end() ? nullptr : &found->value;
}

const FieldValue& TDFieldSet::require(const QString& name) const
{
    if (const FieldValue* value = find(name))
        return *value;
    fail(QStringLiteral("Field %1 not found").arg(name));
}

QString TDFieldSet::GetAscii(const QString& name) const
{
    const FieldValue& value = require(name);
    if (const auto* text = std::get_if<AsciiText>(&value))
        return QString::fromLatin1(text->value);
    if (const auto* text = std::get_if<QString>(&value))
        return *text;
    fail(QStringLiteral("Field %1 is not a text").arg(name));
}

QString TDFieldSet::GetUtf8(const QString& name) const
{
    const FieldValue& value = require(name);
    if (const auto* text = std::get_if<QString>(&value))
        return *text;
    if (const auto* text = std::get_if<AsciiText>(&value))
        return QString::fromUtf8(text->value);
    fail(QStringLiteral("Field %1 is not a text").arg(name));
}

std::uint32_t TDFieldSet::GetUInt32(const QString& name) const { return integerOf<std::uint32_t>(require(name), name); }
std::int32_t TDFieldSet::GetInt32(const QString& name) const { return integerOf<std::int32_t>(require(name), name); }
std::uint64_t TDFieldSet::GetUInt64(const QString& name) const { return integerOf<std::uint64_t>(require(name), name); }

double TDFieldSet::GetDecimal(const QString& name) const
{
    const auto number = numberOf(require(name));
    if (!number)
        fail(QStringLiteral("Field %1 is not a number").arg(name));
    return static_cast<double>(*number);
}

TDSequence TDFieldSet::GetSequence(const QString& name) const
{
    if (const auto* sequence = std::get_if<TDSequence>(&require(name)))
        return *sequence;
    fail(QStringLiteral("Field %1 is not a sequence").arg(name));
}

QByteArray TDFieldSet::GetBytes(const QString& name) const
{
    const FieldValue& value = require(name);
    if (const auto* bytes = std::get_if<ByteVector>(&value))
        return bytes->value;
    if (const auto* text = std::get_if<AsciiText>(&value))
        return text->value;
    fail(QStringLiteral("Field %1 is not a byte vector").arg(name));
}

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
    return set.IsHasField(name) ? set.GetUtf8(name) : QStringLiteral("0");
}

}  // namespace qpl
