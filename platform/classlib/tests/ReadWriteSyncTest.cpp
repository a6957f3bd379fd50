/*
 * Checks the rules of TReadWriteSync: readers share, a writer waits for other threads' readers,
 * and a thread that holds the lock may take it again or go from reading to writing. Since a
 * thread's own hold does not block it, the helpers probe the lock from a second thread. Waits have
 * a deadline, so that a deadlock shows as a failed expectation.
 */
#include "classlib/ReadWriteSync.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <future>
#include <latch>
#include <memory>
#include <thread>

using namespace classlib;
using namespace std::chrono_literals;

namespace {

// Long enough for any loaded machine; only a deadlock takes longer.
constexpr auto kDeadline = 60s;

// Runs work on a thread of its own. A thread that never ends (a deadlock) is
// left behind, with what it shares, instead of hanging the test.
template <typename Work>
auto runDetached(Work work)
{
    // The future must be taken before the task is moved into the thread. Unlike one from
    // std::async, it does not wait in its destructor, so a stuck thread cannot hold up the test.
    std::packaged_task task(std::move(work));
    auto result = task.get_future();
    std::thread(std::move(task)).detach();
    return result;
}

// Whether writing from another thread waits until release has run.
void expectWriterWaitsFor(TReadWriteSync& sync, const std::function<void()>& release)
{
    std::promise<void> written;
    auto writer = std::async(std::launch::async, [&] {
        sync.BeginWrite();
        written.set_value();
        sync.EndWrite();
    });
    auto done = written.get_future();
    // A writer thread that starts late also times out here, so a slow machine cannot fail this
    // line.
    EXPECT_EQ(done.wait_for(20ms), std::future_status::timeout);
    release();
    EXPECT_EQ(done.wait_for(kDeadline), std::future_status::ready);
    writer.get();
}

// Asks from another thread, because the caller could enter again on a hold it had not released.
void expectFree(TReadWriteSync& sync)
{
    auto writer = std::async(std::launch::async, [&] {
        sync.BeginWrite();
        sync.EndWrite();
    });
    EXPECT_EQ(writer.wait_for(kDeadline), std::future_status::ready);
}

TEST(ReadWriteSyncTest, TheWriterMayReadAndWriteAgain)
{
    TReadWriteSync sync;
    sync.BeginWrite();
    sync.BeginRead();
    EXPECT_TRUE(sync.BeginWrite());
    sync.EndWrite();
    sync.EndRead();
    sync.EndWrite();
    expectFree(sync);
}

TEST(ReadWriteSyncTest, ReadersShareAndAWriterWaitsForThem)
{
    TReadWriteSync sync;
    sync.BeginRead();
    // get() waits until the second reader has come and gone while the first still holds the lock.
    std::async(std::launch::async, [&] {
        sync.BeginRead();
        sync.EndRead();
    }).get();
    expectWriterWaitsFor(sync, [&] { sync.EndRead(); });
}

// The write is taken inside the read and given back first; the read hold remains until EndRead.
TEST(ReadWriteSyncTest, TheOnlyReaderBecomesTheWriterUnpreceded)
{
    TReadWriteSync sync;
    sync.BeginRead();
    EXPECT_TRUE(sync.BeginWrite());
    sync.EndWrite();
    sync.EndRead();
    expectFree(sync);
}

// Two reads were taken, so after the write and one EndRead a hold is left and the writer must
// still wait.
TEST(ReadWriteSyncTest, AReaderThatWroteStillReadsAsOftenAsBefore)
{
    TReadWriteSync sync;
    sync.BeginRead();
    sync.BeginRead();
    sync.BeginWrite();
    sync.EndWrite();
    sync.EndRead();
    expectWriterWaitsFor(sync, [&] { sync.EndRead(); });
}

TEST(ReadWriteSyncTest, TwoReadersAskingToWriteBothWriteAndTheSecondLearnsItWasPreceded)
{
    struct Shared {
        TReadWriteSync sync;
        // Makes both threads hold the read lock before either asks to write.
        std::latch bothRead{2};
        int value = 0;  // under sync
    };
    struct Outcome {
        bool unpreceded;
        int readBefore;
        int readWhenWriting;
    };
    // Each lambda copy owns a share, so a thread left behind never touches a destroyed lock.
    const auto shared = std::make_shared<Shared>();
    const auto upgrade = [shared] {
        shared->sync.BeginRead();
        const int before = shared->value;
        shared->bothRead.arrive_and_wait();
        const bool unpreceded = shared->sync.BeginWrite();
        const int now = shared->value;
        shared->value = now + 1;
        shared->sync.EndWrite();
        shared->sync.EndRead();
        return Outcome{unpreceded, before, now};
    };
    auto first = runDetached(upgrade);
    auto second = runDetached(upgrade);
    ASSERT_EQ(first.wait_for(kDeadline), std::future_status::ready) << "deadlock";
    ASSERT_EQ(second.wait_for(kDeadline), std::future_status::ready) << "deadlock";

    const Outcome a = first.get();
    const Outcome b = second.get();
    EXPECT_EQ(a.readBefore, 0);
    EXPECT_EQ(b.readBefore, 0);
    // Exactly one wrote first and found what it had read; the other was told.
    EXPECT_NE(a.unpreceded, b.unpreceded);
    // The first writer finds 0 and stores 1; the second finds 1 and stores 2.
    for (const Outcome& o : {a, b})
        EXPECT_EQ(o.readWhenWriting, o.unpreceded ? 0 : 1);
    shared->sync.BeginRead();
    EXPECT_EQ(shared->value, 2);
    shared->sync.EndRead();
}

}  // namespace
