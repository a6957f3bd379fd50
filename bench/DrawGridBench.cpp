// Repainting one screen of the draw grid over 5,000 rows of 13 columns, as a
// quote table does: the owner writes each visible cell's text, offscreen, into
// an image of the viewport's size. Each repetition scrolls to another screen.
#include "classlib/gui/DrawGrid.h"

#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <vector>

using namespace classlib;

namespace {

constexpr int rowCount = 5000;
constexpr int colCount = 13;

// The texts of every cell, made once, as a dataset holds them.
std::vector<QString> cellTexts()
{
    std::vector<QString> texts;
    texts.reserve(std::size_t(rowCount * colCount));
    for (int row = 0; row < rowCount; ++row)
        for (int col = 0; col < colCount; ++col)
            texts.push_back(col == 0 ? QString::number(600000 + row)
                                     : QString::number((row * 37 + col * 11) % 10000 / 100.0, 'f', 2));
    return texts;
}

void BM_RepaintOneScreen(benchmark::State& state)
{
    const std::vector<QString> texts = cellTexts();
    TDrawGrid grid;
    grid.setFrameStyle(0);
    grid.resize(1040, 800);
    grid.SetColCount(colCount);
    grid.SetRowCount(rowCount + 1);
    grid.SetDefaultColWidth(79);
    grid.SetDefaultRowHeight(22);
    grid.SetOptions(grid.GetOptions() | goRowSelect);
    grid.show();
    grid.SetOnDrawCell([&](QObject*, int col, int row, const QRect& rect, TGridDrawState) {
        if (row == 0)
            return;
        grid.Canvas().drawText(rect.adjusted(2, 0, -2, 0), Qt::AlignRight | Qt::AlignVCenter,
                               texts[std::size_t((row - 1) * colCount + col)]);
    });
    QImage image(grid.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    int top = 1;
    for (auto _ : state) {
        top = top * 7 % (rowCount - 40) + 1;
        grid.SetTopRow(top);
        QPainter painter(&image);
        grid.PaintTo(painter);
        painter.end();
        benchmark::ClobberMemory();
    }
    state.counters["rows_on_screen"] = grid.VisibleRowCount() + 1;
}
BENCHMARK(BM_RepaintOneScreen)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
