// The history container's hot paths: merging a 250-bar day reply into a
// ten-year day history (target: 0.5 ms) and rebuilding today's five-minute
// bars from a full day of 242 minute slots (target: 50 us).
#include "TenYearsOfDays.h"

#include "QuoteStore/history/HisData2.h"
#include "QuoteStore/history/HistoryMerge.h"

#include <QDate>

#include <benchmark/benchmark.h>

#include <algorithm>

using namespace QuoteStore;
using bench::tenYearsOfDays;

namespace {

constexpr int dayReplyLength = 250;

// Consecutive weekdays up to the given last day, oldest first.
THisData weekdayBars(QDate last, int count)
{
    THisData bars(static_cast<std::size_t>(count));
    QDate day = last;
    for (int i = count - 1; i >= 0; --i) {
        while (day.dayOfWeek() > 5)
            day = day.addDays(-1);
        const auto date = static_cast<std::uint32_t>(day.year() * 10000 + day.month() * 100 + day.day());
        const float price = 10.0f + static_cast<float>(i % 50) / 10;
        bars[static_cast<std::size_t>(i)] = {date, price, price + 0.2f, price - 0.2f, price + 0.1f, 1.0e7f, 1.0e5f};
        day = day.addDays(-1);
    }
    return bars;
}

// The reply to a request for the last 250 days, newest first as the servers
// send it: ten days the container lacks and 240 it holds.
void mergeDayReplyIntoTenYears(benchmark::State& state)
{
    const THisData held = weekdayBars(QDate(2026, 11, 27), tenYearsOfDays);
    THisData reply = weekdayBars(QDate(2026, 12, 11), dayReplyLength);
    std::reverse(reply.begin(), reply.end());
    THisData2 his;
    for (auto _ : state) {
        state.PauseTiming();
        his.SetDayHisData(held);
        state.ResumeTiming();
        MergeDayHistory(his, reply, nullptr);
    }
    benchmark::DoNotOptimize(his.GetHisData());
}
BENCHMARK(mergeDayReplyIntoTenYears)->Unit(benchmark::kMicrosecond);

// Today's five-minute bars after the close, with four earlier days held.
void rebuildTodaysFiveMinuteBars(benchmark::State& state)
{
    std::vector<TStockMinuteDataItem> minutes(242);
    for (std::size_t k = 0; k < minutes.size(); ++k)
        minutes[k] = {10.0f + static_cast<float>(k % 13) / 100, 10.05f, static_cast<float>((k + 1) * 1000)};
    TLocadStockNowData now{};
    now.NowPrice = now.PrevClose = now.TodayOpen = now.TodayHigh = now.TodayLow = 10;
    THisData earlierDays;
    for (std::uint32_t monthDay : {1208u, 1209u, 1210u, 1211u})
        for (int bar = 0; bar < 48; ++bar)
            earlierDays.push_back({monthDay * 10000 + 935, 10, 10, 10, 10, 1000, 100});
    THisData2 his;
    his.SetMinHisData(earlierDays);
    his.UpdateMinuteToHisData(20261214, 150000, now, minutes);
    for (auto _ : state)
        his.UpdateMinuteToHisData(20261214, 150000, now, minutes);
    benchmark::DoNotOptimize(his.GetMinHisData());
}
BENCHMARK(rebuildTodaysFiveMinuteBars)->Unit(benchmark::kMicrosecond);

}  // namespace
