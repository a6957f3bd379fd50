/*
 * Pins down how clock minutes map to chart slots, how slots are turned back into time texts, and
 * how packed hhmmss numbers become minutes. The slot and text tests run for mainland and Hong Kong
 * coordinates, whose days differ in opening, break and close.
 */
#include "ZorShare100/ChartDay.h"

#include <gtest/gtest.h>

namespace ZorShare100::ChartDay {
namespace {

using AShareDay::MinuteOf;

TEST(ChartDay, MinutesFallOnTheirSlots)
{
    // The rows sit on both sides of each boundary. Mainland slots jump from 120 at 11:30 to 121 at
    // 13:00, so 14:30 is 121 + 90 = 211. Hong Kong goes from 150 at 12:30 to 151, held until
    // 14:30.
    struct Case {
        int hour, minute, mainland, hongKong;
    } const cases[] = {
        {9, 19, -1, -1},   {9, 20, 0, -1},    {9, 29, 0, -1},     {9, 30, 0, -1},    {9, 49, 19, 0},
        {10, 0, 30, 0},    {11, 30, 120, 90}, {11, 35, 120, 95},  {11, 36, -1, 96},  {12, 30, -1, 150},
        {12, 35, -1, 150}, {12, 36, -1, 151}, {12, 55, 121, 151}, {13, 0, 121, 151}, {14, 30, 211, 151},
        {15, 0, 241, 181}, {15, 1, 241, 182}, {16, 0, 241, 241},  {16, 1, 241, 241},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SlotOfMinute(MinuteOf(c.hour, c.minute), tctMainland), c.mainland) << c.hour << ":" << c.minute;
        EXPECT_EQ(SlotOfMinute(MinuteOf(c.hour, c.minute), tctHK), c.hongKong) << c.hour << ":" << c.minute;
    }
}

TEST(ChartDay, SlotsAreLabelledByTheirClockMinutes)
{
    // Slots outside the day take the nearest end: -5 reads as 09:30 and 300 as 15:00.
    struct Case {
        int slot;
        TTimeCoorType coor;
        bool chinese;
        const char* text;
    } const cases[] = {
        {-5, tctMainland, false, "09:30"}, {0, tctMainland, false, "09:30"}, {120, tctMainland, false, "11:30"},
        {121, tctMainland, true, "13点00分"}, {300, tctMainland, false, "15:00"}, {150, tctHK, false, "12:30"},
        {151, tctHK, false, "14:30"},      {241, tctHK, false, "16:00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SlotText(c.slot, c.coor, c.chinese), QString::fromUtf8(c.text)) << c.slot;
}

TEST(ChartDay, MomentsAreClockMinutesOrNone)
{
    // Seconds are dropped. Hour 24, minute 60 and negative numbers give no minute at all.
    EXPECT_EQ(MinuteOfMoment(93059), MinuteOf(9, 30));
    EXPECT_EQ(MinuteOfMoment(235900), MinuteOf(23, 59));
    EXPECT_EQ(MinuteOfMoment(246000), std::nullopt);
    EXPECT_EQ(MinuteOfMoment(96000), std::nullopt);
    EXPECT_EQ(MinuteOfMoment(-93000), std::nullopt);
    EXPECT_EQ(HhmmOfMinute(MinuteOf(13, 1)), 1301);
}

}  // namespace
}  // namespace ZorShare100::ChartDay
