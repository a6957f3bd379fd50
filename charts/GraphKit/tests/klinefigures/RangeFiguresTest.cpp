/*
 * Checks the figures of a selected stretch of K-line bars, the index's figures over the same
 * dates, and the short texts that show volumes and amounts. The fixture's tests first load a day
 * series into a real model and then ask for figures by bar positions. The index tests need no
 * model: they hand stock and index bars straight to the function, with every stock price at 1, so
 * the expected numbers can come only from the index bars. Expected values are small enough to
 * recompute by hand from the bars given.
 */
#include "GraphKit/klinefigures/RangeFigures.h"

#include "GraphKit/klinemodel/BaseKLine.h"

#include <gtest/gtest.h>

namespace GraphKit {
namespace {

class NoParams : public ITechParamSource {
public:
    TTechParamData GetParamData(const QString&) const override { return {}; }
};

THisDataItem Bar(std::uint32_t date, float open, float high, float low, float close, float volume = 100,
                 float amount = 1000)
{
    // The item takes amount before volume, the reverse of this helper's parameters. Both are plain
    // numbers, so swapping them here would still compile and would turn the mean upside down.
    return {date, open, high, low, close, amount, volume};
}

class RangeFiguresTest : public ::testing::Test {
protected:
    void Load(const THisData& bars)
    {
        QuoteStore::THisData2 series;
        series.SetDayHisData(bars);
        model.SetData(series);
    }

