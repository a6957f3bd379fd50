/*
 * Exercises the worker pool through its public calls, partly with real workers and partly with a
 * queue emptied by hand. AddRequest takes over an item and starts or replaces workers as the
 * limits allow; a worker takes the item, passes it to the process handler and frees it, while
 * other handlers report an empty queue and the start and end of threads. Tests that need a busy
 * worker hold it at a Gate and must open it again, because destroying the pool waits for its
 * workers. Since workers run concurrently, their effects are awaited by polling and not assumed.
 */
#include "ZorControl/general/threadpool/detail/ZorThreadPool.h"

#include "PoolTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <map>
#include <ostream>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

using namespace ZorControl;
using namespace PoolTestSupport;

namespace {

// Returns the base pointer type because AddRequest takes its argument by reference and empties it
// on success. The optional counter rises when the item is destroyed.
std::unique_ptr<TWorkItem> keyed(int key, std::atomic<int>* freed = nullptr)
{
    return std::make_unique<KeyedItem>(key, freed);
}

// A pool that never starts a worker, so that its queue can be driven by hand.
std::unique_ptr<TThreadsPool> poolWithoutWorkers()
{
    auto pool = std::make_unique<TThreadsPool>();
    pool->SetThreadsMax(0);
    return pool;
}

// Queues the keys 0 to count - 1 in order without the duplicate check, so a key taken later also
// tells its position in the queue.
void queueKeys(TThreadsPool& pool, int count)
{
    for (int key = 0; key < count; ++key) {
        auto item = keyed(key);
        ASSERT_TRUE(pool.AddRequest(item, false));
    }
}

// Gives -1 when nothing could be taken, which matches none of the keys used here.
int takeKey(TThreadsPool& pool)
{
    std::unique_ptr<TWorkItem> item;
    EXPECT_TRUE(pool.GetRequest(item));
    return item ? keyOf(item.get()) : -1;
}

}  // namespace

// --- Averages ---------------------------------------------------------------

struct AverageCase {
    int old;
    qint64 sample;
    int expected;
    // Gives the parameterised cases readable values in test output.
    friend std::ostream& operator<<(std::ostream& out, const AverageCase& c)
    {
        return out << c.old << "_" << c.sample;
    }
};

class NewAverageTest : public ::testing::TestWithParam<AverageCase> {};

TEST_P(NewAverageTest, WeighsTheOldAverageTwice)
{
    EXPECT_EQ(TProcessorThread::NewAverage(GetParam().old, GetParam().sample), GetParam().expected);
}

// The result is (2 * old + sample) / 3, rounded down: 1000 and 0 give 2000 / 3 = 666, and 0 and 2
// give 0. The pair of 2000000000 needs a sum of 6000000000, which overflows 32 bits. In the last
// case 10000002000 / 3 = 3333334000 does not fit an int and is cut to 2147483647.
INSTANTIATE_TEST_SUITE_P(Samples, NewAverageTest,
                         ::testing::Values(AverageCase{1000, 0, 666}, AverageCase{3000, 0, 2000},
                                           AverageCase{0, 300, 100}, AverageCase{100, 100, 100},
                                           AverageCase{1000, 4000, 2000}, AverageCase{0, 2, 0},
                                           AverageCase{2000000000, 2000000000, 2000000000},
                                           AverageCase{1000, 10000000000, 2147483647}));

TEST(ThreadsPoolAverageTest, APoolWithoutWorkersWaitsOneMillisecond)
{
    TThreadsPool pool;
    EXPECT_EQ(pool.PoolAverageWaitingTime(), 1);
}

