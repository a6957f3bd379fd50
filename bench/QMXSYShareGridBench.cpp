// The information pages' extended grid: a sort by a number column and by a
// text column of 5,000 and of 50,000 rows of 10 columns (targets 15 ms and
// 200 ms), from reading the sort cells to the rows in their new order, each
// repetition from the same shuffled table; and a repaint of one screen of 40
// data rows under a header row, with a hot column, shortened titles and
// alternating rows (target 2 ms), and the same for a screen of rows not shown
// before, as a scroll brings it.
#include "QMXSYShare/grid/StringGridEx.h"

#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

using QMXSYShare::TStringGrid;

namespace {

constexpr int colCount = 10;

// A list as the pages fill it: serial numbers, codes, titles, prices, volumes, dates.
std::vector<QStringList> shuffledRows(int rowCount)
{
    std::mt19937 random(20261216);
    std::uniform_real_distribution<double> price(1, 200);
    std::uniform_int_distribution<int> volume(0, 5000000);
    std::vector<QStringList> rows(static_cast<std::size_t>(rowCount));
    for (int row = 0; row < rowCount; ++row) {
        QStringList& cells = rows[std::size_t(row)];
        cells << QStringLiteral("%1").arg(row + 1, 2, 10, QLatin1Char('0'))
              << QString::number(600000 + volume(random) % 4000)
              << QStringLiteral("公司%1发布年度业绩预告及研究报告").arg(volume(random) % 3000)
              << QString::number(price(random), 'f', 2) << QString::number(volume(random))
              << QString::number(price(random) - 100, 'f', 2)
              << QStringLiteral("2024-%1-%2").arg(1 + row % 12).arg(1 + row % 28)
              << (row % 2 ? QStringLiteral("买入") : QStringLiteral("增持")) << QString::number(volume(random) * 3.7)
              << QString();
    }
    return rows;
}

void refill(TStringGrid& grid, const std::vector<QStringList>& rows)
{
    for (std::size_t row = 0; row < rows.size(); ++row)
        for (int col = 0; col < colCount; ++col)
            grid.SetCells(col, int(row) + 1, rows[row][col]);
}

void sortBy(benchmark::State& state, int col, bool numeric)
{
    const int rowCount = int(state.range(0));
    const std::vector<QStringList> rows = shuffledRows(rowCount);
    TStringGrid grid;
    grid.SetAutoAdjust(false);
    grid.SetFixedCols(0);
    grid.SetColCount(colCount);
    grid.SetRowCount(rowCount + 1);
    for (auto _ : state) {
        state.PauseTiming();
        refill(grid, rows);
        state.ResumeTiming();
        grid.GridQuickSort(col, true, numeric);
        benchmark::ClobberMemory();
    }
}

void BM_ExtendedGridSortNumbers(benchmark::State& state) { sortBy(state, 4, true); }
void BM_ExtendedGridSortText(benchmark::State& state) { sortBy(state, 2, false); }

// A list of rows under a header row, 41 rows high, filled as a page fills it.
class TShownList {
public:
    static constexpr int visibleRows = 40;

    explicit TShownList(int dataRows) : rows_(shuffledRows(dataRows))
    {
        grid_.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        grid_.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        grid_.SetFixedCols(0);
        grid_.SetColCount(colCount);
        grid_.SetRowCount(dataRows + 1);
        grid_.SetDefaultDrawing(false);  // as the pages' forms have it
        grid_.SetGridLineWidth(0);
        grid_.SetOptions(classlib::goHorzLine | classlib::goRowSelect);
        grid_.SetTitleRow(true);
        grid_.SetColHotIndex(2);
        grid_.SetGridColor(0xD8D8D8);
        grid_.SetColSeperator(true);
        grid_.resize(1000, (visibleRows + 1) * grid_.GetDefaultRowHeight());
        grid_.show();
        grid_.BeginColChange();
        for (int col = 0; col < colCount; ++col)
            grid_.SetColWidths(col, col == 2 ? 190 : 90);
        grid_.EndColChange();
        for (int col = 0; col < colCount; ++col)
            grid_.SetCells(col, 0, QStringLiteral("标题%1").arg(col));
        refill(grid_, rows_);
        image_ = QImage(grid_.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    }

    TStringGrid& Grid() { return grid_; }
    void Paint()
    {
        QPainter painter(&image_);
        grid_.PaintTo(painter);
    }

private:
    std::vector<QStringList> rows_;
    TStringGrid grid_;
    QImage image_;
};

void BM_ExtendedGridRepaint40Rows(benchmark::State& state)
{
    TShownList list(TShownList::visibleRows);
    for (auto _ : state) {
        list.Paint();
        benchmark::ClobberMemory();
    }
    state.counters["rows_on_screen"] = list.Grid().VisibleRowCount() + 1;
}

// Each repetition shows 40 rows not shown before.
void BM_ExtendedGridPaint40NewRows(benchmark::State& state)
{
    constexpr int screens = 500;
    TShownList list(screens * TShownList::visibleRows);
    int screen = 0;
    for (auto _ : state) {
        state.PauseTiming();
        list.Grid().SetTopRow(1 + screen++ % screens * TShownList::visibleRows);
        state.ResumeTiming();
        list.Paint();
        benchmark::ClobberMemory();
    }
}

}  // namespace

BENCHMARK(BM_ExtendedGridSortNumbers)
    ->Arg(5000)
    ->Arg(50000)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_ExtendedGridSortText)
    ->Arg(5000)
    ->Arg(50000)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_ExtendedGridRepaint40Rows)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_ExtendedGridPaint40NewRows)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(400)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);
