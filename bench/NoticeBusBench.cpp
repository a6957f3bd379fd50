// Change notices from 4 producer threads over a full market of 5,000 code
// numbers, to receivers on a thread of their own: queuing notices that are
// already waiting (the de-duplication path), and notices delivered end to end.
#include "ZorPlugInterface/packages/NoticeBus.h"

#include <QObject>
#include <QThread>

#include <benchmark/benchmark.h>

#include <array>
#include <atomic>
#include <memory>
#include <thread>
#include <vector>

using namespace ZorPlugInterface;
using namespace ZorCommandKey;

namespace {

constexpr int valueCount = 5000;
constexpr int producerCount = 4;
constexpr std::array<TChangeKey, 4> keys = {CKStockData, CKIndexData, CKSortData, CKGridData};

TChangeKey keyOf(int index)
{
    return keys[size_t(index) % keys.size()];
}

qint32 valueOf(int index)
{
    return 600000 + index;
}

class CountingReceiver : public QObject {
public:
    explicit CountingReceiver(std::atomic<long>& delivered) : delivered_(delivered) {}

    bool event(QEvent* event) override
    {
        if (event->type() != NoticeEventType)
            return QObject::event(event);
        delivered_.fetch_add(1, std::memory_order_relaxed);
        return true;
    }

private:
    std::atomic<long>& delivered_;
};

// The bus with one receiver per key, the receivers living on a thread that
// processes events, and the publisher running.
class BenchBus {
public:
    BenchBus()
    {
        receiverThread_.start();
        for (TChangeKey key : keys) {
            auto* receiver = new CountingReceiver(delivered);
            receiver->moveToThread(&receiverThread_);
            bus->Add(RegisterReceiver(receiver), key);
            receivers_.push_back(receiver);
        }
        publisher_ = std::make_unique<TNoticPublicThread>(queue, bus);
    }

    ~BenchBus()
    {
        publisher_.reset();
        for (QObject* receiver : receivers_)
            receiver->deleteLater();
        receiverThread_.quit();
        receiverThread_.wait();
    }

    const std::shared_ptr<TNoticeItemsSrv> queue = std::make_shared<TNoticeItemsSrv>();
    const std::shared_ptr<TCtrlItemsSrv> bus = std::make_shared<TCtrlItemsSrv>(queue);
    std::atomic<long> delivered{0};

private:
    QThread receiverThread_;
    std::vector<QObject*> receivers_;
    std::unique_ptr<TNoticPublicThread> publisher_;
};

std::unique_ptr<BenchBus> dedupBus;

// Every pair is already waiting (the bus is paused with all 5,000 queued), so
// each AddNotice is a look-up that drops the pair.
void addNoticeAlreadyWaiting(benchmark::State& state)
{
    if (state.thread_index() == 0) {
        dedupBus = std::make_unique<BenchBus>();
        dedupBus->bus->SetActive(false);
        for (int i = 0; i < valueCount; ++i)
            dedupBus->bus->AddNotice(keyOf(i), valueOf(i));
    }
    int index = state.thread_index() * valueCount / producerCount;
    for (auto _ : state) {
        INoticeItems& notices = *dedupBus->bus;
        notices.AddNotice(keyOf(index), valueOf(index));
        if (++index == valueCount)
            index = 0;
    }
    state.SetItemsProcessed(state.iterations());
    if (state.thread_index() == 0)
        dedupBus.reset();
}
BENCHMARK(addNoticeAlreadyWaiting)->Threads(producerCount)->UseRealTime();

// Each iteration: 4 producers queue 1,250 distinct pairs each, and the
// iteration ends when all 5,000 have been handled by their receivers.
void deliverNotices(benchmark::State& state)
{
    BenchBus bench;
    long target = 0;
    for (auto _ : state) {
        target += valueCount;
        {
            std::vector<std::jthread> producers;
            for (int p = 0; p < producerCount; ++p)
                producers.emplace_back([&bench, p] {
                    for (int i = p; i < valueCount; i += producerCount)
                        bench.bus->AddNotice(keyOf(i), valueOf(i));
                });
        }
        while (bench.delivered.load(std::memory_order_relaxed) < target)
            std::this_thread::yield();
    }
    state.SetItemsProcessed(state.iterations() * valueCount);
}
BENCHMARK(deliverNotices)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