TEST(ThreadsPoolAverageTest, AWorkerStartsWithTheDesignAveragesAndLearnsFromEachRequest)
{
    TThreadsPool pool;
    Gate gate;
    std::atomic<int> processed = 0;
    pool.SetOnProcessRequest([&](TThreadsPool*, TWorkItem*, TProcessorThread*) {
        gate.pass();
        ++processed;
    });
    auto item = keyed(1);
    ASSERT_TRUE(pool.AddRequest(item));
    TProcessorThread* worker = pool.LiveThread(0);
    ASSERT_NE(worker, nullptr);
    // The worker is now held at the gate, so the averages are read while its request is still
    // running.
    ASSERT_TRUE(waitFor([&] { return worker->State() == tcsProcessing; }));
    EXPECT_GE(worker->AverageProcessingTime(), 2000);  // the initial 3000 weighed in with the running time
    EXPECT_LE(worker->AverageWaitingTime(), 1000);     // one short wait weighed into 1000
    gate.open();
    // The handler counts before it returns, so the count alone does not show that the worker has
    // finished with the request. The waiting state does.
    ASSERT_TRUE(waitFor([&] { return processed == 1 && worker->State() == tcsWaiting; }));
    // A request that took almost no time pulls 3000 down to (2 * 3000 + 0) / 3 = 2000, the lowest
    // value one sample can produce. The upper bound holds as long as the request took less than
    // 3000.
    EXPECT_GE(worker->AverageProcessingTime(), 2000);
    EXPECT_LT(worker->AverageProcessingTime(), 3000);
}

// --- Growth -----------------------------------------------------------------

struct StartCase {
    int threadsMin;
    int threadsMax;
    int expectedWorkers;
    friend std::ostream& operator<<(std::ostream& out, const StartCase& c)
    {
        return out << "min" << c.threadsMin << "_max" << c.threadsMax;
    }
};

class FirstRequestTest : public ::testing::TestWithParam<StartCase> {};

TEST_P(FirstRequestTest, StartsTheMinimumOrOneWorkerWhileTheMaximumAllows)
{
    TThreadsPool pool;
    pool.SetThreadsMin(GetParam().threadsMin);
    pool.SetThreadsMax(GetParam().threadsMax);
    EXPECT_EQ(pool.LiveThreadCount(), 0);
    auto item = keyed(1);
    ASSERT_TRUE(pool.AddRequest(item));
    // No polling is needed: the workers are already counted when AddRequest returns.
    EXPECT_EQ(pool.LiveThreadCount(), GetParam().expectedWorkers);
}

// A minimum of 3 starts three workers at once, and a minimum of 0 still starts one if the maximum
// permits it. With 0 and 0 the request just stays queued. In the case of 2 and 1 the minimum wins
// over the smaller maximum.
INSTANTIATE_TEST_SUITE_P(Limits, FirstRequestTest,
                         ::testing::Values(StartCase{3, 50, 3}, StartCase{0, 1, 1}, StartCase{0, 0, 0},
                                           StartCase{2, 1, 2}, StartCase{0, 5, 1}));

TEST(ThreadsPoolGrowthTest, GrowsToTheMaximumUnderAQueueAndNoFurther)
{
    TThreadsPool pool;
    pool.SetThreadsMin(1);
    pool.SetThreadsMax(4);
    // The pause makes requests arrive faster than they are finished, so a queue builds up and
    // gives the pool a reason to grow.
    pool.SetOnProcessRequest([](TThreadsPool*, TWorkItem*, TProcessorThread*) { std::this_thread::sleep_for(1ms); });
    int key = 0;
    // The condition does work of its own: each poll adds another 20 requests until the fourth
    // worker exists. Growth depends on timing, so a fixed number of requests might not be enough.
    const bool grown = waitFor([&] {
        for (int i = 0; i < 20; ++i) {
            auto item = keyed(key++);
            pool.AddRequest(item, false);
        }
        return pool.LiveThreadCount() == 4;
    });
    EXPECT_TRUE(grown);
    // Keeps up the pressure after the maximum is reached, to show that a fifth worker does not
    // appear.
    for (int i = 0; i < 200; ++i) {
        auto item = keyed(key++);
        pool.AddRequest(item, false);
    }
    EXPECT_EQ(pool.LiveThreadCount(), 4);
}

// --- Shrinking --------------------------------------------------------------

