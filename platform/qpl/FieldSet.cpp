#include "qpl/FieldSet.h"

#include <QHashFunctions>

#include <algorithm>
#include <bit>
#include <limits>
#include <optional>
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
    FieldSetBuilder builder(fields.size());
    for (Field& field : fields) {
        const size_t hash = FieldSetBuilder::hashOf(field.name);
        builder.add(std::move(field.name), hash, std::move(field.value));
    }
    *this = builder.take();
}

FieldSetBuilder::FieldSetBuilder(size_t expected)
{
    fields_.reserve(expected);
    const size_t tableSize = std::bit_ceil(std::max<size_t>(2 * expected, 8));
    if (tableSize <= InlineSlots) {
        slots_ = std::span(inlineSlots_).first(tableSize);
        std::ranges::fill(slots_, Slot{0, 0});
    } else {
        largerSlots_.resize(tableSize);
        slots_ = largerSlots_;
    }
}

size_t FieldSetBuilder::hashOf(const QString& name)
{
    return qHash(name, QHashSeed::globalSeed());
}

void FieldSetBuilder::add(QString name, size_t fullHash, FieldValue value)
{
    const auto hash = static_cast<std::uint32_t>(fullHash);
    const size_t mask = slots_.size() - 1;
    for (size_t i = hash & mask;; i = (i + 1) & mask) {
        const Slot& slot = slots_[i];
        if (slot.position == 0)
            break;
        Field& earlier = fields_[slot.position - 1];
        if (slot.hash == hash && earlier.name == name) {
            earlier.value = std::move(value);
            return;
        }
    }
    fields_.push_back({std::move(name), std::move(value)});
    if (2 * fields_.size() > slots_.size())
        grow();
    place(hash, static_cast<std::uint32_t>(fields_.size()));
}

TDFieldSet FieldSetBuilder::take()
{
    TDFieldSet set;
    if (!fields_.empty())
        set.fields_ = std::make_shared<std::vector<Field>>(std::move(fields_));
    return set;
}

void FieldSetBuilder::place(std::uint32_t hash, std::uint32_t position)
{
    const size_t mask = slots_.size() - 1;
    size_t i = hash & mask;
    while (slots_[i].position != 0)
        i = (i + 1) & mask;
    slots_[i] = {hash, position};
}

void FieldSetBuilder::grow()
{
    std::vector<Slot> larger(2 * slots_.size());
    larger.swap(largerSlots_);
    const std::span<const Slot> old = slots_;
    slots_ = largerSlots_;
    for (const Slot& slot : old) {
        if (slot.position != 0)
            place(slot.hash, slot.position);
    }
}

void TDFieldSet::Add(const QString& name, FieldValue value)
{
    std::vector<Field>& fields = ownFields();
    const auto found = std::ranges::find(fields, name, &Field::name);
    if (found != fields.end())
        found->value = std::move(value);
    else
        fields.push_back({name, std::move(value)});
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
    const std::vector<Field>& all = fields();
    const auto found = std::ranges::find(all, name, &Field::name);
    return found == all.end() ? nullptr : &found->value;
}

const std::vector<Field>& TDFieldSet::noFields()
{
    static const std::vector<Field> none;
    return none;
}

std::vector<Field>& TDFieldSet::ownFields()
{
    if (!fields_)
        fields_ = std::make_shared<std::vector<Field>>();
    else if (fields_.use_count() > 1)
        fields_ = std::make_shared<std::vector<Field>>(*fields_);
    return *fields_;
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
