#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <future>
#include <mutex>
#include <optional>
#include <vector>

namespace dataserver {

// The results for the keys asked for last, each made once: callers asking for
// a key while it is being made wait for it and share it, and so do later ones
// while the key is kept; the key asked for least recently goes when more than
// capacity are asked for. A result whose making threw is made anew by the
// next caller; those that waited for it get the exception. Safe from any thread.
template <typename Key, typename Value>
class KeptResults {
public:
    explicit KeptResults(std::size_t capacity) : capacity_(std::max<std::size_t>(capacity, 1)) {}

    // make() makes the value of key; it runs on the calling thread.
    template <typename Make>
    Value get(const Key& key, Make&& make)
    {
        std::optional<std::promise<Value>> making;
        std::shared_future<Value> result;
        std::uint64_t generation = 0;
        {
            const std::lock_guard lock(mutex_);
            if (const auto kept = find(key); kept != kept_.end()) {
                std::rotate(kept, kept + 1, kept_.end());
            } else {
                making.emplace();
                if (kept_.size() == capacity_)
                    kept_.erase(kept_.begin());
                kept_.push_back({key, making->get_future().share(), ++generation_});
            }
            result = kept_.back().result;
            generation = kept_.back().generation;
        }
        if (making) {
            try {
                making->set_value(make());
            } catch (...) {
                making->set_exception(std::current_exception());
                forget(key, generation);
            }
        }
        return result.get();
    }

private:
    struct Kept {
        Key key;
        std::shared_future<Value> result;
        std::uint64_t generation;
    };

    typename std::vector<Kept>::iterator find(const Key& key)
    {
        return std::find_if(kept_.begin(), kept_.end(), [&](const Kept& kept) { return kept.key == key; });
    }

    void forget(const Key& key, std::uint64_t generation)
    {
        const std::lock_guard lock(mutex_);
        if (const auto kept = find(key); kept != kept_.end() && kept->generation == generation)
            kept_.erase(kept);
    }

    const std::size_t capacity_;
    std::mutex mutex_;
    std::vector<Kept> kept_;  // asked for last at the end
    std::uint64_t generation_ = 0;
};

}  // namespace dataserver
