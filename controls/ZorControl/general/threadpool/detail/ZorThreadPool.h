#pragma once

#include "ZorControl_export.h"

#include <QObject>
#include <QString>

#include <atomic>
#include <functional>
#include <latch>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace ZorControl {

// One request for the pool. The pool owns every item it has accepted and frees
// it after processing or when the pool is destroyed.
class ZORCONTROL_EXPORT TWorkItem {
public:
    TWorkItem() = default;
    TWorkItem(const TWorkItem&) = delete;
    TWorkItem& operator=(const TWorkItem&) = delete;
    virtual ~TWorkItem() = default;

    // Whether this item asks for the same work as other; an item that is the
    // same as a queued or running one is refused by a checking AddRequest.
    virtual bool IsTheSame(const TWorkItem& other) const;
    virtual QString TextForLog() const;
};

enum TThreadState {
    tcsInitializing,
    tcsWaiting,
    tcsGetting,
    tcsProcessing,
    tcsProcessed,
    tcsTerminating,
    tcsCheckingDown,
};

enum TEmptyKind { ekQueueEmpty, ekProcessingFinished };

class TThreadsPool;
class TProcessorThread;
class TWorkerSignals;

using TProcessRequest = std::function<void(TThreadsPool* Sender, TWorkItem* WorkItem, TProcessorThread* aThread)>;
using TQueueEmpty = std::function<void(TThreadsPool* Sender, TEmptyKind EmptyKind)>;
using TThreadInPoolInitializing = std::function<void(TThreadsPool* Sender, TProcessorThread* aThread)>;
using TThreadInPoolFinalizing = std::function<void(TThreadsPool* Sender, TProcessorThread* aThread)>;

// A procedure the feature packages may set to log; an empty procedure until then.
using TWriteLogProc = void (*)(const QString& text);
ZORCONTROL_EXPORT extern TWriteLogProc WriteLog;

// One worker of a pool: waits for a request, the pool's shrink timer or its own
// termination, and runs the requests it takes through the pool.
class ZORCONTROL_EXPORT TProcessorThread {
public:
    // Starts the thread and waits for its initialisation; throws
    // std::runtime_error with the message of a failed OnThreadInitializing.
    explicit TProcessorThread(TThreadsPool& pool);
    // Terminates the thread and waits for it to end.
    ~TProcessorThread();
    TProcessorThread(const TProcessorThread&) = delete;
    TProcessorThread& operator=(const TProcessorThread&) = delete;

    TThreadsPool& Pool() const { return pool_; }
    TThreadState State() const { return state_; }

    // Milliseconds, the running wait or processing counted in while it lasts.
    int AverageWaitingTime() const;
    int AverageProcessingTime() const;
    static int NewAverage(int oldAverage, qint64 sample);

    // Whether the item this worker processes is the same as item.
    bool IamCurrentlyProcess(const TWorkItem& item);
    bool IsDead() const;
    bool isIdle() const;
    // The thread has ended and will touch nothing more.
    bool isFinished() const { return finished_; }
    bool Terminated() const { return terminated_; }
    void Terminate();

private:
    friend class TThreadsPool;
    void Execute();
    void Initialize();
    void ProcessRequest(qint64 waitStart);

    TThreadsPool& pool_;
    std::atomic<TThreadState> state_{tcsInitializing};
    std::atomic<int> averageWaitingTime_{1000};
    std::atomic<int> averageProcessingTime_{3000};
    std::atomic<qint64> waitStart_{0};
    std::atomic<qint64> processingStart_{0};
    // The item in hand: set by the pool's GetRequest under the request lock and
    // freed under this lock; other threads read it holding both.
    std::recursive_mutex itemLock_;
    std::unique_ptr<TWorkItem> currentItem_;
    std::latch initialized_{1};
    QString initializationError_;
    std::atomic<bool> terminated_{false};
    std::atomic<bool> finished_{false};
    std::thread thread_;
};

// Runs queued work items on a pool of worker threads whose number follows the
// load: ThreadsMin workers start with the first request, one more is added up to
// ThreadsMax while the workers hardly wait for work, hung workers are replaced,
// and every shrink period one idle worker above the minimum is let go.
//
// OnProcessRequest, OnQueueEmpty and the thread events run on worker threads;
// OnQueueEmpty(ekQueueEmpty) runs while the request lock is held.
// OnThreadInitializing runs while the thread starting the worker holds the
// worker lock and waits for it: that handler must not call into the pool. Set
// the properties and events before the first request.
class ZORCONTROL_EXPORT TThreadsPool : public QObject {
public:
    static constexpr int DefaultShrinkPeriod = 30000;

