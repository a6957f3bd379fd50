#include "ZorControl/general/threadpool/detail/ZorThreadPool.h"

#include <algorithm>
#include <condition_variable>
#include <limits>
#include <optional>
#include <stdexcept>

namespace ZorControl {

namespace {

void writeNothing(const QString&) {}

qint64 tickCount()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// Handlers running on worker threads have nobody to report to: what they
// throw is dropped so that the worker goes on.
template <typename Call>
void dropExceptions(Call&& call)
{
    try {
        call();
    } catch (...) {
    }
}

constexpr int ShortWait = 5;           // a worker that waited less asks the pool to grow
constexpr int BusyWaitingTime = 100;   // below this mean wait the pool may grow; above it a worker may be idle
constexpr int PackedQueueMinimum = 128;  // fewer places are never packed

}  // namespace

TWriteLogProc WriteLog = writeNothing;

bool TWorkItem::IsTheSame(const TWorkItem&) const
{
    return false;
}

QString TWorkItem::TextForLog() const
{
    return QStringLiteral("Request");
}

// What a waiting worker wakes for, in the order of precedence when several are due.
enum class TWakeReason { Terminate, Request, ShrinkTimer };

// The waitable objects the workers share: a count of queued requests (one
// worker wakes per count) and a periodic shrink timer (one worker wakes per
// period, the first period due at once). Each worker's terminate flag wakes it
// through Wake.
class TWorkerSignals {
public:
    using Clock = std::chrono::steady_clock;

    TWorkerSignals() { Arm(TThreadsPool::DefaultShrinkPeriod); }

    void ReleaseRequest()
    {
        {
            const std::lock_guard lock(mutex_);
            ++requests_;
        }
        changed_.notify_all();
    }

    // Call after setting a terminate flag that a worker waits on.
    void Wake()
    {
        { const std::lock_guard lock(mutex_); }
        changed_.notify_all();
    }

    void Arm(int periodMilliseconds)
    {
        {
            const std::lock_guard lock(mutex_);
            period_ = std::chrono::milliseconds(periodMilliseconds);
            due_ = Clock::now();
        }
        changed_.notify_all();
    }

    // Whether a request is counted that no worker has taken yet.
    bool RequestWaiting() const
    {
        const std::lock_guard lock(mutex_);
        return requests_ > 0;
    }

    int Period() const
    {
        const std::lock_guard lock(mutex_);
        return int(period_.count());
    }

