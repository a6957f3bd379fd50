/*
 * Grants log lines by counting them per interval, and lets LineBudgets find the budget of a
 * source, make one, or fall back on the shared others_.
 */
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
    // The new interval starts at this call, not on a fixed grid. suppressed_ is left alone, since
    // its summary is still owed.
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

bool LineBudget::isSpent() const
{
    // A budget that owes a count is not spent: removing it would lose the summary.
    return suppressed_ == 0 && clock_() - intervalStart_ >= interval_;
}

LineBudgets::LineBudgets(int linesPerInterval, std::chrono::steady_clock::duration interval, int mostSources,
                         LineBudget::Clock clock)
    : linesPerInterval_(linesPerInterval),
      interval_(interval),
      mostSources_(mostSources),
      clock_(clock ? std::move(clock) : LineBudget::Clock(&std::chrono::steady_clock::now)),
      others_(make())
{
}

// The reference may point into budgets_, so use it before the next call, which can insert or
// remove entries.
LineBudget& LineBudgets::of(const QString& source)
{
    if (const auto kept = budgets_.find(source); kept != budgets_.end())
        return *kept;
    if (budgets_.size() >= mostSources_)
        budgets_.removeIf([](const auto& budget) { return budget.value().isSpent(); });
    if (budgets_.size() >= mostSources_)
        return others_;
    return *budgets_.insert(source, make());
}

}  // namespace dataserver
