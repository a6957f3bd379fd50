/*
 * Runs role commands in order and holds the queue for a pause after each subscription. Execute and
 * the timer both lead to RunWaiting; draining_ lets one thread at a time take commands, and mutex_
 * guards the queue and both flags.
 */
#include "QuoteStore/flowdetail/detail/CommandPacer.h"

#include <utility>

namespace QuoteStore {

namespace {

// A subscription is a sent text whose first field is 0: "0|key" pauses the queue, "1|key" does
// not.
bool IsSubscription(const TRoleCommand& command)
{
    return command.action == TRoleCommand::TAction::Send && command.text.section(u'|', 0, 0) == u"0";
}

}  // namespace

TCommandPacer::TCommandPacer(std::chrono::milliseconds pause, TRun run) : run_(std::move(run))
{
    pause_.setSingleShot(true);
    pause_.setInterval(pause);
    QObject::connect(&pause_, &QTimer::timeout, [this] {
        {
            std::lock_guard lock(mutex_);
            pausing_ = false;
            // If the timer fires before the running loop comes round, draining_ is still true and
            // that loop carries on.
            if (std::exchange(draining_, true))
                return;
        }
        RunWaiting();
    });
}

void TCommandPacer::Execute(const TRoleCommands& commands)
{
    {
        std::lock_guard lock(mutex_);
        waiting_.insert(waiting_.end(), commands.begin(), commands.end());
        if (pausing_ || std::exchange(draining_, true))
            return;
    }
    RunWaiting();
}

void TCommandPacer::RunWaiting()
{
    for (;;) {
        TRoleCommand command;
        {
            std::lock_guard lock(mutex_);
            if (pausing_ || waiting_.empty()) {
                draining_ = false;
                return;
            }
            command = std::move(waiting_.front());
            waiting_.pop_front();
            pausing_ = IsSubscription(command);
        }
        // Runs outside the lock, so a command that calls Execute merely appends to the queue.
        run_(command);
        if (IsSubscription(command)) {
            // Started on the timer's own thread; the loop then ends on the pause.
            QMetaObject::invokeMethod(&pause_, qOverload<>(&QTimer::start));
        }
    }
}

}  // namespace QuoteStore
