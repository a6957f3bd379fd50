/*
 * Lets many threads read or one thread write, nested calls included. One mutex guards the read
 * counts per thread and the writer's depth, and blocked threads wait on a shared condition. Each
 * begin must be ended on the same thread.
 */
#include "classlib/ReadWriteSync.h"

namespace classlib {

void TReadWriteSync::BeginRead()
{
    const auto self = std::this_thread::get_id();
    std::unique_lock lock(mutex_);
    // A thread already inside must not queue behind a waiting writer, which itself waits for that
    // thread's reads to end.
    if (writer_ != self && !readers_.contains(self))
        released_.wait(lock, [&] { return writeDepth_ == 0 && waitingWriters_ == 0; });
    ++readers_[self];
}

void TReadWriteSync::EndRead()
{
    const auto self = std::this_thread::get_id();
    std::lock_guard lock(mutex_);
    const auto held = readers_.find(self);
    if (held == readers_.end())
        return;
    if (--held->second == 0) {
        readers_.erase(held);
        released_.notify_all();
    }
}

bool TReadWriteSync::BeginWrite()
{
    const auto self = std::this_thread::get_id();
    std::unique_lock lock(mutex_);
    if (writer_ == self) {
        ++writeDepth_;
        return true;
    }
    const std::uint64_t seen = writes_;
    // A reader's reads wait aside; other writers need not wait for them.
    int parkedReads = 0;
    if (const auto held = readers_.find(self); held != readers_.end()) {
        parkedReads = held->second;
        readers_.erase(held);
        released_.notify_all();
    }
    ++waitingWriters_;
    released_.wait(lock, [&] { return writeDepth_ == 0 && readers_.empty(); });
    --waitingWriters_;
    writer_ = self;
    writeDepth_ = 1;
    // Restored under the write, so the thread still reads after EndWrite and its EndRead calls
    // balance.
    if (parkedReads > 0)
        readers_[self] = parkedReads;
    // False when others wrote during the wait, making earlier reads stale: seen 4, another writer
    // makes 5, this one 6, not 5.
    return ++writes_ == seen + 1;
}

void TReadWriteSync::EndWrite()
{
    std::lock_guard lock(mutex_);
    if (writer_ != std::this_thread::get_id() || writeDepth_ == 0)
        return;
    if (--writeDepth_ == 0) {
        writer_ = {};
        released_.notify_all();
    }
}

}  // namespace classlib
