/*
 * Gives each distinct name text a number, counting up from 0, and gives the text back by number. A
 * call first asks the calling thread's recent names and takes the pool's lock only when they miss;
 * what the pool answers is then remembered for the thread. Entries are neither moved nor removed
 * once made, so a number and a reference to its entry stay good, and reading by number takes no
 * lock.
 */
#include "qpl/detail/NamePool.h"

#include "qpl/FieldNames.h"

#include <QHash>

#include <algorithm>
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
        // Search and insertion share one lock, so two threads bringing the same new text get the
        // same number.
        std::lock_guard lock(mutex_);
        if (const auto found = numbers_.constFind(text.toString()); found != numbers_.constEnd())
            return *found;
        // The limit holds back new names only; a known one was returned above, whatever its
        // number.
        if (count_ >= limit || count_ >= Capacity)
            return std::nullopt;
        const std::uint32_t number = count_;
        // Number 1500 lies in chunk 1 (1500 >> 10) at place 476 (1500 & 1023).
        std::unique_ptr<Name[]>& chunk = chunks_[number >> ChunkBits];
        if (!chunk) {
            chunk = std::make_unique<Name[]>(ChunkSize);
            // Pairs with the acquire in name(), which reads the chunk without the lock.
            published_[number >> ChunkBits].store(chunk.get(), std::memory_order_release);
        }
        // A view on text that never moves: copies of the name count no references.
        const std::u16string& kept = texts_.emplace_back(text.utf16(), static_cast<std::size_t>(text.size()));
        const QString view = QString::fromRawData(reinterpret_cast<const QChar*>(kept.data()), text.size());
        const bool ascii = std::ranges::all_of(text, [](QChar c) { return c.unicode() < 0x80; });
        chunk[number & (ChunkSize - 1)] = {view, hashOf(text), ascii && text.size() <= LongestShortName};
        // The key is the view on the kept text, since the caller's text may be gone after the
        // call.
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
        // The number must come from intern or find: a chunk not yet begun has a null pointer here.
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

// Each thread remembers the names it used last, so that adding or reading by
// text takes the pool's lock only for a name new to the thread: by where the
// text lies (the program's names are literals that never move), then by its
// hash. A remembered number counts only after its text is compared.
class RecentNames {
public:
    std::optional<std::uint32_t> lookUp(QStringView text)
    {
        if (const auto number = confirmed(byPlace_[placeOf(text)], text))
            return number;
        const std::size_t hash = hashOf(text);
        if (const auto number = confirmed(byHash_[hash & (Slots - 1)], text)) {
            // The same text came from another address; noting it lets the next look from there
            // succeed without hashing.
            byPlace_[placeOf(text)] = *number;
            return number;
        }
        return std::nullopt;
    }
    void remember(QStringView text, std::uint32_t number)
    {
        byPlace_[placeOf(text)] = number;
        byHash_[hashOf(text) & (Slots - 1)] = number;
    }

private:
    static constexpr std::size_t Slots = 512;
    // Numbers given out stay below Capacity, so this one marks an empty slot.
    static constexpr std::uint32_t None = Capacity;

    static std::size_t placeOf(QStringView text)
    {
        const auto address = reinterpret_cast<std::uintptr_t>(text.data());
        // The size is mixed in because views of different lengths may start at one address.
        return ((address >> 3) ^ static_cast<std::size_t>(text.size()) * 0x9E3779B1u) & (Slots - 1);
    }
    static std::optional<std::uint32_t> confirmed(std::uint32_t number, QStringView text)
    {
        // Different texts can share a slot, and a buffer can hold another text later, so the slot
        // alone proves nothing.
        if (number != None && pool().name(number).text == text)
            return number;
        return std::nullopt;
    }

    std::array<std::uint32_t, Slots> byPlace_ = filled();
    std::array<std::uint32_t, Slots> byHash_ = filled();

    static std::array<std::uint32_t, Slots> filled()
    {
        std::array<std::uint32_t, Slots> numbers;
        numbers.fill(None);
        return numbers;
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
    if (const auto known = recent.lookUp(text))
        return known;
    const auto number = pool().intern(text, limit);
    if (number)
        recent.remember(text, *number);
    return number;
}

std::optional<std::uint32_t> find(QStringView text)
{
    if (const auto known = recent.lookUp(text))
        return known;
    const auto number = pool().find(text);
    // A miss is not remembered, as another thread may add the name later.
    if (number)
        recent.remember(text, *number);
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
