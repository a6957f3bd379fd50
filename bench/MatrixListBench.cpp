#include "GraphKit/matrixlist/MatrixList.h"

#include <benchmark/benchmark.h>

#include <random>

namespace {

// A grid of 5,000 quote rows sorted by a numeric column, as a click on a
// column title of the sector tables does.
GraphKit::TMatrixList quoteRows(int rows)
{
    GraphKit::TMatrixList matrix;
    std::mt19937 random(7);
    std::uniform_real_distribution<double> change(-10.0, 10.0);
    for (int row = 0; row < rows; ++row) {
        matrix.Add(QStringLiteral("%1\t股票%2\t%3\t%4")
                       .arg(600000 + row)
                       .arg(row)
                       .arg(change(random), 0, 'f', 2)
                       .arg(row % 97));
    }
    matrix.SetDataColProp(2, GraphKit::TColDataProp::cdpNumber);
    return matrix;
}

void BM_SortRowsByNumber(benchmark::State& state)
{
    const GraphKit::TMatrixList rows = quoteRows(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        GraphKit::TMatrixList matrix = rows;
        state.ResumeTiming();
        matrix.QSort(2, true, true);
        benchmark::DoNotOptimize(matrix.Get(0));
    }
}
BENCHMARK(BM_SortRowsByNumber)->Arg(5000)->Unit(benchmark::kMillisecond);

}  // namespace
