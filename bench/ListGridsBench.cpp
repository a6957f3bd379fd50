// Loading a full market into the list grids: 5,000 quote lines keyed by their
// codes, as a sector table's refresh or the related-stocks merge sends them.
// Target: 5 ms per load.
#include "GraphKit/listgrids/SGridIndustIdx.h"
#include "GraphKit/listgrids/SGridRelationBid.h"

#include <benchmark/benchmark.h>

#include <random>

namespace {

QStringList quoteLines(int count, int firstCode)
{
    QStringList lines;
    std::mt19937 random(11);
    std::uniform_real_distribution<double> change(-0.1, 0.1);
    for (int i = 0; i < count; ++i) {
        lines.append(QStringLiteral("%1\t%2\t%3\t1.25\t0.3\t12.5\t0.8\t25.1\t%4/%5")
                         .arg(firstCode + i)
                         .arg(1000 + i % 777)
                         .arg(change(random), 0, 'f', 4)
                         .arg(i % 40)
                         .arg(i % 33));
    }
    return lines;
}

// A sorted table looks every line's code up among those already loaded.
void BM_SectorTableLoadSorted(benchmark::State& state)
{
    GraphKit::TSGridIndustIdx grid;
    grid.SortCol(false, 2);
    const QStringList lines = quoteLines(static_cast<int>(state.range(0)), 600000);
    for (auto _ : state) {
        grid.SetData(lines);
        benchmark::DoNotOptimize(grid.GetData()->Count());
    }
}
BENCHMARK(BM_SectorTableLoadSorted)
    ->Arg(5000)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

// Every new line replaces the existing line of its name.
void BM_RelatedTableMerge(benchmark::State& state)
{
    GraphKit::TSGridRelationBid grid;
    const QStringList lines = quoteLines(static_cast<int>(state.range(0)), 600000);
    grid.SetData(lines);
    for (auto _ : state) {
        grid.SetData(lines);
        benchmark::DoNotOptimize(grid.GetData()->Count());
    }
}
BENCHMARK(BM_RelatedTableMerge)->Arg(5000)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace
