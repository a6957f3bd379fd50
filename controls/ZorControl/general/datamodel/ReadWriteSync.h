#pragma once

#include "ZorControl_export.h"

#include <condition_variable>
#include <mutex>
#include <thread>
#include <unordered_map>

namespace ZorControl {

// Many readers or one writer, re-entrant as the class library's synchronizer:
// a thread may read or write again while it reads or writes, and the writer
// may read. A reader that asks to write waits for the other readers to leave
// (two readers doing so at once wait for each other for ever). Waiting
// writers go before new readers.
class ZORCONTROL_EXPORT TReadWriteSync {
public:
    TReadWriteSync() = default;
    TReadWriteSync(const TReadWriteSync&) = delete;
    TReadWriteSync& operator=(const TReadWriteSync&) = delete;

    void BeginRead();
    void EndRead();
    void BeginWrite();
    void EndWrite();

private:
    bool othersRead(std::thread::id self) const;

    std::mutex mutex_;
    std::condition_variable released_;
    std::unordered_map<std::thread::id, int> readers_;
    std::thread::id writer_;
    int writeDepth_ = 0;
    int waitingWriters_ = 0;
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

}  // namespace ZorControl
