#include "qpl/detail/NamePool.h"

#include "qpl/FieldNames.h"

#include <QHash>

#include <array>
#include <atomic>
#include <deque>
#include <memory>
#include <mutex>
#include <stdexcept>

namespace qpl::name_pool {
namespace {

constexpr std::uint32_t ChunkBits = 10;
constexpr std::uint32_t ChunkSize = 1u << ChunkBits;

class Pool {
public:
    std::optional<std::uint32_t> intern(QStringView text, std::uint32_t limit)
    {
        std::lock_guard lock(mutex_);
        if (const auto found = numbers_.constFind(text.toString()); found != numbers_.constEnd())
            return *found;
        if (count_ >= limit || count_ >= Capacity)
            return std::nullopt;
        const std::uint32_t number = count_;
        std::unique_ptr<Name[]>& chunk = chunks_[number >> ChunkBits];
        if (!chunk) {
            chunk = std::make_unique<Name[]>(ChunkSize);
            published_[number >> ChunkBits].store(chunk.get(), std::memory_order_release);
        }
        // A view on text that never moves: copies of the name count no references.
        const std::u16string& kept = texts_.emplace_back(text.utf16(), static_cast<std::size_t>(text.size()));
        const QString view = QString::fromRawData(reinterpret_cast<const QChar*>(kept.data()), text.size());
        chunk[number & (ChunkSize - 1)] = {view, hashOf(text)};
        numbers_.insert(chunk[number & (ChunkSize - 1)].text, number);
        ++count_;
        return number;
    }

    std::optional<std::uint32_t> find(QStringView text)
    {
        std::lock_guard lock(mutex_);
        if (const auto found = numbers_.constFind(text.toString()); found != numbers_.constEnd())
            return *found;
        return std::nullopt;
    }

    const Name& name(std::uint32_t number) const
    {
        return published_[number >> ChunkBits].load(std::memory_order_acquire)[number & (ChunkSize - 1)];
    }

private:
    std::mutex mutex_;
    QHash<QString, std::uint32_t> numbers_;
    std::uint32_t count_ = 0;
    std::deque<std::u16string> texts_;
    std::array<std::unique_ptr<Name[]>, Capacity / ChunkSize> chunks_;
    std::array<std::atomic<const Name*>, Capacity / ChunkSize> published_{};
};

Pool& pool()
{
    static Pool* const instance = new Pool;  // outlives every thread's last field set
    return *instance;
}

// Each thread remembers the names it used last by their hash, so that adding
// or reading by text takes the pool's lock only for a name new to the thread.
struct RecentNames {
    static constexpr std::size_t Slots = 512;
    struct Slot {
        std::size_t hash = 0;
        std::uint32_t number = Capacity;  // none
    };
    std::array<Slot, Slots> remembered;

    Slot& slotOf(std::size_t hash) { return remembered[hash & (Slots - 1)]; }
    std::optional<std::uint32_t> lookUp(QStringView text, std::size_t hash)
    {
        const Slot& slot = slotOf(hash);
        if (slot.number != Capacity && slot.hash == hash && pool().name(slot.number).text == text)
            return slot.number;
        return std::nullopt;
    }
};

thread_local RecentNames recent;

}  // namespace

std::size_t hashOf(QStringView text)
{
    return qHash(text, 0);
}

std::optional<std::uint32_t> intern(QStringView text, std::uint32_t limit)
{
    const std::size_t hash = hashOf(text);
    if (const auto known = recent.lookUp(text, hash))
        return known;
    const auto number = pool().intern(text, limit);
    if (number)
        recent.slotOf(hash) = {hash, *number};
    return number;
}

std::optional<std::uint32_t> find(QStringView text)
{
    const std::size_t hash = hashOf(text);
    if (const auto known = recent.lookUp(text, hash))
        return known;
    const auto number = pool().find(text);
    if (number)
        recent.slotOf(hash) = {hash, *number};
    return number;
}

const Name& name(std::uint32_t number)
{
    return pool().name(number);
}

}  // namespace qpl::name_pool

namespace qpl {

FieldName::FieldName(QStringView text)
{
    const auto number = name_pool::intern(text);
    if (!number)
        throw std::length_error("the pool of field names is full");
    number_ = *number;
}

const QString& FieldName::text() const
{
    return name_pool::name(number_).text;
}

}  // namespace qpl
