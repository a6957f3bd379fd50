/*
 * Saves the process's SIGINT and SIGTERM actions on construction and puts both back on
 * destruction.
 */
#include "firebird/detail/ProgramSignals.h"

namespace firebird::detail {

ProgramSignals::ProgramSignals()
{
    ::sigaction(SIGINT, nullptr, &interrupt_);
    ::sigaction(SIGTERM, nullptr, &terminate_);
}

ProgramSignals::~ProgramSignals()
{
    ::sigaction(SIGINT, &interrupt_, nullptr);
    ::sigaction(SIGTERM, &terminate_, nullptr);
}

}  // namespace firebird::detail
