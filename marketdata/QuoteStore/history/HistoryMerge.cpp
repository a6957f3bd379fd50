/*
 * Joins a downloaded series to the one a container holds. Day, week and month series are first put
 * in order with repeats dropped. Days then go through a union by date, while weeks and months
 * share one bucket merge, steered by a table of container members. A minute series simply replaces
 * the old one. The container functions build the new array outside the container, hand it over
 * whole and then update the state flags. Dates may carry a mark above their eight digits, so order
 * is judged on the remainder.
 */
#include "QuoteStore/history/HistoryMerge.h"

#include <algorithm>
#include <unordered_set>

namespace QuoteStore {

namespace {

// Sits just above an eight-digit date: 20240315 with the mark is 120240315, which divides to 1 and
// leaves 20240315 as remainder.
constexpr std::uint32_t Mark = 100000000u;

// Ascending without repeats when the marks are left aside.
bool strictlyAscending(const THisData& series)
{
    return std::adjacent_find(series.begin(), series.end(), [](const auto& a, const auto& b) {
               return a.Date % Mark >= b.Date % Mark;
           }) == series.end();
}

// The first bar of a date stays and the given order is kept, which lets the caller still tell a
// newest-first series by its ends.
THisData withoutRepeats(const THisData& series)
{
    std::unordered_set<std::uint32_t> kept;
    kept.reserve(series.size());
    THisData result;
    result.reserve(series.size());
    for (const THisDataItem& item : series)
        if (kept.insert(item.Date).second)
            result.push_back(item);
    return result;
}

// The bucket merge result, dated without the mark.
class BucketResult {
public:
    explicit BucketResult(std::size_t capacity) { items_.reserve(capacity); }

    bool endsWith(std::uint32_t date) const { return !items_.empty() && items_.back().Date == date; }

    // Looking at the last item is enough because the dates arrive in ascending order.
    void appendUnlessLast(const THisDataItem& item, std::uint32_t date)
    {
        if (!endsWith(date))
            append(item, date);
    }

    // A second downloaded bar of the same held bucket replaces the first.
    void replaceBucket(const THisDataItem& item, std::uint32_t date)
    {
        if (endsWith(date))
            items_.pop_back();
        append(item, date);
    }

    // Moves the items out, so it must be the last call on the object.
    THisData release() { return std::move(items_); }

private:
    void append(THisDataItem item, std::uint32_t date)
    {
        item.Date = date;
        items_.push_back(item);
    }

    THisData items_;
};

// Lists at most the last ten dates, with any mark still on them.
QString lastDatesText(const THisData& series)
{
    QString text;
    const std::size_t from = series.size() > 10 ? series.size() - 10 : 0;
    for (std::size_t i = from; i < series.size(); ++i)
        text += QString::number(series[i].Date) + QLatin1Char(',');
    return text;
}

}  // namespace

TOrderedSeries OrderHistorySeries(const THisData& series)
{
    TOrderedSeries ordered;
    if (series.size() < 2 || strictlyAscending(series)) {
        ordered.Items = series;
        return ordered;
    }
    ordered.Items = withoutRepeats(series);
    ordered.DroppedRepeats = ordered.Items.size() != series.size();
    // The two ends decide the direction. This turns the series round but does not sort it, so
    // items out of place in the middle remain so.
    if (ordered.Items.back().Date % Mark < ordered.Items.front().Date % Mark)
        std::reverse(ordered.Items.begin(), ordered.Items.end());
    return ordered;
}

bool StripNoOlderDataMark(THisData& series)
{
    bool marked = false;
    for (THisDataItem& item : series) {
        // The mark has to be read before the next statement removes it. Items after a marked one
        // are still visited, so the whole series comes out plain.
        marked = marked || item.Date / Mark == 1;
        item.Date %= Mark;
    }
    return marked;
}

// Compares dates as they stand, so both series must be free of marks. A marked date would exceed
// all plain ones, and the union would drop the bars that follow it.
THisData MergeDaySeries(const THisData& held, const THisData& downloaded)
{
    return MergeDayRecords(held, downloaded, [](const THisDataItem& item) { return item.Date; });
}

THisData MergeBucketSeries(const THisData& held, const THisData& downloaded, BucketTest sameBucket)
{
    BucketResult result(held.size() + downloaded.size());
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < held.size() && j < downloaded.size()) {
        const std::uint32_t o = held[i].Date % Mark;
        const std::uint32_t n = downloaded[j].Date % Mark;
        // Reached also when this held bar was already replaced below; the result then ends with
        // its date and the held bar is passed over.
        if (n >= o) {
            result.appendUnlessLast(held[i++], o);
            if (n == o)
                ++j;
        } else if (sameBucket(o, n)) {
            // Only j moves on. Take a held week bar of 20240315 and downloaded bars of 20240313
            // and 20240314: the first goes in dated 20240315, the second replaces it under the
            // same date, and the held bar is skipped when its turn comes.
            result.replaceBucket(downloaded[j++], o);
        } else {
            result.appendUnlessLast(downloaded[j++], n);
        }
    }
    // The first held bar left may have been replaced by the last downloaded one, hence the same
    // check as in the loop.
    for (; i < held.size(); ++i)
        result.appendUnlessLast(held[i], held[i].Date % Mark);
    for (; j < downloaded.size(); ++j)
        result.appendUnlessLast(downloaded[j], downloaded[j].Date % Mark);
    return result.release();
}

