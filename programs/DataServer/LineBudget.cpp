#include "DataServer/LineBudget.h"

#include <utility>

namespace dataserver {

LineBudget::LineBudget(int linesPerInterval, std::chrono::steady_clock::duration interval, Clock clock)
    : linesPerInterval_(linesPerInterval),
      interval_(interval),
      clock_(clock ? std::move(clock) : Clock(&std::chrono::steady_clock::now)),
      intervalStart_(clock_())
{
}

bool LineBudget::take()
{
    const auto now = clock_();
    if (now - intervalStart_ >= interval_) {
        intervalStart_ = now;
        written_ = 0;
    }
    if (written_ < linesPerInterval_) {
        ++written_;
        return true;
    }
    ++suppressed_;
    return false;
}

std::uint64_t LineBudget::takeSuppressed()
{
    return std::exchange(suppressed_, 0);
}

}  // namespace dataserver
