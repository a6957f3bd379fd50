/*
 * Runs TLogThread and TTimerThread against a main thread that has to handle events, and checks
 * message delivery, timer pace, stopping, failing handlers and destruction. OnLog is called on the
 * main thread, and a worker's Log call blocks until that thread serves it, through waitUntil,
 * WaitFor or the destructor. LogRecorder can therefore collect messages without a lock, whereas
 * OnTimer runs on the worker and shares its results through atomics or a mutex. Timer threads run
 * from construction, without a Start call. Recorders and counters are declared before the thread
 * that uses them, so they outlive it.
 */
#include "ZorCompresse100/WorkerThreads.h"

#include "classlib/Application.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <vector>

namespace ZorCompresse100 {
namespace {

using namespace std::chrono_literals;

// Long enough for any of these waits on a loaded machine.
constexpr int kPatienceMs = 10000;

// Handles events (the workers' OnLog calls among them) until the condition
// holds or the patience runs out.
bool waitUntil(const std::function<bool()>& condition, int timeoutMs = kPatienceMs)
{
    QElapsedTimer clock;
    clock.start();
    // The condition is tested before the clock, so one that already holds succeeds without
    // handling events, and one that becomes true during the last sleep still counts.
    while (!condition()) {
        if (clock.elapsed() > timeoutMs)
            return false;
        // Without this a worker blocked in Log would wait for the main thread while the main
        // thread waits for the worker.
        classlib::Application::processMessages();
        QThread::msleep(2);
    }
    return true;
}

void processEventsFor(int ms)
{
    // The condition cannot hold, so the wait lasts the full time and its false result means
    // nothing.
    waitUntil([] { return false; }, ms);
}

struct LoggedMessage {
    TLogKind kind;
    QString text;
    // Taken inside the handler, because the calling thread can no longer be determined when the
    // test checks the message.
    bool onMainThread;
};

// Collects what OnLog receives.
class LogRecorder {
public:
    TLogThread::TLogEvent handler()
    {
        // Captures this, so the recorder must stay in place and outlive the thread it is given to.
        // The text arrives by reference and is copied.
        return [this](TLogKind kind, QString& text) {
            messages.push_back({kind, text, QThread::currentThread() == QCoreApplication::instance()->thread()});
        };
    }

