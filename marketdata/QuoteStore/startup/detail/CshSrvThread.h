#pragma once

#include "QuoteStore_export.h"

#include "QuoteStore/startup/detail/InitRequests.h"

#include <QObject>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace QuoteStore {

// The start-up worker: takes the initialisation requests one after another,
// oldest first, and has each run on the main thread; it sleeps while none
// waits. It only decides what runs next: the work itself is the handler's.
//
// A handler that throws is the handler's business to report; the worker goes
// on with the next request either way, and a base initialisation counts as
// done once it has run, whatever its outcome, so that nobody waits for it
// in vain.
class QUOTESTORE_EXPORT TZorCshSrvThread {
public:
    using THandler = std::function<void(int kind)>;

    // Create it on the main thread, or with an application whose main thread
    // will run the handler; the thread starts at once.
    TZorCshSrvThread(TInitRequests& requests, THandler handler);
    // Ends the loop (a request running on the main thread finishes first when
    // the destructor runs elsewhere) and waits for the thread.
    ~TZorCshSrvThread();
    TZorCshSrvThread(const TZorCshSrvThread&) = delete;
    TZorCshSrvThread& operator=(const TZorCshSrvThread&) = delete;

    // Tells the thread that a request waits.
    void Wake();
    // A base initialisation has run.
    bool BaseDone() const { return baseDone_; }

private:
    void Execute();
    // Runs the request on the main thread and waits for it; false when the
    // thread was told to end meanwhile.
    bool RunOnMainThread(int kind);
    bool Stopping() const { return terminated_; }

    TInitRequests& requests_;
    const THandler handler_;
    // Lives on the main thread: the requests run as queued calls to it, which
    // are dropped when it goes.
    QObject mainThreadContext_;
    std::mutex mutex_;
    std::condition_variable wakeUp_;
    bool woken_ = false;
    bool requestDone_ = false;
    std::atomic<bool> terminated_{false};
    std::atomic<bool> baseDone_{false};
    std::thread thread_;
};

}  // namespace QuoteStore
