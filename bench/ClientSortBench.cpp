// The client sort of a 2,500-row Hong Kong list by change in percent,
// descending: keys, sort and rebuild, as every refresh in sort mode runs it.

#include "SectorQuotes/data/CPDataPackage.h"
#include "SectorQuotes/rows/ClientSort.h"
#include "SectorQuotes/rows/FillLinks.h"

#include <benchmark/benchmark.h>

#include <random>

namespace {

using namespace SectorQuotes;

// Does nothing and returns empty lists, so the sort can work only on the rows already in the
// package.
struct NoRequests : TFillRequests {
    void SendHQTypeRequestCommand(const QString&) override {}
    void SendAHHQTypeRequestCommand(const QString&, int) override {}
    void SendBigTypeRequestCommand(const QString&) override {}
    QString GetCodeNumMarket(const std::vector<int>&) override { return {}; }
    void SendDDECommand(const QString&) override {}
    std::vector<int> GetPredictCustomCodeNumsList(int) override { return {}; }
    std::vector<int> GetL2BigGridTypeSortCodeNumList() override { return {}; }
    std::vector<int> GetL2DDEGridTypeSortCodeNumList() override { return {}; }
};

// Leaves out the row refreshes, so their cost stays out of the measured time.
struct NoRefresh : TRowRefresh {
    void ReflushHQStockDataToItems(std::vector<THQStockGridData2Item>&) override {}
    void ReflushHQStockDataToItems(std::vector<THQIndexGridData2Item>&) override {}
    void RefreshHQOptionalDataToItems() override {}
    void RefreshBigOptionalDataToItems() override {}
    void RefreshDDEOptionalDataToItems() override {}
    void ReflushBigStockDataToItems() override {}
    void ReflushDDEStockDataToItems() override {}
    void RefreshHQHkStockDataToItems(TDataSet&, bool) override {}
    void RefreshHQFutuDataToItems(TDataSet&) override {}
    void RefreshHQForeDataToItems(TDataSet&) override {}
    void RefreshHQQQIndexDataToItems(std::vector<THQQQIndexGridDataItem>&, TDataSet&) override {}
    void RefreshPredictDataToItems(TDataSet&) override {}
};

// The fixed seed gives the same rows in every run, which keeps timings comparable. Each row draws
// twice, first the change and then the price, so swapping or adding draws changes the whole list.
std::vector<THQHkStockGridDataItem> HongKongList(int rows)
{
    std::mt19937 random(11);
    std::uniform_real_distribution<float> change(-10, 10);
    std::vector<THQHkStockGridDataItem> list(static_cast<std::size_t>(rows));
    for (int at = 0; at < rows; ++at) {
        THQHkStockGridDataItem& row = list[static_cast<std::size_t>(at)];
        row.HCodeNum = 5000000 + at;
        // Codes are padded to five digits: row 0 becomes "00001" and row 2,499 becomes "02500".
        row.H代码 = QString::number(at + 1).rightJustified(5, u'0');
        row.H名称 = QStringLiteral("港股%1").arg(at);
        row.H涨跌幅 = change(random);
        // The draw lies between -10 and 10, so prices run from 0 up to about 20, independent of
        // the row's change.
        row.H现价 = 10 + change(random);
    }
    return list;
}

void BM_SortHongKongList(benchmark::State& state)
{
    TCPDataPackage package(20);
    NoRequests requests;
    NoRefresh refresh;
    TClientSort sort(package, requests, refresh);
    package.SetDataType(cdtHQ);
    TSortedInfo info;
    info.ColID = QStringLiteral("1304");
    info.UpDown = QStringLiteral("2");
    package.SetFSortedInfo(info);
    const std::vector<THQHkStockGridDataItem> list = HongKongList(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        // Every pass has to start from the same unsorted rows, or later passes would sort a list
        // that is already in order. The copy that restores them is made with the timer stopped.
        state.PauseTiming();
        package.Rows().FHQHKStockItems = list;
        state.ResumeTiming();
        sort.SortedHQHKStockItems();
        // Using the rows' address keeps the compiler from treating the result as unneeded.
        benchmark::DoNotOptimize(package.Rows().FHQHKStockItems.data());
    }
}
BENCHMARK(BM_SortHongKongList)->Arg(2500)->Unit(benchmark::kMillisecond);

}  // namespace