TEST(ThreadsPoolShrinkTest, LetsIdleWorkersAboveTheMinimumGoOneAtATime)
{
    TThreadsPool pool;
    pool.SetThreadsMin(1);
    pool.SetThreadsMax(3);
    std::atomic<int> finalized = 0;
    pool.SetOnThreadFinalizing([&](TThreadsPool*, TProcessorThread*) { ++finalized; });
    pool.SetOnProcessRequest([](TThreadsPool*, TWorkItem*, TProcessorThread*) { std::this_thread::sleep_for(1ms); });
    int key = 0;
    ASSERT_TRUE(waitFor([&] {
        for (int i = 0; i < 20; ++i) {
            auto item = keyed(key++);
            pool.AddRequest(item, false);
        }
        return pool.LiveThreadCount() == 3;
    }));
    // Shortened only after all three workers exist, so that quick checks do not work against the
    // growth above.
    pool.SetShrinkPeriod(10);
    EXPECT_TRUE(waitFor([&] { return pool.LiveThreadCount() == 1; }));
    // A worker leaves the live count before its thread has ended. The finalizing count is
    // therefore read only after the stopped workers are gone too: 3 - 1 = 2.
    EXPECT_TRUE(waitFor([&] { return pool.StoppedThreadCount() == 0; }));
    EXPECT_EQ(finalized, 2);
}

TEST(ThreadsPoolShrinkTest, EachCheckLetsTheLastIdleWorkerAboveTheMinimumGo)
{
    TThreadsPool pool;
    pool.SetShrinkPeriod(std::numeric_limits<int>::max());  // only the checks the test makes
    pool.SetThreadsMin(3);
    pool.SetThreadsMax(3);
    auto item = keyed(1);
    ASSERT_TRUE(pool.AddRequest(item));
    // Lowering the minimum afterwards leaves three live workers with two of them surplus, without
    // any request having to force growth.
    pool.SetThreadsMin(1);
    // Kept from before the checks, because a worker that is let go can no longer be reached by its
    // index.
    TProcessorThread* workers[] = {pool.LiveThread(0), pool.LiveThread(1), pool.LiveThread(2)};
    ASSERT_TRUE(waitFor([&] { return std::ranges::all_of(workers, &TProcessorThread::isIdle); }));

    // Starting from three workers, the first check drops workers[2] and the second workers[1]. The
    // third finds only the minimum left and changes nothing.
    const struct {
        int live;
        TProcessorThread* last;
    } afterEachCheck[] = {{2, workers[1]}, {1, workers[0]}, {1, workers[0]}};
    for (const auto& expected : afterEachCheck) {
        pool.CheckPoolDown();
        EXPECT_EQ(pool.LiveThreadCount(), expected.live);
        EXPECT_EQ(pool.LiveThread(expected.live - 1), expected.last);
    }
}

TEST(ThreadsPoolShrinkTest, NeverStopsAnIdleWorkerBelowTheMinimum)
{
    TThreadsPool pool;
    pool.SetThreadsMin(2);
    pool.SetThreadsMax(2);
    // The workers' own checks come often here, in addition to the ones made by hand below.
    pool.SetShrinkPeriod(10);
    auto item = keyed(1);
    ASSERT_TRUE(pool.AddRequest(item));
    ASSERT_EQ(pool.LiveThreadCount(), 2);
    ASSERT_TRUE(waitFor([&] { return pool.LiveThread(0)->isIdle() && pool.LiveThread(1)->isIdle(); }));
    for (int i = 0; i < 5; ++i)
        pool.CheckPoolDown();
    EXPECT_EQ(pool.LiveThreadCount(), 2);
    EXPECT_EQ(pool.StoppedThreadCount(), 0);
}

// A request that runs a probe when the pool compares a new request with it.
class ProbedItem : public TWorkItem {
public:
    // The probe runs inside IsTheSame, which gives the test a foothold in the middle of
    // AddRequest. The answer is false, so the new request is accepted afterwards.
    explicit ProbedItem(std::function<void()> probe) : probe_(std::move(probe)) {}
    bool IsTheSame(const TWorkItem&) const override
    {
        probe_();
        return false;
    }

private:
    const std::function<void()> probe_;
};

