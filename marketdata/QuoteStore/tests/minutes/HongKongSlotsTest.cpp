/*
 * Checks how a Hong Kong time of day becomes a minute slot, through HKMomentToOffset with an
 * hhmmss number and TimeToOffsetHK with a QTime, which must agree on every row of the table. A
 * second test covers numbers that are no time at all.
 */
#include "QuoteStore/minutes/detail/HongKongSlots.h"

#include "ServiceFakes.h"

#include "ZorPlugInterface/contract/ServiceGlobals.h"

#include <gtest/gtest.h>

namespace {

using namespace QuoteStore;

struct TSlotCase {
    int moment;  // hhmmss
    int slot;
};

class HongKongSlotsTest : public ::testing::TestWithParam<TSlotCase> {};

TEST_P(HongKongSlotsTest, MomentGivesItsSlot)
{
    const TSlotCase c = GetParam();
    EXPECT_EQ(HKMomentToOffset(c.moment), c.slot);
    EXPECT_EQ(TimeToOffsetHK(QTime(c.moment / 10000, c.moment / 100 % 100, c.moment % 100)), c.slot);
}

// The rows sit on the edges: slot 0 covers 09:20 to 09:30:59, 150 holds from 12:00 to 12:05, 151
// from 12:06 to 13:30, and counting resumes with 152 at 13:31.
INSTANTIATE_TEST_SUITE_P(TheDay, HongKongSlotsTest,
                         ::testing::Values(TSlotCase{91959, -1}, TSlotCase{92000, 0}, TSlotCase{92500, 0},
                                           TSlotCase{93000, 0}, TSlotCase{93059, 0}, TSlotCase{93100, 1},
                                           TSlotCase{120000, 150}, TSlotCase{120300, 150}, TSlotCase{120500, 150},
                                           TSlotCase{120600, 151}, TSlotCase{130000, 151}, TSlotCase{133000, 151},
                                           TSlotCase{133100, 152}, TSlotCase{160000, 301}, TSlotCase{160100, 300},
                                           TSlotCase{0, -1}));

TEST(HongKongMomentTest, AMomentThatIsNoTimeIsLoggedAndGivesMinusOne)
{
    auto debug = std::make_shared<servicefakes::RecordingDebug>();
    servicefakes::Assigned<ZorPlugInterface::IDebugServers> assigned{ZorPlugInterface::DebugServers, debug};
    // Minute 60, minute 61, second 61 and a negative number.
    for (int moment : {256000, 96100, 93061, -93000})
        EXPECT_EQ(HKMomentToOffset(moment), -1) << moment;
    ASSERT_EQ(debug->lines().size(), 4);
    EXPECT_TRUE(debug->lines().front().startsWith(QStringLiteral("QuoteStore.bpl->QuoteStoreUnit->HKMomentToOffset")));
}

}  // namespace
