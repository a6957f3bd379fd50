// The level-2 tractor-run ranking of one exchange over five trading days, made
// afresh from the runs' plans of a full market (target: 100 ms, median); the
// ranking service makes it at most once a minute.
//   fiveDaysOfAnExchange   the days its stocks with runs were suspended on are
//                          looked up already (every ranking of the day but its first)
//   firstOfTheDay          each stock with runs walks its history to tell them
#include "DataServer/ServerConfig.h"
#include "DataServer/l2tractor/TractorServices.h"
#include "DataServer/market/DayHistory.h"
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

std::vector<dataserver::TractorTotal> rank(const dataserver::SuspendedDays& suspendedDays, int exchange)
{
    const dataserver::Market& market = tractorMarket();
    return dataserver::rankTractorRuns(market, exchange, 5, market.clock().now(), suspendedDays);
}

void fiveDaysOfAnExchange(benchmark::State& state)
{
    const dataserver::Market& market = tractorMarket();
    const dataserver::SuspendedDays suspendedDays(market.seed(), market.calendar());
    std::vector<dataserver::TractorTotal> totals = rank(suspendedDays, int(state.range(0)));
    for (auto _ : state) {
        totals = rank(suspendedDays, int(state.range(0)));
        benchmark::DoNotOptimize(totals);
    }
    state.counters["stocks"] = double(totals.size());
}
BENCHMARK(fiveDaysOfAnExchange)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void firstOfTheDay(benchmark::State& state)
{
    const dataserver::Market& market = tractorMarket();
    for (auto _ : state) {
        const dataserver::SuspendedDays suspendedDays(market.seed(), market.calendar());
        benchmark::DoNotOptimize(rank(suspendedDays, int(state.range(0))));
    }
}
BENCHMARK(firstOfTheDay)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