// The duplicate check of a request runs while the pool holds its worker lock:
// the probe wakes the idle worker for a shrink check there, so that the check
// waits for the lock and runs once the request is queued.
TEST(ThreadsPoolShrinkTest, AWorkerIsNotLetGoWhileARequestWaitsForIt)
{
    TThreadsPool pool;
    // Keeps the idle worker from checking by itself before the probe asks for it.
    pool.SetShrinkPeriod(std::numeric_limits<int>::max());
    pool.SetThreadsMin(2);
    pool.SetThreadsMax(2);
    Gate gate;
    std::atomic<int> requestRuns = 0;
    pool.SetOnProcessRequest([&](TThreadsPool*, TWorkItem* item, TProcessorThread*) {
        if (dynamic_cast<ProbedItem*>(item))
            gate.pass();
        else
            ++requestRuns;
    });
    // The probe captures this variable by reference. It may still be null when the busy request is
    // added, since there is no earlier request to compare and the probe does not run then.
    TProcessorThread* idle = nullptr;
    std::unique_ptr<TWorkItem> busy = std::make_unique<ProbedItem>([&] {
        pool.SetShrinkPeriod(std::numeric_limits<int>::max());  // due at once
        // Returning only once the worker has entered its check fixes the order: the check has
        // begun, but the request is queued before the check can get the lock.
        EXPECT_TRUE(waitFor([&] { return idle->State() == tcsCheckingDown; }));
    });
    ASSERT_TRUE(pool.AddRequest(busy));
    // With a minimum of 0 the idle worker may be let go, so only the queued request can keep it.
    pool.SetThreadsMin(0);
    // Either worker may have taken the busy request, so the other one is looked up by its state on
    // each poll.
    ASSERT_TRUE(waitFor([&] {
        for (int i = 0; i < 2; ++i) {
            if (pool.LiveThread(i)->State() != tcsProcessing)
                idle = pool.LiveThread(i);
        }
        return idle && idle->isIdle();
    }));

    auto request = keyed(2);
    ASSERT_TRUE(pool.AddRequest(request));
    // The gate is still closed, so the busy worker cannot have run this request.
    EXPECT_TRUE(waitFor([&] { return requestRuns == 1; })) << "the request waited for the busy worker";
    EXPECT_EQ(pool.LiveThreadCount(), 2);
    gate.open();
}

// --- Duplicates -------------------------------------------------------------

TEST(ThreadsPoolDuplicateTest, AnEqualQueuedItemIsRefusedOnlyWhenChecking)
{
    const auto pool = poolWithoutWorkers();
    auto first = keyed(7);
    ASSERT_TRUE(pool->AddRequest(first, true));
    EXPECT_EQ(first, nullptr);

    auto same = keyed(7);
    EXPECT_FALSE(pool->AddRequest(same, true));
    ASSERT_NE(same, nullptr);  // still the caller's
    EXPECT_EQ(pool->RequestPlaceCount(), 1);

    // The refused item is intact and can be offered again. Without the check its equal in the
    // queue does not matter, and both occupy a place.
    EXPECT_TRUE(pool->AddRequest(same, false));
    EXPECT_EQ(same, nullptr);
    EXPECT_EQ(pool->RequestPlaceCount(), 2);

    auto other = keyed(8);
    EXPECT_TRUE(pool->AddRequest(other, true));
}

TEST(ThreadsPoolDuplicateTest, BaseItemsAreNeverTheSame)
{
    const auto pool = poolWithoutWorkers();
    // The second round is the one that counts: it compares a new base item with the one already
    // queued.
    for (int i = 0; i < 2; ++i) {
        auto item = std::make_unique<TWorkItem>();
        EXPECT_TRUE(pool->AddRequest(item, true));
    }
    EXPECT_EQ(TWorkItem().TextForLog(), "Request");
}

TEST(ThreadsPoolDuplicateTest, AnItemEqualToOneBeingProcessedIsRefused)
{
    TThreadsPool pool;
    Gate gate;
    pool.SetOnProcessRequest([&](TThreadsPool*, TWorkItem*, TProcessorThread*) { gate.pass(); });
    auto running = keyed(3);
    ASSERT_TRUE(pool.AddRequest(running));
    // By now the item has left the queue, so the duplicate below can be found only through the
    // worker that is processing it.
    ASSERT_TRUE(waitFor([&] { return pool.LiveThread(0)->State() == tcsProcessing; }));
    EXPECT_TRUE(pool.LiveThread(0)->IamCurrentlyProcess(KeyedItem(3)));

    auto same = keyed(3);
    EXPECT_FALSE(pool.AddRequest(same, true));
    EXPECT_NE(same, nullptr);
    auto other = keyed(4);
    EXPECT_TRUE(pool.AddRequest(other, true));
    gate.open();
}

TEST(ThreadsPoolDuplicateTest, AnEmptyItemIsRefused)
{
    TThreadsPool pool;
    std::unique_ptr<TWorkItem> none;
    // A null item is turned down before any worker is started for it.
    EXPECT_FALSE(pool.AddRequest(none));
    EXPECT_EQ(pool.LiveThreadCount(), 0);
}

