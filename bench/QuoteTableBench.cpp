// The owner-drawn quote table on a 1920x1080 frame: 40 stock rows under 31
// columns. A full repaint (the page filled and painted whole) within 2 ms;
// the repaint after a notice that changed a few rows' prices within 0.5 ms.
#include "SectorQuotes/data/CPDataPackage.h"
#include "SectorQuotes/table/CellFacts.h"
#include "SectorQuotes/table/DetailPaintBox.h"
#include "SectorQuotes/table/DrawDetail.h"

#include "QuoteTableSetup.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace SectorQuotes;

constexpr int PageRows = bench::QuoteTableRows;

class TBenchFacts : public TCellFacts {
public:
    bool IsOnline() const override { return true; }
    bool IsSz(int codeNum) const override { return codeNum < 1000000; }
    float PrevClose(int) const override { return 10; }
    QString PreName(int) const override { return QStringLiteral("ST"); }
    bool HasPriceMine(const QString&) const override { return false; }
    int InvestRate(int) const override { return 0; }
    int MarketType(int) const override { return 0; }
    QString MineHint(const QString&) const override { return {}; }
    void OpenMine(const QString&) override {}
};

THQStockGridData2Item BenchRow(int row, float price)
{
    THQStockGridData2Item item;
    item.行号 = row + 1;
    item.代码 = QString::number(600100 + row);
    item.名称 = QStringLiteral("股票%1").arg(row);
    item.前收 = 10;
    item.今开 = 10.1F;
    item.现价 = price;
    item.涨跌 = price - 10;
    item.涨跌幅 = (price - 10) * 10;
    item.最高 = 11;
    item.最低 = 9.5F;
    item.现手 = 120;
    item.成交量 = 123456;
    item.成交额 = 98765;
    item.买一价 = price - 0.01F;
    item.卖一价 = price + 0.01F;
    item.买一量 = 300;
    item.卖一量 = 400;
    item.换手率 = 1.25F;
    item.每股收益 = 0.45F;
    item.市盈率 = 22.9F;
    item.流通股本 = 2e8F;
    item.流通市值 = 2.1e9F;
    item.CodeNum = 1600100 + row;
    item.量比 = 1.5F;
    item.总市值 = 3e9F;
    item.市净率 = 1.2F;
    return item;
}

struct TBenchTable {
    TBenchTable()
    {
        package.SetDataType(cdtHQ);
        package.SetDataReturn(true);
        SetPrices(10.5F, PageRows);
        bench::SetUpQuoteTable(table, header);
        table.SetFocuseCodeStr(QStringLiteral("1600105"));
        table.DrawCell();
    }

    // The first rows' prices; the others keep theirs.
    void SetPrices(float price, int rows)
    {
        std::lock_guard guard(package);
        auto& items = package.Rows().FHQStockItems;
        items.resize(PageRows);
        for (int row = 0; row < rows; ++row)
            items[static_cast<std::size_t>(row)] = BenchRow(row, price + row * 0.01F);
    }

    bench::TQuoteTableHeader header;
    TCPDataPackage package{0};
    TDetailPaintBox box;
    TDrawDetail table{box, header, package, std::make_unique<TBenchFacts>()};
};

// A new page: every row's figures changed, everything filled and painted.
void BM_QuoteTableFullRepaint(benchmark::State& state)
{
    TBenchTable bench;
    bool up = false;
    for (auto _ : state) {
        state.PauseTiming();
        up = !up;
        bench.SetPrices(up ? 10.6F : 10.5F, PageRows);
        state.ResumeTiming();
        bench.table.SetColors(bench.table.Colors());  // every row filled and painted again
        bench.table.DrawCell();
        benchmark::DoNotOptimize(bench.table.Buffer().constBits());
    }
}
BENCHMARK(BM_QuoteTableFullRepaint)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

// The same figures under a new look (colours, fonts, a resize): filled and painted whole.
void BM_QuoteTableRelayoutRepaint(benchmark::State& state)
{
    TBenchTable bench;
    for (auto _ : state) {
        bench.table.SetColors(bench.table.Colors());
        bench.table.DrawCell();
        benchmark::DoNotOptimize(bench.table.Buffer().constBits());
    }
}
BENCHMARK(BM_QuoteTableRelayoutRepaint)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

// A new look whose colours differ from the last: every pixel of the frame changes.
void BM_QuoteTableNewLookRepaint(benchmark::State& state)
{
    TBenchTable bench;
    const TDetailColors first = bench.table.Colors();
    TDetailColors second = first;
    second.FHighLightColor = 0x00282828;
    second.FLowLightColor = 0x00181818;
    bool other = false;
    for (auto _ : state) {
        other = !other;
        bench.table.SetColors(other ? second : first);
        bench.table.DrawCell();
        benchmark::DoNotOptimize(bench.table.Buffer().constBits());
    }
}
BENCHMARK(BM_QuoteTableNewLookRepaint)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

// A notice changed the prices of three rows.
void BM_QuoteTableNoticeRepaint(benchmark::State& state)
{
    TBenchTable bench;
    bool up = false;
    for (auto _ : state) {
        state.PauseTiming();
        up = !up;
        bench.SetPrices(up ? 10.6F : 10.5F, 3);
        state.ResumeTiming();
        bench.table.DrawCell();
        benchmark::DoNotOptimize(bench.table.Buffer().constBits());
    }
}
BENCHMARK(BM_QuoteTableNoticeRepaint)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace
