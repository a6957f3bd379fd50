/*
 * Counts reads per thread and the writer's depth under one mutex. Both Begin calls sleep on the
 * same condition variable with different conditions, so the End call that drops a count to 0 wakes
 * all sleepers to test again. An End call without its Begin is ignored.
 */
#include "ZorControl/general/datamodel/ReadWriteSync.h"

namespace ZorControl {

void TReadWriteSync::BeginRead()
{
    const auto self = std::this_thread::get_id();
    std::unique_lock lock(mutex_);
    if (writer_ != self) {
        const auto held = readers_.find(self);
        // A thread that already reads must not wait here: a waiting writer waits for it to leave,
        // and neither would go on.
        if (held == readers_.end())
            released_.wait(lock, [&] { return writeDepth_ == 0 && waitingWriters_ == 0; });
    }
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

bool TReadWriteSync::othersRead(std::thread::id self) const
{
    return readers_.size() > (readers_.count(self) ? 1u : 0u);
}

void TReadWriteSync::BeginWrite()
{
    const auto self = std::this_thread::get_id();
    std::unique_lock lock(mutex_);
    if (writer_ == self) {
        ++writeDepth_;
        return;
    }
    ++waitingWriters_;
    released_.wait(lock, [&] { return writeDepth_ == 0 && !othersRead(self); });
    --waitingWriters_;
    writer_ = self;
    writeDepth_ = 1;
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

}  // namespace ZorControl