    std::vector<LoggedMessage> messages;
};

// A worker that runs a given body.
class WorkerThread : public TLogThread {
public:
    explicit WorkerThread(std::function<void(WorkerThread&)> body) : body_(std::move(body)) {}
    // The thread must end here, before body_ is destroyed and the object stops being a
    // WorkerThread. Waiting in the base destructor would be too late, as Execute could still be
    // using body_.
    ~WorkerThread() override
    {
        Terminate();
        WaitFor();
    }

protected:
    void Execute() override { body_(*this); }

private:
    std::function<void(WorkerThread&)> body_;
};

TEST(WorkerThreadsTest, MessagesReachOnLogWithTheirKind)
{
    const std::runtime_error error("disk full");
    struct Case {
        const char* name;
        std::function<void(TLogThread&)> send;
        TLogKind kind;
        QString text;
    };
    // A reported exception gives its type name and its message on separate lines; the affix, when
    // given, adds a third. The colons in these texts are full-width characters.
    const Case cases[] = {
        {"Log", [](TLogThread& t) { t.Log(QStringLiteral("started")); }, TLogKind::Log, QStringLiteral("started")},
        {"ErrLog", [](TLogThread& t) { t.ErrLog(QStringLiteral("failed")); }, TLogKind::Error, QStringLiteral("failed")},
        {"OtherLog", [](TLogThread& t) { t.OtherLog(QStringLiteral("note")); }, TLogKind::Other, QStringLiteral("note")},
        {"HandleError", [&](TLogThread& t) { t.HandleError(error); }, TLogKind::Error,
         QStringLiteral("Exception: std::runtime_error \r\nErrorMSG：disk full")},
        {"HandleErrorAffix", [&](TLogThread& t) { t.HandleErrorAffix(error, QStringLiteral("Save")); }, TLogKind::Error,
         QStringLiteral("Exception: std::runtime_error \r\nErrorMSG：disk full\r\nAffixMSG：Save")},
        {"HandleError of a project exception", [](TLogThread& t) { t.HandleError(classlib::EAbort()); },
         TLogKind::Error, QStringLiteral("Exception: classlib::EAbort \r\nErrorMSG：Operation aborted")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const bool fromWorker : {false, true}) {
            SCOPED_TRACE(fromWorker ? "from the worker" : "from the main thread");
            LogRecorder recorder;
            WorkerThread thread([&](WorkerThread& self) {
                // The message goes out either from the running worker or from the main thread
                // before Start. Both ways must deliver it exactly once, on the main thread.
                if (fromWorker)
                    c.send(self);
            });
            thread.SetOnLog(recorder.handler());
            if (!fromWorker)
                c.send(thread);
            thread.Start();
            thread.WaitFor();

            ASSERT_EQ(recorder.messages.size(), 1u);
            EXPECT_EQ(recorder.messages[0].kind, c.kind);
            EXPECT_EQ(recorder.messages[0].text, c.text);
            EXPECT_TRUE(recorder.messages[0].onMainThread);
        }
    }
}

TEST(WorkerThreadsTest, WaitForOnTheMainThreadServesAWorkerThatKeepsLogging)
{
    LogRecorder recorder;
    WorkerThread thread([](WorkerThread& self) {
        // The flag is looked at only between two Log calls, so a worker blocked in Log cannot
        // notice Terminate until the main thread has served it.
        while (!self.Terminated())
            self.Log(QStringLiteral("tick"));
    });
    thread.SetOnLog(recorder.handler());
    thread.Start();
    // The first message proves that the worker is in its logging loop before WaitFor is put to the
    // test.
    ASSERT_TRUE(waitUntil([&] { return !recorder.messages.empty(); }));

    thread.Terminate();
    thread.WaitFor();  // no event processing of our own: WaitFor must serve the worker

    EXPECT_TRUE(thread.Finished());
    for (const LoggedMessage& m : recorder.messages)
        EXPECT_TRUE(m.onMainThread);
}

TEST(WorkerThreadsTest, OnTimerIsCalledOncePerPeriod)
{
    using Clock = std::chrono::steady_clock;
    constexpr auto period = 50ms;
    constexpr std::size_t wantedCalls = 6;
    // Guards callTimes, which the worker appends to while the main thread copies it.
    std::mutex mutex;
    std::vector<Clock::time_point> callTimes;
    std::atomic<bool> busyDuringCall{false};
    TTimerThread thread(period);
    thread.SetOnTimer([&](TTimerThread& sender) {
        busyDuringCall = sender.Busy();
        const std::lock_guard lock(mutex);
        callTimes.push_back(Clock::now());
    });
    const auto times = [&] {
        const std::lock_guard lock(mutex);
        return callTimes;
    };
    ASSERT_TRUE(waitUntil([&] { return times().size() >= wantedCalls; }));
    thread.SetEvent();

    // A full period passes between two calls, never less; the median gap
    // stays well below two periods even on a loaded machine.
    const std::vector<Clock::time_point> calls = times();
    std::vector<std::int64_t> gapsUs;
    // Six calls give five gaps. Each must be at least 50,000 microseconds, and the middle one of
    // the sorted gaps, index 2, must be under 100,000.
    for (std::size_t i = 1; i < calls.size(); ++i)
        gapsUs.push_back(std::chrono::duration_cast<std::chrono::microseconds>(calls[i] - calls[i - 1]).count());
    const std::int64_t periodUs = std::chrono::microseconds(period).count();
    for (const std::int64_t gapUs : gapsUs)
        EXPECT_GE(gapUs, periodUs);
    std::ranges::nth_element(gapsUs, gapsUs.begin() + gapsUs.size() / 2);
    EXPECT_LT(gapsUs[gapsUs.size() / 2], 2 * periodUs);
    EXPECT_TRUE(busyDuringCall);
    EXPECT_TRUE(waitUntil([&] { return !thread.Busy(); }));
}

TEST(WorkerThreadsTest, SetEventStopsTheCallsWhileTheThreadRuns)
{
    std::atomic<int> calls{0};
    TTimerThread thread(20ms);
    // Set from inside the second call, so that no further call can be under way.
    thread.SetOnTimer([&](TTimerThread& sender) {
        if (++calls == 2)
            sender.SetEvent();
    });
    // The count reaches 2 while the second call is still running, so Busy() must also be false
    // before the quiet time starts.
    ASSERT_TRUE(waitUntil([&] { return calls == 2 && !thread.Busy(); }));

    // 200 ms is ten periods, enough for further calls to show up if SetEvent had not stopped them.
    processEventsFor(200);

    EXPECT_EQ(calls.load(), 2);
    EXPECT_FALSE(thread.Finished());
}

TEST(WorkerThreadsTest, AFailingOnTimerIsReportedAndTheThreadGoesOn)
{
    LogRecorder recorder;
    std::atomic<int> calls{0};
    TTimerThread thread(20ms);
    thread.SetOnLog(recorder.handler());
    thread.SetOnTimer([&](TTimerThread&) {
        if (++calls == 1)
            throw std::invalid_argument("bad quote");
    });

    // Two calls after the failing one show that the thread survived. The report is also complete
    // by then, since the worker is blocked in it until OnLog has run.
    ASSERT_TRUE(waitUntil([&] { return calls >= 3; }));

    ASSERT_EQ(recorder.messages.size(), 1u);
    const LoggedMessage& report = recorder.messages[0];
    EXPECT_EQ(report.kind, TLogKind::Error);
    EXPECT_EQ(report.text,
              QStringLiteral("Exception: std::invalid_argument \r\nErrorMSG：bad quote\r\nAffixMSG：OnTimer(Self)"));
    EXPECT_EQ(report.text.split(QStringLiteral("\r\n")).last(), QStringLiteral("AffixMSG：OnTimer(Self)"));
    EXPECT_TRUE(report.onMainThread);
    EXPECT_FALSE(thread.Finished());
}

TEST(WorkerThreadsTest, DestroyingAWaitingThreadReturnsPromptly)
{
    std::atomic<bool> called{false};
    // Held by pointer so that the test can destroy the thread at a chosen moment and time it. The
    // destructor has to wake the thread out of its wait.
    auto thread = std::make_unique<TTimerThread>(std::chrono::hours(1));
    thread->SetOnTimer([&](TTimerThread&) { called = true; });
    processEventsFor(50);  // the thread is now inside its hour-long wait

    QElapsedTimer clock;
    clock.start();
    thread.reset();

    EXPECT_LT(clock.elapsed(), 5000);
    EXPECT_FALSE(called);
}

TEST(WorkerThreadsTest, DestroyingAThreadWhoseOnTimerIsLoggingReturns)
{
    LogRecorder recorder;
    std::atomic<bool> logging{false};
    auto thread = std::make_unique<TTimerThread>(10ms);
    thread->SetOnLog(recorder.handler());
    thread->SetOnTimer([&](TTimerThread& sender) {
        logging = true;
        sender.Log(QStringLiteral("tick"));
    });
    // No event handling here: the worker is soon blocked in its Log call.
    QElapsedTimer clock;
    clock.start();
    // Sleeps instead of using waitUntil, which would handle events and so release the worker from
    // the very call that should be pending.
    while (!logging && clock.elapsed() < kPatienceMs)
        QThread::msleep(1);
    ASSERT_TRUE(logging);

    // The destructor runs on the main thread, which the worker is waiting for, so it must serve
    // the pending Log call before it can join the thread. The recorded message shows that it did.
    thread.reset();

    EXPECT_FALSE(recorder.messages.empty());
}

}  // namespace
}  // namespace ZorCompresse100