    explicit TThreadsPool(QObject* owner = nullptr);
    // Terminates every worker and waits for each to end (a worker busy with a
    // request ends when the request returns), then frees the queued items.
    // A worker cannot wait for itself: the pool must not be freed from one of
    // its handlers, nor lose its last owner there.
    ~TThreadsPool() override;

    // Accepts item (taking it over and leaving item empty) and returns true,
    // or refuses it (leaving it with the caller) when checkDuplicates is set
    // and an item that is the same is queued or being processed.
    bool AddRequest(std::unique_ptr<TWorkItem>& item, bool checkDuplicates = true);

    int GetThreadsMin() const { return threadsMin_; }
    void SetThreadsMin(int value) { threadsMin_ = value; }
    int GetThreadsMax() const { return threadsMax_; }
    void SetThreadsMax(int value) { threadsMax_ = value; }
    // Milliseconds a request may run before its worker counts as hung; 0 = never.
    quint32 GetThreadDeadTimeout() const { return threadDeadTimeout_; }
    void SetThreadDeadTimeout(quint32 value) { threadDeadTimeout_ = value; }
    // Milliseconds between two shrink checks; setting it re-arms the timer
    // (due at once, then every period; 0 = once).
    int GetShrinkPeriod() const;
    void SetShrinkPeriod(int milliseconds);

    TProcessRequest GetOnProcessRequest() const;
    void SetOnProcessRequest(TProcessRequest handler);
    TQueueEmpty GetOnQueueEmpty() const;
    void SetOnQueueEmpty(TQueueEmpty handler);
    TThreadInPoolInitializing GetOnThreadInitializing() const;
    void SetOnThreadInitializing(TThreadInPoolInitializing handler);
    TThreadInPoolFinalizing GetOnThreadFinalizing() const;
    void SetOnThreadFinalizing(TThreadInPoolFinalizing handler);

    // Used by the workers.
    // Takes the next queued item into item; false (item untouched) when none is queued.
    bool GetRequest(std::unique_ptr<TWorkItem>& item);
    void CheckThreadsForGrow();
    void CheckPoolDown();
    void KillDeadThreads();
    void FreeFinishedThreads();
    void DoProcessed();
    int PoolAverageWaitingTime();

    // What the pool holds: live workers (empty places not counted), stopped
    // workers not yet freed, places of the request queue and the next place to take.
    int LiveThreadCount();
    int StoppedThreadCount();
    // The live worker at a place of the live list; nullptr for an empty place.
    TProcessorThread* LiveThread(int index);
    int LivePlaceCount();
    int RequestPlaceCount();
    int NextRequestIndex();

protected:
    virtual void DoProcessRequest(TWorkItem* item, TProcessorThread* thread);
    virtual void DoQueueEmpty(TEmptyKind emptyKind);
    virtual void DoThreadFinalizing(TProcessorThread* thread);
    virtual void DoThreadInitializing(TProcessorThread* thread);

private:
    friend class TProcessorThread;
    using Worker = std::unique_ptr<TProcessorThread>;

    void CreateThreads(int count);
    void StopThread(Worker& place);
    bool RequestsQueued() const;
    bool AnyThreadProcessing() const;
    template <typename Handler>
    Handler handlerOf(const Handler& handler) const;

    std::recursive_mutex requestLock_;
    std::vector<std::unique_ptr<TWorkItem>> requests_;
    int nextRequest_ = 0;

    std::recursive_mutex threadLock_;
    std::vector<Worker> liveThreads_;
    std::vector<Worker> stoppedThreads_;
    bool stopping_ = false;  // set by the destructor: no worker is created any more

    const std::unique_ptr<TWorkerSignals> signals_;

    std::atomic<int> threadsMin_{0};
    std::atomic<int> threadsMax_{1};
    std::atomic<quint32> threadDeadTimeout_{0};

    mutable std::mutex handlerLock_;
    TProcessRequest onProcessRequest_;
    TQueueEmpty onQueueEmpty_;
    TThreadInPoolInitializing onThreadInitializing_;
    TThreadInPoolFinalizing onThreadFinalizing_;
};

}  // namespace ZorControl
