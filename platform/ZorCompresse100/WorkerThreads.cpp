/*
 * Runs a worker's body on a std::thread and carries its messages to the main thread through a
 * blocking queued call on an object that lives there. A message is stored in the thread object,
 * then the handler runs on the main thread while the worker waits. Ending takes a flag the body
 * polls, then a wait that keeps serving those calls when made on the main thread, so neither side
 * blocks the other. The timer variant loops on an event that both paces its ticks and cuts the
 * wait short. Handlers are copied under a mutex and called without it.
 */
#include "ZorCompresse100/WorkerThreads.h"

#include "classlib/ExceptionName.h"

#include "classlib/DelphiFormat.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QThread>

#include <cstdlib>
#include <typeinfo>

namespace ZorCompresse100 {
namespace {

using namespace std::chrono_literals;

// How often a main-thread WaitFor looks for a worker's pending OnLog call.
constexpr auto kSyncPollInterval = 5ms;
constexpr auto kPauseAfterWait = 10ms;

QString message(const std::exception& error)
{
    return QString::fromUtf8(error.what());
}

// Raises a flag for the lifetime of the scope, also when it is left by an exception.
class FlagScope {
public:
    explicit FlagScope(std::atomic<bool>& flag) : flag_(flag) { flag_ = true; }
    ~FlagScope() { flag_ = false; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;

private:
    std::atomic<bool>& flag_;
};

}  // namespace

// ---------------------------------------------------------------- TLogThread

TLogThread::TLogThread() : mainThreadContext_(std::make_unique<QObject>())
{
    // The constructing thread need not be the main one. Moved, the object gets its queued calls on
    // the application's thread, and OnMainThread can compare against its thread.
    mainThreadContext_->moveToThread(QCoreApplication::instance()->thread());
}

TLogThread::~TLogThread()
{
    Terminate();
    WaitFor();
}

void TLogThread::Start()
{
    StartThread([this] { Execute(); });
}

void TLogThread::StartThread(std::function<void()> body)
{
    // An exception must not leave body, since one escaping a std::thread ends the process.
    thread_ = std::thread([this, body = std::move(body)] {
        body();
        {
            const std::lock_guard lock(stateMutex_);
            finished_ = true;
        }
        finishedChanged_.notify_all();
    });
    // Only now, so that a WaitFor on another thread that sees the flag also sees the thread.
    started_ = true;
}

void TLogThread::Terminate()
{
    terminated_ = true;
}

bool TLogThread::Terminated() const
{
    return terminated_;
}

bool TLogThread::Finished() const
{
    const std::lock_guard lock(stateMutex_);
    return finished_;
}

void TLogThread::WaitFor()
{
    if (!started_)
        return;
    std::unique_lock lock(stateMutex_);
    if (OnMainThread()) {
        while (!finished_) {
            // Unlocked while handlers run: the worker needs this mutex to report its end, and a
            // handler may call Finished, which locks it too.
            lock.unlock();
            // Limited to this object's queued calls, so other events of the application are not
            // run in the middle of the wait.
            QCoreApplication::sendPostedEvents(mainThreadContext_.get(), QEvent::MetaCall);
            lock.lock();
            finishedChanged_.wait_for(lock, kSyncPollInterval, [this] { return finished_; });
        }
    } else {
        finishedChanged_.wait(lock, [this] { return finished_; });
    }
    lock.unlock();
    // WaitFor may be called more than once, for example explicitly and again by a destructor, but
    // a std::thread can be joined a single time.
    std::call_once(joined_, [this] { thread_.join(); });
}

void TLogThread::SetOnLog(TLogEvent handler)
{
    const std::lock_guard lock(onLogMutex_);
    onLog_ = std::move(handler);
}

TLogThread::TLogEvent TLogThread::CurrentOnLog() const
{
    const std::lock_guard lock(onLogMutex_);
    return onLog_;
}

void TLogThread::Log(const QString& text)
{
    Notify(TLogKind::Log, text);
}

void TLogThread::ErrLog(const QString& text)
{
    Notify(TLogKind::Error, text);
}

void TLogThread::OtherLog(const QString& text)
{
    Notify(TLogKind::Other, text);
}

void TLogThread::HandleError(const std::exception& error)
{
    Notify(TLogKind::Error,
           classlib::format(u"Exception: %s \r\nErrorMSG：%s", {classlib::exceptionClassName(error), message(error)}));
}

void TLogThread::HandleErrorAffix(const std::exception& error, const QString& affix)
{
    Notify(TLogKind::Error, classlib::format(u"Exception: %s \r\nErrorMSG：%s\r\nAffixMSG：%s",
                                             {classlib::exceptionClassName(error), message(error), affix}));
}

void TLogThread::Notify(TLogKind kind, const QString& text)
{
    logKind_ = kind;
    logText_ = text;
    SyncAction();
}

void TLogThread::SyncAction()
{
    if (OnMainThread())
        DoAction();
    else
        QMetaObject::invokeMethod(mainThreadContext_.get(), [this] { DoAction(); }, Qt::BlockingQueuedConnection);
}

void TLogThread::DoAction()
{
    // Works on a copy, so the handler may call SetOnLog without deadlocking on onLogMutex_.
    if (const TLogEvent handler = CurrentOnLog())
        handler(logKind_, logText_);
}

bool TLogThread::OnMainThread() const
{
    return QThread::currentThread() == mainThreadContext_->thread();
}

// -------------------------------------------------------------- TTimerThread

class TTimerThread::ManualResetEvent {
public:
    void Set()
    {
        {
            // Set under the mutex, so the change cannot fall between a waiter's test of the flag
            // and its going to sleep, which would lose the wake-up.
            const std::lock_guard lock(mutex_);
            signalled_ = true;
        }
        changed_.notify_all();
    }

