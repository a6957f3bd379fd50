// One side's first-level order queue drawn as the level-2 lower grid's queue
// picture, as each bar check of a half in queue view does.

#include "GraphKit/l2lower/L2QueueImage.h"
#include "GraphKit/l2lower/L2QueueRules.h"

#include <benchmark/benchmark.h>

namespace {

// Ten levels of volumesEach orders, in hands.
GraphKit::TL2OrderQueuItemArr queueOf(int volumesEach)
{
    GraphKit::TL2OrderQueuItemArr queue;
    for (int level = 0; level < 10; ++level) {
        std::vector<std::int32_t> volumes;
        for (int i = 0; i < volumesEach; ++i)
            volumes.push_back(1 + (level * 7919 + i * 104729) % 9999);
        queue.push_back({volumesEach, 10.0F + 0.01F * level, volumesEach, std::move(volumes)});
    }
    return queue;
}

// A 600-pixel grid: a half of 291 pixels less the bar and the margin, one
// line of 18 pixels per eight cells.
void BM_DrawQueueImage(benchmark::State& state)
{
    const GraphKit::TL2OrderQueuItemArr queue = queueOf(static_cast<int>(state.range(0)));
    const GraphKit::TL2QueueImageStyle style{&GraphKit::S_NUMS, 18, false, 10.02F, 0xC0C0C0, 0};
    const QSize size(291 - 16 - 8, 18 * GraphKit::L2Queue::QueueLines(queue));
    for (auto _ : state)
        benchmark::DoNotOptimize(GraphKit::TL2QueueImage::Draw(queue, size, style));
}
BENCHMARK(BM_DrawQueueImage)->Arg(15)->Arg(50)->Unit(benchmark::kMicrosecond);

}  // namespace
