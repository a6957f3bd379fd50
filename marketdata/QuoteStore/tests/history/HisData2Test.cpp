/*
 * Tests the history records and the THisData2 container, which holds day, week, month and minute
 * arrays and lets a period number select the one that GetHisData, SetLength and the range sums
 * work on. Setters store a copy, and readers get either a copy or a reference to the array as it
 * stood. The tests therefore fill arrays first, select a period, and then check what is visible.
 * The last test covers the fold of one day's funds flow into a window of days.
 */
#include "QuoteStore/history/HisData2.h"

#include "HistoryTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstddef>
#include <thread>
#include <initializer_list>
#include <vector>

namespace QuoteStore {
namespace {

// The sizes are asserted beside the records.
TEST(HisDataRecords, InfoFieldsSitWhereTheFileHasThem)
{
    // Pins the byte layout, since moving a field would misread existing records: LoadYear begins
    // after four bytes and UpToDate four bytes later.
    EXPECT_EQ(offsetof(THisDataInfo, LoadYear), 4u);
    EXPECT_EQ(offsetof(THisDataInfo, UpToDate), 8u);
}

TEST(HisDataRecords, InfoExStartsUnread)
{
    // Empty braces run the member defaults. FileIndex must come out as -1, which a plain zero fill
    // would not give.
    const THisDataInfoEX info{};
    for (const THisDataInfoEntry& entry : info) {
        EXPECT_FALSE(entry.HaveLoadAllData);
        EXPECT_EQ(entry.FileIndex, -1);
        EXPECT_FALSE(entry.IsTheFirstLoad);
        EXPECT_EQ(entry.FileLastDate, 0);
        EXPECT_FALSE(entry.NeedSaveToFile);
    }
}

TEST(CodeHisDataInfo, SettersWriteTheirOwnField)
{
    TCodeHisDataInfo item(600000);
    // The two values differ, so a setter that wrote into the other's field would show up.
    item.SetFileIndex(7);
    item.SetFileLastDate(20261214);
    EXPECT_EQ(item.GetFileLastDate(), 20261214);
    EXPECT_EQ(item.GetFileIndex(), 7);
    // InitData resets the index to 0, not to the -1 of an unread THisDataInfoEntry. It also raises
    // the first-load flag and leaves the code number alone.
    item.InitData();
    EXPECT_EQ(item.GetFileIndex(), 0);
    EXPECT_EQ(item.GetFileLastDate(), 0);
    EXPECT_TRUE(item.GetIsTheFirstLoad());
    EXPECT_EQ(item.GetCodeNo(), 600000);
}

using namespace historytest;

TEST(HisData2, NewContainerSelectsTheEmptyDayArray)
{
    THisData2 his;
    EXPECT_EQ(his.GetPeriod(), THistoryPeriod::Day);
    EXPECT_TRUE(his.GetHisData()->empty());
    EXPECT_FALSE(his.GetDayLoaded());
    EXPECT_EQ(his.GetLastWeekData().Bar.Open, 0);
}

TEST(HisData2, PeriodSelectsItsArrayAndUnknownPeriodsKeepTheSelection)
{
    THisData2 his;
    // The lengths 1, 2, 3 and 4 are distinct, so a size alone tells which array is selected.
    his.SetDayHisData(Bars({20260105}));
    his.SetWeekHisData(Bars({20260109, 20260116}));
    his.SetMonthHisData(Bars({20260130, 20260227, 20260331}));
    his.SetMinHisData(Bars({1140935, 1140940, 1140945, 1140950}));

    struct Case {
        std::uint8_t period;
        std::size_t length;
    };
    // The order of the cases matters, because one container runs through them all. 0 follows 7 and
    // brings the size from 4 to 1, so it selects the day array. 9 follows 5 and still sees 4,
    // while 255 and 8 follow 1 and still see 1. GetPeriod reports the raw number even when the
    // selection stays.
    for (const Case& c : {Case{2, 2}, Case{3, 3}, Case{4, 4}, Case{7, 4}, Case{0, 1}, Case{5, 4}, Case{9, 4},
                          Case{1, 1}, Case{255, 1}, Case{8, 1}}) {
        his.SetPeriod(static_cast<THistoryPeriod>(c.period));
        EXPECT_EQ(static_cast<int>(his.GetPeriod()), c.period);
        EXPECT_EQ(his.GetHisData()->size(), c.length) << "period " << int(c.period);
    }
}

TEST(HisData2, HeldReferenceKeepsItsArrayWhenTheContainerReplacesIt)
{
    THisData2 his;
    his.SetDayHisData(Bars({20260105, 20260106}));
    // The reference is a snapshot. SetDayHisData must put a new array in place rather than edit
    // the old one, or a reader would see its data change while looping.
    const THisDataRef held = his.GetHisData();
    his.SetDayHisData(Bars({20260107}));
    EXPECT_EQ(DatesOf(*held), (std::vector<std::uint32_t>{20260105, 20260106}));
    EXPECT_EQ(DatesOf(*his.GetHisData()), (std::vector<std::uint32_t>{20260107}));
}

TEST(HisData2, QuickFindGivesTheIndexOrTheInsertionPoint)
{
    const THisData data = Bars({20260105, 20260107, 20260109});
    struct Case {
        std::uint32_t date;
        bool found;
        std::int32_t position;
    };
    for (const Case& c : {Case{20260105, true, 0}, Case{20260107, true, 1}, Case{20260109, true, 2},
                          Case{20260106, false, 1}, Case{20260110, false, 3}, Case{20260101, false, 0}}) {
        // Starts at a value no search returns, so the check also proves that a miss writes the
        // position. With three bars, 20260106 gives 1, 20260101 gives 0 and 20260110 gives 3, one
        // past the end. The high bound of 1000 lies beyond the array and has to be cut to its
        // size.
        std::int32_t position = -5;
        EXPECT_EQ(THisData2::QuickFind(data, c.date, position, 1000, 0), c.found) << c.date;
        EXPECT_EQ(position, c.position) << c.date;
        // A low bound before the array searches from its start.
        EXPECT_EQ(THisData2::QuickFind(data, c.date, position, 1000, -1000000), c.found) << c.date;
        EXPECT_EQ(position, c.position) << c.date;
    }
    THisData2 his;
    EXPECT_EQ(his.IndexOf(data, 20260107), 1);
    // IndexOf turns a miss into -1 instead of passing on the insertion point, and does the same
    // for an empty array.
    EXPECT_EQ(his.IndexOf(data, 20260106), -1);
    EXPECT_EQ(his.IndexOf(THisData{}, 20260106), -1);
}

TEST(HisData2, WeekItemOutsideTheArrayIsZeroAndIgnored)
{
    THisData2 his;
    his.SetWeekHisData(Bars({20260102, 20260109, 20260116, 20260123, 20260130}));
    const THisDataItem outside = his.GetWeekHis(5);
    EXPECT_EQ(outside.Date, 0u);
    EXPECT_EQ(outside.Close, 0);
    EXPECT_EQ(his.GetWeekHis(-1).Date, 0u);
    EXPECT_EQ(his.GetWeekHis(4).Date, 20260130u);

    // Index 5 is one past the five bars: the write is dropped and the array does not grow. Index 1
    // is written although the day period is still selected.
    his.SetWeekHis(5, Bar(20260206));
    his.SetWeekHis(1, Bar(20260110, 12));
    const THisData week = his.GetWeekHisData();
    ASSERT_EQ(week.size(), 5u);
    EXPECT_EQ(week[1].Date, 20260110u);
    EXPECT_EQ(week[1].Close, 12);
}

TEST(HisData2, RangeSumsCountBothEndsInFourDecimals)
{
    THisData2 his;
    THisData data = {Bar(20260105, 10.5f), Bar(20260106, 10.25f), Bar(20260108, 11)};
    his.SetDayHisData(data);
    his.SetCirculation(2);
    // No bar exists for 20260107, so the range takes the first two: 10.5 + 10.25 = 20.75, kept as
    // the integer 207500. With a circulation of 2 the same range gives 415000.
    EXPECT_EQ(his.GetTotalClose(20260105, 20260107), 207500);
    EXPECT_EQ(his.GetTotalVolume(20260105, 20260108), 3000000);
    EXPECT_EQ(his.GetCirculation(20260105, 20260107), 415000);
    EXPECT_EQ(his.GetTotalClose(20260109, 20260120), 0);
    his.SetPeriod(THistoryPeriod::Week);
    // The sums read the selected array, and the week array is empty.
    EXPECT_EQ(his.GetTotalClose(20260105, 20260107), 0);
}

TEST(HisData2, AssignFromCopiesTheOtherPeriodsArrayAndSelectsIt)
{
    THisData2 source;
    source.SetMonthHisData(Bars({20251231, 20260130}));
    source.SetDayHisData(Bars({20260105}));
    source.SetPeriod(THistoryPeriod::Month);

    THisData2 target;
    target.AssignFrom(source);
    EXPECT_EQ(target.GetPeriod(), THistoryPeriod::Month);
    EXPECT_EQ(DatesOf(*target.GetHisData()), (std::vector<std::uint32_t>{20251231, 20260130}));
    // Only the selected array is carried over, so the source's day bar does not arrive.
    EXPECT_TRUE(target.GetDayHisData().empty());
}

TEST(HisData2, SetLengthResizesTheSelectedArrayWithZeroItems)
{
    THisData2 his;
    his.SetMinHisData(Bars({1140935}));
    // Min15 shares the one minute array with the other minute periods, so SetLength acts on the
    // bar stored above.
    his.SetPeriod(THistoryPeriod::Min15);
    his.SetLength(3);
    const THisData min = his.GetMinHisData();
    ASSERT_EQ(min.size(), 3u);
    EXPECT_EQ(min[2].Date, 0u);
    EXPECT_EQ(min[2].Close, 0);
    his.SetLength(0);
    EXPECT_TRUE(his.GetHisData()->empty());
}

TEST(HisData2, CopiesAreIndependentOfTheContainer)
{
    THisData2 his;
    THisData data = Bars({20260105});
    his.SetDayHisData(data);
    // Changes the caller's array after it was stored, then a returned copy. Neither may reach the
    // container, whose close stays at 10.
    data[0].Close = 99;
    THisData copy = his.GetDayHisData();
    copy[0].Close = 77;
    EXPECT_EQ(his.GetDayHisData()[0].Close, 10);
}

TEST(HisData2, MargeHisDataLetsTheNewSeriesWinInsideItsSpan)
{
    const THisData old = {Bar(20260105), Bar(20260106), Bar(20260107), Bar(20260108), Bar(20260109)};
    const THisData fresh = {Bar(20260106, 20), Bar(20260107, 20)};
    // The new series spans 20260106 to 20260107 and replaces those bars with close 20. Old bars on
    // both sides survive.
    const THisData merged = THisData2::MargeHisData(old, fresh, false);
    ASSERT_EQ(DatesOf(merged), (std::vector<std::uint32_t>{20260105, 20260106, 20260107, 20260108, 20260109}));
    EXPECT_EQ(merged[1].Close, 20);
    EXPECT_EQ(merged[3].Close, 10);
    // With the flag set, the last old bar, 20260109, gives way to the new series.
    EXPECT_EQ(DatesOf(THisData2::MargeHisData(old, {Bar(20260112)}, true)),
              (std::vector<std::uint32_t>{20260105, 20260106, 20260107, 20260108, 20260112}));
}

TEST(HisData2, ReadersKeepWholeArraysWhileAWriterReplacesThem)
{
    THisData2 his;
    const THisData small = Bars({20260105});
    const THisData large = Bars({20260105, 20260106, 20260107, 20260108});
    std::atomic<bool> done{false};
    std::thread writer([&] {
        for (int round = 0; round < 2000; ++round) {
            // The writer swaps arrays of one and four bars, switches the selection and adds a
            // running day, so all three kinds of change overlap with the reads.
            his.SetDayHisData(round % 2 ? small : large);
            his.SetPeriod(round % 3 ? THistoryPeriod::Day : THistoryPeriod::Week);
            his.UpdateNowToHisData(20260109, 10, 11, 9, 10.5f, 100, 10);
        }
        done = true;
    });
    bool whole = true;
    while (!done) {
        // Holding the reference keeps the array alive through the loop. A zero date would reveal
        // an array that was not completely filled.
        const THisDataRef held = his.GetHisData();
        for (const THisDataItem& item : *held)
            whole = whole && item.Date != 0;
        // Four stored bars plus one running day is the longest day array possible.
        whole = whole && his.GetDayHisData().size() <= large.size() + 1;
    }
    // Join before checking, because destroying a joinable thread would end the process.
    writer.join();
    EXPECT_TRUE(whole);
}

TEST(FundsFlowFold, ReplacesTodayOrMovesTheWindowOn)
{
    const TStockOneFinaItem detail{93000, 1, 2, 3, 4, 5, 6, 7, 8};
    const std::vector<TStockFinaItemnDay> held = {{20261210, 0, 0, 0, 0, 0, 0, 0, 0, 9},
                                                  {20261211, 0, 0, 0, 0, 0, 0, 0, 0, 9}};

    // The last held date equals the given day, so that entry is rebuilt from the detail and its
    // Extra falls from 9 to 0.
    const auto today = FoldFundsFlowDetail(held, detail, 20261211);
    ASSERT_EQ(today.size(), 2u);
    EXPECT_EQ(today[0].Date, 20261210);
    EXPECT_EQ(today[1].Date, 20261211);
    EXPECT_EQ(today[1].SelLargeOrder, 8);
    EXPECT_EQ(today[1].Extra, 0);

    // A later day drops the oldest entry and appends a new one, so the window stays two days long.
    const auto next = FoldFundsFlowDetail(held, detail, 20261214);
    ASSERT_EQ(next.size(), 2u);
    EXPECT_EQ(next[0].Date, 20261211);
    EXPECT_EQ(next[1].Date, 20261214);

    // With no held days there is no window to move, and the result stays empty.
    EXPECT_TRUE(FoldFundsFlowDetail({}, detail, 20261214).empty());
}

}  // namespace
}  // namespace QuoteStore
