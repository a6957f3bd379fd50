// The finance table processor on a file of 5,000 securities: taking the file
// in (target 50 ms) and sorting the board by a figure (target 10 ms).
#include "SectorQuotes/processors/GridDataItemsProc.h"

#include "processors/GridDataPackets.h"
#include "ServiceFakes.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int FinanceRecords = 5000;

using SectorQuotes::TAccountGridData2ItemsProc;

struct NamedSecurities {
    servicefakes::Assigned<ZorPlugInterface::ICodeNumServices> codes{
        ZorPlugInterface::CodeNumServices, std::make_shared<gridpackets::NamingCodeNumServices>()};
};

void BM_FinanceLoad(benchmark::State& state)
{
    const NamedSecurities names;
    const QByteArray packet = gridpackets::FinancePacket(FinanceRecords);
    for (auto _ : state) {
        auto proc = std::make_unique<TAccountGridData2ItemsProc>();
        if (!proc->LoadFromStream(packet))
            state.SkipWithError("the packet did not load");
        state.PauseTiming();
        proc.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FinanceLoad)->Unit(benchmark::kMillisecond);

// Column id 10003 is earnings per share, 10002 the name (GBK bytes).
void BM_FinanceSort(benchmark::State& state)
{
    const NamedSecurities names;
    TAccountGridData2ItemsProc proc;
    proc.LoadFromStream(gridpackets::FinancePacket(FinanceRecords));
    proc.SetCodeList(gridpackets::FinanceCodeNums(FinanceRecords));
    const int colId = int(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        proc.UnSort();
        state.ResumeTiming();
        proc.Sort(colId, true);
        benchmark::DoNotOptimize(proc.Items().data());
    }
}
BENCHMARK(BM_FinanceSort)->Arg(10003)->Arg(10002)->Unit(benchmark::kMillisecond);

}  // namespace
