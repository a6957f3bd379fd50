// The level-1 feed of the data centre against the stand-in market:
// - a full-market burst: the server pushes a market minute of all 5,000
//   snapshots, and the data module's snapshot role takes them into the quote
//   objects and posts their notices (target: 20 ms, median). The burst is
//   timed from the start of the server's push round until a marker behind it
//   (a request the server refuses for an unknown code, answered on the same
//   role after the round) has been handled;
// - a grid reply of 5,000 rows applied under the module lock (target: 10 ms);
// - the text rows of a 5,000-code quote table (target: 20 ms).
#include "Loopback.h"

#include "QuoteStore/codes/CodeNumbers.h"
#include "QuoteStore/module/QuoteStore.h"
#include "QuoteStore/quotes/BaseData.h"
#include "QuoteStore/snapshots/SnapshotFeed.h"

#include "ZorPlugInterface/contract/ServiceGlobals.h"
#include "ZorPlugInterface/packages/NoticeBus.h"

#include "DataServer/market/Market.h"
#include "DataServer/market/MarketType.h"
#include "DataServer/services/QuoteFields.h"

#include "ServiceFakes.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>

using namespace QuoteStore;
using bench::at0935;
using bench::marketMinute;
using bench::replayElapsed;
using dataserver::DataServer;

namespace {

// A Shanghai code the market does not list: the server refuses it, and the
// refusal comes back as a notice with this code number.
constexpr int markerCodeNum = 999998;
const QString markerCode = QStringLiteral("10999998");

// The package's notice bus, counting the stock notices and waking the
// benchmark at the marker's.
class CountingNotices : public ZorPlugInterface::INoticeItems {
public:
    explicit CountingNotices(std::shared_ptr<ZorPlugInterface::INoticeItems> bus) : bus_(std::move(bus)) {}

    void Add(quint32 handle, ZorCommandKey::TChangeKey key) override { bus_->Add(handle, key); }
    void Delete(quint32 handle, ZorCommandKey::TChangeKey key) override { bus_->Delete(handle, key); }
    void AddNotice(ZorCommandKey::TChangeKey key, qint32 value) override
    {
        bus_->AddNotice(key, value);
        if (key != ZorCommandKey::CKStockData)
            return;
        if (value != markerCodeNum) {
            ++stockNotices_;
            return;
        }
        std::lock_guard lock(mutex_);
        ++markers_;
        markerSeen_.notify_all();
    }
    bool GetActive() override { return bus_->GetActive(); }
    void SetActive(bool value) override { bus_->SetActive(value); }

    long Markers() const
    {
        std::lock_guard lock(mutex_);
        return markers_;
    }
    void WaitForMarker(long count)
    {
        std::unique_lock lock(mutex_);
        markerSeen_.wait(lock, [&] { return markers_ >= count; });
    }
    long StockNotices() const { return stockNotices_; }

private:
    std::shared_ptr<ZorPlugInterface::INoticeItems> bus_;
    std::atomic<long> stockNotices_{0};
    mutable std::mutex mutex_;
    std::condition_variable markerSeen_;
    long markers_ = 0;
};

// A data module holding every security of the market, published as the package's.
class MarketModule {
public:
    explicit MarketModule(const dataserver::Market& market)
    {
        ZorPlugInterface::SysWorkDataPath.set(std::make_shared<servicefakes::FolderWorkPaths>(folder_.path()));
        ZorPlugInterface::InitNoticeBus();
        notices_ = std::make_shared<CountingNotices>(ZorPlugInterface::DownDataNoticeServices.get());
        ZorPlugInterface::DownDataNoticeServices.set(notices_);
        ZorPlugInterface::MakeNoticPublicThread();
        QuoteStore5.set(module_);
        ZorPlugInterface::CodeNumServices.set(module_);
        for (const dataserver::Security& security : market.universe().securities()) {
            module_->AddSecurity(security.marketType, security.codeNumber(), security.code, security.name,
                                 float(security.basePrice), 0, float(security.circulatingShares) / 100);
            codes_ += (codes_.isEmpty() ? QString() : QStringLiteral(",")) +
                      MakeRequestKey(security.marketType, security.code);
            if (!dataserver::market_type::isIndex(security.marketType))
                stockCodeNums_.push_back(security.codeNumber());
        }
    }
    ~MarketModule()
    {
        ZorPlugInterface::FreeNoticPublicThread();
        ZorPlugInterface::CodeNumServices.reset();
        QuoteStore5.reset();
        ZorPlugInterface::FinalNoticeBus();
    }

    TQuoteStore& Store() { return *module_; }
    CountingNotices& Notices() { return *notices_; }
    const QString& Codes() const { return codes_; }
    const std::vector<int>& StockCodeNums() const { return stockCodeNums_; }

