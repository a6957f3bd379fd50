/*
 * Exercises TKLineData as a whole: bars, share entries, adjustment method, base date and period go
 * in through setters, and the shown bars, view window, scale, averages, selection and markers are
 * read back. RawHisData keeps the bars as pushed, while HisData holds them after adjusting and
 * folding. Plain fields such as MarkType, IsIndex and KPaneWidth are assigned before the setter
 * that works with them. The fixture tests start from one six-bar series, the others build their
 * own data.
 */
#include "ZorControl/kline/klinedata/KLineData.h"

#include "ZorControl/general/markers/detail/RedGreen.h"

#include "KLineBars.h"

#include <gtest/gtest.h>

#include <cmath>

namespace ZorControl {
namespace {

using namespace KLineBars;

// Six daily bars around a 10-for-10 bonus on 2025-01-06 and a cash dividend of
// 1 on 2025-01-02, entries newest first.
class KLineDataFixture : public testing::Test {
protected:
    // The plain fields come before SetHisData, which works out the shown bars from them. With
    // MarkType 32 the pushed bars are days, and weeks and months are folded from them.
    void SetUp() override
    {
        data.View.KPaneWidth = 881;
        data.IsIndex = false;
        data.MarkType = 32;
        data.SetQuan({TQuanDataItem{0, 20250106, 10, 0, 0, 0, 0}, TQuanDataItem{0, 20250102, 0, 0, 1, 0, 0}});
        data.SetHisData(bars);
    }

    std::vector<float> Closes() const { return data.GetCloses(); }

