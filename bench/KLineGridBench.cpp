// The stock-screening K-line grid (GraphKit) on a 1920 x 1080 offscreen image:
// sixteen K-line graphs of 250 day bars each, four by four, with seven price
// averages, three volume averages and MACD.
// A full paint of the grid: the grid's own Draw (date strip, axes and the
// first graph with its data reload) and the Draw of each of the other fifteen
// graphs, which the grid leaves to its owner. Target at most 25 ms.
// The grid's own Draw alone, for comparison.
#include "GraphKit/klinemult/GraphHistoryMult.h"
#include "GraphKit/techengine/StaticTechCalcEngine.h"

#include "klinegraph/ChartTheme.h"
#include "klinegraph/HistoryGraph.h"
#include "DataCentreFixture.h"

#include "QuoteStore/history/HisData2.h"

#include <QDate>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include "RandomWalkBars.h"

namespace {

using namespace GraphKit;
using namespace graphkittest;

constexpr int GridPageWidth = 1920;
constexpr int GridPageHeight = 1080;
constexpr int Columns = 4;
constexpr int Rows = 4;
constexpr int ChartCount = Columns * Rows;
constexpr int GridPageBars = 250;
constexpr int FirstCode = 600100;

TParamEntries ChartParams()
{
    TParamEntries params;
    params.entries = {
        {QStringLiteral("MA1"), ValueEntry(QStringLiteral("MA1"), {5, 10, 20, 30, 60, 120, 250})},
        {QStringLiteral("VOLMA"), ValueEntry(QStringLiteral("VOLMA"), {5, 10, 20})},
        {QStringLiteral("MACD"), ValueEntry(QStringLiteral("MACD"), {12, 26, 9})},
    };
    return params;
}

// The grid's graphs on the benchmark's parameters and indicator engine.
class BenchGrid : public TGraphHistoryMult {
public:
    BenchGrid(QPainter* canvas, TParamEntries& params) : TGraphHistoryMult(canvas, FirstCode), params_(params) {}

protected:
    std::unique_ptr<TGraphHistory> NewChart() override
    {
        auto chart = std::make_unique<THistoryGraph>(params_, 0, std::make_shared<TStaticTechCalcEngine>());
        chart->Canvas = Canvas;
        return chart;
    }

private:
    TParamEntries& params_;
};

// Sixteen securities, each with its own bars in its own graph of the grid.
struct GridPage {
    GridPage()
    {
        palettehub::ColorThemeServices.set(theme);
        theme->colors->colors = {{QStringLiteral("Backgd"), 0x000000}, {QStringLiteral("PriceUp"), 0x4040FF}};
        theme->chart->colors = {{QStringLiteral("CandleUp"), 0x0000FF}, {QStringLiteral("CandleDown"), 0x00FF00},
                                {QStringLiteral("Border"), 0x0000C0},   {QStringLiteral("Grid"), 0x404040},
                                {QStringLiteral("Dates"), 0x00C0C0},    {QStringLiteral("Labels"), 0xC0C0C0},
                                {QStringLiteral("MA[0]"), 0xFFFFFF},    {QStringLiteral("MA[1]"), 0x00FFFF},
                                {QStringLiteral("MA[2]"), 0xFF00FF},    {QStringLiteral("Volume"), 0xC0C000}};
        grid.SetKLineCount(ChartCount);
        grid.SetPeriod(THistoryPeriod::Day);
        // Slot 0 of the data module shows each graph's code while it loads,
        // and the first graph's last, which the grid reloads on every paint.
        for (int i = ChartCount - 1; i >= 0; --i)
            place(i);
    }
    ~GridPage() { palettehub::ColorThemeServices.reset(); }

    void place(int i)
    {
        const int code = FirstCode + i;
        centre.store->AddSecurity(10, code, QStringLiteral("GP%1").arg(i), QStringLiteral("股票%1").arg(i), 10.0F, 0,
                                  1000);
        auto series = std::make_shared<QuoteStore::THisData2>();
        series->SetPeriod(THistoryPeriod::Day);
        series->SetDayHisData(bench::RandomWalkDayBars(QDate(2025, 1, 6), GridPageBars, unsigned(i)));
        series->SetDayLoaded(true);
        centre.store->GetStockData(code)->SetHisData2(series);

        TGraphHistory& chart = *grid.GetGraphHistorys(i);
        chart.SetActive(true);
        chart.IsIndex = false;
        chart.SetCodeNum(code);
        chart.SetTechName(QStringLiteral("MACD"));
        const int width = GridPageWidth / Columns;
        const int height = GridPageHeight / Rows;
        chart.SetBoundsRect(QRect(i % Columns * width, i / Columns * height, width, height));
        chart.SetData();
    }

    void paint()
    {
        grid.Draw();
        for (int i = 1; i < ChartCount; ++i)
            grid.GetGraphHistorys(i)->Draw();
    }

    bool everyChartDrewBars() const
    {
        for (int i = 0; i < ChartCount; ++i)
            if (grid.GetGraphHistorys(i)->KLineDrawNum() == 0)
                return false;
        return true;
    }

    const DataCentre centre{false};
    std::shared_ptr<ChartTheme> theme = std::make_shared<ChartTheme>();
    TParamEntries params = ChartParams();
    QImage image{GridPageWidth, GridPageHeight, QImage::Format_RGB32};
    QPainter painter{&image};
    BenchGrid grid{&painter, params};
};

void BM_KLineGridFullPaint16Charts(benchmark::State& state)
{
    GridPage page;
    page.paint();
    if (!page.everyChartDrewBars()) {
        state.SkipWithError("a graph drew no bars");
        return;
    }
    for (auto _ : state)
        page.paint();
}
BENCHMARK(BM_KLineGridFullPaint16Charts)->Unit(benchmark::kMillisecond);

void BM_KLineGridOwnDraw(benchmark::State& state)
{
    GridPage page;
    page.grid.Draw();
    if (page.grid.DataEmpty()) {
        state.SkipWithError("the grid drew no bars");
        return;
    }
    for (auto _ : state)
        page.grid.Draw();
}
BENCHMARK(BM_KLineGridOwnDraw)->Unit(benchmark::kMillisecond);

}  // namespace
