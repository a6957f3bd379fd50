#pragma once

#include "QuoteStore_export.h"

#include "QuoteStore/flowdetail/detail/FlowDetailPages.h"

#include <QTimer>

#include <chrono>
#include <deque>
#include <functional>
#include <mutex>

namespace QuoteStore {

// Runs role commands in order and pauses after each subscription (a text
// whose command element is "0") before the next: the service expects a page's
// subscriptions a little apart. The pause is a timer of the thread that made
// the pacer, so no thread sleeps; the commands after it run on that thread.
class QUOTESTORE_EXPORT TCommandPacer {
public:
    using TRun = std::function<void(const TRoleCommand&)>;

    TCommandPacer(std::chrono::milliseconds pause, TRun run);
    TCommandPacer(const TCommandPacer&) = delete;
    TCommandPacer& operator=(const TCommandPacer&) = delete;

    // From any thread: runs the commands, or queues them behind a pause.
    void Execute(const TRoleCommands& commands);

private:
    // Runs what waits, in order, on one thread at a time (the one that set draining_).
    void RunWaiting();

    TRun run_;
    std::mutex mutex_;
    std::deque<TRoleCommand> waiting_;
    bool pausing_ = false;
    bool draining_ = false;
    QTimer pause_;
};

}  // namespace QuoteStore
