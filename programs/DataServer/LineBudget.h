#pragma once

#include "dataserver_export.h"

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

private:
    int linesPerInterval_;
    std::chrono::steady_clock::duration interval_;
    Clock clock_;
    std::chrono::steady_clock::time_point intervalStart_;
    int written_ = 0;
    std::uint64_t suppressed_ = 0;
};

}  // namespace dataserver
