#pragma once

#include <cstdint>
#include <exception>
#include <future>
#include <mutex>
#include <optional>

namespace dataserver {

// The result for the key asked for last, made once: callers asking for that
// key while it is being made wait for it and share it, and so do later ones
// until another key is asked for. A result whose making threw is made anew by
// the next caller; those that waited for it get the exception. Safe from any
// thread.
template <typename Key, typename Value>
class LatestResult {
public:
    // make() makes the value of key; it runs on the calling thread.
    template <typename Make>
    Value get(const Key& key, Make&& make)
    {
        std::optional<std::promise<Value>> making;
        std::shared_future<Value> result;
        std::uint64_t generation = 0;
        {
            const std::lock_guard lock(mutex_);
            if (!result_.valid() || key_ != key) {
                making.emplace();
                key_ = key;
                result_ = making->get_future().share();
                ++generation_;
            }
            result = result_;
            generation = generation_;
        }
        if (making) {
            try {
                making->set_value(make());
            } catch (...) {
                making->set_exception(std::current_exception());
                forget(generation);
            }
        }
        return result.get();
    }

private:
    void forget(std::uint64_t generation)
    {
        const std::lock_guard lock(mutex_);
        if (generation_ == generation)
            result_ = {};
    }

    std::mutex mutex_;
    Key key_{};
    std::shared_future<Value> result_;
    std::uint64_t generation_ = 0;
};

}  // namespace dataserver
