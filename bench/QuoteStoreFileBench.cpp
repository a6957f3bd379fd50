// Opening a chart from disk: reading a ten-year day file (about 2,430 bars)
// page by page, newest first, into the security's history container
// (target: 1 ms).
#include "TenYearsOfDays.h"

#include "QuoteStore/files/LocatDBOper.h"
#include "QuoteStore/files/QuoteStoreHisFiles.h"
#include "QuoteStore/module/QuoteStore.h"
#include "QuoteStore/quotes/BaseData.h"

#include "ZorPlugInterface/contract/ServiceGlobals.h"

#include "ServiceFakes.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace QuoteStore;
using bench::tenYearsOfDays;

namespace {

constexpr int codeNum = 1600000;

THisData tenYears()
{
    THisData bars(tenYearsOfDays);
    for (std::size_t i = 0; i < bars.size(); ++i) {
        const float price = 10.0f + static_cast<float>(i % 50) / 10;
        // Dates need only ascend here.
        bars[i] = {20100101u + static_cast<std::uint32_t>(i), price, price + 0.2f, price - 0.2f, price, 1e7f, 1e5f};
    }
    return bars;
}

void readTenYearDayFileIntoTheContainer(benchmark::State& state)
{
    QTemporaryDir folder;
    ZorPlugInterface::SysWorkDataPath.set(std::make_shared<servicefakes::FolderWorkPaths>(folder.path()));
    const auto module = std::make_shared<TQuoteStore>();
    module->AddSecurity(10, codeNum, QStringLiteral("600000"), QStringLiteral("浦发银行"));
    ZorPlugInterface::CodeNumServices.set(module);
    TLocatDBOper store(std::make_shared<TQuoteStoreHisFiles>(*module));
    // SkipWithError does not return: after a failed save the loop runs zero times and the resets
    // at the end still happen.
    if (store.SaveHisDataToFile(codeNum, tenYears(), false, 0) != TDaySaveResult::Saved)
        state.SkipWithError("the day file could not be written");
    const auto stock = module->GetStockData(codeNum);
    const IHisData2Ptr container = stock->GetHisData2();
    // Copied before the first load, so that every iteration can start from the same state.
    const THisDataInfoEX unread = stock->GetHisDataInfo();

    for (auto _ : state) {
        state.PauseTiming();
        // Loading goes page by page, so the copied info is put back, untimed, to make each
        // iteration read the whole file again.
        stock->SetHisDataInfo(unread);
        state.ResumeTiming();
        THisData held;
        THisData page;
        while (store.LoadHisDataFile(codeNum, 10, page)) {
            // Each page is older than the bars held, so those go behind it: newest page C, then B,
            // gives B, C. The swap keeps the result oldest first in held.
            page.insert(page.end(), held.begin(), held.end());
            held.swap(page);
        }
        container->SetDayHisData(std::move(held));
    }
    // Checks the last iteration's bars; a short read would make the time meaningless.
    if (container->GetDayHisData().size() != tenYearsOfDays)
        state.SkipWithError("the file was not read whole");
    ZorPlugInterface::CodeNumServices.reset();
    ZorPlugInterface::SysWorkDataPath.reset();
}
BENCHMARK(readTenYearDayFileIntoTheContainer)->Unit(benchmark::kMicrosecond);

}  // namespace
