// A trade page of a day of 50,000 deals, far more than the market draws for a
// stock: the page is cut from the day and written as "DealData_List"
// (target: 2 ms, median). Pages: the newest, the first from the oldest, one in
// the middle, the last and one past the end.
#include "DataServer/market/DayDeals.h"
#include "DataServer/services/DealPages.h"
#include "DataServer/services/DealService.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

namespace {

constexpr int dayDealCount = 50'000;

const std::vector<dataserver::Deal>& bigDay()
{
    static const std::vector<dataserver::Deal> day = [] {
        std::vector<dataserver::Deal> deals;
        deals.reserve(dayDealCount);
        for (int i = 0; i < dayDealCount; ++i) {
            const QTime time = QTime(9, 30).addSecs(i % (4 * 3600));
            deals.push_back({time, i / 210, 10.0 + (i % 37) * 0.01, 100 * (1 + i % 50),
                             i % 3 ? dataserver::DealSide::Buy : dataserver::DealSide::Sell, 1});
        }
        return deals;
    }();
    return day;
}

void dealPage(benchmark::State& state)
{
    const std::span<const dataserver::Deal> day(bigDay());
    const auto pageNumber = quint32(state.range(0));
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(dataserver::dealDataList(dataserver::deal_pages::page(day, pageNumber)));
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
}

BENCHMARK(dealPage)
    ->Arg(0)
    ->Arg(1)
    ->Arg(250)
    ->Arg(500)
    ->Arg(501)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(50)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

}  // namespace
