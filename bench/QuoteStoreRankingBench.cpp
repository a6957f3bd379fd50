// A board ranking sorted on the server and applied on the client, end to end
// over loopback: the data module subscribes the sorted page of every A share
// (4,589 of the market's 5,000 securities) by one column (the first argument:
// 103 change, 106 price, 113 amount, 127 rise speed, 102 name), the server
// sorts all of them at the market's moment and answers with the rows asked
// (the second argument: a table's screen of 50, or all of them), and the
// module's sort role takes the rows into the quote objects and posts its
// notice. Timed from the request to the notice (target: 10 ms, median, for a
// screen of 50 rows by any column).
#include "Loopback.h"

#include "QuoteStore/module/QuoteStore.h"

#include "ZorPlugInterface/packages/NoticeBus.h"

#include "DataServer/market/Market.h"
#include "DataServer/market/MarketClock.h"
#include "DataServer/market/MarketQuotes.h"
#include "DataServer/market/TradingCalendar.h"
#include "DataServer/services/SortedPage.h"

#include "qpl/Wire.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>

using namespace QuoteStore;

namespace {

// The first rows of the page of every A share of both exchanges.
QString pageOfAllAShares(std::int64_t column, std::int64_t rows)
{
    return QStringLiteral("%1|200|203|1|%2|2").arg(column).arg(rows);
}

// The package's notices, waking the benchmark at each sorted page.
class SortedPageNotices : public ZorPlugInterface::INoticeItems {
public:
    void Add(quint32, ZorCommandKey::TChangeKey) override {}
    void Delete(quint32, ZorCommandKey::TChangeKey) override {}
    void AddNotice(ZorCommandKey::TChangeKey key, qint32) override
    {
        if (key != ZorCommandKey::CKTypeSort)
            return;
        std::lock_guard lock(mutex_);
        ++pages_;
        posted_.notify_all();
    }
    bool GetActive() override { return true; }
    void SetActive(bool) override {}

    long Pages() const
    {
        std::lock_guard lock(mutex_);
        return pages_;
    }
    void WaitForPages(long count)
    {
        std::unique_lock lock(mutex_);
        posted_.wait(lock, [&] { return pages_ >= count; });
    }

private:
    mutable std::mutex mutex_;
    std::condition_variable posted_;
    long pages_ = 0;
};

// A replayed trading day at 10:05, the server pushing nothing of its own.
void replayedMorning(dataserver::ServerConfig& config)
{
    QString error;
    const auto at1005 = std::chrono::milliseconds(50'000);
    std::optional<dataserver::MarketClock> replay = dataserver::MarketClock::replay(
        dataserver::TradingCalendar::shipped(), QStringLiteral("2024-03-05"), 60, &error, [at1005] { return at1005; });
    if (!replay)
        throw std::runtime_error(error.toStdString());
    config.marketClock = *replay;
    config.pushInterval = std::chrono::minutes(10);
}

void boardRankingAppliedOnTheClient(benchmark::State& state)
{
    bench::Loopback loopback(replayedMorning);
    auto notices = std::make_shared<SortedPageNotices>();
    ZorPlugInterface::DownDataNoticeServices.set(notices);
    auto module = std::make_shared<TQuoteStore>();
    QuoteStore5.set(module);
    loopback.server().call([&](dataserver::DataServer& server) {
        for (const dataserver::Security& security : server.market().universe().securities())
            module->AddSecurity(security.marketType, security.codeNumber(), security.code, security.name,
                                float(security.basePrice), 0, float(security.circulatingShares) / 100);
    });

    const QString page = pageOfAllAShares(state.range(0), state.range(1));
    // The server draws each security's day once; the first page pays for it.
    module->SendHQ_TypeSort(0, page);
    notices->WaitForPages(1);
    for (auto _ : state) {
        const long before = notices->Pages();
        const auto start = std::chrono::steady_clock::now();
        module->SendHQ_TypeSort(0, page);
        notices->WaitForPages(before + 1);
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    state.counters["rows"] = double(module->GetGridTypeSortCodeNumList().size());

    QuoteStore5.reset();
    module.reset();
    ZorPlugInterface::DownDataNoticeServices.reset();
}
BENCHMARK(boardRankingAppliedOnTheClient)
    ->ArgsProduct({{103, 106, 113, 127, 102}, {50, 10000}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(40)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The shares of the whole: the server's sort and rows, the frame's encoding
// and decoding, and the client's taking the rows into the quote objects.
class OfflinePage {
public:
    explicit OfflinePage(std::int64_t column)
    {
        replayedMorning(config_);
        market_ = std::make_unique<dataserver::Market>(config_.marketSeed, config_.marketClock);
        quotes_ = std::make_unique<dataserver::MarketQuotes>(*market_);
        page_.column = quint32(column);
        page_.parentId = 200;
        page_.boardId = QStringLiteral("203");
        page_.rowCount = 10000;
        page_.descending = true;
        for (const dataserver::Security& security : market_->universe().securities())
            module_->AddSecurity(security.marketType, security.codeNumber(), security.code, security.name,
                                 float(security.basePrice), 0, float(security.circulatingShares) / 100);
        Sorted();  // each security's day drawn once, as a running server has them
    }

    qpl::TDFieldSet Sorted() const { return *page_.rows(*quotes_, market_->clock().now(), nullptr); }
    TQuoteStore& Module() { return *module_; }

private:
    dataserver::ServerConfig config_;
    std::unique_ptr<dataserver::Market> market_;
    std::unique_ptr<dataserver::MarketQuotes> quotes_;
    dataserver::SortedPage page_;
    std::shared_ptr<TQuoteStore> module_ = std::make_shared<TQuoteStore>();
};

void serverSortOfThePage(benchmark::State& state)
{
    OfflinePage page(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(page.Sorted());
}
BENCHMARK(serverSortOfThePage)->Arg(103)->Arg(102)->Unit(benchmark::kMillisecond)->Iterations(20)->Repetitions(3)
    ->ReportAggregatesOnly(true);

void wireOfThePage(benchmark::State& state)
{
    OfflinePage page(103);
    qpl::Frame frame;
    frame.fields = page.Sorted();
    for (auto _ : state) {
        const QByteArray bytes = qpl::encodeFrame(frame);
        benchmark::DoNotOptimize(qpl::decodeFrameBody(QByteArrayView(bytes).sliced(4)));
        state.counters["bytes"] = double(bytes.size());
    }
}
BENCHMARK(wireOfThePage)->Unit(benchmark::kMillisecond)->Iterations(20)->Repetitions(3)->ReportAggregatesOnly(true);

void clientApplyOfThePage(benchmark::State& state)
{
    OfflinePage page(103);
    const qpl::TDFieldSet rows = page.Sorted();
    for (auto _ : state)
        page.Module().ReceiveQPLStockSortGridData(rows);
}
BENCHMARK(clientApplyOfThePage)->Unit(benchmark::kMillisecond)->Iterations(20)->Repetitions(3)
    ->ReportAggregatesOnly(true);

}  // namespace
