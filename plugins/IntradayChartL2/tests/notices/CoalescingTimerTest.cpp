// The chart redraw folds notices: a burst gives one redraw, a dense stream
// still redraws at the latest a longest wait after its first waiting notice.
#include "IntradayChartL2/notices/CoalescingTimer.h"

#include "notices/NoticeFakes.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace std::chrono_literals;
using noticetest::ManualClock;
using IntradayChartL2::TCoalescingTimer;
using IntradayChartL2::TMicros;

class CoalescingTimerTest : public ::testing::Test {
protected:
    ManualClock clock;
    std::vector<TMicros> redraws;
    TCoalescingTimer timer{clock, [this] { redraws.push_back(clock.Now()); }};
};

TEST_F(CoalescingTimerTest, TenNoticesWithinTenMillisecondsRedrawOnceAQuietSpanAfterTheLast)
{
    for (int i = 0; i < 10; ++i) {
        timer.Restart();
        clock.Advance(1ms);
    }
    clock.Advance(1s);
    EXPECT_EQ(redraws, std::vector<TMicros>{9ms + TCoalescingTimer::Quiet});
    EXPECT_FALSE(timer.IsActive());
}

TEST_F(CoalescingTimerTest, ANoticeIsDueAfterTheQuietSpanNotBefore)
{
    timer.Restart();
    clock.AdvanceTo(TCoalescingTimer::Quiet - 1us);
    EXPECT_TRUE(redraws.empty());
    EXPECT_TRUE(timer.IsActive());
    clock.AdvanceTo(TCoalescingTimer::Quiet);
    EXPECT_EQ(redraws.size(), 1u);
}

TEST_F(CoalescingTimerTest, ADenseStreamRedrawsAtTheLatestTheLongestWaitAfterTheFirstWaitingNotice)
{
    // A notice every 5 ms for 300 ms: the quiet span never passes.
    for (TMicros at = 0ms; at < 300ms; at += 5ms) {
        clock.AdvanceTo(at);
        timer.Restart();
    }
    clock.Advance(1s);
    EXPECT_EQ(redraws, (std::vector<TMicros>{100ms, 200ms, 300ms}));
}

TEST_F(CoalescingTimerTest, StopDropsTheWaitingRedraw)
{
    timer.Restart();
    timer.Stop();
    clock.Advance(1s);
    EXPECT_TRUE(redraws.empty());
    EXPECT_FALSE(clock.Armed());
}

}  // namespace
