// The indicator engine's series routines over 1,000,000 random bars, per bar:
// MA(20), SEMA(20), STD(20) and HHV(20). Each run checks that its result is not
// trivial, so a routine that gives up early cannot look fast.
#include "GraphKit/techengine/SeriesRoutines.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>

using namespace GraphKit;

namespace {

constexpr std::size_t barCount = 1'000'000;
constexpr std::int32_t period = 20;

// A random walk of closes around 10.
const TSingleDynArray& closes()
{
    static const TSingleDynArray values = [] {
        std::mt19937 random(2024);
        std::normal_distribution<float> step(0.0F, 0.05F);
        TSingleDynArray x(barCount);
        float price = 10.0F;
        for (float& value : x) {
            price = std::clamp(price + step(random), 1.0F, 100.0F);
            value = price;
        }
        return x;
    }();
    return values;
}

// Every value from the first full window on is positive.
bool isFilled(const TSingleDynArray& r)
{
    return r.size() == barCount &&
           std::all_of(r.begin() + period, r.end(), [](float value) { return value > 0.0F; });
}

template <typename Routine>
void runSeries(benchmark::State& state, Routine routine)
{
    const TSingleDynArray& x = closes();
    TSingleDynArray r;
    for (auto _ : state) {
        r = routine(x);
        benchmark::DoNotOptimize(r.data());
        benchmark::ClobberMemory();
    }
    if (!isFilled(r))
        state.SkipWithError("trivial result");
    // Bars in billions, inverted as a rate: nanoseconds per bar (the report prints the
    // figure with a seconds suffix).
    state.counters["ns_per_bar"] =
        benchmark::Counter(static_cast<double>(barCount) * 1e-9,
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_MA(benchmark::State& state)
{
    runSeries(state, [](const TSingleDynArray& x) { return CalcMA(x, period); });
}

void BM_SEMA(benchmark::State& state)
{
    runSeries(state, [](const TSingleDynArray& x) { return CalcSeededEMA(x, period); });
}

void BM_STD(benchmark::State& state)
{
    runSeries(state, [](const TSingleDynArray& x) { return CalcStdDev(x, period); });
}

void BM_HHV(benchmark::State& state)
{
    runSeries(state, [](const TSingleDynArray& x) { return CalcHHV(x, period); });
}

}  // namespace

BENCHMARK(BM_MA)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SEMA)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_STD)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HHV)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
