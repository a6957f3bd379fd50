// One push round of the quote feed: 5,000 securities subscribed by one client
// through the message framework, the market a minute on, and every snapshot
// that changed encoded and written to the client's connection on the server's
// thread. Only the round is timed; the client then takes in what it was sent
// (target: 10 ms of the server thread's CPU a round, median; the draw and the
// field sets of snapshotsOfAMinute fit within it).
#include "Loopback.h"
#include "ThreadCpu.h"

#include "DataServer/market/Market.h"
#include "DataServer/market/MarketType.h"
#include "DataServer/services/QuoteFields.h"

#include "qpl/DataRole.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <semaphore>

using namespace qpl;
using bench::at0935;
using bench::marketMinute;
using bench::replayElapsed;
using bench::threadCpuSeconds;
using dataserver::DataServer;
using dataserver::QuoteFeedService;

namespace {

// A role of the feed whose end-of-update event counts what arrives and wakes
// the benchmark at the reply it waits for.
class FeedRole {
public:
    FeedRole(const dataserver::MessageKey& key, const QString& typeName, std::function<void(TDMessage&)> params)
    {
        role_.SetSVCNameValue(key.service);
        role_.SetAPPMessageID(key.messageId);
        role_.SetAppMessageTypeName(typeName);
        role_.SetComponentName(typeName);
        role_.SetOnAPPParamEvent([params = std::move(params)](TDMessage& msg, const QString&, bool&) { params(msg); });
        role_.SetOnEndDataUpdate([this](TQPLCComponent*, const TDMessage&) {
            if (++received_ == awaited_)
                answered_.release();
        });
    }

    // Sends the request and waits until one more message has arrived.
    void ask()
    {
        awaited_ = received_ + 1;
        role_.SendCommand(QString());
        answered_.acquire();
    }
    long received() const { return received_; }

private:
    std::atomic<long> received_{0};
    std::atomic<long> awaited_{0};
    std::binary_semaphore answered_{0};
    TQPLAsynDataDownRole role_;  // last: gone before what its event uses
};

void pushRound(benchmark::State& state)
{
    bench::FeedLoopback loopback;
    TDSequence codes;
    loopback.server().call([&](DataServer& server) {
        for (const dataserver::Security& security : server.market().universe().securities()) {
            TDFieldSet entry;
            entry.AddAscii(QStringLiteral("CodeNum"), security.code);
            entry.AddUInt32(QStringLiteral("MarketType"), dataserver::market_type::toServer(security.marketType));
            codes.AddEntry(entry);
        }
    });
    replayElapsed = at0935;
    FeedRole snapshots(QuoteFeedService::nowKey(), QStringLiteral("SUB_HQ_NOWEX"), [&](TDMessage& msg) {
        msg.AddUInt32(QStringLiteral("CommandType"), 0);
        msg.AddSequence(QStringLiteral("L1_SECUCODESEQ"), codes);
    });
    FeedRole clock(QuoteFeedService::level2MomentKey(), QStringLiteral("REQ_HQ_L2MOMENT"), [](TDMessage&) {});
    snapshots.ask();
    clock.ask();  // the reply comes after the first publications of the subscription
    loopback.server().call([&](DataServer&) { loopback.feed().pushRound(); });
    clock.ask();

    long pushed = 0;
    double serverCpu = 0;
    for (auto _ : state) {
        replayElapsed += marketMinute;
        const long before = snapshots.received();
        std::chrono::steady_clock::duration round{};
        loopback.server().call([&](DataServer&) {
            const auto start = std::chrono::steady_clock::now();
            const double cpuStart = threadCpuSeconds();
            loopback.feed().pushRound();
            // The sessions write what they gathered once the round is over.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
            serverCpu += threadCpuSeconds() - cpuStart;
            round = std::chrono::steady_clock::now() - start;
        });
        state.SetIterationTime(std::chrono::duration<double>(round).count());
        clock.ask();  // answered once the round's publications have come in
        pushed += snapshots.received() - before;
    }
    state.counters["snapshots per round"] = double(pushed) / double(state.iterations());
    // What the round costs the server's thread, whatever else the machine runs.
    state.counters["server CPU ms per round"] = serverCpu * 1000 / double(state.iterations());
}
// Each round is a market minute on: the replayed morning has room for 90.
BENCHMARK(pushRound)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(60)->Repetitions(5);

// The parts of a round without the server: 5,000 snapshots drawn, and their
// field sets made.
void snapshotsOfAMinute(benchmark::State& state)
{
    replayElapsed = 0;
    dataserver::ServerConfig config;
    bench::useReplay(config);
    const dataserver::Market market(config.marketSeed, config.marketClock);
    const dataserver::MarketQuotes quotes(market);
    replayElapsed = at0935;
    // A server makes each security's day path once, at its first snapshot of
    // the day: a minute of a running market draws from the paths made.
    for (const dataserver::Security& security : market.universe().securities())
        benchmark::DoNotOptimize(quotes.snapshot(security, market.clock().now()));
    const bool encode = state.range(0) != 0;
    for (auto _ : state) {
        replayElapsed += marketMinute;
        const dataserver::MarketMoment moment = market.clock().now();
        for (const dataserver::Security& security : market.universe().securities()) {
            const dataserver::QuoteSnapshot quote = *quotes.snapshot(security, moment);
            if (encode)
                benchmark::DoNotOptimize(dataserver::quote_fields::now(security, quote));
            else
                benchmark::DoNotOptimize(quote);
        }
    }
}
BENCHMARK(snapshotsOfAMinute)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(60);

}  // namespace