// --- The queue --------------------------------------------------------------

struct PackCase {
    int places;
    int taken;          // before the observed take
    int placesAfter;    // after it
    int indexAfter;
    friend std::ostream& operator<<(std::ostream& out, const PackCase& c)
    {
        return out << c.places << "_places_" << c.taken << "_taken";
    }
};

class QueuePackingTest : public ::testing::TestWithParam<PackCase> {};

TEST_P(QueuePackingTest, PacksLargeQueuesWhenThreeQuartersAreTaken)
{
    const PackCase& c = GetParam();
    const auto pool = poolWithoutWorkers();
    queueKeys(*pool, c.places);
    for (int key = 0; key < c.taken; ++key)
        ASSERT_EQ(takeKey(*pool), key);
    // Taking items moves only the index; the emptied places stay until the queue is packed.
    EXPECT_EQ(pool->RequestPlaceCount(), c.places);
    EXPECT_EQ(pool->NextRequestIndex(), c.taken);

    EXPECT_EQ(takeKey(*pool), c.taken);
    EXPECT_EQ(pool->RequestPlaceCount(), c.placesAfter);
    EXPECT_EQ(pool->NextRequestIndex(), c.indexAfter);
    // The following key shows that packing kept the order and lost no item.
    EXPECT_EQ(takeKey(*pool), c.taken + 1);
}

// With 200 places and 150 taken, three quarters are used up: the next take drops those 150, leaves
// 50 places and takes the first, so the index is 1. With 149 taken nothing is packed and the index
// moves to 150. A queue of 128 packs at 96, while one of 127 does not pack even at 100.
INSTANTIATE_TEST_SUITE_P(Places, QueuePackingTest,
                         ::testing::Values(PackCase{200, 150, 50, 1}, PackCase{200, 149, 200, 150},
                                           PackCase{128, 96, 32, 1}, PackCase{127, 100, 127, 101},
                                           PackCase{10, 5, 10, 6}));

TEST(ThreadsPoolQueueTest, TakingTheLastItemFiresQueueEmptyAndClearsTheQueue)
{
    const auto pool = poolWithoutWorkers();
    std::vector<TEmptyKind> events;
    // Runs inside GetRequest on the test's own thread, so the list needs no lock here.
    pool->SetOnQueueEmpty([&](TThreadsPool* sender, TEmptyKind kind) {
        EXPECT_EQ(sender, pool.get());
        events.push_back(kind);
    });
    queueKeys(*pool, 2);
    EXPECT_EQ(takeKey(*pool), 0);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(takeKey(*pool), 1);
    EXPECT_EQ(events, std::vector<TEmptyKind>{ekQueueEmpty});
    // An emptied queue starts over at index 0 and does not keep its used places.
    EXPECT_EQ(pool->RequestPlaceCount(), 0);
    EXPECT_EQ(pool->NextRequestIndex(), 0);

    std::unique_ptr<TWorkItem> item;
    EXPECT_FALSE(pool->GetRequest(item));
    EXPECT_EQ(item, nullptr);
}

TEST(ThreadsPoolQueueTest, ARequestQueuedByTheQueueEmptyHandlerIsKept)
{
    const auto pool = poolWithoutWorkers();
    bool requeued = false;
    pool->SetOnQueueEmpty([&](TThreadsPool* sender, TEmptyKind) {
        // Taking the requeued item empties the queue again and fires the handler a second time;
        // without this flag it would queue items without end.
        if (std::exchange(requeued, true))
            return;
        auto item = keyed(99);
        sender->AddRequest(item);
    });
    queueKeys(*pool, 1);
    EXPECT_EQ(takeKey(*pool), 0);
    // Clearing the used places must not sweep away the item the handler has just added.
    EXPECT_EQ(pool->RequestPlaceCount(), 1);
    EXPECT_EQ(takeKey(*pool), 99);
}

