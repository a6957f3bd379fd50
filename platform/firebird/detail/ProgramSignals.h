#pragma once

#include <csignal>

namespace firebird::detail {

// On its first use the client library takes SIGINT and SIGTERM over, to shut
// the engine down from a thread of its own. That thread then races the
// program's own orderly shutdown, which still uses its attachments, and can
// crash it. Held around a call that may be the first use, this puts back the
// handlers the program had; a program that wants to stop on these signals
// closes its attachments itself.
class ProgramSignals {
public:
    ProgramSignals();
    ~ProgramSignals();
    ProgramSignals(const ProgramSignals&) = delete;
    ProgramSignals& operator=(const ProgramSignals&) = delete;

private:
    struct sigaction interrupt_ {};
    struct sigaction terminate_ {};
};

}  // namespace firebird::detail
