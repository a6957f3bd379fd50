/*
 * Checks a lock keyed by file name: Enter waits for a name up to a timeout and reports whether it
 * got it, Leave gives it up, and InFind tells whether it is held. TFileLockHold ties the same pair
 * of steps to a scope. Competing calls run on other threads.
 */
#include "ShortLockTimeout.h"

#include "QuoteStore/files/FileLockManage.h"

#include <QString>

#include <chrono>
#include <future>
#include <thread>

#include <gtest/gtest.h>

using namespace QuoteStore;
using namespace std::chrono_literals;

namespace {

const QString Name = QStringLiteral("/data/SecuData/Old/Sz/000001.Dat");

TEST(FileLockManageTest, TheWaitLastsFiveSecondsUnlessShortened)
{
    EXPECT_EQ(TFileLockManage::Timeout(), 5s);
}

TEST(FileLockManageTest, ANameHeldElsewhereTimesOut)
{
    const ShortLockTimeout shortened(50ms);
    TFileLockManage locks;
    ASSERT_TRUE(locks.Enter(Name));
    const bool taken = std::async(std::launch::async, [&] { return locks.Enter(Name); }).get();
    EXPECT_FALSE(taken);
    EXPECT_TRUE(locks.InFind(Name));
    EXPECT_TRUE(locks.Enter(QStringLiteral("/data/SecuData/Old/Sz/000002.Dat")));
}

TEST(FileLockManageTest, AWaiterGetsTheNameOnceItIsLeft)
{
    TFileLockManage locks;
    ASSERT_TRUE(locks.Enter(Name));
    std::promise<void> waiting;
    auto waiter = std::async(std::launch::async, [&] {
        waiting.set_value();
        return locks.Enter(Name);
    });
    waiting.get_future().wait();
    // The promise only shows that the thread has started, so this pause gives it time to block
    // inside Enter. Should it be slower, it finds the name free and the test still passes.
    std::this_thread::sleep_for(20ms);
    locks.Leave(Name);
    EXPECT_TRUE(waiter.get());
    EXPECT_TRUE(locks.InFind(Name));
}

TEST(FileLockManageTest, TwoWaitersNeverHoldTheNameTogether)
{
    TFileLockManage locks;
    std::atomic<int> holders{0};
    std::atomic<bool> overlapped{false};
    auto work = [&] {
        for (int i = 0; i < 20; ++i) {
            const TFileLockHold hold(locks, Name);
            ASSERT_TRUE(hold.Held());
            // A count above 1 means that another thread is inside its own hold at this moment. The
            // yield below widens the window in which that could show.
            if (++holders > 1)
                overlapped = true;
            std::this_thread::yield();
            --holders;
        }
    };
    std::thread a(work), b(work);
    a.join();
    b.join();
    EXPECT_FALSE(overlapped);
    EXPECT_FALSE(locks.InFind(Name));
}

TEST(FileLockManageTest, LeavingANameNotHeldDoesNothing)
{
    TFileLockManage locks;
    locks.Leave(Name);
    EXPECT_FALSE(locks.InFind(Name));
    EXPECT_TRUE(locks.Enter(Name));
}

TEST(FileLockManageTest, AHoldThatTimedOutReleasesNothing)
{
    const ShortLockTimeout shortened(20ms);
    TFileLockManage locks;
    ASSERT_TRUE(locks.Enter(Name));
    std::async(std::launch::async, [&] {
        // This hold never got the name, so its destructor must not release the one the main thread
        // holds.
        const TFileLockHold hold(locks, Name);
        EXPECT_FALSE(hold.Held());
    }).get();
    EXPECT_TRUE(locks.InFind(Name));
}

}  // namespace
