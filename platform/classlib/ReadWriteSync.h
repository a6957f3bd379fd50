#pragma once

#include "classlib_export.h"

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <unordered_map>

namespace classlib {

// Many readers or one writer, re-entrant: a thread may read or write again
// while it reads or writes, and the writer may read. Waiting writers go before
// new readers; a thread that already reads reads again at once.
//
// A reader may ask to write. It gives up its reads while it waits, so that two
// readers asking at once cannot wait for each other, and has them back, under
// the write lock, when it gets it. Another writer may have got in meanwhile:
// BeginWrite then returns false and the caller must read again what it read
// before.
class CLASSLIB_EXPORT TReadWriteSync {
public:
    TReadWriteSync() = default;
    TReadWriteSync(const TReadWriteSync&) = delete;
    TReadWriteSync& operator=(const TReadWriteSync&) = delete;

    void BeginRead();
    void EndRead();
    // True when no other thread wrote between this call and the grant of the
    // write lock; always true for a thread that writes already.
    bool BeginWrite();
    void EndWrite();

private:
    std::mutex mutex_;
    std::condition_variable released_;
    std::unordered_map<std::thread::id, int> readers_;
    std::thread::id writer_;
    int writeDepth_ = 0;
    int waitingWriters_ = 0;
    // How often the write lock was granted to a thread that did not hold it.
    std::uint64_t writes_ = 0;
};

// Holds the write lock for a scope; with std::adopt_lock it takes over a
// write lock the caller already holds and only releases it.
class TWriteLock {
public:
    explicit TWriteLock(TReadWriteSync& sync) : sync_(sync) { sync_.BeginWrite(); }
    TWriteLock(TReadWriteSync& sync, std::adopt_lock_t) : sync_(sync) {}
    ~TWriteLock() { sync_.EndWrite(); }
    TWriteLock(const TWriteLock&) = delete;
    TWriteLock& operator=(const TWriteLock&) = delete;

private:
    TReadWriteSync& sync_;
};

}  // namespace classlib
