#pragma once

#include "dataserver_export.h"

#include <QHash>
#include <QString>

#include <chrono>
#include <cstdint>
#include <functional>

namespace dataserver {

// Bounds the log lines one source may cause: the first lines of each interval
// are written, the rest only counted. The count is owed as one summary line,
// due with the first line of a later interval or when the source ends.
class DATASERVER_EXPORT LineBudget {
public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;

    LineBudget(int linesPerInterval, std::chrono::steady_clock::duration interval, Clock clock = {});

    // Whether a line may be written now; a line that may not is counted.
    bool take();
    // The lines suppressed since the last summary, counted as reported: the
    // caller writes the summary when this is not 0.
    std::uint64_t takeSuppressed();
    // Whether the budget is as good as a new one: its interval is over and it owes no summary.
    bool isSpent() const;

private:
    int linesPerInterval_;
    std::chrono::steady_clock::duration interval_;
    Clock clock_;
    std::chrono::steady_clock::time_point intervalStart_;
    int written_ = 0;
    std::uint64_t suppressed_ = 0;
};

// A LineBudget for each of many sources whose connections come and go (client
// addresses): a source's budget outlives its connections, so that one short
// connection after another shares it. At most mostSources budgets are kept;
// when a new source needs room, the spent ones go, and while none is spent,
// the new sources share one budget.
class DATASERVER_EXPORT LineBudgets {
public:
    LineBudgets(int linesPerInterval, std::chrono::steady_clock::duration interval, int mostSources,
                LineBudget::Clock clock = {});

    LineBudget& of(const QString& source);

private:
    LineBudget make() const { return LineBudget(linesPerInterval_, interval_, clock_); }

    int linesPerInterval_;
    std::chrono::steady_clock::duration interval_;
    int mostSources_;
    LineBudget::Clock clock_;
    QHash<QString, LineBudget> budgets_;
    LineBudget others_;
};

}  // namespace dataserver
