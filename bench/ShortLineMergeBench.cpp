// Merging a batch of short-line signals into a list that already holds many.
#include "IntradayChartL2/shortline/ShortLineList.h"

#include <benchmark/benchmark.h>

namespace {

using namespace IntradayChartL2;

class BenchCodes : public IShortLineCodes {
public:
    bool IsFundOrWarrant(int) override { return false; }
    QString CodeName(int) override { return QStringLiteral("浦发银行"); }
};

TL2ShortTrvItemEx BenchSignal(int serial)
{
    TL2ShortTrvItemEx signal;
    signal.CodeNum = 600000 + serial % 1000;
    signal.Time = 93000 + serial / 1000;
    signal.Odertype = 1 + serial % 6;
    signal.TraCount = 100 + serial % 97;
    return signal;
}

// A list holding 100,000 signals takes batches of 50, half of them already
// listed; over the 200 batches it grows by 5 %.
void MergeBatchIntoLargeList(benchmark::State& state)
{
    constexpr int Listed = 100000, Batch = 50;
    BenchCodes codes;
    TShortLineList list;
    TL2ShortTrvListEx seen;
    for (int serial = 0; serial < Listed; ++serial)
        seen.push_back(BenchSignal(serial));
    list.Merge(seen, codes);
    int next = Listed;
    TL2ShortTrvListEx batch(Batch);
    for (auto _ : state) {
        for (int i = 0; i < Batch; ++i)
            batch[std::size_t(i)] = i % 2 ? BenchSignal(next++) : BenchSignal(i * 1999);
        benchmark::DoNotOptimize(list.Merge(batch, codes));
    }
}
BENCHMARK(MergeBatchIntoLargeList)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(200)
    ->Repetitions(15)
    ->ReportAggregatesOnly(true);

}  // namespace
