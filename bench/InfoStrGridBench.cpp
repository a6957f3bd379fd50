// A click sort of the information grid over 20,000 rows of 10 columns, by a
// number column and by a text column: the whole sort, from reading the sort
// cells to the rows in their new order. Each repetition starts from the same
// shuffled table; the target is 30 ms.
#include "GraphKit/infogrids/InfoStrGrid.h"

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

using GraphKit::TColDataProp;
using GraphKit::InfoStrGrid::TStringGrid;

namespace {

constexpr int rowCount = 20000;
constexpr int colCount = 10;

// The table as a host fills it: codes, names, prices, volumes, times.
std::vector<QStringList> shuffledRows()
{
    std::mt19937 random(20261216);
    std::uniform_real_distribution<double> price(1, 200);
    std::uniform_int_distribution<int> volume(0, 5000000);
    std::vector<QStringList> rows(rowCount);
    for (int row = 0; row < rowCount; ++row) {
        QStringList& cells = rows[std::size_t(row)];
        cells << QString::number(row + 1) << QString::number(600000 + volume(random) % 4000)
              << QStringLiteral("证券%1").arg(volume(random) % 3000) << QString::number(price(random), 'f', 2)
              << QString::number(volume(random)) << QString::number(price(random) - 100, 'f', 2)
              << QStringLiteral("%1:%2").arg(9 + row % 6).arg(row % 60, 2, 10, QLatin1Char('0'))
              << (row % 2 ? QStringLiteral("买入") : QStringLiteral("卖出")) << QString::number(volume(random) * 3.7)
              << QString();
    }
    return rows;
}

void refill(TStringGrid& grid, const std::vector<QStringList>& rows)
{
    for (int row = 0; row < rowCount; ++row)
        for (int col = 0; col < colCount; ++col)
            grid.SetCells(col, row + 1, rows[std::size_t(row)][col]);
}

void sortBy(benchmark::State& state, int col, bool numeric)
{
    const std::vector<QStringList> rows = shuffledRows();
    TStringGrid grid;
    grid.SetColCount(colCount);
    grid.SetRowCount(rowCount + 1);
    grid.SetDataColProp(col, numeric ? TColDataProp::cdpNumber : TColDataProp::cdpText);
    for (auto _ : state) {
        state.PauseTiming();
        refill(grid, rows);
        state.ResumeTiming();
        grid.QuickSort(col, true, numeric);
        benchmark::ClobberMemory();
    }
}

void BM_InfoGridSortNumbers(benchmark::State& state) { sortBy(state, 4, true); }
void BM_InfoGridSortText(benchmark::State& state) { sortBy(state, 2, false); }

}  // namespace

BENCHMARK(BM_InfoGridSortNumbers)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_InfoGridSortText)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);