    // The fall of 1 on 20250102 and the halving on 20250106 match the two entries.
    const THisData bars{Flat(20241230, 22), Flat(20241231, 22), Flat(20250102, 21),
                        Flat(20250103, 21), Flat(20250106, 10.5F), Flat(20250107, 10.5F)};
    TKLineData data;
};

TEST_F(KLineDataFixture, ForwardAdjustmentNeedsBaseDateAndMethod)
{
    bool quanChanged = false;
    data.OnQuanChanged = [&](QObject*) { quanChanged = true; };
    // The choice is remembered although the getter reports quanNone: setting the base date below
    // is enough to adjust the bars.
    data.SetUseQuanMethod(quanForward);
    EXPECT_EQ(data.GetUseQuanMethod(), quanNone) << "no base date yet";
    EXPECT_EQ(Closes(), (std::vector<float>{22, 22, 21, 21, 10.5F, 10.5F}));
    data.SetUseQuanDate(20250107);
    EXPECT_TRUE(quanChanged);
    // The bonus goes first, then the cash: 22 / 2 - 1 = 10.
    EXPECT_EQ(Closes(), (std::vector<float>{10, 10, 10.5F, 10.5F, 10.5F, 10.5F}));
    EXPECT_EQ(data.RawHisData[0].Close, 22) << "the pushed bars stay";
    data.SetUseQuanDate(0);
    EXPECT_EQ(Closes(), (std::vector<float>{22, 22, 21, 21, 10.5F, 10.5F}));
}

TEST_F(KLineDataFixture, AutoQuanMovesTheBaseDateForBackwardMethods)
{
    data.SetAutoQuan(true);
    EXPECT_EQ(data.UseQuanDate, 0) << "no base date: the method reads none";
    // Switched off so that the next SetAutoQuan(true) is a change again.
    data.SetAutoQuan(false);
    data.SetUseQuanDate(20250106);
    data.SetUseQuanMethod(quanBackward);
    data.SetAutoQuan(true);
    // The early date lies before both entries, so both apply: (10.5 + 1) * 2 = 23 on the last
    // bars.
    EXPECT_EQ(data.UseQuanDate, 19910101);
    EXPECT_EQ(Closes(), (std::vector<float>{22, 22, 22, 22, 23, 23}));
}

TEST_F(KLineDataFixture, AutoQuanTakesTheTradingDateForForwardMethods)
{
    // RecDate has to be there first, because SetAutoQuan puts it in place of the base date
    // 20250103.
    data.RecDate = 20250107;
    data.SetUseQuanDate(20250103);
    data.SetUseQuanMethod(quanFixedForward);
    data.SetAutoQuan(true);
    EXPECT_EQ(data.UseQuanDate, 20250107);
}

TEST_F(KLineDataFixture, IndexesAreNotAdjusted)
{
    data.IsIndex = true;
    data.SetUseQuanDate(20250107);
    data.SetUseQuanMethod(quanForward);
    EXPECT_EQ(Closes(), (std::vector<float>{22, 22, 21, 21, 10.5F, 10.5F}));
}

TEST_F(KLineDataFixture, WeekAndMonthFoldOnlyForDayPushingMarkets)
{
    data.SetPeriod(hpWeek);
    // A folded bar carries the date of its last day. Monday 20241230 to Friday 20250103 stay one
    // week across the year's end, while the month fold below splits them.
    EXPECT_EQ(Dates(data.HisData), (std::vector<std::uint32_t>{20250103, 20250107}));
    EXPECT_EQ(data.View.KLineLen, 2);
    data.SetPeriod(hpMonth);
    EXPECT_EQ(Dates(data.HisData), (std::vector<std::uint32_t>{20241231, 20250107}));

    data.MarkType = 33;
    data.SetHisData(bars);
    EXPECT_EQ(data.HisData.size(), bars.size()) << "pushed already monthly";
}

// Back from a folded period the chart shows the pushed bars again, for an
// index (never adjusted) as for a stock.
TEST_F(KLineDataFixture, BackFromAFoldedPeriodTheBarsAreThePushedOnes)
{
    for (const bool index : {true, false}) {
        data.IsIndex = index;
        data.SetPeriod(hpDay);
        data.SetPeriod(hpWeek);
        ASSERT_EQ(data.HisData.size(), 2U);
        data.SetPeriod(hpDay);
        EXPECT_EQ(Dates(data.HisData), Dates(bars)) << index;
        EXPECT_EQ(data.View.KLineLen, int(bars.size())) << index;
    }
}

// Pushed weekly and monthly bars are adjusted like day bars, so a bonus shows
// no cliff on the weekly chart; folded weeks come from the adjusted days.
TEST_F(KLineDataFixture, WeekAndMonthBarsAreAdjusted)
{
    // An entry takes effect at the bar whose span holds it: the cash of 20250102 at the week dated
    // 20250103, the bonus of 20250106 at the week dated 20250110. Forward thus gives 22 / 2 - 1 =
    // 10 for the first week and 21 / 2 = 10.5 for the second.
    const THisData weeks{Flat(20241227, 22), Flat(20250103, 21), Flat(20250110, 10.5F)};
    data.MarkType = 1;
    data.SetPeriod(hpWeek);
    data.SetHisData(weeks);
    data.SetUseQuanDate(20250110);
    data.SetUseQuanMethod(quanForward);
    EXPECT_EQ(Closes(), (std::vector<float>{10, 10.5F, 10.5F}));
    data.SetUseQuanMethod(quanBackward);
    data.SetUseQuanDate(19910101);
    EXPECT_EQ(Closes(), (std::vector<float>{22, 22, 23}));

    data.MarkType = 32;
    data.SetPeriod(hpWeek);
    data.SetHisData(bars);
    data.SetUseQuanDate(20250107);
    data.SetUseQuanMethod(quanForward);
    EXPECT_EQ(Closes(), (std::vector<float>{10.5F, 10.5F}));
}

// A 10-for-10 bonus on Wednesday 2025-01-15: the pushed week holding it spans
// 20 down to 10. With an adjustment on, that week is folded from the adjusted
// days, so it stays in the adjusted range; weeks before the days stay pushed.
TEST_F(KLineDataFixture, AdjustedWeekAndMonthFoldTheAdjustedDays)
{
    const THisData days{Bar(20250106, 20, 21, 19.5F, 20), Bar(20250107, 20.1F, 20.5F, 19.8F, 20.2F),
                        Bar(20250110, 20.2F, 20.6F, 20, 20.4F), Bar(20250113, 20.4F, 20.8F, 20.2F, 20.6F),
                        Bar(20250114, 20.6F, 21, 20.4F, 20.8F), Bar(20250115, 10.4F, 10.6F, 10.2F, 10.5F),
                        Bar(20250117, 10.5F, 10.8F, 10.4F, 10.7F)};
    const THisData weeks{Bar(20241227, 18, 19, 17, 18), Bar(20250103, 18, 19.5F, 18, 19),
                         Bar(20250110, 20, 21, 19.5F, 20.4F, 3), Bar(20250117, 20.4F, 21, 10.2F, 10.7F, 4)};
    const THisData months{Bar(20241231, 18, 19.5F, 17, 19), Bar(20250117, 20, 21, 10.2F, 10.7F, 7)};
    data.MarkType = 1;
    data.SetQuan({TQuanDataItem{0, 20250115, 10, 0, 0, 0, 0}});
    // The days are handed over apart from the shown bars, so they are still there to fold from
    // once weeks or months have been pushed.
    data.SetDayHisData(days);
    data.SetUseQuanDate(20250117);
    data.SetUseQuanMethod(quanForward);

    data.SetPeriod(hpDay);
    data.SetHisData(days);
    // A copy, since the period change below rebuilds HisData.
    const THisData adjustedDays = data.HisData;
    data.SetPeriod(hpWeek);
    data.SetHisData(weeks);
    ASSERT_EQ(Dates(data.HisData), (std::vector<std::uint32_t>{20241227, 20250103, 20250110, 20250117}));
    const THisDataItem exWeek = data.HisData.back();
    EXPECT_FLOAT_EQ(exWeek.Open, adjustedDays[3].Open);
    EXPECT_FLOAT_EQ(exWeek.High, 10.8F) << "no tall candle";
    // Monday's low, 20.2 / 2. Adjusted whole, the week would keep its 21 to 10.2, because its date
    // 20250117 is not before the bonus.
    EXPECT_FLOAT_EQ(exWeek.Low, 10.1F) << "no cliff";
    EXPECT_FLOAT_EQ(exWeek.Close, adjustedDays.back().Close);
    // The two days before the bonus count double, the two from it on once: 2 + 2 + 1 + 1.
    EXPECT_FLOAT_EQ(exWeek.Volume, 6) << "the adjusted days' volumes summed";
    EXPECT_FLOAT_EQ(data.HisData[2].Low, 9.75F) << "the week before, folded too";
    EXPECT_FLOAT_EQ(data.HisData[0].Close, 9) << "older weeks stay pushed, adjusted whole";

    data.SetPeriod(hpMonth);
    data.SetHisData(months);
    ASSERT_EQ(Dates(data.HisData), (std::vector<std::uint32_t>{20241231, 20250117}));
    EXPECT_FLOAT_EQ(data.HisData.back().High, 10.8F);
    EXPECT_FLOAT_EQ(data.HisData.back().Low, 9.75F);

    data.SetDayHisData(THisData(days.begin() + 1, days.end()));
    data.SetHisData(months);
    // The pushed month is not halved either, as its date lies after the bonus.
    EXPECT_FLOAT_EQ(data.HisData.back().High, 21) << "the days start inside the month: the pushed one stays";

    data.SetUseQuanMethod(quanNone);
    EXPECT_EQ(data.HisData.back().Low, 10.2F) << "unadjusted: the month as served";

    // Days that end before the last week (an older copy, or the week answer
    // first) or start inside a week leave the weeks they do not cover whole
    // as served, adjusted whole; a flat first day opening at the week's open
    // does not count as the week's first day.
    THisData flatStart(days.begin() + 1, days.end());
    // With the week's open of 20, this day looks like the week's first by price alone. A fold from
    // here would miss 20250106 and give a low of 19.8 / 2 = 9.9.
    flatStart.front().Open = weeks[2].Open;
    const struct {
        THisData days;
        bool thirdWeekServed;
        // 21 where the served last week is kept, 10.8 where it is folded from all four of its
        // days.
        float lastWeekHigh;
    } cases[]{{THisData(days.begin(), days.begin() + 3), false, 21},
              {THisData(days.begin(), days.begin() + 5), false, 21},
              {flatStart, true, 10.8F}};
    // The method is still quanNone from the check above, which would leave the weeks unadjusted in
    // the cases below.
    data.SetUseQuanMethod(quanForward);
    data.SetPeriod(hpWeek);
    for (const auto& [caseDays, thirdWeekServed, lastWeekHigh] : cases) {
        // The days go in before the weeks, so that SetHisData builds from this case's days.
        data.SetDayHisData(caseDays);
        data.SetHisData(weeks);
        ASSERT_EQ(Dates(data.HisData), Dates(weeks)) << caseDays.size();
        EXPECT_EQ(data.HisData[2].Volume == 6, thirdWeekServed) << caseDays.size() << " the served week, adjusted";
        EXPECT_FLOAT_EQ(data.HisData[3].High, lastWeekHigh) << caseDays.size();
    }
    // Looks at the flatStart case, the last one the loop ran: 19.5 / 2 = 9.75.
    EXPECT_FLOAT_EQ(data.HisData[2].Low, 9.75F) << "the served week's low, not the partial one's 9.9";

    data.SetUseQuanDate(0);
    EXPECT_EQ(Dates(data.HisData), Dates(weeks));
    EXPECT_EQ(Closes(), (std::vector<float>{18, 19, 20.4F, 10.7F})) << "no base date: the weeks as served";
}

TEST_F(KLineDataFixture, MinutePeriodsDropTheBaseDateAndFold)
{
    data.SetUseQuanDate(20250107);
    THistoryPeriod announced = 0;
    data.OnPeriodChangEvent = [&](THistoryPeriod period) { announced = period; };
    data.SetPeriod(hpMin15);
    EXPECT_EQ(announced, hpMin15);
    EXPECT_EQ(data.UseQuanDate, 0);
    // Three bars fold into one, dated by the last of the three.
    EXPECT_EQ(Dates(data.HisData), (std::vector<std::uint32_t>{20250102, 20250107}));
}

TEST_F(KLineDataFixture, NewCodeDropsAFixedDateMethod)
{
    data.SetUseQuanDate(20250107);
    data.SetUseQuanMethod(quanFixedBackward);
    // This first code returns false and keeps the fixed method. The second, given with MarkType
    // 40, returns true and resets the method to quanNone.
    EXPECT_FALSE(data.SetCodeNum(600000));
    EXPECT_EQ(data.GetUseQuanMethod(), quanFixedBackward);
    data.MarkType = 40;
    EXPECT_TRUE(data.SetCodeNum(600001));
    EXPECT_EQ(data.GetUseQuanMethod(), quanNone);
    EXPECT_EQ(data.GetMargin(0), 70);
    EXPECT_EQ(data.FlyDataWidth, 76);
}

TEST_F(KLineDataFixture, ViewDatesFollowTheWindow)
{
    EXPECT_EQ(data.GetViewStartDate(), 20241230);
    EXPECT_EQ(data.GetViewEndDate(), 20250107);
    data.View.SetZoomFactor(20);
    data.View.KPaneWidth = 2 * 55 + 1;  // two bars of 55 pixels
    // Zoom and pane width come first, as the window is worked out here. Two of six bars fit, so
    // the newest window is bars 4 and 5, and one step back shows 3 and 4.
    data.SetMoveOffset(-1);
    EXPECT_EQ(data.View.ViewStartPos, 3);
    EXPECT_EQ(data.GetViewStartDate(), 20250103);
    EXPECT_EQ(data.GetViewEndDate(), 20250106);
    // The scale covers just the bars in view, so the 22 of the first two does not count.
    EXPECT_EQ(data.Scale.MaxPriceValue, 21);
    EXPECT_EQ(data.Scale.MinPriceValue, 10.5F);
    data.SetMoveOffset(-50);
    // The offset stops at 2 - 6 = -4, where the first bar stands at the left edge.
    EXPECT_EQ(data.View.MoveOffset, -4);
    EXPECT_EQ(data.GetViewStartDate(), 20241230);
}

TEST_F(KLineDataFixture, SelectionFollowsItsDatesIntoNewBars)
{
    // Bars 14 pixels apart from x = 0, the first shown bar being bar 0.
    data.AreaStat.UpdateKLineProp(TPixelRect{0, 0, 200, 100}, 0, 5, 112);
    data.AreaStat.Active = true;
    data.AreaStat.SetIndexs(3, 4);
    ASSERT_EQ(std::pair(data.AreaStat.GetIndex(0), data.AreaStat.GetIndex(1)), std::pair(3, 4));

    // The selected dates must be read from the old bars before these replace them. Two bars fewer
    // at the front move the selection from 3 and 4 to 1 and 2.
    data.SetHisData(THisData(bars.begin() + 2, bars.end()));
    EXPECT_EQ(data.AreaStatFromDate, 20250103);
    EXPECT_EQ(data.AreaStatToDate, 20250106);
    EXPECT_EQ(std::pair(data.AreaStat.GetIndex(0), data.AreaStat.GetIndex(1)), std::pair(1, 2));

    data.AreaStat.Active = false;
    data.SetHisData(bars);
    EXPECT_EQ(data.AreaStatFromDate, 0) << "no selection shown";
}

TEST_F(KLineDataFixture, RedGreenMarkersFollowTheAdjustment)
{
    TRedGreenHintControl marker;
    marker.SetDateTime(202412301030);
    // The unadjusted price. Adjusting starts from it, which is why clearing the base date brings
    // back 22.
    marker.SetPriceOrg(22);
    // The list stores a plain pointer to the local marker; it is entered before the setters that
    // reprice it.
    data.RedGreenMarkers.push_back(&marker);
    data.SetUseQuanDate(20250107);
    data.SetUseQuanMethod(quanForward);
    EXPECT_DOUBLE_EQ(double(marker.GetPrice()), 10);
    data.SetUseQuanDate(0);
    EXPECT_DOUBLE_EQ(double(marker.GetPrice()), 22);
}

TEST(KLineData, EmptyOneBarAndBadPricesDoNotFault)
{
    TKLineData data;
    data.View.KPaneWidth = 500;
    data.IsIndex = false;
    // Free shares and rights of -10 per ten make both adjustment factors 0.
    data.SetQuan({TQuanDataItem{0, 20240105, -10, 0, 5, -10, 3}});
    data.SetUseQuanDate(20240110);
    data.SetUseQuanMethod(quanBackward);
    for (const THisData& bars : {THisData{}, THisData{Flat(20240105, 0)},
                                 THisData{Bar(20240104, -1, 0, -3, -2, -5), Bar(20240105, 0, 0, 0, 0, 0)}}) {
        data.SetHisData(bars);
        // hpDay comes last so that KLineLen can be compared with the number of pushed bars.
        for (THistoryPeriod period : {hpWeek, hpMonth, hpMin15, hpCustom, hpDay})
            data.SetPeriod(period);
        EXPECT_EQ(data.View.KLineLen, int(bars.size()));
        // An index outside the bars yields a bar with date 0, so a caller can tell it by its Date.
        EXPECT_EQ(data.GetData(-1).Date, 0u);
        EXPECT_EQ(data.GetData(int(bars.size())).Date, 0u);
        EXPECT_EQ(data.GetChip(0, 5).ChipCount > 0, !bars.empty());
    }
    data.SetHisData({});
    EXPECT_EQ(data.GetViewStartDate(), 0);
    EXPECT_EQ(data.GetViewEndDate(), 0);
    EXPECT_EQ(data.Scale.MaxPriceValue, 0);
}

TEST(KLineData, OutOfRangeIndexesAreIgnored)
{
    TKLineData data;
    data.SetHisData({Flat(20240105, 3)});
    data.SetData(1, Flat(1, 9));
    // No index bars were given, so even 0 is out of range here, and the price bar must stay
    // untouched.
    data.SetIndexData(0, Flat(1, 9));
    EXPECT_EQ(data.GetData(0).Close, 3);
    data.SetData(0, Flat(20240105, 9));
    EXPECT_EQ(data.GetData(0).Close, 9);
    data.SetTechColor(7, 0x123);
    EXPECT_EQ(data.GetTechColor(7), 0);
    data.SetMAX_MA_IN_GROUP(12);
    EXPECT_EQ(data.GetMAX_MA_IN_GROUP(), KLinePriceMASlots);
    data.SetMargin(4, 1);
    EXPECT_EQ(data.GetMargin(4), 0);
}

// The last field ties a set to a period: "W" on MA2 makes ChangePMAGroup(2) switch the chart to
// hpWeek.
TTechParamSet MASets()
{
    return {TTechParamData{"MA1", "", {5, 10, 20, 30}, {}, "D"}, TTechParamData{"MA2", "", {3, 6}, {}, "W"},
            TTechParamData{"VOLMA", "", {5, 10}, {}, ""}};
}

TEST(KLineData, AveragesComeFromTheNamedSets)
{
    TKLineData data;
    data.View.KPaneWidth = 500;
    data.SetTechParamName(MASets());
    THisData bars;
    // Close i and volume 10 * i keep the averages easy to work out: volumes 300 to 390 average
    // 345. Flat leaves the amount at 1, which the volume-over-amount check further down relies on.
    for (int i = 0; i < 40; ++i)
        bars.push_back(Flat(20240101 + i, float(i), float(10 * i)));
    data.SetHisData(bars);

    ASSERT_NE(data.GetMA(6), nullptr);
    EXPECT_EQ(data.GetMA(6)->N, 0) << "past the set's values";
    EXPECT_EQ(data.GetMA(7), nullptr);
    EXPECT_EQ(data.GetValidPMANum(), 4);
    EXPECT_EQ(data.GetValidVMANum(), 2);
    EXPECT_FLOAT_EQ(data.GetMA(0)->GetData(39), 37);  // 35..39
    EXPECT_FLOAT_EQ(data.GetVMA(1)->GetData(39), 345);
    EXPECT_EQ(data.GetMA(6)->GetLength(), 0);

    data.ChangePMAGroup(2);
    EXPECT_EQ(data.GetPeriod(), hpWeek);
    EXPECT_EQ(data.GetMA(1)->N, 6);
    EXPECT_EQ(data.GetMA(2)->N, 20) << "past the set: unchanged";
    data.ChangePMAGroup(0);
    EXPECT_EQ(data.GetValidPMANum(), 0);

    // The slot takes ownership of the new average, and ChangePMAGroup later changes its length
    // without replacing the object.
    data.SetMA(0, std::make_unique<TSMA>(3));
    data.ChangePMAGroup(1);
    EXPECT_EQ(data.GetMA(0)->N, 5) << "the kind stays, the length comes from the set";
    EXPECT_FLOAT_EQ(data.GetMA(0)->GetData(39), (350 + 360 + 370 + 380 + 390) * 10 / 5.0F)
        << "volumes over amounts, times ten";

    EXPECT_EQ(data.GetTECHPARAM("MA2").Values, (std::vector<double>{3, 6}));
    EXPECT_TRUE(data.GetTECHPARAM("MA9").Name.isEmpty());
    // The set is looked up by name and keeps that name; the "x" passed in is not taken over.
    data.SetTECHPARAM("VOLMA", TTechParamData{"x", "", {8, std::nan(""), 1e12}, {}, ""});
    // Makes the averages read their lengths from the changed set. NaN and 1e12 do not fit an int
    // length, so those slots get 0.
    data.ChangeVMAGroup();
    EXPECT_EQ(data.GetVMA(0)->N, 8);
    EXPECT_EQ(data.GetVMA(1)->N, 0) << "not a length";
    EXPECT_EQ(data.GetVMA(2)->N, 0);
    EXPECT_EQ(data.GetTECHPARAM("VOLMA").Name, "VOLMA");
}

TEST_F(KLineDataFixture, NewSetsLeaveNoBarInView)
{
    data.SetMoveOffset(-2);
    ASSERT_TRUE(data.View.HasBarsInView());
    // New sets drop the bars, so sets have to be given before SetHisData. The window must then
    // become 0 to -1, or its old indexes would point at bars that are gone.
    data.SetTechParamName(MASets());
    EXPECT_TRUE(data.HisData.empty());
    EXPECT_FALSE(data.View.HasBarsInView());
    EXPECT_EQ(std::pair(data.View.ViewStartPos, data.View.ViewEndPos), std::pair(0, -1));
    EXPECT_EQ(data.View.MoveOffset, 0);
    EXPECT_EQ(data.Scale.MaxPriceValue, 0);
    EXPECT_EQ(data.Scale.MaxVolumeValue, 0);
}

TEST(KLineData, NoSetsNoAverages)
{
    TKLineData data;
    data.SetTechParamName({});
    data.SetHisData({Flat(20240105, 3)});
    // Without sets there are no average objects at all, so the result needs a null check. That
    // differs from an existing slot whose N is 0.
    EXPECT_EQ(data.GetMA(0), nullptr);
    EXPECT_EQ(data.GetVMA(0), nullptr);
    data.ChangePMAGroup(3);
    EXPECT_EQ(data.GetValidPMANum(), 0);
}

}  // namespace
}  // namespace ZorControl
