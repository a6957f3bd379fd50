/*
 * Checks the worker that takes requests from a TInitRequests queue and has its handler run them on
 * the main thread. The handler cannot run while the test blocks that thread, so the tests push,
 * wake the worker and then serve events until the handler has counted enough calls. The queue and
 * the recorded results are declared before the worker, so they outlive it.
 */
#include "QuoteStore/startup/detail/CshSrvThread.h"

#include "ServeUntil.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

using namespace QuoteStore;

namespace {

using quotestoretest::ServeUntil;

struct Handled {
    int kind;
    bool onMainThread;
};

TEST(CshSrvThread, RunsEachRequestOnTheMainThreadInTheOrderPushed)
{
    TInitRequests requests;
    std::vector<Handled> handled;
    TZorCshSrvThread worker(requests, [&](int kind) {
        handled.push_back({kind, QThread::currentThread() == QCoreApplication::instance()->thread()});
    });
    // Three pushes share a single wake, so one wake has to work off the whole queue.
    for (int kind : {FullCheckRequest, BaseInitRequest, FullCheckRequest})
        requests.Push(kind);
    worker.Wake();

    ASSERT_TRUE(ServeUntil([&] { return handled.size() == 3; }));
    EXPECT_EQ(handled[0].kind, FullCheckRequest);
    EXPECT_EQ(handled[1].kind, BaseInitRequest);
    EXPECT_EQ(handled[2].kind, FullCheckRequest);
    for (const Handled& request : handled)
        EXPECT_TRUE(request.onMainThread);
    EXPECT_TRUE(worker.BaseDone());
}

TEST(CshSrvThread, AFullCheckAloneLeavesTheBaseInitialisationUndone)
{
    TInitRequests requests;
    int handled = 0;
    TZorCshSrvThread worker(requests, [&](int) { ++handled; });
    requests.Push(FullCheckRequest);
    worker.Wake();
    ASSERT_TRUE(ServeUntil([&] { return handled == 1; }));
    EXPECT_FALSE(worker.BaseDone());
}

// A base initialisation that fails still ends the waits for it, and the
// requests queued behind it are served.
TEST(CshSrvThread, GoesOnAfterARequestThatThrows)
{
    TInitRequests requests;
    std::vector<int> handled;
    TZorCshSrvThread worker(requests, [&](int kind) {
        // Recorded before the throw, so the failed request counts towards the two awaited below.
        handled.push_back(kind);
        if (kind == BaseInitRequest)
            throw std::runtime_error("the code table is damaged");
    });
    requests.Push(BaseInitRequest);
    requests.Push(FullCheckRequest);
    worker.Wake();

    ASSERT_TRUE(ServeUntil([&] { return handled.size() == 2; }));
    EXPECT_TRUE(worker.BaseDone());
    EXPECT_EQ(handled.back(), FullCheckRequest);
}

TEST(CshSrvThread, SleepsWithoutRequestsAndWakesForTheNextOne)
{
    TInitRequests requests;
    int handled = 0;
    TZorCshSrvThread worker(requests, [&](int) { ++handled; });
    // A wake on an empty queue must hand nothing to the handler, and must leave the worker able to
    // take the later request.
    worker.Wake();
    QCoreApplication::processEvents();
    EXPECT_EQ(handled, 0);
    requests.Push(BaseInitRequest);
    worker.Wake();
    ASSERT_TRUE(ServeUntil([&] { return handled == 1; }));
}

TEST(CshSrvThread, EndsWhileARequestWaitsForTheMainThread)
{
    TInitRequests requests;
    bool handled = false;
    {
        TZorCshSrvThread worker(requests, [&](int) { handled = true; });
        requests.Push(BaseInitRequest);
        worker.Wake();
        // The sleep gives the worker time to take the request while the main thread serves no
        // events. The end of the block then destroys the worker with the call still outstanding.
        QThread::msleep(20);
    }
    // Serving events now would run a call that had outlived its worker.
    QCoreApplication::processEvents();
    EXPECT_FALSE(handled) << "a request whose worker is gone is dropped";
}

}  // namespace
