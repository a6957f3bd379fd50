/*
 * Checks the service that wraps a thread pool and runs callbacks carried by data items. A request
 * added to the service is run on one of the pool's workers, so results are shared through a mutex
 * or atomics and awaited by polling. The processing method is also called directly, which lets its
 * exception reach the test, and the last test covers the global instance.
 */
#include "ZorControl/general/threadpool/ZorThreadPoolSrv.h"
#include "ZorControl/general/threadpool/detail/ZorThreadPoolWork.h"

#include "PoolTestSupport.h"

#include <gtest/gtest.h>

#include <mutex>
#include <thread>

using namespace ZorControl;
using namespace PoolTestSupport;

namespace {

// What one callback received, and the thread it ran on.
struct Call {
    QObject* sender = nullptr;
    QString remoteFile;
    QString localFile;
    std::thread::id thread;
};

}  // namespace

TEST(ThreadPoolSrvTest, RunsThreeToFiftyWorkers)
{
    TThreadPoolSrv srv;
    EXPECT_EQ(srv.Pool().GetThreadsMin(), 3);
    EXPECT_EQ(srv.Pool().GetThreadsMax(), 50);
}

TEST(ThreadPoolSrvTest, CallsTheCallbackOfADataItemOnAWorker)
{
    TThreadPoolSrv srv;
    QObject sender;
    std::mutex mutex;
    std::vector<Call> calls;
    std::unique_ptr<TWorkItem> item = std::make_unique<TDataWorkItem>(
        &sender,
        [&](QObject* s, const QString& remote, const QString& local) {
            const std::lock_guard lock(mutex);
            calls.push_back({s, remote, local, std::this_thread::get_id()});
        },
        QStringLiteral("\\Data\\a.dat"), QStringLiteral("/tmp/a.dat"));
    ASSERT_TRUE(srv.AddRequest(item));
    // The worker may still be appending, so even the size is read under the lock.
    ASSERT_TRUE(waitFor([&] {
        const std::lock_guard lock(mutex);
        return calls.size() == 1;
    }));
    const std::lock_guard lock(mutex);
    EXPECT_EQ(calls[0].sender, &sender);
    EXPECT_EQ(calls[0].remoteFile, "\\Data\\a.dat");
    EXPECT_EQ(calls[0].localFile, "/tmp/a.dat");
    EXPECT_NE(calls[0].thread, std::this_thread::get_id());
}

TEST(ThreadPoolSrvTest, DataItemsAreNeverTheSameAndLogNothing)
{
    const TDataWorkItem a(nullptr, nullptr, "r", "l");
    const TDataWorkItem b(nullptr, nullptr, "r", "l");
    EXPECT_FALSE(a.IsTheSame(b));
    // Not even an item compared with itself counts as a duplicate, so identical data requests can
    // be queued side by side.
    EXPECT_FALSE(a.IsTheSame(a));
    EXPECT_EQ(a.TextForLog(), QString());
}

TEST(ThreadPoolSrvTest, RefusesToProcessAnotherItemClassAndGoesOn)
{
    TThreadPoolSrv srv;
    const KeyedItem other(1);
    // Called on the test's own thread; on a worker the exception would not arrive here. The cast
    // only satisfies the non-const parameter.
    EXPECT_THROW(srv.PoolOfThreadsProcessRequest(&srv.Pool(), const_cast<KeyedItem*>(&other), nullptr),
                 std::bad_cast);
    // A data item without a callback does nothing.
    TDataWorkItem silent(nullptr, nullptr, "r", "l");
    EXPECT_NO_THROW(srv.PoolOfThreadsProcessRequest(&srv.Pool(), &silent, nullptr));

    std::atomic<int> freed = 0;
    std::atomic<int> called = 0;
    // The wrong item goes in first. It must still be freed after its failure, and the request
    // behind it must still run.
    std::unique_ptr<TWorkItem> wrong = std::make_unique<KeyedItem>(2, &freed);
    ASSERT_TRUE(srv.AddRequest(wrong));
    std::unique_ptr<TWorkItem> right =
        std::make_unique<TDataWorkItem>(nullptr, [&](QObject*, const QString&, const QString&) { ++called; }, "r", "l");
    ASSERT_TRUE(srv.AddRequest(right));
    EXPECT_TRUE(waitFor([&] { return freed == 1 && called == 1; }));
}

TEST(ThreadPoolSrvTest, InitCreatesTheServiceOnceAndFinalFreesIt)
{
    ASSERT_FALSE(PoolSrv.assigned());
    ThreadPoolSrvInit();
    const auto first = PoolSrv.get();
    ASSERT_NE(first, nullptr);
    ThreadPoolSrvInit();
    EXPECT_EQ(PoolSrv.get(), first);
    // Leaves the global unassigned again, which is the state this test demands at its start.
    ThreadPoolSrvFinal();
    EXPECT_FALSE(PoolSrv.assigned());
}
