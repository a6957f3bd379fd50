#pragma once

#include "classlib_export.h"

#include <functional>
#include <memory>

class QSocketNotifier;

namespace classlib {

// Turns SIGTERM and SIGINT into a call on the main thread, so a program that
// is told to stop shuts down in order: the signal handler only writes a byte
// into a socket pair whose other end a notifier watches. One at a time.
class CLASSLIB_EXPORT TerminationSignals {
public:
    explicit TerminationSignals(std::function<void()> onSignal);
    ~TerminationSignals();
    TerminationSignals(const TerminationSignals&) = delete;
    TerminationSignals& operator=(const TerminationSignals&) = delete;

private:
    std::unique_ptr<QSocketNotifier> notifier_;
};

}  // namespace classlib
