#pragma once

#include "ZorCompresse100_export.h"

#include <QString>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

class QObject;

// Bases for background workers: a thread that hands its log texts and error
// reports to the main thread, and a thread that calls an event periodically.
namespace ZorCompresse100 {

enum class TLogKind : quint8 {
    Log = 0,
    Error = 1,
    Other = 2,
};

// A thread whose messages reach OnLog on the main (GUI) thread; the worker
// waits until OnLog has returned. The application object must exist.
//
// A worker issues one message at a time: the kind and text of the last
// message are shared with the OnLog call.
class ZORCOMPRESSE100_EXPORT TLogThread {
public:
    // text may be changed by the handler; it stays the last message's text.
    using TLogEvent = std::function<void(TLogKind kind, QString& text)>;

    TLogThread();
    TLogThread(const TLogThread&) = delete;
    TLogThread& operator=(const TLogThread&) = delete;
    // Terminates and waits for a thread still running. A subclass whose
    // Execute uses the subclass's own members stops the thread in its own
    // destructor, since those members are gone by the time this one runs.
    virtual ~TLogThread();

    // Runs Execute on a new thread; call once.
    void Start();
    // Only sets the flag Execute polls.
    void Terminate();
    bool Terminated() const;
    bool Finished() const;
    // Returns when the thread has ended (at once if it never started). On the
    // main thread it runs the worker's pending OnLog calls meanwhile, so a
    // worker that logs cannot block the wait. Never call it from the thread itself.
    void WaitFor();

    void SetOnLog(TLogEvent handler);

    void Log(const QString& text);
    void ErrLog(const QString& text);
    void OtherLog(const QString& text);
    void HandleError(const std::exception& error);
    void HandleErrorAffix(const std::exception& error, const QString& affix);

protected:
    virtual void Execute() = 0;

    // Starts the thread on body instead of Execute, for a class that starts
    // in its own constructor while subclasses may still be under construction.
    void StartThread(std::function<void()> body);

    // Runs DoAction on the main thread and waits for it; directly when
    // called on the main thread.
    void SyncAction();
    void DoAction();

private:
    void Notify(TLogKind kind, const QString& text);
    bool OnMainThread() const;
    TLogEvent CurrentOnLog() const;

    // Lives on the main thread; the worker's blocking calls are queued to it.
    std::unique_ptr<QObject> mainThreadContext_;

    TLogKind logKind_ = TLogKind::Log;
    QString logText_;
    mutable std::mutex onLogMutex_;
    TLogEvent onLog_;

    std::atomic<bool> started_{false};
    std::atomic<bool> terminated_{false};
    mutable std::mutex stateMutex_;
    std::condition_variable finishedChanged_;
    bool finished_ = false;
    std::once_flag joined_;
    std::thread thread_;
};

// A TLogThread that calls OnTimer once per period until its event is set.
// Setting the event also ends a wait at once, so that a thread told to
// terminate stops promptly. The thread starts in the constructor.
class ZORCOMPRESSE100_EXPORT TTimerThread : public TLogThread {
public:
    using TTimerEvent = std::function<void(TTimerThread& sender)>;

    explicit TTimerThread(std::chrono::milliseconds period);
    // Terminates, sets the event and waits for the thread before the event
    // goes away.
    ~TTimerThread() override;

    // An exception of the handler is reported through HandleErrorAffix and
    // the thread goes on.
    void SetOnTimer(TTimerEvent handler);
    // The event stays set: no more OnTimer calls, the thread idles until it
    // is terminated.
    void SetEvent();
    // True while OnTimer runs.
    bool Busy() const;

protected:
    void Execute() final;

private:
    class ManualResetEvent;

    void Tick();
    TTimerEvent CurrentOnTimer() const;

    const std::chrono::milliseconds period_;
    const std::unique_ptr<ManualResetEvent> event_;
    std::atomic<bool> busy_{false};
    mutable std::mutex onTimerMutex_;
    TTimerEvent onTimer_;
};

}  // namespace ZorCompresse100
