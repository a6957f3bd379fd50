// A chart's 250-day history request end to end over loopback: the data
// module sends the day-count request, the stand-in market draws the 250
// bars, and the reply is converted and merged into the stock's day history
// until CKHisData is posted (target: 5 ms, median). The day history is
// emptied before each request, so that every reply merges all its bars.
#include "Loopback.h"

#include "QuoteStore/module/QuoteStore.h"
#include "QuoteStore/quotes/BaseData.h"

#include "ZorPlugInterface/contract/ServiceGlobals.h"
#include "ZorPlugInterface/packages/NoticeBus.h"

#include "DataServer/market/MarketClock.h"
#include "DataServer/market/TradingCalendar.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <stdexcept>

using namespace QuoteStore;

namespace {

constexpr int Stock = 600000;
constexpr int Day = 20240305;

void useReplay(dataserver::ServerConfig& config)
{
    QString error;
    std::optional<dataserver::MarketClock> replay =
        dataserver::MarketClock::replay(dataserver::TradingCalendar::shipped(), QStringLiteral("2024-03-05"), 1,
                                        &error, [] { return std::chrono::milliseconds(0); });
    if (!replay)
        throw std::runtime_error(error.toStdString());
    config.marketClock = *replay;
}

// Wakes the benchmark at each history notice of the stock.
class HistoryNotices : public ZorPlugInterface::INoticeItems {
public:
    void Add(quint32, ZorCommandKey::TChangeKey) override {}
    void Delete(quint32, ZorCommandKey::TChangeKey) override {}
    void AddNotice(ZorCommandKey::TChangeKey key, qint32 value) override
    {
        if (key != ZorCommandKey::CKHisData || value != Stock)
            return;
        std::lock_guard lock(mutex_);
        ++count_;
        seen_.notify_all();
    }
    bool GetActive() override { return true; }
    void SetActive(bool) override {}

    long Count() const
    {
        std::lock_guard lock(mutex_);
        return count_;
    }
    // False when the notice does not come in time: the reply was refused or lost.
    bool WaitFor(long count)
    {
        std::unique_lock lock(mutex_);
        return seen_.wait_for(lock, std::chrono::seconds(10), [&] { return count_ >= count; });
    }

private:
    mutable std::mutex mutex_;
    std::condition_variable seen_;
    long count_ = 0;
};

void BM_DayHistoryRequestAnsweredAndMerged(benchmark::State& state)
{
    bench::Loopback loopback(useReplay);
    const auto notices = std::make_shared<HistoryNotices>();
    ZorPlugInterface::DownDataNoticeServices.set(notices);
    const auto module = std::make_shared<TQuoteStore>();
    QuoteStore5.set(module);
    ZorPlugInterface::CodeNumServices.set(module);
    module->AddSecurity(10, Stock, QStringLiteral("PFYH"), QStringLiteral("浦发银行"));
    module->SetRecDate(Day);
    const IHisData2Ptr history = module->GetStockData(Stock)->GetHisData2();

    std::size_t bars = 0;
    for (auto _ : state) {
        state.PauseTiming();
        history->SetDayHisData({});
        const long next = notices->Count() + 1;
        state.ResumeTiming();
        module->SendHistoryData_special(Stock, 0, 0);
        if (!notices->WaitFor(next)) {
            state.SkipWithError("the history reply did not come");
            break;
        }
        bars = history->GetDayHisData().size();
        if (bars == 0) {
            state.SkipWithError("the history reply merged no bars");
            break;
        }
    }
    state.counters["bars"] = static_cast<double>(bars);

    ZorPlugInterface::CodeNumServices.reset();
    QuoteStore5.reset();
    ZorPlugInterface::DownDataNoticeServices.reset();
}

}  // namespace

BENCHMARK(BM_DayHistoryRequestAnsweredAndMerged)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5);
