/*
 * Tests how a downloaded series is merged into held history. The lower layer decides whether two
 * dates share a week or month, puts a download in ascending order, handles the mark on a date that
 * says no older data exists, and merges two series. The upper layer, one function for each period,
 * applies this to a THisData2 and updates its selection, loaded flag and info record. Held bars
 * mostly close at 10 and downloaded ones at 20, so a close shows which side won.
 */
#include "QuoteStore/history/HistoryMerge.h"

#include "HistoryTestSupport.h"

#include <gtest/gtest.h>

namespace QuoteStore {
namespace {

using namespace historytest;


TEST(HistoryBuckets, IsoWeeksAcrossYearEnds)
{
    struct Case {
        std::uint32_t first;
        std::uint32_t second;
        bool same;
    };
    for (const Case& c : {
             Case{20251229, 20260102, true},   // week 1 of 2026 starts on a Monday in December
             Case{20251226, 20251229, false},  // week 52 of 2025 against week 1 of 2026
             Case{20251231, 20260104, true},
             Case{20260104, 20260105, false},  // Sunday and Monday
             Case{20201228, 20210103, true},   // week 53 of 2020 runs into January
             Case{20210103, 20210104, false},
             Case{20261231, 20270101, true},   // week 53 of 2026
             Case{20250106, 20260105, false},  // week 2 of two different years
             Case{NoOlderDataMark + 20251229, 20260102, true},
             Case{20260230, 20260230, true},   // no calendar day: same only when equal
             Case{20260230, 20260301, false},
         }) {
        EXPECT_EQ(SameIsoWeek(c.first, c.second), c.same) << c.first << " " << c.second;
        // Swapping the arguments must not change the answer.
        EXPECT_EQ(SameIsoWeek(c.second, c.first), c.same) << c.second << " " << c.first;
    }
}

TEST(HistoryBuckets, MonthsAreCalendarMonths)
{
    struct Case {
        std::uint32_t first;
        std::uint32_t second;
        bool same;
    };
    // Year and month both count: 20250115 and 20260115 are apart, and 20251231 and 20260102 are
    // too, although they share a week. A marked date compares like the plain one.
    for (const Case& c : {
             Case{20260828, 20260831, true},   // a month ending on a Monday keeps that Monday
             Case{20260831, 20260901, false},
             Case{20260101, 20260102, true},   // a month beginning on a Thursday keeps its first days
             Case{20251231, 20260102, false},  // the same ISO week, two months and years
             Case{20261130, 20261127, true},
             Case{NoOlderDataMark + 20260105, 20260130, true},
             Case{20250115, 20260115, false},
         }) {
        EXPECT_EQ(SameCalendarMonth(c.first, c.second), c.same) << c.first << " " << c.second;
    }
}

TEST(OrderHistorySeries, DropsRepeatsAndTurnsNewestFirstRound)
{
    // A newest-first download is turned round and the second 20260106 is dropped, so four bars
    // become three and the flag reports it.
    const TOrderedSeries ordered = OrderHistorySeries(Bars({20260107, 20260106, 20260106, 20260105}));
    EXPECT_EQ(DatesOf(ordered.Items), (Dates{20260105, 20260106, 20260107}));
    EXPECT_TRUE(ordered.DroppedRepeats);

    const TOrderedSeries ascending = OrderHistorySeries(Bars({20260105, 20260106}));
    EXPECT_EQ(DatesOf(ascending.Items), (Dates{20260105, 20260106}));
    EXPECT_FALSE(ascending.DroppedRepeats);

    // The marked date stays in front and keeps its mark. Taking it off here would lose the
    // information before the merge can record it.
    const TOrderedSeries marked = OrderHistorySeries(Bars({NoOlderDataMark + 20260105, 20260106, 20260106}));
    EXPECT_EQ(DatesOf(marked.Items), (Dates{NoOlderDataMark + 20260105, 20260106}));

    // A single bar has no neighbour to show a direction, and comes back as it was.
    const TOrderedSeries single = OrderHistorySeries(Bars({NoOlderDataMark + 20260105}));
    EXPECT_EQ(DatesOf(single.Items), (Dates{NoOlderDataMark + 20260105}));
    EXPECT_FALSE(single.DroppedRepeats);
}

TEST(StripNoOlderDataMark, TakesTheMarkOffAndTellsWhetherItWasThere)
{
    THisData marked = Bars({NoOlderDataMark + 20260105, 20260106});
    // Works on the passed series itself. The return value is then the only trace of the mark, so
    // callers must keep it.
    EXPECT_TRUE(StripNoOlderDataMark(marked));
    EXPECT_EQ(DatesOf(marked), (Dates{20260105, 20260106}));

    THisData plain = Bars({20260105, 20260106});
    EXPECT_FALSE(StripNoOlderDataMark(plain));
    EXPECT_EQ(DatesOf(plain), (Dates{20260105, 20260106}));
}

// A held and a downloaded series and what their merge holds.
struct HistoryMergeCase {
    const char* name;
    THisData held;
    THisData downloaded;
    Dates dates;
    // One close for each entry in dates, in the same order.
    std::vector<float> closes;
};

// A template, so that both a plain function and a lambda that binds the bucket rule can be passed.
template <typename Merge>
void ExpectMerged(const std::vector<HistoryMergeCase>& cases, Merge merge)
{
    for (const HistoryMergeCase& c : cases) {
        const THisData merged = merge(c.held, c.downloaded);
        EXPECT_EQ(DatesOf(merged), c.dates) << c.name;
        EXPECT_EQ(ClosesOf(merged), c.closes) << c.name;
    }
}

TEST(MergeDaySeries, DateOrderedUnionWhereTheHeldItemWins)
{
    // For days the held item wins: 20260106 is in both series of the first case and keeps 10. New
    // dates are put in before, between or after the held ones, and items dated 0 are dropped from
    // both sides.
    const std::vector<HistoryMergeCase> cases = {
        {"older and newer around", Bars({20260106, 20260107}), Bars({20260105, 20260106, 20260108}, 20),
         {20260105, 20260106, 20260107, 20260108}, {20, 10, 10, 20}},
        {"inside a gap", Bars({20260105, 20260108}), Bars({20260106, 20260107}, 20),
         {20260105, 20260106, 20260107, 20260108}, {10, 20, 20, 10}},
        {"across the year end", Bars({20251230, 20251231}), Bars({20251231, 20260102, 20260105}, 20),
         {20251230, 20251231, 20260102, 20260105}, {10, 10, 20, 20}},
        {"into nothing", {}, Bars({20260105}, 20), {20260105}, {20}},
        {"nothing new", Bars({20260105}), {}, {20260105}, {10}},
        {"zero dates dropped", Bars({0, 20260105}), Bars({0, 20260106}, 20), {20260105, 20260106}, {10, 20}},
    };
    ExpectMerged(cases, MergeDaySeries);
}

TEST(MergeBucketSeries, WeeksAcrossYearEnds)
{
    const std::vector<HistoryMergeCase> cases = {
        // Downloaded Thursdays of the weeks of two held Fridays replace them under the held dates.
        {"same weeks, earlier days", Bars({20260109, 20260116}), Bars({20260108, 20260115}, 20),
         {20260109, 20260116}, {20, 20}},
        {"equal dates keep the held bar", Bars({20260109, 20260116}), Bars({20260109, 20260116}, 20),
         {20260109, 20260116}, {10, 10}},
        // Monday 2025-12-29 lies in week 1 of 2026 with Friday 2026-01-02.
        {"week 1 starting in December", Bars({20251226, 20260102}), Bars({20251229}, 20),
         {20251226, 20260102}, {10, 20}},
        // Week 53 of 2020 holds 2020-12-28 to 2021-01-03.
        {"week 53", Bars({20201224, 20210101}), Bars({20201228, 20210108}, 20),
         {20201224, 20210101, 20210108}, {10, 20, 20}},
        {"older weeks first", Bars({20260116}), Bars({20260102, 20260109}, 20),
         {20260102, 20260109, 20260116}, {20, 20, 10}},
        {"marked first bar", Bars({20260116}), Bars({NoOlderDataMark + 20260102, 20260109}, 20),
         {20260102, 20260109, 20260116}, {20, 20, 10}},
        {"two downloaded bars of one week", Bars({20260109}), Bars({20260105, 20260107}, 20),
         {20260109}, {20}},
    };
    ExpectMerged(cases, [](const THisData& held, const THisData& downloaded) {
        // The download is ordered first, as the merge expects ascending dates. Ordering leaves the
        // mark on, so the plain 20260102 in the marked case shows that the bucket merge removes
        // it.
        return MergeBucketSeries(held, OrderHistorySeries(downloaded).Items, SameIsoWeek);
    });
}

TEST(MergeBucketSeries, CalendarMonthsAcrossYearEnds)
{
    // A downloaded bar of a held month replaces its values but not its date: 20251230 ends up as
    // 20251231 with close 20, and 20260105 as 20260130.
    const std::vector<HistoryMergeCase> cases = {
        {"december and january stay apart", Bars({20251231, 20260130}), Bars({20251230, 20260105}, 20),
         {20251231, 20260130}, {20, 20}},
        // A month that ends on a Monday keeps that Monday's bar.
        {"last Monday of August", Bars({20260731, 20260831}), Bars({20260828}, 20),
         {20260731, 20260831}, {10, 20}},
        {"new months after", Bars({20251128}), Bars({20251231, 20260130}, 20),
         {20251128, 20251231, 20260130}, {10, 20, 20}},
    };
    ExpectMerged(cases, [](const THisData& held, const THisData& downloaded) {
        // These downloads are written in ascending order, so they go in without the ordering step.
        return MergeBucketSeries(held, downloaded, SameCalendarMonth);
    });
}

TEST(MergeDayHistory, NewestFirstDownloadKeepsTheHeldItemsAndLogsRepeats)
{
    THisData2 his;
    his.SetDayHisData(Bars({20260105, 20260106}));
    // Selects another period first, to show that the merge switches to the day itself.
    his.SetPeriod(THistoryPeriod::Week);
    int reports = 0;
    // The callback runs once because a date was repeated, with the download before and after
    // ordering: four bars, then three. Both held days keep close 10 and only 20260107 is new.
    EXPECT_TRUE(MergeDayHistory(his, Bars({20260107, 20260106, 20260106, 20260105}, 20),
                                [&](const THisData& before, const THisData& after) {
                                    ++reports;
                                    EXPECT_EQ(before.size(), 4u);
                                    EXPECT_EQ(after.size(), 3u);
                                }));
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(DatesOf(his.GetDayHisData()), (Dates{20260105, 20260106, 20260107}));
    EXPECT_EQ(ClosesOf(his.GetDayHisData()), (std::vector<float>{10, 10, 20}));
    EXPECT_EQ(his.GetPeriod(), THistoryPeriod::Day);
    EXPECT_TRUE(his.GetDayLoaded());
    EXPECT_FALSE(his.GetDayHisInfo().NoOlderData);
}

TEST(MergeDayHistory, MarkedOlderPageIsMergedInOrderAndRecorded)
{
    THisData2 his;
    his.SetDayHisData(Bars({20260107, 20260108}));
    // The merged dates are plain, and the mark lives on as NoOlderData. The null callback goes
    // with a download that has no repeats.
    EXPECT_TRUE(MergeDayHistory(his, Bars({NoOlderDataMark + 20260105, 20260106}, 20), nullptr));
    EXPECT_EQ(DatesOf(his.GetDayHisData()), (Dates{20260105, 20260106, 20260107, 20260108}));
    EXPECT_TRUE(his.GetDayHisInfo().NoOlderData);
}

TEST(MergeDayHistory, MarkedSeriesIntoNothingIsRecordedInTheState)
{
    THisData2 his;
    // With nothing held the download becomes the whole array, and the mark must still be taken off
    // and recorded.
    EXPECT_TRUE(MergeDayHistory(his, Bars({NoOlderDataMark + 20260105, 20260106}), nullptr));
    EXPECT_EQ(DatesOf(his.GetDayHisData()), (Dates{20260105, 20260106}));
    EXPECT_TRUE(his.GetDayHisInfo().NoOlderData);
}

// A container whose selection another thread switches to the week between
// the merge's own selection of the day and its read of the selected array.
class WeekSelectedMeanwhile : public THisData2 {
public:
    THisDataRef GetHisData() const override
    {
        // The method is const but has to change the selection, hence the cast. This forces the
        // unlucky timing on every read, with no second thread and no chance involved.
        const_cast<WeekSelectedMeanwhile*>(this)->SetPeriod(THistoryPeriod::Week);
        return THisData2::GetHisData();
    }
};

TEST(MergeDayHistory, MergesIntoTheDayArrayWhateverIsSelectedMeanwhile)
{
    WeekSelectedMeanwhile his;
    his.SetDayHisData(Bars({20260105, 20260106}));
    his.SetWeekHisData(Bars({20251226, 20260102}));
    // Going through the selected array would put the day bar among the weeks. The week dates
    // checked below would then differ.
    EXPECT_TRUE(MergeDayHistory(his, Bars({20260107}, 20), nullptr));
    EXPECT_EQ(DatesOf(his.GetDayHisData()), (Dates{20260105, 20260106, 20260107}));
    EXPECT_EQ(DatesOf(his.GetWeekHisData()), (Dates{20251226, 20260102}));
}

TEST(MergeDayHistory, EmptyDownloadChangesNothing)
{
    THisData2 his;
    his.SetPeriod(THistoryPeriod::Month);
    // An empty download returns false before anything is touched, so the Month selection and the
    // loaded flag stay as they were.
    EXPECT_FALSE(MergeDayHistory(his, {}, nullptr));
    EXPECT_EQ(his.GetPeriod(), THistoryPeriod::Month);
    EXPECT_FALSE(his.GetDayLoaded());
}

TEST(MergeWeekHistory, IntoNothingTakesTheSeriesWithoutMarksAndKeepsTheSelection)
{
    THisData2 his;
    // The series is newest first with the mark on its last bar, so it has to be turned round
    // before the mark is taken off the front.
    EXPECT_TRUE(MergeWeekHistory(his, Bars({20260109, NoOlderDataMark + 20260102}), nullptr));
    EXPECT_EQ(DatesOf(his.GetWeekHisData()), (Dates{20260102, 20260109}));
    // Filling an empty week array leaves the Day selection and the loaded flag alone, yet the info
    // record already counts as up to date.
    EXPECT_EQ(his.GetPeriod(), THistoryPeriod::Day);
    EXPECT_FALSE(his.GetWeekLoaded());
    EXPECT_TRUE(his.GetWeekHisInfo().NoOlderData);
    EXPECT_TRUE(his.GetWeekHisInfo().UpToDate);
}

TEST(MergeWeekHistory, IntoHeldBarsSelectsTheWeek)
{
    THisData2 his;
    his.SetWeekHisData(Bars({20260109, 20260116}));
    // Both downloaded Thursdays fall in the weeks of held Fridays, so the closes become 20 under
    // the held dates. Unlike the merge into nothing, this one selects the week and sets the loaded
    // flag.
    EXPECT_TRUE(MergeWeekHistory(his, Bars({20260108, 20260115}, 20), nullptr));
    EXPECT_EQ(DatesOf(his.GetWeekHisData()), (Dates{20260109, 20260116}));
    EXPECT_EQ(ClosesOf(his.GetWeekHisData()), (std::vector<float>{20, 20}));
    EXPECT_EQ(his.GetPeriod(), THistoryPeriod::Week);
    EXPECT_TRUE(his.GetWeekLoaded());
}

TEST(MergeMonthHistory, IntoHeldBarsSelectsTheMonth)
{
    THisData2 his;
    his.SetMonthHisData(Bars({20251231}));
    // 20251230 falls in the held December and renews its bar, while 20260130 opens a new month.
    EXPECT_TRUE(MergeMonthHistory(his, Bars({20251230, 20260130}, 20), nullptr));
    EXPECT_EQ(DatesOf(his.GetMonthHisData()), (Dates{20251231, 20260130}));
    EXPECT_EQ(his.GetPeriod(), THistoryPeriod::Month);
    EXPECT_TRUE(his.GetMonthLoaded());
    EXPECT_TRUE(his.GetMonthHisInfo().UpToDate);
}

TEST(MergeMinHistory, ReplacesTheMinuteArray)
{
    THisData2 his;
    his.SetMinHisData(Bars({1090935}));
    // Minute bars are not merged: the held bar of 9 January, 1090935, is gone afterwards. The
    // label is month, day and hhmm without a leading zero.
    EXPECT_TRUE(MergeMinHistory(his, Bars({1100935, 1100940})));
    EXPECT_EQ(DatesOf(his.GetMinHisData()), (Dates{1100935, 1100940}));
    EXPECT_EQ(his.GetPeriod(), THistoryPeriod::Min5);
    EXPECT_TRUE(his.GetMinLoaded());
    EXPECT_TRUE(his.GetMinHisInfo().UpToDate);
}

TEST(MergeErrorText, ListsTheLastTenDatesOfEachSeries)
{
    THisData before;
    // Builds 20260101 to 20260112, two more than the text has room for, so the first two must be
    // missing from the list.
    for (std::uint32_t day = 1; day <= 12; ++day)
        before.push_back(Bar(20260100 + day));
    const THisData after = Bars({20260101, 20260102});
    // The second series is printed first. It has fewer than ten dates and appears whole, and each
    // date is followed by a comma, the last one too.
    EXPECT_EQ(MergeErrorText(QStringLiteral("600000"), before, after),
              QStringLiteral("MergeHistoryData错误：600000|OldHisData:20260101,20260102,|NewHisData:"
                             "20260103,20260104,20260105,20260106,20260107,20260108,20260109,20260110,"
                             "20260111,20260112,"));
}

}  // namespace
}  // namespace QuoteStore