    TWakeReason Wait(const std::atomic<bool>& terminated)
    {
        std::unique_lock lock(mutex_);
        for (;;) {
            if (terminated)
                return TWakeReason::Terminate;
            if (requests_ > 0) {
                --requests_;
                return TWakeReason::Request;
            }
            const auto now = Clock::now();
            if (due_ && now >= *due_) {
                advanceTimer(now);
                return TWakeReason::ShrinkTimer;
            }
            if (due_)
                changed_.wait_until(lock, *due_);
            else
                changed_.wait(lock);
        }
    }

private:
    // The timer stays signalled until one worker takes it; periods missed
    // meanwhile are not made up.
    void advanceTimer(Clock::time_point now)
    {
        if (period_.count() <= 0) {
            due_.reset();
            return;
        }
        const auto missed = (now - *due_) / period_;
        *due_ += (missed + 1) * period_;
    }

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    qint64 requests_ = 0;
    std::chrono::milliseconds period_{0};
    std::optional<Clock::time_point> due_;
};

// ---------------------------------------------------------------------------
// TProcessorThread

TProcessorThread::TProcessorThread(TThreadsPool& pool) : pool_(pool)
{
    thread_ = std::thread([this] { Execute(); });
    initialized_.wait();
    if (!initializationError_.isEmpty()) {
        thread_.join();
        throw std::runtime_error(initializationError_.toStdString());
    }
}

TProcessorThread::~TProcessorThread()
{
    Terminate();
    if (thread_.joinable())
        thread_.join();
}

int TProcessorThread::NewAverage(int oldAverage, qint64 sample)
{
    return int(std::min<qint64>((sample + 2 * qint64(oldAverage)) / 3, std::numeric_limits<int>::max()));
}

int TProcessorThread::AverageWaitingTime() const
{
    const TThreadState state = state_;
    if (state == tcsWaiting || state == tcsCheckingDown)
        return NewAverage(averageWaitingTime_, tickCount() - waitStart_);
    return averageWaitingTime_;
}

int TProcessorThread::AverageProcessingTime() const
{
    if (state_ == tcsProcessing)
        return NewAverage(averageProcessingTime_, tickCount() - processingStart_);
    return averageProcessingTime_;
}

bool TProcessorThread::IamCurrentlyProcess(const TWorkItem& item)
{
    const std::lock_guard requests(pool_.requestLock_);
    const std::lock_guard lock(itemLock_);
    return currentItem_ && currentItem_->IsTheSame(item);
}

bool TProcessorThread::IsDead() const
{
    if (terminated_)
        return true;
    const quint32 timeout = pool_.GetThreadDeadTimeout();
    return timeout != 0 && state_ == tcsProcessing && tickCount() - processingStart_ > qint64(timeout);
}

bool TProcessorThread::isIdle() const
{
    const TThreadState state = state_;
    if (state != tcsWaiting && state != tcsCheckingDown)
        return false;
    const int waiting = AverageWaitingTime();
    return waiting > BusyWaitingTime && AverageProcessingTime() < 2 * waiting;
}

void TProcessorThread::Terminate()
{
    terminated_ = true;
    pool_.signals_->Wake();
}

void TProcessorThread::Initialize()
{
    state_ = tcsInitializing;
    try {
        pool_.DoThreadInitializing(this);
    } catch (const std::exception& error) {
        initializationError_ = QString::fromStdString(error.what());
    } catch (...) {
        initializationError_ = QStringLiteral("Unknown exception");
    }
    initialized_.count_down();
}

void TProcessorThread::Execute()
{
    Initialize();
    // A worker whose initialisation failed is being given up by its constructor.
    const bool initialized = initializationError_.isEmpty();
    waitStart_ = tickCount();
    while (initialized && !terminated_) {
        state_ = tcsWaiting;
        const TWakeReason reason = pool_.signals_->Wait(terminated_);
        if (reason == TWakeReason::Terminate)
            break;
        if (reason == TWakeReason::Request) {
            ProcessRequest(waitStart_);
            waitStart_ = tickCount();
        } else {
            state_ = tcsCheckingDown;
            pool_.CheckPoolDown();
        }
    }
    state_ = tcsTerminating;
    dropExceptions([this] { pool_.DoThreadFinalizing(this); });
    finished_ = true;
}

void TProcessorThread::ProcessRequest(qint64 waitStart)
{
    const qint64 waited = tickCount() - waitStart;
    averageWaitingTime_ = NewAverage(averageWaitingTime_, waited);
    state_ = tcsGetting;
    if (waited < ShortWait)
        pool_.CheckThreadsForGrow();
    pool_.GetRequest(currentItem_);
    processingStart_ = tickCount();
    state_ = tcsProcessing;
    if (currentItem_)
        dropExceptions([this] { pool_.DoProcessRequest(currentItem_.get(), this); });
    {
        const std::lock_guard lock(itemLock_);
        currentItem_.reset();
    }
    averageProcessingTime_ = NewAverage(averageProcessingTime_, tickCount() - processingStart_);
    state_ = tcsProcessed;
    pool_.DoProcessed();
}

// ---------------------------------------------------------------------------
// TThreadsPool

TThreadsPool::TThreadsPool(QObject* owner) : QObject(owner), signals_(std::make_unique<TWorkerSignals>())
{
}

TThreadsPool::~TThreadsPool()
{
    // The workers are ended outside the worker lock: one finishing a request
    // still takes it. None is added meanwhile, since the lists are taken over
    // first and a stopping pool does not grow.
    std::vector<Worker> ending;
    {
        const std::lock_guard lock(threadLock_);
        stopping_ = true;
        for (Worker& worker : liveThreads_) {
            if (worker)
                worker->Terminate();
        }
        for (auto* list : {&liveThreads_, &stoppedThreads_}) {
            for (Worker& worker : *list) {
                if (worker)
                    ending.push_back(std::move(worker));
            }
            list->clear();
        }
    }
    ending.clear();

    const std::lock_guard lock(requestLock_);
    while (!requests_.empty())
        requests_.pop_back();
}

int TThreadsPool::GetShrinkPeriod() const
{
    return signals_->Period();
}

void TThreadsPool::SetShrinkPeriod(int milliseconds)
{
    signals_->Arm(milliseconds);
}

template <typename Handler>
Handler TThreadsPool::handlerOf(const Handler& handler) const
{
    const std::lock_guard lock(handlerLock_);
    return handler;
}

TProcessRequest TThreadsPool::GetOnProcessRequest() const
{
    return handlerOf(onProcessRequest_);
}

void TThreadsPool::SetOnProcessRequest(TProcessRequest handler)
{
    const std::lock_guard lock(handlerLock_);
    onProcessRequest_ = std::move(handler);
}

TQueueEmpty TThreadsPool::GetOnQueueEmpty() const
{
    return handlerOf(onQueueEmpty_);
}

void TThreadsPool::SetOnQueueEmpty(TQueueEmpty handler)
{
    const std::lock_guard lock(handlerLock_);
    onQueueEmpty_ = std::move(handler);
}

TThreadInPoolInitializing TThreadsPool::GetOnThreadInitializing() const
{
    return handlerOf(onThreadInitializing_);
}

void TThreadsPool::SetOnThreadInitializing(TThreadInPoolInitializing handler)
{
    const std::lock_guard lock(handlerLock_);
    onThreadInitializing_ = std::move(handler);
}

TThreadInPoolFinalizing TThreadsPool::GetOnThreadFinalizing() const
{
    return handlerOf(onThreadFinalizing_);
}

void TThreadsPool::SetOnThreadFinalizing(TThreadInPoolFinalizing handler)
{
    const std::lock_guard lock(handlerLock_);
    onThreadFinalizing_ = std::move(handler);
}

void TThreadsPool::DoProcessRequest(TWorkItem* item, TProcessorThread* thread)
{
    if (const auto handler = GetOnProcessRequest())
        handler(this, item, thread);
}

void TThreadsPool::DoQueueEmpty(TEmptyKind emptyKind)
{
    if (const auto handler = GetOnQueueEmpty())
        handler(this, emptyKind);
}

void TThreadsPool::DoThreadFinalizing(TProcessorThread* thread)
{
    if (const auto handler = GetOnThreadFinalizing())
        handler(this, thread);
}

void TThreadsPool::DoThreadInitializing(TProcessorThread* thread)
{
    if (const auto handler = GetOnThreadInitializing())
        handler(this, thread);
}

bool TThreadsPool::AddRequest(std::unique_ptr<TWorkItem>& item, bool checkDuplicates)
{
    if (!item)
        return false;
    const std::lock_guard requestLock(requestLock_);
    if (checkDuplicates) {
        for (const auto& queued : requests_) {
            if (queued && item->IsTheSame(*queued))
                return false;
        }
    }
    // Queued under the worker lock too: a worker letting itself go then either
    // goes before the growth check, which replaces it, or sees the request waiting.
    const std::lock_guard threadLock(threadLock_);
    CheckThreadsForGrow();
    if (checkDuplicates) {
        for (const Worker& worker : liveThreads_) {
            if (worker && worker->IamCurrentlyProcess(*item))
                return false;
        }
    }
    requests_.push_back(std::move(item));
    signals_->ReleaseRequest();
    return true;
}

bool TThreadsPool::GetRequest(std::unique_ptr<TWorkItem>& item)
{
    const std::lock_guard lock(requestLock_);
    const int count = int(requests_.size());
    while (nextRequest_ < count && !requests_[nextRequest_])
        ++nextRequest_;
    if (nextRequest_ >= count)
        return false;
    if (count >= PackedQueueMinimum && nextRequest_ >= count * 3 / 4) {
        std::erase(requests_, nullptr);
        nextRequest_ = 0;
    }
    item = std::move(requests_[nextRequest_]);
    ++nextRequest_;
    if (nextRequest_ >= int(requests_.size())) {
        // Cleared before the event, so that a request its handler queues stays queued.
        requests_.clear();
        nextRequest_ = 0;
        dropExceptions([this] { DoQueueEmpty(ekQueueEmpty); });
    }
    return true;
}

void TThreadsPool::CreateThreads(int count)
{
    for (int i = 0; i < count; ++i) {
        try {
            liveThreads_.push_back(std::make_unique<TProcessorThread>(*this));
        } catch (...) {
        }
    }
}

int TThreadsPool::LiveThreadCount()
{
    const std::lock_guard lock(threadLock_);
    return int(std::count_if(liveThreads_.begin(), liveThreads_.end(), [](const Worker& w) { return w != nullptr; }));
}

int TThreadsPool::StoppedThreadCount()
{
    const std::lock_guard lock(threadLock_);
    return int(stoppedThreads_.size());
}

TProcessorThread* TThreadsPool::LiveThread(int index)
{
    const std::lock_guard lock(threadLock_);
    return index >= 0 && index < int(liveThreads_.size()) ? liveThreads_[index].get() : nullptr;
}

int TThreadsPool::LivePlaceCount()
{
    const std::lock_guard lock(threadLock_);
    return int(liveThreads_.size());
}

int TThreadsPool::RequestPlaceCount()
{
    const std::lock_guard lock(requestLock_);
    return int(requests_.size());
}

int TThreadsPool::NextRequestIndex()
{
    const std::lock_guard lock(requestLock_);
    return nextRequest_;
}

void TThreadsPool::CheckThreadsForGrow()
{
    const std::lock_guard lock(threadLock_);
    if (stopping_)
        return;
    KillDeadThreads();
    const int live = LiveThreadCount();
    if (live < threadsMin_)
        CreateThreads(threadsMin_ - live);
    else if (live < threadsMax_ && PoolAverageWaitingTime() < BusyWaitingTime)
        CreateThreads(1);
}

void TThreadsPool::StopThread(Worker& place)
{
    place->Terminate();
    stoppedThreads_.push_back(std::move(place));
}

// A hung worker cannot be ended from outside: it is told to terminate and left
// to end when its request returns, and a new worker takes its place (an empty
// place when none can be created).
void TThreadsPool::KillDeadThreads()
{
    const std::unique_lock lock(threadLock_, std::try_to_lock);
    if (!lock.owns_lock() || stopping_)
        return;
    for (Worker& place : liveThreads_) {
        if (!place || !place->IsDead())
            continue;
        StopThread(place);
        try {
            place = std::make_unique<TProcessorThread>(*this);
        } catch (...) {
        }
    }
}

void TThreadsPool::FreeFinishedThreads()
{
    const std::unique_lock lock(threadLock_, std::try_to_lock);
    if (!lock.owns_lock())
        return;
    std::erase_if(stoppedThreads_, [](const Worker& worker) { return worker->isFinished(); });
}

void TThreadsPool::CheckPoolDown()
{
    const std::lock_guard lock(threadLock_);
    KillDeadThreads();
    FreeFinishedThreads();
    // No worker is idle while a request waits for one; letting the last one go
    // would leave the request queued with nobody to take it.
    if (signals_->RequestWaiting())
        return;
    for (int i = int(liveThreads_.size()) - 1; i >= threadsMin_; --i) {
        Worker& place = liveThreads_[i];
        if (place && place->isIdle()) {
            StopThread(place);
            liveThreads_.erase(liveThreads_.begin() + i);
            return;
        }
    }
}

bool TThreadsPool::RequestsQueued() const
{
    return std::any_of(requests_.begin() + nextRequest_, requests_.end(),
                       [](const std::unique_ptr<TWorkItem>& item) { return item != nullptr; });
}

bool TThreadsPool::AnyThreadProcessing() const
{
    return std::any_of(liveThreads_.begin(), liveThreads_.end(),
                       [](const Worker& worker) { return worker && worker->State() == tcsProcessing; });
}

void TThreadsPool::DoProcessed()
{
    {
        const std::lock_guard lock(requestLock_);
        if (RequestsQueued())
            return;
    }
    bool finished;
    {
        const std::lock_guard lock(threadLock_);
        finished = !AnyThreadProcessing();
    }
    if (finished)
        dropExceptions([this] { DoQueueEmpty(ekProcessingFinished); });
}

int TThreadsPool::PoolAverageWaitingTime()
{
    const std::lock_guard lock(threadLock_);
    qint64 sum = 0;
    int count = 0;
    for (const Worker& worker : liveThreads_) {
        if (worker) {
            sum += worker->AverageWaitingTime();
            ++count;
        }
    }
    return count == 0 ? 1 : int(sum / count);
}

}  // namespace ZorControl