TEST(ThreadsPoolQueueTest, QueueEmptyThenProcessingFinishedFollowTheLastRequest)
{
    TThreadsPool pool;
    std::mutex mutex;
    std::vector<TEmptyKind> events;
    pool.SetOnQueueEmpty([&](TThreadsPool*, TEmptyKind kind) {
        const std::lock_guard lock(mutex);
        events.push_back(kind);
    });
    auto item = keyed(1);
    ASSERT_TRUE(pool.AddRequest(item));
    // Both events come from a worker thread, the second only after the request has been processed,
    // so the test waits for the pair before comparing the order.
    ASSERT_TRUE(waitFor([&] {
        const std::lock_guard lock(mutex);
        return events.size() == 2;
    }));
    const std::lock_guard lock(mutex);
    EXPECT_EQ(events, (std::vector<TEmptyKind>{ekQueueEmpty, ekProcessingFinished}));
}

TEST(ThreadsPoolQueueTest, AProcessingFinishedHandlerMayQueueMoreWork)
{
    TThreadsPool pool;
    std::atomic<int> processed = 0;
    std::atomic<bool> requeued = false;
    pool.SetOnProcessRequest([&](TThreadsPool*, TWorkItem*, TProcessorThread*) { ++processed; });
    pool.SetOnQueueEmpty([&](TThreadsPool* sender, TEmptyKind kind) {
        // The end of the requeued item raises the same event again. The flag limits the handler to
        // one extra request, and exchange tests and sets it in one step.
        if (kind != ekProcessingFinished || requeued.exchange(true))
            return;
        auto item = keyed(2);
        sender->AddRequest(item);
    });
    auto item = keyed(1);
    ASSERT_TRUE(pool.AddRequest(item));
    EXPECT_TRUE(waitFor([&] { return processed == 2; }));
}

TEST(ThreadsPoolQueueTest, DestroyingThePoolFreesTheQueuedItems)
{
    // Declared outside the block so that it outlives the pool, whose destruction makes the items
    // count themselves.
    std::atomic<int> freed = 0;
    {
        const auto pool = poolWithoutWorkers();
        for (int key = 0; key < 5; ++key) {
            auto item = keyed(key, &freed);
            ASSERT_TRUE(pool->AddRequest(item));
        }
        EXPECT_EQ(freed, 0);
    }
    EXPECT_EQ(freed, 5);
}

// --- Processing -------------------------------------------------------------

TEST(ThreadsPoolProcessTest, AFailingRequestIsFreedAndTheWorkerGoesOn)
{
    TThreadsPool pool;
    std::atomic<int> freed = 0;
    std::atomic<int> done = 0;
    pool.SetOnProcessRequest([&](TThreadsPool*, TWorkItem* item, TProcessorThread*) {
        if (keyOf(item) == 1)
            throw std::runtime_error("failed");
        ++done;
    });
    for (int key = 1; key <= 2; ++key) {
        auto item = keyed(key, &freed);
        ASSERT_TRUE(pool.AddRequest(item));
    }
    // Items are freed after their handler has ended, by return or by exception, so once both are
    // freed the count of completed runs is final.
    ASSERT_TRUE(waitFor([&] { return freed == 2; }));
    EXPECT_EQ(done, 1);
    // The exception did not cost the pool its worker, and no second one was started.
    EXPECT_EQ(pool.LiveThreadCount(), 1);
}

TEST(ThreadsPoolProcessTest, AWorkerWhoseInitialisationFailsRaisesItsMessage)
{
    TThreadsPool pool;
    std::atomic<int> finalized = 0;
    pool.SetOnThreadInitializing([](TThreadsPool*, TProcessorThread*) { throw std::runtime_error("no database"); });
    pool.SetOnThreadFinalizing([&](TThreadsPool*, TProcessorThread*) { ++finalized; });
    try {
        // Built directly and not through AddRequest, because only the constructor passes the
        // initialisation error on to its caller.
        TProcessorThread worker(pool);
        FAIL() << "the constructor did not raise";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "no database");
    }
    // The finalizing handler runs even though initialisation failed, and has already done so when
    // the constructor throws. A finalizing handler must therefore cope with a thread that was set
    // up only in part.
    EXPECT_EQ(finalized, 1);

    // Growth swallows the failure and the request stays queued.
    auto item = keyed(1);
    EXPECT_TRUE(pool.AddRequest(item));
    EXPECT_EQ(pool.LiveThreadCount(), 0);
    EXPECT_EQ(pool.RequestPlaceCount(), 1);
}

// --- Hung workers -----------------------------------------------------------

