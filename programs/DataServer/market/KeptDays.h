#pragma once

#include <algorithm>
#include <cstdint>
#include <cstddef>
#include <exception>
#include <future>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace dataserver {

// Values that take long to make, each made once per key (a day, or a day and
// something more) and shared, the keys asked for last kept. A thread that asks
// for a key another thread is making waits for that value instead of making it
// again; a value whose making threw is not kept. Safe to use from any thread.
template <class Key, class Value>
class KeptDays {
public:
    explicit KeptDays(std::size_t kept) : kept_(std::max<std::size_t>(kept, 1)) {}

    template <class Make>
    std::shared_ptr<const Value> get(const Key& key, Make make) const
    {
        std::promise<std::shared_ptr<const Value>> promise;
        Future future;
        std::uint64_t serial = 0;
        {
            std::lock_guard lock(mutex_);
            const auto kept = find(key);
            if (kept != entries_.end())
                std::rotate(kept, kept + 1, entries_.end());
            else {
                if (entries_.size() >= kept_)
                    entries_.erase(entries_.begin());
                serial = ++lastSerial_;
                entries_.push_back({key, promise.get_future().share(), serial});
            }
            future = entries_.back().future;
        }
        if (serial == 0)  // another thread makes it, or made it
            return future.get();
        try {
            promise.set_value(std::make_shared<const Value>(make()));
        } catch (...) {
            promise.set_exception(std::current_exception());
            forget(serial);
        }
        return future.get();
    }

private:
    using Future = std::shared_future<std::shared_ptr<const Value>>;
    struct Entry {
        Key key;
        Future future;
        std::uint64_t serial;  // tells a value in the making from a later one of the same key
    };

    typename std::vector<Entry>::iterator find(const Key& key) const
    {
        return std::find_if(entries_.begin(), entries_.end(), [&](const Entry& entry) { return entry.key == key; });
    }

    void forget(std::uint64_t serial) const
    {
        std::lock_guard lock(mutex_);
        std::erase_if(entries_, [&](const Entry& entry) { return entry.serial == serial; });
    }

    const std::size_t kept_;
    mutable std::mutex mutex_;
    mutable std::vector<Entry> entries_;  // asked for last at the end
    mutable std::uint64_t lastSerial_ = 0;
};

}  // namespace dataserver