    // Has to stand above model: members are built in declaration order, and the model is given
    // params in its constructor.
    NoParams params;
    TBaseKLine model{params, nullptr, TBaseKLine::TAverageSlots::Always};
    // Bars 1 to 3 add up to a volume of 200 + 300 + 400 = 900 and an amount of 2200 + 3000 + 4000
    // = 9200.
    const THisData days{Bar(20240102, 10, 11, 9, 10.5f, 100, 1050), Bar(20240103, 10.5f, 12, 10, 11, 200, 2200),
                        Bar(20240104, 11, 11.5f, 8, 11, 300, 3000), Bar(20240105, 11, 11, 9.5f, 10, 400, 4000)};
};

TEST_F(RangeFiguresTest, FiguresOfARangeAfterTheFirstBar)
{
    Load(days);
    // Both ends count, so the range is bars 1, 2 and 3, and bar 0 only lends its close of 10.5 as
    // the previous close. Turnover is the volume over the last argument: 900 / 1000 = 0.9.
    const TRangeFigures figures = RangeFigures(model, {1, 3, 1}, 1000);
    EXPECT_EQ(figures.PrevClose, 10.5f);
    EXPECT_EQ(figures.Open, 10.5f);
    EXPECT_EQ(figures.High, 12);
    EXPECT_EQ(figures.HighPos, 1);
    EXPECT_EQ(figures.Low, 8);
    EXPECT_EQ(figures.LowPos, 2);
    EXPECT_EQ(figures.Close, 10);
    EXPECT_EQ(figures.Volume, 900);
    EXPECT_EQ(figures.Amount, 9200);
    // Measured from the previous close to the last close: 10 - 10.5.
    EXPECT_FLOAT_EQ(figures.Change, -0.5f);
    EXPECT_FLOAT_EQ(figures.ChangePercent, -0.5f / 10.5f * 100);
    // High less low, 12 - 8 = 4, over the previous close and not over the open or the low.
    EXPECT_FLOAT_EQ(figures.AmplitudePercent, 4 / 10.5f * 100);
    EXPECT_FLOAT_EQ(figures.Mean, 9200.0f / 900);
    EXPECT_FLOAT_EQ(figures.Turnover, 0.9f);
    // Bar 2 closes at 11 like bar 1, so it counts with the direction before it, and the two counts
    // together cover the range's three bars.
    EXPECT_EQ(figures.UpCount, 2) << "a rise, then a flat bar after a rise";
    EXPECT_EQ(figures.DownCount, 1);
}

TEST_F(RangeFiguresTest, ARangeFromBarZeroTakesTheFirstOpenAsPreviousClose)
{
    Load(days);
    // No bar stands before bar 0, so its open of 10 is used.
    EXPECT_EQ(RangeFigures(model, {0, 1, 0}, 0).PrevClose, 10);
    EXPECT_EQ(RangeFigures(model, {0, 1, 0}, 0).Turnover, 0) << "an index has no turnover";
}

TEST_F(RangeFiguresTest, OneBarsMeanIsItsCloseOnlyOnTheExRightsBaseDate)
{
    Load(days);
    // Written straight into the loaded model between calls: the figures read the base date at the
    // time of the call, without a reload.
    model.UseQuanDate = 20240103;
    EXPECT_EQ(RangeFigures(model, {1, 1, 1}, 0).Mean, 11);
    model.UseQuanDate = 20240104;
    EXPECT_EQ(RangeFigures(model, {1, 1, 1}, 0).Mean, 11) << "amount over volume";
    // Bar 2 tells the two rules apart: its amount over volume is 3000 / 300 = 10, its close is 11.
    EXPECT_EQ(RangeFigures(model, {2, 2, 2}, 0).Mean, 11) << "close of the base date";
    model.UseQuanDate = 0;
    EXPECT_FLOAT_EQ(RangeFigures(model, {3, 3, 3}, 0).Mean, 10);
}

TEST_F(RangeFiguresTest, ZerosGuardTheDivisions)
{
    // The opens are 0 because a range from bar 0 takes its first open as the previous close, which
    // makes that divisor 0 as well as the volume.
    Load({Bar(20240102, 0, 11, 9, 10, 0, 0), Bar(20240103, 0, 12, 10, 11, 0, 0)});
    const TRangeFigures figures = RangeFigures(model, {0, 1, 0}, 1);
    EXPECT_EQ(figures.ChangePercent, 0) << "no previous close";
    EXPECT_EQ(figures.AmplitudePercent, 0);
    EXPECT_EQ(figures.Mean, 0) << "no volume";
    EXPECT_EQ(figures.Turnover, 0) << "circulation of 1";
    // Two bars are loaded, so an end of 5, like a start of -1 below, yields zeroed figures instead
    // of a read outside the series.
    EXPECT_EQ(RangeFigures(model, {1, 5, 1}, 0).Close, 0) << "a span past the bars";
    EXPECT_EQ(RangeFigures(model, {-1, 0, 0}, 0).Close, 0);
}

TEST(IndexRangeFigures, AFirstDateWithoutAnIndexBarStartsAtTheBarBefore)
{
    const THisData stock{Bar(20240103, 1, 1, 1, 1), Bar(20240105, 1, 1, 1, 1)};
    const THisData index{Bar(20240101, 99, 101, 98, 100), Bar(20240102, 100, 104, 99, 102),
                         Bar(20240104, 102, 106, 101, 105), Bar(20240105, 105, 108, 103, 107)};
    const TIndexRangeFigures figures = IndexRangeFigures(stock, {0, 1, 1}, index, THistoryPeriod::Day, 1, 2024);
    // First bar 0102 (before 0103), previous close 100, last close 107.
    EXPECT_FLOAT_EQ(figures.Change, 7);
    EXPECT_FLOAT_EQ(figures.ChangePercent, 7);
    // The low of 98 belongs to the bar of 0101, which only lends its close. Counting it would give
    // 10.
    EXPECT_FLOAT_EQ(figures.AmplitudePercent, 9) << "(108 - 99) over the previous close 100";
}

TEST(IndexRangeFigures, NearTheIndexStartTheFirstBarsOpenIsThePreviousClose)
{
    const THisData stock{Bar(20240103, 1, 1, 1, 1), Bar(20240105, 1, 1, 1, 1)};
    // One bar alone stands before 0103, so stepping back to it would leave no earlier close. The
    // change is 107 - 99 = 8; taking that bar's close of 100 would give 7.
    const THisData index{Bar(20240102, 99, 101, 98, 100), Bar(20240104, 102, 106, 101, 105),
                         Bar(20240105, 105, 108, 103, 107)};
    // The first index bar on or after 0103 is bar 1 (0104): it starts the range,
    // and bar 0's open stands as the previous close.
    EXPECT_FLOAT_EQ(IndexRangeFigures(stock, {0, 1, 1}, index, THistoryPeriod::Day, 1, 2024).Change, 8);
}

TEST(IndexRangeFigures, CasesThatLeaveTheIndexRowsAtZero)
{
    const THisData stock{Bar(20240103, 1, 1, 1, 1), Bar(20240105, 1, 1, 1, 1)};
    const THisData index{Bar(20240102, 100, 104, 99, 102), Bar(20240105, 105, 108, 103, 107)};
    const auto change = [&](const THisData& bars, float stockPrevClose) {
        return IndexRangeFigures(stock, {0, 1, 1}, bars, THistoryPeriod::Day, stockPrevClose, 2024).Change;
    };
    // The unchanged input gives a change, so each zero below comes from the one thing its case
    // alters.
    EXPECT_NE(change(index, 1), 0);
    EXPECT_EQ(change({}, 1), 0) << "no index bars";
    EXPECT_EQ(change({index[1]}, 1), 0) << "the index starts after the range";
    EXPECT_EQ(change({index[0]}, 1), 0) << "the index ends before the range";
    EXPECT_EQ(change(index, 0), 0) << "the stock has no previous close";

    // Minute bars are only checked at the range's end: an index whose days all
    // lie before the range's first day has no first bar.
    const THisData stockMinutes{Bar(1050935, 1, 1, 1, 1), Bar(1031500, 1, 1, 1, 1)};
    // The stock's stamps run from 5 January back to 3 January. This index reaches past the end
    // day, yet has no bar on or after the 5th to start from.
    const THisData earlyIndex{Bar(1031000, 100, 101, 99, 100), Bar(1041500, 100, 101, 99, 100)};
    EXPECT_EQ(IndexRangeFigures(stockMinutes, {0, 1, 1}, earlyIndex, THistoryPeriod::Min5, 1, 2024).Change, 0);
}

TEST(IndexRangeFigures, MinuteBarsMatchByDay)
{
    // Stamps MMddhhmm: the stock's range spans two days of five-minute bars.
    const THisData stock{Bar(1030935, 1, 1, 1, 1), Bar(1041500, 1, 1, 1, 1)};
    // The stock starts at 09:35 on the 3rd and the index bar is stamped 15:00 that day; they match
    // because the time is ignored. The bar of the 2nd gives the previous close of 100, and its low
    // of 99 stays out of the amplitude.
    const THisData index{Bar(1021500, 99, 100, 99, 100), Bar(1031500, 100, 103, 100, 102),
                         Bar(1041500, 102, 106, 101, 104)};
    const TIndexRangeFigures figures = IndexRangeFigures(stock, {0, 1, 1}, index, THistoryPeriod::Min5, 1, 2024);
    EXPECT_FLOAT_EQ(figures.Change, 4) << "from the close before the first day to the last day's close";
    EXPECT_FLOAT_EQ(figures.AmplitudePercent, 6) << "(106 - 100) over the previous close 100";
}

TEST(RangeTexts, VolumeAndAmountUnits)
{
    // Shares become lots of 100 first: 12,345,678 is 123,456 lots, shown as 12 units of ten
    // thousand with the fraction dropped. The two styles differ in whether the lot sign follows a
    // scaled number.
    EXPECT_EQ(VolumeText(12'345'678, TVolumeUnits::RangeBox), QStringLiteral("12万手"));
    EXPECT_EQ(VolumeText(12'345'678, TVolumeUnits::FlyData), QStringLiteral("12万"));
    EXPECT_EQ(VolumeText(250'000'000'000.0, TVolumeUnits::RangeBox), QStringLiteral("25亿手"));
    // Exactly 100,000 lots are still written out in full.
    EXPECT_EQ(VolumeText(10'000'000, TVolumeUnits::RangeBox), QStringLiteral("100000手"));
    EXPECT_EQ(VolumeText(150, TVolumeUnits::FlyData), QStringLiteral("2手")) << "halves round away from zero";
    EXPECT_EQ(AmountText(50'000), QStringLiteral("500"));
    EXPECT_EQ(AmountText(123'456), QStringLiteral("12万"));
    EXPECT_EQ(AmountText(2'500'000'000.0), QStringLiteral("25亿"));
    EXPECT_EQ(RangePriceDecimals(true, 18), 2);
    EXPECT_EQ(RangePriceDecimals(false, 18), 3);
    EXPECT_EQ(RangePriceDecimals(false, 40), 4);
    EXPECT_EQ(RangePriceDecimals(false, 3), 2);
}

}  // namespace
}  // namespace GraphKit