struct DeadCase {
    quint32 timeout;
    bool dies;
    friend std::ostream& operator<<(std::ostream& out, const DeadCase& c) { return out << "timeout" << c.timeout; }
};

class DeadTimeoutTest : public ::testing::TestWithParam<DeadCase> {};

TEST_P(DeadTimeoutTest, ALongRequestMakesItsWorkerDeadOnlyWithATimeout)
{
    TThreadsPool pool;
    pool.SetThreadDeadTimeout(GetParam().timeout);
    Gate gate;
    pool.SetOnProcessRequest([&](TThreadsPool*, TWorkItem*, TProcessorThread*) { gate.pass(); });
    auto item = keyed(1);
    ASSERT_TRUE(pool.AddRequest(item));
    TProcessorThread* worker = pool.LiveThread(0);
    ASSERT_TRUE(waitFor([&] { return worker->State() == tcsProcessing; }));
    if (GetParam().dies) {
        EXPECT_TRUE(waitFor([&] { return worker->IsDead(); }));
    } else {
        // There is no event to wait for when the worker must stay alive, so the test allows it a
        // fixed time in which it could wrongly be declared dead.
        std::this_thread::sleep_for(20ms);
        EXPECT_FALSE(worker->IsDead());
    }
    // The worker must be able to leave the handler before the pool can be destroyed.
    gate.open();
}

INSTANTIATE_TEST_SUITE_P(Timeouts, DeadTimeoutTest, ::testing::Values(DeadCase{0, false}, DeadCase{5, true}));

// A pool limited to one worker, in which key 1 hangs at the gate and other keys run through.
// Another request can therefore run during the hang only if the hung worker is replaced.
class HungWorkerTest : public ::testing::Test {
protected:
    HungWorkerTest()
    {
        pool.SetThreadsMin(1);
        pool.SetThreadsMax(1);
        pool.SetThreadDeadTimeout(20);
        // Runs for each new worker. Tests raise the flag after the first worker has started, so
        // only its replacement fails.
        pool.SetOnThreadInitializing([this](TThreadsPool*, TProcessorThread*) {
            if (failInitialization)
                throw std::runtime_error("cannot start");
        });
        pool.SetOnProcessRequest([this](TThreadsPool*, TWorkItem* item, TProcessorThread*) {
            if (keyOf(item) == 1)
                gate.pass();
            // Locked only after the gate. A hung request that held the mutex would block the
            // counting of other keys and the reads in runsOf.
            const std::lock_guard lock(mutex);
            ++runs[keyOf(item)];
        });
    }
    // Runs before any member is destroyed. The pool goes first among the members and waits for its
    // workers, so a gate still closed at that point would block it forever.
    ~HungWorkerTest() override { gate.open(); }

    // Queues the request that hangs and waits until its worker counts as dead.
    TProcessorThread* hangTheWorker()
    {
        auto item = keyed(1);
        EXPECT_TRUE(pool.AddRequest(item));
        TProcessorThread* worker = pool.LiveThread(0);
        EXPECT_TRUE(waitFor([&] { return worker->IsDead(); }));
        return worker;
    }

    int runsOf(int key)
    {
        const std::lock_guard lock(mutex);
        // A key that has not run yet is inserted here with a count of 0.
        return runs[key];
    }

    Gate gate;
    std::atomic<bool> failInitialization = false;
    std::mutex mutex;
    std::map<int, int> runs;
    TThreadsPool pool;  // last: its workers use the members above until it is gone
};

TEST_F(HungWorkerTest, ADeadWorkerIsReplacedInItsPlaceAndEndsWhenItsRequestReturns)
{
    TProcessorThread* hung = hangTheWorker();
    auto second = keyed(2);
    // Adding a request is what discovers the dead worker. The new worker takes over index 0, and
    // the old one moves to the stopped list, where its object lives on until its thread has ended.
    ASSERT_TRUE(pool.AddRequest(second));
    EXPECT_EQ(pool.LivePlaceCount(), 1);
    EXPECT_NE(pool.LiveThread(0), hung);
    EXPECT_EQ(pool.StoppedThreadCount(), 1);
    EXPECT_TRUE(hung->Terminated());
    EXPECT_TRUE(waitFor([&] { return runsOf(2) == 1; }));  // while the hung one still hangs

    // The hung request is not abandoned: it completes and is counted once, and the replacement
    // does not run it again.
    gate.open();
    EXPECT_TRUE(waitFor([&] { return runsOf(1) == 1; }));
    // Brings the next checks forward, so that the ended worker is soon cleared from the stopped
    // list.
    pool.SetShrinkPeriod(10);
    EXPECT_TRUE(waitFor([&] { return pool.StoppedThreadCount() == 0; }));
    EXPECT_EQ(runsOf(1), 1);
    EXPECT_EQ(runsOf(2), 1);
}

