/*
 * Checks which threads may hold a TReadWriteSync together: one thread may nest reads and writes,
 * readers share, and a writer waits for another thread's reader. A free lock is proved from a
 * second thread, because the holding thread may enter again and would not notice a missing
 * release. If a release were missing, that second thread would block and the test would hang.
 */
#include "ZorControl/general/datamodel/ReadWriteSync.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <future>
#include <thread>

using namespace ZorControl;
using namespace std::chrono_literals;

namespace {

TEST(ReadWriteSyncTest, TheWriterMayReadAndWriteAgain)
{
    TReadWriteSync sync;
    sync.BeginWrite();
    sync.BeginRead();
    sync.BeginWrite();
    sync.EndWrite();
    sync.EndRead();
    sync.EndWrite();
    // Free again: another thread gets the write lock.
    std::async(std::launch::async, [&] {
        sync.BeginWrite();
        sync.EndWrite();
    }).get();
}

TEST(ReadWriteSyncTest, ReadersShareAndAWriterWaitsForThem)
{
    TReadWriteSync sync;
    sync.BeginRead();
    std::async(std::launch::async, [&] {
        sync.BeginRead();
        sync.EndRead();
    }).get();

    std::promise<void> written;
    auto writer = std::async(std::launch::async, [&] {
        sync.BeginWrite();
        written.set_value();
        sync.EndWrite();
    });
    auto done = written.get_future();
    // The short wait shows the writer still blocked by this thread's read; the long one below is
    // just an upper limit.
    EXPECT_EQ(done.wait_for(20ms), std::future_status::timeout);
    sync.EndRead();
    EXPECT_EQ(done.wait_for(10s), std::future_status::ready);
    writer.get();
}

TEST(ReadWriteSyncTest, TheOnlyReaderMayBecomeTheWriter)
{
    TReadWriteSync sync;
    sync.BeginRead();
    sync.BeginWrite();
    sync.EndWrite();
    sync.EndRead();
    std::async(std::launch::async, [&] {
        sync.BeginWrite();
        sync.EndWrite();
    }).get();
}

}  // namespace
