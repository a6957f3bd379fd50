// The level-2 history files: opening a chart reads the newest page of 250
// DDE days (target: 0.2 ms); the saver's pass appends the new day of 50
// pending securities to their order-statistics and DDE files (target: 20 ms).
#include "TenYearsOfDays.h"

#include "L2QuoteStore/files/L2LocatDBOper.h"

#include "QuoteStore/files/QuoteStoreHisFiles.h"
#include "QuoteStore/module/QuoteStore.h"
#include "QuoteStore/quotes/BaseData.h"

#include "ServiceFakes.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace L2QuoteStore;
using bench::tenYearsOfDays;

namespace {

constexpr int pendingCodes = 50;
constexpr int firstCode = 600000;

// Dates need only ascend here.
template <typename Item>
std::vector<Item> days(int count, std::int32_t firstDate = 20100101)
{
    std::vector<Item> items(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        items[i].Date = firstDate + i;
        items[i].BuyBigOrder = static_cast<float>(i);
    }
    return items;
}

// A data module of Shanghai stocks in a temporary work folder, and its level-2 store.
class L2StoreFixture {
public:
    L2StoreFixture()
    {
        ZorPlugInterface::SysWorkDataPath.set(std::make_shared<servicefakes::FolderWorkPaths>(folder.path()));
        for (int n = 0; n < pendingCodes; ++n)
            module->AddSecurity(10, firstCode + n, QString::number(firstCode + n), QStringLiteral("L2"));
        ZorPlugInterface::CodeNumServices.set(module);
    }
    ~L2StoreFixture()
    {
        ZorPlugInterface::CodeNumServices.reset();
        ZorPlugInterface::SysWorkDataPath.reset();
    }

    QTemporaryDir folder;
    std::shared_ptr<QuoteStore::TQuoteStore> module = std::make_shared<QuoteStore::TQuoteStore>();
    TL2LocatDBOper store{std::make_shared<QuoteStore::TQuoteStoreHisFiles>(*module)};
};

void readNewestPageOfTenYearsOfDDE(benchmark::State& state)
{
    L2StoreFixture fixture;
    TL2HisFileStore& files = fixture.store.L2Files();
    if (files.SaveL2DDEDataFile(firstCode, days<TL2DDEItem>(tenYearsOfDays), false, 0) != QuoteStore::TDaySaveResult::Saved)
        state.SkipWithError("the DDE file could not be written");
    const auto stock = fixture.module->GetStockData(firstCode);
    const QuoteStore::THisDataInfoEX unread = stock->GetHisDataInfo();
    TL2DDEItems page;
    for (auto _ : state) {
        state.PauseTiming();
        stock->SetHisDataInfo(unread);
        state.ResumeTiming();
        files.LoadL2DDEDataFile(firstCode, page);
    }
    if (page.size() != 250)
        state.SkipWithError("the page was not read");
}
BENCHMARK(readNewestPageOfTenYearsOfDDE)->Unit(benchmark::kMicrosecond);

void saverPassOverFiftyPendingCodes(benchmark::State& state)
{
    L2StoreFixture fixture;
    TL2HisFileStore& files = fixture.store.L2Files();
    // Each security holds its newest 250 days in memory, its file a year more.
    auto paras = days<TL2ParaItem>(500);
    auto ddes = days<TL2DDEItem>(500);
    for (int n = 0; n < pendingCodes; ++n) {
        files.SaveL2HisDataFile(firstCode + n, paras, false, 0);
        files.SaveL2DDEDataFile(firstCode + n, ddes, false, 0);
    }
    paras.erase(paras.begin(), paras.end() - 250);
    ddes.erase(ddes.begin(), ddes.end() - 250);
    std::int32_t next = paras.back().Date + 1;
    bool saved = true;
    for (auto _ : state) {
        state.PauseTiming();
        // A new day came in for every security.
        paras.erase(paras.begin());
        paras.push_back(days<TL2ParaItem>(1, next).front());
        ddes.erase(ddes.begin());
        ddes.push_back(days<TL2DDEItem>(1, next).front());
        ++next;
        state.ResumeTiming();
        for (int n = 0; n < pendingCodes; ++n) {
            saved &= files.SaveL2HisDataFile(firstCode + n, paras, true, 0) == QuoteStore::TDaySaveResult::Saved;
            saved &= files.SaveL2DDEDataFile(firstCode + n, ddes, true, 0) == QuoteStore::TDaySaveResult::Saved;
        }
    }
    if (!saved)
        state.SkipWithError("a save failed");
}
BENCHMARK(saverPassOverFiftyPendingCodes)->Unit(benchmark::kMillisecond);

}  // namespace
