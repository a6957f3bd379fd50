#pragma once

#include "ZorControl/general/threadpool/detail/ZorThreadPool.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace PoolTestSupport {

using namespace std::chrono_literals;

// Polls until the condition holds or a deadline far beyond any normal run passes.
inline bool waitFor(const std::function<bool()>& condition, std::chrono::seconds deadline = 60s)
{
    const auto end = std::chrono::steady_clock::now() + deadline;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

// Holds the threads that pass it until it is opened.
class Gate {
public:
    void open()
    {
        {
            const std::lock_guard lock(mutex_);
            open_ = true;
        }
        opened_.notify_all();
    }
    void pass()
    {
        std::unique_lock lock(mutex_);
        opened_.wait(lock, [this] { return open_; });
    }

private:
    std::mutex mutex_;
    std::condition_variable opened_;
    bool open_ = false;
};

// A request named by a key; two requests of the same key are the same.
class KeyedItem : public ZorControl::TWorkItem {
public:
    explicit KeyedItem(int key, std::atomic<int>* freed = nullptr) : key(key), freed_(freed) {}
    ~KeyedItem() override
    {
        if (freed_)
            ++*freed_;
    }
    bool IsTheSame(const ZorControl::TWorkItem& other) const override
    {
        const auto* keyed = dynamic_cast<const KeyedItem*>(&other);
        return keyed && keyed->key == key;
    }

    const int key;

private:
    std::atomic<int>* const freed_;
};

inline int keyOf(ZorControl::TWorkItem* item)
{
    return static_cast<KeyedItem*>(item)->key;
}

}  // namespace PoolTestSupport
