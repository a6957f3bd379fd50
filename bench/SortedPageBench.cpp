// The server's sorted page of a quote table: the first 25 rows of the largest
// page, every A share of both exchanges (4,589 of the market's 5,000
// securities), by each column 101 to 131, descending (target: 5 ms, median).
//   warm          the moment's snapshots are drawn already (another page of
//                 the same minute drew them); the page sorts by its column
//   freshMoment   the first page of a new minute: every member's snapshot is
//                 drawn, then sorted
#include "Loopback.h"

#include "DataServer/ServerConfig.h"
#include "DataServer/market/Market.h"
#include "DataServer/market/MarketClock.h"
#include "DataServer/market/MarketQuotes.h"
#include "DataServer/market/TradingCalendar.h"
#include "DataServer/market/TradingSession.h"
#include "DataServer/services/SortedPage.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

using dataserver::MarketMoment;

const QDate benchDay(2024, 3, 5);

MarketMoment momentOfSlot(int slot)
{
    const QTime time = dataserver::minuteSlotTime(slot).addSecs(30);
    return MarketMoment{QDateTime(benchDay, time), benchDay, dataserver::sessionPhaseAt(time),
                        dataserver::minuteSlotAt(time)};
}

// The market of the day, every security's day path drawn once, as a running
// server has them.
class BenchMarket {
public:
    BenchMarket()
        : market_(dataserver::ServerConfig().marketSeed, dataserver::MarketClock(dataserver::TradingCalendar::shipped())),
          quotes_(market_)
    {
        dataserver::SortRound round(quotes_, momentOfSlot(0));
        round.sorted(page(101), nullptr);
    }

    static dataserver::SortedPage page(std::int64_t column)
    {
        dataserver::SortedPage page;
        page.column = quint32(column);
        page.parentId = 200;
        page.boardId = QStringLiteral("203");
        page.rowCount = 25;
        page.descending = true;
        return page;
    }

    const dataserver::MarketQuotes& quotes() const { return quotes_; }

private:
    dataserver::Market market_;
    dataserver::MarketQuotes quotes_;
};

BenchMarket& benchMarket()
{
    static BenchMarket market;
    return market;
}

void warm(benchmark::State& state)
{
    const dataserver::SortedPage page = BenchMarket::page(state.range(0));
    const dataserver::SortedPage other = BenchMarket::page(page.column == 101 ? 102 : 101);
    const MarketMoment moment = momentOfSlot(60);
    for (auto _ : state) {
        dataserver::SortRound round(benchMarket().quotes(), moment);
        round.sorted(other, nullptr);
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(page.rows(round, nullptr));
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
}

void freshMoment(benchmark::State& state)
{
    const dataserver::SortedPage page = BenchMarket::page(state.range(0));
    int slot = 0;
    for (auto _ : state) {
        slot = (slot + 1) % dataserver::minuteSlotCount;
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(page.rows(benchMarket().quotes(), momentOfSlot(slot), nullptr));
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
}

void everyColumn(benchmark::internal::Benchmark* benchmark)
{
    benchmark->DenseRange(dataserver::SortedPage::firstColumn, dataserver::SortedPage::lastColumn)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(20)
        ->Repetitions(3)
        ->ReportAggregatesOnly(true);
}

BENCHMARK(warm)->Apply(everyColumn);
BENCHMARK(freshMoment)->Apply(everyColumn);

}  // namespace