    // True when the event is set, false when the time ran out.
    bool WaitFor(std::chrono::milliseconds timeout)
    {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, timeout, [this] { return signalled_; });
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool signalled_ = false;
};

TTimerThread::TTimerThread(std::chrono::milliseconds period)
    : period_(period), event_(std::make_unique<ManualResetEvent>())
{
    // Not through the virtual Execute: a subclass may still be under construction.
    StartThread([this] { TTimerThread::Execute(); });
}

TTimerThread::~TTimerThread()
{
    // The flag goes up before the event, so the loop finds it set when it wakes. The base
    // destructor repeats the wait, which then returns at once.
    Terminate();
    SetEvent();
    WaitFor();
}

void TTimerThread::SetOnTimer(TTimerEvent handler)
{
    const std::lock_guard lock(onTimerMutex_);
    onTimer_ = std::move(handler);
}

TTimerThread::TTimerEvent TTimerThread::CurrentOnTimer() const
{
    const std::lock_guard lock(onTimerMutex_);
    return onTimer_;
}

void TTimerThread::SetEvent()
{
    event_->Set();
}

bool TTimerThread::Busy() const
{
    return busy_;
}

void TTimerThread::Execute()
{
    while (!Terminated()) {
        // A timeout means a tick is due. The handler's time and the pause add to the period: with
        // 1000 ms and a handler taking 200 ms, ticks start about 1210 ms apart.
        if (!event_->WaitFor(period_))
            Tick();
        // Once the event is set the wait returns immediately, and this pause keeps the idle loop
        // from spinning.
        std::this_thread::sleep_for(kPauseAfterWait);
    }
}

void TTimerThread::Tick()
{
    try {
        // Declared inside the try block, so Busy is already false again when the catch clause
        // reports the error.
        const FlagScope busy(busy_);
        if (const TTimerEvent handler = CurrentOnTimer())
            handler(*this);
    } catch (const std::exception& error) {
        HandleErrorAffix(error, QStringLiteral("OnTimer(Self)"));
    }
}

}  // namespace ZorCompresse100
