// The chart window's history saver stopped while it waits between passes:
// the time from the stop request to the thread's end (the target is 20 ms).
#include "IntradayChartL2/saver/HistorySaveStore.h"
#include "IntradayChartL2/saver/SaveAndEmptyHisData.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <thread>

namespace {

using IntradayChartL2::TSaveAndEmptyHisData;

// Nothing pending, nothing held.
class EmptyStore : public IntradayChartL2::IHistorySaveStore {
public:
    QStringList TakePendingSaveCodes() override { return {}; }
    void ReturnPendingSaveCodes(const QStringList&) override {}
    void WatchPendingSaves(std::function<void()>) override {}
    bool LookUp(int) override { return false; }
    void SaveAndEmptyL2ParaHisData(int) override {}
    void SaveAndEmptyL2DDEHisData(int) override {}
    void SaveAndEmptyHisData(int) override {}
};

void BM_StopDuringTheWait(benchmark::State& state)
{
    const auto store = std::make_shared<EmptyStore>();
    for (auto _ : state) {
        state.PauseTiming();
        TSaveAndEmptyHisData saver(store);
        // Well inside the first wait of the pass interval.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        state.ResumeTiming();
        saver.Terminate();
        saver.WaitFor();
    }
}
BENCHMARK(BM_StopDuringTheWait)->Unit(benchmark::kMillisecond)->Iterations(50);

}  // namespace
