/*
 * Tests how live data is folded into stored history. One group puts a running quote into the day,
 * week or month array, and the other rebuilds five-minute bars from a day's minute series. Tests
 * store bars, select the period where the update works on the selected array, send one or more
 * updates and read the array back. Repeated updates matter most, since a quote carries totals for
 * the day and must replace the previous one instead of adding to it. The slot functions for Hong
 * Kong hours are checked at the end.
 */
#include "QuoteStore/history/HisData2.h"
#include "QuoteStore/history/detail/HistoryBars.h"

#include "HistoryTestSupport.h"

#include <gtest/gtest.h>

#include <numeric>

namespace QuoteStore {
namespace {

using namespace historytest;

TEST(RunningDay, IgnoresNoCloseAndOlderDates)
{
    THisData2 his;
    his.SetDayHisData(Bars({20261211}));
    // The close is 0, so the quote is ignored although its date is new. The next call has a close
    // but is older than the last bar.
    his.UpdateNowToHisData(20261214, 10, 11, 9, 0, 100, 10);
    his.UpdateNowToHisData(20261210, 10, 11, 9, 10, 100, 10);
    EXPECT_EQ(DatesOf(*his.GetHisData()), (Dates{20261211}));
}

TEST(RunningDay, AppendsToAnEmptyArrayAndRewritesTheSameDay)
{
    THisData2 his;
    his.UpdateNowToHisData(20261214, 10, 11, 9, 10.5f, 100, 10);
    // The second quote of the day replaces the first: the volume becomes 20, not 30.
    his.UpdateNowToHisData(20261214, 10, 12, 9, 11.5f, 200, 20);
    const THisData day = *his.GetHisData();
    ASSERT_EQ(day.size(), 1u);
    EXPECT_EQ(day[0].Date, 20261214u);
    EXPECT_EQ(day[0].High, 12);
    EXPECT_EQ(day[0].Close, 11.5f);
    EXPECT_EQ(day[0].Volume, 20);
}

TEST(RunningDay, WithoutAnOpenUsesTheCloseOnceAndThenKeepsTheBar)
{
    THisData2 his;
    his.SetDayHisData(Bars({20261211}));
    // With open, high and low at 0, the close of 10 stands in for them. The later quote at 12
    // still has no open, so the bar keeps its price and its amount of 100.
    his.UpdateNowToHisData(20261214, 0, 0, 0, 10, 100, 10);
    his.UpdateNowToHisData(20261214, 0, 0, 0, 12, 300, 30);
    const THisData day = *his.GetHisData();
    ASSERT_EQ(day.size(), 2u);
    EXPECT_EQ(day[1].Date, 20261214u);
    EXPECT_EQ(day[1].Open, 10);
    EXPECT_EQ(day[1].Low, 10);
    EXPECT_EQ(day[1].Close, 10);
    EXPECT_EQ(day[1].Amount, 100);
}

TEST(RunningDay, FoldsIntoTheSelectedArrayOnly)
{
    THisData2 his;
    his.SetDayHisData(Bars({20261211}));
    // Even the day update goes by the selection: the empty week array receives the bar and the day
    // array stays as it was.
    his.SetPeriod(THistoryPeriod::Week);
    his.UpdateNowToHisData(20261214, 10, 11, 9, 10.5f, 100, 10);
    EXPECT_EQ(DatesOf(his.GetDayHisData()), (Dates{20261211}));
    EXPECT_EQ(DatesOf(his.GetWeekHisData()), (Dates{20261214}));
}

// Stored bar dates, the date of one update, and the dates expected afterwards.
struct BucketCase {
    const char* name;
    Dates held;
    std::uint32_t update;
    Dates dates;
};

class RunningBucket : public ::testing::Test {
protected:
    static THisData heldBars(const Dates& dates)
    {
        THisData held;
        for (std::uint32_t date : dates)
            held.push_back({date, 9, 11, 8, 10, 500, 50});
        return held;
    }
};

TEST_F(RunningBucket, WeeksAcrossYearEnds)
{
    // An update in the week of the last bar moves that bar to the new date, and one in a later
    // week appends. 20251231 and 20260102 share an ISO week although the year changes, so the
    // count stays at two. An older date changes nothing, nor does an update when only one bar is
    // held.
    for (const BucketCase& c : {
             BucketCase{"same week", {20261204, 20261210}, 20261211, {20261204, 20261211}},
             BucketCase{"next Monday", {20261204, 20261211}, 20261214, {20261204, 20261211, 20261214}},
             BucketCase{"week 1 from December", {20251224, 20251231}, 20260102, {20251224, 20260102}},
             BucketCase{"week 53 into January", {20201224, 20201231}, 20210101, {20201224, 20210101}},
             BucketCase{"after week 53", {20201224, 20210101}, 20210104, {20201224, 20210101, 20210104}},
             BucketCase{"older update", {20261204, 20261211}, 20261210, {20261204, 20261211}},
             BucketCase{"one bar only", {20261211}, 20261214, {20261211}},
         }) {
        THisData2 his;
        his.SetWeekHisData(heldBars(c.held));
        his.SetPeriod(THistoryPeriod::Week);
        his.UpdateNowToWeekHisData(c.update, 10, 12, 9, 11, 100, 10);
        EXPECT_EQ(DatesOf(*his.GetHisData()), c.dates) << c.name;
    }
}

TEST_F(RunningBucket, MonthsAreCalendarMonths)
{
    // Weeks play no part here: 20251231 and 20260102 share an ISO week but give two month bars.
    // Within a month the last bar takes the update's date.
    for (const BucketCase& c : {
             // August 2026 ends on a Monday: that Monday stays in August.
             BucketCase{"last Monday of a month", {20260731, 20260828}, 20260831, {20260731, 20260831}},
             BucketCase{"first days of a month", {20260130, 20260227}, 20260302, {20260130, 20260227, 20260302}},
             BucketCase{"year end", {20251128, 20251231}, 20260102, {20251128, 20251231, 20260102}},
             BucketCase{"same month", {20251128, 20251215}, 20251231, {20251128, 20251231}},
         }) {
        THisData2 his;
        his.SetMonthHisData(heldBars(c.held));
        his.SetPeriod(THistoryPeriod::Month);
        his.UpdateNowToMonthHisData(c.update, 10, 12, 9, 11, 100, 10);
        EXPECT_EQ(DatesOf(*his.GetHisData()), c.dates) << c.name;
    }
}

TEST_F(RunningBucket, SameWeekAddsTheDayToTheBaseBar)
{
    THisData2 his;
    his.SetWeekHisData(heldBars({20261204, 20261210}));
    his.SetPeriod(THistoryPeriod::Week);
    his.UpdateNowToWeekHisData(20261211, 10, 12, 7, 11, 100, 10);
    // Each update is combined with the stored base bar, not with the previous result. The amount
    // is 500 + 150 = 650 rather than 750, the volume is 50 + 15 = 65, and the low is 7.5 because
    // the 7 of the first quote is forgotten.
    his.UpdateNowToWeekHisData(20261211, 10, 12.5f, 7.5f, 11.5f, 150, 15);
    const THisDataItem bar = his.GetHisData()->back();
    EXPECT_EQ(bar.Open, 9);
    EXPECT_EQ(bar.High, 12.5f);
    EXPECT_EQ(bar.Low, 7.5f);
    EXPECT_EQ(bar.Close, 11.5f);
    EXPECT_EQ(bar.Amount, 650);
    EXPECT_EQ(bar.Volume, 65);
    // The base keeps its original date, while the visible bar has moved on to 20261211.
    EXPECT_EQ(his.GetLastWeekData().Bar.Date, 20261210u);
}

TEST_F(RunningBucket, NewWeekStartsTheBaseBarWithoutAmount)
{
    THisData2 his;
    his.SetWeekHisData(heldBars({20261204, 20261211}));
    his.SetPeriod(THistoryPeriod::Week);
    his.UpdateNowToWeekHisData(20261214, 10, 12, 9, 11, 100, 10);
    // The second day of the new week updates the third bar instead of adding a fourth.
    his.UpdateNowToWeekHisData(20261215, 10, 13, 9, 12, 250, 25);
    const THisData week = *his.GetHisData();
    ASSERT_EQ(week.size(), 3u);
    EXPECT_EQ(week[2].Date, 20261215u);
    EXPECT_EQ(week[2].Amount, 250);
    EXPECT_EQ(week[2].High, 13);
    // The base of a new week has no amount, so the bar shows 250, the latest quote's figure, and
    // not 350.
    EXPECT_EQ(his.GetLastWeekData().Bar.Amount, 0);
}

TEST_F(RunningBucket, InvalidQuoteChangesNothing)
{
    THisData2 his;
    his.SetWeekHisData(heldBars({20261204, 20261211}));
    his.SetPeriod(THistoryPeriod::Week);
    his.UpdateNowToWeekHisData(20261214, 10, 8, 9, 11, 100, 10);  // high below low
    // An open of 0 is refused here, while the day update accepts it and falls back on the close.
    his.UpdateNowToWeekHisData(20261214, 0, 12, 9, 11, 100, 10);
    EXPECT_EQ(DatesOf(*his.GetHisData()), (Dates{20261204, 20261211}));
}

// hhmm labels from 'from' to 'to' in five-minute steps.
std::vector<std::uint32_t> labels(std::uint32_t monthDay, int from, int to)
{
    std::vector<std::uint32_t> result;
    // Counts in minutes since midnight so that hours roll over: 955 becomes 595, the next step 600
    // becomes 1000. With monthDay 1214 that label is 12141000.
    for (int minute = from / 100 * 60 + from % 100; minute <= to / 100 * 60 + to % 100; minute += 5)
        result.push_back(monthDay * 10000 + static_cast<std::uint32_t>(minute / 60 * 100 + minute % 60));
    return result;
}

// Joins the parts in the given order without sorting, so the expected lists must be written in
// time order.
Dates concat(std::initializer_list<Dates> parts)
{
    Dates all;
    for (const Dates& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

std::vector<TStockMinuteDataItem> stockMinutes(std::size_t count)
{
    std::vector<TStockMinuteDataItem> minutes(count);
    // Volume is cumulative, as in a real minute series: slot 5 holds 600. The price cycles through
    // seven values so that neighbouring slots differ.
    for (std::size_t k = 0; k < count; ++k)
        minutes[k] = {10.0f + static_cast<float>(k % 7) / 100, 10, static_cast<float>((k + 1) * 100)};
    return minutes;
}

std::vector<TIndexMinuteDataItem> indexMinutes(std::size_t count)
{
    std::vector<TIndexMinuteDataItem> minutes(count);
    for (std::size_t k = 0; k < count; ++k) {
        const auto cumulative = static_cast<float>((k + 1) * 100);
        // The price rises by 1 with each slot, so an open or close identifies its slot exactly.
        // The volume is cumulative and the amount is ten times as large.
        minutes[k] = {3000.0f + static_cast<float>(k), 3000, cumulative, cumulative * 10, 0, 0};
    }
    return minutes;
}

float totalVolume(const THisData& bars)
{
    // The bars hold volume per bar, so their sum must equal the last cumulative minute. The start
    // value 0.0f keeps the running sum a float.
    return std::accumulate(bars.begin(), bars.end(), 0.0f,
                           [](float sum, const THisDataItem& bar) { return sum + bar.Volume; });
}

TLocadStockNowData stockNow()
{
    TLocadStockNowData now{};
    // The prices must not be zero, because a missing open stops the rebuild.
    now.NowPrice = now.PrevClose = now.TodayOpen = now.TodayHigh = now.TodayLow = 10;
    return now;
}

TLocadIndexNowData indexNow()
{
    TLocadIndexNowData now{};
    now.NowPrice = now.PrevClose = now.TodayOpen = now.TodayHigh = now.TodayLow = 3000;
    return now;
}

TEST(StockFiveMinuteBars, WholeDayLabelsAndEveryMinuteCounted)
{
    THisData2 his;
    // 242 slots are 09:30 to 11:30 and 13:00 to 15:00 with both ends counted, 121 for each half.
    const auto minutes = stockMinutes(242);
    his.UpdateMinuteToHisData(20261214, 150000, stockNow(), minutes);
    const THisData bars = his.GetMinHisData();
    // The bar after 11:25 is labelled 13:00, not 11:30, which makes 48 bars in all.
    EXPECT_EQ(DatesOf(bars), concat({labels(1214, 935, 1125), {12141300}, labels(1214, 1305, 1500)}));
    // 09:30 and 09:31 belong to the first bar with 09:32 to 09:35.
    EXPECT_EQ(bars.front().Volume, minutes[5].Volume);
    EXPECT_EQ(totalVolume(bars), minutes.back().Volume);
    // The stock minutes carry no amount of their own. 600 at a price of 10 gives 6000.
    EXPECT_EQ(bars.front().Amount, minutes[5].Volume * 10);
}

TEST(StockFiveMinuteBars, HighLowAndCloseOfTheSlots)
{
    THisData2 his;
    // Eleven slots run from 09:30 to 09:40 and make two bars: slots 0 to 5 and slots 6 to 10.
    std::vector<TStockMinuteDataItem> minutes = stockMinutes(11);
    minutes[1].Price = 12;  // 09:31
    // Taken as a real price, this zero would become the low instead of the 9 in the next slot.
    minutes[3].Price = 0;   // no deal: the last price carries on
    minutes[4].Price = 9;
    his.UpdateMinuteToHisData(20261214, 94000, stockNow(), minutes);
    const THisData bars = his.GetMinHisData();
    ASSERT_EQ(bars.size(), 2u);
    EXPECT_EQ(bars[0].Open, minutes[0].Price);
    EXPECT_EQ(bars[0].High, 12);
    EXPECT_EQ(bars[0].Low, 9);
    EXPECT_EQ(bars[0].Close, minutes[5].Price);
    EXPECT_EQ(bars[1].Date, 12140940u);
    EXPECT_EQ(bars[1].Open, minutes[6].Price);
}

TEST(StockFiveMinuteBars, EarlierDaysStayAndTheRunningDayIsRebuilt)
{
    THisData2 his;
    // The close of 99 marks stale bars of the running day. They must vanish, while the bar of
    // 12111500 stays.
    his.SetMinHisData({Bar(12111500), Bar(12140935, 99), Bar(12140940, 99)});
    his.UpdateMinuteToHisData(20261214, 100000, stockNow(), stockMinutes(31));
    const THisData bars = his.GetMinHisData();
    EXPECT_EQ(DatesOf(bars), concat({{12111500}, labels(1214, 935, 1000)}));
    EXPECT_EQ(bars[1].Close, stockMinutes(31)[5].Price);
}

TEST(StockFiveMinuteBars, NothingBeforeTheDayOrWithoutPrices)
{
    THisData2 his;
    his.SetMinHisData({Bar(12111500)});
    // Three reasons to do nothing, one for each call: the clock is at 09:10, the day has no open,
    // or there are no minutes.
    his.UpdateMinuteToHisData(20261214, 91000, stockNow(), stockMinutes(31));
    TLocadStockNowData noOpen = stockNow();
    noOpen.TodayOpen = 0;
    his.UpdateMinuteToHisData(20261214, 100000, noOpen, stockMinutes(31));
    his.UpdateMinuteToHisData(20261214, 100000, stockNow(), {});
    EXPECT_EQ(DatesOf(his.GetMinHisData()), (Dates{12111500}));
}

TEST(IndexFiveMinuteBars, WholeDayLabels)
{
    THisData2 his;
    his.SetPeriod(THistoryPeriod::Min5);
    const auto minutes = indexMinutes(242);
    his.UpdateMinuteToHisData(20261214, 150000, indexNow(), minutes);
    const THisData bars = *his.GetHisData();
    // Index labels differ from stock labels: the morning ends at 11:30 and the afternoon runs from
    // 13:04 in steps of five, with the closing bar at 15:00. The 47 bars before the last share
    // slots 0 to 234, five apiece.
    EXPECT_EQ(DatesOf(bars), concat({labels(1214, 935, 1130), labels(1214, 1304, 1454), {12141500}}));
    EXPECT_EQ(totalVolume(bars), minutes.back().Volume);
    // The last bar takes slots 235 to 241.
    EXPECT_EQ(bars.back().Volume, 700);
    EXPECT_EQ(bars.back().Open, minutes[235].Price);
    EXPECT_EQ(bars.back().Close, minutes[241].Price);
}

TEST(IndexFiveMinuteBars, RebuildsIntoTheSelectedArray)
{
    THisData2 his;
    his.SetDayHisData(Bars({20261211}));
    his.SetPeriod(THistoryPeriod::Min5);
    his.SetMinHisData({Bar(12111500)});
    his.UpdateMinuteToHisData(20261214, 100000, indexNow(), indexMinutes(31));
    // 31 minutes fill six bars of five slots up to 10:00, and the one left over opens a bar
    // labelled 10:01. The stock rebuild ends at 10:00 for the same count.
    EXPECT_EQ(DatesOf(his.GetMinHisData()), concat({{12111500}, labels(1214, 935, 1000), {12141001}}));
    EXPECT_EQ(DatesOf(his.GetDayHisData()), (Dates{20261211}));
}

TEST(AHFiveMinuteBars, HongKongLabels)
{
    THisData2 his;
    his.SetPeriod(THistoryPeriod::Min5);
    his.UpdateAHMinuteToHisData(20261214, 160000, indexNow(), indexMinutes(301));
    const THisData bars = *his.GetHisData();
    ASSERT_FALSE(bars.empty());
    EXPECT_EQ(bars.front().Date, 12140935u);
    EXPECT_EQ(bars.back().Date, 12141600u);
    for (const THisDataItem& bar : bars)
        EXPECT_NE(bar.Date % 10000, 0u);
}

TEST(HongKongSlots, MomentsAndSlots)
{
    struct Case {
        int moment;
        int slot;
    };
    // Moments are hhmmss. 09:30 to 12:00 covers slots 0 to 150 and 13:30 continues at 151, so
    // 16:00 is 151 + 150 = 301. A moment in the lunch break already counts as the first afternoon
    // slot, and 09:00 is too early for any slot.
    for (const Case& c : {Case{90000, -1}, Case{92500, 0}, Case{93000, 0}, Case{120000, 150}, Case{123000, 151},
                          Case{133000, 151}, Case{160000, 301}, Case{163000, 300}}) {
        EXPECT_EQ(HongKongMomentToSlot(c.moment), c.slot) << c.moment;
    }
    // The way back gives hhmm without seconds.
    EXPECT_EQ(HongKongSlotMoment(0), 930);
    EXPECT_EQ(HongKongSlotMoment(150), 1200);
    EXPECT_EQ(HongKongSlotMoment(151), 1330);
    EXPECT_EQ(HongKongSlotMoment(301), 1600);
}

}  // namespace
}  // namespace QuoteStore
