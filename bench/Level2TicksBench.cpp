// The stand-in market's level-2 ticks: one full trading day of ticks for a
// full market of 5,000 securities (target: 2 s).
#include "DataServer/market/Universe.h"
#include "DataServer/market/level2/Level2Ticks.h"

#include <benchmark/benchmark.h>

using namespace dataserver;

namespace {

constexpr quint64 ticksSeed = 20240614;
const QDate ticksDay(2026, 12, 11);

void fullTradingDayOfTicks(benchmark::State& state)
{
    static const Universe universe = Universe::full(ticksSeed);
    for (auto _ : state) {
        for (const Security& security : universe.securities())
            benchmark::DoNotOptimize(Level2Ticks::make(security, ticksDay, ticksSeed));
    }
    state.SetItemsProcessed(state.iterations() * universe.size());
}
BENCHMARK(fullTradingDayOfTicks)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
