#include "IntradayChartL2/fly/FlyTexts.h"

#include "GraphKit/klinefigures/RangeFigures.h"
#include "sharedtypes/Structure.h"

#include <gtest/gtest.h>

namespace {

using namespace IntradayChartL2::FlyTexts;
using ZorShare100::tctHK;
using ZorShare100::tctMainland;

TEST(FlyTexts, OffStrClockTexts)
{
    struct Case {
        int offset;
        ZorShare100::TTimeCoorType kind;
        bool units;
        const char* text;
    };
    const Case cases[] = {
        {0, tctMainland, false, "09:30"},   {120, tctMainland, false, "11:30"}, {121, tctMainland, false, "13:00"},
        {241, tctMainland, false, "15:00"}, {500, tctMainland, false, "15:00"}, {-3, tctMainland, false, "09:30"},
        {150, tctHK, false, "12:30"},       {151, tctHK, false, "14:30"},       {0, tctHK, false, "10:00"},
        {0, tctMainland, true, "09点30分"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(OffStr(c.offset, c.kind, c.units), QString::fromUtf8(c.text)) << c.offset;
}

TEST(FlyTexts, MinuteStampTexts)
{
    // 15 March, 10:00, with and without a year before the stamp.
    for (const std::int64_t stamp : {std::int64_t(3151000), std::int64_t(2403151000)}) {
        EXPECT_EQ(StampMonthText(stamp), "03");
        EXPECT_EQ(StampDayText(stamp), "15");
        EXPECT_EQ(MinuteDayLineTitleString(stamp), "10:00");
    }
    EXPECT_EQ(MinuteDayLineTitleString(12310930), "09:30");
    EXPECT_EQ(DayDateText(20240305), "24-03-05");
}

TEST(FlyTexts, WindowSizes)
{
    EXPECT_EQ(FlyWindowSize(true, true, 2, 33), QSize(128, 275));
    EXPECT_EQ(FlyWindowSize(true, false, 4, 33), QSize(128, 255));
    EXPECT_EQ(FlyWindowSize(false, false, 4, 33), QSize(76, 343));
    EXPECT_EQ(FlyWindowSize(false, true, 2, 33), QSize(66, 376));
}

THisDataItem FlyBar(float open, float high, float low, float close, float volume)
{
    return {20240305, open, high, low, close, 0, volume};
}

TEST(FlyTexts, FirstBarMeasuresAgainstItsOwnClose)
{
    const THisDataItem bar = FlyBar(10, 11, 9, 10, 1000);
    const TFlyBarFigures figures = FlyBarFigures(bar, nullptr, false, 2, 0, 1);
    EXPECT_FLOAT_EQ(figures.PrevClose, 10);
    EXPECT_DOUBLE_EQ(figures.ChangePercent, 0);
    EXPECT_DOUBLE_EQ(figures.AmplitudePercent, 20);
}

TEST(FlyTexts, TurnoverAgainstCirculationInHundredsOfShares)
{
    const THisDataItem before = FlyBar(10, 10, 10, 10, 0);
    const THisDataItem bar = FlyBar(10, 11.5F, 10, 11, 50'000);
    struct Case {
        bool isIndex;
        double circulation;
        int marketType;
        double turnover;
        int decimals;
    };
    // 50,000 shares of 1,000,000 hundreds of shares (100 million shares) is 0.05 %;
    // a warrant's turnover is a hundred times that.
    const Case cases[] = {{false, 1'000'000, 1, 0.05, 3},
                          {false, 1'000'000, 18, 5, 3},
                          {false, 1, 18, 0, 3},
                          {false, 1, 1, 0, 3},
                          {true, 1'000'000, 18, 0, 2}};
    for (const Case& c : cases) {
        const TFlyBarFigures figures = FlyBarFigures(bar, &before, c.isIndex, 3, c.circulation, c.marketType);
        EXPECT_NEAR(figures.TurnoverPercent, c.turnover, 1e-9) << c.marketType;
        EXPECT_EQ(figures.Decimals, c.decimals);
        EXPECT_NEAR(figures.ChangePercent, 10, 1e-5);
        EXPECT_NEAR(figures.AmplitudePercent, 15, 1e-5);
    }
}

TEST(FlyTexts, BarVolumeInHandsUpToTenMillionShares)
{
    EXPECT_EQ(GraphKit::VolumeText(10'000'000, GraphKit::TVolumeUnits::FlyData), "100000手");
    EXPECT_EQ(GraphKit::VolumeText(10'000'001, GraphKit::TVolumeUnits::FlyData), "10万");
}

TEST(FlyTexts, MinuteVolumeInSharesOrHands)
{
    EXPECT_EQ(MinuteVolumeText(12345, 1), "123");
    EXPECT_EQ(MinuteVolumeText(12345, 4), "12345");
    EXPECT_EQ(MinuteVolumeText(12345, 14), "12345");
    EXPECT_EQ(MinuteVolumeText(12345, 16), "123");
    EXPECT_EQ(MinuteAmountText(1'234'567), "123");
}

}  // namespace
