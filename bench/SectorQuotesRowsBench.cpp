// One screen of the stock table: 40 rows refreshed from their quote objects
// and turned into 40 display rows of 31 cells. Target: at most 0.5 ms.
#include "SectorQuotes/data/CPDataPackage.h"
#include "SectorQuotes/rows/DisplayRows.h"
#include "SectorQuotes/rows/RowRefresh.h"

#include "QuoteStore/snapshots/GridRows.h"

#include "DataCentreFixture.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int ScreenRows = 40;
constexpr int FirstCode = 600100;

// Takes the refresh's callbacks and does nothing with them, so sorting, announcing and screen
// filling add no time to the measurement.
class TNoFollowUps : public SectorQuotes::IRefreshFollowUps {
public:
    void Announce() override {}
    void SortList(SectorQuotes::TClientSortedList) override {}
    void SortQQIndexRows(std::vector<SectorQuotes::THQQQIndexGridDataItem>&) override {}
    void SortOptionalRows(std::vector<SectorQuotes::THQStockGridData2Item>&) override {}
    void FillZXScreen(SectorQuotes::TZXList) override {}
};

// A board of 40 Shanghai shares with live snapshots, published for the run.
struct TScreen {
    // Registers each share before its snapshot is set, because the object looked up by code is
    // dereferenced unchecked. The rows are indexed without a resize, so the package must already
    // hold ScreenRows of them.
    TScreen()
    {
        const auto& store = centre.store;
        package.SetBoardID(1);
        std::vector<SectorQuotes::THQStockGridData2Item>& rows = package.Rows().FHQStockItems;
        for (int row = 0; row < ScreenRows; ++row) {
            const int code = FirstCode + row;
            store->AddSecurity(10, code, QStringLiteral("GP"), QStringLiteral("股票%1").arg(row), 10.0F, 0, 2e6F);
            TLocadStockNowData now{};
            // Gives each row its own price: row 0 stands at 10.0 and row 39 at 10.507, inside the
            // day's low of 9.7 and high of 10.9.
            now.NowPrice = 10.0F + row * 0.013F;
            now.PrevClose = 10.0F;
            now.TodayOpen = 10.02F;
            now.TodayHigh = 10.9F;
            now.TodayLow = 9.7F;
            now.Volume = 1.23456e7F + row;
            now.Amount = 1.3e8F;
            now.DeltaVol = 1200;
            now.BuyPrice1 = now.NowPrice - 0.01F;
            now.SellPrice1 = now.NowPrice;
            now.BuyVol1 = 34500;
            now.SellVol1 = 12300;
            now.ChangeRate = 1.37F;
            now.Liangbi = 1.1F;
            store->GetStockData(code)->SetNowData(now);
            // Fills only the identity and the static figures. The current price is left out and
            // has to come from a refresh.
            rows[static_cast<std::size_t>(row)] = {.行号 = row + 1, .代码 = QString::number(code),
                                                   .名称 = QStringLiteral("股票%1").arg(row), .前收 = 10.0F,
                                                   .流通股本 = 2e8F, .CodeNum = code};
        }
    }
    // Declaration order matters: the refresh is built from the package and the follow-ups, so it
    // comes after both and is destroyed before them.
    graphkittest::DataCentre centre{true};
    SectorQuotes::TCPDataPackage package{ScreenRows};
    TNoFollowUps followUps;
    SectorQuotes::TQuoteRowRefresh refresh{package, followUps};
};

// Times the whole path from quote objects to display rows. The raw grid is created inside the
// loop, so building and releasing it counts in each iteration.
void RefreshAndFormatStockScreen(benchmark::State& state)
{
    TScreen screen;
    for (auto _ : state) {
        screen.refresh.ReflushHQStockDataToItems();
        QuoteStore::TRawGridData raw;
        FillStockDataToRawGridData(screen.package, screen.package.Rows().FHQStockItems, raw);
        benchmark::DoNotOptimize(raw);
    }
}
BENCHMARK(RefreshAndFormatStockScreen)->Unit(benchmark::kMicrosecond);

// Times the refresh alone; the snapshots stay the same between iterations.
void RefreshStockScreen(benchmark::State& state)
{
    TScreen screen;
    for (auto _ : state)
        screen.refresh.ReflushHQStockDataToItems();
}
BENCHMARK(RefreshStockScreen)->Unit(benchmark::kMicrosecond);

void FormatStockScreen(benchmark::State& state)
{
    TScreen screen;
    // One refresh outside the timed loop brings the snapshot figures into the rows. Without it the
    // formatting would run on rows that lack the current price.
    screen.refresh.ReflushHQStockDataToItems();
    for (auto _ : state) {
        QuoteStore::TRawGridData raw;
        FillStockDataToRawGridData(screen.package, screen.package.Rows().FHQStockItems, raw);
        benchmark::DoNotOptimize(raw);
    }
}
BENCHMARK(FormatStockScreen)->Unit(benchmark::kMicrosecond);

}  // namespace
