/*
 * Checks how a time of day maps to a phase of the trading session and to a minute slot. The table
 * tests both sides of each boundary, and the last test walks through all trading minutes to show
 * that the slots have no gap and no repeat.
 */
#include "DataServer/market/TradingSession.h"

#include <gtest/gtest.h>

#include <vector>

using namespace dataserver;

namespace {

struct TimeCase {
    QTime time;
    SessionPhase phase;
    std::optional<int> slot;
};

class TradingSessionTest : public ::testing::TestWithParam<TimeCase> {};

TEST_P(TradingSessionTest, PhaseAndMinuteSlot)
{
    const TimeCase& c = GetParam();
    EXPECT_EQ(sessionPhaseAt(c.time), c.phase) << c.time.toString().toStdString();
    EXPECT_EQ(minuteSlotAt(c.time), c.slot) << c.time.toString().toStdString();
}

using enum SessionPhase;

// A phase begins exactly at its time. Slot 120 belongs to 11:30 and holds through the lunch break,
// and slot 241 holds from 15:00 on. A null time counts as before the open.
INSTANTIATE_TEST_SUITE_P(Boundaries, TradingSessionTest, ::testing::Values(
    TimeCase{QTime(0, 0), BeforeOpen, std::nullopt},
    TimeCase{QTime(9, 14, 59), BeforeOpen, std::nullopt},
    TimeCase{QTime(9, 15), CallAuction, std::nullopt},
    TimeCase{QTime(9, 24, 59), CallAuction, std::nullopt},
    TimeCase{QTime(9, 25), PreOpen, std::nullopt},
    TimeCase{QTime(9, 29, 59), PreOpen, std::nullopt},
    TimeCase{QTime(9, 30), Morning, 0},
    TimeCase{QTime(9, 30, 59), Morning, 0},
    TimeCase{QTime(9, 31), Morning, 1},
    TimeCase{QTime(11, 29, 59), Morning, 119},
    TimeCase{QTime(11, 30), LunchBreak, 120},
    TimeCase{QTime(12, 59, 59), LunchBreak, 120},
    TimeCase{QTime(13, 0), Afternoon, 121},
    TimeCase{QTime(13, 1), Afternoon, 122},
    TimeCase{QTime(14, 59, 59), Afternoon, 240},
    TimeCase{QTime(15, 0), Closed, 241},
    TimeCase{QTime(23, 59, 59), Closed, 241},
    TimeCase{QTime(), BeforeOpen, std::nullopt}));

// Both ends of each half count: 9:30 to 11:30 gives slots 0 to 120 and 13:00 to 15:00 gives 121 to
// 241, 242 in all.
TEST(TradingSessionTest, EverySlotHasItsMinute)
{
    std::vector<int> slotOfEachMinute;
    for (QTime t(9, 30); t <= QTime(11, 30); t = t.addSecs(60))
        slotOfEachMinute.push_back(*minuteSlotAt(t));
    for (QTime t(13, 0); t <= QTime(15, 0); t = t.addSecs(60))
        slotOfEachMinute.push_back(*minuteSlotAt(t));
    ASSERT_EQ(slotOfEachMinute.size(), static_cast<size_t>(minuteSlotCount));
    for (int i = 0; i < minuteSlotCount; ++i)
        EXPECT_EQ(slotOfEachMinute[i], i);
}

}  // namespace
