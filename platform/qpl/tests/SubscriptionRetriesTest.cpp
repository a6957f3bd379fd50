/*
 * Drives SubscriptionRetries with made-up time points, so no test has to wait. A time-out starts a
 * pause, takeDue hands out the channels whose pause is over, and sent notes the sequence number of
 * the new try, against which a later answer is matched.
 */
#include "qpl/SubscriptionRetries.h"

#include <gtest/gtest.h>

using namespace qpl;
using namespace std::chrono_literals;

namespace {

constexpr std::uint32_t RetriedChannel = 7;
const SubscriptionRetries::TimePoint Start{};

}  // namespace

TEST(SubscriptionRetries, ThePauseDoublesWithEveryTimeOutUpToTheLongest)
{
    // Doubling 16s would give 32s, so the longest pause cuts it to 30s, and the second 30s shows
    // that it stays there.
    const std::chrono::milliseconds pauses[] = {1s, 2s, 4s, 8s, 16s, 30s, 30s};
    static_assert(SubscriptionRetries::FirstPause == 1s && SubscriptionRetries::LongestPause == 30s);
    SubscriptionRetries retries;
    std::uint64_t sequence = 100;
    for (const std::chrono::milliseconds pause : pauses) {
        SCOPED_TRACE(pause.count());
        retries.timedOut(RetriedChannel, Start);
        EXPECT_TRUE(retries.pausing());
        EXPECT_TRUE(retries.takeDue(Start + pause - 1ms).empty());
        EXPECT_EQ(retries.takeDue(Start + pause), std::vector<std::uint32_t>{RetriedChannel});
        EXPECT_TRUE(retries.takeDue(Start + pause).empty()) << "one try per pause";
        EXPECT_FALSE(retries.pausing());
        retries.sent(RetriedChannel, ++sequence);
    }
}

TEST(SubscriptionRetries, OnlyTheAnswerToTheTryOrForgettingEndsTheTries)
{
    SubscriptionRetries retries;
    retries.timedOut(RetriedChannel, Start);
    retries.timedOut(RetriedChannel + 1, Start);
    ASSERT_EQ(retries.takeDue(Start + 1s).size(), 2u);
    retries.sent(RetriedChannel, 10);
    // Neither answer counts: 9 is not the number of this channel's try, and 10 belongs to the
    // other channel. The next pause is therefore 2s, not 1s.
    retries.answered(RetriedChannel, 9);
    retries.answered(RetriedChannel + 1, 10);
    retries.timedOut(RetriedChannel, Start);
    EXPECT_EQ(retries.takeDue(Start + 2s), std::vector<std::uint32_t>{RetriedChannel}) << "tries go on, the pause grows";

    retries.sent(RetriedChannel, 11);
    retries.answered(RetriedChannel, 11);
    retries.forget(RetriedChannel + 1);
    retries.timedOut(RetriedChannel, Start);
    EXPECT_EQ(retries.takeDue(Start + 1s), std::vector<std::uint32_t>{RetriedChannel}) << "an answered channel starts afresh";
    EXPECT_FALSE(retries.pausing());
}
