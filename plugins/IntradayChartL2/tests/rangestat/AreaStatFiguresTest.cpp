// The range-statistics window's figures as a function of the bars and the selection.
#include "IntradayChartL2/rangestat/AreaStatFigures.h"

#include <gtest/gtest.h>

namespace {

using IntradayChartL2::AreaStatFigures;
using IntradayChartL2::TAreaStatInputs;
using IntradayChartL2::TAreaStatSelection;
using ZorControl::THisData;

// The stock's bars: date, open, high, low, close, amount, volume.
const THisData StockBars = {
    {20240102, 10.0F, 11.0F, 9.0F, 10.5F, 1000, 100},   {20240103, 10.5F, 12.0F, 10.0F, 11.0F, 2200, 200},
    {20240104, 11.0F, 11.5F, 10.2F, 10.8F, 3240, 300},  {20240105, 10.8F, 10.8F, 9.5F, 10.0F, 4000, 400},
    {20240108, 10.0F, 10.5F, 9.8F, 10.2F, 5100, 500},
};

// The index has no bar on 2024-01-03.
const THisData IndexBars = {
    {20231228, 3000, 3010, 2990, 3005, 0, 0}, {20231229, 3005, 3020, 3000, 3010, 0, 0},
    {20240102, 3010, 3050, 3000, 3040, 0, 0}, {20240104, 3040, 3050, 3030, 3050, 0, 0},
    {20240105, 3050, 3055, 3020, 3030, 0, 0}, {20240108, 3030, 3070, 3025, 3060, 0, 0},
};

// The selection and the figures expected from it. Volume comes before amount here, while the bars
// hold the amount first.
struct StockCase {
    const char* name;
    TAreaStatSelection selection;
    float base, open, high, low, close;
    double volume, amount;
    int up, down;
};

class AreaStatStock : public testing::TestWithParam<StockCase> {};

TEST_P(AreaStatStock, FiguresOverTheSelectedBars)
{
    const StockCase& c = GetParam();
    // No index bars are passed, as only the stock's half of the result is checked.
    const auto figures = AreaStatFigures(StockBars, {}, c.selection, {}).Stock;
    EXPECT_FLOAT_EQ(figures.PrevClose, c.base);
    EXPECT_FLOAT_EQ(figures.Open, c.open);
    EXPECT_FLOAT_EQ(figures.High, c.high);
    EXPECT_FLOAT_EQ(figures.Low, c.low);
    EXPECT_FLOAT_EQ(figures.Close, c.close);
    EXPECT_DOUBLE_EQ(figures.Volume, c.volume);
    EXPECT_DOUBLE_EQ(figures.Amount, c.amount);
    EXPECT_EQ(figures.UpCount, c.up);
    EXPECT_EQ(figures.DownCount, c.down);
    // The change, its percentage and the amplitude are all measured from the base, so they are
    // worked out here from the case's other numbers.
    EXPECT_FLOAT_EQ(figures.Change, c.close - c.base);
    EXPECT_NEAR(figures.ChangePercent, (c.close - c.base) / c.base * 100, 1e-4);
    EXPECT_NEAR(figures.AmplitudePercent, (c.high - c.low) / c.base * 100, 1e-4);
    EXPECT_NEAR(figures.Mean, c.amount / c.volume, 1e-4) << "amount over volume without an ex-rights date";
}

// The first case has no bar before it, so its base is the first open, 10; its volume is 100 + 200
// + 300 = 600. In the last case the indexes 5 and 6 lie past the five bars: they give only the
// count, two, and the third number gives the start. That selects bars 3 and 4, with the close of
// bar 2, 10.8, as base and a volume of 400 + 500 = 900.
INSTANTIATE_TEST_SUITE_P(
    Cases, AreaStatStock,
    testing::Values(StockCase{"FromFirstLoadedBarBasesOnItsOpen", {0, 2, 0}, 10, 10, 12, 9, 10.8F, 600, 6440, 2, 1},
                    StockCase{"LaterStartBasesOnThePreviousClose", {2, 3, 2}, 11, 11, 11.5F, 9.5F, 10, 700, 7240, 0, 2},
                    StockCase{"OneBar", {1, 1, 1}, 10.5F, 10.5F, 12, 10, 11, 200, 2200, 1, 0},
                    StockCase{"LeftSideDecidesTheBarsNotTheIndexes", {5, 6, 3}, 10.8F, 10.8F, 10.8F, 9.5F, 10.2F,
                              900, 9100, 1, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AreaStatFigures, AveragePriceIsTheMeanOfClosesWhenTheRangeHoldsTheExRightsDate)
{
    TAreaStatInputs inputs;
    inputs.UseQuanDate = 20240103;
    EXPECT_NEAR(AreaStatFigures(StockBars, {}, {0, 2, 0}, inputs).Stock.Mean, (10.5 + 11.0 + 10.8) / 3, 1e-4);
    // This is the date of bar 3, just after the selected bars 0 to 2, so the mean is again amount
    // over volume. That gives 10.733 against 10.767 for the mean of closes, a gap well above the
    // tolerance.
    inputs.UseQuanDate = 20240105;
    EXPECT_NEAR(AreaStatFigures(StockBars, {}, {0, 2, 0}, inputs).Stock.Mean, 6440.0 / 600, 1e-4);
}

TEST(AreaStatFigures, TurnoverIsTheVolumeOverTheStoresCirculationInHands)
{
    TAreaStatInputs inputs;
    // Turnover is a percentage: 600 / 100,000 * 100 = 0.6.
    inputs.Circulation = 1000;  // 100,000 shares
    EXPECT_NEAR(AreaStatFigures(StockBars, {}, {0, 2, 0}, inputs).Stock.Turnover, 0.6, 1e-5) << "600 of 100,000 shares";
    inputs.Circulation = 1;
    EXPECT_EQ(AreaStatFigures(StockBars, {}, {0, 2, 0}, inputs).Stock.Turnover, 0) << "a circulation of 1 or less";
}

TEST(AreaStatFigures, AnIndexShowsNoAveragePriceNorTurnover)
{
    TAreaStatInputs inputs;
    inputs.IsIndex = true;
    // This circulation gives 0.6 for a stock, so the zero below comes from the index mark alone.
    inputs.Circulation = 1000;
    const auto figures = AreaStatFigures(StockBars, {}, {0, 2, 0}, inputs).Stock;
    EXPECT_EQ(figures.Mean, 0);
    EXPECT_EQ(figures.Turnover, 0);
}

TEST(AreaStatFigures, AStartBetweenTwoIndexBarsTakesTheIndexBaseFromTwoBarsBack)
{
    // Starts on 2024-01-03, which the index lacks: its base is the close two bars before 2024-01-04.
    const auto index = AreaStatFigures(StockBars, IndexBars, {1, 3, 1}, {}).Index;
    // The last bar in the range closes at 3030 and the base is the close of 2023-12-29, 3010, so
    // the change is 20.
    EXPECT_FLOAT_EQ(index.Change, 3030 - 3010);
    EXPECT_NEAR(index.ChangePercent, 20.0 / 3010 * 100, 1e-4);
    // The low of 3000 lies before 2024-01-04, since the bars of the 4th and 5th go no lower than
    // 3020. The amplitude therefore takes in an index bar from before the selected start.
    EXPECT_NEAR(index.AmplitudePercent, (3055.0 - 3000) / 3010 * 100, 1e-4);
}

TEST(AreaStatFigures, AStartOnAnIndexBarTakesTheCloseBeforeIt)
{
    // The range starts on 2024-01-04, which the index has, so the base is the close one bar back,
    // 3040, and the change is -10.
    const auto index = AreaStatFigures(StockBars, IndexBars, {2, 3, 2}, {}).Index;
    EXPECT_FLOAT_EQ(index.Change, 3030 - 3040);
}

TEST(AreaStatFigures, AnIndexHistoryEndingBeforeTheRangeGivesZeros)
{
    // The four bars kept end on 2024-01-04, one day short of the range's last day. The index
    // figures are then all zero, not worked out from the part that is there.
    const THisData shortIndex(IndexBars.begin(), IndexBars.begin() + 4);
    const auto index = AreaStatFigures(StockBars, shortIndex, {1, 3, 1}, {}).Index;
    EXPECT_EQ(index.Change, 0);
    EXPECT_EQ(index.ChangePercent, 0);
    EXPECT_EQ(index.AmplitudePercent, 0);
}

}  // namespace
