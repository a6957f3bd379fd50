// The level-2 history container's merge of a 250-day DDE reply into ten
// years of DDE history (target: 0.5 ms).
#include "TenYearsOfDays.h"

#include "L2QuoteStore/history/L2HisData2.h"

#include <QDate>

#include <benchmark/benchmark.h>

#include <algorithm>

using namespace L2QuoteStore;
using bench::tenYearsOfDays;

namespace {

constexpr int ddeReplyLength = 250;

// DDE records of consecutive weekdays up to the given last day, oldest first.
TL2DDEItems weekdayRecords(QDate last, int count)
{
    TL2DDEItems records(static_cast<std::size_t>(count));
    QDate day = last;
    for (int i = count - 1; i >= 0; --i) {
        while (day.dayOfWeek() > 5)
            day = day.addDays(-1);
        TL2DDEItem& record = records[static_cast<std::size_t>(i)];
        record.Date = day.year() * 10000 + day.month() * 100 + day.day();
        record.BuyBigOrder = record.SelBigOrder = static_cast<float>(i % 50) * 1.0e5f;
        record.BuyCount = record.SellCount = 1000;
        day = day.addDays(-1);
    }
    return records;
}

// The reply to a request for the last 250 days, newest first as the servers
// send it: ten days the container lacks and 240 it holds.
void mergeDDEReplyIntoTenYears(benchmark::State& state)
{
    const TL2DDEItems held = weekdayRecords(QDate(2026, 11, 27), tenYearsOfDays);
    TL2DDEItems reply = weekdayRecords(QDate(2026, 12, 11), ddeReplyLength);
    std::reverse(reply.begin(), reply.end());
    TL2HisData2 his;
    for (auto _ : state) {
        state.PauseTiming();
        his.SetL2DDEData(THistoryPeriod::Day, held);
        state.ResumeTiming();
        his.MergeL2DDEData(reply);
    }
}
BENCHMARK(mergeDDEReplyIntoTenYears)->Unit(benchmark::kMicrosecond);

}  // namespace
