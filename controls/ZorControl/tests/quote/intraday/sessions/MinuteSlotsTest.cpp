/*
 * Checks the conversions between clock times and the slots of a trading day, for Mainland and Hong
 * Kong hours and for the call auction. Times without a slot give -1, whereas slot numbers out of
 * range are clamped.
 */
#include "ZorControl/quote/intraday/sessions/detail/MinuteSlots.h"

#include <gtest/gtest.h>

namespace ZorControl::MinuteSlots {
namespace {

struct TimeCase {
    int hour;
    int minute;
    int mainland;
    int hongKong;
};

// Mainland slot 121 is both 11:30 and 13:00, and 14:30 is 121 + 90 = 211. The five minutes after
// 11:30 go back to 120. The 59 seconds must not change a slot.
TEST(MinuteSlots, ClockTimesToSlots)
{
    const TimeCase cases[] = {
        {9, 19, -1, -1},  {9, 20, 0, -1},    {9, 29, 0, -1},    {9, 30, 1, -1},     {9, 49, 20, 0},
        {10, 0, 31, 0},   {11, 30, 121, 90}, {11, 31, 120, 91}, {11, 35, 120, 95},  {11, 36, -1, 96},
        {12, 30, -1, 150}, {12, 31, -1, 150}, {12, 36, -1, 151}, {12, 55, 121, 151}, {13, 0, 121, 151},
        {14, 30, 211, 151}, {15, 0, 241, 181}, {15, 1, 241, 182}, {16, 0, 241, 241}, {16, 1, 241, 241},
    };
    for (const auto& c : cases) {
        const QTime time(c.hour, c.minute, 59);
        EXPECT_EQ(TimeToOffset(time), c.mainland) << c.hour << ":" << c.minute;
        EXPECT_EQ(TimeToOffsetHK(time), c.hongKong) << c.hour << ":" << c.minute;
    }
}

// Auction steps last six seconds from 9:15: 9:24:59 is 599 div 6 = 99.
TEST(MinuteSlots, MomentsToSlots)
{
    EXPECT_EQ(MomentToOffset(103000, tctMainland), 61);
    EXPECT_EQ(MomentToOffset(150000, tctMainland), 241);
    EXPECT_EQ(MomentToOffset(143000, tctHK), 151);
    EXPECT_EQ(MomentToOffset(256000, tctMainland), -1);
    EXPECT_EQ(MomentToOffset(-93000, tctMainland), -1);
    EXPECT_EQ(JHJJMomentToOffset(92459), 99);
    EXPECT_EQ(JHJJMomentToOffset(92500), 100);
    EXPECT_EQ(JHJJMomentToOffset(91459), -1);
    EXPECT_EQ(JHJJMomentToOffset(91500), 0);
    EXPECT_EQ(JHJJMomentToOffset(91506), 1);
    EXPECT_EQ(JHJJMomentToOffset(91575), -1) << "75 seconds is no clock time";
}

// Both ends are excluded. The moment is compared as a plain number, so 92999 counts although it is
// no clock time.
TEST(MinuteSlots, CallAuctionRuns)
{
    EXPECT_FALSE(InComperPriceTime(91500));
    EXPECT_TRUE(InComperPriceTime(91501));
    EXPECT_TRUE(InComperPriceTime(92999));
    EXPECT_FALSE(InComperPriceTime(93000));
}

// Slot 0 reads 09:30, although TimeToOffset puts 9:30 in slot 1, so the two are not inverses.
// Slots 300 and -5 are clamped to 241 and 0.
TEST(MinuteSlots, ClockTextsOfSlots)
{
    EXPECT_EQ(OffStr(0, 242, tctMainland, false), QStringLiteral("09:30"));
    EXPECT_EQ(OffStr(30, 242, tctMainland, false), QStringLiteral("10:00"));
    EXPECT_EQ(OffStr(120, 242, tctMainland, false), QStringLiteral("11:30"));
    EXPECT_EQ(OffStr(121, 242, tctMainland, true), QStringLiteral("13点00分"));
    EXPECT_EQ(OffStr(300, 242, tctMainland, false), QStringLiteral("15:00"));
    EXPECT_EQ(OffStr(-5, 242, tctMainland, false), QStringLiteral("09:30"));
    EXPECT_EQ(OffStr(150, 242, tctHK, false), QStringLiteral("12:30"));
    EXPECT_EQ(OffStr(151, 242, tctHK, false), QStringLiteral("14:30"));
    EXPECT_EQ(OffStr(241, 242, tctHK, false), QStringLiteral("16:00"));
}

}  // namespace
}  // namespace ZorControl::MinuteSlots
