#pragma once

#include <mutex>
#include <utility>

// Handlers and settings that one thread replaces while others read them, each
// guarded by a lock of its owner's.
namespace ZorControl {

// A copy of the value, taken under its lock.
template <typename T, typename Mutex>
T lockedCopy(const T& value, Mutex& lock)
{
    std::lock_guard guard(lock);
    return value;
}

// Replaces the value under its lock.
template <typename T, typename Mutex>
void lockedAssign(T& target, T value, Mutex& lock)
{
    std::lock_guard guard(lock);
    target = std::move(value);
}

}  // namespace ZorControl
