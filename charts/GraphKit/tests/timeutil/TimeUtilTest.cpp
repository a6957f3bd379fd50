/*
 * Checks the chart time helpers against fixed tables: clock times and hhmmss moments to axis
 * offsets, offsets back to trading minutes and labels, and dates held as yyyymmdd numbers. The
 * tables sit on the edges of the trading day, where the mainland and Hong Kong axes part. The
 * moment test also puts a recording debug service in place, because an impossible moment must
 * leave a debug line as well as give -1.
 */
#include "GraphKit/timeutil/TimeUtil.h"

#include "ServiceFakes.h"
#include "ZorPlugInterface/contract/ServiceGlobals.h"

#include <gtest/gtest.h>

namespace GraphKit {
namespace {

TEST(ChartTimeUtil, ClockTimesToAxisOffsets)
{
    struct Case {
        int hour, minute, offset;
    } const mainland[] = {{9, 10, -1},   {9, 25, 0},   {9, 30, 0},    {11, 33, 120}, {12, 0, -1},
                          {12, 57, 121}, {13, 0, 121}, {15, 0, 241},  {15, 30, 241}};
    for (const Case& c : mainland)
        EXPECT_EQ(TTimeUtil::TimeToOffset(QTime(c.hour, c.minute, 59)), c.offset) << c.hour << ":" << c.minute;
    const Case hongKong[] = {{9, 48, -1}, {9, 49, 0}, {12, 30, 150}, {13, 0, 151}, {14, 31, 152}, {16, 1, 241}};
    for (const Case& c : hongKong)
        EXPECT_EQ(TTimeUtil::TimeToOffsetHK(QTime(c.hour, c.minute)), c.offset) << c.hour << ":" << c.minute;
}

TEST(ChartTimeUtil, MomentsToOffsetsReportImpossibleMoments)
{
    auto debug = std::make_shared<servicefakes::RecordingDebug>();
    ZorPlugInterface::DebugServers.set(debug);
    EXPECT_EQ(TTimeUtil::MomentToOffset(103059, tctMainland), 60);
    EXPECT_EQ(TTimeUtil::MomentToOffset(143000, tctHK), 151);
    EXPECT_TRUE(debug->lines().isEmpty());
    EXPECT_EQ(TTimeUtil::MomentToOffset(250000, tctMainland), -1);
    // The service is withdrawn before the ASSERT, which leaves the test when it fails and would
    // otherwise keep the recorder installed for later tests.
    ZorPlugInterface::DebugServers.reset();
    ASSERT_EQ(debug->lines().size(), 1);
    EXPECT_TRUE(debug->lines()[0].startsWith(
        QStringLiteral("GraphKit.bpl->unTimeUtils->QSort 发生错误!错误信息:")));
}

TEST(ChartTimeUtil, OffsetsToMomentsAndLabels)
{
    struct Case {
        int offset, moment, hongKong;
    } const moments[] = {{-1, 0, 0},        {0, 930, 1000},    {120, 1130, 1200}, {121, 1301, 1201}, {151, 1331, 1430},
                         {240, 1500, 1559}, {241, 1500, 1600}, {242, 1500, 1600}, {243, 0, 0}};
    for (const Case& c : moments) {
        EXPECT_EQ(TTimeUtil::OffsetToMomentX(c.offset), c.moment) << c.offset;
        EXPECT_EQ(TTimeUtil::OffsetToMomentHK(c.offset), c.hongKong) << c.offset;
    }
    EXPECT_EQ(TTimeUtil::OffsetStr(121, tctMainland, false), QStringLiteral("13:00"))
        << "the afternoon's first point is labelled 13:00 but traded at 13:01";
    EXPECT_EQ(TTimeUtil::OffsetStr(121, tctMainland, true), QStringLiteral("13点00分"));
    // Offsets off the axis take the label of the nearest end: -3 reads as 0 and 500 as 241.
    EXPECT_EQ(TTimeUtil::OffsetStr(-3, tctMainland, false), QStringLiteral("09:30"));
    EXPECT_EQ(TTimeUtil::OffsetStr(500, tctHK, false), QStringLiteral("16:00"));
}

TEST(ChartTimeUtil, DatesAsLongWords)
{
    EXPECT_EQ(TTimeUtil::ValidDaysBetween(20130906, 20130909), 0) << "Friday to Monday";
    // Weekends and both end days are left out: from the 9th to the 16th only the 10th to the 13th
    // count.
    EXPECT_EQ(TTimeUtil::ValidDaysBetween(20130909, 20130916), 4) << "Monday to Monday";
    EXPECT_EQ(TTimeUtil::TDateDate(21000101), QDate(1900, 1, 1));
    EXPECT_EQ(TTimeUtil::TDateCStr(QDate(1900, 1, 1)), QStringLiteral("1900年1月1日"));
    EXPECT_EQ(TTimeUtil::TDateCStr(QDate(2013, 9, 6)), QStringLiteral("2013年9月6日"));
    EXPECT_EQ(TTimeUtil::MomentStr(1093005), QStringLiteral("09:30:05"));
}

}  // namespace
}  // namespace GraphKit
