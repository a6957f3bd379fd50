// The chart window's handling of the chart data module's change notices:
// one notice dispatched (target 5 us), and a burst of 1,000 chart notices
// over 100 ms of simulated time, which must give at most 7 redraws, the last
// within 115 ms of the last notice.
#include "IntradayChartL2/notices/ChartNotices.h"
#include "IntradayChartL2/parts/ChartParts.h"

#include "notices/NoticeFakes.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

namespace {

using namespace noticetest;
using namespace std::chrono_literals;

// Records the moment of each redraw of the current state.
class TimedCentre : public FakeCentre {
public:
    TimedCentre(TLog& log, const ManualClock& clock) : FakeCentre(log), clock_(clock) {}
    void UpdateData() override { redraws.push_back(clock_.Now()); }

    std::vector<TMicros> redraws;

private:
    const ManualClock& clock_;
};

struct TNoticeBench {
    TLog log;
    FakeSecurity security;
    FakeRequests requests{log};
    FakeWindow window{log};
    ManualClock clock;
    TimedCentre centre{log, clock};
    TChartParts parts;
    TChartNotices notices{parts, window, centre, security, requests, clock};
};

void BM_DispatchOneNotice(benchmark::State& state)
{
    TNoticeBench bench;
    const int kind = int(state.range(0));
    for (auto _ : state) {
        bench.notices.Dispatch.NoticeUpdate(kind);
        benchmark::ClobberMemory();
    }
    state.SetLabel(kind == 0 ? "chart notice" : "panel notice");
}
BENCHMARK(BM_DispatchOneNotice)->Arg(0)->Arg(3)->Unit(benchmark::kMicrosecond);

void BM_BurstOfChartNotices(benchmark::State& state)
{
    constexpr int Notices = 1000;
    constexpr TMicros Spacing = 100us;  // 1,000 notices over 100 ms
    double redraws = 0;
    double lastRedrawAfterLastNotice = 0;
    for (auto _ : state) {
        TNoticeBench bench;
        bench.clock.Advance(1s);  // the redraw that runs from the start
        bench.centre.redraws.clear();
        const TMicros start = bench.clock.Now();
        for (int i = 0; i < Notices; ++i) {
            bench.clock.AdvanceTo(start + i * Spacing);
            bench.notices.Dispatch.NoticeUpdate(0);
        }
        const TMicros lastNotice = bench.clock.Now();
        bench.clock.Advance(1s);
        redraws = double(bench.centre.redraws.size());
        lastRedrawAfterLastNotice =
            bench.centre.redraws.empty()
                ? -1
                : std::chrono::duration<double, std::milli>(bench.centre.redraws.back() - lastNotice).count();
    }
    state.counters["redraws"] = redraws;
    state.counters["last_redraw_after_last_notice_ms"] = lastRedrawAfterLastNotice;
}
BENCHMARK(BM_BurstOfChartNotices)->Unit(benchmark::kMillisecond);

}  // namespace
