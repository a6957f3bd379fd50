#pragma once

#include "qpl_export.h"

#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

namespace qpl {

// The subscriptions whose command went unanswered within its time-out: each
// channel is sent again after a pause that doubles from FirstPause up to
// LongestPause with every try that times out, until a try is answered. Times
// are on the time-out clock.
class QPL_EXPORT SubscriptionRetries {
public:
    using TimePoint = std::chrono::steady_clock::time_point;

    static constexpr std::chrono::milliseconds FirstPause{1000};
    static constexpr std::chrono::milliseconds LongestPause{30000};

    // The channel's command timed out at now: its next try waits a pause longer than the last.
    void timedOut(std::uint32_t channel, TimePoint now);
    // The channels whose pause has passed by now; each then waits for its try to be sent.
    std::vector<std::uint32_t> takeDue(TimePoint now);
    // The channel's try went out as this sequence.
    void sent(std::uint32_t channel, std::uint64_t sequence);
    // A reply to the sequence on the channel: when it answers the channel's try, the tries end.
    void answered(std::uint32_t channel, std::uint64_t sequence);
    void forget(std::uint32_t channel);
    void clear() { channels_.clear(); }
    // Some channel's pause is running.
    bool pausing() const;

private:
    struct Retry {
        int timeouts = 0;
        std::optional<TimePoint> due;             // while pausing
        std::optional<std::uint64_t> trySequence;  // once a try has gone out
    };

    std::map<std::uint32_t, Retry> channels_;
};

}  // namespace qpl
