/*
 * Keeps the retry state of each channel: timedOut starts a pause, takeDue ends it, and sent notes
 * the sequence of the new try. Then answered removes the channel, or another timedOut starts a
 * longer pause.
 */
#include "qpl/SubscriptionRetries.h"

#include <algorithm>

namespace qpl {

void SubscriptionRetries::timedOut(std::uint32_t channel, TimePoint now)
{
    Retry& retry = channels_[channel];
    // Doubling stops at the longest pause, so the shift never overflows.
    const auto doubled = FirstPause * (1LL << std::min(retry.timeouts, 16));
    retry.due = now + std::min<std::chrono::milliseconds>(doubled, LongestPause);
    // A late reply to the timed-out try no longer matches in answered.
    retry.trySequence.reset();
    ++retry.timeouts;
}

std::vector<std::uint32_t> SubscriptionRetries::takeDue(TimePoint now)
{
    std::vector<std::uint32_t> due;
    for (auto& [channel, retry] : channels_) {
        if (retry.due && *retry.due <= now) {
            retry.due.reset();
            due.push_back(channel);
        }
    }
    return due;
}

void SubscriptionRetries::sent(std::uint32_t channel, std::uint64_t sequence)
{
    const auto found = channels_.find(channel);
    if (found != channels_.end())
        found->second.trySequence = sequence;
}

void SubscriptionRetries::answered(std::uint32_t channel, std::uint64_t sequence)
{
    const auto found = channels_.find(channel);
    if (found != channels_.end() && found->second.trySequence == sequence)
        channels_.erase(found);
}

void SubscriptionRetries::forget(std::uint32_t channel)
{
    channels_.erase(channel);
}

bool SubscriptionRetries::pausing() const
{
    return std::ranges::any_of(channels_, [](const auto& entry) { return entry.second.due.has_value(); });
}

}  // namespace qpl
