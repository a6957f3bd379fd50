// The level-2 data centre's start: the quote objects of 5,000 level-2 stocks
// made, each with its level-2 containers (target: 100 ms). The first run in a
// process also pays for the first touch of the heap's fresh pages (about 28 MB),
// which the later runs find freed and reuse.
#include "L2FullModule.h"

#include <benchmark/benchmark.h>

#include <optional>

namespace {

void AddingFiveThousandLevel2Stocks(benchmark::State& state)
{
    bool allLevel2 = true;
    for (auto _ : state) {
        state.PauseTiming();
        std::optional<L2QuoteStore::TL2QuoteStore> store(std::in_place);
        l2bench::GrantLevel2(*store);
        state.ResumeTiming();

        l2bench::AddLevel2Stocks(*store);

        state.PauseTiming();
        allLevel2 = allLevel2 && L2QuoteStore::FindL2Stock(*store, l2bench::StockCodeNum(l2bench::level2Stocks - 1));
        store.reset();
        state.ResumeTiming();
    }
    QuoteStore::IsLevel2Power = false;
    if (!allLevel2)
        state.SkipWithError("the stocks did not get level-2 objects");
}
BENCHMARK(AddingFiveThousandLevel2Stocks)->Unit(benchmark::kMillisecond);

}  // namespace