namespace {

// onRepeats may be empty; repeats are then dropped without a report.
THisData orderedSeries(const THisData& downloaded, const RepeatReport& onRepeats)
{
    TOrderedSeries ordered = OrderHistorySeries(downloaded);
    if (ordered.DroppedRepeats && onRepeats)
        onRepeats(downloaded, ordered.Items);
    return std::move(ordered.Items);
}

THisDataInfo withOlderDataAndUpToDate(THisDataInfo info)
{
    info.NoOlderData = true;
    info.UpToDate = true;
    return info;
}

THisData withoutMarks(THisData series)
{
    StripNoOlderDataMark(series);
    return series;
}

}  // namespace

bool MergeDayHistory(IHisData2& his, const THisData& downloaded, const RepeatReport& onRepeats)
{
    if (downloaded.empty())
        return false;
    THisData series = downloaded;
    // The mark comes off before ordering and merging, as both the repeat check and the day union
    // compare whole dates. What it said is kept in noOlderData.
    const bool noOlderData = StripNoOlderDataMark(series);
    series = orderedSeries(series, onRepeats);
    // The day array by name: another thread may switch the selection at any time.
    his.SetDayHisData(MergeDaySeries(his.GetDayHisData(), series));
    his.SetPeriod(THistoryPeriod::Day);
    // A series without the mark leaves the state alone, so knowledge gained from an earlier
    // download is not lost.
    if (noOlderData) {
        THisDataInfo info = his.GetDayHisInfo();
        info.NoOlderData = true;
        his.SetDayHisInfo(info);
    }
    his.SetDayLoaded(true);
    return true;
}

namespace {

// The week or the month side of a container, as a bucket merge needs it.
struct TBucketArray {
    THisData (IHisData2::*get)() const;
    void (IHisData2::*set)(THisData);
    THisDataInfo (IHisData2::*getInfo)() const;
    void (IHisData2::*setInfo)(const THisDataInfo&);
    void (IHisData2::*setLoaded)(bool);
    THistoryPeriod period;
    BucketTest sameBucket;
};

// Marks are still on the series here. MergeBucketSeries strips them itself, so only the branch for
// an empty array has to do it. The held array is fetched once, so the emptiness test and the merge
// see the same bars.
bool mergeBuckets(IHisData2& his, const THisData& downloaded, const RepeatReport& onRepeats,
                  const TBucketArray& array)
{
    if (downloaded.empty())
        return false;
    const THisData series = orderedSeries(downloaded, onRepeats);
    const THisData held = (his.*array.get)();
    if (held.empty()) {
        (his.*array.set)(withoutMarks(series));
    } else {
        (his.*array.set)(MergeBucketSeries(held, series, array.sameBucket));
        his.SetPeriod(array.period);
        (his.*array.setLoaded)(true);
    }
    (his.*array.setInfo)(withOlderDataAndUpToDate((his.*array.getInfo)()));
    return true;
}

}  // namespace

bool MergeWeekHistory(IHisData2& his, const THisData& downloaded, const RepeatReport& onRepeats)
{
    static constexpr TBucketArray weeks{&IHisData2::GetWeekHisData, &IHisData2::SetWeekHisData,
                                        &IHisData2::GetWeekHisInfo,  &IHisData2::SetWeekHisInfo,
                                        &IHisData2::SetWeekLoaded,   THistoryPeriod::Week,
                                        SameIsoWeek};
    return mergeBuckets(his, downloaded, onRepeats, weeks);
}

// Week and month members have the same types, so a week entry slipped into this table would
// compile and write to the wrong array.
bool MergeMonthHistory(IHisData2& his, const THisData& downloaded, const RepeatReport& onRepeats)
{
    static constexpr TBucketArray months{&IHisData2::GetMonthHisData, &IHisData2::SetMonthHisData,
                                         &IHisData2::GetMonthHisInfo,  &IHisData2::SetMonthHisInfo,
                                         &IHisData2::SetMonthLoaded,   THistoryPeriod::Month,
                                         SameCalendarMonth};
    return mergeBuckets(his, downloaded, onRepeats, months);
}

// The series is stored exactly as given, with no ordering, repeat check or mark removal, so the
// caller must supply it ready for use.
bool MergeMinHistory(IHisData2& his, const THisData& downloaded)
{
    if (downloaded.empty())
        return false;
    his.SetMinHisData(downloaded);
    his.SetPeriod(THistoryPeriod::Min5);
    his.SetMinLoaded(true);
    THisDataInfo info = his.GetMinHisInfo();
    info.UpToDate = true;
    his.SetMinHisInfo(info);
    return true;
}

QString MergeErrorText(const QString& codeText, const THisData& before, const THisData& after)
{
    return QStringLiteral("MergeHistoryData错误：") + codeText + QLatin1Char('|') + QStringLiteral("OldHisData:")
         + lastDatesText(after) + QLatin1Char('|') + QStringLiteral("NewHisData:") + lastDatesText(before);
}

}  // namespace QuoteStore