    // Sends the marker on the snapshot role and waits until it has been handled.
    void PassMarker()
    {
        const long before = notices_->Markers();
        module_->SendNowDataEx(0, markerCode, QStringLiteral("0"), false);
        notices_->WaitForMarker(before + 1);
    }

private:
    QTemporaryDir folder_;
    std::shared_ptr<TQuoteStore> module_ = std::make_shared<TQuoteStore>();
    std::shared_ptr<CountingNotices> notices_;
    QString codes_;
    std::vector<int> stockCodeNums_;
};

void fullMarketBurst(benchmark::State& state)
{
    bench::FeedLoopback loopback;
    std::unique_ptr<MarketModule> module;
    loopback.server().call([&](DataServer& server) { module = std::make_unique<MarketModule>(server.market()); });
    replayElapsed = at0935;
    module->Store().SendNowDataEx(0, module->Codes(), QStringLiteral("0"), false);
    module->PassMarker();

    long notices = 0;
    std::chrono::steady_clock::duration serverRounds{};
    for (auto _ : state) {
        replayElapsed += marketMinute;
        const long before = module->Notices().StockNotices();
        const auto start = std::chrono::steady_clock::now();
        loopback.server().call([&](DataServer&) {
            loopback.feed().pushRound();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
        });
        serverRounds += std::chrono::steady_clock::now() - start;
        module->PassMarker();
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        notices += module->Notices().StockNotices() - before;
    }
    state.counters["snapshots per round"] = double(notices) / double(state.iterations());
    // The part of the burst the server's round takes, until it has written the round.
    state.counters["server round ms"] =
        std::chrono::duration<double, std::milli>(serverRounds).count() / double(state.iterations());
}
BENCHMARK(fullMarketBurst)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(60)->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The market and a module holding it, without a server.
struct OfflineMarket {
    OfflineMarket()
    {
        replayElapsed = at0935 + 30 * marketMinute;
        bench::useReplay(config);
        market = std::make_unique<dataserver::Market>(config.marketSeed, config.marketClock);
        quotes = std::make_unique<dataserver::MarketQuotes>(*market);
        module = std::make_unique<MarketModule>(*market);
    }

    // The market's grid reply of every stock.
    qpl::TDFieldSet StockGridReply() const
    {
        const dataserver::MarketMoment moment = market->clock().now();
        std::vector<qpl::TDFieldSet> rows;
        for (const dataserver::Security& security : market->universe().securities())
            if (!dataserver::market_type::isIndex(security.marketType))
                rows.push_back(dataserver::quote_fields::stockGridRow(security, *quotes->snapshot(security, moment)));
        qpl::TDFieldSet reply;
        reply.AddUInt32(QStringLiteral("ErrCode"), 0);
        reply.AddSequence(QStringLiteral("StockGridDataList"), qpl::TDSequence(std::move(rows)));
        return reply;
    }

    dataserver::ServerConfig config;  // its clock is the market's
    std::unique_ptr<dataserver::Market> market;
    std::unique_ptr<dataserver::MarketQuotes> quotes;
    std::unique_ptr<MarketModule> module;
};

// The client's share of a burst: the 5,000 snapshots of a market minute, as
// the framework hands them to the snapshot role's handler.
void snapshotHandlersOfAMinute(benchmark::State& state)
{
    OfflineMarket offline;
    const dataserver::MarketMoment moment = offline.market->clock().now();
    std::vector<qpl::TDFieldSet> replies;
    for (const dataserver::Security& security : offline.market->universe().securities())
        replies.push_back(dataserver::quote_fields::now(security, *offline.quotes->snapshot(security, moment)));
    TSnapshotFeed& feed = offline.module->Store().SnapshotFeed();
    for (auto _ : state)
        for (const qpl::TDFieldSet& reply : replies)
            feed.OnStockNowReply(reply);
    state.counters["snapshots"] = double(replies.size());
}
BENCHMARK(snapshotHandlersOfAMinute)->Unit(benchmark::kMillisecond)->Iterations(50)->Repetitions(5)
    ->ReportAggregatesOnly(true);

void gridReplyOfTheMarket(benchmark::State& state)
{
    OfflineMarket offline;
    const qpl::TDFieldSet reply = offline.StockGridReply();
    for (auto _ : state)
        offline.module->Store().ReceiveQPLStockGridDataForHQType(reply);
    state.counters["rows"] = double(offline.module->StockCodeNums().size());
}
BENCHMARK(gridReplyOfTheMarket)->Unit(benchmark::kMillisecond)->Iterations(50)->Repetitions(5)
    ->ReportAggregatesOnly(true);

void makeGridDataOfTheMarket(benchmark::State& state)
{
    OfflineMarket offline;
    TQuoteStore& store = offline.module->Store();
    store.ReceiveQPLStockGridDataForHQType(offline.StockGridReply());
    store.SetGridCodeNumList(offline.module->StockCodeNums());
    std::size_t lines = 0;
    for (auto _ : state) {
        const TRawGridData grid = store.MakeGridData();
        lines = grid.Line.size();
        benchmark::DoNotOptimize(grid);
    }
    state.counters["rows"] = double(lines);
}
BENCHMARK(makeGridDataOfTheMarket)->Unit(benchmark::kMillisecond)->Iterations(50)->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