TEST_F(HungWorkerTest, AReplacementThatCannotStartLeavesAnEmptyPlace)
{
    hangTheWorker();
    // Set only now, because the worker that hangs had to start successfully.
    failInitialization = true;
    auto second = keyed(2);
    // The request is accepted although no worker can be started for it. The place count stays at 1
    // while the worker count is 0, so code that walks the places must expect a null entry.
    EXPECT_TRUE(pool.AddRequest(second));
    EXPECT_EQ(pool.LivePlaceCount(), 1);
    EXPECT_EQ(pool.LiveThread(0), nullptr);
    EXPECT_EQ(pool.LiveThreadCount(), 0);
    EXPECT_EQ(pool.PoolAverageWaitingTime(), 1);
    pool.CheckPoolDown();  // walks over the empty place

    failInitialization = false;
    // A new request tries the empty place again. The one worker started there runs both waiting
    // requests while key 1 still hangs.
    auto third = keyed(3);
    EXPECT_TRUE(pool.AddRequest(third));
    EXPECT_EQ(pool.LiveThreadCount(), 1);
    EXPECT_TRUE(waitFor([&] { return runsOf(2) == 1 && runsOf(3) == 1; }));
}

// --- Stopping ---------------------------------------------------------------

TEST(ThreadsPoolStopTest, StoppingWithRequestsQueuedEndsEveryWorkerAndRunsNoRequestTwice)
{
    // Far more requests than the two workers can hold, so 48 are still queued when the pool is
    // destroyed.
    constexpr int Requests = 50;
    Gate gate;
    std::mutex mutex;
    std::map<int, int> runs;
    std::atomic<int> freed = 0;
    std::atomic<int> initialized = 0;
    std::atomic<int> finalized = 0;

    auto pool = std::make_unique<TThreadsPool>();
    pool->SetThreadsMin(2);
    pool->SetThreadsMax(2);
    pool->SetOnThreadInitializing([&](TThreadsPool*, TProcessorThread*) { ++initialized; });
    pool->SetOnThreadFinalizing([&](TThreadsPool*, TProcessorThread*) { ++finalized; });
    pool->SetOnProcessRequest([&](TThreadsPool*, TWorkItem* item, TProcessorThread*) {
        {
            const std::lock_guard lock(mutex);
            // Counted before the gate, so that a request shows up as soon as it starts and a
            // second start would be noticed.
            ++runs[keyOf(item)];
        }
        gate.pass();
    });
    for (int key = 0; key < Requests; ++key) {
        auto item = keyed(key, &freed);
        ASSERT_TRUE(pool->AddRequest(item));
    }
    TProcessorThread* workers[] = {pool->LiveThread(0), pool->LiveThread(1)};
    // Both workers must hold a request before the pool is stopped; otherwise fewer than two might
    // run.
    ASSERT_TRUE(waitFor([&] { return workers[0]->State() == tcsProcessing && workers[1]->State() == tcsProcessing; }));

    // Destruction blocks until the workers have ended, and they cannot end before the gate opens.
    // It needs its own thread so that this one can open the gate.
    std::thread stopper([&] { pool.reset(); });
    // The pointers stay valid because both workers are held inside their handler. Opening the gate
    // only after both are told to stop ensures that neither takes a further request.
    ASSERT_TRUE(waitFor([&] { return workers[0]->Terminated() && workers[1]->Terminated(); }));
    gate.open();
    stopper.join();

    // The count covers the 2 requests that ran and the 48 that were freed without running.
    EXPECT_EQ(freed, Requests);
    EXPECT_EQ(initialized, 2);
    EXPECT_EQ(finalized, 2);
    EXPECT_EQ(runs.size(), 2u);
    for (const auto& [key, count] : runs)
        EXPECT_EQ(count, 1) << "request " << key;
}
