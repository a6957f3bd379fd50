/*
 * Follows a security from its code and flags to the trading hours of its market. MarketKind gives
 * a number, TradeTimeParam turns it into a category and district, and SetCodeNumTradeTime writes
 * these to one of two global factories; for the chart's own security it also sizes the volumes and
 * the time grid. As the factories are shared by all tests, the fixture selects the Mainland market
 * before each one.
 */
#include "ZorControl/quote/intraday/sessions/detail/MarketSessions.h"

#include "SessionFactoryGuard.h"
#include "ZorControl/quote/intraday/model/detail/MinuteData.h"

#include <gtest/gtest.h>

namespace ZorControl {
namespace {

using namespace ZorShare100;
using testing::TFactoryFields;
using testing::TSessionFactoryGuard;

class MinuteSessions : public ::testing::Test {
protected:
    void SetUp() override { TSessionFactoryGuard::UseMarket(tdCHN); }
    TSessionFactoryGuard guard_;
    TMinuteData chart_;
};

// hCodeFuture is the one value that sets two flags at once, to show which of them wins.
enum Flag { none, future, foreignExchange, hIndex, ahPair, hCode, hCodeFuture };

// Assigns all five flags, the false ones too, so that a chart reused for the next case keeps
// nothing from the last.
void flag(TMinuteData& chart, Flag f)
{
    chart.IsFuture = f == future || f == hCodeFuture;
    chart.IsForiegnExchange = f == foreignExchange;
    chart.IsHIndexCode = f == hIndex;
    chart.IsAHCode = f == ahPair;
    chart.IsHCode = f == hCode || f == hCodeFuture;
}

// Named codes come first, then the flags, and 14 is what remains. So 6001002 stays 2 although it
// is flagged as a future, while 1000700 with both flags becomes 32 and not 4.
TEST_F(MinuteSessions, MarketKindOfCodeAndFlags)
{
    struct Case {
        int code;
        Flag flags;
        int kind;
    } const cases[] = {
        {3004645, none, 4},   {6001001, none, 0},     {6001002, none, 2},  {6001006, none, 2},
        {6001003, none, 19},  {6001004, none, 21},    {6001005, none, 22}, {6002002, none, 8},
        {6002003, none, 6},   {600000, future, 32},   {600000, foreignExchange, 34},
        {1399001, hIndex, 4}, {600036, ahPair, 4},    {1000700, hCode, 4},
        {1000700, hCodeFuture, 32},  // the future flag is tested first
        {6001002, future, 2},        // named codes before any flag
        {600000, none, 14},
    };
    for (const auto& c : cases) {
        flag(chart_, c.flags);
        EXPECT_EQ(MarketKind(chart_, c.code), c.kind) << c.code << " flags " << c.flags;
    }
}

// Numbers without a market, including those below and above the table, fall back to ttcOrigin with
// district 0.
TEST_F(MinuteSessions, TradeTimeParamOfEveryKind)
{
    struct Case {
        int kind;
        TTradeTimeCate category;
        int district;
    } const cases[] = {
        {0, ttcOrigin, tdUSA},          {1, ttcUSA, tdUSA_Poor},       {2, ttcUSA, tdUSA_Nasdaq},
        {4, ttcOrigin, tdHKG},          {6, ttcOrigin, tdJPN},         {8, ttcOrigin, tdTPE},
        {10, ttcOrigin, tdSIN},         {12, ttcOrigin, tdKOR},        {14, ttcOrigin, tdCHN},
        {15, ttcCHN, tdCHN_SHB},        {16, ttcCHN, tdCHN_SZA},       {17, ttcCHN, tdCHN_SZB},
        {19, ttcOrigin, tdGBR},         {20, ttcGBR, tdGBR_HSI},       {21, ttcGBR, tdGBR_FRA},
        {22, ttcGBR, tdGBR_GER},        {24, ttcOrigin, tdMAS},        {26, ttcOrigin, tdTHA},
        {28, ttcOrigin, tdPHI},         {30, ttcOrigin, tdINA},        {32, ttcOrigin, tdCHNFutures},
        {34, ttcOrigin, tdForeignExchage},
        {3, ttcOrigin, 0}, {18, ttcOrigin, 0}, {33, ttcOrigin, 0}, {35, ttcOrigin, 0}, {-1, ttcOrigin, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TradeTimeParam(c.kind), (TTradeTimeParam{c.category, std::uint8_t(c.district)})) << c.kind;
}

TEST_F(MinuteSessions, PrimaryCodeConfiguresOnlyTheChartsFactory)
{
    // Set to districts that the call does not use, so that overwriting them would show.
    GTradeTimeFactory().CHNTradeDistX = tdCHN_SZB;
    GTradeTimeFactory().GBRTradeDistX = tdGBR_GER;
    const TFactoryFields secondary = TFactoryFields::of(GTradeTimeFactory2());

    SetCodeNumTradeTime(chart_, 6001002, true);

    const TFactoryFields primary = TFactoryFields::of(GTradeTimeFactory());
    EXPECT_EQ(primary.cate, ttcUSA);
    EXPECT_EQ(primary.usa, tdUSA_Nasdaq);
    EXPECT_EQ(primary.dist, tdCHN) << "other categories' districts keep their values";
    EXPECT_EQ(primary.chn, tdCHN_SZB);
    EXPECT_EQ(primary.gbr, tdGBR_GER);
    EXPECT_EQ(TFactoryFields::of(GTradeTimeFactory2()), secondary);
}

// With false the second factory is configured instead; the future flag again outranks the Hong
// Kong one.
TEST_F(MinuteSessions, SecondaryCodeLeavesTheChartsFactory)
{
    const TFactoryFields primary = TFactoryFields::of(GTradeTimeFactory());
    flag(chart_, hCodeFuture);
    SetCodeNumTradeTime(chart_, 1000700, false);

    EXPECT_EQ(GTradeTimeFactory2().TradeTimeCate, ttcOrigin);
    EXPECT_EQ(GTradeTimeFactory2().TradeDistType, tdCHNFutures);
    EXPECT_EQ(TFactoryFields::of(GTradeTimeFactory()), primary);
}

// The volumes get one place a slot plus OffSet: 302 + 3 = 305, then 242 + 0. Flags and OffSet must
// be set before the call, which reads them, and going back to a Mainland code shrinks the array
// again.
TEST_F(MinuteSessions, HongKongDaySizesVolumesAndTimeGrid)
{
    flag(chart_, hCode);
    chart_.OffSet = 3;
    SetCodeNumTradeTime(chart_, 1000700, true);
    EXPECT_EQ(chart_.SessionCount(), 302);
    EXPECT_EQ(chart_.FVolumes.size(), 302U + 3U);
    EXPECT_EQ(chart_.XGridNum, 10);

    flag(chart_, none);
    chart_.OffSet = 0;
    SetCodeNumTradeTime(chart_, 600000, true);
    EXPECT_EQ(chart_.FVolumes.size(), 242U);
    EXPECT_EQ(chart_.XGridNum, 8);
}

// The offset is (x - 1) * (slots * days - 1) div (width - 1), with x counted from the left margin.
// Two days have 484 slots, so x = 243 gives 242 * 483 div 484 = 241. A width of 1 would divide by
// 0, hence the last two cases.
TEST_F(MinuteSessions, CursorOffsetFollowsTheCursorX)
{
    struct Days : TMinuteData {
        void days(int d) { SetMinuteGraphDays(d); }
    };
    struct Case {
        int plotWidth, days, cursorFromLeft, offset;
    } const cases[] = {
        {485, 1, 1, 0},        // the plot's first pixel after its border
        {485, 1, 243, 120},    // (242 * 241) div 484
        {485, 2, 243, 241},
        {485, 1, 485, 241},
        {1, 1, 5, 0},          // a plot of one pixel or none has no slots to point at
        {0, 1, 5, 0},
    };
    for (const auto& c : cases) {
        Days chart;
        chart.days(c.days);
        // The margins are added so that the plot between them is exactly plotWidth wide.
        chart.FDataRect = QRect(0, 0, chart.MarginLeft() + c.plotWidth + chart.MarginRight(), 400);
        chart.FCursorX = chart.MarginLeft() + c.cursorFromLeft;
        RefreshTradeTime(chart, GTradeTimeFactory());
        EXPECT_EQ(chart.CursorOffset, c.offset) << c.plotWidth << " " << c.days << " " << c.cursorFromLeft;
    }
}

// A pair uses Hong Kong's time axis, although the fixture has selected the Mainland market.
TEST_F(MinuteSessions, TimeCoorTypeOfAHPairs)
{
    EXPECT_EQ(NowTimeCoorType(chart_), tctMainland);
    chart_.IsAHCode = true;
    EXPECT_EQ(NowTimeCoorType(chart_), tctHK);
}

}  // namespace
}  // namespace ZorControl
