// The level-2 tractor-run ranking of one exchange over five trading days, made
// afresh from the runs' plans of a full market (target: 100 ms, median); the
// ranking service makes it at most once a minute.
#include "DataServer/ServerConfig.h"
#include "DataServer/l2tractor/TractorServices.h"
#include "DataServer/market/Market.h"
#include "DataServer/market/MarketClock.h"
#include "DataServer/market/TradingCalendar.h"

#include <benchmark/benchmark.h>

namespace {

const dataserver::Market& tractorMarket()
{
    static const dataserver::MarketClock clock(dataserver::TradingCalendar::shipped());
    static const dataserver::Market market(dataserver::ServerConfig().marketSeed, clock);
    return market;
}

void fiveDaysOfAnExchange(benchmark::State& state)
{
    const dataserver::Market& market = tractorMarket();
    std::vector<dataserver::TractorTotal> totals;
    for (auto _ : state) {
        totals = dataserver::rankTractorRuns(market, int(state.range(0)), 5, market.clock().now());
        benchmark::DoNotOptimize(totals);
    }
    state.counters["stocks"] = double(totals.size());
}
BENCHMARK(fiveDaysOfAnExchange)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
